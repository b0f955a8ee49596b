/*
 * Provides a screen in memory, kept from frame to frame and rebuilt when the Screen size changes,
 * which can be saved as a PNG once BeginFrame has made it.
 */
#include "platform/HeadlessScreen.h"

#include "platform/Screen.h"
#include "platform/SoftwareTarget.h"

namespace Engine {

HeadlessScreen::HeadlessScreen() = default;
HeadlessScreen::~HeadlessScreen() = default;

SdlCanvas* HeadlessScreen::BeginFrame() {
    if (!target_ || width_ != Screen::width() || height_ != Screen::height()) {
        // The old target draws into pixels_, so it must go before assign may move that memory.
        target_.reset();
        width_ = Screen::width();
        height_ = Screen::height();
        pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
        target_ = std::make_unique<SoftwareTarget>(pixels_.data(), width_, height_);
    }
    // A target that failed is kept, so it is not tried again until the size changes.
    return target_->ok() ? &target_->canvas() : nullptr;
}

bool HeadlessScreen::SavePng(const std::string& path, std::string& error) {
    if (!target_ || !target_->ok()) {
        error = "the screen has not been drawn";
        return false;
    }
    return target_->SavePng(path, error);
}

}  // namespace Engine
