/*
 * Searches depth first for exact covers in a matrix whose nodes are linked in rings through
 * parallel arrays. The constructor lays out the headers and AddRow appends the rows; Search then
 * runs Recurse, which chooses a column, covers it, tries its rows in turn and undoes each step in
 * reverse. Rows must not be added from within onCover, because columns are unlinked at that
 * moment.
 */
#include "board/level/DancingLinks.h"

#include <limits>

namespace Game {

DancingLinks::DancingLinks(int primaryColumns, int secondaryColumns)
    : primary_(primaryColumns), columns_(primaryColumns + secondaryColumns) {
    // With 2 primary columns and 1 secondary one, nodes 0 to 2 are headers, node 3 is the root and
    // the first row starts at node 4.
    const int headers = columns_ + 1;
    left_.resize(headers);
    right_.resize(headers);
    up_.resize(headers);
    down_.resize(headers);
    column_.resize(headers);
    rowOf_.assign(headers, -1);
    size_.assign(columns_, 0);
    const int root = columns_;
    for (int c = 0; c < headers; ++c) {
        up_[c] = down_[c] = c;
        column_[c] = c;
        left_[c] = right_[c] = c;
    }
    // Only primary columns join the root's ring; secondary headers stay linked to themselves.
    int previous = root;
    for (int c = 0; c < primary_; ++c) {
        right_[previous] = c;
        left_[c] = previous;
        previous = c;
    }
    right_[previous] = root;
    left_[root] = previous;
}

int DancingLinks::AddRow(const std::vector<int>& columns, CopyOrder order) {
    const int row = static_cast<int>(orders_.size());
    orders_.push_back(order);
    if (order.group >= 0) {
        if (static_cast<int>(placedKeys_.size()) <= order.group) {
            placedKeys_.resize(order.group + 1);
        }
        std::vector<int>& ranks = placedKeys_[order.group];
        if (static_cast<int>(ranks.size()) <= order.rank) {
            // Since -1 marks a copy that is not placed, the keys given by callers must be 0 or
            // more.
            ranks.resize(order.rank + 1, -1);
        }
    }
    // A row over no columns gets a number but no node, so the search never reaches it.
    int first = -1;
    for (int c : columns) {
        const int node = static_cast<int>(left_.size());
        column_.push_back(c);
        rowOf_.push_back(row);
        // Append at the bottom of the column.
        up_.push_back(up_[c]);
        down_.push_back(c);
        down_[up_[c]] = node;
        up_[c] = node;
        ++size_[c];
        // Append at the end of the row's ring.
        if (first < 0) {
            first = node;
            left_.push_back(node);
            right_.push_back(node);
        } else {
            left_.push_back(left_[first]);
            right_.push_back(first);
            right_[left_[first]] = node;
            left_[first] = node;
        }
    }
    return row;
}

int DancingLinks::Choose() const {
    const int root = columns_;
    int best = -1;
    int bestSize = std::numeric_limits<int>::max();
    for (int c = right_[root]; c != root; c = right_[c]) {
        // The root's ring stays in ascending order, so its last header alone tells whether a
        // column from branchFrom_ on is still uncovered.
        if (branchFrom_ > 0 && c < branchFrom_ && left_[root] >= branchFrom_) {
            continue;
        }
        if (size_[c] < bestSize) {
            bestSize = size_[c];
            best = c;
            // A column without rows ends the branch and one with a single row leaves no choice, so
            // the scan can stop. Ties go to the leftmost column.
            if (bestSize <= 1) {
                break;
            }
        }
    }
    return best;
}

void DancingLinks::Cover(int c) {
    // A secondary header is its own neighbour, so for it these two lines change nothing.
    right_[left_[c]] = right_[c];
    left_[right_[c]] = left_[c];
    // The nodes in column c itself stay linked, which lets Recurse walk down c after covering it
    // and lets Uncover find the same rows again.
    for (int i = down_[c]; i != c; i = down_[i]) {
        for (int j = right_[i]; j != i; j = right_[j]) {
            up_[down_[j]] = up_[j];
            down_[up_[j]] = down_[j];
            --size_[column_[j]];
        }
    }
}

// Mirrors Cover step by step, going up and left instead of down and right. Unlinked nodes still
// hold their old neighbours, which puts them back correctly only if columns are uncovered in the
// reverse order of covering.
void DancingLinks::Uncover(int c) {
    for (int i = up_[c]; i != c; i = up_[i]) {
        for (int j = left_[i]; j != i; j = left_[j]) {
            ++size_[column_[j]];
            up_[down_[j]] = j;
            down_[up_[j]] = j;
        }
    }
    right_[left_[c]] = c;
    left_[right_[c]] = c;
}

// With ranks 0 and 2 placed at keys 3 and 9, a row of rank 1 is allowed only with a key from 4 to
// 8.
bool DancingLinks::OrderAllows(int row) const {
    const CopyOrder& order = orders_[row];
    if (order.group < 0) {
        return true;
    }
    const std::vector<int>& keys = placedKeys_[order.group];
    for (int rank = 0; rank < static_cast<int>(keys.size()); ++rank) {
        if (keys[rank] < 0 || rank == order.rank) {
            continue;
        }
        if ((rank < order.rank && keys[rank] >= order.key) ||
            (rank > order.rank && keys[rank] <= order.key)) {
            return false;
        }
    }
    return true;
}

// Can be judged only on a finished cover, as a lower rank may be placed later in the search. Keys
// 4, 7, -1 pass; 4, -1, 7 do not.
bool DancingLinks::CopiesUsedInRankOrder() const {
    for (const std::vector<int>& keys : placedKeys_) {
        bool gap = false;
        for (int key : keys) {
            if (key < 0) {
                gap = true;
            } else if (gap) {
                return false;
            }
        }
    }
    return true;
}

void DancingLinks::Recurse() {
    const int root = columns_;
    // Secondary columns are not in this ring, so a cover may leave them open.
    if (right_[root] == root) {
        if (!CopiesUsedInRankOrder()) {
            return;
        }
        ++outcome_.covers;
        if (*onCover_) {
            (*onCover_)(chosen_);
        }
        return;
    }
    const int c = Choose();
    if (size_[c] == 0) {
        return;
    }
    Cover(c);
    for (int r = down_[c]; r != c; r = down_[r]) {
        const int row = rowOf_[r];
        if (!OrderAllows(row)) {
            continue;
        }
        // Tested before counting, so nodes never passes the budget, and the flag is raised only
        // when another allowed row was waiting.
        if (budget_ > 0 && outcome_.nodes >= budget_) {
            outcome_.budgetExceeded = true;
            break;
        }
        ++outcome_.nodes;
        const CopyOrder& order = orders_[row];
        if (order.group >= 0) {
            placedKeys_[order.group][order.rank] = order.key;
        }
        chosen_.push_back(row);
        for (int j = right_[r]; j != r; j = right_[j]) {
            Cover(column_[j]);
        }
        Recurse();
        for (int j = left_[r]; j != r; j = left_[j]) {
            Uncover(column_[j]);
        }
        chosen_.pop_back();
        if (order.group >= 0) {
            placedKeys_[order.group][order.rank] = -1;
        }
        // Leaves the loop rather than the function, so that column c is uncovered on every level
        // on the way out.
        if (outcome_.covers >= limit_ || outcome_.budgetExceeded) {
            break;
        }
    }
    Uncover(c);
}

DancingLinks::Outcome DancingLinks::Search(
    std::int64_t limit, std::int64_t nodeBudget,
    const std::function<void(const std::vector<int>&)>& onCover) {
    outcome_ = Outcome{};
    limit_ = limit;
    budget_ = nodeBudget;
    onCover_ = &onCover;
    chosen_.clear();
    // Recurse compares covers with the limit only after trying a row, so a limit of 0 has to be
    // stopped here.
    if (limit > 0) {
        Recurse();
    }
    onCover_ = nullptr;
    return outcome_;
}

}  // namespace Game
