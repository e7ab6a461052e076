// The colour weights of new launcher bubbles: the roulette over the weights, with a fixed draw.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "field/GameWeight.h"
#include "shared/DictionaryExtension.h"

namespace {

using W = GameWeight::WeightType;

const std::map<int, BallColor> kAllColours = {{0, BallColor::red},    {1, BallColor::green}, {2, BallColor::blue},
                                              {3, BallColor::yellow}, {4, BallColor::violet}};

// The draw returns r whatever total it is given, so a caller picks r from 0 to one below the
// total. old is the kind that comes back when there is nothing to draw.
W Draw(GameWeight& g, int r, const std::map<int, BallColor>& inPlay = kAllColours, W old = W::blue) {
    return g.GetTypeByWeight(old, inPlay, [r](int) { return r; });
}

TEST(ColourWeights, RouletteAfterOneUpdate) {
    GameWeight::Init();
    GameWeight& g = GameWeight::Instance();
    // An update takes 20 from the kind handed out and gives 5 to each of the others: from 100, red
    // drops to 80 and the rest rise to 105.
    g.WeightUpdate(W::red);
    EXPECT_EQ(g.WeightOf(W::red), 80);
    for (W k : {W::green, W::blue, W::yellow, W::violet}) EXPECT_EQ(g.WeightOf(k), 105);
    // The first update enters all five kinds in their order: the table follows it.
    struct Case {
        int r;
        W expected;
    };
    // The upper bound of a kind still belongs to it: 80 is red and 81 is the first green, which
    // runs up to 80 + 105 = 185. 499 is the last value below the total of 500.
    for (const Case& c : {Case{0, W::red}, Case{80, W::red}, Case{81, W::green}, Case{185, W::green},
                          Case{186, W::blue}, Case{395, W::yellow}, Case{499, W::violet}}) {
        EXPECT_EQ(Draw(g, c.r), c.expected) << "r = " << c.r;
    }
    const std::vector<std::pair<int, W>> table = {{80, W::red}, {185, W::green}, {290, W::blue}, {395, W::yellow},
                                                  {500, W::violet}};
    EXPECT_EQ(g.Dic_TypeScope, table);
}

TEST(ColourWeights, AKindHandedOutFiveTimesRunsDryAndTakesNoPart) {
    GameWeight::Init();
    GameWeight& g = GameWeight::Instance();
    // 100 - 5 * 20 leaves green at 0, while red gains 5 * 5 and stands at 125.
    for (int i = 0; i < 5; ++i) g.WeightUpdate(W::green);
    EXPECT_EQ(g.WeightOf(W::green), 0);
    EXPECT_EQ(g.WeightOf(W::red), 125);
    g.WeightUpdate(W::green);
    EXPECT_EQ(g.WeightOf(W::green), 0) << "never below 0";
    int total = -1;
    // The draw receives the sum of the weights that take part, which lets the test read it. After
    // six updates of green the other four stand at 100 + 6 * 5 = 130.
    g.GetTypeByWeight(W::red, kAllColours, [&total](int t) { total = t; return 0; });
    EXPECT_EQ(total, 4 * 130);
    // 130 is the last draw for red and 131 the first after it, where green would begin if a dry
    // kind still had a share.
    for (int r : {0, 130, 131, 519}) EXPECT_NE(Draw(g, r), W::green);
}

TEST(ColourWeights, AColourGoneFromTheFieldStaysDroppedForTheLevel) {
    GameWeight::Init();
    GameWeight& g = GameWeight::Instance();
    g.WeightUpdate(W::red);
    std::map<int, BallColor> noYellow = kAllColours;
    noYellow.erase(3);
    int total = 0;
    // Asking with yellow missing from the map is what drops it, so this call has to come before
    // the check of TypeIsCleaned.
    g.GetTypeByWeight(W::red, noYellow, [&total](int t) { total = t; return t - 1; });
    EXPECT_EQ(total, 80 + 3 * 105);
    EXPECT_TRUE(g.TypeIsCleaned(W::yellow));
    // Yellow is back on the field and updates come: it keeps its weight and stays out.
    g.WeightUpdate(W::red);
    EXPECT_EQ(g.WeightOf(W::yellow), 105);
    for (int r : {0, 200, 400}) EXPECT_NE(Draw(g, r), W::yellow);
    // All five colours are passed again, yet yellow's 105 is not in the sum: red is down to 60 and
    // three kinds are up to 110, 390 in all.
    g.GetTypeByWeight(W::red, kAllColours, [&total](int t) { total = t; return 0; });
    EXPECT_EQ(total, 60 + 3 * 110);
    // A new level weighs it again.
    GameWeight::Init();
    EXPECT_FALSE(GameWeight::Instance().TypeIsCleaned(W::yellow));
}

TEST(ColourWeights, NothingToDrawReturnsTheUniformPick) {
    struct Case {
        const char* what;
        int updates;
        std::map<int, BallColor> inPlay;
    };
    for (const Case& c : {Case{"before any update", 0, kAllColours}, Case{"every colour gone", 1, {}},
                          Case{"only a non-plain kind in play", 1, {{0, BallColor::random}}}}) {
        GameWeight::Init();
        GameWeight& g = GameWeight::Instance();
        for (int i = 0; i < c.updates; ++i) g.WeightUpdate(W::red);
        bool drew = false;
        // Yellow goes in as the old kind and must come back unchanged, without the draw being
        // asked for a number from an empty range.
        EXPECT_EQ(g.GetTypeByWeight(W::yellow, c.inPlay, [&drew](int) { drew = true; return 0; }), W::yellow) << c.what;
        EXPECT_FALSE(drew) << c.what;
    }
}

TEST(ColourWeights, KindsAndColoursConvertByName) {
    EXPECT_EQ(GameWeight::TypeChange(BallColor::red), W::red);
    EXPECT_EQ(GameWeight::TypeChange(BallColor::violet), W::violet);
    EXPECT_EQ(GameWeight::GetT<BallColor>("yellow"), BallColor::yellow);
    // A colour or a name with no kind of the same name gives nullopt, so callers have to test the
    // result before using it.
    EXPECT_EQ(GameWeight::TypeChange(BallColor::stone), std::nullopt);
    EXPECT_EQ(GameWeight::GetT<W>("random"), std::nullopt);
}

TEST(ColourWeights, TryGetGivesTheDefaultForAMissingKey) {
    const std::map<std::string, int> weights = {{"red", 80}};
    EXPECT_EQ(DictionaryExtension::TryGet(weights, "red"), 80);
    EXPECT_EQ(DictionaryExtension::TryGet(weights, "green"), 0);
    const std::map<int, const char*> names = {{1, "blue"}};
    EXPECT_EQ(DictionaryExtension::TryGet(names, 2), nullptr);
}

}  // namespace
