/*
 * Cuts a board into a given number of pieces with random sizes and shapes. Cut asks Sizes for
 * sizes that add up to the board, then carves the pieces one after another, growing each cell by
 * cell among the free cells and leaving the last piece what remains. The state of the cells and
 * the count of free ones are shared by the lambdas that look for pockets, count free neighbours
 * and take cells. There is no backtracking: a cut that gets stuck returns nullopt, and another
 * attempt needs another call.
 */
#include "levels/PieceCutter.h"

#include <algorithm>
#include <map>

#include "board/TriangleGrid.h"

namespace Game {

std::optional<std::vector<int>> PieceCutter::Sizes(int cells, const Options& o, Random& rnd) {
    // Outside these bounds no set of sizes can add up: 4 pieces of 3 to 6 cells fit boards of 12
    // to 24 cells only.
    if (o.pieces <= 0 || cells < o.pieces * o.minCells || cells > o.pieces * o.maxCells) {
        return std::nullopt;
    }
    const double mean = static_cast<double>(cells) / o.pieces;
    std::vector<int> sizes(o.pieces);
    int total = 0;
    for (int& s : sizes) {
        // Spreads the sizes around the mean by up to 35 % each way for a Unit between 0 and 1: a
        // mean of 10 gives 6.5 to 13.5 before rounding and clamping.
        s = std::clamp(rnd.RoundRandomly(mean + (rnd.Unit() - 0.5) * mean * 0.7), o.minCells,
                       o.maxCells);
        total += s;
    }
    // Moves random sizes by one until the sum fits. The bounds checked at the top make this end:
    // while the total is off, at least one size still has room to move in the needed direction.
    while (total != cells) {
        int& s = sizes[rnd.Below(o.pieces)];
        if (total < cells && s < o.maxCells) {
            ++s;
            ++total;
        } else if (total > cells && s > o.minCells) {
            --s;
            --total;
        }
    }
    return sizes;
}

std::optional<std::vector<std::vector<GridCell>>> PieceCutter::Cut(
    const std::vector<GridCell>& board, const Options& o, Random& rnd) {
    const std::optional<std::vector<int>> sizes = Sizes(static_cast<int>(board.size()), o, rnd);
    if (!sizes) {
        return std::nullopt;
    }
    const int n = static_cast<int>(board.size());
    std::map<GridCoord, int> index;
    for (int i = 0; i < n; ++i) {
        index.emplace(board[i].coord, i);
    }
    // Neighbours as indices into the board, worked out once because the searches below walk them
    // many times. Coordinates outside the board are not in the index and drop out.
    std::vector<std::vector<int>> neighbours(n);
    for (int i = 0; i < n; ++i) {
        for (GridCoord c : TriangleGrid::EdgeNeighbours(board[i])) {
            auto it = index.find(c);
            if (it != index.end()) {
                neighbours[i].push_back(it->second);
            }
        }
    }

    // 0 free, 1 taken by an earlier piece, 2 in the piece being carved.
    std::vector<int> state(n, 0);
    int freeCount = n;
    // The free cells that taking cell `without` would cut off from the largest part of the
    // rest: pockets that the piece must then take too.
    auto pocketsOf = [&](int without) {
        // Numbers the connected parts of the free cells, leaving out the given cell; -1 marks a
        // cell not reached yet.
        std::vector<int> part(n, -1);
        std::vector<std::vector<int>> parts;
        for (int s0 = 0; s0 < n; ++s0) {
            if (state[s0] != 0 || s0 == without || part[s0] >= 0) {
                continue;
            }
            const int id = static_cast<int>(parts.size());
            parts.push_back({s0});
            part[s0] = id;
            // The part's own list serves as the queue and grows during the loop, so it is walked
            // by index: push_back may move its storage.
            for (std::size_t k = 0; k < parts[id].size(); ++k) {
                for (int j : neighbours[parts[id][k]]) {
                    if (state[j] == 0 && j != without && part[j] < 0) {
                        part[j] = id;
                        parts[id].push_back(j);
                    }
                }
            }
        }
        std::vector<int> pockets;
        if (parts.size() > 1) {
            std::size_t largest = 0;
            for (std::size_t k = 1; k < parts.size(); ++k) {
                // Of equally large parts the first found counts as the rest of the board, and the
                // others become pockets.
                largest = parts[k].size() > parts[largest].size() ? k : largest;
            }
            for (std::size_t k = 0; k < parts.size(); ++k) {
                if (k != largest) {
                    pockets.insert(pockets.end(), parts[k].begin(), parts[k].end());
                }
            }
        }
        return pockets;
    };
    auto freeDegree = [&](int i) {
        int d = 0;
        for (int j : neighbours[i]) {
            d += state[j] == 0 ? 1 : 0;
        }
        return d;
    };

    // The sweep: cells ordered along one of the grid's six directions, ties at random.
    std::vector<int> sweep(n);
    // The random share is drawn once per cell and kept, because the sort needs the same answer
    // each time it compares two cells. The values along a direction differ by at least 0.5, so a
    // share of up to 0.1 only decides between equal ones.
    std::vector<double> key(n);
    const int direction = rnd.Below(6);
    for (int i = 0; i < n; ++i) {
        sweep[i] = i;
        const GridCoord c = board[i].coord;
        const double along[3] = {static_cast<double>(c.row), c.col * 0.5 - c.row * 0.5,
                                 c.col * 0.5 + c.row * 0.5};
        key[i] = (direction < 3 ? along[direction] : -along[direction - 3]) + rnd.Unit() * 0.1;
    }
    std::sort(sweep.begin(), sweep.end(), [&](int a, int b) { return key[a] < key[b]; });

    std::vector<std::vector<GridCell>> pieces;
    for (std::size_t k = 0; k < sizes->size(); ++k) {
        const int size = (*sizes)[k];
        std::vector<int> piece;
        int minRow = 0, maxRow = 0;
        // Keeps the state, the free count and the piece's row span in step; the first cell sets
        // the span.
        auto take = [&](int i) {
            state[i] = 2;
            --freeCount;
            if (piece.empty()) {
                minRow = maxRow = board[i].coord.row;
            }
            minRow = std::min(minRow, board[i].coord.row);
            maxRow = std::max(maxRow, board[i].coord.row);
            piece.push_back(i);
        };
        if (k + 1 == sizes->size()) {
            // The last piece is what is left; the carving kept it connected.
            for (int i = 0; i < n; ++i) {
                if (state[i] == 0) {
                    take(i);
                }
            }
            if (maxRow - minRow + 1 > o.maxRows) {
                return std::nullopt;
            }
        } else {
            // Start in a corner of what is left: a free cell with the fewest free neighbours,
            // the first of them in this cut's sweep, so that the pieces eat the board from one
            // side and leave the rest in one part.
            int start = -1;
            // The strict comparison keeps the earliest cell of the sweep among those with equally
            // few free neighbours.
            for (int i : sweep) {
                if (state[i] == 0 && (start < 0 || freeDegree(i) < freeDegree(start))) {
                    start = i;
                }
            }
            take(start);
            // Each piece has its own character, from compact to stringy.
            const double compactness = rnd.Unit() * 4.0;
            // The options are collected anew after each step, since taking a cell changes the
            // pockets and the neighbour counts of the others.
            while (static_cast<int>(piece.size()) < size) {
                std::vector<int> options;
                std::vector<std::vector<int>> optionPockets;
                std::vector<double> weights;
                for (int i : piece) {
                    for (int j : neighbours[i]) {
                        // A free cell can touch several cells of the piece; listing it twice would
                        // double its chance.
                        if (state[j] != 0 ||
                            std::find(options.begin(), options.end(), j) != options.end()) {
                            continue;
                        }
                        std::vector<int> pockets = pocketsOf(j);
                        // The cell and its pockets must fit together. With 4 of 6 cells taken, a
                        // cell with one pocket cell fits exactly, and one with two is passed over.
                        // So a piece never outgrows its size.
                        if (static_cast<int>(piece.size() + 1 + pockets.size()) > size) {
                            continue;
                        }
                        int low = std::min(minRow, board[j].coord.row);
                        int high = std::max(maxRow, board[j].coord.row);
                        for (int m : pockets) {
                            low = std::min(low, board[m].coord.row);
                            high = std::max(high, board[m].coord.row);
                        }
                        // The pockets count too, as they would be taken in the same step.
                        if (high - low + 1 > o.maxRows) {
                            continue;
                        }
                        // At least 1, as the cell was found as a neighbour of the piece, so the
                        // weight below never falls under 1. With compactness 3 and two neighbours
                        // in the piece it is 4, or 12 if at most one free neighbour is left.
                        int inPiece = 0;
                        for (int m : neighbours[j]) {
                            inPiece += state[m] == 2 ? 1 : 0;
                        }
                        options.push_back(j);
                        optionPockets.push_back(std::move(pockets));
                        // Cells that the rest of the board barely holds are taken first.
                        weights.push_back((1.0 + compactness * (inPiece - 1)) *
                                          (freeDegree(j) <= 1 ? 3.0 : 1.0));
                    }
                }
                if (options.empty()) {
                    return std::nullopt;
                }
                // The index is good for all three lists, which are filled together.
                const int chosen = rnd.Weighted(weights);
                take(options[chosen]);
                for (int m : optionPockets[chosen]) {
                    take(m);
                }
            }
        }
        std::vector<GridCell> cells;
        // Closes the piece: state 2 must mean the current piece only, or the next one would count
        // these cells as its own neighbours.
        for (int i : piece) {
            state[i] = 1;
            cells.push_back(board[i]);
        }
        std::sort(cells.begin(), cells.end());
        pieces.push_back(std::move(cells));
    }
    if (freeCount != 0) {
        return std::nullopt;
    }
    return pieces;
}

}  // namespace Game
