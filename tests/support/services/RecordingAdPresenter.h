#pragma once

#include <cstdint>

#include "services/AdPresenter.h"

namespace Services {

// A presenter that draws nothing and keeps what it was handed: headless runs and tests read
// what the house adverts would show. Main thread only, like every presenter.
class RecordingAdPresenter : public AdPresenter {
public:
    void Present(const AdOverlay& overlay) override;

    const AdOverlay& last() const { return last_; }
    bool IsCovering() const { return last_.covering(); }
    // Frames presented, and cards that came on screen, since the start.
    std::uint64_t presentCount() const { return presentCount_; }
    std::uint64_t cardsShown() const { return cardsShown_; }

private:
    AdOverlay last_;
    std::uint64_t presentCount_ = 0;
    std::uint64_t cardsShown_ = 0;
};

}  // namespace Services
