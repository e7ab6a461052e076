// The level map of the "map" scene, on the object "LevelsMap": the level buttons under its child
// "Levels" ("Level01" .. "Level90"), the character on its child "Character" and the map camera.
// Each time it is enabled it shows every level's lock and stars, marks the highest open level,
// stands the character there and centres the camera on it. A tap on an open level raises
// LevelSelected, which the progress keeper answers with the level's start panel; other screens
// open a level's start panel by program (a simulated tap), as the way back from a level does.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "progress/IMapProgressManager.h"
#include "progress/LevelReachedEventArgs.h"
#include "progress/MapLevel.h"
#include "shared/ProcessState.h"

namespace engine {
class Sprite;
}
class WaypointsMover;

/// How the character reaches a level: it jumps there, or walks along the path.
enum class TranslationType { Teleportation = 0, Walk = 1 };

class LevelsMap;

/// The map's level events: handlers with a sender; Add returns the id that Remove takes.
class LevelsMapEvent {
public:
    using Handler = std::function<void(LevelsMap* sender, const LevelReachedEventArgs& args)>;
    int Add(Handler handler);
    void Remove(int id);
    bool HasHandlers() const { return !handlers_.empty(); }
    void Raise(LevelsMap* sender, const LevelReachedEventArgs& args) const;
    void Clear() { handlers_.clear(); }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int next_ = 1;
};

class LevelsMap : public engine::Component {
public:
    using Event = LevelsMapEvent;

    static inline engine::Ref<LevelsMap> _instance;
    static inline Event LevelSelected;
    static inline Event LevelReached;
    /// The star store (stored settings unless overridden).
    static IMapProgressManager& MapProgressManager();
    static void OverrideMapProgressManager(std::unique_ptr<IMapProgressManager> m);

    // Scene settings.
    bool IsGenerated = true;
    engine::Ref<::WaypointsMover> WaypointsMover;
    engine::Ref<MapLevel> CharacterLevel;
    ::TranslationType TranslationType = ::TranslationType::Teleportation;
    bool StarsEnabled = true;
    ::StarsType StarsType = ::StarsType::Separated;
    bool IsClickEnabled = true;
    bool IsConfirmationEnabled = false;
    std::shared_ptr<engine::Sprite> topUnlockButtonSprite;
    /// The number font of the highest open level (a folder under "Sprites/Fonts").
    std::string topUnlockNumberFont;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    /// Level `number` is locked while the level before it has no stars (level 1 never is).
    static bool IsLevelLocked(int number);
    /// The highest number among the open buttons.
    int GetLastestReachedLevel();
    /// The map of the scene object "LevelsMap", looked up again once the cached one is gone.
    static LevelsMap* GetMLevelsMap();
    /// Shows locks and stars, marks the highest open level, places the character and the camera.
    void Reset();
    /// The buttons on active objects, by number.
    std::vector<MapLevel*> GetMapLevels();
    MapLevel* GetLevel(int number);
    static bool GetIsClickEnabled();
    static bool IsStarsEnabled();
    static bool GetIsConfirmationEnabled();
    /// Raises LevelSelected for an open level while someone listens; otherwise does nothing.
    static void OnLevelSelected(int number);

    /// A simulated tap on the level's button, at once for a delay of 0, else after `delaytime`
    /// seconds on this map (dropped when the map goes first).
    void SkipLevel(int level, float delaytime);
    /// Opens the level straight into play: its start panel is opened and left at once for the
    /// loading panel.
    void SkipLevel1(int level);
    void SkipOpenMaxLevel(float delayTime);
    /// Back from a level: the start panel of the next level after a win, of the same after a loss.
    void GameToMapToGame();

    void CompleteLevel(int number);
    void CompleteLevel(int number, int starsCount);
    void GoToLevel(int number);
    void ClearAllProgress();
    void SetStarsEnabled(bool enabled);
    void SetStarsType(::StarsType starsType);

    /// "Levels/Level07": the button path below "LevelsMap" (two digits at least).
    static std::string ButtonPath(int level);

    /// Back to the start-up state: no map, no listeners, the stored star store (see ProcessState).
    static void ResetProcessState();
    static inline const bool kRegistered = ProcessState::Register("LevelsMap", &LevelsMap::ResetProcessState);

private:
    /// The button of `level` under the scene object "LevelsMap", or none (logged).
    static MapLevel* FindButton(int level);
    static void TapButton(int level);
    void ShowButtons();
    void PlaceCharacter(MapLevel* level);
    void RaiseLevelReached(MapLevel* level);
};
