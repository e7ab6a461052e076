/*
 * Looks each object up by name, skips an absent one, and loads from a coroutine of this component,
 * which must outlive the wait.
 */
#include "progress/FBLoading.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "progress/mFunctionManager.h"
#include "shared/SceneNames.h"

void FBLoading::Start() {
    for (const char* name : {scene_names::kUIManage, "mFunctionManager"})
        if (engine::Object* o = engine::Find(name)) engine::Destroy(o);
    engine::Log::Debug("LoadingScense");
    StartCoroutine(mFunctionManager::IE_delayAction([] { engine::SceneManager::LoadScene("map"); }, 1.0f));
}
