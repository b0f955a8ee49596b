/*
 * Keeps one pixel buffer with a software target drawing straight into it, both made on the first
 * frame and again when Screen's size changes; saving writes out what was last drawn.
 */
#include "engine/backend/HeadlessScreen.h"

#include "engine/backend/SoftwareTarget.h"
#include "engine/core/Screen.h"

namespace Engine {

HeadlessScreen::HeadlessScreen() = default;
HeadlessScreen::~HeadlessScreen() = default;

RenderCanvas* HeadlessScreen::BeginFrame() {
    if (!target_ || width_ != Screen::width() || height_ != Screen::height()) {
        // The target holds a pointer into pixels_, so it goes before assign can move that memory.
        target_.reset();
        width_ = Screen::width();
        height_ = Screen::height();
        pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
        target_ = std::make_unique<SoftwareTarget>(pixels_.data(), width_, height_);
    }
    return target_->canvas();
}

bool HeadlessScreen::SavePng(const std::string& path, std::string& error) {
    if (!target_ || !target_->canvas()) {
        error = "the screen has not been drawn";
        return false;
    }
    return target_->SavePng(path, error);
}

}  // namespace Engine
