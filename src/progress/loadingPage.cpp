/*
 * Prepares the saved game and the services in Awake, then starts the music and wires the login
 * button in Start. Play locks the screen, fades it and hands over to the loadingPanel component on
 * the child object, which changes the scene. The two switches store their state in the settings as
 * 1 for on and 0 for off, while the visible "off" mark shows the opposite.
 */
#include "progress/loadingPage.h"

#include "engine/canvas.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/settings.h"
#include "engine/tween.h"
#include "field/GameConfiguration.h"
#include "field/LevelData.h"
#include "online/mGameDate.h"
#include "play/AudioManager.h"
#include "progress/ButtonExtension.h"
#include "progress/GetGameData.h"
#include "progress/MGameDataInfo.h"
#include "progress/loadingPanel.h"
#include "services/SDKManager.h"

void loadingPage::Awake() {
    // A test build starts with every level won; the game itself never is one.
    if (GameConfiguration::Version_Debug)
        for (int level = 1; level <= LevelData::MaxLevel; ++level) MGameDataInfo::SetStarForLvel(level, 3);
    // Fetched in Awake so that Start, which runs later, can already play it.
    audioS = GetComponent<engine::AudioSource>();
    SDKManager::BeforeUseCall();
    GetGameData::FristUpdateGameData();
    mGameDate::UpdateGameData(nullptr);
}

void loadingPage::Start() {
    // A missing setting counts as 1, so the music plays until the player switches it off.
    if (engine::Settings::GetInt("Music", 1) == 1 && audioS) audioS->Play();
    AudioManager::GetInstance().PlaySound(AudioEnum::button);
    if (engine::Object* login = gameObject()->Find("startScreen/btn_loginFB"))
        ButtonExtension::SettingButton(login->transform(), [] { mGameDate::FacebookLogic(nullptr); });
}

void loadingPage::clickPlay() {
    AudioManager::GetInstance().PlaySound(AudioEnum::button);
    // Moves the settings object far off the screen while leaving it active.
    if (engine::Object* settings = gameObject()->Find("Settings"))
        settings->transform()->SetLocalPosition({-5000, -5000, 0});
    if (engine::Object* screen = gameObject()->Find("startScreen")) {
        auto* group = screen->GetComponent<engine::CanvasGroup>();
        if (!group) group = screen->AddComponent<engine::CanvasGroup>();
        // Input is cut before the fade starts, so a second tap on Play during those 0.2 seconds
        // cannot start another load.
        group->blocksRaycasts = false;
        group->interactable = false;
        engine::Ref<loadingPage> self = this;
        engine::Tween::Fade(group, 0, kFadeOut).OnComplete([self] {
            if (!self) return;
            if (engine::Object* o = self->gameObject()->Find("loadingPanel"))
                if (auto* loader = o->GetComponent<loadingPanel>())
                    loader->startLoad(loadingPanel::TypeSceneLoadingTo::LoadMap);
        });
    }
    if (audioS) audioS->Stop();
}

// The mark's visibility is the state being toggled: if it is showing, sound was off, so 1 is
// stored and the mark is hidden.
void loadingPage::SoundOff(engine::Object* Off) {
    AudioManager::GetInstance().PlaySound(AudioEnum::button);
    if (!Off) return;
    bool wasOff = Off->activeSelf();
    engine::Settings::SetInt("Sound", wasOff ? 1 : 0);
    Off->SetActive(!wasOff);
    engine::Settings::Save();
}

// Toggles by the mark as SoundOff does, but also starts or stops the music at once.
void loadingPage::MusicOff(engine::Object* Off) {
    AudioManager::GetInstance().PlaySound(AudioEnum::button);
    if (!Off) return;
    if (Off->activeSelf()) {
        if (audioS) audioS->Play();
        Off->SetActive(false);
        engine::Settings::SetInt("Music", 1);
    } else {
        if (audioS) audioS->Stop();
        Off->SetActive(true);
        engine::Settings::SetInt("Music", 0);
    }
    engine::Settings::Save();
}
