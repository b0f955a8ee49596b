#include <gtest/gtest.h>

#include <set>

#include "board/level/DancingLinks.h"

using Game::DancingLinks;

namespace {

// Knuth's example: columns A..G, six rows, one exact cover (rows 0, 3 and 4).
void AddKnuthRows(DancingLinks& links) {
    links.AddRow({2, 4, 5});
    links.AddRow({0, 3, 6});
    links.AddRow({1, 2, 5});
    links.AddRow({0, 3});
    links.AddRow({1, 6});
    links.AddRow({3, 4, 6});
}

std::set<std::set<int>> AllCovers(DancingLinks& links) {
    std::set<std::set<int>> covers;
    links.Search(1000, 0, [&](const std::vector<int>& rows) {
        covers.insert(std::set<int>(rows.begin(), rows.end()));
    });
    return covers;
}

}  // namespace

TEST(DancingLinks, FindsTheOneCoverOfKnuthsExample) {
    DancingLinks links(7, 0);
    AddKnuthRows(links);
    EXPECT_EQ(AllCovers(links), (std::set<std::set<int>>{{0, 3, 4}}));
    // Searching again finds the same: the links are restored.
    EXPECT_EQ(AllCovers(links).size(), 1u);
}

TEST(DancingLinks, SecondaryColumnsAreCoveredAtMostOnce) {
    // Columns 0, 1 primary; 2 secondary.
    DancingLinks links(2, 1);
    links.AddRow({0, 2});  // 0
    links.AddRow({1, 2});  // 1
    links.AddRow({0});     // 2
    links.AddRow({1});     // 3
    EXPECT_EQ(AllCovers(links), (std::set<std::set<int>>{{0, 3}, {1, 2}, {2, 3}}));
}

TEST(DancingLinks, CopiesAreUsedInRankOrderOnce) {
    // Two interchangeable optional pieces (group 0, secondary columns 2 and 3) that may go to
    // place 0 or 1 (primary columns 0 and 1); rows 4 and 5 fill a place otherwise.
    DancingLinks links(2, 2);
    links.AddRow({0, 2}, {0, 0, 0});  // 0: copy 0 at place 0
    links.AddRow({1, 2}, {0, 0, 1});  // 1: copy 0 at place 1
    links.AddRow({0, 3}, {0, 1, 0});  // 2: copy 1 at place 0
    links.AddRow({1, 3}, {0, 1, 1});  // 3: copy 1 at place 1
    links.AddRow({1});                // 4
    links.AddRow({0});                // 5
    // The copies swapped ({1, 2}) and the second copy used without the first ({2, 4}, {3, 5})
    // are the same pictures as covers that are found, so they are not found again.
    EXPECT_EQ(AllCovers(links), (std::set<std::set<int>>{{0, 3}, {0, 4}, {1, 5}, {4, 5}}));
}

TEST(DancingLinks, BranchingOnSomeColumnsFindsTheSameCovers) {
    DancingLinks links(7, 0);
    AddKnuthRows(links);
    links.SetBranchColumnsFrom(5);
    EXPECT_EQ(AllCovers(links), (std::set<std::set<int>>{{0, 3, 4}}));
}
