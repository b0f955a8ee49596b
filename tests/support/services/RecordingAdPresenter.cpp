/*
 * Keeps the latest overlay and counts presented frames and newly shown cards.
 */
#include "support/services/RecordingAdPresenter.h"

namespace Services {

void RecordingAdPresenter::Present(const AdOverlay& overlay) {
    // Compared with the previous frame only: a card returning after a frame without one counts
    // again, even with the same showId.
    if (overlay.card && (!last_.card || last_.card->showId != overlay.card->showId)) {
        ++cardsShown_;
    }
    last_ = overlay;
    ++presentCount_;
}

}  // namespace Services
