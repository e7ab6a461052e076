/*
 * Gives a bubble its kind and brings its sprite, tag, face and extras in line with it.
 * SetColor(BallColor) makes the full change, but only once a sprite is found by name, while the
 * int form just records the kind and swaps the sprite. ChangeRandomColor draws from the level
 * controller's refreshed colours and hands the result to SetColor. Face and burst pictures are
 * loaded on first request into caches shared between bubbles, which Reset empties.
 */
#include "field/ColorBallScript.h"

#include <map>

#include "engine/animation.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/resources.h"
#include "field/AddElement.h"
#include "field/CreatSpine.h"
#include "field/Grid.h"
#include "play/ShotBallBGAnimation.h"
#include "play/mainscript.h"
#include "progress/TextureManager.h"
#include "progress/mFunctionManager.h"
#include "shared/SceneNames.h"

namespace {

// The face sprites read from the resources while no face set is loaded, misses included.
std::map<std::string, std::shared_ptr<engine::Sprite>> g_faces;
// The pop bursts' pictures by colour, misses included.
std::map<BallColor, std::shared_ptr<engine::Sprite>> g_pops;

std::shared_ptr<engine::Sprite> SpriteNamed(const std::string& name) {
    for (const auto& s : ColorBallScript::sprites())
        if (s && s->name() == name) return s;
    return nullptr;
}

engine::SpriteRenderer* Look(engine::Object* o) { return o ? o->GetComponent<engine::SpriteRenderer>() : nullptr; }

}  // namespace

const std::vector<std::shared_ptr<engine::Sprite>>& ColorBallScript::sprites() {
    // The lambda runs on the first call only; the list is outside the caches that Reset clears, so
    // it stays as first loaded.
    static const std::vector<std::shared_ptr<engine::Sprite>> all = [] {
        std::vector<std::shared_ptr<engine::Sprite>> v;
        for (BallColor c : EnumValues<BallColor>()) v.push_back(engine::Sprite::Load("Sprites/Balls/ball_" + EnumName(c)));
        return v;
    }();
    return all;
}

std::shared_ptr<engine::Sprite> ColorBallScript::FaceSprite(const std::string& name) {
    if (TextureManager* textures = mFunctionManager::GetTexturemanager()) return textures->GetBubele_ballchiSprite(name);
    auto& faces = g_faces;
    auto it = faces.find(name);
    // A missing file is stored as null, so later requests for that name do not search the
    // resources again.
    if (it == faces.end()) {
        std::string path = "Sprites/Faces/" + name;
        it = faces.emplace(name, engine::Resources::Exists(path, {".svg", ".png"}) ? engine::Sprite::Load(path) : nullptr).first;
    }
    return it->second;
}

std::shared_ptr<engine::Sprite> ColorBallScript::CurrentSprite() const {
    engine::SpriteRenderer* r = Look(gameObject());
    return r ? r->sprite : nullptr;
}

void ColorBallScript::SetColor(BallColor color) {
    // Recorded before the sprite lookup: when that fails, mainColor is new while sprite, tag and
    // face stay as they were.
    mainColor = color;
    std::string name = EnumName(color);
    auto sprite = SpriteNamed("ball_" + name);
    if (!sprite) return;  // no sprite bears that name: the look stays
    engine::Object* self = gameObject();
    if (engine::SpriteRenderer* r = Look(self)) r->sprite = sprite;
    // Set before the glow and the overlay below, as both read the new kind from the tag.
    self->SetTag(name);
    engine::Object* face = self->Find(scene_names::kBallFace);
    if (color == BallColor::centerball) {
        if (face) face->SetActive(false);
        engine::Instantiate(kCenterPath, self->transform());
    } else if (face) {
        face->SetActive(true);
        // The face name follows from the sprite's: "ball_blue" asks for "ball_blue2".
        if (engine::SpriteRenderer* r = Look(face)) r->sprite = FaceSprite(sprite->name() + "2");
    }
    if (mainscript* ms = mainscript::Instance.get())
        if (Grid* cat = ms->GetBoxCatapult_Grid(); cat && cat->Busy() == self)
            if (ShotBallBGAnimation* bg = ShotBallBGAnimation::GetShotBallBG()) bg->ShowBallBGAnimation(self->tag(), 0);
    // A special kind gets its overlay once: a misty bubble revealed later keeps it.
    if (!IsCreatAddElement && AddElement::Instance().IsContinueType(self->tag())) {
        IsCreatAddElement = true;
        self->AddComponent<CreatSpine>()->Creat(self->tag(), self);
    }
}

void ColorBallScript::SetColor(int color) {
    mainColor = static_cast<BallColor>(color);
    // Kinds count from 1 here and the list from 0, so 1 shows sprites()[0]. A value outside the
    // list still changes mainColor but leaves the sprite.
    int i = color - 1;
    if (i < 0 || i >= static_cast<int>(sprites().size())) return;
    if (engine::SpriteRenderer* r = Look(gameObject())) r->sprite = sprites()[i];
}

std::shared_ptr<engine::Sprite> ColorBallScript::PopSprite(BallColor color) {
    auto& pops = g_pops;
    auto it = pops.find(color);
    if (it == pops.end()) {
        // Relies on the plain colours lying together between blue and yellow in the enum; a kind
        // outside that range gets its own cache entry for the white picture.
        bool plain = color >= BallColor::blue && color <= BallColor::yellow;
        std::string path = "Sprites/Effects/pop_" + (plain ? EnumName(color) : std::string("white"));
        it = pops.emplace(color, engine::Resources::Exists(path, {".svg", ".png"}) ? engine::Sprite::Load(path) : nullptr).first;
    }
    return it->second;
}

void ColorBallScript::ChangeRandomColor() {
    engine::Log::Info("ChangeRandomColor");
    // A colour still on the field: the level controller counts them afresh.
    mainscript* ms = mainscript::Instance.get();
    if (!ms) return;
    ms->OverrideGetColorsInGame();
    const auto& colours = mainscript::colorsDict;
    // With no colour left there is nothing to draw, and begin() could not be dereferenced; the
    // bubble keeps its kind.
    if (colours.empty()) return;
    auto it = colours.begin();
    std::advance(it, engine::Random::Range(0, static_cast<int>(colours.size())));
    SetColor(it->second);
    if (auto* frames = GetComponent<engine::Animation>()) frames->Stop();
}

void ColorBallScript::Reset() {
    // Null entries go too, so pictures once missing are looked for again.
    g_faces.clear();
    g_pops.clear();
}
