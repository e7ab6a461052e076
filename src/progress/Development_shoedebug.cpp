/*
 * Awake prepares the services, the game data and the persistence of this object; Start then works
 * on the shared effect source alone.
 */
#include "progress/Development_shoedebug.h"

#include "engine/audio.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "field/GameConfiguration.h"
#include "online/mGameDate.h"
#include "online/mServer.h"
#include "play/SoundBase.h"
#include "progress/MGameDataInfo.h"
#include "services/SDKManager.h"

void Development_shoedebug::Awake() {
    if (GameConfiguration::Version_Debug) {
        mServer::Instance()->SetTaskSystem_level(mServer::GetUserID(), "0", nullptr);
        // Levels below the test number get 3 stars and the rest up to 100 get 0: with 30, levels 1
        // to 29 are starred.
        for (int level = 1; level <= 100; ++level)
            MGameDataInfo::SetStarForLvel(level, level < GameConfiguration::Test_Version2_levelNumber ? 3 : 0);
    }
    SDKManager::BeforeUseCall();
    mGameDate::UpdateGameData(nullptr);
    engine::DontDestroyOnLoad(gameObject());
}

void Development_shoedebug::Start() {
    // No effect holder in the scene leaves the start-up going, silent.
    SoundBase* sounds = SoundBase::Instance.get();
    engine::AudioSource* source = sounds ? sounds->GetAudioSource() : nullptr;
    if (!source) return;
    // Both settings must agree to mute; with neither stored, the defaults 1 and 0 give full
    // volume.
    bool off = engine::Settings::GetInt("Music", 1) <= 0 && engine::Settings::GetInt("Lauched", 0) != 0;
    source->volume = off ? 0.0f : 1.0f;
    SoundBase::PlayOnce(&SoundBase::StartMusic, 0);
}
