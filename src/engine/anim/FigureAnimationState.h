#pragma once

#include <string>
#include <vector>

#include "engine/anim/fwd.h"
#include "engine/scene/Event.h"

namespace Engine {

// What a figure plays: one animation per track, each with its loop flag and time. The highest
// track that plays something is the one shown. Complete is raised with the track and the
// animation's name each time an animation reaches its end: once for a one-off animation (which
// then holds its last frame), at the end of every round for a looping one.
class FigureAnimationState {
public:
    struct Entry {
        std::string name;
        std::size_t index = 0;  // in the figure's animations
        bool loop = false;
        float time = 0.0f;
        bool completed = false;
    };

    Event<int, std::string> Complete;

    // Plays the animation on the track from its start; false when the figure has no animation
    // of that name (the track is left as it was).
    bool SetAnimation(int track, const std::string& name, bool loop);
    void ClearTrack(int track);
    // The entry of the track, or none.
    const Entry* GetCurrent(int track) const;
    // The entry that is shown, or none.
    const Entry* Shown() const;
    // The animation an entry plays; none once the figure's animations no longer hold it.
    const FigureAnimation* AnimationOf(const Entry& entry) const;

    // Advances every track; the figure calls it each frame.
    void Update(float deltaSeconds);

private:
    friend class Figure;
    explicit FigureAnimationState(const std::vector<FigureAnimation>& animations)
        : animations_(animations) {}

    const std::vector<FigureAnimation>& animations_;
    std::vector<Entry> tracks_;
    std::vector<bool> used_;
};

}  // namespace Engine
