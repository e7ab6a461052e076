#include "progress/mFunctionManager.h"

#include "engine/scene.h"
#include "engine/settings.h"
#include "progress/TextureManager.h"
#include "shared/SceneNames.h"

namespace {
engine::Ref<mFunctionManager> g_instance;
engine::Ref<TextureManager> g_textures;
}

mFunctionManager* mFunctionManager::Instance() {
    if (!g_instance) {
        engine::Object* obj = engine::CreateObject("mFunctionManager");
        g_instance = obj->AddComponent<mFunctionManager>();
        engine::DontDestroyOnLoad(obj);
        if (!mLevelsMap)
            if (engine::Object* map = engine::Find(scene_names::kLevelsMap)) mLevelsMap = map;
    }
    return g_instance.get();
}

engine::Routine mFunctionManager::IE_delayAction(std::function<void()> action, float delayTime) {
    co_await engine::WaitForSeconds(delayTime);
    if (action) action();
    co_await engine::NextFrame();
}

engine::WaitForSeconds mFunctionManager::GetDelayTime(float time) {
    return Dic_delaytime.try_emplace(time, time).first->second;
}

void mFunctionManager::DestroyGameObjcet(engine::Object* obj, float delayTime) {
    if (obj) engine::Destroy(obj, delayTime);
}

TextureManager* mFunctionManager::GetTexturemanager() {
    if (!g_textures)
        if (engine::Object* canvas = engine::Find(scene_names::kUIManage)) g_textures = canvas->GetComponent<TextureManager>();
    return g_textures.get();
}

int mFunctionManager::GetOpenLevel() { return engine::Settings::GetInt("OpenLevel", 0); }

void mFunctionManager::PeopleContral_playStartFly(engine::Object*, std::function<void()> action) {
    if (action) action();
}

void mFunctionManager::Reset() {
    mGameEffecting = GameEffectType::None;
    mGameEffect.reset();
    mLevelsMap.reset();
    Ball_chi_OddNumber = false;
    g_instance.reset();
    g_textures.reset();
}
