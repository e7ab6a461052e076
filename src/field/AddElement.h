// The special bubbles' rules, one object for the whole run: which tags are special, the queue of
// bomb and lightning effects that the drop step starts after a shot, a bomb's explosion and its
// near area, a lightning's strike down the field, the reveal of a misty bubble, and the collect
// counters they feed. Bubbles are remembered by id, so a destroyed bubble matches nothing.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/handle.h"
#include "engine/object.h"
#include "shared/Enums.h"
#include "shared/ProcessState.h"

class AddElement {
public:
    enum class ElementType { none = 0, stone = 1, misty = 2, lightning = 3, bomb = 4, soap = 5 };
    enum class DestoryStatue { keepPrototype = 0, destroy = 1, TriigerEffect = 2 };
    /// What a special kind is, as the tag tells it.
    struct ElementAttribute {
        ElementType elementType = ElementType::none;
        bool CouldDestroy = false;
        bool Sticking = false;
        bool DestroyScore = false;
        DestoryStatue destoryStatue = DestoryStatue::keepPrototype;
    };
    static inline const std::string str_bomb = "bomb";
    static inline const std::string str_lightning = "lightning";

    static AddElement& Instance();
    /// Back to the start-up state (see ProcessState): no queued, started or playing effect.
    static void Reset();

    /// The nine special tags.
    const std::vector<std::string>& ListElementTyp() const { return ListElementTyp_; }
    /// The tag is exactly one of the nine special tags.
    bool IsContinueType(const std::string& tag) const;
    static bool IsContainsLightning(const std::string& tag);
    static bool IsContaiinsBomb(const std::string& tag);
    /// A bomb or a lightning bubble.
    static bool IsContainsEffect(const std::string& tag);
    bool IsContainsEffect(const engine::Object* b) const { return b && IsContainsEffect(b->tag()); }
    /// The kind's record by substring of the tag; none for soap and the plain colours.
    static std::optional<ElementAttribute> JudgeBallType(const std::string& ball_tag);
    /// lightning, else bomb, else none, by the tag.
    static ElementType GetBallElementTypeFromTag(const engine::Object* b);

    /// Appends the effect bubbles held by the cells whose centres lie closer than `radius` to `b`
    /// (`b` itself qualifies).
    void GetNearElementEffectBall(engine::Object* b, float radius, std::vector<engine::Ref<engine::Object>>& list);
    void AddWilldestroyEffectList(engine::Object* b);
    /// Triggers every queued effect bubble in queue order, then empties the queue.
    void StartElementEffect();
    /// Triggers one effect bubble: a bomb's explosion or a lightning's strike, each at most once.
    void ElementEffect(engine::Object* b);
    /// The lightning's strike: its row and every row below fall, bombs there explode, other
    /// lightning bubbles there strike too. `isContinue`: the line held bubbles.
    void Lightning(engine::Object* b, bool& isContinue);
    void Lightning(engine::Object* b);
    /// The whole bomb: its explosion and the pop of the bubbles right around it.
    void Bombing(engine::Object* b);
    /// The effects of bubbles about to fall; true once an effect animation must be waited for.
    bool CheckEffect(const std::vector<engine::Object*>& list);
    bool CheckEffect(const std::vector<engine::Ref<engine::Object>>& list);
    /// Reveals a misty bubble as its plain colour; it pops with the group when that colour is
    /// `destroyingTag`.
    void RemoveMisty(engine::Object* mistyBall, const std::string& destroyingTag);
    /// The animation step of a bomb, lightning or misty bubble; other kinds do nothing.
    void UpdateBallSpineStatue(engine::Object* b, ElementType elementType, BallColor mistyBallcolor = BallColor::blue);

    bool IsPlayEffectAnimation() const { return mPlayEffectAnimation; }
    void IsPlayEffectAnimation(bool v) { mPlayEffectAnimation = v; }

    void List_WilldestroyBalls_Add(engine::Object* b) { willdestroyballs.emplace_back(b); }
    void List_WilldestroyBalls_clean() { willdestroyballs.clear(); }
    std::vector<engine::Ref<engine::Object>>& List_WilldestroyBalls_get() { return willdestroyballs; }
    void List_BallEffectting_Add(const engine::Object* b);
    bool IsBallEfectting(const engine::Object* b) const;
    void SetDicPlayingEffect(const engine::Object* b, bool statue);
    bool GetBallIsPlayingEffect(const engine::Object* b) const;
    /// A bomb of the field is going off: from its explosion's start until it has gone.
    bool BombsGoingOff() const;
    const std::vector<engine::Ref<engine::Object>>& WilldestroyEfectList() const { return WilldestroyEfectList_; }

    /// Receives the result of lightning strikes that a bomb starts; not read.
    bool EampContinue = false;

private:
    AddElement();
    void Explosion(engine::Object* b);
    void Strike(engine::Ref<engine::Object> b);

    std::vector<std::string> ListElementTyp_;
    std::vector<engine::Ref<engine::Object>> WilldestroyEfectList_;
    std::vector<engine::Ref<engine::Object>> willdestroyballs;
    bool mPlayEffectAnimation = false;
    std::unordered_set<engine::Id> List_BallEffect;
    std::unordered_map<engine::Id, bool> Dic_playingEffect;
    std::vector<engine::Ref<engine::Object>> explodingBombs_;

public:
    static inline const bool kRegistered = ProcessState::Register("AddElement", &AddElement::Reset);
};
