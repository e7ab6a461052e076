// The authored content: every name the code builds a resource path from resolves, every sprite
// rasterises through SDL_image as the game draws it, every clip decodes, and the committed sprites
// are what the generator writes.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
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

TEST_F(Content, EverySoundNameAndSoundHolderClipResolves) {
    for (AudioEnum a : EnumValues<AudioEnum>()) {
        if (a == AudioEnum::None) continue;
        EXPECT_TRUE(Clip("Sound/" + EnumName(a))) << EnumName(a);
    }
    std::vector<std::string> base = {"click", "swish_1", "bug", "bugDissapier", "pops", "boiling", "hit",
                                     "kreakWheel", "spark", "winSound", "gameOver", "scoringStar", "scoring",
                                     "alert", "aplauds", "OutOfMoves", "Boom", "black_hole", "coins", "StartMusic_1"};
    for (int i = 1; i <= 6; ++i) base.push_back("combo_" + std::to_string(i));
    for (const auto& b : base) EXPECT_TRUE(Clip("Base/" + b)) << b;
    for (const char* m : {"StartScreen", "Map", "Level"}) EXPECT_TRUE(Clip(std::string("Music/") + m)) << m;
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

// The sprites and skeletons are generated; a hand edit of a committed file, or a generator change
// left unregenerated, shows up here. Sounds need sox, which the test machines lack, so not those.
TEST_F(Content, CommittedFilesAreWhatTheGeneratorsWrite) {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 not installed";
    struct Row {
        const char* tool;
        const char* folder;
        const char* ext;
    };
    for (const Row& r : {Row{"gen_sprites.py", "Sprites", ".svg"}, Row{"gen_skeletons.py", "Skeletons", ".json"}}) {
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
