/*
 * Times frames with SDL's performance counter and sleeps when one ends under budget.
 */
#include "engine/backend/FrameClock.h"

#include <SDL.h>

namespace Engine {

FrameClock::FrameClock()
    : frequency_(SDL_GetPerformanceFrequency()), last_(SDL_GetPerformanceCounter()) {}

double FrameClock::WaitForNextFrame(double budgetSeconds) {
    const auto seconds = [this] {
        return static_cast<double>(SDL_GetPerformanceCounter() - last_) /
               static_cast<double>(frequency_);
    };
    double elapsed = seconds();
    if (elapsed < budgetSeconds) {
        // The cast drops part milliseconds: 6.7 ms left gives a 6 ms delay.
        SDL_Delay(static_cast<Uint32>((budgetSeconds - elapsed) * 1000.0));
        // Measured again because SDL_Delay may sleep longer than asked.
        elapsed = seconds();
    }
    last_ = SDL_GetPerformanceCounter();
    return elapsed;
}

void FrameClock::Restart() {
    last_ = SDL_GetPerformanceCounter();
}

}  // namespace Engine
