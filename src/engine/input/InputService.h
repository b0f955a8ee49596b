#pragma once

#include <deque>
#include <set>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/scene/Runtime.h"

namespace Engine {

// The touches of the run. Back ends (the window, the input script, tests) report raw finger
// events at any time; the input poll at the start of each frame turns them into that frame's
// touches:
// - Began in the frame the finger went down, Ended (or Canceled) in the frame it went up; the
//   touch is gone in the frame after.
// - Otherwise Moved when the position differs from the last frame's, else Stationary.
// - A finger that goes down and up between two polls is reported Began, then Ended in the next
//   frame, so no press is lost.
// With multi-touch off only one finger is followed: a finger that goes down while another is
// down is ignored until it is lifted. Keys are reported in the frame after they went down.
class InputService : public RuntimeService {
public:
    explicit InputService(Runtime& runtime);
    ~InputService() override;

    void FingerDown(int fingerId, Vector2 position);
    void FingerMove(int fingerId, Vector2 position);
    void FingerUp(int fingerId, Vector2 position);
    void FingerCancel(int fingerId);
    // Cancels every finger that is down (the window lost the focus, the screen changed, the
    // application went to the background).
    void CancelAll();
    // A key went down; the next poll reports it for that frame.
    void KeyDown(KeyCode key);
    // Whether the key went down in this frame (the keys, like the touches, are held back from
    // the game while something covers it).
    bool GetKeyDown(KeyCode key) const;

    void OnApplicationPause(bool paused) override;
    void OnScreenResized() override;

    // The frame's touches, whatever covers the screen: the UI's pointer routing reads these.
    const std::vector<Touch>& touches() const { return touches_; }
    // What game code sees through Input: none while something above the game (a full-screen
    // advert) holds the touches back.
    const std::vector<Touch>& gameTouches() const;
    void SetGameTouchesBlocked(bool blocked) { gameTouchesBlocked_ = blocked; }
    bool gameTouchesBlocked() const { return gameTouchesBlocked_; }
    bool multiTouchEnabled() const { return multiTouch_; }
    void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }

    // Runs the poll; the frame's input phase calls it.
    void Poll();

private:
    enum class Kind { Down, Move, Up, Cancel };
    struct RawEvent {
        Kind kind;
        int finger;
        Vector2 position;
    };
    struct Finger {
        int id;
        Vector2 position;
        Vector2 lastFramePosition;
        bool began = false;
        bool ended = false;
        bool canceled = false;
    };

    Finger* Find(int id);

    Runtime& runtime_;
    int handlerId_ = 0;
    bool multiTouch_ = true;
    bool gameTouchesBlocked_ = false;
    std::deque<RawEvent> pending_;
    std::vector<Finger> fingers_;
    std::set<int> ignored_;
    std::vector<Touch> touches_;
    std::vector<KeyCode> pendingKeys_;
    std::vector<KeyCode> keysDown_;
};

}  // namespace Engine
