/*
 * Collects finger and key events as they arrive and turns them into the touches and keys of a
 * frame. The Finger calls and KeyDown only queue; Poll, which the runtime runs in its Input phase,
 * applies the queue to fingers_ and then rebuilds touches_ from them. Events that cannot show in
 * this frame stay queued, in order, for the next. A pause or a resize queues cancels for the
 * fingers that are down, so their touches end through the same path.
 */
#include "engine/input/InputService.h"

#include <algorithm>

namespace Engine {

InputService::InputService(Runtime& runtime) : runtime_(runtime) {
    // The handler captures this, so the destructor has to remove it before the service is gone.
    handlerId_ = runtime_.AddPhaseHandler(FramePhase::Input, [this] { Poll(); });
}

InputService::~InputService() {
    runtime_.RemovePhaseHandler(handlerId_);
}

void InputService::FingerDown(int fingerId, Vector2 position) {
    pending_.push_back({Kind::Down, fingerId, position});
}

void InputService::FingerMove(int fingerId, Vector2 position) {
    pending_.push_back({Kind::Move, fingerId, position});
}

void InputService::FingerUp(int fingerId, Vector2 position) {
    pending_.push_back({Kind::Up, fingerId, position});
}

void InputService::FingerCancel(int fingerId) {
    pending_.push_back({Kind::Cancel, fingerId, {}});
}

// Works out which fingers will be down once the queue is applied. With finger 0 down and an up for
// 0 and a down for 1 still queued, only finger 1 gets a cancel.
void InputService::CancelAll() {
    std::set<int> down;
    for (const Finger& f : fingers_) {
        down.insert(f.id);
    }
    for (const RawEvent& e : pending_) {
        if (e.kind == Kind::Down) {
            down.insert(e.finger);
        } else if (e.kind == Kind::Up || e.kind == Kind::Cancel) {
            down.erase(e.finger);
        }
    }
    for (int id : down) {
        FingerCancel(id);
    }
}

void InputService::OnApplicationPause(bool paused) {
    if (paused) {
        CancelAll();
    }
}

void InputService::OnScreenResized() {
    CancelAll();
}

void InputService::KeyDown(KeyCode key) {
    pendingKeys_.push_back(key);
}

bool InputService::GetKeyDown(KeyCode key) const {
    return !gameTouchesBlocked_ &&
           std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

InputService::Finger* InputService::Find(int id) {
    for (Finger& f : fingers_) {
        if (f.id == id) {
            return &f;
        }
    }
    return nullptr;
}

void InputService::Poll() {
    // Makes the queued keys this frame's; the clear drops last frame's, so a key counts as down
    // for one frame.
    keysDown_.swap(pendingKeys_);
    pendingKeys_.clear();
    // Last frame's lifted fingers are gone; the others start the frame where they were.
    std::erase_if(fingers_, [](const Finger& f) { return f.ended || f.canceled; });
    for (Finger& f : fingers_) {
        f.lastFramePosition = f.position;
        f.began = false;
    }

    // A finger takes at most one of down and up per frame; what follows waits for the next.
    std::set<int> held;
    std::deque<RawEvent> later;
    while (!pending_.empty()) {
        const RawEvent e = pending_.front();
        pending_.pop_front();
        // Once one event of a finger is put off, its later ones must follow, or they would
        // overtake it.
        if (held.count(e.finger)) {
            later.push_back(e);
            continue;
        }
        // A finger refused while multi-touch was off stays ignored until it lifts, even if
        // multi-touch is switched on meanwhile.
        if (ignored_.count(e.finger)) {
            if (e.kind == Kind::Up || e.kind == Kind::Cancel) {
                ignored_.erase(e.finger);
            }
            continue;
        }
        Finger* f = Find(e.finger);
        switch (e.kind) {
            case Kind::Down:
                if (f && (f->ended || f->canceled)) {
                    held.insert(e.finger);
                    later.push_back(e);
                } else if (f) {
                    // A second down for a finger already on the screen only moves it; no new touch
                    // begins.
                    f->position = e.position;
                } else if (!multiTouch_ && !fingers_.empty()) {
                    ignored_.insert(e.finger);
                } else {
                    fingers_.push_back({e.finger, e.position, e.position, true});
                }
                break;
            case Kind::Move:
                if (f && !f->ended && !f->canceled) {
                    f->position = e.position;
                }
                break;
            case Kind::Up:
            case Kind::Cancel:
                if (!f || f->ended || f->canceled) {
                    break;
                }
                // A down and an up queued together are spread over two frames: the first shows
                // Began, the next Ended. Without this a quick tap would be over before the game
                // saw it begin.
                if (f->began) {
                    held.insert(e.finger);
                    later.push_back(e);
                    break;
                }
                if (e.kind == Kind::Up) {
                    f->position = e.position;
                    f->ended = true;
                } else {
                    f->canceled = true;
                }
                break;
        }
    }
    pending_ = std::move(later);

    touches_.clear();
    for (const Finger& f : fingers_) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        // Began is tested first, so a finger that went down and moved within one frame still shows
        // Began.
        if (f.began) {
            t.phase = TouchPhase::Began;
        } else if (f.ended) {
            t.phase = TouchPhase::Ended;
        } else if (f.canceled) {
            t.phase = TouchPhase::Canceled;
        } else if (f.position == f.lastFramePosition) {
            t.phase = TouchPhase::Stationary;
        } else {
            t.phase = TouchPhase::Moved;
        }
        touches_.push_back(t);
        // With multi-touch off only the oldest finger is reported, though others that were down
        // before the switch are still tracked.
        if (!multiTouch_) {
            break;
        }
    }
}

const std::vector<Touch>& InputService::gameTouches() const {
    // The empty list is static because a reference to it is returned.
    static const std::vector<Touch> none;
    return gameTouchesBlocked_ ? none : touches_;
}

}  // namespace Engine
