/*
 * Forwards each question to the current Runtime and keeps no state itself.
 */
#include "engine/scene/Time.h"

#include "engine/scene/Runtime.h"

namespace Engine {

double Time::time() {
    return Runtime::Current().time();
}
double Time::deltaTime() {
    return Runtime::Current().deltaTime();
}
std::uint64_t Time::frameCount() {
    return Runtime::Current().frameCount();
}

}  // namespace Engine
