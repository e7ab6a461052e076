#include "field/ColorBallScript.h"

#include <map>

#include "engine/object.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "field/LevelData.h"
#include "progress/TextureManager.h"
#include "progress/mFunctionManager.h"
#include "shared/SceneNames.h"

namespace {

// The face sprites read from the resources while no face set is loaded, misses included.
std::map<std::string, std::shared_ptr<engine::Sprite>> g_faces;

std::shared_ptr<engine::Sprite> SpriteNamed(const std::string& name) {
    for (const auto& s : ColorBallScript::sprites())
        if (s && s->name() == name) return s;
    return nullptr;
}

engine::SpriteRenderer* Look(engine::Object* o) { return o ? o->GetComponent<engine::SpriteRenderer>() : nullptr; }

}  // namespace

const std::vector<std::shared_ptr<engine::Sprite>>& ColorBallScript::sprites() {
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
    mainColor = color;
    std::string name = EnumName(color);
    auto sprite = SpriteNamed("ball_" + name);
    if (!sprite) return;  // no sprite bears that name: the look stays
    if (engine::SpriteRenderer* r = Look(gameObject())) r->sprite = sprite;
    gameObject()->SetTag(name);
    if (engine::Object* face = gameObject()->Find(scene_names::kBallFace)) {
        face->SetActive(color != BallColor::centerball);
        if (engine::SpriteRenderer* r = Look(face)) r->sprite = FaceSprite(sprite->name() + "2");
    }
    // The launcher glow of the catapult's bubble and the overlay of a special kind (with
    // IsCreatAddElement) come with the launcher and the special bubbles.
}

void ColorBallScript::SetColor(int color) {
    mainColor = static_cast<BallColor>(color);
    int i = color - 1;
    if (i < 0 || i >= static_cast<int>(sprites().size())) return;
    if (engine::SpriteRenderer* r = Look(gameObject())) r->sprite = sprites()[i];
}

bool ColorBallScript::IsSpecialTag(const std::string& tag) {
    static const char* kSpecial[] = {"stone",       "bluemisty",   "greenmisty", "redmisty", "violetmisty",
                                     "yellowmisty", "lightning", "bomb",      "soap"};
    for (const char* s : kSpecial)
        if (tag == s) return true;
    return false;
}

void ColorBallScript::ChangeRandomColor() {
    if (LevelData::colorsDict.empty()) return;
    auto it = LevelData::colorsDict.begin();
    std::advance(it, engine::Random::Range(0, static_cast<int>(LevelData::colorsDict.size())));
    SetColor(it->second);
}

void ColorBallScript::Reset() {
    g_faces.clear();
}
