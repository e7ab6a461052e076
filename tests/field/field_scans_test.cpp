// The lists the field's scans keep from scan to scan (the cells with their grids, where the cells
// stand, the seated bubbles but the faces) are what a fresh walk of the cells gives, bit for bit:
// through a played level (shots, pops, falls, the field's scroll), after the level is opened
// again, and after each change a kept list must see.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "field/FieldScans.h"
#include "field/GameBallPositionData.h"
#include "field/GameLayers.h"
#include "field/Grid.h"
#include "field/ball.h"
#include "progress/GetGameData.h"
#include "shared/SceneNames.h"
#include "support/level_scene.h"

namespace {

using engine::Object;
using engine::Vec2;

/// The first way the kept lists differ from a fresh walk of the builder's cells, or "".
std::string Differs(creatorBall* builder, FieldScans& kept) {
    const auto& mesh = builder->GetGameMesh();
    std::vector<FieldScans::Cell> cells;
    std::vector<Vec2> at;
    std::vector<ball*> seated;
    std::vector<Vec2> seatedAt;
    // The fresh walk keeps the mesh's order, and the lists are compared index by index, so the
    // kept lists must hold the same order as well as the same members. A cell without a registered
    // grid is skipped, so index i counts only cells with a grid.
    for (Object* cell : mesh) {
        Grid* g = cell ? GameBallPositionData::Instance().GetMeshGrid(cell) : nullptr;
        if (!g) continue;
        cells.push_back({cell, g});
        at.push_back(cell->transform()->position());
        Object* b = g->Busy();
        // A bubble counts as seated when it passes three checks in turn: it is on the Ball layer,
        // its name does not contain the face's name, and it has a ball component. The changes in
        // the last test break these one at a time.
        if (!b || b->layer() != GameLayers::Ball) continue;
        if (GetGameData::GetObjectNameFormDic_mainscript(b).find(scene_names::kBallFace) != std::string::npos) continue;
        if (ball* bc = b->GetComponent<ball>()) {
            seated.push_back(bc);
            seatedAt.push_back(b->transform()->position());
        }
    }
    // Sizes are compared first because the loop below indexes both lists up to the walked count.
    const std::vector<FieldScans::Cell>& keptCells = kept.Cells(mesh);
    if (keptCells.size() != cells.size()) return "cells: " + std::to_string(keptCells.size()) + " kept, " + std::to_string(cells.size()) + " walked";
    for (size_t i = 0; i < cells.size(); ++i)
        if (keptCells[i].object != cells[i].object || keptCells[i].grid != cells[i].grid) return "cell " + std::to_string(i);
    // CellPositions() takes no mesh, so it is asked after Cells(mesh) has been given the current
    // one; SeatedPositions() follows Seated(mesh) in the same way.
    const std::vector<Vec2>& keptAt = kept.CellPositions();
    for (size_t i = 0; i < at.size(); ++i)
        if (!(keptAt[i] == at[i])) {
            std::ostringstream out;
            out << "cell " << i << " at (" << keptAt[i].x << ", " << keptAt[i].y << ") kept, (" << at[i].x << ", " << at[i].y << ")";
            return out.str();
        }
    if (kept.Seated(mesh) != seated) return "seated bubbles differ";
    if (kept.SeatedPositions() != seatedAt) return "seated positions";
    return "";
}

/// Shots at the field's bubbles, the lists compared every few frames.
void PlayAndCompare(testsupport::LevelScene& scene, FieldScans& kept, int shots, const std::string& what) {
    // The generator starts from the same seed on each call, so a failing shot can be repeated.
    std::mt19937 rng(11);
    for (int shot = 0; shot < shots; ++shot) {
        ASSERT_TRUE(scene.UntilPlaying()) << what << " shot " << shot;
        // Gathered anew for every shot, since earlier shots may have emptied cells or filled
        // others.
        std::vector<Object*> full;
        for (const auto& ref : scene.builder()->GetGameMesh())
            if (Object* cell = ref.get(); cell && cell->GetComponent<Grid>()->Busy()) full.push_back(cell);
        ASSERT_FALSE(full.empty()) << what;
        const engine::Vec3 aim = full[rng() % full.size()]->transform()->position();
        scene.Shoot(aim.x, aim.y);
        // Sixty comparisons per shot, two steps apart, so the lists are asked while bubbles are
        // still flying, popping or falling and not just once the field has settled.
        for (int frame = 0; frame < 120; frame += 2) {
            scene.Step(2);
            ASSERT_EQ(Differs(scene.builder(), kept), "") << what << " shot " << shot << " frame " << frame;
        }
    }
}

}  // namespace

TEST(FieldScans, TheKeptListsAreAFreshWalkThroughAPlayedAndReopenedLevel) {
    testsupport::LevelScene scene(90, 42);
    ASSERT_TRUE(scene.UntilPlaying());
    // One object serves the whole test, reopening included. A new one per comparison would have
    // nothing old to hold on to and would prove nothing.
    FieldScans kept;
    ASSERT_EQ(Differs(scene.builder(), kept), "") << "as opened";
    PlayAndCompare(scene, kept, 6, "level 90");
    // The same level opened again: new cells, a new registry, the same kept lists asked on.
    scene.Open();
    // Differs() dereferences the builder at once, so a failed reopening has to stop here.
    ASSERT_NE(scene.builder(), nullptr);
    ASSERT_EQ(Differs(scene.builder(), kept), "") << "reopened";
    PlayAndCompare(scene, kept, 2, "level 90 reopened");
}

// Each change the kept lists must follow, made between two asks.
TEST(FieldScans, TheKeptListsFollowEachChangeOfTheCells) {
    testsupport::LevelScene scene(1, 42);
    ASSERT_TRUE(scene.UntilPlaying());
    creatorBall* builder = scene.builder();
    // Sorted once, as the level opened. Later changes do not update these lists, so full[1] still
    // names the same cell after its bubble was also put elsewhere.
    std::vector<Object*> cells, full, empty;
    for (const auto& ref : builder->GetGameMesh())
        if (Object* cell = ref.get()) {
            cells.push_back(cell);
            (cell->GetComponent<Grid>()->Busy() ? full : empty).push_back(cell);
        }
    // The changes below use indexes up to full[8], cells[8] and empty[0]; these checks keep them
    // in range.
    ASSERT_GT(full.size(), 12u);
    ASSERT_GT(empty.size(), 3u);
    auto grid = [](Object* cell) { return cell->GetComponent<Grid>(); };
    // Taken from cells[0] before any change, as cells[6] loses its parent on the way. Moving this
    // transform moves the cells under it without touching their own local positions.
    engine::Transform* field = cells[0]->transform()->parent();
    ASSERT_NE(field, nullptr);
    // Declared outside the lambdas because two successive changes share it: one seats the object,
    // the next gives it its ball component.
    Object* plain = nullptr;
    // The changes run in this order on one field and add up, so each uses cells that the earlier
    // ones left fit for it. Moving or adding an entry means checking the indexes of those after
    // it.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"a cell moved", [&] { cells[5]->transform()->Translate({0.2f, -0.1f, 0}); }},
        {"the field moved", [&] { field->Translate({0.05f, 0.4f, 0}); }},
        {"the field turned", [&] { field->SetLocalRotation(17); }},
        {"a cell took another parent", [&] { cells[6]->transform()->SetParent(nullptr); }},
        {"a bubble off the layer", [&] { grid(full[0])->Busy()->SetLayer(GameLayers::Falling); }},
        {"a bubble back on the layer", [&] { grid(full[0])->Busy()->SetLayer(GameLayers::Ball); }},
        {"a bubble moved into an empty cell", [&] { grid(empty[0])->Busy(grid(full[1])->Busy()); }},
        {"a cell took another cell's bubble", [&] { grid(full[5])->Busy(grid(full[6])->Busy()); }},
        {"a face took a bubble's cell", [&] {
             // On the right layer and with a ball component, so the name alone keeps it out of the
             // seated list.
             Object* face = engine::CreateObject(std::string(scene_names::kBallFace), field);
             face->SetLayer(GameLayers::Ball);
             face->AddComponent<ball>();
             grid(full[7])->Busy(face);
         }},
        {"a bubble without a record took a cell", [&] {
             // Seated on the Ball layer but without a ball component, so the walk leaves it out.
             // The next change adds the component without touching the cell, and the kept list
             // must notice that too.
             plain = engine::CreateObject("ball", field);
             plain->SetLayer(GameLayers::Ball);
             grid(full[8])->Busy(plain);
         }},
        {"the bubble got its record", [&] { plain->AddComponent<ball>(); }},
        {"a cell emptied", [&] { grid(full[2])->CleanBusy(); }},
        {"a bubble's record destroyed", [&] {
             // A frame is run after Destroy, here and in the entries below, so the comparison is
             // made once the destruction has been carried out.
             engine::Destroy(grid(full[3])->Busy()->GetComponent<ball>());
             scene.Step();
         }},
        {"a bubble destroyed", [&] {
             engine::Destroy(grid(full[4])->Busy());
             scene.Step();
         }},
        {"a cell destroyed", [&] {
             // The pointer in cells[7] must not be used after this; the next entry goes on with
             // cells[8].
             engine::Destroy(cells[7]);
             scene.Step();
         }},
        {"a grid destroyed", [&] {
             engine::Destroy(grid(cells[8]));
             scene.Step();
         }},
        {"the registry forgot the grids", [&] { GameBallPositionData::Instance().ClealDicMeshGrid(); }},
        {"the cells laid out again", [&] { builder->createMesh(); }},
    };
    FieldScans kept;
    // This first ask fills the lists before anything changes. Without it the first change would
    // meet empty lists, and a missed update could not show.
    ASSERT_EQ(Differs(builder, kept), "") << "as opened";
    for (const auto& [what, change] : changes) {
        change();
        ASSERT_EQ(Differs(builder, kept), "") << what;
    }
}
