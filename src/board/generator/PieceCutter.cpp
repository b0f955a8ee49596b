#include "board/generator/PieceCutter.h"

#include <algorithm>
#include <map>

#include "board/level/TriangleGrid.h"

namespace Game {

namespace {

// One cut in progress: the board's cells by index with their neighbours, and for each cell
// whether it is free, taken by an earlier piece or in the piece being carved.
class Carving {
public:
    Carving(const std::vector<GridCell>& board, const PieceCutter::Options& options)
        : board_(board), options_(options), state_(board.size(), kFree) {
        const int n = static_cast<int>(board.size());
        std::map<GridCoord, int> index;
        for (int i = 0; i < n; ++i) {
            index.emplace(board[i].coord, i);
        }
        neighbours_.resize(n);
        for (int i = 0; i < n; ++i) {
            for (GridCoord c : TriangleGrid::EdgeNeighbours(board[i])) {
                auto it = index.find(c);
                if (it != index.end()) {
                    neighbours_[i].push_back(it->second);
                }
            }
        }
        freeCount_ = n;
    }

    int freeCount() const { return freeCount_; }

    // The cells ordered along one of the grid's six directions, ties at random: pieces start at
    // the front of what is left, so that they eat the board from one side.
    void Sweep(Random& rnd) {
        const int n = static_cast<int>(board_.size());
        std::vector<double> key(n);
        const int direction = rnd.Below(6);
        sweep_.resize(n);
        for (int i = 0; i < n; ++i) {
            sweep_[i] = i;
            const GridCoord c = board_[i].coord;
            const double along[3] = {static_cast<double>(c.row), c.col * 0.5 - c.row * 0.5,
                                     c.col * 0.5 + c.row * 0.5};
            key[i] = (direction < 3 ? along[direction] : -along[direction - 3]) + rnd.Unit() * 0.1;
        }
        // Equal keys keep the board's order: a sort leaves their order to the standard
        // library, and the browser's is another one.
        std::sort(sweep_.begin(), sweep_.end(),
                  [&](int a, int b) { return key[a] < key[b] || (key[a] == key[b] && a < b); });
    }

    // Grows a piece of the size from a corner of what is left, never so that the rest falls
    // apart; false at a dead end.
    bool Carve(int size, Random& rnd) {
        Begin();
        Take(StartCell());
        // Each piece has its own character, from compact to stringy.
        const double compactness = rnd.Unit() * 4.0;
        while (static_cast<int>(piece_.size()) < size) {
            std::vector<Option> options = Options(size, compactness);
            if (options.empty()) {
                return false;
            }
            std::vector<double> weights;
            for (const Option& o : options) {
                weights.push_back(o.weight);
            }
            const Option& chosen = options[rnd.Weighted(weights)];
            Take(chosen.cell);
            for (int m : chosen.pockets) {
                Take(m);
            }
        }
        return true;
    }

    // The last piece is what is left; the carving kept it connected. False when it spans too
    // many rows.
    bool TakeRest() {
        Begin();
        for (int i = 0; i < static_cast<int>(board_.size()); ++i) {
            if (state_[i] == kFree) {
                Take(i);
            }
        }
        return maxRow_ - minRow_ + 1 <= options_.maxRows;
    }

    // The piece carved last, in row-major order; its cells count as taken from now on.
    std::vector<GridCell> Finish() {
        std::vector<GridCell> cells;
        for (int i : piece_) {
            state_[i] = kTaken;
            cells.push_back(board_[i]);
        }
        std::sort(cells.begin(), cells.end());
        return cells;
    }

private:
    static constexpr int kFree = 0;
    static constexpr int kTaken = 1;
    static constexpr int kCarving = 2;

    // A free cell next to the piece that it may take, with the pockets that taking it cuts off.
    struct Option {
        int cell = 0;
        std::vector<int> pockets;
        double weight = 1;
    };

    void Begin() {
        piece_.clear();
        minRow_ = maxRow_ = 0;
    }

    void Take(int i) {
        state_[i] = kCarving;
        --freeCount_;
        const int row = board_[i].coord.row;
        minRow_ = piece_.empty() ? row : std::min(minRow_, row);
        maxRow_ = piece_.empty() ? row : std::max(maxRow_, row);
        piece_.push_back(i);
    }

    int FreeDegree(int i) const {
        int d = 0;
        for (int j : neighbours_[i]) {
            d += state_[j] == kFree ? 1 : 0;
        }
        return d;
    }

    // A free cell with the fewest free neighbours, the first of them in the sweep.
    int StartCell() const {
        int start = -1;
        for (int i : sweep_) {
            if (state_[i] == kFree && (start < 0 || FreeDegree(i) < FreeDegree(start))) {
                start = i;
            }
        }
        return start;
    }

    // The free cells that taking cell `without` would cut off from the largest part of the
    // rest: pockets that the piece must then take too.
    std::vector<int> PocketsOf(int without) const {
        const int n = static_cast<int>(board_.size());
        std::vector<int> part(n, -1);
        std::vector<std::vector<int>> parts;
        for (int s0 = 0; s0 < n; ++s0) {
            if (state_[s0] != kFree || s0 == without || part[s0] >= 0) {
                continue;
            }
            const int id = static_cast<int>(parts.size());
            parts.push_back({s0});
            part[s0] = id;
            for (std::size_t k = 0; k < parts[id].size(); ++k) {
                for (int j : neighbours_[parts[id][k]]) {
                    if (state_[j] == kFree && j != without && part[j] < 0) {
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
                largest = parts[k].size() > parts[largest].size() ? k : largest;
            }
            for (std::size_t k = 0; k < parts.size(); ++k) {
                if (k != largest) {
                    pockets.insert(pockets.end(), parts[k].begin(), parts[k].end());
                }
            }
        }
        return pockets;
    }

    // The cells the piece may grow into: the piece with the pockets stays within its size and
    // rows. Cells that the rest of the board barely holds are taken first.
    std::vector<Option> Options(int size, double compactness) const {
        std::vector<Option> options;
        for (int i : piece_) {
            for (int j : neighbours_[i]) {
                if (state_[j] != kFree ||
                    std::any_of(options.begin(), options.end(),
                                [j](const Option& o) { return o.cell == j; })) {
                    continue;
                }
                Option o{j, PocketsOf(j), 1};
                if (static_cast<int>(piece_.size() + 1 + o.pockets.size()) > size) {
                    continue;
                }
                int low = std::min(minRow_, board_[j].coord.row);
                int high = std::max(maxRow_, board_[j].coord.row);
                for (int m : o.pockets) {
                    low = std::min(low, board_[m].coord.row);
                    high = std::max(high, board_[m].coord.row);
                }
                if (high - low + 1 > options_.maxRows) {
                    continue;
                }
                int inPiece = 0;
                for (int m : neighbours_[j]) {
                    inPiece += state_[m] == kCarving ? 1 : 0;
                }
                o.weight = (1.0 + compactness * (inPiece - 1)) * (FreeDegree(j) <= 1 ? 3.0 : 1.0);
                options.push_back(std::move(o));
            }
        }
        return options;
    }

    const std::vector<GridCell>& board_;
    const PieceCutter::Options& options_;
    std::vector<std::vector<int>> neighbours_;
    std::vector<int> state_;
    std::vector<int> sweep_;
    std::vector<int> piece_;
    int freeCount_ = 0;
    int minRow_ = 0;
    int maxRow_ = 0;
};

}  // namespace

std::optional<std::vector<int>> PieceCutter::Sizes(int cells, const Options& o, Random& rnd) {
    if (o.pieces <= 0 || cells < o.pieces * o.minCells || cells > o.pieces * o.maxCells) {
        return std::nullopt;
    }
    const double mean = static_cast<double>(cells) / o.pieces;
    std::vector<int> sizes(o.pieces);
    int total = 0;
    for (int& s : sizes) {
        s = std::clamp(rnd.RoundRandomly(mean + (rnd.Unit() - 0.5) * mean * 0.7), o.minCells,
                       o.maxCells);
        total += s;
    }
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
    Carving carving(board, o);
    carving.Sweep(rnd);
    std::vector<std::vector<GridCell>> pieces;
    for (std::size_t k = 0; k < sizes->size(); ++k) {
        const bool carved =
            k + 1 == sizes->size() ? carving.TakeRest() : carving.Carve((*sizes)[k], rnd);
        if (!carved) {
            return std::nullopt;
        }
        pieces.push_back(carving.Finish());
    }
    if (carving.freeCount() != 0) {
        return std::nullopt;
    }
    return pieces;
}

}  // namespace Game
