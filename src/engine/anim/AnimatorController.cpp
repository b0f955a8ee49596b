/*
 * Builds layers of named states from JSON and answers lookups on them. Parse returns null at the
 * first error, so in a finished controller the default state of each layer that has states is a
 * valid index. Clips written in place are parsed at once, while those given by path are loaded
 * when ClipOf first asks for them. FindState turns a name hash into the state index that ClipOf
 * takes.
 */
#include "engine/anim/AnimatorController.h"

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace Engine {

std::shared_ptr<AnimatorController> AnimatorController::Parse(const std::string& name,
                                                              const std::string& text,
                                                              std::string& error) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    // Text that is not JSON gives a discarded value, which is not an object, so this check covers
    // it too.
    if (!j.is_object() || !j.contains("layers") || !j["layers"].is_array()) {
        error = "a controller is an object with a list of \"layers\"";
        return nullptr;
    }
    auto controller = std::shared_ptr<AnimatorController>(new AnimatorController());
    controller->SetName(name);
    for (const nlohmann::json& l : j["layers"]) {
        if (!l.is_object() || !l.contains("states") || !l["states"].is_array()) {
            error = "a layer is an object with a list of \"states\"";
            return nullptr;
        }
        Layer layer;
        // The layer is not in the list yet, so the list's size is its index: the first layer, if
        // unnamed, is "Layer 0".
        layer.name = "Layer " + std::to_string(controller->layers_.size());
        if (l.contains("name")) {
            if (!l["name"].is_string()) {
                error = "a layer's \"name\" is a string";
                return nullptr;
            }
            layer.name = l["name"].get<std::string>();
        }
        for (const nlohmann::json& s : l["states"]) {
            if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
                error = "a state needs a \"name\"";
                return nullptr;
            }
            State state;
            state.name = s["name"].get<std::string>();
            state.hash = Animator::StringToHash(state.name);
            if (s.contains("speed")) {
                if (!s["speed"].is_number()) {
                    error = "state " + state.name + ": \"speed\" must be a number";
                    return nullptr;
                }
                state.speed = s["speed"].get<float>();
            }
            if (s.contains("clip")) {
                const nlohmann::json& c = s["clip"];
                if (c.is_string()) {
                    state.clipPath = c.get<std::string>();
                } else {
                    // The clip's error is taken separately so that the state's name can go in
                    // front of it.
                    std::string clipError;
                    state.clip = AnimationClip::FromJson(state.name, c, clipError);
                    if (!state.clip) {
                        error = "state " + state.name + ": " + clipError;
                        return nullptr;
                    }
                }
            }
            layer.states.push_back(std::move(state));
        }
        if (l.contains("defaultState")) {
            const nlohmann::json& d = l["defaultState"];
            int found = -1;
            // A default that is not a string skips the loop and is refused below like an unknown
            // name. With the states Idle and Tips, "Tips" gives 1.
            for (std::size_t i = 0; d.is_string() && i < layer.states.size(); ++i) {
                if (layer.states[i].name == d.get<std::string>()) {
                    found = static_cast<int>(i);
                    break;
                }
            }
            if (found < 0) {
                error = "layer " + layer.name + ": the default state " + d.dump() +
                        " is not one of its states";
                return nullptr;
            }
            layer.defaultState = found;
        }
        controller->layers_.push_back(std::move(layer));
    }
    return controller;
}

// Indices out of range give null, so a state of -1 needs no check by the caller. The controller's
// state owns the clip, so the pointer must not be used after the controller is gone.
const AnimationClip* AnimatorController::ClipOf(int layer, int state) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
        return nullptr;
    }
    auto& states = layers_[static_cast<std::size_t>(layer)].states;
    if (state < 0 || state >= static_cast<int>(states.size())) {
        return nullptr;
    }
    State& s = states[static_cast<std::size_t>(state)];
    // The loaded clip is stored in the state for later calls, which is why layers_ is mutable
    // although this method is const.
    if (!s.clip && !s.clipPath.empty()) {
        s.clip = Resources::Load<AnimationClip>(s.clipPath);
        if (!s.clip) {
            Log::Error("Animator controller " + name() + ": clip \"" + s.clipPath + "\" of state " +
                       s.name + " was not found");
            // With the path empty, later calls do not try again, so a missing clip is logged once
            // and then gives null quietly.
            s.clipPath.clear();
        }
    }
    return s.clip.get();
}

int AnimatorController::FindState(int layer, int hash) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
        return -1;
    }
    const auto& states = layers_[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        // Of several states with the same hash, the first in the list is found.
        if (states[i].hash == hash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace Engine
