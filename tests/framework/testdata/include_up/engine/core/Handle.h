#pragma once

// The engine, which every theme builds on.
