/*
 * Keeps the map's level buttons in step with the stored stars and carries a chosen level on to its
 * start. Progress sits behind one replaceable store. ShowButtons copies it into the buttons, and
 * GetLastestReachedLevel reads the buttons rather than the store, so it needs ShowButtons to have
 * run first. SkipLevel and SkipLevel1 go through the button's own click, and the second then swaps
 * the start panel for the loading panel. Two handles lead to the map: _instance, set in Awake, and
 * a cached one that GetMLevelsMap finds by name.
 */
#include "progress/LevelsMap.h"

#include <algorithm>
#include <cstdio>

#include "engine/log.h"
#include "engine/scene.h"
#include "progress/MGameDataInfo.h"
#include "progress/MapCamera.h"
#include "progress/StoredMapProgressManager.h"
#include "progress/UIManager.h"
#include "progress/WaypointsMover.h"
#include "progress/loadingPanel.h"
#include "progress/mFunctionManager.h"
#include "shared/SceneNames.h"

namespace {

const char* const kMapObject = scene_names::kLevelsMap;

// The store is made on first use, so it is ready for any caller, whatever the order in which
// statics are set up.
std::unique_ptr<IMapProgressManager>& Store() {
    static std::unique_ptr<IMapProgressManager> store = std::make_unique<StoredMapProgressManager>();
    return store;
}

engine::Ref<LevelsMap> g_cached;

}  // namespace

// The returned id is the only way to take this handler off again; ids count up, so a removed one
// is not handed out a second time.
int LevelsMapEvent::Add(Handler handler) {
    handlers_.emplace_back(next_, std::move(handler));
    return next_++;
}

void LevelsMapEvent::Remove(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

// A handler removed while the event runs still gets this one call, because the loop walks the
// copy.
void LevelsMapEvent::Raise(LevelsMap* sender, const LevelReachedEventArgs& args) const {
    auto copy = handlers_;  // a handler may unsubscribe
    for (auto& h : copy) h.second(sender, args);
}

IMapProgressManager& LevelsMap::MapProgressManager() { return *Store(); }

void LevelsMap::ResetProcessState() {
    _instance.reset();
    g_cached.reset();
    LevelSelected.Clear();
    LevelReached.Clear();
    Store() = std::make_unique<StoredMapProgressManager>();
}

void LevelsMap::OverrideMapProgressManager(std::unique_ptr<IMapProgressManager> m) {
    // A null manager is ignored, since MapProgressManager dereferences the store without a test.
    if (m) Store() = std::move(m);
}

void LevelsMap::Awake() { _instance = this; }

void LevelsMap::OnEnable() {
    if (IsGenerated) Reset();
}

void LevelsMap::OnDestroy() {
    // A newer map may already have put itself here in its Awake, so only the map's own entry is
    // cleared.
    if (_instance.get() == this) _instance.reset();
}

// A level opens with the first star on the one before it: level 5 is locked while level 4 has 0
// stars. Level 1 is open from the start.
bool LevelsMap::IsLevelLocked(int number) { return number > 1 && MapProgressManager().LoadLevelStarsCount(number - 1) == 0; }

std::vector<MapLevel*> LevelsMap::GetMapLevels() {
    std::vector<MapLevel*> levels = engine::FindObjectsOfType<MapLevel>();
    std::stable_sort(levels.begin(), levels.end(), [](MapLevel* a, MapLevel* b) { return a->Number < b->Number; });
    return levels;
}

MapLevel* LevelsMap::GetLevel(int number) {
    for (MapLevel* l : GetMapLevels())
        if (l->Number == number) return l;
    return nullptr;
}

// Gives 0 when no button is open, for which GetLevel normally finds nothing.
int LevelsMap::GetLastestReachedLevel() {
    int top = 0;
    for (MapLevel* l : GetMapLevels())
        if (!l->IsLocked) top = std::max(top, l->Number);
    return top;
}

LevelsMap* LevelsMap::GetMLevelsMap() {
    // The search runs again once the cached map is gone, for example after a scene change. Without
    // a map each call warns and returns null.
    if (!g_cached) {
        engine::Object* o = engine::Find(kMapObject);
        g_cached = o ? o->GetComponent<LevelsMap>() : nullptr;
        if (!g_cached) engine::Log::Warning("This is null");
    }
    return g_cached.get();
}

bool LevelsMap::GetIsClickEnabled() { return _instance && _instance->IsClickEnabled; }
bool LevelsMap::IsStarsEnabled() { return _instance && _instance->StarsEnabled; }
bool LevelsMap::GetIsConfirmationEnabled() { return _instance && _instance->IsConfirmationEnabled; }

void LevelsMap::ShowButtons() {
    MapLevel* top = nullptr;
    for (MapLevel* l : GetMapLevels()) {
        l->UpdateState(MapProgressManager().LoadLevelStarsCount(l->Number), IsLevelLocked(l->Number));
        if (!l->IsLocked) top = l;  // the list runs by number, so the last open one is the highest
    }
    if (!top) return;
    top->setButtonSprite(topUnlockButtonSprite);
    top->setButtonFont(topUnlockNumberFont);
}

void LevelsMap::Reset() {
    // Has to come first: the search for the highest open level reads the locks that this sets.
    ShowButtons();
    MapLevel* top = GetLevel(GetLastestReachedLevel());
    if (!top) return;
    PlaceCharacter(top);
    if (auto* cam = engine::FindObjectOfType<MapCamera>()) {
        // The character has been placed by now, so the camera centres on it; without one it
        // centres on the level's button.
        engine::Vec3 at = WaypointsMover ? WaypointsMover->transform()->position() : top->transform()->position();
        cam->SetPosition({at.x, at.y});
    }
}

void LevelsMap::PlaceCharacter(MapLevel* level) {
    if (WaypointsMover && level->PathPivot) WaypointsMover->transform()->SetPosition(level->PathPivot->transform()->position());
    // Set even when there is no character or no pivot to move it to.
    CharacterLevel = level;
}

void LevelsMap::OnLevelSelected(int number) {
    if (!LevelSelected.HasHandlers() || IsLevelLocked(number)) return;
    engine::Log::Info("LevelSelected:" + std::to_string(number));
    LevelSelected.Raise(_instance.get(), LevelReachedEventArgs{number});
}

std::string LevelsMap::ButtonPath(int level) {
    char name[32];
    // Pads to at least two digits: 7 gives "Levels/Level07", 123 gives "Levels/Level123".
    std::snprintf(name, sizeof name, "Levels/Level%02d", level);
    return name;
}

MapLevel* LevelsMap::FindButton(int level) {
    engine::Object* map = engine::Find(kMapObject);
    engine::Object* button = map ? map->Find(ButtonPath(level)) : nullptr;
    MapLevel* l = button ? button->GetComponent<MapLevel>() : nullptr;
    if (!l) engine::Log::Warning("no level button " + ButtonPath(level) + (map ? " on the map" : ": no map in the scene"));
    return l;
}

void LevelsMap::TapButton(int level) {
    if (MapLevel* l = FindButton(level)) l->SimulateClick();
}

void LevelsMap::SkipLevel(int level, float delaytime) {
    if (delaytime == 0) {
        TapButton(level);
        return;
    }
    // Only the number is captured and the button is looked up after the delay, so a button
    // destroyed in the meantime is not touched.
    StartCoroutine(mFunctionManager::IE_delayAction([level] { TapButton(level); }, delaytime));
}

void LevelsMap::SkipLevel1(int level) {
    MapLevel* button = FindButton(level);
    if (!button) return;
    UIManager& ui = UIManager::Instance();
    // Taken before the click, so that the check below can tell a newly opened panel from one that
    // was already there.
    size_t before = ui.StackCount();
    button->SimulateClick();
    // Only a start panel that really opened is left for the level; otherwise the panel below
    // (the map's own) would be closed and the level loaded all the same.
    if (ui.StackCount() != before + 1 || ui.GetOpeningPanel() != EnumName(UIPanelType::GameStarPanel) + "(Clone)") {
        engine::Log::Warning("level " + std::to_string(level) + ": its start panel did not open");
        return;
    }
    ui.PopPanel(true);
    ui.PauseTopPanel();
    // Set before the push, so that the loading panel finds its target when it opens.
    loadingPanel::NextLoadType = loadingPanel::LoadpanelType::game;
    ui.PushPanel(UIPanelType::loadingPanel);
}

void LevelsMap::SkipOpenMaxLevel(float delayTime) {
    int level = GetLastestReachedLevel();
    engine::Log::Info(std::to_string(level));
    SkipLevel(level, delayTime);
}

void LevelsMap::GameToMapToGame() {
    // After a win on level 12 this stores and opens 13; after a loss 12 opens again.
    if (MGameDataInfo::LastLevelIsWin()) MGameDataInfo::LastOpenLevel(MGameDataInfo::LastOpenLevel() + 1);
    SkipLevel(MGameDataInfo::LastOpenLevel(), 0);
}

void LevelsMap::CompleteLevel(int number) { CompleteLevel(number, 1); }

void LevelsMap::CompleteLevel(int number, int starsCount) {
    if (IsLevelLocked(number)) {
        engine::Log::Info("Can't complete locked level " + std::to_string(number) + ".");
        return;
    }
    if (starsCount < 1 || starsCount > 3) {
        engine::Log::Info("Can't complete level " + std::to_string(number) + ". Invalid stars count " +
                          std::to_string(starsCount) + ".");
        return;
    }
    IMapProgressManager& store = MapProgressManager();
    // Keeps the best result: 2 stars on a level that has 3 leave it at 3. The refresh after it is
    // needed because a first star opens the next level.
    store.SaveLevelStarsCount(number, std::max(store.LoadLevelStarsCount(number), starsCount));
    if (_instance) _instance->ShowButtons();
}

void LevelsMap::GoToLevel(int number) {
    MapLevel* target = GetLevel(number);
    if (!target) return;
    if (target->IsLocked) {
        engine::Log::Info(std::string(TranslationType == ::TranslationType::Walk ? "Can't go to locked level number "
                                                                                 : "Can't jump to locked level number ") +
                          std::to_string(number) + ".");
        return;
    }
    // The walk along the path comes with the character's own movement; until then both ways jump.
    PlaceCharacter(target);
    RaiseLevelReached(target);
}

void LevelsMap::RaiseLevelReached(MapLevel* level) {
    if (!level->SceneName.empty()) engine::SceneManager::LoadScene(level->SceneName);
    if (LevelReached.HasHandlers()) LevelReached.Raise(_instance.get(), LevelReachedEventArgs{level->Number});
}

void LevelsMap::ClearAllProgress() {
    // Goes by the buttons in the scene, so stored stars of a level without a button stay.
    for (MapLevel* l : GetMapLevels()) MapProgressManager().ClearLevelProgress(l->Number);
    Reset();
}

void LevelsMap::SetStarsEnabled(bool enabled) {
    StarsEnabled = enabled;
    // The stars shown here are samples, 0, 1, 2, 3 and then 0 again in level order, not the stored
    // counts; ShowButtons is what passes those on.
    int sample = 0;
    for (MapLevel* l : GetMapLevels()) {
        l->UpdateStars(sample);
        sample = (sample + 1) % 4;
        if (l->StarsHoster) l->StarsHoster->SetActive(enabled);
        if (l->SolidStarsHoster) l->SolidStarsHoster->SetActive(enabled);
    }
}

void LevelsMap::SetStarsType(::StarsType starsType) {
    StarsType = starsType;
    for (MapLevel* l : GetMapLevels()) l->UpdateStarsType(starsType);
}
