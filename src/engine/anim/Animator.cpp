/*
 * Steps each layer of an animator through time and applies its clip to the object. The layers'
 * progress lives in layers_, which Reset builds from the controller; initialisedFor_ records which
 * controller that was, so that OnEnable, Play and Evaluate can rebuild when the field has changed.
 * Play only picks a state and a time, and Evaluate does the sampling. While enabled, the animator
 * is listed with AnimatorService, which calls Evaluate.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <cstdint>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorService.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneFieldCodec.h"

namespace Engine {

ENGINE_DEFINE_COMPONENT(Animator)

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller_).Field("speed", &Animator::speed);
}

// Works bit by bit, low bit first. The bytes are read as unsigned so that those above 127 are not
// sign-extended. The result can be negative, so it is fit for equality tests and not as an index.
int Animator::StringToHash(const std::string& name) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char byte : name) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            // The mask is all ones when the low bit is set, as 0 - 1 wraps, and 0 otherwise, so
            // the constant is mixed in only for a set bit.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return static_cast<int>(crc ^ 0xFFFFFFFFu);
}

bool Animator::StateInfo::IsName(const std::string& name) const {
    return StringToHash(name) == shortNameHash;
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    Reset();
}

void Animator::Reset() {
    layers_.clear();
    // Kept for comparing only; it does not own the controller and is never dereferenced.
    initialisedFor_ = controller_.get();
    if (!controller_) {
        return;
    }
    for (const AnimatorController::Layer& layer : controller_->layers()) {
        LayerState s;
        // -1 marks a layer with no state to play; Evaluate skips it.
        s.state = layer.states.empty() ? -1 : layer.defaultState;
        layers_.push_back(s);
    }
}

void Animator::OnEnable() {
    // A controller given by the scene file arrives after the component is made.
    if (initialisedFor_ != controller_.get() || layers_.empty()) {
        Reset();
    }
    Runtime::Current().Service<AnimatorService>().Add(*this);
}

void Animator::OnDisable() {
    if (AnimatorService* service = Runtime::Current().FindService<AnimatorService>()) {
        service->Remove(*this);
    }
}

float Animator::ClipLength(int layer, int state) const {
    const AnimationClip* clip = controller_ ? controller_->ClipOf(layer, state) : nullptr;
    return clip ? clip->length() : 0.0f;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (initialisedFor_ != controller_.get()) {
        Reset();
    }
    int foundLayer = -1;
    int foundState = -1;
    if (controller_) {
        const int first = layer < 0 ? 0 : layer;
        const int last = layer < 0 ? layerCount() - 1 : layer;
        // Stops at the first layer with a match. FindState gives -1 for a layer out of range, so a
        // bad layer number ends in the warning below.
        for (int l = first; l <= last && foundState < 0; ++l) {
            foundState = controller_->FindState(l, stateHash);
            foundLayer = l;
        }
    }
    if (foundState < 0) {
        Log::Warning("Animator on '" + name() + "': no state with hash " +
                     std::to_string(stateHash) +
                     (layer < 0 ? "" : " on layer " + std::to_string(layer)));
        return;
    }
    LayerState& s = layers_[static_cast<std::size_t>(foundLayer)];
    const float length = ClipLength(foundLayer, foundState);
    // NaN counts as kKeepTime, which keeps it out of the layer's time.
    if (normalizedTime == kKeepTime || std::isnan(normalizedTime)) {
        if (s.state != foundState) {
            s.time = 0.0f;
        }
    } else {
        // 0.5 in a 2 second clip is 1 second; a state without a clip has length 0 and so starts at
        // 0.
        s.time = normalizedTime * length;
    }
    s.state = foundState;
    // Makes the next Evaluate show this time before any delta is added.
    s.fresh = true;
}

bool Animator::HasState(int layer, int stateHash) const {
    return controller_ && controller_->FindState(layer, stateHash) >= 0;
}

Animator::StateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    StateInfo info;
    if (!controller_ || layer < 0 || layer >= layerCount()) {
        return info;
    }
    const LayerState& s = layers_[static_cast<std::size_t>(layer)];
    if (s.state < 0) {
        return info;
    }
    info.shortNameHash = controller_->layers()[static_cast<std::size_t>(layer)]
                             .states[static_cast<std::size_t>(s.state)]
                             .hash;
    info.length = ClipLength(layer, s.state);
    // Not wrapped: 3 seconds into a 2 second clip gives 1.5, for a looping clip too.
    info.normalizedTime = info.length > 0.0f ? s.time / info.length : 0.0f;
    return info;
}

void Animator::Evaluate(float deltaSeconds) {
    if (!controller_) {
        return;
    }
    if (initialisedFor_ != controller_.get()) {
        Reset();
    }
    for (int l = 0; l < layerCount(); ++l) {
        LayerState& s = layers_[static_cast<std::size_t>(l)];
        if (s.state < 0) {
            continue;
        }
        if (s.fresh) {
            s.fresh = false;
        } else {
            const float stateSpeed = controller_->layers()[static_cast<std::size_t>(l)]
                                         .states[static_cast<std::size_t>(s.state)]
                                         .speed;
            // Time may run past the clip's end; SampleAnimation wraps or holds it. With speeds of
            // 2 and 0.5, a delta of 0.1 adds 0.1.
            s.time += deltaSeconds * speed * stateSpeed;
        }
        if (const AnimationClip* clip = controller_->ClipOf(l, s.state)) {
            clip->SampleAnimation(gameObject(), s.time);
        }
    }
}

}  // namespace Engine
