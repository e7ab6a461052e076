// Which bubbles no longer hang on: from the top row in the Vertical, Animals and CleanAllBall
// modes, from the centre bubble in the Rounded mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene.h"
#include "field/CheckFallBall.h"
#include "field/Grid.h"
#include "field/ball.h"

using engine::Object;

namespace {

// A 6 x 5 grid drawn as text, top row first: '.' empty, 'o' a bubble, 'x' a bubble marked
// destroyed, 'c' the centre bubble; odd rows sit half a cell to the right.
class FallCheck : public ::testing::Test {
protected:
    void Build(const std::vector<std::string>& rows) {
        CheckFallBall::Init();
        auto& check = CheckFallBall::Instance();
        int nr = static_cast<int>(rows.size()), nc = static_cast<int>(rows[0].size());
        check.SetSquare(nr, nc);
        Object* meshes = engine::CreateObject("-Meshes");
        holder = engine::CreateObject("-Ball", meshes->transform());
        for (int r = 0; r < nr; ++r)
            for (int c = 0; c < nc; ++c) {
                Object* cell = engine::CreateObject("Mesh");
                Grid* g = cell->AddComponent<Grid>();
                check.SetSquareData(r, c, cell);
                char k = rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
                if (k == '.') continue;
                Object* b = engine::CreateObject("ball" + std::to_string(r) + "_" + std::to_string(c), holder->transform());
                b->SetTag(k == 'c' ? "centerball" : "blue");
                b->AddComponent<ball>()->Destroyed(k == 'x');
                g->Busy(b);
            }
    }
    /// The unattached bubbles as "r_c" names.
    static std::set<std::string> Names(const std::vector<Object*>& list) {
        std::set<std::string> out;
        for (Object* o : list) out.insert(o->name().substr(4));
        return out;
    }

    engine::Engine eng;
    Object* holder = nullptr;
};

TEST_F(FallCheck, UnattachedBubblesOfTheTopModes) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::set<std::string> falling;
    };
    const std::vector<Case> cases = {
        {"a column under a single anchor stays", {"..o..", "..o..", "..o..", ".....", ".....", "....."}, {}},
        {"a column whose anchor is gone falls", {".....", "..o..", "..o..", ".....", ".....", "....."}, {"1_2", "2_2"}},
        {"a side link to a second anchor holds", {"o....", "oo...", ".o...", ".....", ".....", "....."}, {}},
        {"a link through a destroyed bubble does not hold",
         {"..o..", "..x..", "..o..", ".....", ".....", "....."},
         {"1_2", "2_2"}},
        {"an empty top row drops everything", {".....", "o.o..", ".....", "...o.", ".....", "....."}, {"1_0", "1_2", "3_3"}},
        // Only the first cell of a top-row run seeds the fill; a destroyed bubble cuts the run.
        {"a run cut by a destroyed bubble drops its tail", {"oxo..", ".....", ".....", ".....", ".....", "....."},
         {"0_1", "0_2"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Build(k.rows);
        EXPECT_EQ(Names(CheckFallBall::Instance().CheckIndependentList()), k.falling);
    }
}

TEST_F(FallCheck, AFallingBubbleStillInItsCellHoldsOthers) {
    Build({"..o..", "..o..", "..o..", ".....", ".....", "....."});
    auto& check = CheckFallBall::Instance();
    Object* middle = check.Cell(1, 2)->GetComponent<Grid>()->Busy();
    middle->GetComponent<ball>()->HadFall = true;  // started to fall, still in its cell
    EXPECT_TRUE(check.CheckIndependentList().empty());
}

TEST_F(FallCheck, RandomFieldsAgreeWithAPlainFloodFill) {
    // The check walks neighbour lists made once with the grid and keeps its answer while nothing
    // it reads changed; a flood fill that works everything out afresh must drop the same
    // bubbles, in the same order, also after a bubble is popped or leaves its cell.
    std::mt19937 rng(7);
    const int nr = 12, nc = 11;
    // Each field is a fresh check: asked through Instance() every time.
    auto check = [] { return &CheckFallBall::Instance(); };
    auto busy = [&](int r, int c) { return check()->Cell(r, c)->GetComponent<Grid>()->Busy(); };
    auto live = [&](int r, int c) {
        Object* b = busy(r, c);
        return b && !b->GetComponent<ball>()->Destroyed();
    };
    auto reference = [&] {
        std::vector<char> held(nr * nc, 0);
        std::vector<std::pair<int, int>> todo;
        for (int c = 0; c < nc; ++c)
            if (busy(0, c) && (c == 0 || !busy(0, c - 1))) {
                held[static_cast<size_t>(c)] = 1;
                todo.emplace_back(0, c);
            }
        while (!todo.empty()) {
            auto [r, c] = todo.back();
            todo.pop_back();
            int s = r % 2 == 0 ? -1 : 0;
            for (auto [nrow, ncol] : {std::pair{r - 1, c + s}, {r - 1, c + s + 1}, {r, c - 1}, {r, c + 1}, {r + 1, c + s}, {r + 1, c + s + 1}})
                if (nrow >= 0 && nrow < nr && ncol >= 0 && ncol < nc && !held[static_cast<size_t>(nrow * nc + ncol)] && live(nrow, ncol)) {
                    held[static_cast<size_t>(nrow * nc + ncol)] = 1;
                    todo.emplace_back(nrow, ncol);
                }
        }
        std::vector<Object*> expected;
        for (int r = 0; r < nr; ++r)
            for (int c = 0; c < nc; ++c)
                if (busy(r, c) && !held[static_cast<size_t>(r * nc + c)]) expected.push_back(busy(r, c));
        return expected;
    };
    for (int round = 0; round < 40; ++round) {
        std::vector<std::string> rows(nr, std::string(nc, '.'));
        for (auto& row : rows)
            for (char& k : row) {
                int d = static_cast<int>(rng() % 10);
                k = d < 4 ? '.' : d < 9 ? 'o' : 'x';
            }
        Build(rows);
        ASSERT_EQ(check()->CheckIndependentList(), reference()) << "round " << round;
        ASSERT_EQ(check()->CheckIndependentList(), reference()) << "round " << round << ", asked again";
        for (int step = 0; step < 6; ++step) {
            int r = static_cast<int>(rng() % 4), c = static_cast<int>(rng() % nc);
            if (Object* b = busy(r, c); b && step % 2 == 0) b->GetComponent<ball>()->Destroyed(true);
            else check()->Cell(r, c)->GetComponent<Grid>()->CleanBusy();
            ASSERT_EQ(check()->CheckIndependentList(), reference()) << "round " << round << " step " << step;
        }
    }
}

TEST_F(FallCheck, RoundedBubblesHangOnTheCentreBubble) {
    Build({".....", ".o...", "..c..", "..o..", ".....", "...o."});
    // A child of "-Ball" in no cell counts as unattached too.
    Object* stray = engine::CreateObject("ballstray", holder->transform());
    stray->AddComponent<ball>();
    std::vector<Object*> out;
    ASSERT_TRUE(CheckFallBall::Instance().RoundeMode_CheckFallBalls(out));
    std::set<std::string> names = Names(out);
    EXPECT_EQ(names, (std::set<std::string>{"5_3", "stray"}));
}

TEST_F(FallCheck, WithoutTheCentreBubbleTheRoundedCheckGivesNoList) {
    Build({".....", ".o...", ".....", ".....", ".....", "....."});
    std::vector<Object*> out;
    EXPECT_FALSE(CheckFallBall::Instance().RoundeMode_CheckFallBalls(out));
    EXPECT_TRUE(out.empty());
}

}  // namespace
