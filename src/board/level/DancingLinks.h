#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace Game {

// Exact cover by Knuth's dancing links. Primary columns must be covered exactly once, secondary
// columns at most once. Rows may be marked as placements of interchangeable copies: the copies of
// a group are used from rank 0 up, with keys rising in rank, so covers that differ only by which
// copy lies where are found once. Copies that must be used take the lowest ranks.
class DancingLinks {
public:
    struct CopyOrder {
        int group = -1;  // -1: the row's item has no interchangeable copies
        int rank = 0;    // which copy of the group the row places
        int key = 0;     // where it places it; equal keys across copies mean the same place
    };

    struct Outcome {
        std::int64_t covers = 0;      // covers found, at most the limit
        std::int64_t nodes = 0;       // rows tried: the search effort
        bool budgetExceeded = false;  // the node budget ran out before the search ended
    };

    DancingLinks(int primaryColumns, int secondaryColumns);

    // Adds a row over the given distinct columns (primary 0..P-1, then secondary P..P+S-1) and
    // returns its number, counted from 0.
    int AddRow(const std::vector<int>& columns, CopyOrder order);
    int AddRow(const std::vector<int>& columns) { return AddRow(columns, CopyOrder{}); }

    // Branch only on primary columns from this one on while any of them is uncovered (the
    // piece columns, say, to search piece by piece the way a player would); 0 is every column.
    void SetBranchColumnsFrom(int column) { branchFrom_ = column; }

    // Finds covers until limit of them have been found, the search is exhausted, or more than
    // nodeBudget rows have been tried (0: no budget). Each cover is handed over as its row
    // numbers in the order they were chosen. The structure is restored afterwards.
    Outcome Search(std::int64_t limit, std::int64_t nodeBudget,
                   const std::function<void(const std::vector<int>&)>& onCover);

private:
    int Choose() const;
    void Cover(int column);
    void Uncover(int column);
    bool OrderAllows(int row) const;
    bool CopiesUsedInRankOrder() const;
    void Recurse();

    int primary_;
    int branchFrom_ = 0;
    int columns_;
    // Node arrays: the first columns_ + 1 nodes are the root (index columns_) and the headers.
    std::vector<int> left_, right_, up_, down_, column_, rowOf_;
    std::vector<int> size_;
    std::vector<CopyOrder> orders_;
    std::vector<std::vector<int>> placedKeys_;  // per copy group and rank; -1 while not placed

    std::int64_t limit_ = 0;
    std::int64_t budget_ = 0;
    Outcome outcome_;
    std::vector<int> chosen_;
    const std::function<void(const std::vector<int>&)>* onCover_ = nullptr;
};

}  // namespace Game
