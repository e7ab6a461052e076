// The chain search of a colour match, on bubbles laid out as cells of the grid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene.h"
#include "field/ClusterSearch.h"
#include "field/HexGrid.h"

namespace {

using engine::Object;

struct Bubble {
    int row, col;
};

class ClusterSearchTest : public ::testing::Test {
protected:
    /// Bubbles named "r,c" at their cells, in this order.
    ClusterSearch Make(const std::vector<Bubble>& bubbles) {
        std::vector<ClusterSearch::Item> items;
        for (const Bubble& b : bubbles) {
            auto [x, y] = HexGrid::CellOffset(b.row, b.col);
            Object* o = engine::CreateObject(std::to_string(b.row) + "," + std::to_string(b.col));
            items.push_back({o, {x, y, 0}});
            objects.push_back(o);
        }
        return ClusterSearch(std::move(items));
    }
    static engine::Vec3 At(int row, int col) {
        auto [x, y] = HexGrid::CellOffset(row, col);
        return {x, y, 0};
    }
    static std::vector<std::string> Names(const std::vector<engine::Ref<Object>>& found) {
        std::vector<std::string> out;
        for (auto& r : found) out.push_back(r ? r->name() : "?");
        return out;
    }
    engine::Engine eng;
    std::vector<Object*> objects;
};

TEST_F(ClusterSearchTest, RingJoinsEachNeighbourWithItsWholeChainFirst) {
    // A bubble settles at (2,5). (2,4) leads a chain up the left; (2,6) is reached through it,
    // so it is not a ring bubble of its own any more.
    ClusterSearch search = Make({{2, 4}, {1, 4}, {0, 4}, {0, 5}, {1, 5}, {2, 6}, {5, 5}});
    std::vector<engine::Ref<Object>> found;
    search.Ring(At(2, 5), found);
    EXPECT_EQ(Names(found), (std::vector<std::string>{"2,4", "1,4", "0,4", "0,5", "1,5", "2,6"}));
}

TEST_F(ClusterSearchTest, MarkedBubblesAndFarOnesNeverJoin) {
    ClusterSearch search = Make({{2, 4}, {2, 3}, {2, 6}, {4, 5}});
    search.Mark(objects[0]);
    std::vector<engine::Ref<Object>> found;
    search.Ring(At(2, 5), found);
    // (2,3) touches only the marked (2,4); (4,5) is two rows away.
    EXPECT_EQ(Names(found), (std::vector<std::string>{"2,6"}));
}

TEST_F(ClusterSearchTest, TheRingSkipsTheSettledSpotItself) {
    ClusterSearch search = Make({{2, 5}, {2, 6}});
    std::vector<engine::Ref<Object>> found;
    search.Ring(At(2, 5), found);
    EXPECT_EQ(Names(found), (std::vector<std::string>{"2,6", "2,5"}));  // reached from (2,6) only
}

TEST_F(ClusterSearchTest, ChainFromAMarkedBubbleWalksDepthFirst) {
    // A long diagonal across many unit squares of the index, started from its far end.
    ClusterSearch search = Make({{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}, {0, 9}});
    search.Mark(objects[6]);
    std::vector<engine::Ref<Object>> found;
    search.ChainFrom(objects[6], found);
    EXPECT_EQ(Names(found), (std::vector<std::string>{"5,2", "4,2", "3,1", "2,1", "1,0", "0,0"}));
}

}  // namespace
