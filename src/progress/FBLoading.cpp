#include "progress/FBLoading.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "progress/mFunctionManager.h"

void FBLoading::Start() {
    for (const char* name : {"UIManage", "mFunctionManager"})
        if (engine::Object* o = engine::Find(name)) engine::Destroy(o);
    engine::Log::Warning("LoadingScense");
    StartCoroutine(mFunctionManager::IE_delayAction([] { engine::SceneManager::LoadScene("map"); }, 1.0f));
}
