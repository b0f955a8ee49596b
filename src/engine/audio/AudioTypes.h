#pragma once

namespace Engine {

// Adds the audio source to the registry and sound clips to the asset formats.
void RegisterAudioTypes();

}  // namespace Engine
