/*
 * Builds the shooting end of the level scene in code: pointer, swap area, aiming line, landing
 * preview, backdrop, clip holder, music and the score pop-ups' canvas. RegisterLauncher supplies
 * the run order and the factories for objects made later by name; BuildLauncher places the
 * standing objects around the launcher box it finds under the main camera. Small helpers attach
 * the sprites, strokes, particles and clips, and a missing picture or clip gives null instead of
 * stopping the build. Much is made switched off, transparent or out of view, for the components to
 * bring on during play.
 */
#include "play/LauncherScene.h"

#include "engine/audio.h"
#include "engine/canvas.h"
#include "engine/collider.h"
#include "engine/component.h"
#include "engine/line.h"
#include "engine/particles.h"
#include "engine/rect_transform.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "field/GameBallPositionData.h"
#include "field/GameLayers.h"
#include "play/AudioManager.h"
#include "play/BallShotPoint.h"
#include "play/DrawLine.h"
#include "play/LinePoint.h"
#include "play/NumberGlyphs.h"
#include "play/OldButton.h"
#include "play/ShotBallBGAnimation.h"
#include "play/SoundBase.h"
#include "play/mainscript.h"
#include "progress/GetGameData.h"
#include "shared/SceneNames.h"
#include "shared/SceneParts.h"

namespace launcher {

namespace {

using engine::Object;
using engine::Vec3;

using scene_parts::Child;

/// The picture at `path`; none, quietly, in a resource folder without the game's pictures.
std::shared_ptr<engine::Sprite> Picture(const std::string& path) {
    if (!engine::Resources::Exists(path, {".svg", ".png"})) return nullptr;
    return engine::Sprite::Load(path);
}

/// A sprite from "Sprites/Level/<name>" drawn `size` world units wide and high.
Object* WithLook(Object* o, const char* name, float size, engine::Color c = engine::Color::White(), int order = 0) {
    // The renderer is added even when Picture gives null, so callers can rely on fetching it
    // afterwards, as BuildLauncher does for the needle.
    auto* look = o->AddComponent<engine::SpriteRenderer>();
    look->sprite = Picture(std::string("Sprites/Level/") + name);
    look->size = engine::Vec2{size, size};
    look->SetColor(c);
    look->sortingOrder = order;
    return o;
}

/// The clip "Sounds/Base/<name>"; none, quietly, in a resource folder without the game's sounds.
std::shared_ptr<engine::AudioClip> BaseClip(const std::string& name) {
    std::string path = "Sounds/Base/" + name;
    if (!engine::Resources::Exists(path, {".ogg", ".wav"})) return nullptr;
    return engine::AudioClip::Load(path);
}

/// `count` clips "<name>_1" .. "<name>_<count>".
std::vector<std::shared_ptr<engine::AudioClip>> BaseClips(const std::string& name, int count) {
    std::vector<std::shared_ptr<engine::AudioClip>> out;
    // File names count from 1 and the vector from 0: with a count of 6, "combo_1" lands at index 0
    // and "combo_6" at index 5. A missing file leaves a null entry, so the clips after it keep
    // their index.
    for (int i = 1; i <= count; ++i) out.push_back(BaseClip(name + "_" + std::to_string(i)));
    return out;
}

/// The scene's clip holder with its own source, silent while the stored sound setting is off.
void BuildSoundBase() {
    Object* o = Child(nullptr, "SoundBase");
    auto* source = o->AddComponent<engine::AudioSource>();
    source->volume = GetGameData::GetSoundStatue() ? 1 : 0;
    auto* sb = o->AddComponent<SoundBase>();
    sb->click = BaseClip("click");
    sb->combo = BaseClips("combo", 6);
    sb->swish = BaseClips("swish", 3);
    sb->StartMusic = BaseClips("StartMusic", 1);
    // Each row pairs a file name with the SoundBase field that takes its clip, so one more single
    // clip needs a field and a row here. The strings must match the files' spelling,
    // "bugDissapier" included.
    const std::pair<const char*, SoundBase::Clip SoundBase::*> single[] = {
        {"bug", &SoundBase::bug},         {"bugDissapier", &SoundBase::bugDissapier},
        {"pops", &SoundBase::pops},       {"boiling", &SoundBase::boiling},
        {"hit", &SoundBase::hit},         {"kreakWheel", &SoundBase::kreakWheel},
        {"spark", &SoundBase::spark},     {"winSound", &SoundBase::winSound},
        {"gameOver", &SoundBase::gameOver}, {"scoringStar", &SoundBase::scoringStar},
        {"scoring", &SoundBase::scoring}, {"alert", &SoundBase::alert},
        {"aplauds", &SoundBase::aplauds}, {"OutOfMoves", &SoundBase::OutOfMoves},
        {"Boom", &SoundBase::Boom},       {"black_hole", &SoundBase::black_hole},
        {"coins", &SoundBase::coins}};
    for (const auto& [name, field] : single) sb->*field = BaseClip(name);
    AudioManager::LoadEffectClips();
}

/// The level music "Music (1)": a loop that the level controller starts when the stored "Music" allows.
void BuildLevelMusic() {
    Object* o = Child(nullptr, "Music (1)");
    auto* source = o->AddComponent<engine::AudioSource>();
    source->music = true;
    source->loop = true;
    // Without the file the object and its source still exist; the source merely has no clip.
    if (engine::Resources::Exists("Sounds/Music/Level", {".ogg", ".wav"}))
        source->clip = engine::AudioClip::Load("Sounds/Music/Level");
}

// Two points make one straight segment, and the line's owner sets where they lie. Order 40 is
// shared with the aim dots: above the ghost (30) and the area markers (35), below the needle (50).
engine::LineRenderer* Stroke(Object* o) {
    auto* l = o->AddComponent<engine::LineRenderer>();
    l->SetPositionCount(2);
    l->sprite = Picture("Sprites/Level/line_stroke");
    l->startWidth = l->endWidth = 0.12f;
    l->sortingOrder = 40;
    return l;
}

// With playOnAwake off, the system waits for a component to start it. At 20 particles a second,
// each living 0.5 seconds, about 10 are alive at once.
engine::ParticleSystem* Sparks(Object* o, float size, float speed) {
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->startSize = size;
    ps->startSpeed = speed;
    ps->startLifetime = 0.5f;
    ps->rateOverTime = 20;
    ps->sortingOrder = 45;
    ps->sprite = Picture("Sprites/Effects/sparkle");
    return ps;
}

}  // namespace

// Hands over factories, not objects: each call of a lambda makes a new dot or pop-up, so instances
// do not share a component.
void RegisterLauncher() {
    // The pointer decides the aim before the line draws it, in the same frame.
    engine::ExecutionOrder::Set<BallShotPoint>(10);
    engine::ExecutionOrder::Set<DrawLine>(11);
    engine::Templates::Register("GamePrefab/AimPoint", [] {
        Object* dot = WithLook(engine::CreateObject("AimPoint"), "line_dot", 0.2f, engine::Color::White(), 40);
        dot->AddComponent<LinePoint>();
        return dot;
    });
    engine::Templates::Register("GamePrefab/PopupScore", [] {
        Object* pop = engine::CreateObject("PopupScore");
        auto* rt = pop->AddComponent<engine::RectTransform>();
        // Equal anchors tie the pop-up to one point, the parent's lower left corner, so sizeDelta
        // is its whole size, 120 by 50, whatever the parent measures.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->sizeDelta = {120, 50};
        Object* label = Child(pop, "Text");
        label->AddComponent<engine::RectTransform>()->sizeDelta = {120, 50};
        auto* text = label->AddComponent<engine::Text>();
        text->fontSize = 34;
        text->bold = true;
        text->alignment = engine::TextAnchor::MiddleCenter;
        text->outlineWidth = 2;
        label->AddComponent<NumberGlyphs>();  // the text in a number font, when it names one
        return pop;
    });
}

// Call it once for a scene, since every call adds another set of objects. A missing camera,
// launcher box, mesh holder or backdrop does not stop it: the part is left out or, for the
// launcher's place, a default is used.
void BuildLauncher() {
    Object* holder = engine::Find(scene_names::kMainCameraObject);
    Object* catapult = holder ? holder->Find(scene_names::kBoxCatapult) : nullptr;
    // The pointer, the swap area and the line all take their place from this point. LeadPanel
    // starts its wall shot from the same default, {0, -3.9, 0}, when the launcher has no bubble,
    // so the two belong together.
    Vec3 at = catapult ? catapult->transform()->position() : Vec3{0, -3.9f, 0};

    Object* pointer = Child(nullptr, "BallShotPoint", at);
    auto* aim = pointer->AddComponent<BallShotPoint>();
    for (const char* n : {"AimSparks", "AimGlow"}) aim->PRS.emplace_back(Sparks(Child(pointer, n), 0.15f, 1.5f));
    // The pointer's needle above the launcher bubble: it turns with the aim.
    auto* needle = WithLook(Child(pointer, "Needle", {0, 0.72f, 0}), "line_stroke", 0.1f, {1, 1, 1, 0.9f}, 50)
                       ->GetComponent<engine::SpriteRenderer>();
    // WithLook draws squares only, so the needle gets its narrow shape afterwards.
    needle->size = engine::Vec2{0.1f, 0.42f};

    // Presses on the launcher swap; touches there are too low to aim, so they never shoot.
    Object* change = Child(nullptr, "Change", at + Vec3(0.25f, -0.2f, 0));
    change->SetLayer(GameLayers::UI);
    auto* area = change->AddComponent<engine::CircleCollider2D>();
    // With the default launcher place the centre is {0.25, -4.1}, so the area reaches from y -4.7
    // to -3.5 and from x -0.35 to 0.85. The tutorial finds this object by its name "Change" to
    // mark the spot.
    area->SetRadius(0.6f);
    WithLook(Child(change, "Icon", {0.45f, -0.3f, 0}), "Change", 0.4f, engine::Color::White(), 110);
    area->SetTrigger(true);
    change->AddComponent<OldButton>();

    Object* line = Child(nullptr, "Line", at);
    // The aiming line comes on once the level's first bubble has been presented.
    Stroke(line)->SetEnabled(false);
    for (const char* n : {"Line2", "Line2 (1)", "Line2 (2)"}) Stroke(Child(line, n))->SetEnabled(false);
    line->AddComponent<DrawLine>()->SetEnabled(false);

    if (Object* meshes = engine::Find(scene_names::kMeshes)) {
        Object* ghost = WithLook(Child(meshes, "PrefabPoint"), "PrefabPoint", 0.66f, {1, 1, 1, 0.6f}, 30);
        // This sets the world position after parenting, so an offset of the mesh holder does not
        // shift the ghost.
        ghost->transform()->SetPosition(GameBallPositionData::Instance().DefaultPos);
    }
    // Parked far outside the field until a landing spot is to be marked.
    Object* marker = Child(nullptr, "Vfx_LaunchEffect_Target", {-100, -100, 0});
    for (const char* n : {"Ring", "Sparks"}) Sparks(Child(marker, n), 0.2f, 1);
    Object* effectArea = Child(nullptr, "EffectAreaShow");
    // The holders start stacked on one point at x 5.72, beyond the side wall's face at 3.9. Each
    // mark is a child, so moving a holder takes its picture along.
    for (int i = 0; i < 19; ++i)
        WithLook(Child(Child(effectArea, "Area" + std::to_string(i), {5.72f, 1, 0}), "Mark"), "area_marker", 0.66f,
                 engine::Color::White(), 35);

    if (Object* glow = holder ? holder->Find("ShotBallBGAnimation") : nullptr) {
        WithLook(Child(glow, "ShotBallBGAni", at), "ShotBallBGAni", 1.3f, {0, 0, 0, 0}, 4);
        // A renderer already on the object is kept with its settings; only a bare one gets a
        // picture, fully transparent at first. The animation component is added last, when the
        // pictures are in place.
        for (const char* n : {"BG", "BG2"})
            if (Object* o = glow->Find(n); o && !o->GetComponent<engine::SpriteRenderer>()) WithLook(o, n, 0.9f, {1, 1, 1, 0}, 3);
        glow->AddComponent<ShotBallBGAnimation>();
    }
    BuildSoundBase();
    BuildLevelMusic();

    // The score pop-ups' screen canvas, over the field.
    Child(nullptr, scene_names::kCanvasScore)->AddComponent<engine::Canvas>()->sortingOrder = 9;
}

}  // namespace launcher
