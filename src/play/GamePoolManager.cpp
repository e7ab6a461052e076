/*
 * Hands out copies of templates and takes them back for reuse. Take first collects copies whose
 * user has died, then tries the key's idle list, then a copy made ahead, and only then
 * instantiates. copyKey_ remembers which pool made a copy, and Recycle uses it to find the way
 * back. An id is in idle_ while its copy waits in Dic_Pool, so the two must change together. Bombs
 * use their own list and none of these records.
 */
#include "play/GamePoolManager.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/rect_transform.h"
#include "engine/scene.h"
#include "play/PoolAutoRecycle.h"
#include "shared/SceneNames.h"

using engine::Object;

// Anims/Bee gives Bee, and a path without a slash is its own name, so templates with the same last
// part share one pool.
std::string PoolTemplate::name() const {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void PlaceAtWorldPoint(Object* copy, engine::Vec3 world) {
    if (!copy) return;
    engine::Canvas* canvas = copy->GetComponentInParent<engine::Canvas>();
    engine::Camera* cam = engine::Camera::main();
    if (canvas && cam) {
        // Goes from the world through the main camera to the screen, then into the root canvas's
        // world; the copy keeps its own z.
        engine::Vec3 at = canvas->rootCanvas()->ScreenToWorld(engine::Vec2(cam->WorldToScreenPoint(world)));
        copy->transform()->SetPosition({at.x, at.y, copy->transform()->position().z});
    } else {
        copy->transform()->SetPosition(world);
    }
}

GamePoolManager* GamePoolManager::Instance() {
    if (!instance) {
        if (!engine::Engine::HasCurrent()) return nullptr;
        instance = engine::CreateObject(scene_names::kGamePoolManager)->AddComponent<GamePoolManager>();
    }
    return instance.get();
}

Object* GamePoolManager::GetItem(const std::string& path, float RecycleTime, bool IsUI, Object* user) {
    return Take(path, path, false, true, RecycleTime, IsUI, user);
}

Object* GamePoolManager::GetItem(const std::string& path, bool IsAutoRecycle, float RecycleTime, bool IsUI,
                                 Object* user) {
    return Take(path, path, false, IsAutoRecycle, RecycleTime, IsUI, user);
}

Object* GamePoolManager::GetItem(const PoolTemplate& tpl, float RecycleTime, bool IsUI, Object* user) {
    // The key is the last part of the path, so the path form of the same template fills a
    // different pool when the path has a slash.
    return Take(tpl.name(), tpl.path, false, true, RecycleTime, IsUI, user);
}

Object* GamePoolManager::GetItem(const PoolTemplate& tpl, bool IsAutoRecycle, float RecycleTime, bool IsUI,
                                 Object* user) {
    return Take(tpl.name(), tpl.path, true, IsAutoRecycle, RecycleTime, IsUI, user);
}

Object* GamePoolManager::Take(const std::string& key, const std::string& path, bool templateForm,
                              bool IsAutoRecycle, float RecycleTime, bool IsUI, Object* user) {
    ReturnOrphans();
    std::vector<engine::Ref<Object>>& pool = Dic_Pool[key];
    Object* copy = nullptr;
    // The copy waiting longest first; copies destroyed meanwhile (with a user that held them as a
    // child, say) are forgotten.
    while (!pool.empty() && !copy) {
        Object* candidate = pool.front().get();
        // The id leaves idle_ together with the list entry; left behind, it would make GiveBack
        // refuse the copy later.
        if (candidate) idle_.erase(candidate->id());
        pool.erase(pool.begin());
        if (candidate && !candidate->destroying()) copy = candidate;
    }
    if (copy) {
        copy->SetActive(true);
    } else if ((copy = TakeAhead(key, IsAutoRecycle, RecycleTime, IsUI))) {
        // Made ahead for this new copy: it comes on at the root and is filed, as a new one is.
        copy->SetActive(true);
        SetChiParentpool(copy, key, IsUI);
    } else {
        if (templateForm && key.find("bug") != std::string::npos) engine::Log::Info(">>>>>>>>>>>");
        copy = engine::Instantiate(path);
        if (!copy) return nullptr;
        copyKey_[copy->id()] = key;
        // Attached to an active copy, the return is first scheduled with the defaults: schedule
        // it again with the settings asked for.
        auto* recycle = copy->AddComponent<PoolAutoRecycle>();
        recycle->IsAutoRecycle = IsAutoRecycle;
        recycle->RecycleTime = RecycleTime;
        recycle->Rearm();
        SetChiParentpool(copy, key, IsUI);
    }
    // GiveBack removed the last user's entry, so a reused copy starts with none; a copy taken
    // without a user is not watched.
    if (user) users_[copy->id()] = {copy, user};
    return copy;
}

// Only the first live spare is compared, and the times must be equal: spares made for 2 s do not
// serve a request for 1 s, which leaves them in place and makes Take instantiate.
Object* GamePoolManager::TakeAhead(const std::string& key, bool IsAutoRecycle, float RecycleTime, bool IsUI) {
    auto it = ahead_.find(key);
    if (it == ahead_.end()) return nullptr;
    std::vector<Spare>& spares = it->second;
    while (!spares.empty() && (!spares.front().copy || spares.front().copy->destroying()))
        spares.erase(spares.begin());
    // Only a copy made with the settings asked for stands for the new one.
    if (spares.empty() || !IsAutoRecycle || spares.front().RecycleTime != RecycleTime || spares.front().IsUI != IsUI)
        return nullptr;
    Object* copy = spares.front().copy.get();
    spares.erase(spares.begin());
    return copy;
}

// Spares stay out of Dic_Pool and idle_, so IdleCount does not count them until they have been
// taken and given back.
void GamePoolManager::KeepAhead(const PoolTemplate& tpl, float RecycleTime, bool IsUI, int count,
                                const std::function<void(Object*)>& prepare) {
    const std::string key = tpl.name();
    for (int i = 0; i < count; ++i) {
        Object* copy = engine::Instantiate(tpl.path);
        if (!copy) return;
        copyKey_[copy->id()] = key;
        auto* recycle = copy->AddComponent<PoolAutoRecycle>();
        recycle->IsAutoRecycle = true;
        recycle->RecycleTime = RecycleTime;
        copy->SetActive(false);
        if (prepare) prepare(copy);
        ahead_[key].push_back({copy, RecycleTime, IsUI});
    }
}

// No PoolAutoRecycle is attached here, so a copy has a timed return only if its template brings
// that component.
void GamePoolManager::CreatItem(const PoolTemplate& tpl, bool, int creatnumber, bool) {
    const std::string key = tpl.name();
    for (int i = 0; i < creatnumber; ++i) {
        Object* copy = engine::Instantiate(tpl.path);
        if (!copy) return;
        copy->SetActive(false);
        copyKey_[copy->id()] = key;
        SetChiParentpool(copy, key, false);
        Dic_Pool[key].emplace_back(copy);
        idle_.insert(copy->id());
    }
}

// Folders are found by name: a copy named Bee goes to Bee_pool. The first filing decides whether
// the folder hangs under the canvas or the manager; IsUI has no effect while it exists.
void GamePoolManager::SetChiParentpool(Object* copy, const std::string& key, bool IsUI, std::string poolname) {
    if (!copy) return;
    if (poolname.empty()) poolname = copy->name() + "_pool";
    engine::Ref<Object>& folder = Dic_poolname[poolname];
    if (!folder) {
        Object* canvas = IsUI ? engine::Find(scene_names::kCanvasScore) : nullptr;
        folder = engine::CreateObject(poolname, canvas ? canvas->transform() : transform());
        if (canvas) {
            auto* rt = folder->AddComponent<engine::RectTransform>();
            rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rt->pivot = {0.5f, 0.5f};
            rt->sizeDelta = {100, 100};
            rt->SetAnchoredPosition({0, 0});
            folder->transform()->SetLocalScale(engine::Vec3::One());
        }
    }
    copy->transform()->SetParent(folder->transform(), false);
    // The first key to use a folder name keeps it; a later pool sharing the folder is found
    // through copyKey_.
    Dic_poolnameLookListKey.try_emplace(poolname, key);
    if (!keyFolder_[key]) keyFolder_[key] = folder;
}

void GamePoolManager::GiveBack(Object* copy, const std::string& key) {
    // Dropped first, so the user's later death does not send the copy back during its next use.
    users_.erase(copy->id());
    if (!idle_.insert(copy->id()).second) return;  // already idle: never twice in a pool
    Dic_Pool[key].emplace_back(copy);
    // The copy is marked idle before it is switched off, so a Recycle caused by the deactivation
    // would stop at the check above.
    copy->SetActive(false);
}

void GamePoolManager::Recycle(Object* copy) {
    if (!copy || copy->destroying()) return;
    // The pool that made the copy; else the one its folder names (copies of two pools may share
    // a folder name, so the maker comes first).
    std::string key;
    if (auto it = copyKey_.find(copy->id()); it != copyKey_.end()) key = it->second;
    else if (Object* parent = copy->parent())
        if (auto f = Dic_poolnameLookListKey.find(parent->name()); f != Dic_poolnameLookListKey.end()) key = f->second;
    if (key.empty()) {
        engine::Log::Warning("GamePoolManager: " + copy->name() + " belongs to no pool");
        return;
    }
    // A copy that has left its folder goes back there.
    if (Object* folder = keyFolder_[key].get(); folder && copy->parent() != folder)
        copy->transform()->SetParent(folder->transform(), true);
    GiveBack(copy, key);
}

void GamePoolManager::Recycle(Object* copy, Object* folder) {
    if (!copy || copy->destroying()) return;
    // The folder decides where the copy hangs, not its pool: a copy made for Bee and put in
    // Pop_pool still waits in the Bee list. A folder name not on record falls back to the
    // one-argument form.
    auto it = folder ? Dic_poolnameLookListKey.find(folder->name()) : Dic_poolnameLookListKey.end();
    if (it == Dic_poolnameLookListKey.end()) {
        Recycle(copy);
        return;
    }
    auto made = copyKey_.find(copy->id());
    copy->transform()->SetParent(folder->transform(), true);
    GiveBack(copy, made != copyKey_.end() ? made->second : it->second);
}

void GamePoolManager::SetPoolAutoRecycle(Object* copy, float recycleTime) {
    if (!copy) return;
    // Caches the component by copy id and looks again when the handle is empty; a copy without the
    // component is left alone.
    engine::Ref<PoolAutoRecycle>& recycle = Dic_poolAutoRecycle[copy->id()];
    if (!recycle) recycle = copy->GetComponent<PoolAutoRecycle>();
    if (recycle) recycle->RecycleTime = recycleTime;
}

Object* GamePoolManager::GetBombListParent() {
    if (!bombListParent) bombListParent = engine::CreateObject("bombListParent", transform());
    return bombListParent.get();
}

// Both forms draw on one list, and tpl counts only when it runs empty. A reused bomb comes out
// inactive here, as RecycleBomb left it; the path form activates it.
Object* GamePoolManager::GetBomb(const PoolTemplate& tpl) {
    while (!List_bomb.empty()) {
        Object* bomb = List_bomb.front().get();
        List_bomb.erase(List_bomb.begin());
        if (bomb && !bomb->destroying()) return bomb;
    }
    return engine::Instantiate(tpl.path);
}

Object* GamePoolManager::GetBomb(const std::string& path) {
    while (!List_bomb.empty()) {
        Object* bomb = List_bomb.front().get();
        List_bomb.erase(List_bomb.begin());
        if (bomb && !bomb->destroying()) {
            bomb->SetActive(true);
            return bomb;
        }
    }
    Object* bomb = engine::Instantiate(path);
    if (bomb) bomb->AddComponent<PoolAutoRecycle>();
    return bomb;
}

void GamePoolManager::RecycleBomb(Object* bomb) {
    if (!bomb || bomb->destroying()) return;
    // Bombs are not in idle_, so the list itself is searched to keep one from entering twice.
    if (std::find(List_bomb.begin(), List_bomb.end(), engine::Ref<Object>(bomb)) != List_bomb.end()) return;
    List_bomb.emplace_back(bomb);
    bomb->SetActive(false);
    bomb->transform()->SetParent(GetBombListParent()->transform(), true);
}

size_t GamePoolManager::IdleCount(const std::string& key) const {
    auto it = Dic_Pool.find(key);
    if (it == Dic_Pool.end()) return 0;
    // Destroyed copies stay listed until Take reaches them: 3 entries with 1 destroyed count as 2.
    return static_cast<size_t>(std::count_if(it->second.begin(), it->second.end(), [](const auto& r) {
        return r && !r->destroying();
    }));
}

bool GamePoolManager::IsIdle(const Object* copy) const { return copy && idle_.count(copy->id()); }

void GamePoolManager::Update() { ReturnOrphans(); }

void GamePoolManager::ReturnOrphans() {
    // Collected first and recycled after the loop, because GiveBack erases from users_ and would
    // invalidate the iterator in use.
    std::vector<Object*> orphans;
    for (auto it = users_.begin(); it != users_.end();) {
        Object* copy = it->second.copy.get();
        Object* user = it->second.user.get();
        if (!copy || copy->destroying()) {
            it = users_.erase(it);
            continue;
        }
        if (!user || user->destroying()) orphans.push_back(copy);
        ++it;
    }
    for (Object* copy : orphans) Recycle(copy);
}
