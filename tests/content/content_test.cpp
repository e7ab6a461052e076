// The authored content: every name the code builds a resource path from resolves, every sprite
// rasterises through SDL_image as the game draws it, every clip decodes, and the committed sprites
// are what the generator writes.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/resources.h"
#include "engine/skeleton.h"
#include "shared/Enums.h"

namespace fs = std::filesystem;

namespace {

class Content : public ::testing::Test {
protected:
    void SetUp() override { engine::Resources::SetRoot(BUBBLE_RESOURCE_DIR); }

    static bool Sprite(const std::string& path) { return engine::Resources::Exists("Sprites/" + path, {".svg", ".png"}); }
    static bool Clip(const std::string& path) { return engine::Resources::Exists("Sounds/" + path, {".ogg", ".wav"}); }

    static std::vector<fs::path> Files(const fs::path& dir, const std::string& ext) {
        std::vector<fs::path> out;
        for (const auto& e : fs::recursive_directory_iterator(dir))
            if (e.is_regular_file() && e.path().extension() == ext) out.push_back(e.path());
        return out;
    }

    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(Content, EveryBubbleKindHasItsSpriteAndEveryColourItsFace) {
    for (BallColor c : EnumValues<BallColor>()) {
        std::string name = EnumName(c);
        EXPECT_TRUE(Sprite("Balls/ball_" + name)) << name;
        // the look component gives the face child the bubble sprite's name followed by "2"
        bool plain = c >= BallColor::blue && c <= BallColor::yellow;
        bool misty = c >= BallColor::bluemisty && c <= BallColor::yellowmisty;
        if (plain || misty) {
            EXPECT_TRUE(Sprite("Faces/ball_" + name + "2")) << name;
        }
    }
    for (const char* boost : {"ColorBallBoost", "FireBallBoost"}) EXPECT_TRUE(Sprite(std::string("Boosts/") + boost));
}

// Pictures picked by an enum's value name or number: the mode picture of the start and result
// panels, the boost buttons' icons and the boost overlay's word, the reward pictures of every kind
// that reward data can carry (1 to 18) and the daily tasks' collect targets.
TEST_F(Content, EveryModeBoostRewardAndCollectTargetHasItsPicture) {
    for (int kind = 1; kind <= 18; ++kind) EXPECT_TRUE(Sprite("Rewards/reward_" + std::to_string(kind))) << kind;
    for (const char* c : {"blue", "none", "green", "red", "violet", "yellow", "stone", "soap", "bomb", "lightning"})
        EXPECT_TRUE(Sprite(std::string("Collect/") + c)) << c;
    for (ModeGame m : EnumValues<ModeGame>()) EXPECT_TRUE(Sprite("UI/mode_" + EnumName(m))) << EnumName(m);
    for (BoostType b : EnumValues<BoostType>()) {
        if (b == BoostType::None) continue;
        EXPECT_TRUE(Sprite("HUD/icon_" + EnumName(b))) << EnumName(b);
        if (b != BoostType::FiveBallsBoost) {
            EXPECT_TRUE(Sprite("HUD/text_" + EnumName(b))) << EnumName(b);
        }
    }
}

// The level map's layout: 90 buttons named and numbered in order, inside the map, none covering
// another; the tiles cover the map's height without a gap; every picture it names exists.
TEST_F(Content, LevelMapLayoutPlacesEveryLevelAndItsPictures) {
    auto text = engine::Resources::LoadText("Layouts/LevelsMap");
    ASSERT_TRUE(text);
    auto map = nlohmann::json::parse(*text, nullptr, false);
    ASSERT_FALSE(map.is_discarded());
    const float w = map["size"][0], h = map["size"][1], button = map["button"]["size"][0];
    const auto& levels = map["levels"];
    ASSERT_EQ(levels.size(), 90u);
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto& l = levels[i];
        const std::string name = (i + 1 < 10 ? "Level0" : "Level") + std::to_string(i + 1);
        EXPECT_EQ(l["number"], static_cast<int>(i) + 1);
        EXPECT_EQ(l["name"], name);
        const float x = l["position"][0], y = l["position"][1];
        EXPECT_TRUE(std::abs(x) + button / 2 <= w / 2 && y - button / 2 >= 0 && y + button / 2 <= h) << name;
        for (size_t j = 0; j < i; ++j) {
            const float dx = x - float(levels[j]["position"][0]), dy = y - float(levels[j]["position"][1]);
            EXPECT_GE(std::hypot(dx, dy), button) << name << " covers level " << j + 1;
        }
    }
    float top = 0;
    for (const auto& t : map["tiles"]) {
        const float th = t["size"][1], cy = t["center"][1];
        EXPECT_NEAR(cy - th / 2, top, 1e-3) << t["sprite"];
        top = cy + th / 2;
    }
    EXPECT_NEAR(top, h, 1e-3);
}

// The level scene's layout: four pots named by their colour words, each paying something; at least
// six bee seats on the screen above the pots.
TEST_F(Content, LevelSceneLayoutSeatsPotsAndBees) {
    auto text = engine::Resources::LoadText("Layouts/LevelScene");
    ASSERT_TRUE(text);
    auto scene = nlohmann::json::parse(*text, nullptr, false);
    ASSERT_FALSE(scene.is_discarded());
    std::vector<std::string> names;
    float potTop = -7.2f;
    for (const auto& p : scene["pots"]) {
        names.push_back(p["name"]);
        EXPECT_GT(p["score"].get<int>(), 0) << p["name"];
        potTop = std::max(potTop, float(p["position"][1]) + float(p["size"][1]) / 2);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Pot_Bule", "Pot_Pink", "Pot_Green", "Pot_Purple"}));
    ASSERT_GE(scene["beeSlots"].size(), 6u);
    for (const auto& s : scene["beeSlots"]) {
        const float x = s[0], y = s[1];
        EXPECT_TRUE(std::abs(x) < 7.875f / 2 && y > potTop && y < 7.2f) << x << ", " << y;
    }
}

// Every layout parses, and every picture and skeleton it names exists.
TEST_F(Content, EveryLayoutNamesExistingPicturesAndSkeletons) {
    auto files = Files(fs::path(BUBBLE_RESOURCE_DIR) / "Layouts", ".json");
    ASSERT_FALSE(files.empty());
    for (const auto& f : files) {
        auto layout = nlohmann::json::parse(Read(f), nullptr, false);
        ASSERT_FALSE(layout.is_discarded()) << f;
        int sprites = 0;
        auto check = [&](const nlohmann::json& j, auto&& self) -> void {
            if (j.is_string() && j.get<std::string>().rfind("Sprites/", 0) == 0) {
                ++sprites;
                EXPECT_TRUE(engine::Resources::Exists(j, {".svg", ".png"})) << f << ": " << j;
            }
            if (j.is_object())
                if (auto it = j.find("skeleton"); it != j.end()) {
                    EXPECT_NE(engine::SkeletonData::Load(*it), nullptr) << f << ": " << *it;
                }
            if (j.is_structured())
                for (const auto& v : j) self(v, self);
        };
        check(layout, check);
        EXPECT_GT(sprites, 0) << f;
    }
}

// The skeletons the game builds its overlays, bees and character from, with the animations, skins
// and bones it asks for by name.
TEST_F(Content, EverySkeletonTheGameNamesHasItsAnimationsSkinsAndBones) {
    struct Row {
        std::string name;
        std::vector<std::string> animations, skins, bones;
    };
    const std::vector<Row> rows = {
        {"Addlement/misty", {"miwupaopao"}, {"blue", "green", "red", "purple", "yellow"}, {}},
        // the bomb must be playing when its explosion replaces the animation
        {"Addlement/bomb", {"idle", "baozhapaopao_vfx"}, {}, {}},
        {"Addlement/lightning", {"idle", "shandainpaopao_vfx"}, {}, {}},
        {"Addlement/lightning2", {"shandianpaopao_vfx_2"}, {}, {}},
        {"Addlement/Bomb_UI", {"idle", "baozhapaopao_vfx"}, {}, {}},
        {"Addlement/LightningUI", {"idle", "shandainpaopao_vfx"}, {}, {}},
        {"Addlement/LightningUI2", {"shandianpaopao_vfx_2"}, {}, {}},
        {"bee", {"Anim_bee", "Anim_bee_x2"}, {}, {}},
        {"ColorBallAni2", {"active"}, {}, {}},
        {"ColorBallAni", {"active"}, {}, {}},
        {"People",
         {"Respiratory", "Boot", "Look1_1", "Like", "Se", "Look2", "Reward", "Sad", "Look1_2", "Look1_3"},
         {},
         {"hand_21"}},
    };
    engine::SkeletonData::ClearCache();
    for (const Row& r : rows) {
        auto d = engine::SkeletonData::Load(r.name);
        ASSERT_NE(d, nullptr) << r.name;
        for (const auto& a : r.animations) {
            EXPECT_TRUE(d->HasAnimation(a)) << r.name << ": " << a;
            EXPECT_GT(d->Duration(a), 0) << r.name << ": " << a;
        }
        for (const auto& s : r.skins)
            EXPECT_NE(std::find(d->skins.begin(), d->skins.end(), s), d->skins.end()) << r.name << ": skin " << s;
        for (const auto& b : r.bones) {
            bool found = false;
            for (const auto& [name, pos] : d->bones) found = found || name == b;
            EXPECT_TRUE(found) << r.name << ": bone " << b;
        }
    }
}

// Every skeleton file parses, and every picture it shows is a sprite that exists.
TEST_F(Content, EverySkeletonParsesAndShowsExistingSprites) {
    auto files = Files(fs::path(BUBBLE_RESOURCE_DIR) / "Skeletons", ".json");
    ASSERT_FALSE(files.empty());
    for (const auto& f : files) {
        auto d = engine::SkeletonData::Parse(Read(f), f.string());
        ASSERT_NE(d, nullptr) << f;
        EXPECT_FALSE(d->animationNames.empty()) << f;
        EXPECT_TRUE(d->HasAnimation(d->defaultAnimation)) << f << ": default " << d->defaultAnimation;
        std::vector<engine::SkeletonLook> looks = {d->look};
        for (const auto& [_, l] : d->animationLooks) looks.push_back(l);
        for (const auto& [_, l] : d->skinLooks) looks.push_back(l);
        bool shows = false;
        for (const auto& l : looks) {
            if (l.sprite.empty()) continue;
            shows = true;
            EXPECT_TRUE(engine::Resources::Exists(l.sprite, {".svg", ".png"})) << f << ": " << l.sprite;
            EXPECT_TRUE(l.size.x > 0 && l.size.y > 0) << f << ": " << l.sprite << " has no size";
        }
        EXPECT_TRUE(shows) << f << " shows nothing";
    }
}

// SDL_image's SVG rasteriser draws only a subset of SVG; a sprite using anything else comes out
// empty or fails to load, which the resolve checks above cannot see.
TEST_F(Content, EverySpriteRasterisesWithVisiblePixels) {
    auto files = Files(fs::path(BUBBLE_RESOURCE_DIR) / "Sprites", ".svg");
    ASSERT_GT(files.size(), 100u);
    for (const auto& f : files) {
        SDL_Surface* raw = IMG_Load(f.string().c_str());
        ASSERT_NE(raw, nullptr) << f << ": " << IMG_GetError();
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        ASSERT_NE(s, nullptr);
        long visible = 0;
        const auto* px = static_cast<const Uint8*>(s->pixels);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) visible += px[y * s->pitch + x * 4 + 3] > 16;
        EXPECT_GT(visible, static_cast<long>(s->w) * s->h / 50) << f << " is (nearly) empty";
        SDL_FreeSurface(s);
    }
}

// The rasteriser reads bare-number gradient coordinates in a way that paints a shape flat with its
// last stop; a bubble must come out lit from the top left, darker toward its lower rim.
TEST_F(Content, BubblesAreShadedNotFlat) {
    for (BallColor c : {BallColor::blue, BallColor::green, BallColor::red, BallColor::violet, BallColor::yellow}) {
        std::string name = EnumName(c);
        SDL_Surface* raw = IMG_Load((std::string(BUBBLE_RESOURCE_DIR) + "/Sprites/Balls/ball_" + name + ".svg").c_str());
        ASSERT_NE(raw, nullptr) << name;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        auto light = [&](int x, int y) {
            const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
            return 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
        };
        // points on the body clear of the highlight, the mark and the rim
        EXPECT_GT(light(s->w * 45 / 128, s->h * 64 / 128), light(s->w * 100 / 128, s->h * 86 / 128) + 25) << name;
        SDL_FreeSurface(s);
    }
}

TEST_F(Content, EveryClipDecodes) {
    // decoding needs no sound card
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024) != 0)
        GTEST_SKIP() << "no audio output to decode into: " << SDL_GetError();
    Mix_Init(MIX_INIT_OGG);
    auto files = Files(fs::path(BUBBLE_RESOURCE_DIR) / "Sounds", ".ogg");
    ASSERT_GT(files.size(), 33u);
    std::uintmax_t total = 0;
    for (const auto& f : files) {
        total += fs::file_size(f);
        Mix_Chunk* c = Mix_LoadWAV(f.string().c_str());
        ASSERT_NE(c, nullptr) << f << ": " << Mix_GetError();
        EXPECT_GT(c->alen, 1000u) << f;
        // The engine reads a clip's length without decoding it (headless has no decoder open).
        const std::string rel = fs::relative(f, BUBBLE_RESOURCE_DIR).replace_extension().string();
        EXPECT_NEAR(engine::AudioClip::Load(rel)->length(), c->alen / 2.0 / 22050, 0.01) << f;
        Mix_FreeChunk(c);
    }
    EXPECT_LT(total, 5u * 1000 * 1000) << "the sound set should stay small";
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The sprites, skeletons and layouts are generated; a hand edit of a committed file, or a generator change
// left unregenerated, shows up here. Sounds need sox, which the test machines lack, so not those.
TEST_F(Content, CommittedFilesAreWhatTheGeneratorsWrite) {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 not installed";
    struct Row {
        const char* tool;
        const char* folder;
        const char* ext;
    };
    for (const Row& r : {Row{"gen_sprites.py", "Sprites", ".svg"}, Row{"gen_skeletons.py", "Skeletons", ".json"},
                         Row{"gen_layouts.py", "Layouts", ".json"}}) {
        fs::path out = fs::temp_directory_path() / ("bubble_" + std::string(r.folder) + "_" + std::to_string(::getpid()));
        fs::remove_all(out);
        std::string cmd = std::string("python3 '" BUBBLE_SOURCE_DIR "/tools/") + r.tool + "' --out '" + out.string() +
                          "' > /dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << r.tool;
        fs::path committed = fs::path(BUBBLE_RESOURCE_DIR) / r.folder;
        auto fresh = Files(out, r.ext);
        EXPECT_EQ(fresh.size(), Files(committed, r.ext).size()) << r.folder << ": files added or left over";
        for (const auto& f : fresh) {
            fs::path mine = committed / fs::relative(f, out);
            EXPECT_TRUE(fs::exists(mine) && Read(mine) == Read(f)) << mine << " differs from the generator's output";
        }
        fs::remove_all(out);
    }
}

}  // namespace
