#include "field/devtools/TestAudio.h"

#include "engine/input.h"
#include "play/AudioManager.h"

void TestAudio::Update() {
    if (engine::Input::GetKeyDown(engine::Key::S)) AudioManager::GetAudio().PlayByName(EnumName(AudioEnum), IsLoop);
}
