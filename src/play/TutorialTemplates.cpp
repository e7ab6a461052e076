#include "play/TutorialTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/animator.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/camera.h"
#include "engine/graphic.h"
#include "engine/rect_transform.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "field/GameLayers.h"
#include "play/GamePlay.h"
#include "play/LeadPanel.h"
#include "play/Tutorial.h"
#include "progress/AnimationManager.h"
#include "progress/UiBuild.h"
#include "shared/SceneNames.h"
#include "shared/SceneParts.h"

namespace play {

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using scene_parts::Child;
using scene_parts::Look;
using uibuild::Box;
using uibuild::Label;

constexpr char kLeadRes[] = "UIPanel/PanelRes/LeadPanelRes/";
constexpr Color kInk = Color::Hex(0x2a1850);
constexpr Color kButtonGreen = Color::Hex(0x38a169);

using P = engine::AnimProperty;
using Keys = std::vector<engine::AnimationClip::Key>;

/// A looping clip on `o`, moving its child `path` by the offsets given (from its laid-out place).
void Loop(Object* o, const std::string& name, const std::string& path, const Keys& dx, const Keys& dy, float length,
          const Keys& alpha = {}) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->loop = true;
    if (!dx.empty()) clip->AddCurve(path, P::PositionX, dx);
    if (!dy.empty()) clip->AddCurve(path, P::PositionY, dy);
    if (!alpha.empty()) clip->AddCurve(path, P::Alpha, alpha);
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->states.push_back({name, clip, 1});
    controller->defaultState = name;
    o->AddComponent<engine::Animator>()->controller = controller;
}

engine::Image* Picture(Object* parent, const std::string& name, Vec2 at, Vec2 size, const std::string& sprite) {
    engine::Image* image = Box(parent->transform(), name, at, size, Color::White(), sprite);
    image->raycastTarget = false;
    return image;
}

/// A full-screen window: a black cover of `alpha` that takes the taps outside its marked spots.
Object* WindowRoot(const std::string& name, float alpha) {
    Object* root = engine::CreateObject(name);
    auto* rt = root->AddComponent<engine::RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->sizeDelta = {0, 0};
    root->AddComponent<engine::Image>()->SetColor({0, 0, 0, alpha});
    return root;
}

/// The tutorial's guide talking: its picture and a speech bubble with the text.
Object* Speech(Object* parent, const std::string& name, Vec2 at, const std::string& text, float width = 470) {
    Object* o = uibuild::Rect(parent->transform(), name, at, {width + 170, 230});
    Picture(o, "Guide", {-width / 2 - 20, -20}, {150, 170}, "Sprites/People/Like");
    Object* bubble = Picture(o, "TextShow", {70, 10}, {width, 200}, "Sprites/Tutorial/speech")->gameObject();
    // The texts break their own lines.
    Label(bubble->transform(), "Text", {8, 0}, {width - 40, 170}, text, 26, kInk)->wrap = false;
    return o;
}

/// The hand that taps a spot: it bobs towards the spot and back.
Object* TappingHand(Object* parent, Vec2 at) {
    Object* o = uibuild::Rect(parent->transform(), "Finger", at, {110, 140});
    Picture(o, "Hand", {0, 0}, {110, 140}, "Sprites/Tutorial/hand");
    Loop(o, "Tap", "Hand", {{0, 0}, {0.4f, -12}, {0.8f, 0}}, {{0, 0}, {0.4f, 22}, {0.8f, 0}}, 0.8f);
    return o;
}

/// A ring round a marked spot that takes the press.
Object* Spot(Object* parent, const std::string& name, Vec2 at, float size) {
    Object* o = uibuild::Rect(parent->transform(), name, at, {size, size});
    Picture(o, "Ring", {0, 0}, {size, size}, "Sprites/Tutorial/ring");
    return o;
}

/// The swap hint: the swap sign between the two launcher bubbles fades in, turns and beats twice,
/// then fades out. It waits inactive; the idle hint shows it by switching it off and on.
Object* BuildChangeAni() {
    Object* hint = engine::CreateObject("ChangeAni");
    Object* sign = Child(hint, "Sign", {-0.55f, 0.62f, 0});
    Look(sign, "Sprites/Level/Change", {0.55f, 0.55f}, 120);
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "ChangeAni";
    clip->length = 2.4f;
    clip->AddCurve("Sign", P::Alpha, {{0, 0}, {0.25f, 1}, {2.0f, 1}, {2.4f, 0}});
    const Keys beat{{0, 0.6f}, {0.3f, 1}, {0.7f, 1.25f}, {1.0f, 1}, {1.4f, 1.25f}, {1.7f, 1}, {2.4f, 1}};
    clip->AddCurve("Sign", P::ScaleX, beat);
    clip->AddCurve("Sign", P::ScaleY, beat);
    clip->AddCurve("Sign", P::Rotation, {{0, 0}, {1.7f, -360}, {2.4f, -360}});
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->states.push_back({"ChangeAni", clip, 1});
    controller->defaultState = "ChangeAni";
    hint->AddComponent<engine::Animator>()->controller = controller;
    hint->SetActive(false);
    return hint;
}

// ---- the panel and its windows -----------------------------------------------------------------

/// The tutorial panel: the hint window's parts (hidden until a mode is set) and the panel.
Object* BuildLeadPanel() {
    Object* root = engine::CreateObject("LeadPanel");
    auto* rt = root->AddComponent<engine::RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->sizeDelta = {0, 0};
    Box(root->transform(), "BG", {0, 0}, {720, 1280}, {0, 0, 0, 0.7f})->gameObject()->SetActive(false);
    Picture(root, "OtherBG", {0, 0}, {200, 200}, "Sprites/Tutorial/ring")->gameObject()->SetActive(false);
    Speech(root, "People", {0, 347}, "")->SetActive(false);
    uibuild::TextButton(root->transform(), "ContinueBtn", {0, -420}, {260, 96}, kButtonGreen, "Continue", [] {})
        ->SetActive(false);
    Picture(root, "Finger", {0, 0}, {110, 140}, "Sprites/Tutorial/hand")->gameObject()->SetActive(false);

    auto* panel = root->AddComponent<LeadPanel>();
    const std::string res = kLeadRes;
    panel->LevelLead_1 = res + "LevelLead_1";
    panel->Lead2 = res + "Lead2";
    panel->Lead3Windows.path = res + "Lead3Windows";
    panel->Lead7Windows.path = res + "Lead7Windows";
    panel->Lead8Windows.path = res + "Lead8Windows";
    panel->PropSprite = {"Sprites/HUD/icon_ColorBallBoost", "Sprites/HUD/icon_FiveBallsBoost",
                         "Sprites/HUD/icon_FireBallBoost"};
    panel->ElementSprite = {"", "Sprites/Balls/ball_bluemisty", "Sprites/Balls/ball_bomb", "Sprites/Balls/ball_lightning"};
    return root;
}

/// Level 1: what a shot is (child 0 "Step1" with its OK button), then the tap that shoots (child 1
/// "Step2": the field above the launcher, where the hand swipes up to).
Object* BuildLevelLead1() {
    Object* root = WindowRoot("LevelLead_1", 0.7f);
    Object* first = uibuild::Fill(root->transform(), "Step1");
    Speech(first, "People", {0, 160}, "Tap where you want your\nbubble to go, then let go\nto shoot it!");
    uibuild::TextButton(first->transform(), "btn", {0, -60}, {260, 100}, kButtonGreen, "OK", [] {});
    first->SetActive(false);
    // Its centre lies just right of straight above the launcher (a shot straight up is no aim), on
    // the field's lowest bubbles.
    Object* second = uibuild::Rect(root->transform(), "Step2", {12, 160}, {696, 720});
    second->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    second->AddComponent<engine::Button>();
    Label(second->transform(), "Text", {0, 300}, {640, 80}, "Tap up here to shoot!", 36)->outlineWidth = 3;
    Object* hand = uibuild::Rect(second->transform(), "Finger", {0, 0}, {110, 140});
    Picture(hand, "Hand", {0, 0}, {110, 140}, "Sprites/Tutorial/hand");
    Loop(hand, "Swipe", "Hand", {{0, 30}, {1.2f, 10}, {1.6f, 10}}, {{0, -380}, {1.2f, -40}, {1.6f, -40}}, 1.6f,
         {{0, 0}, {0.2f, 1}, {1.3f, 1}, {1.6f, 0}});
    second->SetActive(false);
    return root;
}

/// Level 2: the swap; "Step/Point" is placed on the launcher's swap area when shown.
Object* BuildLead2() {
    Object* root = WindowRoot("Lead2", 0.01f);
    Object* step = uibuild::Fill(root->transform(), "Step");
    Speech(step, "People", {0, 120}, "Tap the launcher to swap\nyour two bubbles and pick\nthe colour you need!");
    Object* point = Spot(step, "Point", {0, -420}, 150);
    point->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    point->AddComponent<engine::Button>();
    TappingHand(point, {40, -70});
    return root;
}

/// Level 3: the shot off the wall. "Line/Point1" are the dots from the launcher to the wall,
/// "Line/Point2" those from the wall up to the bubble, the first of them "point (16)" the marked
/// point at the wall; all are laid out when the window is shown.
Object* BuildLead3Windows() {
    Object* root = WindowRoot("Lead3Windows", 0.01f);
    Speech(root, "People", {0, 430}, "Bounce your bubble off the\nwall to reach the bubbles\nup high!");
    Object* line = uibuild::Fill(root->transform(), "Line");
    Object* first = uibuild::Fill(line->transform(), "Point1");
    for (int i = 0; i < 12; ++i) Picture(first, "point (" + std::to_string(i) + ")", {0, 0}, {22, 22}, "Sprites/Level/line_dot");
    Object* second = uibuild::Fill(line->transform(), "Point2");
    Object* mark = Spot(second, "point (16)", {0, 0}, 90);
    Box(mark->transform(), "Image", {0, 0}, {120, 120}, {0, 0, 0, 0});
    for (int i = 17; i < 23; ++i) Picture(second, "point (" + std::to_string(i) + ")", {0, 0}, {22, 22}, "Sprites/Level/line_dot");
    TappingHand(root, {0, 0});
    return root;
}

/// Level 7: the moves and the goal under the spotlight; a release anywhere goes on.
Object* BuildLead7Windows() {
    Object* root = WindowRoot("Lead7Windows", 0.01f);
    Speech(root, "People", {0, 80}, "Every shot costs a move.\nClear the top row before\nyour moves run out!");
    Label(root->transform(), "Tap", {0, -140}, {600, 70}, "Tap to play", 34)->outlineWidth = 3;
    return root;
}

/// Levels 8, 13, 18: child 0 "Step" shows the boost, child 1 "Step2" the tap on its button
/// ("Shade", placed on the button when shown, with the tap area "ClickArea").
Object* BuildLead8Windows() {
    Object* root = WindowRoot("Lead8Windows", 0.7f);
    Object* step = uibuild::Fill(root->transform(), "Step");
    Picture(step, "Frame", {0, 60}, {560, 640}, "Sprites/Tutorial/card");
    Object* bg = Picture(step, "prop_bg", {0, 230}, {190, 190}, "Sprites/Tutorial/ring")->gameObject();
    Picture(bg, "ball", {0, 0}, {130, 130}, "Sprites/HUD/icon_ColorBallBoost");
    Label(step->transform(), "Text", {0, 80}, {500, 70}, "", 44, kInk);
    Label(step->transform(), "Text (1)", {0, 0}, {480, 90}, "", 30, kInk);
    Label(step->transform(), "Free", {0, -70}, {480, 60}, "Free in this level!", 28, Color::Hex(0x38a169));
    uibuild::TextButton(step->transform(), "btn", {0, -170}, {240, 96}, kButtonGreen, "OK", [] {});
    step->SetActive(false);
    Object* second = uibuild::Fill(root->transform(), "Step2");
    Speech(second, "People", {0, -120}, "Tap the boost to use it!");
    Object* shade = Spot(second, "Shade", {0, -380}, 120);
    Box(shade->transform(), "ClickArea", {0, 0}, {110, 110}, {0, 0, 0, 0});
    TappingHand(shade, {30, -70});
    second->SetActive(false);
    return root;
}

/// The bubble on the special-bubble card, with the arrow "guide" that points at it.
Object* BuildElementBall() {
    Object* ball = engine::CreateObject("ElementBall");
    ball->AddComponent<engine::RectTransform>()->sizeDelta = {96, 96};
    auto* image = ball->AddComponent<engine::Image>();
    image->sprite = engine::Sprite::Load("Sprites/Balls/ball_stone");
    image->raycastTarget = false;
    Object* guide = uibuild::Rect(ball->transform(), "guide", {0, 90}, {48, 64});
    Picture(guide, "Arrow", {0, 0}, {48, 64}, "Sprites/Tutorial/arrow");
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Arrow_animation";
    clip->length = 0.8f;
    clip->loop = true;
    clip->AddCurve("Arrow", P::PositionY, {{0, 0}, {0.4f, -16}, {0.8f, 0}});
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->states.push_back({"Arrow_animation", clip, 1});
    guide->AddComponent<engine::Animator>()->controller = controller;
    return ball;
}

/// The special-bubble card of levels 21, 41, 61, 76; a tap anywhere on it goes on.
Object* BuildAddElementLead() {
    Object* root = WindowRoot("AddElementLead", 0.7f);
    Picture(root, "Frame", {0, 60}, {600, 820}, "Sprites/Tutorial/card");
    Label(root->transform(), "Title", {0, 400}, {520, 70}, "A new bubble!", 44, kInk);
    Object* ball = engine::Instantiate(LeadPanel::kElementBallPath, root->transform());
    ball->SetName("ElementBall");
    ball->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 200});
    // The card's texts are one line each: they wrap in the bubble.
    Object* people = Speech(root, "People", {0, -120}, "", 400);
    if (auto* text = people->Find("TextShow/Text")->GetComponent<engine::Text>()) text->wrap = true;
    Label(root->transform(), "Tap", {0, -300}, {520, 60}, "Tap to play", 32, kInk);
    return root;
}

}  // namespace

void BuildLead3Click(Object* uiCamera) {
    // Over the panels, with the one tap area that the wall-bounce tutorial places on its mark.
    Object* area = engine::CreateObject("Lead3Click", uiCamera->transform());
    area->SetLayer(GameLayers::UI);
    auto* canvas = area->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 101;
    canvas->SetWorldCamera(uiCamera->GetComponent<engine::Camera>());
    area->AddComponent<engine::RectTransform>();
    Box(area->transform(), "Area", {0, 0}, {120, 120}, {0, 0, 0, 0});
    area->SetActive(false);
}

void BuildTutorialCard(Object* uiCamera) {
    Object* holder = engine::CreateObject("CanvasTutorial");
    holder->SetLayer(GameLayers::UI);
    auto* canvas = holder->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 90;
    canvas->SetWorldCamera(uiCamera->GetComponent<engine::Camera>());
    holder->AddComponent<engine::RectTransform>();
    // Between the field and the launcher, so that the field stays in view.
    Object* card = Box(holder->transform(), "Tutorial", {0, -150}, {660, 290}, Color::White(), "Sprites/UI/panel_small")
                       ->gameObject();
    auto* tutorial = card->AddComponent<Tutorial>();
    tutorial->picture = Picture(card, "Picture", {-200, 10}, {220, 165}, "");
    tutorial->label = Label(card->transform(), "Label", {105, 40}, {400, 150}, "", 24, kInk);
    tutorial->label->wrap = false;
    for (const char* n : {"1", "2", "3", "4", "5", "6", "7", "8", "11", "15", "17", "26", "41"})
        tutorial->pictures.push_back(std::string("Sprites/Tutorial/card_") + n);
    tutorial->labels = Tutorial::kTexts;
    // Low on the screen, where a tap never aims a shot.
    engine::Ref<Object> self = card;
    uibuild::TextButton(card->transform(), "Close", {105, -85}, {200, 72}, kButtonGreen, "Play!", [self] {
        // A level still opening goes on by itself once it has opened.
        GameState s = GamePlay::GameStatus();
        if (s != GameState::BlockedGame && s != GameState::PreTutorial)
            if (Object* canvas = engine::Find(scene_names::kCanvas))
                if (auto* menu = canvas->GetComponent<AnimationManager>()) menu->PlayTutorial();
        if (self) self->SetActive(false);
    });
}

void RegisterTutorialTemplates() {
    engine::Templates::Register("GameAnimaionPrefab/ChangeAni", BuildChangeAni);
    engine::Templates::Register("UIPanel/LeadPanel", BuildLeadPanel);
    const std::string res = kLeadRes;
    engine::Templates::Register(res + "LevelLead_1", BuildLevelLead1);
    engine::Templates::Register(res + "Lead2", BuildLead2);
    engine::Templates::Register(res + "Lead3Windows", BuildLead3Windows);
    engine::Templates::Register(res + "Lead7Windows", BuildLead7Windows);
    engine::Templates::Register(res + "Lead8Windows", BuildLead8Windows);
    engine::Templates::Register(LeadPanel::kElementBallPath, BuildElementBall);
    engine::Templates::Register(LeadPanel::kElementCardPath, BuildAddElementLead);
}

}  // namespace play
