#include "engine/render/RetainedLayer.h"

#include "engine/render/RenderCanvas.h"

namespace Engine {

RecordedFrame& RetainedLayer::Record(int width, int height) {
    RecordedFrame& frame = frames_[recording_];
    frame.Restart(width, height);
    return frame;
}

bool RetainedLayer::Unchanged() const {
    return drawn_ && frames_[recording_].SameAs(frames_[1 - recording_]);
}

void RetainedLayer::Draw(RenderCanvas& canvas) {
    const RecordedFrame& frame = frames_[recording_];
    const RecordedFrame& last = frames_[1 - recording_];
    // The commands' pixels are placed for the recorded size: a canvas of another size (a
    // window between its new size and the news of it) is drawn whole, and so is the next frame.
    const bool sized = canvas.width() == frame.width() && canvas.height() == frame.height();
    const bool fresh = !drawn_ || !sized || &canvas != canvas_ || frame.width() != last.width() ||
                       frame.height() != last.height();
    const int lead = fresh ? 0 : frame.SharedLead(last);
    if (!canvas.HasLayer() || lead == 0) {
        frame.Replay(canvas, 0, frame.size());
        layered_ = 0;
    } else {
        // The layer holds the lead of the last frame up to layered_; it grows to this
        // frame's lead, or is drawn again when the lead is shorter now.
        const int from = layered_ > lead ? 0 : layered_;
        canvas.DrawOnLayer(true);
        frame.Replay(canvas, from, lead);
        canvas.DrawOnLayer(false);
        layered_ = lead;
        // The canvas still shows the last frame: only where the two can differ is the lead
        // copied back and the rest drawn again over it.
        PixelArea damage;
        if (!frame.Damage(last, lead, damage)) {
            damage = {0, 0, frame.width(), frame.height()};
        }
        if (!damage.empty()) {
            canvas.CopyLayer(damage);
            frame.ReplayWithin(canvas, lead, damage);
        }
    }
    canvas_ = &canvas;
    drawn_ = sized;
    recording_ = 1 - recording_;
}

void RetainedLayer::Forget() {
    drawn_ = false;
    canvas_ = nullptr;
    layered_ = 0;
}

}  // namespace Engine
