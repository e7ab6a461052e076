// The level controller: one per level, on the main camera's object of the "game" scene. It takes
// the shot bubble once it has settled, runs its colour match and the drop step that follows,
// keeps the level's counters and the flags that gate aiming, shooting and swapping, and tests
// each frame, in a fixed order, whether the level is won or lost.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/collider.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "field/FieldScans.h"
#include "shared/Enums.h"
#include "shared/ProcessState.h"

namespace engine {
class AudioSource;
}

class BallLookup;
class Grid;
class creatorBall;
class ball;
class GameShowCombo;

class mainscript : public engine::Component {
public:
    // Process-wide values (reset where the level start says so).
    static inline engine::Ref<mainscript> Instance;
    static inline int score = 0;
    static inline int stage = 1;
    static inline int doubleScore = 1;
    static inline std::map<int, BallColor> colorsDict;
    static inline engine::Vec3 lastBall{};
    static inline bool StopControl = false;
    static inline bool ElectricBoost = false;

    static int Score() { return score; }
    static void Score(int v) { score = v; }

    // The level's counters and flags.
    int currentLevel = 1;
    engine::Ref<engine::Object> checkBall;
    engine::Ref<engine::Object> newBall;
    engine::Ref<engine::Object> newBall2;
    engine::Vec3 ShotBallHitPostiont{};
    int bounceCounter = 0;
    float dropDownTime = 0;
    bool arcadeMode = false;
    float ArcadedropDownTime = 0;
    bool dropingDown = false;
    int TargetCounter = 0;
    int TotalTargets = 0;
    int stars = 0;
    std::array<bool, 3> StartsActives{};
    int _ComboCount = 0;
    int bugSounds = 0, potSounds = 0;
    bool RoundModeWinBanClick = false;
    bool IsStartCheck = false;
    bool IsChangingBoost = false;
    bool BallIsBoost = false;
    bool noSound = false;
    /// The controller's own sound source (silent while noSound is set), none without one.
    engine::AudioSource* GetThisAudioSource();
    /// Bubbles already knocked back in this landing (by id).
    std::vector<engine::Id> animTable;

    // Set by the scene. Falling bubbles take entry 1 of HitMaterial.
    std::vector<engine::PhysicsMaterial2D> HitMaterial{{0.4f, 0}, {0.1f, 0.3f}};
    engine::Ref<engine::Object> boxCatapult, boxSecond, Balls, TopBorder;
    /// The score pop-up's template: an object whose first child holds the text.
    std::string popupScore = "GamePrefab/PopupScore";
    /// How long a score pop-up shows.
    static constexpr float kPopupSeconds = 1;
    /// The HUD's stars, hidden until their flight ends; each parent is its flight's target.
    std::array<engine::Ref<engine::Object>, 3> starsObject;
    float bottomBorder = -6, topBorder = 6, leftBorder = -3.5f, rightBorder = 3.5f, gameOverBorder = -4;
    bool gameOver = false, isPaused = false;
    /// The side of the next butterfly of startButterfly (it flips before each one).
    int revertButterFly = 1;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    int TargetCounter1() const { return TargetCounter; }
    void TargetCounter1(int v) { TargetCounter = v; }
    int ComboCount() const { return _ComboCount; }
    /// Raising it plays the combo sound and calls a bee (from 6 on, double score); setting it below
    /// 1 sends bees away and ends the double score.
    void ComboCount(int v);
    GameShowCombo* GetGameShowCombo();
    void DestroyBugs();
    /// Starts star n's flight to the HUD, once per level.
    void ActiveStarts(int n);
    /// The bar toward the third star (the third star fills 90 %).
    static float ProgressFraction(int shownScore, int star3);
    engine::Object* EampCheckBall() const { return mEampCheckball.get(); }
    /// Setting none releases the kept bubble on the next frame (counted and destroyed).
    void EampCheckBall(engine::Object* b);
    bool DestoryCoring() const;
    /// Setting false clears the flag 0.7 s later, unless a pop sequence set it again meanwhile.
    void DestoryCoring(bool v);
    /// Ends a pop sequence `delay` seconds from now: its busy flag starts to clear.
    engine::Routine EndPopSequence(float delay);
    bool IsNeedDelay() const { return mIsNeedDelay; }
    void IsNeedDelay(bool v) { mIsNeedDelay = v; }
    engine::Vec3 GetShotBallHitPosition() const { return ShotBallHitPostiont; }
    bool GetRoundModeWinBanClick() const { return RoundModeWinBanClick; }
    bool GetIsChangingBoost() const { return IsChangingBoost; }
    bool GetBallIsBoost() const { return BallIsBoost; }
    void GetBallIsBoost(bool v) { BallIsBoost = v; }
    Grid* GetBoxCatapult_Grid();
    Grid* GetBoxSecond_Grid();
    creatorBall* GetCreatorBall() const { return creatorBall_.get(); }

    /// The controller of the main camera.
    static mainscript* GetMainCamer_mainscripts();

    void checkBGM();
    /// The one way points are added: the score grows and a pop-up shows the amount.
    void PopupScore(int value, engine::Vec3 pos);
    void PopupScore(int value, engine::Vec3 pos, const std::string& mFont);
    /// The text form: `value` is the decimal text of a whole number (other text adds nothing).
    void PopupScore(const std::string& value, engine::Vec3 pos, engine::Vec3 scale, const std::string& mFont = "");

    // The launcher slots and the three swaps of their bubbles.
    /// The player's swap.
    void ChangeBoost();
    /// The boost hand-over: the next bubble comes in and `mAction` makes it the boost bubble.
    void ChangeBoostNewAnimation(std::function<void()> mAction);
    /// The boost take-back: the boost bubble goes back to the next slot; `mAction` makes it plain.
    void RcoverChangeBoostNewAnimation(std::function<void()> mAction);
    void DelayUpdateChangingBoost() { IsChangingBoost = false; }
    /// Draw orders of the bubble's first two sprites: `layer` and `layer` + 1.
    static void UpdateBallLayer(engine::Transform* mBall, int layer);

    // The drop step after a shot and the field-wide operations it uses.
    engine::Routine Overrid_destroyAloneBall(bool IsDealy = false, float delayTime = 0);
    void destroy(const std::vector<engine::Object*>& b);
    engine::Routine getBallsForMesh();
    /// Refreshes every seated bubble's neighbour list; gives the bubble lookup when it was taken
    /// for them (none when the physics query answered).
    BallLookup* connectNearBallsGlobal();
    /// Takes the field's bubble lookup and asks it what the scans ask (every cell, every seated
    /// bubble) once the field is laid out, so that the first landing finds the answers kept.
    void KeepScansReady(creatorBall* cb);
    void CheckBallsBorderCross();
    void CheckTopStartStatue();
    // The Rounded finish: once only the centre bubble hangs, it flies out and the level is won.
    void CheckFreeChicken();
    engine::Routine CheckFreeChickenCor();
    engine::Routine RoundGiftFlyAnimation();
    engine::Routine IE_CenterballContral(engine::Ref<engine::Object> mCenterball);
    void MDestroy(engine::Object* obj);
    engine::Object* createFirstBall(engine::Vec3 pos);
    void DropDown();

    /// Stars from the score against the level's thresholds.
    void UpdateStars();

    /// Repeats: after 5 to 9 whole seconds a butterfly from the maker on "Creator", from the other
    /// side than the last one. Nothing in a level starts it.
    engine::Routine startButterfly();

    // The colours in play: the basic colours on the field, rescanned at the end of every frame.
    /// Runs for the whole level: from 2 s on, at the end of every frame, the launcher bubbles are
    /// recoloured against the last scan and the field is scanned again.
    engine::Routine CheckColors();
    /// Rebuilds colorsDict from the field's cells, in the field builder's order of cells.
    void OverrideGetColorsInGame();
    /// A launcher bubble whose colour has left the field takes one of the colours in play.
    void SetColorsForNewBall();
    /// The bubble's tag as it was the first time it was asked for in this level.
    const std::string& GetTagFormBall(engine::Object* mball);
    /// The kind a tag names; violetmisty (never a colour in play) for any other text.
    static BallColor GetBallColorType(const std::string& ItemTag);

    int InGame_int = 0;
    std::vector<engine::Ref<Grid>> List_GameBox;
    /// What the scan learnt of a bubble the first time it looked: its tag and its record.
    struct SeenBall {
        std::string tag;
        BallColor color = BallColor::violetmisty;
        engine::Ref<ball> record;
    };

private:
    engine::Ref<engine::AudioSource> _ThisAudioSource;
    engine::Routine ReleaseKept(engine::Ref<engine::Object> kept);
    engine::Routine ClearDestoryCoring(int generation);
    engine::Routine TopStarCheck();
    void EndOfLevelTests();
    static bool FiveMovesOnTheirWay();
    /// Top-star checks still to run (Vertical): stars they bring back may win the level.
    int topStarChecksPending = 0;
    engine::Transform* BallParent();

    engine::Ref<engine::Object> _Ball;
    std::vector<engine::Ref<engine::Object>> _ballChi;

    engine::Ref<engine::Object> mEampCheckball;
    bool mDestoryCoring = false;
    int destoryCoringGeneration_ = 0;
    bool mIsNeedDelay = false;
    engine::Ref<creatorBall> creatorBall_;
    engine::Ref<Grid> BoxCatapult_Grid, BoxSecond_Grid;
    engine::Ref<GameShowCombo> mGameShowCombo;
    bool gameBoxTaken_ = false;
    std::optional<std::array<uint64_t, 3>> colorsStamp_;  // what the last colour scan saw
    /// The cells, their positions and the seated bubbles the two field scans ask about.
    FieldScans scans_;
    /// By bubble id; an entry is never erased (the colour scan keeps pointers to them).
    std::unordered_map<engine::Id, SeenBall> Dic_ball_tag;
    const SeenBall& Seen(engine::Object* mball);
    struct BoxSeen {
        engine::Id id = 0;
        const SeenBall* seen = nullptr;
    };
    std::vector<BoxSeen> boxSeen_;  // by cell of List_GameBox
    size_t boxSeenOf_ = 0;          // the size of Dic_ball_tag then
    /// The three swaps of the launcher's two bubbles.
    enum class SwapKind {
        Swap,      // the player's swap
        HandOver,  // a spent colour or fire ball moves into the launcher
        TakeBack,  // the boost bubble goes back to the second slot
    };
    /// The steps the three swaps share.
    void RunSwap(SwapKind kind, std::function<void()> mAction);
    void ShowPopup(const std::string& text, engine::Vec3 pos, engine::Vec3 scale, const std::string& font);

public:
    /// Back to the start-up state (see ProcessState).
    static void Reset();
    static inline const bool kRegistered = ProcessState::Register("mainscript", &mainscript::Reset);
};
