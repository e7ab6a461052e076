#include "progress/ProgressScenes.h"

#include <memory>
#include <string>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/rect_transform.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/sprite.h"
#include "field/GameLayers.h"
#include "play/SoundBase.h"
#include "progress/ButtonExtension.h"
#include "progress/Development_shoedebug.h"
#include "progress/GameRoot.h"
#include "progress/InitScript.h"
#include "progress/LIFESAddCounter.h"
#include "progress/LevelEditorBase.h"
#include "progress/LevelPanels.h"
#include "progress/LevelsMapScene.h"
#include "progress/MGameDataInfo.h"
#include "progress/MainMenuPanel.h"
#include "progress/StandInPanel.h"
#include "progress/TextureManager.h"
#include "progress/UIManager.h"
#include "progress/UiBuild.h"
#include "progress/loadingPage.h"
#include "progress/loadingPanel.h"
#include "shared/SceneNames.h"

namespace progress {

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using uibuild::Box;
using uibuild::Label;
using uibuild::TextButton;

constexpr Color kPlayGreen = Color::Hex(0x38a169);
constexpr Color kButtonBlue = Color::Hex(0x3182ce);
constexpr Color kPanelBack = Color::Hex(0x1a365d, 0.95f);
constexpr Color kDim = Color(0, 0, 0, 0.55f);

Object* MakeCamera(const char* name, Color background) {
    Object* o = engine::CreateObject(name);
    o->transform()->SetPosition({0, 0, -10});
    auto* cam = o->AddComponent<engine::Camera>();
    cam->orthographicSize = 6.4f;
    cam->backgroundColor = background;
    o->SetTag("MainCamera");
    return o;
}

// Sets the source to loop and marks it as music, but makes no play call itself.
engine::AudioSource* Music(Object* o, const std::string& clip) {
    auto* source = o->AddComponent<engine::AudioSource>();
    source->clip = engine::AudioClip::Load(clip);
    source->loop = true;
    source->music = true;
    return source;
}

// The clip is made on the first call and kept in a static, so both loading looks share one object.
// A change made to it for one of them would show in the other.
std::shared_ptr<engine::AnimationClip> PulseClip() {
    static std::shared_ptr<engine::AnimationClip> clip;
    if (!clip) {
        clip = std::make_shared<engine::AnimationClip>();
        clip->name = "LoadingPulse";
        clip->length = 1.2f;
        clip->loop = true;
        // Alpha falls from 1 to 0.35 at 0.6 s, half the length, and is back at 1 at 1.2 s. The
        // first and last values are equal, so the loop restarts without a jump.
        clip->AddCurve("", engine::AnimProperty::Alpha, {{0, 1}, {0.6f, 0.35f}, {1.2f, 1}});
    }
    return clip;
}

/// "Loading" pulsing over a dim screen with a turning bubble: the look of both loading objects.
void LoadingLook(Object* root, bool withCircle) {
    root->AddComponent<engine::Image>()->SetColor(Color::Hex(0x102a43));
    // The panel's first child carries its frame animation.
    engine::Text* text = Label(root->transform(), "LoadingAni", {0, -140}, {500, 80}, "Loading...", 44);
    text->gameObject()->AddComponent<engine::Animation>()->clips.push_back(PulseClip());
    if (withCircle) {
        engine::Image* circle = Box(root->transform(), "loadingCircle", {0, 40}, {150, 150}, Color::White(),
                                    "Sprites/Balls/ball_yellow");
        circle->raycastTarget = false;
    }
}

// --- the start screen ---

Object* Switch(engine::Transform* parent, const char* name, Vec2 pos, const char* key,
               void (loadingPage::*toggle)(Object*), loadingPage* page) {
    Object* b = Box(parent, name, pos, {200, 90}, kButtonBlue)->gameObject();
    Label(b->transform(), "Text", {0, 0}, {200, 90}, name, 36);
    Object* off = Box(b->transform(), "Off", {0, 0}, {200, 90}, Color::Hex(0x9b2c2c, 0.85f))->gameObject();
    // The cover is as large as the button, 200 by 90, and lies over it. If it took raycasts, it
    // would stand between the finger and the button while the switch is off.
    off->GetComponent<engine::Image>()->raycastTarget = false;
    Label(off->transform(), "Text", {0, 0}, {200, 90}, std::string(name) + " off", 30);
    // Each switch shows what is stored; a fresh install has both on.
    off->SetActive(engine::Settings::GetInt(key, 1) == 0);
    ButtonExtension::CheckButtongAttribute(b->transform());
    // The callback outlives this function, so it keeps Ref handles and tests both before the call;
    // it does nothing once either reads as empty.
    engine::Ref<loadingPage> hold = page;
    engine::Ref<Object> mark = off;
    // `toggle` points to a loadingPage method, SoundOff or MusicOff, and receives the "off" mark
    // as its argument, so one builder serves both switches.
    ButtonExtension::SettingButton(b->transform(), [hold, mark, toggle] {
        if (hold && mark) (hold.get()->*toggle)(mark.get());
    });
    return b;
}

// The canvas children are made from back to front: the loader, the start screen, then Settings.
// Settings hangs from the canvas and not from startScreen, so the start screen's CanvasGroup does
// not cover the two switches.
void BuildLoading() {
    MakeCamera(scene_names::kMainCamera, Color::Hex(0x102a43));
    Object* canvas = engine::CreateObject("Canvas_load");
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 10;
    canvas->AddComponent<engine::RectTransform>()->sizeDelta = {720, 1280};
    Music(canvas, "Sounds/Music/StartScreen");
    auto* page = canvas->AddComponent<loadingPage>();

    // Drawn under the start screen: it shows as the screen fades out.
    Object* loader = uibuild::Fill(canvas->transform(), "loadingPanel");
    LoadingLook(loader, true);
    auto* panel = loader->AddComponent<loadingPanel>();
    // Only this loader gets these two flags; the loading panel built from the template leaves them
    // untouched.
    panel->dontDestroy = true;
    panel->isAutoFadeOut = false;

    Object* screen = uibuild::Fill(canvas->transform(), "startScreen");
    // One group lets the whole start screen fade together, instead of changing the alpha of each
    // graphic below it.
    screen->AddComponent<engine::CanvasGroup>();
    Box(screen->transform(), "Background", {0, 0}, {720, 1280}, Color::Hex(0x2c5282));
    Box(screen->transform(), "Glow", {0, 260}, {720, 640}, Color::Hex(0x4299e1, 0.35f))->raycastTarget = false;
    struct Deco {
        const char* sprite;
        Vec2 at;
        float size;
    };
    const Deco decos[] = {{"Sprites/Balls/ball_red", {-230, 470}, 130}, {"Sprites/Balls/ball_yellow", {-60, 520}, 100},
                          {"Sprites/Balls/ball_green", {110, 480}, 120}, {"Sprites/Balls/ball_violet", {250, 530}, 90},
                          {"Sprites/Balls/ball_blue", {-270, 120}, 80},  {"Sprites/Balls/ball_red", {270, 90}, 70}};
    // `size` is used for both width and height, so each bubble is square: the one at x -230 with
    // size 130 spans x -295 to -165. Bubbles take no raycasts, as they are only decoration.
    for (const Deco& d : decos)
        Box(screen->transform(), "Bubble", d.at, {d.size, d.size}, Color::White(), d.sprite)->raycastTarget = false;
    Label(screen->transform(), "Title", {0, 300}, {680, 150}, "Bubbles", 120);
    Label(screen->transform(), "Subtitle", {0, 200}, {680, 60}, "pop them all", 38, Color::Hex(0xbee3f8));
    engine::Ref<loadingPage> hold = page;
    TextButton(screen->transform(), "Play", {0, -120}, {380, 130}, kPlayGreen, "Play", [hold] {
        if (hold) hold->clickPlay();
    });
    TextButton(screen->transform(), "btn_loginFB", {0, -290}, {380, 90}, kButtonBlue, "Log in", [] {});

    Object* settings = uibuild::Rect(canvas->transform(), "Settings", {0, -470}, {480, 100});
    // The switches are 200 wide and centred at x -115 and 115, so their inner edges lie at -15 and
    // 15, with a gap of 30 between them.
    Switch(settings->transform(), "Sound", {-115, 0}, "Sound", &loadingPage::SoundOff, page);
    Switch(settings->transform(), "Music", {115, 0}, "Music", &loadingPage::MusicOff, page);

    engine::CreateObject("Canvas2")->AddComponent<Development_shoedebug>();
}

// --- the map ---

void BuildMap() {
    // The result of GetComponent is dereferenced without a test, which relies on BuildUIManage
    // adding a TextureManager. The picture lists are filled before the map is built, so they are
    // in place for anything there that asks for a sprite.
    progress::FillTextureManager(*BuildUIManage()->GetComponent<TextureManager>());
    BuildLevelsMap();
    Music(engine::CreateObject("Music"), "Sounds/Music/Map");
    Object* keeper = engine::CreateObject("InitScript");
    // The source is added first, so it is already on the object when SoundBase and InitScript join
    // it.
    keeper->AddComponent<engine::AudioSource>();
    auto* sounds = keeper->AddComponent<SoundBase>();
    sounds->click = engine::AudioClip::Load("Sounds/Base/click");
    sounds->coins = engine::AudioClip::Load("Sounds/Base/coins");
    sounds->hit = engine::AudioClip::Load("Sounds/Base/hit");
    sounds->gameOver = engine::AudioClip::Load("Sounds/Base/gameOver");
    sounds->swish = {engine::AudioClip::Load("Sounds/Base/swish_1"), engine::AudioClip::Load("Sounds/Base/swish_2")};
    sounds->StartMusic = {engine::AudioClip::Load("Sounds/Base/StartMusic_1")};
    keeper->AddComponent<InitScript>();
}

// --- panels ---

/// A panel's root: it fills the canvas, dims what lies under it and takes the taps there.
template <class P>
P* PanelRoot(const char* name, bool dim) {
    Object* root = engine::CreateObject(name);
    auto* rt = root->AddComponent<engine::RectTransform>();
    // The root has no parent yet. With its anchors at opposite corners and a size delta of zero,
    // it takes the size of whatever parent it is put under.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->sizeDelta = {0, 0};
    // The dim is the root's first child, so the content that callers add later is drawn over it.
    if (dim) Box(root->transform(), "Dim", {0, 0}, {720, 1280}, kDim);
    return root->AddComponent<P>();
}

Object* BuildLoadingPanel() {
    // No dim is needed here, since LoadingLook puts a background image on the root itself.
    auto* panel = PanelRoot<loadingPanel>("loadingPanel", false);
    LoadingLook(panel->gameObject(), false);
    return panel->gameObject();
}

Object* BuildMainMenuPanel() {
    auto* panel = PanelRoot<MainMenuPanel>("MainMenuPanel", false);
    // The layout is 1280 tall, so its top edge is 640 above the centre. A bar 90 tall centred at
    // 595 reaches 595 + 45 = 640 and sits flush with that edge.
    Object* bar = Box(panel->transform(), "panel", {0, 595}, {720, 90}, kPanelBack)->gameObject();
    Box(bar->transform(), "GemIcon", {-290, 0}, {60, 60}, Color::White(), "Sprites/HUD/icon_Gems")->raycastTarget = false;
    panel->gemsText = Label(bar->transform(), "Gems", {-190, 0}, {140, 60}, "0", 36);
    // The lives: the heart with the count, and beside it the refill countdown.
    Object* lives = uibuild::Rect(bar->transform(), "LifeArea", {160, 0}, {360, 90});
    Object* heart = Box(lives->transform(), "heart", {-120, 0}, {64, 60}, Color::White(), "Sprites/HUD/icon_Lifes")
                        ->gameObject();
    heart->GetComponent<engine::Image>()->raycastTarget = false;
    panel->livesText = Label(heart->transform(), "Text", {0, 0}, {64, 60}, "0", 30);
    // The count and this mark share one spot on the heart, so only one of them may be shown at a
    // time. The counted form is the starting state, here and in the area beside the heart.
    Label(heart->transform(), "unlimited", {0, 0}, {64, 60}, "oo", 30)->gameObject()->SetActive(false);
    Object* area = uibuild::Rect(lives->transform(), "area", {60, 0}, {240, 60});
    Label(area->transform(), "txt_unlimited", {0, 0}, {240, 60}, "", 30)->gameObject()->SetActive(false);
    Label(area->transform(), "Text", {0, 0}, {240, 60}, "", 32)->gameObject()->AddComponent<LIFESAddCounter>();
    return panel->gameObject();
}

/// The start panel's Play: back to the map's panel, which pauses, and the level loads.
void PlayLevel() {
    UIManager& ui = UIManager::Instance();
    ui.PopPanel(true);
    // This has to follow the pop: before it, the top of the stack would still be the start panel
    // and not the map's panel.
    ui.PauseTopPanel();
    // The load type is a static that keeps its last value, so it is set before the push; a panel
    // reading it on opening would otherwise see the previous load's type.
    loadingPanel::NextLoadType = loadingPanel::LoadpanelType::game;
    ui.PushPanel(UIPanelType::loadingPanel);
}

/// Leaves the level for the map through the loading panel, after a win or a loss.
void BackToMap(bool won) {
    // The result is stored before the panels change, so it is already there when the map loads.
    MGameDataInfo::LastLevelIsWin(won);
    loadingPanel::NextLoadType = loadingPanel::LoadpanelType::map;
    UIManager::Instance().PopPanel(false);
    UIManager::Instance().PushPanel(UIPanelType::loadingPanel);
}

// Returns the action without running it; StandInPanel keeps it in `close` and calls it from
// ButtonCloseLogic when the button is tapped.
std::function<void()> StandInClose(UIPanelType type) {
    switch (type) {
        case UIPanelType::GameStarPanel: return PlayLevel;
        case UIPanelType::GameCountPanel: return [] { BackToMap(true); };
        case UIPanelType::GameFaildPanel: return [] { BackToMap(false); };
        // Closing this panel does not leave the level yet. It gives way to GameFaildPanel, and
        // only closing that one records the loss and loads the map.
        case UIPanelType::ContinuePanel:
            return [] {
                UIManager::Instance().PopPanel(false);
                UIManager::Instance().PushPanel(UIPanelType::GameFaildPanel);
            };
        default: return [] { UIManager::Instance().PopPanel(true); };
    }
}

Object* BuildStandInPanel(UIPanelType type) {
    std::string name = EnumName(type);
    auto* panel = PanelRoot<StandInPanel>(name.c_str(), true);
    panel->close = StandInClose(type);
    Object* box = Box(panel->transform(), "Panel", {0, 0}, {540, 380}, kPanelBack)->gameObject();
    Label(box->transform(), "Title", {0, 90}, {500, 80}, name, 40);
    engine::Ref<StandInPanel> hold = panel;
    // One flag picks the button's name, colour and caption: GameStarPanel gets a green "Play"
    // called PlayBtn, the other types a blue "OK" called CloseBtn. Both call ButtonCloseLogic, so
    // the difference in effect comes from `close` alone.
    bool play = type == UIPanelType::GameStarPanel;
    TextButton(box->transform(), play ? "PlayBtn" : "CloseBtn", {0, -100}, {260, 100}, play ? kPlayGreen : kButtonBlue,
               play ? "Play" : "OK", [hold] {
                   if (hold) hold->ButtonCloseLogic();
               });
    return panel->gameObject();
}

Object* BuildToast() {
    Object* toast = Box(nullptr, "popMessage", {0, 0}, {560, 96}, Color::Hex(0x1a202c, 0.9f))->gameObject();
    // The toast's box and its heart take no raycasts, so a message does not block buttons beneath
    // them.
    toast->GetComponent<engine::Image>()->raycastTarget = false;
    // The text is shifted right by 30 to make room for the heart: it spans x -210 to 270, and the
    // heart spans -270 to -210.
    Label(toast->transform(), "Text", {30, 0}, {480, 80}, "", 30);
    Box(toast->transform(), "img_heart", {-240, 0}, {60, 60}, Color::White(), "Sprites/HUD/icon_Lifes")->raycastTarget =
        false;
    return toast;
}

void RegisterPanel(UIPanelType type, engine::TemplateBuilder builder) {
    std::string path = "UIPanel/" + EnumName(type);
    if (!engine::Templates::Has(path)) engine::Templates::Register(path, std::move(builder));
}

}  // namespace

Object* BuildUIManage() {
    Object* ui = engine::CreateObject(scene_names::kUIManage);
    // On the screen layer: in a level the UI cameras draw and hit-test only that layer.
    ui->SetLayer(GameLayers::UI);
    // The start canvas uses order 10, so 100 sorts the panels above it.
    ui->AddComponent<engine::Canvas>()->sortingOrder = 100;
    ui->AddComponent<engine::RectTransform>()->sizeDelta = {720, 1280};
    ui->AddComponent<GameRoot>();
    ui->AddComponent<TextureManager>();
    return ui;
}

void RegisterProgressScenes() {
    // The app root starts before everything else of the map.
    engine::ExecutionOrder::Set<GameRoot>(-100);
    engine::SceneManager::Register("loading", BuildLoading);
    engine::SceneManager::Register("map", BuildMap);
    engine::Templates::Register("UIPanel/loadingPanel", BuildLoadingPanel);
    RegisterPanel(UIPanelType::MainMenuPanel, BuildMainMenuPanel);
    engine::Templates::Register("GamePrefab/popMessage", BuildToast);
    engine::Templates::Register("LevelEditorBase", [] {
        Object* o = engine::CreateObject("LevelEditorBase");
        o->AddComponent<LevelEditorBase>();
        return o;
    });
}

void RegisterPanelStandIns() {
    // Types that have a real template are visited too, and RegisterPanel skips them. The builder
    // captures `type` by value because it can run long after the loop has ended.
    for (UIPanelType type : EnumValues<UIPanelType>())
        RegisterPanel(type, [type] { return BuildStandInPanel(type); });
}

}  // namespace progress
