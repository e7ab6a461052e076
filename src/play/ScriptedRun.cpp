/*
 * Plays a text script of timed input into the game and reports the game's state as JSON. Parse
 * turns the text into events sorted by frame, and Feed passes those due on a given frame to the
 * engine's input. StateJson gathers the state from the live objects, and WriteState sends it to a
 * file or standard output. Script coordinates measure y down from the top of the screen while the
 * engine measures it up, so each crossing between them flips y with kH.
 */
#include "play/ScriptedRun.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "field/ColorBallScript.h"
#include "field/GameBallPositionData.h"
#include "field/Grid.h"
#include "field/LevelData.h"
#include "field/ball.h"
#include "field/creatorBall.h"
#include "play/DarkEffect.h"
#include "engine/button.h"
#include "engine/text.h"
#include "play/Bug.h"
#include "play/GamePlay.h"
#include "play/LeadPanel.h"
#include "play/GameShowCombo.h"
#include "play/PeopleContranl.h"
#include "play/Pot.h"
#include "play/Tutorial.h"
#include "play/ProgressBarScript.h"
#include "play/mainscript.h"
#include "rewards/GameTypeCollect.h"
#include "progress/InitScript.h"
#include "shared/SceneNames.h"

namespace {

constexpr float kH = engine::Camera::kScreenHeight;
std::function<nlohmann::json()> g_extra;

// A bubble that is being destroyed or has begun to fall counts as gone, so a cell that still
// refers to one reads as null, like an empty cell.
nlohmann::json KindOf(engine::Object* b) {
    if (!b || b->destroying()) return nullptr;
    ball* rec = b->GetComponent<ball>();
    if (rec && (rec->Destroyed() || rec->GetHadFallStatue())) return nullptr;
    auto* look = b->GetComponent<ColorBallScript>();
    if (!look) return nullptr;
    return EnumName(look->mainColor);
}

// The tutorial shown now: the tutorial panel's step (its name, its place in the script, the text
// the player reads, the spotlight's holes in script pixels) and the level help card; none when
// neither shows.
nlohmann::json TutorialState() {
    // The panel and the card can both be present; the panel then supplies the step and the text,
    // while "card" still gives the card's index. With a card alone the level is 0, the index -1
    // and the step "Card".
    LeadPanel* lead = LeadPanel::Current();
    const int card = Tutorial::ShownIndex();
    if (!lead && card < 0) return nullptr;
    nlohmann::json t;
    t["card"] = card < 0 ? nlohmann::json(nullptr) : nlohmann::json(card);
    t["level"] = lead ? lead->Level() : 0;
    t["step"] = lead ? lead->StepName() : std::string("Card");
    t["index"] = lead ? lead->StepIndex() : -1;
    t["steps"] = lead ? lead->List_levelLeadStep.size() : 0;
    nlohmann::json holes = nlohmann::json::array();
    if (engine::Object* cam = engine::Find(scene_names::kMainCameraUI))
        if (auto* dark = cam->GetComponent<DarkEffect>(); dark && dark->isActiveAndEnabled())
            for (const DarkEffect::ItemData& h : dark->ItemDatas())
                if (h.radius > 0) holes.push_back({{"sx", h.x}, {"sy", h.y}, {"r", h.radius}});
    t["holes"] = std::move(holes);
    std::string text;
    // Without a panel the card index can't be negative here, since that case has already returned.
    // An index past the last text leaves the text empty.
    if (lead) text = lead->ShownText();
    else if (card < static_cast<int>(Tutorial::kTexts.size())) text = Tutorial::kTexts[static_cast<size_t>(card)];
    t["text"] = text;
    return t;
}

}  // namespace

// Reads one event per line, so "30 down 120 400 # aim" is a press on frame 30 at (120, 400). Blank
// and comment lines are skipped but still counted, which keeps the line numbers in errors right.
// On failure `out` holds the events read before the bad line, not yet sorted.
bool ScriptedRun::Parse(const std::string& text, std::vector<ScriptEvent>& out, std::string& error) {
    out.clear();
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string frameText, kind;
        if (!(words >> frameText)) continue;
        // Returns false itself, so a check can record its message and leave Parse in one
        // statement.
        auto fail = [&](const std::string& why) {
            error = "input line " + std::to_string(n) + ": " + why;
            return false;
        };
        ScriptEvent e;
        try {
            size_t used = 0;
            long long f = std::stoll(frameText, &used);
            // Far past any run, and room left to count frames after it.
            constexpr long long kLastFrame = 1LL << 62;
            // stoll stops at the first character it can't use and accepts a sign, so both are
            // tested here: "12x" uses only two of its three characters, and "+5" doesn't begin
            // with a digit.
            if (used != frameText.size() || f < 1 || f > kLastFrame || !std::isdigit(static_cast<unsigned char>(frameText[0])))
                return fail("\"" + frameText + "\" is not a frame number");
            e.frame = f;
        } catch (const std::exception&) {
            // stoll throws when there are no digits or the number is out of range; both get the
            // same message as a malformed number.
            return fail("\"" + frameText + "\" is not a frame number");
        }
        if (!(words >> kind)) return fail("an event is missing");
        if (kind == "key") {
            std::string key;
            if (!(words >> key) || key != "escape") return fail("only \"key escape\" is known");
            e.kind = ScriptEvent::Kind::KeyEscape;
        } else {
            if (kind == "down") e.kind = ScriptEvent::Kind::Down;
            else if (kind == "move") e.kind = ScriptEvent::Kind::Move;
            else if (kind == "up") e.kind = ScriptEvent::Kind::Up;
            else return fail("\"" + kind + "\" is not an event");
            if (!(words >> e.x >> e.y)) return fail("a pointer event needs X and Y");
        }
        std::string extra;
        // Leftover words are an error, so "5 key escape 7" is refused rather than partly obeyed.
        if (words >> extra) return fail("unexpected \"" + extra + "\"");
        out.push_back(e);
    }
    // Feed needs ascending frames. The stable sort keeps the written order within a frame, so a
    // "down" written before an "up" is still fed first.
    std::stable_sort(out.begin(), out.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return true;
}

bool ScriptedRun::LoadFile(const std::string& path, std::vector<ScriptEvent>& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), out, error);
}

// Relies on Parse's sorting, which puts the latest event at the back: a last event on frame 120
// gives 720 frames, an empty script 600.
int64_t ScriptedRun::DefaultFrames(const std::vector<ScriptEvent>& events) {
    constexpr int64_t kAfterLastEvent = 600;
    return (events.empty() ? 0 : events.back().frame) + kAfterLastEvent;
}

bool ScriptedRun::WriteState(const std::string& target, const std::vector<std::string>& errors, std::string& error) {
    std::string state = StateJson(errors) + "\n";
    if (target == "-") return std::fputs(state.c_str(), stdout) >= 0;
    std::ofstream out(target);
    out << state;
    // A stream that failed to open also fails here, so one test covers opening and writing.
    if (!out) error = "cannot write " + target;
    return static_cast<bool>(out);
}

// The caller keeps `next` between calls, starting from 0, and passes rising frames. Events of
// frames already gone by are dropped, not fed late. For events on frames 5, 5 and 8, a call for
// frame 5 feeds two and leaves `next` at 2.
void ScriptedRun::Feed(const std::vector<ScriptEvent>& events, int64_t frame, size_t& next) {
    while (next < events.size() && events[next].frame < frame) ++next;
    for (; next < events.size() && events[next].frame == frame; ++next) {
        const ScriptEvent& e = events[next];
        engine::Vec2 p{e.x, kH - e.y};
        switch (e.kind) {
            case ScriptEvent::Kind::Down: engine::Input::FeedPointerDown(p); break;
            case ScriptEvent::Kind::Move: engine::Input::FeedPointerMove(p); break;
            case ScriptEvent::Kind::Up: engine::Input::FeedPointerUp(p); break;
            case ScriptEvent::Kind::KeyEscape: engine::Input::FeedKeyTap(engine::Key::Escape); break;
        }
    }
}

void ScriptedRun::SetExtraState(std::function<nlohmann::json()> extra) { g_extra = std::move(extra); }

// Drops the stored function, so later reports carry only the built-in entries.
void ScriptedRun::Reset() { g_extra = nullptr; }

// Projects a point of the z = 0 plane and then flips y, which gives the same coordinates that a
// script's pointer events use.
void ScriptedRun::WorldToScript(float wx, float wy, float& sx, float& sy) {
    engine::Camera* cam = engine::Camera::main();
    engine::Vec3 s = cam ? cam->WorldToScreenPoint({wx, wy, 0}) : engine::Vec3{};
    sx = s.x;
    sy = kH - s.y;
}

void ScriptedRun::ScriptToWorld(float sx, float sy, float& wx, float& wy) {
    engine::Camera* cam = engine::Camera::main();
    engine::Vec3 w = cam ? cam->ScreenToWorldPoint({sx, kH - sy, 0}) : engine::Vec3{};
    wx = w.x;
    wy = w.y;
}

namespace {

/// What the HUD shows: its texts (null where a piece is missing or hidden), the bar's fill from 0
/// to 1 and which of its three stars are lit.
nlohmann::json HudJson() {
    nlohmann::json hud = nlohmann::json::object();
    engine::Object* strip = engine::Find(scene_names::kCanvasMoves);
    // Null means that the text can't be seen, which keeps it apart from a visible but empty text.
    // A hidden parent counts too, because the whole chain above must be active.
    auto shown = [&](const std::string& path) -> nlohmann::json {
        engine::Object* o = strip ? strip->Find(path) : nullptr;
        auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
        if (!text || !o->activeInHierarchy() || !text->enabled()) return nullptr;
        return text->text;
    };
    for (const char* name : {"Moves", "Score", "Target", "Level", "Lifes", "Gems"}) hud[name] = shown(name);
    nlohmann::json boosts = nlohmann::json::object();
    for (BoostType t : {BoostType::FiveBallsBoost, BoostType::ColorBallBoost, BoostType::FireBallBoost}) {
        // One widget's name differs from its enum name, and each name occurs twice in the path, as
        // in "BoostCounts/5BallsBoostCount/5BallsBoost". The JSON key remains the enum name.
        const std::string button = t == BoostType::FiveBallsBoost ? "5BallsBoost" : EnumName(t);
        boosts[EnumName(t)] = shown("BoostCounts/" + button + "Count/" + button);
    }
    hud["boostCounts"] = std::move(boosts);
    ProgressBarScript* bar = ProgressBarScript::Instance.get();
    // The division gives a fraction whatever the slider's own range; the test on maxWidth keeps it
    // from dividing by zero.
    hud["bar"] = bar && bar->slider && bar->maxWidth > 0 ? nlohmann::json(bar->slider->value() / bar->maxWidth) : nullptr;
    nlohmann::json stars = nlohmann::json::array();
    mainscript* ms = mainscript::Instance.get();
    for (int i = 0; i < 3; ++i) {
        engine::Object* star = ms ? ms->starsObject[static_cast<size_t>(i)].get() : nullptr;
        // Looks at the star's own flag, so a lit star still counts when something above it is
        // hidden.
        stars.push_back(star && star->activeSelf());
    }
    hud["stars"] = std::move(stars);
    return hud;
}

}  // namespace

// Builds the report section by section from the objects that exist at the moment. Without a level
// controller its numbers are 0 and its launcher slots null; without a ball creator the cell list
// is empty.
std::string ScriptedRun::StateJson(const std::vector<std::string>& errors) {
    nlohmann::json j;
    j["frame"] = engine::Engine::HasCurrent() ? engine::Engine::Current().frame() : 0;
    mainscript* ms = mainscript::Instance.get();
    j["level"] = ms ? ms->currentLevel : 0;
    j["mode"] = EnumName(LevelData::Mode());
    j["state"] = EnumName(GamePlay::GameStatus());
    j["moves"] = static_cast<int>(LevelData::LimitAmount());
    j["score"] = mainscript::Score();
    j["stars"] = ms ? ms->stars : 0;

    nlohmann::json cells = nlohmann::json::array();
    // The preview belongs to an aim being held; a released one (shot or not) shows none.
    engine::Object* predicted =
        engine::Input::GetMouseButton(0) ? GameBallPositionData::Instance().GetmNextBall() : nullptr;
    nlohmann::json predictedJson = nullptr;
    if (creatorBall* cb = creatorBall::Instance) {
        const auto& mesh = cb->GetGameMesh();
        for (size_t i = 0; i < mesh.size(); ++i) {
            engine::Object* cell = mesh[i].get();
            // Empty mesh entries are left out, so a cell's place in the list doesn't tell where it
            // is; its row and column do.
            if (!cell) continue;
            // The mesh is stored row by row: index 2 * columns + 3 is row 2, column 3.
            int row = static_cast<int>(i) / creatorBall::columns, col = static_cast<int>(i) % creatorBall::columns;
            engine::Vec3 p = cell->transform()->position();
            float sx, sy;
            WorldToScript(p.x, p.y, sx, sy);
            Grid* g = GameBallPositionData::Instance().GetMeshGrid(cell);
            cells.push_back({{"row", row}, {"col", col}, {"x", p.x}, {"y", p.y}, {"sx", sx}, {"sy", sy},
                             {"kind", KindOf(g ? g->Busy() : nullptr)}});
            // `predicted` is null unless the pointer is held, and `cell` isn't null here, so
            // nothing matches when no aim is held.
            if (cell == predicted) predictedJson = {{"row", row}, {"col", col}};
        }
    }
    j["cells"] = std::move(cells);
    auto slot = [&](Grid* g) -> nlohmann::json { return g ? KindOf(g->Busy()) : nullptr; };
    j["launcher"] = {{"catapult", ms ? slot(ms->GetBoxCatapult_Grid()) : nullptr},
                     {"second", ms ? slot(ms->GetBoxSecond_Grid()) : nullptr}};
    j["predicted"] = predictedJson;
    // The level's collect counters, by the counter's name.
    nlohmann::json collected = nlohmann::json::object();
    for (int k = 0; k < GameTypeCollect::kKinds; ++k) {
        auto kind = static_cast<GameTypeCollect::GameCollectType>(k);
        collected[GameTypeCollect::KindName(kind)] = GameTypeCollect::Instance().RunningCount(kind);
    }
    j["collected"] = std::move(collected);
    j["lives"] = InitScript::Lifes;
    // The timer is given only while lives are below the cap; at the cap or above it is null.
    j["lifeTimer"] = InitScript::Lifes < InitScript::CapOfLife ? nlohmann::json(InitScript::RestLifeTimer) : nullptr;
    nlohmann::json boosts = nlohmann::json::object();
    for (BoostType t : {BoostType::FiveBallsBoost, BoostType::ColorBallBoost, BoostType::FireBallBoost})
        boosts[EnumName(t)] = engine::Settings::GetInt(EnumName(t), 0);
    j["boosts"] = std::move(boosts);
    // What each pot has paid in this level, left to right.
    std::vector<Pot*> pots = engine::FindObjectsOfType<Pot>();
    // Sorting by x gives each pot a fixed place in the array, whatever order the search returned
    // them in.
    std::stable_sort(pots.begin(), pots.end(),
                     [](Pot* a, Pot* b) { return a->transform()->position().x < b->transform()->position().x; });
    nlohmann::json paid = nlohmann::json::array();
    for (Pot* pot : pots) paid.push_back(pot->paid);
    j["pots"] = std::move(paid);
    j["tutorial"] = TutorialState();
    j["hud"] = HudJson();
    // The seated bees, seat by seat, and the combo: its count, the number shown and whether it is up.
    nlohmann::json bees = nlohmann::json::array();
    for (Bug* bee : Bug::SeatedBugs())
        bees.push_back({{"seat", bee->Seat() ? bee->Seat()->name() : ""}, {"stage", bee->BugStage()},
                        {"color", bee->color}, {"flying", bee->flying()}});
    j["bees"] = std::move(bees);
    GameShowCombo* combo = GameShowCombo::GetGameShowCombo();
    j["combo"] = {{"count", ms ? ms->ComboCount() : 0},
                  {"shown", combo ? combo->GetCombonumber() : 0},
                  {"visible", combo && combo->combomtext && combo->combomtext->activeSelf()},
                  {"doubleScore", mainscript::doubleScore}};
    j["character"] = PeopleContranl::LastAnimation();
    j["errors"] = errors;
    // Added last, so an extra entry replaces a built-in one with the same key. A null result adds
    // nothing.
    if (g_extra) {
        nlohmann::json extra = g_extra();
        for (auto& [key, value] : extra.items()) j[key] = value;
    }
    return j.dump();
}
