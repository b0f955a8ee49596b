#pragma once

// The audio module: sound clips, audio sources, and the audio system that tracks what plays in
// game time; the interface of a sound device.
//
// This header declares the module's types, for headers that only name them.

namespace Engine {

class AudioClip;
class AudioOutput;
class AudioSource;
class AudioSystem;

}  // namespace Engine
