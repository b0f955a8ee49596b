#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/model/TrayLayout.h"
#include "board/model/TrayPacker.h"
#include "engine/assets/fwd.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/fwd.h"

namespace Game {

class Shape;

// The tray on screen: the pieces where the tray packing put them, the tray scaled and centred on
// its panel, each piece's home recorded, and a black silhouette under each piece. Part of the
// battle's view.
class TrayView {
public:
    TrayView() = delete;

    // What the tray packing takes of each piece: its triangles' cells relative to its first.
    static std::vector<TrayPacker::Offsets> OffsetsOf(
        const std::vector<Engine::Handle<Shape>>& shapes);
    // Puts each piece's first triangle on its anchor's place in the tray's grid, scales the tray
    // and moves the pieces so the middle of them all lies at the centre (x and y), and records
    // every piece's home there.
    static void Lay(const std::vector<Engine::Handle<Shape>>& shapes, const TrayLayout& layout,
                    const Engine::Handle<Engine::GameObject>& tray, float scale,
                    Engine::Vector3 centre);
    // The width and height of what the tray draws, in the world.
    static Engine::Vector2 DrawnSize(const Engine::Handle<Engine::GameObject>& tray);
    // The tray after its scale changed by ratio and its middle moved from `from` (before the
    // change) to `to`: the tray and its silhouettes scale and move with it, the pieces' homes
    // too, and pieces on the board keep their cells at the board's scale boardScale.
    static void Rescale(const std::vector<Engine::Handle<Shape>>& shapes,
                        const Engine::Handle<Engine::GameObject>& tray, float ratio,
                        Engine::Vector3 from, Engine::Vector3 to, float boardScale);
    // One error line per piece the packing could not place, naming the level and the piece;
    // in a development build also the packing's passes.
    static void Report(const std::string& level, const std::vector<Engine::Handle<Shape>>& shapes,
                       const TrayLayout& layout);
    // The piece's silhouette: an object named after it with "_bg" under the tray, one opaque
    // black cell per triangle, centred on the piece's current position.
    static void LaySilhouette(const Engine::Handle<Shape>& shape,
                              const Engine::Handle<Engine::GameObject>& tray,
                              const std::shared_ptr<Engine::Template>& trianglePrefab0,
                              const std::shared_ptr<Engine::Template>& trianglePrefab1);
};

}  // namespace Game
