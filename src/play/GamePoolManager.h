// The level's object pools. Often shown, short-lived objects (pop bursts, score pop-ups, pot
// splashes, bees) are taken from a pool of idle copies and given back instead of being made and
// destroyed each time. One pool per key: the resource path, or the template's name for the
// template forms. Idle copies are inactive and wait in a folder "<copy name>_pool" under the
// manager's object (or, for screen items, under "CanvasScore"); the one given back longest ago is
// taken first, and an empty pool makes a new copy. The manager lives on its own object of the
// scene and goes with it, so every level starts with empty pools.
//
// A copy is either idle or in use, never both: giving back an idle copy does nothing, a copy's
// own timed return is dropped once it is given back, and a copy taken for a user that dies
// before giving it back returns to its pool by itself.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "shared/ProcessState.h"

class PoolAutoRecycle;

/// A template by its resource path; its pool is keyed by the template's name (the last part).
struct PoolTemplate {
    std::string path;
    std::string name() const;
};

/// Puts a copy over a world point: a screen item where the point shows on its canvas, any other
/// at the point itself.
void PlaceAtWorldPoint(engine::Object* copy, engine::Vec3 world);

class GamePoolManager : public engine::Component {
public:
    /// The manager of this scene, made on first use on a new object "GamePoolManager".
    static GamePoolManager* Instance();

    // An active copy, placed by the caller; none when the path names no template. A new copy
    // returns by itself `RecycleTime` seconds after each activation (unless `IsAutoRecycle` is
    // false); a reused one keeps the settings it was made with. `user`, when given, is who holds
    // the copy: if it dies first, the copy goes back to its pool.
    engine::Object* GetItem(const std::string& path, float RecycleTime, bool IsUI, engine::Object* user = nullptr);
    engine::Object* GetItem(const std::string& path, bool IsAutoRecycle, float RecycleTime, bool IsUI,
                            engine::Object* user = nullptr);
    engine::Object* GetItem(const PoolTemplate& tpl, float RecycleTime, bool IsUI, engine::Object* user = nullptr);
    engine::Object* GetItem(const PoolTemplate& tpl, bool IsAutoRecycle, float RecycleTime, bool IsUI,
                            engine::Object* user = nullptr);

    /// `creatnumber` idle copies made in advance; they never go back by themselves.
    void CreatItem(const PoolTemplate& tpl, bool IsAutoRecycle, int creatnumber, bool IsUI);
    /// `count` copies made now for the first takings that would find the pool empty, so that a
    /// burst of takings (many bubbles caught at once) makes none. Each is taken as the new copy
    /// it stands for would be made: activated at the scene's root with these settings, then filed
    /// under its folder. `prepare`, when given, readies each copy further (inactive).
    void KeepAhead(const PoolTemplate& tpl, float RecycleTime, bool IsUI, int count,
                   const std::function<void(engine::Object*)>& prepare = nullptr);
    /// The bees made ready at level start.
    void beforeCreatbug(const PoolTemplate& tpl, int creatnumber) { CreatItem(tpl, false, creatnumber, false); }

    /// Gives a copy back to the pool of its folder (or of the pool that made it).
    void Recycle(engine::Object* copy);
    /// Gives back a copy that has left its folder, putting it back there.
    void Recycle(engine::Object* copy, engine::Object* folder);
    /// Files a copy under its pool's folder (made when missing), keeping its local placement.
    void SetChiParentpool(engine::Object* copy, const std::string& key, bool IsUI, std::string poolname = "");
    /// Changes when a copy goes back by itself.
    void SetPoolAutoRecycle(engine::Object* copy, float recycleTime);

    // A separate list of idle bombs.
    engine::Object* GetBomb(const PoolTemplate& tpl);
    engine::Object* GetBomb(const std::string& path);
    void RecycleBomb(engine::Object* bomb);
    engine::Object* GetBombListParent();

    /// Idle copies of the pool (for tests and checks).
    size_t IdleCount(const std::string& key) const;
    bool IsIdle(const engine::Object* copy) const;

    void Update() override;

    std::map<std::string, std::vector<engine::Ref<engine::Object>>> Dic_Pool;
    std::unordered_map<engine::Id, engine::Ref<PoolAutoRecycle>> Dic_poolAutoRecycle;
    std::map<std::string, engine::Ref<engine::Object>> Dic_poolname;
    std::map<std::string, std::string> Dic_poolnameLookListKey;
    std::vector<engine::Ref<engine::Object>> List_bomb;
    engine::Ref<engine::Object> bombListParent;

private:
    static inline engine::Ref<GamePoolManager> instance;
    static inline const bool kRegistered = ProcessState::Register("GamePoolManager", [] { instance.reset(); });

    engine::Object* Take(const std::string& key, const std::string& path, bool templateForm, bool IsAutoRecycle,
                         float RecycleTime, bool IsUI, engine::Object* user);
    void GiveBack(engine::Object* copy, const std::string& key);
    /// The next copy made ahead for the pool, if any is left.
    engine::Object* TakeAhead(const std::string& key, bool IsAutoRecycle, float RecycleTime, bool IsUI);
    /// Copies in use whose user dies go back.
    void ReturnOrphans();

    struct InUse {
        engine::Ref<engine::Object> copy;
        engine::Ref<engine::Object> user;
    };
    /// Every copy the pools made, by id: its pool key.
    std::unordered_map<engine::Id, std::string> copyKey_;
    std::unordered_set<engine::Id> idle_;
    /// The folder of each pool.
    std::map<std::string, engine::Ref<engine::Object>> keyFolder_;
    std::unordered_map<engine::Id, InUse> users_;
    /// The copies made ahead, by pool key, with the settings they were made for.
    struct Spare {
        engine::Ref<engine::Object> copy;
        float RecycleTime;
        bool IsUI;
    };
    std::map<std::string, std::vector<Spare>> ahead_;
};
