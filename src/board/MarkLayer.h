#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/fwd.h"
#include "engine/scene/fwd.h"

namespace Game {

class Triangle;

// The colour-blind marks of the board: on every cell of a piece and of the hint layer, a small
// sprite of its own ("mark_7" for the pieces of sprite set 7), a child of the cell at its middle
// drawn just above it, so that it goes wherever the cell goes (the tray, a drag, the board) and
// shows whatever the cell itself looks like. Every mark is made with its cell and shown or
// hidden together with the others, as the player's preference says; the mark sprites are taken
// from the asset store only once the marks are shown. Part of the battle's view.
class MarkLayer {
public:
    static constexpr const char* kObjectName = "_mark";

    // "mark_7": the mark of sprite set id.
    static std::string SpriteName(int id);

    // Gives the cell its mark for sprite set id (none yet for 0: a hint cell gets its colour
    // later), drawn at sortingOrder; shown as the layer is.
    void Add(const Engine::Handle<Triangle>& cell, int id, int sortingOrder);
    // The cell now shows sprite set id: its mark follows (a hint cell shows the hinted piece's).
    void Recolour(const Engine::Handle<Triangle>& cell, int id);
    void Show(bool shown);
    bool shown() const { return shown_; }

    // The mark of the cell, or none.
    static Engine::Handle<Engine::SpriteRenderer> MarkOf(const Engine::Handle<Triangle>& cell);

private:
    struct Mark {
        Engine::Handle<Triangle> cell;
        Engine::Handle<Engine::SpriteRenderer> renderer;
        int id = 0;
    };

    static void Draw(const Mark& mark);

    std::vector<Mark> marks_;
    bool shown_ = false;
};

}  // namespace Game
