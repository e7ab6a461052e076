#include "play/PlayTemplates.h"

#include <string>

#include "engine/scene.h"
#include "progress/BasePanel.h"

namespace play {

void RegisterPlayTemplates() {
    for (const char* name : {"GameCountPanel", "ContinuePanel", "GameFaildPanel"}) {
        std::string path = std::string("UIPanel/") + name;
        if (engine::Templates::Has(path)) continue;
        engine::Templates::Register(path, [name] {
            engine::Object* o = engine::CreateObject(name);
            o->AddComponent<BasePanel>();
            return o;
        });
    }
    if (!engine::Templates::Has("GameAnimaionPrefab/Win"))
        engine::Templates::Register("GameAnimaionPrefab/Win", [] { return engine::CreateObject("Win"); });
}

}  // namespace play
