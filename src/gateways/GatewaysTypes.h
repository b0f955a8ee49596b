#pragma once

namespace Game {

// Adds the ad manager's component type to the engine's registry and the ad settings' asset kind
// to the asset formats.
void RegisterGatewaysTypes();

}  // namespace Game
