/*
 * Plays out what special bubbles do when they are hit: bombs explode, lightning clears its line
 * and mist comes off a coloured bubble. Work arrives either through CheckEffect or through a queue
 * that StartElementEffect empties; both sort bubbles by tag and reach UpdateBallSpineStatue, which
 * starts the animation. The rest follows later, from animation callbacks and delayed actions that
 * hold a Ref and stop if the bubble is gone. The single instance remembers by id which bubbles
 * have gone off, which ends chains that loop back, and which effects are still playing; Reset
 * clears this.
 */
#include "field/AddElement.h"
#include "field/ProfilerSample.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/scene.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "field/BallString.h"
#include "field/ColorBallScript.h"
#include "field/FieldPhysics.h"
#include "field/GameBallPositionData.h"
#include "field/GameTopStarManager.h"
#include "field/Grid.h"
#include "field/ball.h"
#include "field/creatorBall.h"
#include "play/AudioManager.h"
#include "play/mainscript.h"
#include "progress/mFunctionManager.h"
#include "rewards/GameTypeCollect.h"
#include "shared/SceneNames.h"

using engine::Object;
using engine::Ref;

namespace {

bool Has(const std::string& tag, const char* part) { return tag.find(part) != std::string::npos; }

/// The overlay child of that name on the bubble, hidden ones too.
Object* Overlay(Object* b, const char* name) { return b ? b->Find(name) : nullptr; }

// Prefers a skeleton on the overlay itself, then takes the first one below it; null if there is
// none.
engine::SkeletonAnimation* SkeletonOf(Object* overlay) {
    if (!overlay) return nullptr;
    if (auto* s = overlay->GetComponent<engine::SkeletonAnimation>()) return s;
    auto all = overlay->GetComponentsInChildren<engine::SkeletonAnimation>(true);
    return all.empty() ? nullptr : all.front();
}

void Count(GameTypeCollect::GameCollectType kind) { GameTypeCollect::Instance().UpdateCollectType(kind, 1, true); }

/// Runs `action` `delay` seconds from now on the hub, which outlives the level.
void Later(std::function<void()> action, float delay) {
    // Without a hub the action is dropped.
    if (mFunctionManager* hub = mFunctionManager::Instance())
        hub->StartCoroutine(mFunctionManager::IE_delayAction(std::move(action), delay));
}

}  // namespace

AddElement& AddElement::Instance() {
    static AddElement instance;
    return instance;
}

AddElement::AddElement()
    : ListElementTyp_{"stone", "redmisty", "greenmisty", "bluemisty", "yellowmisty", "violetmisty", "lightning", "bomb", "soap"} {}

// The instance is static and keeps its state until this is called. Actions already handed to the
// hub are not cancelled; they find their Ref empty once the bubble is gone.
void AddElement::Reset() {
    AddElement& a = Instance();
    a.WilldestroyEfectList_.clear();
    a.willdestroyballs.clear();
    a.mPlayEffectAnimation = false;
    a.List_BallEffect.clear();
    a.Dic_playingEffect.clear();
    a.explodingBombs_.clear();
    a.EampContinue = false;
}

// Compares the whole tag, unlike the substring tests below.
bool AddElement::IsContinueType(const std::string& tag) const {
    return std::find(ListElementTyp_.begin(), ListElementTyp_.end(), tag) != ListElementTyp_.end();
}

bool AddElement::IsContainsLightning(const std::string& tag) { return Has(tag, "lightning"); }
bool AddElement::IsContaiinsBomb(const std::string& tag) { return Has(tag, "bomb"); }
bool AddElement::IsContainsEffect(const std::string& tag) { return IsContainsLightning(tag) || IsContaiinsBomb(tag); }

std::optional<AddElement::ElementAttribute> AddElement::JudgeBallType(const std::string& tag) {
    // The first hit decides; a stone carries no element type of its own.
    if (Has(tag, "stone")) return ElementAttribute{ElementType::none, false, true, false, DestoryStatue::keepPrototype};
    if (Has(tag, "misty")) return ElementAttribute{ElementType::misty, true, true, false, DestoryStatue::destroy};
    if (Has(tag, "lightning"))
        return ElementAttribute{ElementType::lightning, true, true, true, DestoryStatue::TriigerEffect};
    if (Has(tag, "bomb")) return ElementAttribute{ElementType::bomb, true, true, true, DestoryStatue::TriigerEffect};
    // A tag with none of these parts, "soap" included, has no attributes, and CheckEffect passes
    // it by.
    return std::nullopt;
}

// Knows lightning and bomb only: a misty bubble comes back as none, so ElementEffect ignores it.
AddElement::ElementType AddElement::GetBallElementTypeFromTag(const Object* b) {
    if (!b) return ElementType::none;
    if (IsContainsLightning(b->tag())) return ElementType::lightning;
    if (IsContaiinsBomb(b->tag())) return ElementType::bomb;
    return ElementType::none;
}

// Appends to list without clearing it, and skips empty cells and bubbles without a bomb or
// lightning tag.
void AddElement::GetNearElementEffectBall(Object* b, float radius, std::vector<Ref<Object>>& list) {
    if (!b) return;
    GameBallPositionData& cells = GameBallPositionData::Instance();
    // The query's result is shared: copy it before asking again.
    std::vector<Object*> near = cells.GetNearMesh(b->transform()->position(), radius);
    for (Object* cell : near) {
        Grid* g = cells.GetMeshGrid(cell);
        Object* in = g ? g->Busy() : nullptr;
        if (in && IsContainsEffect(in)) list.emplace_back(in);
    }
}

void AddElement::AddWilldestroyEffectList(Object* b) {
    if (b) WilldestroyEfectList_.emplace_back(b);
}

void AddElement::StartElementEffect() {
    ProfilerSample::BeginSample("StartElementEffect");
    std::vector<Ref<Object>> queue;
    // Swapping first means that bubbles queued by a running effect go into the fresh list for the
    // next call, and the queue being walked does not change.
    queue.swap(WilldestroyEfectList_);
    // The effects only take bubbles from the field, one after another.
    FieldPhysics::OnlyLeaving leaving;
    for (auto& r : queue)
        if (Object* b = r.get()) ElementEffect(b);
    ProfilerSample::EndSample();
}

void AddElement::ElementEffect(Object* b) {
    switch (GetBallElementTypeFromTag(b)) {
        case ElementType::bomb:
            // Queued twice (two neighbours of the landing, or two colliders under a colour ball)
            // it still explodes once; its own effect, not the pop of its area, removes it.
            if (IsBallEfectting(b)) return;
            List_BallEffectting_Add(b);
            Explosion(b);
            break;
        // Lightning checks and marks the bubble itself; marking it here first would make it return
        // at once.
        case ElementType::lightning: Lightning(b); break;
        default: break;
    }
}

void AddElement::Lightning(Object* b) {
    bool unused = false;
    Lightning(b, unused);
}

// Sets off the strike and everything on its line: bombs explode, other lightning recurses, plain
// bubbles fall. isContinue is false when the bubble had already gone off.
void AddElement::Lightning(Object* b, bool& isContinue) {
    isContinue = false;
    if (!b || IsBallEfectting(b)) return;
    // The strike and the explosions it sets off only take bubbles from the field.
    FieldPhysics::OnlyLeaving leaving;
    List_BallEffectting_Add(b);
    std::vector<Ref<Object>> line;
    if (ball* rec = b->GetComponent<ball>()) line = rec->GetDestroyLine();
    line.erase(std::remove(line.begin(), line.end(), b), line.end());
    // A bomb on the line asks for its area once bubbles before it have fallen: the lookup taken
    // now has less to work out than then.
    if (creatorBall* cb = creatorBall::Instance)
        if (std::any_of(line.begin(), line.end(), [](const Ref<Object>& r) { return r && IsContaiinsBomb(r->tag()); }))
            leaving.TakeNow(cb->NearBalls());
    UpdateBallSpineStatue(b, ElementType::lightning);
    // The striking bubble has been taken out of the line above, so a strike that reaches nothing
    // else reports false.
    isContinue = !line.empty();
    Object* field = engine::Find(scene_names::kMeshes);
    for (auto& r : line) {
        Object* o = r.get();
        // An explosion or strike earlier in this loop may already have removed the bubble.
        if (!o) continue;
        // The Rounded field hangs on its centre bubble, and freeing it wins the level: a strike
        // never drops it.
        if (o->CompareTag(BallString::BallTagString_centerball)) continue;
        if (IsContaiinsBomb(o->tag())) {
            Bombing(o);
        } else if (!IsContainsLightning(o->tag())) {
            if (ball* rec = o->GetComponent<ball>()) rec->StartFallLogic(0.5f, field);
        } else {
            Lightning(o);
        }
    }
}

// Marks the bomb before touching its neighbours, which is what ends a loop: bomb A reaches
// lightning B, B's line holds A, and the second Bombing(A) returns at once. Another bomb in the
// area is not set off from here; it takes the same branch as a plain bubble.
void AddElement::Bombing(Object* b) {
    if (!b || IsBallEfectting(b)) return;
    FieldPhysics::OnlyLeaving leaving;
    List_BallEffectting_Add(b);
    Explosion(b);
    ball* rec = b->GetComponent<ball>();
    if (!rec) return;
    for (auto& r : rec->GetDestroyAround(0.5f)) {
        Object* o = r.get();
        if (!o || o == b) continue;
        if (IsContainsLightning(o->tag())) {
            // EampContinue is overwritten each time, so it ends up with the result of the last
            // lightning reached.
            Lightning(o, EampContinue);
        } else if (ball* near = o->GetComponent<ball>()) {
            near->OverrideGrowUp(1.0f, false);
        }
    }
}

void AddElement::Explosion(Object* b) { UpdateBallSpineStatue(b, ElementType::bomb); }

bool AddElement::CheckEffect(const std::vector<Ref<Object>>& list) {
    std::vector<Object*> plain;
    for (auto& r : list) plain.push_back(r.get());
    return CheckEffect(plain);
}

// The result is the member flag, which this method raises but does not lower. Until Reset clears
// it, a call returns true even for a list with nothing special in it.
bool AddElement::CheckEffect(const std::vector<Object*>& list) {
    for (Object* b : list) {
        if (!b) continue;
        auto kind = JudgeBallType(b->tag());
        if (!kind) continue;
        switch (kind->elementType) {
            case ElementType::bomb:
                Bombing(b);
                mPlayEffectAnimation = true;
                break;
            case ElementType::misty:
                RemoveMisty(b, "");
                mPlayEffectAnimation = true;
                break;
            case ElementType::lightning: {
                bool isContinue = false;
                Lightning(b, isContinue);
                if (isContinue) mPlayEffectAnimation = true;
                break;
            }
            default: break;
        }
    }
    return mPlayEffectAnimation;
}

void AddElement::RemoveMisty(Object* mistyBall, const std::string& destroyingTag) {
    if (!mistyBall || !Has(mistyBall->tag(), "misty")) return;
    const std::string& tag = mistyBall->tag();
    engine::Log::Warning(tag);
    // Tests the colour together with "misty"; a misty tag matching none of these four counts as
    // yellow.
    BallColor color = Has(tag, "bluemisty")     ? BallColor::blue
                      : Has(tag, "greenmisty")  ? BallColor::green
                      : Has(tag, "redmisty")    ? BallColor::red
                      : Has(tag, "violetmisty") ? BallColor::violet
                                                : BallColor::yellow;
    UpdateBallSpineStatue(mistyBall, ElementType::misty, color);
    if (auto* look = mistyBall->GetComponent<ColorBallScript>()) look->SetColor(color);
    if (mistyBall->tag() == destroyingTag) List_WilldestroyBalls_Add(mistyBall);
}

// Starts the sound and animation for one kind of effect and arranges what follows them.
// mistyBallcolor matters for misty only, where it picks the skin.
void AddElement::UpdateBallSpineStatue(Object* b, ElementType elementType, BallColor mistyBallcolor) {
    if (!b) return;
    switch (elementType) {
        case ElementType::lightning: {
            SetDicPlayingEffect(b, true);
            if (auto* s = SkeletonOf(Overlay(b, "lightning(Clone)"))) s->SetAnimation(0, "shandainpaopao_vfx", false);
            AudioManager::GetAudio().PlaySound(AudioEnum::light);
            Ref<Object> self = b;
            // The strike lands a quarter of a second into the glow. The Ref, not the pointer, is
            // captured because the bubble may go in between.
            Later([self] { AddElement::Instance().Strike(self); }, 0.25f);
            break;
        }
        case ElementType::bomb: {
            AudioManager::GetAudio().PlaySound(AudioEnum::fireExplosion);
            SetDicPlayingEffect(b, true);
            auto* s = SkeletonOf(Overlay(b, "bomb(Clone)"));
            if (!s) return;
            Ref<Object> self = b;
            std::erase_if(explodingBombs_, [](const Ref<Object>& r) { return !r; });
            explodingBombs_.push_back(self);
            // The explosion replaces the bomb's idle animation: that end starts the pop of its area.
            s->onEnd.push_back([self](engine::TrackEntry*) {
                Later(
                    [self] {
                        if (Object* bomb = self.get())
                            if (ball* rec = bomb->GetComponent<ball>()) rec->DestroyAround(1.0f);
                    },
                    0.1f);
            });
            // The end of the explosion removes the bomb itself: the playing flag is cleared first,
            // so BombsGoingOff stops waiting for it, then the bomb is destroyed and counted, and a
            // pass over the field is started through mainscript.
            s->onComplete.push_back([self](engine::TrackEntry*) {
                Object* bomb = self.get();
                if (!bomb) return;
                engine::Log::Error("Complete");
                AddElement::Instance().SetDicPlayingEffect(bomb, false);
                engine::Destroy(bomb);
                Count(GameTypeCollect::GameCollectType::bomb);
                if (mainscript* ms = mainscript::Instance.get())
                    ms->StartCoroutine(ms->Overrid_destroyAloneBall(true, 0));
            });
            // Must come after the callbacks are attached: starting the explosion ends the idle
            // animation, and onEnd has to be listening by then.
            s->SetAnimation(0, "baozhapaopao_vfx", false);
            break;
        }
        case ElementType::misty: {
            static const std::map<BallColor, const char*> kSkins{{BallColor::blue, "blue"},
                                                                  {BallColor::green, "green"},
                                                                  {BallColor::red, "red"},
                                                                  {BallColor::violet, "purple"},
                                                                  {BallColor::yellow, "yellow"}};
            Object* overlay = Overlay(b, "misty(Clone)");
            auto skin = kSkins.find(mistyBallcolor);
            // Without a skeleton or a skin for the colour there is no animation, but the mist is
            // still counted below.
            if (auto* s = SkeletonOf(overlay); s && skin != kSkins.end()) {
                engine::Log::Warning(b->name() + ":" + skin->second);
                overlay->SetActive(true);
                s->SetSkin(skin->second);
                s->timeScale = 4;
                // Our player keeps showing a finished animation: the mist goes once it has cleared.
                Ref<Object> shown = overlay;
                // The callback hangs on this one track entry, not on the skeleton, so it does not
                // pile up over later animations.
                if (engine::TrackEntry* e = s->SetAnimation(0, "miwupaopao", false))
                    e->onComplete.push_back([shown](engine::TrackEntry*) {
                        if (shown) shown->SetActive(false);
                    });
            }
            Count(GameTypeCollect::GameCollectType::soap);
            break;
        }
        default: break;
    }
}

// Second half of a lightning effect, run after the glow. It hides the bubble's sprite, shows the
// strike at x = 0 and its own height, and has both objects destroyed 0.3 seconds later.
void AddElement::Strike(Ref<Object> self) {
    Object* b = self.get();
    if (!b) return;
    if (auto* look = b->GetComponent<engine::SpriteRenderer>()) look->SetEnabled(false);
    Object* strike = Overlay(b, "lightning2(Clone)");
    if (!strike) return;
    engine::Vec3 p = strike->transform()->position();
    strike->transform()->SetPosition({0, p.y, p.z});
    strike->SetActive(true);
    if (auto* s = SkeletonOf(strike)) s->SetAnimation(0, "shandianpaopao_vfx_2", false);
    if (Object* glow = Overlay(b, "lightning(Clone)")) glow->SetActive(false);
    // Moved off the bubble and onto the field, so that the strike no longer depends on its old
    // parent.
    if (Object* meshes = engine::Find(scene_names::kMeshes)) strike->transform()->SetParent(meshes->transform(), true);
    mFunctionManager::DestroyGameObjcet(strike, 0.3f);
    ball* rec = b->GetComponent<ball>();
    if (rec && rec->isTarget) GameTopStarManager::Instance().UpdateToStarStatue(rec->mesh.get(), true);
    mFunctionManager::DestroyGameObjcet(b, 0.3f);
    Count(GameTypeCollect::GameCollectType::lightning);
    // The effect counts as over now, although the bubble itself is still waiting to be destroyed.
    SetDicPlayingEffect(b, false);
}

// Stores the id, not a pointer, so the entry stays valid after the bubble is destroyed and still
// blocks a second trigger.
void AddElement::List_BallEffectting_Add(const Object* b) {
    if (b) List_BallEffect.insert(b->id());
}

bool AddElement::IsBallEfectting(const Object* b) const { return b && List_BallEffect.count(b->id()) > 0; }

void AddElement::SetDicPlayingEffect(const Object* b, bool statue) {
    if (b) Dic_playingEffect[b->id()] = statue;
}

// Finished bombs stay in explodingBombs_ until the next explosion prunes the list, so presence
// alone proves nothing and the playing flag is asked as well. Lightning is not considered.
bool AddElement::BombsGoingOff() const {
    // Gone or hidden, a bomb holds nothing up: its explosion would never end.
    for (const Ref<Object>& r : explodingBombs_)
        if (Object* b = r.get(); b && !b->destroying() && b->activeInHierarchy() && GetBallIsPlayingEffect(b)) return true;
    return false;
}

// An id that was never entered counts as not playing.
bool AddElement::GetBallIsPlayingEffect(const Object* b) const {
    if (!b) return false;
    auto it = Dic_playingEffect.find(b->id());
    return it != Dic_playingEffect.end() && it->second;
}
