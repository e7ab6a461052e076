// The landing-cell search: the widening windows, the tie-break by registration order, the ceiling
// of the top border, soap cells and the shared near-cell list.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/scene.h"
#include "field/GameBallPositionData.h"
#include "field/Grid.h"
#include "field/LevelData.h"
#include "play/DrawLine.h"

using engine::Object;

namespace {

// A small field laid out like the real one: 9 rows of 11 cells, 0.67 apart in a row, 0.58
// between rows, odd rows shifted by 0.33; row 0 at y 5, the top-border marker at 5.4.
class LandingSearch : public ::testing::Test {
protected:
    void SetUp() override {
        LevelData::Reset();
        GameBallPositionData::Reset();
        DrawLine::DrawLineUp = false;
        Object* top = engine::CreateObject("TopBorder");
        engine::CreateObject("Marker", top->transform())->transform()->SetPosition({0, 5.4f, 0});
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 11; ++c) {
                Object* cell = engine::CreateObject("Mesh");
                cell->transform()->SetPosition(At(r, c));
                cell->AddComponent<Grid>();
                cells.push_back(cell);
                GameBallPositionData::Instance().AddmList_meshdata(cell);
            }
    }
    static engine::Vec3 At(int r, int c) { return {0.67f * c + (r % 2 ? 0.33f : 0), 5 - 0.58f * r, 0}; }
    Object* Cell(int r, int c) { return cells[static_cast<size_t>(r * 11 + c)]; }
    void Fill(int r, int c, const char* tag = "blue") {
        Object* b = engine::CreateObject("ball");
        b->SetTag(tag);
        Cell(r, c)->GetComponent<Grid>()->Busy(b);
    }
    /// Every cell taken except those listed.
    void FillAllBut(std::vector<std::pair<int, int>> free) {
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 11; ++c) {
                bool keep = false;
                for (auto [fr, fc] : free) keep |= fr == r && fc == c;
                if (!keep) Fill(r, c);
            }
    }
    engine::Object* Search(engine::Vec2 p, bool top = false, bool soap = false) {
        return GameBallPositionData::Instance().GetmMesh(p, top, soap);
    }

    engine::Engine eng;
    std::vector<Object*> cells;
};

TEST_F(LandingSearch, TheLastCandidateOfTheFirstWindowWins) {
    // Row 5 column 3 and row 6 column 3 lie 0.33 apart in x: the later registered (row 6) wins.
    FillAllBut({{5, 3}, {6, 3}});
    engine::Vec2 between = (engine::Vec2(At(5, 3)) + engine::Vec2(At(6, 3))) * 0.5f;
    EXPECT_EQ(Search(between), Cell(6, 3));
    for (Object* c : cells) c->GetComponent<Grid>()->CleanBusy();
    FillAllBut({{5, 3}, {5, 4}});
    engine::Vec2 mid = (engine::Vec2(At(5, 3)) + engine::Vec2(At(5, 4))) * 0.5f;
    EXPECT_EQ(Search(mid), Cell(5, 4));
}

TEST_F(LandingSearch, WindowsWidenInHalfUnitsUpToTwo) {
    struct Case {
        float dy;       // the only free cell lies this far above the point
        bool hidden;    // the aiming line is hidden: only the first window
        bool found;
    };
    const std::vector<Case> cases = {
        {0.3f, false, true}, {0.7f, false, true}, {1.9f, false, true}, {2.2f, false, false}, {0.7f, true, false},
    };
    FillAllBut({{4, 5}});
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "dy " << k.dy << " hidden " << k.hidden);
        GameBallPositionData::Instance().SetmNextBall(nullptr);
        DrawLine::DrawLineUp = k.hidden;
        engine::Vec3 p = At(4, 5);
        EXPECT_EQ(Search({p.x, p.y - k.dy}) != nullptr, k.found);
    }
}

TEST_F(LandingSearch, TheXBoundIsStrict) {
    FillAllBut({{4, 5}});
    engine::Vec3 p = At(4, 5);
    EXPECT_EQ(Search({p.x + 0.49f, p.y}), Cell(4, 5));
    EXPECT_EQ(Search({p.x + 0.5f, p.y}), nullptr);
}

TEST_F(LandingSearch, TheTopBorderIsACeilingOutsideTheRoundedMode) {
    // Lower the marker under row 0: its free cells are no landing cells any more.
    engine::Find("TopBorder")->GetChild(0)->transform()->SetPosition({0, 4.8f, 0});
    FillAllBut({{0, 5}});
    EXPECT_EQ(Search(At(0, 5)), nullptr);
    LevelData::Mode(ModeGame::Rounded);
    EXPECT_EQ(Search(At(0, 5)), Cell(0, 5));
}

TEST_F(LandingSearch, ASoapCellCountsInTheFirstWindowOnly) {
    FillAllBut({});
    Cell(4, 5)->GetComponent<Grid>()->CleanBusy();
    Fill(4, 5, "soap");
    engine::Vec3 p = At(4, 5);
    EXPECT_EQ(Search({p.x, p.y}, false, true), Cell(4, 5));
    GameBallPositionData::Instance().SetmNextBall(nullptr);
    EXPECT_EQ(Search({p.x, p.y - 0.7f}, false, true), nullptr);
    EXPECT_EQ(Search({p.x, p.y}, false, false), nullptr);
}

TEST_F(LandingSearch, AtTheTopBorderNothingIsShownYetTheShotIsSteered) {
    FillAllBut({{4, 5}});
    EXPECT_EQ(Search(At(4, 5), true), nullptr);
    EXPECT_EQ(GameBallPositionData::Instance().GetmNextBall(), Cell(4, 5));
}

TEST_F(LandingSearch, NearMeshIsOneSharedListInRegistrationOrder) {
    auto& data = GameBallPositionData::Instance();
    const auto* first = &data.GetNearMesh(At(0, 0), 0.7f);
    EXPECT_EQ(first->size(), 3u);  // itself, its right neighbour, the one below
    const auto& second = data.GetNearMesh(At(8, 10), 0.1f);
    EXPECT_EQ(&second, first);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0], Cell(8, 10));
}

}  // namespace
