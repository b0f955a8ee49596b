#pragma once

namespace Engine {

// The platform the game runs on. Only LinuxPlayer is ever reported by this build; the others
// exist because content and code name them (bundle names, paths).
enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, WindowsEditor, IPhonePlayer, Android };

}  // namespace Engine
