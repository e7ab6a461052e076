// The target icon shows what the level's mode asks for.
#include <gtest/gtest.h>

#include "engine/sprite.h"
#include "support/level_scene.h"

TEST(TargetIcon, ShowsTheTargetOfTheMode) {
    const struct {
        int mode;
        std::string rows, sprite;
    } cases[] = {
        {0, "1 1 1 1 1 1 1 1 1 1 1\n", "target_Vertical"},
        {3, "1 1 1 1 1 1 1 1 1 1 1\n", "target_CleanAllBall"},
        {1, testsupport::Rows({"0 0 0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0 0 0",
                               "0 0 0 0 0 0 0 0 0 0 0", "0 0 0 0 2 7 3 0 0 0 0"}),
         "target_Rounded"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.sprite);
        testsupport::LevelScene run(k.mode, 20, k.rows);
        ASSERT_TRUE(run.UntilPlaying());
        auto* look = engine::Find("Canvas/Target_Icon")->GetComponent<engine::SpriteRenderer>();
        ASSERT_TRUE(look->sprite);
        EXPECT_NE(look->sprite->name().find(k.sprite), std::string::npos) << look->sprite->name();
    }
}
