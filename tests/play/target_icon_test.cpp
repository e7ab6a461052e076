// The target icon shows what the level's mode asks for.
#include <gtest/gtest.h>

#include "engine/sprite.h"
#include "play/TargetIcon.h"
#include "support/level_scene.h"

using engine::Object;

// Loads a level in each of three modes and reads the icon's renderer to see which picture and
// scale the mode led to, then gives a hand-made icon a single target and checks that it is used as
// it is.
TEST(TargetIcon, ShowsTheTargetOfTheMode) {
    const struct {
        int mode;
        std::string rows, sprite;
        float scale;  // the picture is shown at its own size, the centre bubble at 0.28 of it
    } cases[] = {
        {0, "1 1 1 1 1 1 1 1 1 1 1\n", "target_Vertical", 1},
        {3, "1 1 1 1 1 1 1 1 1 1 1\n", "target_CleanAllBall", 1},
        {1, testsupport::Rows({"0 0 0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0 0 0",
                               "0 0 0 0 0 0 0 0 0 0 0", "0 0 0 0 2 7 3 0 0 0 0"}),
         "target_Rounded", 0.28f},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.sprite);
        testsupport::LevelScene run(k.mode, 20, k.rows);
        ASSERT_TRUE(run.UntilPlaying());
        auto* look = engine::Find("Canvas/Target_Icon")->GetComponent<engine::SpriteRenderer>();
        ASSERT_TRUE(look->sprite);
        // Looks for the expected text inside the sprite's name, so a longer name passes too; the
        // real name is printed on failure.
        EXPECT_NE(look->sprite->name().find(k.sprite), std::string::npos) << look->sprite->name();
        // An empty size means that nothing overrides the sprite's own dimensions, so the scale
        // checked next is the only resizing.
        EXPECT_FALSE(look->size) << "its own size";
        EXPECT_FLOAT_EQ(look->transform()->localScale().x, k.scale);
    }
}

TEST(TargetIcon, ASingleTargetServesEveryMode) {
    testsupport::LevelScene run(3, 20, "1 1 1 1 1 1 1 1 1 1 1\n");
    ASSERT_TRUE(run.UntilPlaying());
    Object* o = engine::CreateObject("icon");
    o->AddComponent<engine::SpriteRenderer>();
    auto* icon = o->AddComponent<TargetIcon>();
    // Mode 3 shows "target_CleanAllBall" when there is a picture for each mode. With one entry in
    // the list, that entry must be taken instead of an index chosen by the mode.
    icon->targets.push_back(engine::Sprite::Load("Sprites/HUD/target_Vertical"));
    run.Step();
    EXPECT_EQ(o->GetComponent<engine::SpriteRenderer>()->sprite, icon->targets[0]);
}
