/*
 * Turns JSON text into keyframe curves and applies them to a scene object. Parse hands the JSON to
 * FromJson, which gives up at the first error, so a caller gets a complete clip or null. FromJson
 * leaves each curve with at least one key and its keys in time order, and SampleAnimation relies
 * on both when it searches them. Sampling changes the target objects but nothing in the clip
 * except its sprite cache.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/AnimationTarget.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

// Names match exactly, case included; out is left untouched when this returns false.
bool ReadProperty(const nlohmann::json& j, AnimationClip::Property& out) {
    static const std::pair<const char*, AnimationClip::Property> names[] = {
        {"position", AnimationClip::Property::Position},
        {"scale", AnimationClip::Property::Scale},
        {"alpha", AnimationClip::Property::Alpha},
        {"sprite", AnimationClip::Property::Sprite}};
    if (!j.is_string()) {
        return false;
    }
    for (const auto& [name, property] : names) {
        if (j.get<std::string>() == name) {
            out = property;
            return true;
        }
    }
    return false;
}

// Appends one key to the curve. The curve's property must be set before, since it decides which
// form of value is accepted and which field of the key is filled.
bool ReadKey(const nlohmann::json& j, AnimationClip::Curve& curve, std::string& error) {
    if (!j.is_object() || !j.contains("time") || !j["time"].is_number() ||
        j["time"].get<float>() < 0.0f || !j.contains("value")) {
        error = "a key needs a \"time\" of 0 or more and a \"value\"";
        return false;
    }
    AnimationClip::Key key;
    key.time = j["time"].get<float>();
    const nlohmann::json& v = j["value"];
    switch (curve.property) {
        case AnimationClip::Property::Position:
        case AnimationClip::Property::Scale: {
            const bool ok =
                v.is_array() && (v.size() == 2 || v.size() == 3) &&
                std::all_of(v.begin(), v.end(), [](const auto& x) { return x.is_number(); });
            if (!ok) {
                error = "a position or scale value is [x, y] or [x, y, z]";
                return false;
            }
            // The first key decides whether the curve has z. hasZ covers the whole curve, so mixed
            // keys would either lose a given z or blend towards a z of 0 that the file does not
            // contain.
            if (!curve.keys.empty() && curve.hasZ != (v.size() == 3)) {
                error = "the keys of one curve must all give z or all leave it out";
                return false;
            }
            curve.hasZ = v.size() == 3;
            key.vector = {v[0].get<float>(), v[1].get<float>(), curve.hasZ ? v[2].get<float>() : 0};
            break;
        }
        case AnimationClip::Property::Alpha:
            if (!v.is_number()) {
                error = "an alpha value is a number";
                return false;
            }
            key.number = v.get<float>();
            break;
        case AnimationClip::Property::Sprite:
            if (!v.is_string()) {
                error = "a sprite value is the sprite's path";
                return false;
            }
            key.sprite = v.get<std::string>();
            break;
    }
    curve.keys.push_back(std::move(key));
    return true;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::Parse(const std::string& name,
                                                    const std::string& text, std::string& error) {
    // With exceptions off, bad text gives a discarded value instead of a throw.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "not JSON";
        return nullptr;
    }
    return FromJson(name, j, error);
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const std::string& name,
                                                       const nlohmann::json& j,
                                                       std::string& error) {
    if (!j.is_object()) {
        error = "a clip is an object with \"curves\"";
        return nullptr;
    }
    auto clip = std::shared_ptr<AnimationClip>(new AnimationClip());
    clip->SetName(name);
    // Unknown names are refused at this level only; extra names in a curve or a key are ignored.
    for (const auto& [key, value] : j.items()) {
        if (key != "length" && key != "loop" && key != "curves") {
            error = "unknown key \"" + key + "\"";
            return nullptr;
        }
    }
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) {
            error = "\"loop\" must be true or false";
            return nullptr;
        }
        clip->loop_ = j["loop"].get<bool>();
    }
    float lastKey = 0.0f;
    if (j.contains("curves")) {
        if (!j["curves"].is_array()) {
            error = "\"curves\" must be a list";
            return nullptr;
        }
        for (const nlohmann::json& c : j["curves"]) {
            Curve curve;
            if (!c.is_object() || !c.contains("property") ||
                !ReadProperty(c["property"], curve.property)) {
                error = "a curve needs a \"property\": position, scale, alpha or sprite";
                return nullptr;
            }
            if (c.contains("path")) {
                if (!c["path"].is_string()) {
                    error = "a curve's \"path\" is a string";
                    return nullptr;
                }
                curve.path = c["path"].get<std::string>();
            }
            if (!c.contains("keys") || !c["keys"].is_array() || c["keys"].empty()) {
                error = "a curve needs a list of \"keys\"";
                return nullptr;
            }
            for (const nlohmann::json& k : c["keys"]) {
                if (!ReadKey(k, curve, error)) {
                    return nullptr;
                }
            }
            // Keys may be listed in any order. The sort must be stable: of two keys at the same
            // time, the one listed later holds from that time on, which makes a jump. With alpha 0
            // at 0, 1 at 0.5 and 0 at 0.5, the value climbs towards 1 and is 0 at 0.5.
            std::stable_sort(curve.keys.begin(), curve.keys.end(),
                             [](const Key& a, const Key& b) { return a.time < b.time; });
            lastKey = std::max(lastKey, curve.keys.back().time);
            clip->curves_.push_back(std::move(curve));
        }
    }
    // The latest key of all the curves sets the length unless the file gives one. A shorter given
    // length cuts off the time after it; in a longer one the last values hold.
    clip->length_ = lastKey;
    if (j.contains("length")) {
        if (!j["length"].is_number() || j["length"].get<float>() < 0.0f) {
            error = "\"length\" must be a number of seconds, 0 or more";
            return nullptr;
        }
        clip->length_ = j["length"].get<float>();
    }
    return clip;
}

// Looks in the clip's own cache before loading. A failed load is cached as null too, so a missing
// sprite is logged once per clip and not at every sample.
std::shared_ptr<Sprite> AnimationClip::SpriteNamed(const std::string& path) const {
    for (const auto& [name, sprite] : sprites_) {
        if (name == path) {
            return sprite;
        }
    }
    std::shared_ptr<Sprite> sprite = Resources::Load<Sprite>(path);
    if (!sprite) {
        Log::Error("Animation clip " + this->name() + ": sprite \"" + path + "\" was not found");
    }
    sprites_.emplace_back(path, sprite);
    return sprite;
}

void AnimationClip::SampleAnimation(GameObject& root, float time) const {
    float t = std::max(time, 0.0f);
    // A looping clip of 0.5 seconds sampled at 1.2 shows 0.2, and at exactly 0.5 it is back at 0.
    // A length of 0 must take the other branch, since fmod by 0 gives NaN.
    if (loop_ && length_ > 0.0f) {
        t = std::fmod(t, length_);
    } else {
        t = std::min(t, length_);
    }
    for (const Curve& curve : curves_) {
        Transform* target = &root.transform();
        if (!curve.path.empty()) {
            // Looked up again at each sample; a curve whose child is not found is skipped and the
            // others still apply.
            target = root.transform().Find(curve.path).Get();
            if (!target) {
                continue;
            }
        }
        // next is the first key later than t, so before is the last key at or before t. For keys
        // at 0 and 0.5 with values 1 and 1.2, t = 0.25 gives f = 0.5 and the value 1.1. Outside
        // the keys, before and after are the same key; the span is then 0 and f stays 0, which
        // also avoids dividing by 0.
        const auto next = std::upper_bound(curve.keys.begin(), curve.keys.end(), t,
                                           [](float v, const Key& k) { return v < k.time; });
        const Key& after = next == curve.keys.end() ? curve.keys.back() : *next;
        const Key& before = next == curve.keys.begin() ? curve.keys.front() : *(next - 1);
        const float span = after.time - before.time;
        const float f = span > 0.0f ? std::clamp((t - before.time) / span, 0.0f, 1.0f) : 0.0f;
        switch (curve.property) {
            case Property::Position:
            case Property::Scale: {
                const Vector3 v = before.vector + (after.vector - before.vector) * f;
                const bool position = curve.property == Property::Position;
                Vector3 now = position ? target->localPosition() : target->localScale();
                now = {v.x, v.y, curve.hasZ ? v.z : now.z};
                position ? target->SetLocalPosition(now) : target->SetLocalScale(now);
                break;
            }
            case Property::Alpha:
            case Property::Sprite:
                for (const auto& c : target->gameObject().components()) {
                    if (auto* visual = dynamic_cast<AnimationTarget*>(c.get())) {
                        if (curve.property == Property::Alpha) {
                            // Starts from the visual's present colour so that only its alpha
                            // changes.
                            Color color = visual->animatedColor();
                            color.a = before.number + (after.number - before.number) * f;
                            visual->SetAnimatedColor(color);
                        } else {
                            // A key holds its sprite until the next key's time.
                            visual->SetAnimatedSprite(SpriteNamed(before.sprite));
                        }
                        // Leaves the component loop, not the switch: only the first component that
                        // is an AnimationTarget is animated.
                        break;
                    }
                }
                break;
        }
    }
}

}  // namespace Engine
