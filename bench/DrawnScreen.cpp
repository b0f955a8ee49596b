/*
 * Draws frames into a pixel buffer that BeginFrame makes on first use and remakes when the screen
 * size changes; Present then flushes the target and counts the frame.
 */
#include "DrawnScreen.h"

#include "engine/backend/SoftwareTarget.h"
#include "engine/core/Screen.h"

namespace Bench {

DrawnScreen::DrawnScreen() = default;
// Defined here, where SoftwareTarget is complete, as unique_ptr needs to delete it.
DrawnScreen::~DrawnScreen() = default;

Engine::RenderCanvas* DrawnScreen::BeginFrame() {
    if (!target_ || width_ != Engine::Screen::width() || height_ != Engine::Screen::height()) {
        // The old target goes first, since it was built on the pixels about to be replaced.
        target_.reset();
        width_ = Engine::Screen::width();
        height_ = Engine::Screen::height();
        pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
        target_ = std::make_unique<Engine::SoftwareTarget>(pixels_.data(), width_, height_);
    }
    return target_->canvas();
}

bool DrawnScreen::SavePng(const std::string& path, std::string& error) {
    if (!target_ || !target_->canvas()) {
        error = "the screen has not been drawn";
        return false;
    }
    return target_->SavePng(path, error);
}

void DrawnScreen::Present() {
    if (target_) {
        target_->Flush();
        ++frames_;
    }
}

}  // namespace Bench
