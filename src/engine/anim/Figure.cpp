/*
 * Plays named frame animations on numbered tracks and puts the resulting sprite on the figure's
 * object. Update moves the time of the tracks in use forward, which may raise Complete, and then
 * Show asks CurrentFrame for the sprite of the highest playing track and passes it to a component.
 * A track refers to its animation by position and name in the figure's own list, so a changed list
 * is noticed when the track is next used.
 */
#include "engine/anim/Figure.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/AnimationTarget.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/scene/Time.h"

namespace Engine {

ENGINE_DEFINE_COMPONENT(Figure)

void Figure::Reflect(TypeBuilder<Figure>& t) {
    t.Field("animations", &Figure::animations)
        .Field("startingAnimation", &Figure::startingAnimation)
        .Field("startingLoop", &Figure::startingLoop)
        .Field("timeScale", &Figure::timeScale);
}

// state_ refers to this figure's own vector instead of copying it, so animations filled in after
// construction are found by later SetAnimation calls.
Figure::Figure() : state_(animations) {}

// Takes the first animation with the name when there are duplicates. Setting the animation that
// already plays restarts it from time 0.
bool FigureAnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    if (track < 0) {
        return false;
    }
    std::size_t found = animations_.size();
    for (std::size_t i = 0; i < animations_.size(); ++i) {
        if (animations_[i].name == name) {
            found = i;
            break;
        }
    }
    if (found == animations_.size()) {
        Log::Error("The figure has no animation named \"" + name + "\"");
        return false;
    }
    const auto index = static_cast<std::size_t>(track);
    // Both vectors grow together so that one index fits both: track 3 on an empty state makes four
    // slots, 0 to 2 unused. Growing can move the entries, so pointers from GetCurrent or Shown
    // must not be kept across this call.
    if (tracks_.size() <= index) {
        tracks_.resize(index + 1);
        used_.resize(index + 1, false);
    }
    tracks_[index] = {name, found, loop, 0.0f, false};
    used_[index] = true;
    return true;
}

// Drops only the in-use flag and raises no Complete; the figure keeps its last sprite until
// another track has a frame to show.
void FigureAnimationState::ClearTrack(int track) {
    if (track >= 0 && static_cast<std::size_t>(track) < used_.size()) {
        used_[static_cast<std::size_t>(track)] = false;
    }
}

const FigureAnimationState::Entry* FigureAnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= used_.size() ||
        !used_[static_cast<std::size_t>(track)]) {
        return nullptr;
    }
    return &tracks_[static_cast<std::size_t>(track)];
}

const FigureAnimationState::Entry* FigureAnimationState::Shown() const {
    for (std::size_t i = used_.size(); i > 0; --i) {
        if (used_[i - 1] && AnimationOf(tracks_[i - 1])) {
            return &tracks_[i - 1];
        }
    }
    return nullptr;
}

const FigureAnimation* FigureAnimationState::AnimationOf(const Entry& entry) const {
    // Position and name must both match, so reordering the list also ends an entry whose animation
    // has moved.
    if (entry.index < animations_.size() && animations_[entry.index].name == entry.name) {
        return &animations_[entry.index];
    }
    return nullptr;
}

void FigureAnimationState::Update(float deltaSeconds) {
    // Completions are gathered first and raised after the loop, because a handler may call
    // SetAnimation, which can resize tracks_ while e still refers into it.
    std::vector<std::pair<int, std::string>> completed;
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        if (!used_[i]) {
            continue;
        }
        Entry& e = tracks_[i];
        const FigureAnimation* animation = AnimationOf(e);
        if (!animation) {
            used_[i] = false;
            continue;
        }
        const float duration = animation->duration();
        e.time += deltaSeconds;
        // Without frames or a positive frame rate the animation completes once, even when looping;
        // the subtraction below would not end with a duration of 0.
        if (duration <= 0.0f) {
            if (!e.completed) {
                e.completed = true;
                completed.emplace_back(static_cast<int>(i), e.name);
            }
            continue;
        }
        if (e.loop) {
            // A long step can finish several rounds: with a duration of 1 s, a time of 3.25 raises
            // Complete three times and leaves 0.25.
            while (e.time >= duration) {
                e.time -= duration;
                completed.emplace_back(static_cast<int>(i), e.name);
            }
        } else if (e.time >= duration && !e.completed) {
            e.completed = true;
            completed.emplace_back(static_cast<int>(i), e.name);
        }
    }
    for (const auto& [track, name] : completed) {
        Complete.Invoke(track, name);
    }
}

std::shared_ptr<Sprite> Figure::CurrentFrame() const {
    const FigureAnimationState::Entry* e = state_.Shown();
    const FigureAnimation* animation = e ? state_.AnimationOf(*e) : nullptr;
    if (!animation || animation->frames.empty()) {
        return nullptr;
    }
    const auto count = static_cast<double>(animation->frames.size());
    double frame = std::floor(static_cast<double>(e->time) * animation->frameRate);
    // Negative times, as a negative timeScale gives, show the first frame; the negated test also
    // catches NaN.
    if (!(frame >= 0.0)) {
        frame = 0.0;
    }
    // With 6 frames at 12 per second, a one-off at 0.7 s computes frame 8 and is held at 5, the
    // last index.
    frame = e->loop ? std::fmod(frame, count) : std::min(frame, count - 1.0);
    return animation->frames[static_cast<std::size_t>(frame)];
}

void Figure::Awake() {
    if (!startingAnimation.empty()) {
        state_.SetAnimation(0, startingAnimation, startingLoop);
    }
    Show();
}

void Figure::Update() {
    state_.Update(static_cast<float>(Time::deltaTime()) * timeScale);
    Show();
}

void Figure::Show() {
    std::shared_ptr<Sprite> frame = CurrentFrame();
    // With no frame to show, the previous sprite stays; an unchanged frame skips the component
    // search.
    if (!frame || frame == shown_) {
        return;
    }
    shown_ = frame;
    for (const auto& c : gameObject().components()) {
        if (auto* target = dynamic_cast<AnimationTarget*>(c.get())) {
            target->SetAnimatedSprite(frame);
            break;
        }
    }
}

}  // namespace Engine
