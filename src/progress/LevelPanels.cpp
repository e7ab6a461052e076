/*
 * Builds the level panels in code as trees of named UI objects and registers the builders as
 * templates. Small helpers make single objects, and larger ones combine them into the parts that
 * several panels share, such as the dimmed root, the board and the ranking strip. Each panel
 * builder adds its panel component last, when the children exist. Child names matter, since code
 * such as PopIn finds them by name, and so does the order of the calls, since later siblings draw
 * over earlier ones.
 */
#include "progress/LevelPanels.h"

#include <string>

#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/graphic.h"
#include "engine/rect_transform.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "online/smallRanking.h"
#include "progress/ContinuePanel.h"
#include "progress/GameCountPanel.h"
#include "progress/GameFaildPanel.h"
#include "progress/GameQuitPanel.h"
#include "progress/LivePanel.h"
#include "progress/GameStarPanel.h"
#include "progress/TextureManager.h"

namespace progress {

namespace {

using engine::Object;
using engine::Vec2;

// Used both to register the burst and to tell GameCountPanel which template to use, so the two
// cannot drift apart.
const char* const kStarBurst = "GamePrefab/StarBurst";
// The position here is the index in each panel's midModeIMG, so reordering the names changes which
// picture a mode gets.
const char* const kModes[4] = {"Vertical", "Rounded", "Animals", "CleanAllBall"};
const engine::Color kInk{0.24f, 0.13f, 0.42f, 1};
const engine::Color kOutline{0.16f, 0.09f, 0.31f, 1};

// Adds the "Sprites/" prefix, so the names passed to the helpers here go without it.
std::shared_ptr<engine::Sprite> Picture(const std::string& name) { return engine::Sprite::Load("Sprites/" + name); }

/// A UI object of `size` at `at` from its parent's centre.
Object* Ui(Object* parent, const std::string& name, Vec2 at, Vec2 size) {
    // Without a parent the object becomes a root, as for the panels themselves and the star burst.
    Object* o = engine::CreateObject(name, parent ? parent->transform() : nullptr);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(at);
    return o;
}

/// Covers its parent's whole rectangle.
Object* Stretched(Object* parent, const std::string& name) {
    // With the anchors on the parent's opposite corners, a size of 0 means no difference from the
    // parent, so the object follows it at any screen size.
    Object* o = Ui(parent, name, {0, 0}, {0, 0});
    o->GetComponent<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
    return o;
}

engine::Image* Img(Object* o, const std::string& picture) {
    auto* img = o->AddComponent<engine::Image>();
    // An empty name leaves the image without a sprite, as for "Dim", which is only a flat colour.
    if (!picture.empty()) img->sprite = Picture(picture);
    return img;
}

engine::Text* Label(Object* parent, const std::string& name, Vec2 at, Vec2 size, int fontSize, const std::string& text,
                    engine::Color colour = engine::Color::White(), float outline = 3) {
    auto* t = Ui(parent, name, at, size)->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->bold = true;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->SetColor(colour);
    t->outlineWidth = outline;
    t->outlineColor = kOutline;
    // Text takes no taps, so a caption does not catch those meant for the button under it.
    t->raycastTarget = false;
    return t;
}

Object* ButtonWith(Object* parent, const std::string& name, Vec2 at, Vec2 size, const std::string& picture,
                   const std::string& caption = "") {
    Object* b = Ui(parent, name, at, size);
    Img(b, picture);
    b->AddComponent<engine::Button>();
    // The caption's font is 42% of the button's height, cut to a whole number: a height of 110
    // gives 46. Without a caption no "Text" child is made.
    if (!caption.empty()) Label(b, "Text", {0, 5}, size, static_cast<int>(size.y * 0.42f), caption);
    return b;
}

/// The root of a level panel: the whole screen, dimmed, with "Panel" over it.
Object* PanelRoot(const char* name) {
    // The CanvasGroup sits on the root, so a fade takes the dimming and the dialog together, while
    // PopIn scales "Panel" alone and leaves the dimming at full size. "Dim" is made first so that
    // it stays behind.
    Object* root = Stretched(nullptr, name);
    root->AddComponent<engine::CanvasGroup>();
    Img(Stretched(root, "Dim"), "")->SetColor({0.05f, 0.02f, 0.12f, 0.62f});
    Stretched(root, "Panel");
    return root;
}

/// The level's ranking strip under the panel, with the more and login buttons.
void RankingStrip(Object* panel, float y) {
    // The strip's y is measured from the centre of "Panel", not from the board, so a board of
    // another height needs another y.
    Object* ranking = Ui(panel, "Ranking", {0, y}, {600, 170});
    Img(ranking, "Panels/strip");
    Object* view = Ui(ranking, "Scroll View", {80, 0}, {260, 150});
    Stretched(Stretched(view, "Viewport"), "Content");
    ButtonWith(ranking, "btn_more", {250, 0}, {84, 84}, "Panels/btn_more");
    ButtonWith(ranking, "btn_fb", {-178, 0}, {200, 75}, "UI/button_login");
    ranking->AddComponent<smallRanking>();
}

void ModePictures(std::array<std::shared_ptr<engine::Sprite>, 4>& pictures) {
    for (size_t i = 0; i < 4; ++i) pictures[i] = Picture(std::string("UI/mode_") + kModes[i]);
}

/// The board of a level panel with its level ribbon ("<ribbon>/Text") at the top.
Object* Board(Object* panel, float y, float height, const char* ribbon) {
    Object* main = Ui(panel, "Main", {0, y}, {600, height});
    Img(main, "UI/panel_bg");
    // The ribbon overhangs the board's top edge: at a height of 760 its centre is at 370 and it is
    // 140 high, so it reaches 440, which is 60 above the edge at 380.
    Object* title = Ui(main, ribbon, {0, height / 2 - 10}, {560, 140});
    Img(title, "UI/ribbon");
    Label(title, "Text", {0, 10}, {420, 80}, 46, "Level 1");
    return main;
}

/// Three stars "<prefix>0" .. "<prefix>2" in a shallow arc, the middle one larger.
void StarRow(Object* stars, const std::string& prefix, float side, const char* picture) {
    // For a side of 100 the middle star is 124 wide and sits at (0, 9), the outer ones at (-112,
    // -12) and (112, -12).
    float middle = side * 1.24f;
    const Vec2 at[3] = {{-side * 1.12f, -side * 0.12f}, {0, side * 0.09f}, {side * 1.12f, -side * 0.12f}};
    for (int i = 0; i < 3; ++i) {
        float size = i == 1 ? middle : side;
        Img(Ui(stars, prefix + std::to_string(i), at[i], {size, size}), picture);
    }
}

Object* BuildStartPanel() {
    Object* root = PanelRoot("GameStarPanel");
    Object* panel = root->Find("Panel");
    // The ribbon's name differs between panels: "Image" here and on the fail panel, "Image_level"
    // on the result panel.
    Object* main = Board(panel, 90, 760, "Image");
    StarRow(Ui(main, "stars", {0, 240}, {420, 130}), "star", 100, "UI/star_off");
    Img(Ui(main, "img_pic", {0, 50}, {280, 210}), "UI/mode_Vertical");
    Label(main, "Text_tip", {0, -105}, {520, 60}, 34, "", kInk, 0);
    ButtonWith(main, "Btn", {0, -245}, {300, 112}, "UI/btn_play");
    ButtonWith(main, "CloseBtn", {268, 330}, {96, 96}, "UI/button_close");
    RankingStrip(panel, -415);
    ModePictures(root->AddComponent<GameStarPanel>()->midModeIMG);
    return root;
}

Object* BuildResultPanel() {
    Object* root = PanelRoot("GameCountPanel");
    Object* panel = root->Find("Panel");
    Object* main = Board(panel, 90, 760, "Image_level");
    Object* stars = Ui(main, "stars", {0, 235}, {460, 160});
    // The unlit places (which also hold the bursts), and the lit stars that the reveal brings in.
    StarRow(stars, "star", 120, "UI/star_off");
    // The same side puts each lit star exactly over its unlit place. The prefixes keep the names
    // apart under one parent: "star0" is unlit, "star_0" is lit.
    StarRow(stars, "star_", 120, "UI/star_on");
    Img(Ui(main, "img_pic", {0, 72}, {196, 147}), "UI/mode_Vertical");
    // The record effect first, so that the score draws over its glow.
    Object* record = Ui(main, "Vfx_NewRecord", {0, -165}, {400, 90});
    auto* glow = Img(Ui(record, "Glow", {0, 0}, {220, 220}), "Effects/combo_burst");
    glow->raycastTarget = false;
    // One turn takes 8 s and repeats without end; the linear ease keeps the speed even where one
    // turn meets the next.
    engine::Tween::Rotate(glow->transform(), 360, 8).SetEase(engine::Ease::Linear).SetLoops(-1);
    Img(Ui(record, "Badge", {0, 0}, {372, 100}), "UI/new_record")->raycastTarget = false;
    // Hidden from the start, so a result without a record shows neither glow nor badge unless
    // something switches them on.
    record->SetActive(false);
    Label(Ui(main, "Image_newScore", {0, -24}, {300, 50}), "Text", {0, 0}, {300, 50}, 30, "Score", kInk, 0);
    Label(main, "Text_score", {0, -82}, {420, 80}, 66, "0", kInk, 0);
    ButtonWith(main, "RePlayBtn", {-140, -275}, {256, 96}, "UI/btn_retry");
    ButtonWith(main, "NextBtn", {140, -275}, {256, 96}, "UI/btn_next");
    ButtonWith(main, "CloseBtn", {268, 330}, {96, 96}, "UI/button_close");
    RankingStrip(panel, -415);
    auto* count = root->AddComponent<GameCountPanel>();
    ModePictures(count->midModeIMG);
    count->starBurst = kStarBurst;
    return root;
}

/// A dialog "Main" of `size` with its picture and a titled ribbon across its top.
Object* TitledDialog(Object* panel, float y, Vec2 size, const char* picture, const char* ribbon) {
    // The title's place and width follow from the size: {600, 640} puts it at y 310 with a width
    // of 560. Unlike Board's ribbon it has no text child, only the picture passed in.
    Object* main = Ui(panel, "Main", {0, y}, size);
    Img(main, picture);
    Img(Ui(main, "Title", {0, size.y / 2 - 10}, {size.x - 40, 135}), ribbon)->raycastTarget = false;
    return main;
}

Object* BuildContinuePanel() {
    Object* root = PanelRoot("ContinuePanel");
    Object* panel = root->Find("Panel");
    Object* main = TitledDialog(panel, 40, {600, 640}, "UI/panel_bg", "UI/ribbon_more_moves");
    Label(main, "Offer", {0, 130}, {520, 100}, 64, "+5", kInk, 0);
    Label(main, "Text", {0, 50}, {520, 60}, 34, "moves to play on", kInk, 0);
    // The buttons hang from "Panel", not "Main", so their places count from the panel's centre.
    // Main sits 40 higher, which puts this button at 280 above Main's centre, not 320.
    ButtonWith(panel, "CloseBtn", {268, 320}, {96, 96}, "UI/button_close");
    Object* watch = ButtonWith(panel, "btn_watch", {0, -60}, {400, 110}, "UI/button_green", "Watch");
    Img(Ui(watch, "Image", {-150, 0}, {70, 70}), "UI/icon_video")->raycastTarget = false;
    // The caption is made from ContinuePanel::kPrice, so a changed price shows here without an
    // edit.
    Object* buy = ButtonWith(panel, "btn_buyBubble", {0, -200}, {400, 110}, "UI/button_orange",
                             std::to_string(ContinuePanel::kPrice));
    Img(Ui(buy, "Image (1)", {-150, 0}, {70, 70}), "HUD/icon_Gems")->raycastTarget = false;
    // The +5 that flies to the moves counter, with its end bursts and its trail.
    Object* fx = Ui(panel, "Vfx_AddFive_UI", {0, 0}, {160, 100});
    Label(fx, "Text", {0, 0}, {160, 100}, 64, "+5", {1, 0.88f, 0.4f, 1});
    Img(Ui(fx, "main_ui_tager_light 1", {0, 0}, {220, 220}), "UI/star_burst")->raycastTarget = false;
    Img(Ui(fx, "000 (7)", {0, 0}, {140, 140}), "Effects/sparkle")->raycastTarget = false;
    engine::CreateObject("Vfx_AddFive_effect", fx->transform());
    // Built with the panel but inactive, so the flying +5 stays out of sight until it is switched
    // on.
    fx->SetActive(false);
    root->AddComponent<ContinuePanel>();
    return root;
}

Object* BuildFailPanel() {
    Object* root = PanelRoot("GameFaildPanel");
    Object* panel = root->Find("Panel");
    Object* main = Board(panel, 90, 700, "Image");
    Img(Ui(main, "Heart", {0, 150}, {170, 170}), "UI/heart_broken")->raycastTarget = false;
    Object* area = Ui(main, "Area", {0, 20}, {520, 70});
    Label(area, "Text", {0, 0}, {520, 70}, 34, "", kInk, 0);
    ButtonWith(main, "RePlayBtn", {-140, -130}, {256, 96}, "UI/btn_retry");
    ButtonWith(main, "BoosterBtn", {140, -130}, {256, 96}, "UI/button_green", "+5");
    ButtonWith(main, "CloseBtn", {0, -250}, {256, 96}, "UI/btn_map");
    Img(Ui(main, "Ribbon", {0, 250}, {420, 90}), "UI/ribbon_failed")->raycastTarget = false;
    // This board is 60 lower in height than the one on the start panel, so its bottom edge is 30
    // higher, at -260 instead of -290. The strip moves up by the same 30, from -415 to -385, and
    // the gap of 40 stays.
    RankingStrip(panel, -385);
    root->AddComponent<GameFaildPanel>();
    return root;
}

Object* BuildQuitPanel() {
    Object* root = PanelRoot("GameQuitPanel");
    Object* panel = root->Find("Panel");
    // Main is centred on the panel here, so places under either of them count from the same point.
    Object* main = TitledDialog(panel, 0, {580, 460}, "UI/panel_small", "UI/ribbon_quit");
    Label(main, "Text", {0, 40}, {500, 120}, 38, "Give up this level?\nIt costs a life.", kInk, 0);
    ButtonWith(panel, "Btn_Yes", {-130, -130}, {220, 100}, "UI/btn_yes");
    ButtonWith(panel, "Btn_No", {130, -130}, {220, 100}, "UI/btn_no");
    root->AddComponent<GameQuitPanel>();
    return root;
}

Object* BuildLivePanel() {
    Object* root = PanelRoot("LivePanel");
    Object* panel = root->Find("Panel");
    Object* main = TitledDialog(panel, 40, {600, 660}, "UI/panel_bg", "UI/ribbon_lives");
    Img(Ui(main, "Heart", {0, 150}, {160, 160}), "UI/heart_broken")->raycastTarget = false;
    ButtonWith(panel, "CloseBtn", {268, 340}, {96, 96}, "UI/button_close");
    // The video row and the gem row each have a child "Btn", so a lookup has to name the row as
    // well: "Free/Btn" or "Coin/Btn".
    Object* free = Ui(panel, "Free", {0, -20}, {420, 110});
    Object* video = ButtonWith(free, "Btn", {0, 0}, {400, 110}, "UI/button_green", "Refill");
    Img(Ui(video, "Image", {-150, 0}, {70, 70}), "UI/icon_video")->raycastTarget = false;
    Object* dot = Ui(video, "dot", {180, 40}, {56, 56});
    Img(dot, "UI/counter")->raycastTarget = false;
    Label(dot, "Text", {0, 0}, {56, 56}, 28, "1");
    Object* coin = Ui(panel, "Coin", {1.55f, -172}, {420, 110});
    Object* buy = ButtonWith(coin, "Btn", {0, 0}, {400, 110}, "UI/button_orange");
    Img(Ui(buy, "Image", {-150, 0}, {70, 70}), "HUD/icon_Gems")->raycastTarget = false;
    Label(buy, "Number", {30, 0}, {240, 80}, 44, "x0");
    // Starts inactive because it overlaps both rows: it spans y -176 to -64, while "Free" reaches
    // down to -75 and "Coin" up to -117.
    ButtonWith(panel, "PlayBtn", {0, -120}, {300, 112}, "UI/btn_play")->SetActive(false);
    root->AddComponent<LivePanel>();
    return root;
}

Object* BuildStarBurst() {
    Object* burst = Ui(nullptr, "StarBurst", {0, 0}, {240, 240});
    auto* img = Img(burst, "UI/star_burst");
    img->raycastTarget = false;
    // InQuad starts slowly, so the burst stays bright at first: at half time, 0.35 s, only a
    // quarter of its alpha has gone.
    engine::Tween::Fade(img, 0, 0.7f).SetEase(engine::Ease::InQuad);
    return burst;
}

}  // namespace

// Passes on functions, not finished objects, so no panel is built by this call itself.
void RegisterLevelPanels() {
    engine::Templates::Register("UIPanel/GameStarPanel", BuildStartPanel);
    engine::Templates::Register("UIPanel/GameCountPanel", BuildResultPanel);
    engine::Templates::Register("UIPanel/ContinuePanel", BuildContinuePanel);
    engine::Templates::Register("UIPanel/GameFaildPanel", BuildFailPanel);
    engine::Templates::Register("UIPanel/GameQuitPanel", BuildQuitPanel);
    engine::Templates::Register("UIPanel/LivePanel", BuildLivePanel);
    engine::Templates::Register(kStarBurst, BuildStarBurst);
}

// The lists assigned here are full paths with "Sprites/" in front, as they do not pass through
// Picture; ballChi gets sprites that are already loaded. In the reward list, kind 6 reads index 5
// and so shows the lives picture again.
void FillTextureManager(TextureManager& t) {
    // Reward pictures by kind - 1: gems, lives, colour ball, five moves, fire ball, then the same
    // four as timed rewards.
    t.PanelTexture = {"Sprites/HUD/icon_Gems",          "Sprites/HUD/icon_Lifes",          "Sprites/HUD/icon_ColorBallBoost",
                      "Sprites/HUD/icon_FiveBallsBoost", "Sprites/HUD/icon_FireBallBoost", "Sprites/HUD/icon_Lifes",
                      "Sprites/HUD/icon_ColorBallBoost", "Sprites/HUD/icon_FiveBallsBoost", "Sprites/HUD/icon_FireBallBoost"};
    t.StarSource = {"Sprites/UI/star_off", "Sprites/UI/star_on"};
    // The empty second entry holds its place, so that green stays at index 2 and the later icons
    // keep theirs.
    t.GameTypeTexture = {"Sprites/Balls/ball_blue",  "",
                         "Sprites/Balls/ball_green", "Sprites/Balls/ball_red",
                         "Sprites/Balls/ball_violet", "Sprites/Balls/ball_yellow",
                         "Sprites/Balls/ball_stone", "Sprites/Balls/ball_soap",
                         "Sprites/Balls/ball_bomb",  "Sprites/Balls/ball_lightning"};
    // The six colours that pots name come first; the rest are found by name.
    t.ballChi.clear();
    for (const char* kind : {"blue", "green", "red", "violet", "yellow", "stone", "random", "bluemisty", "greenmisty",
                             "redmisty", "violetmisty", "yellowmisty", "bomb", "soap"})
        t.ballChi.push_back(Picture(std::string("Faces/ball_") + kind + "2"));
}

}  // namespace progress
