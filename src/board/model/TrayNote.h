#pragma once

namespace Game {

// Something the tray packing has to tell, in the order it happened: how many positions a pass
// tried, that the grid grew (to value rows), or that a piece (value: its place in the packing
// order) does not fit the tray at all or finds no room beside the others; such a piece lies at
// the tray's origin.
struct TrayNote {
    enum class Kind { PassAttempts, Grown, DoesNotFit, NoRoom };
    Kind kind = Kind::PassAttempts;
    int value = 0;

    bool operator==(const TrayNote&) const = default;
};

}  // namespace Game
