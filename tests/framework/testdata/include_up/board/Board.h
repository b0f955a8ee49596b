#pragma once

// A header of the game above the framework: no theme may include it.
