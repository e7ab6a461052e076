// The game's closed sets of kinds. Several value names are data: a bubble's tag and sprite, a
// level file's cell code, a sound's file name, a panel's object name, a stored-settings key.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// A bubble's kind; a level file's cell code (0 is an empty cell); its value name is the bubble's tag.
enum class BallColor {
    blue = 1, green = 2, red = 3, violet = 4, yellow = 5, random = 6, centerball = 7, stone = 8,
    bluemisty = 9, greenmisty = 10, redmisty = 11, violetmisty = 12, yellowmisty = 13,
    lightning = 14, bomb = 15, soap = 16
};

enum class ModeGame { Vertical = 0, Rounded = 1, Animals = 2, CleanAllBall = 3 };

// The kind of a level's limit (a level file's "LIMIT k/n").
enum class LIMIT { MOVES = 0 };

// The level goal shown on the map: a level's mode number read as a target.
enum class Target { Top = 0, Cherry = 1, none = 2, CleanAll = 3 };

enum class GameState {
    Playing = 0, Highscore = 1, GameOver = 2, Pause = 3, Win = 4, WaitForPopup = 5, WaitAfterClose = 6,
    BlockedGame = 7, Tutorial = 8, PreTutorial = 9, WaitForTarget2 = 10
};

// The value name is also the stored-settings key of the boost's stock.
enum class BoostType { FiveBallsBoost = 0, ColorBallBoost = 1, FireBallBoost = 2, None = 3 };

// A panel's object name is its value name followed by "(Clone)".
enum class UIPanelType {
    MainMenuPanel = 0, SettingPanel = 1, ShopPanel = 2, UseInfoPanel = 3, TaskSystemPanel = 4,
    RewardSystemPanel = 5, DailyCheckPanel = 6, LivePanel = 7, GameStarPanel = 8, GameCountPanel = 9,
    GameFaildPanel = 10, GameQuitPanel = 11, PropShopPanel = 12, LeadPanel = 13, ContinuePanel = 14,
    RankingPanel = 15, loadingPanel = 16, Menu_Profile = 17, RatePanel = 18
};

// Sound effects; the value name is the clip's file name under "Sounds/Sound/".
enum class AudioEnum {
    alert_show = 0, bonus_Gift, boxopen, button, changebubble, clearbubble, clearTop, coins,
    coins_across_high, coins_fly, Dialog, FireBubble, fireExplosion, gameBGM, gamegoal, inscoreball,
    light, LoginBGM, lose, mainBGM, mapBg, newscore, noclearbubble, rainbowExplode, shootbubble, star,
    useboosts, win, Awsome, Fantastic, WellDone, win_change, winBlock, None
};

// The reward kind of every reward source; a kind above 5 is timed and its amount counts minutes.
enum class BubbleRewardType {
    None = 0, Gold = 1, Energy = 2, ColorPaopao = 3, AddStep = 4, FirePaopao = 5, LimitEnergy = 6,
    LimitColorPaopaom = 7, LimitAddStep = 8, LimitFirePaopao = 9
};

// The kinds a daily task can ask for, each the collect counter of its colour or element; also
// the order of the collect-target icons.
namespace GameTypeManage {
enum class GameCollectType { blue = 0, none = 1, green = 2, red = 3, violet = 4, yellow = 5, stone = 6, soap = 7, bomb = 8, lightning = 9 };
}  // namespace GameTypeManage

// Value names of the enums above, and the reverse lookup.
namespace enumnames {

template <class E>
struct Table;

#define BUBBLE_ENUM_TABLE(E, FIRST, ...)                                                     \
    template <>                                                                              \
    struct Table<E> {                                                                        \
        static constexpr int first = FIRST;                                                  \
        static constexpr std::string_view names[] = {__VA_ARGS__};                           \
    };

BUBBLE_ENUM_TABLE(BallColor, 1, "blue", "green", "red", "violet", "yellow", "random", "centerball", "stone",
                  "bluemisty", "greenmisty", "redmisty", "violetmisty", "yellowmisty", "lightning", "bomb", "soap")
BUBBLE_ENUM_TABLE(ModeGame, 0, "Vertical", "Rounded", "Animals", "CleanAllBall")
BUBBLE_ENUM_TABLE(LIMIT, 0, "MOVES")
BUBBLE_ENUM_TABLE(Target, 0, "Top", "Cherry", "none", "CleanAll")
BUBBLE_ENUM_TABLE(GameState, 0, "Playing", "Highscore", "GameOver", "Pause", "Win", "WaitForPopup",
                  "WaitAfterClose", "BlockedGame", "Tutorial", "PreTutorial", "WaitForTarget2")
BUBBLE_ENUM_TABLE(BoostType, 0, "FiveBallsBoost", "ColorBallBoost", "FireBallBoost", "None")
BUBBLE_ENUM_TABLE(UIPanelType, 0, "MainMenuPanel", "SettingPanel", "ShopPanel", "UseInfoPanel",
                  "TaskSystemPanel", "RewardSystemPanel", "DailyCheckPanel", "LivePanel", "GameStarPanel",
                  "GameCountPanel", "GameFaildPanel", "GameQuitPanel", "PropShopPanel", "LeadPanel",
                  "ContinuePanel", "RankingPanel", "loadingPanel", "Menu_Profile", "RatePanel")
BUBBLE_ENUM_TABLE(AudioEnum, 0, "alert_show", "bonus_Gift", "boxopen", "button", "changebubble", "clearbubble",
                  "clearTop", "coins", "coins_across_high", "coins_fly", "Dialog", "FireBubble", "fireExplosion",
                  "gameBGM", "gamegoal", "inscoreball", "light", "LoginBGM", "lose", "mainBGM", "mapBg",
                  "newscore", "noclearbubble", "rainbowExplode", "shootbubble", "star", "useboosts", "win",
                  "Awsome", "Fantastic", "WellDone", "win_change", "winBlock", "None")
BUBBLE_ENUM_TABLE(BubbleRewardType, 0, "None", "Gold", "Energy", "ColorPaopao", "AddStep", "FirePaopao",
                  "LimitEnergy", "LimitColorPaopaom", "LimitAddStep", "LimitFirePaopao")
#undef BUBBLE_ENUM_TABLE

}  // namespace enumnames

/// The value name of `value`, or its number as text when it has none.
template <class E>
std::string EnumName(E value) {
    using T = enumnames::Table<E>;
    int i = static_cast<int>(value) - T::first;
    if (i < 0 || i >= static_cast<int>(std::size(T::names))) return std::to_string(static_cast<int>(value));
    return std::string(T::names[i]);
}

/// The value whose name is `name`, exactly.
template <class E>
std::optional<E> EnumParse(std::string_view name) {
    using T = enumnames::Table<E>;
    for (size_t i = 0; i < std::size(T::names); ++i)
        if (T::names[i] == name) return static_cast<E>(static_cast<int>(i) + T::first);
    return std::nullopt;
}

/// Every value of E in order.
template <class E>
constexpr auto EnumValues() {
    using T = enumnames::Table<E>;
    std::array<E, std::size(T::names)> out{};
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<E>(static_cast<int>(i) + T::first);
    return out;
}
