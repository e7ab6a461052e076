// The level map of the "map" scene, on the object "LevelsMap". Here what the rest of the progress
// screens use of it: the level-click event that the progress keeper answers with the level's start
// panel, the lock rule, and opening a level by program (the first-entry jump and the way back from
// a level). The buttons, the character and the camera come with the map itself.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "progress/LevelReachedEventArgs.h"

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

    void Awake() override;
    void OnDestroy() override;

    /// Level `number` is locked while the level before it has no stars (level 1 never is).
    static bool IsLevelLocked(int number);
    /// Raises LevelSelected for an open level while someone listens; otherwise does nothing.
    static void OnLevelSelected(int number);

    /// A simulated tap on the level's button, at once for a delay of 0, else after `delaytime`
    /// seconds on this map (dropped when the map goes first). A locked level stores nothing.
    void SkipLevel(int level, float delaytime);
    /// Opens the level straight into play: its start panel is opened and left at once for the
    /// loading panel. When the start panel did not open, nothing is popped (logged).
    void SkipLevel1(int level);
    /// Back from a level: the start panel of the next level after a win, of the same after a loss.
    void GameToMapToGame();
};
