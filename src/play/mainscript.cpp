/*
 * Runs a level from its first frame to its win or loss. A settled shot waits in checkBall until
 * Update matches it; Overrid_destroyAloneBall then drops what hangs loose, has the cells rescanned
 * and starts the star check. EndOfLevelTests decides the result, held back by flags such as
 * newBall and topStarChecksPending while a shot is still being worked out. RunSwap exchanges the
 * bubbles of the two launcher slots, and CheckColors keeps their colours among those still on the
 * field.
 */
#include "play/mainscript.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/curve.h"
#include "engine/lifetimes.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/rect_transform.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "field/AddElement.h"
#include "field/BallLookup.h"
#include "field/BallString.h"
#include "field/CheckFallBall.h"
#include "field/CleanBallData.h"
#include "field/ColorBallScript.h"
#include "field/FieldPhysics.h"
#include "field/GameBallPositionData.h"
#include "field/GameLayers.h"
#include "field/GameTopStarManager.h"
#include "field/Grid.h"
#include "field/LevelData.h"
#include "field/ProfilerSample.h"
#include "field/MGameSwitch.h"
#include "field/ball.h"
#include "field/bouncer.h"
#include "field/creatorBall.h"
#include "play/AudioManager.h"
#include "play/LevelCounter.h"
#include "play/creatorButterFly.h"
#include "play/GamePlay.h"
#include "play/GamePoolManager.h"
#include "play/Bug.h"
#include "play/GameShowCombo.h"
#include "play/NumberGlyphs.h"
#include "play/PeopleContranl.h"
#include "play/ProgressBarScript.h"
#include "play/ShotBallBGAnimation.h"
#include "play/SoundBase.h"
#include "play/ThreadManager.h"
#include "progress/GetGameData.h"
#include "progress/InitScript.h"
#include "progress/mFunctionManager.h"
#include "rewards/GameTypeCollect.h"
#include "shared/SceneNames.h"

using engine::Object;

namespace {

// The controller on the main camera, as the field asks for it.
engine::Ref<mainscript> g_mainCamera;
float Now() { return engine::Time::time(); }
}  // namespace

void mainscript::Awake() {
    ++LevelCounter::levelsCounted;
    if (!InitScript::Instance) gameObject()->AddComponent<InitScript>();
    currentLevel = engine::Settings::GetInt("OpenLevel", 1);
    stage = 1;
    StopControl = false;
    animTable.clear();
    // A level starts with single points and no colours in play: the last level's combo and colours
    // must not reach this one.
    doubleScore = 1;
    colorsDict.clear();
    if (Object* creator = engine::Find(scene_names::kCreator)) creatorBall_ = creator->GetComponent<creatorBall>();
    // RunSwap schedules this by name through Invoke, so the two strings must stay the same.
    RegisterMethod("DelayUpdateChangingBoost", [this] { DelayUpdateChangingBoost(); });
    StartCoroutine(CheckColors());
}

void mainscript::Start() {
    Instance = this;
    score = 0;
    noSound = engine::Settings::GetInt("noSound", 0) == 1;
    // With the status blocked, Update matches no shot and EndOfLevelTests gives no result, until
    // the status is set to a playing one elsewhere.
    GamePlay::GameStatus(GameState::BlockedGame);
    ThreadManager::StartThread();
    checkBGM();
}

void mainscript::OnDestroy() {
    // The idle count ends with its level.
    ThreadManager::StopThread();
    // A newer controller may already have taken the place, and its entry must survive the end of
    // this one.
    if (Instance.get() == this) Instance.reset();
}

// Prefers the controller on the main camera and falls back to Instance, keeping what it finds. The
// result is null when neither exists, so callers have to test it.
mainscript* mainscript::GetMainCamer_mainscripts() {
    if (!g_mainCamera) {
        if (engine::Camera* cam = engine::Camera::main()) g_mainCamera = cam->GetComponent<mainscript>();
        if (!g_mainCamera) g_mainCamera = Instance;
    }
    return g_mainCamera.get();
}

void mainscript::checkBGM() {
    if (engine::Settings::GetInt("Music", 1) == 1) {
        engine::Log::Info("mainscript:checkBGM() play");
        if (Object* music = engine::Find("Music (1)"))
            if (auto* source = music->GetComponent<engine::AudioSource>()) source->Play();
    }
    engine::Settings::GetInt("Sound", 1);
}

// Looks the slot's Grid up once and keeps it. Until boxCatapult is set the answer is null and the
// next call tries again; GetBoxSecond_Grid works the same way for the second slot.
Grid* mainscript::GetBoxCatapult_Grid() {
    if (!BoxCatapult_Grid && boxCatapult) BoxCatapult_Grid = boxCatapult->GetComponent<Grid>();
    return BoxCatapult_Grid.get();
}

Grid* mainscript::GetBoxSecond_Grid() {
    if (!BoxSecond_Grid && boxSecond) BoxSecond_Grid = boxSecond->GetComponent<Grid>();
    return BoxSecond_Grid.get();
}

void mainscript::ComboCount(int v) {
    _ComboCount = v;
    if (v < 1) {
        DestroyBugs();
        doubleScore = 1;
        return;
    }
    // The combo clips: the first for a combo of 1, the sixth from 6 on.
    const size_t clip = static_cast<size_t>(std::min(v - 1, 5));
    SoundBase::PlayOnce(&SoundBase::combo, clip);
    if (creatorBall* cb = creatorBall_.get()) cb->CreateBug(lastBall, v);
    // From 6 on the clip is played twice. The double score lasts until the count drops below 1,
    // since counts of 1 to 5 leave doubleScore as it is.
    if (v >= 6) {
        SoundBase::PlayOnce(&SoundBase::combo, clip);
        doubleScore = 2;
    }
}

GameShowCombo* mainscript::GetGameShowCombo() {
    if (!mGameShowCombo) mGameShowCombo = GameShowCombo::GetGameShowCombo();
    return mGameShowCombo.get();
}

void mainscript::DestroyBugs() {
    // Up to two different bees leave: one leaving is detached at once, so the second pass
    // chooses among the others.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<Bug*> bees = Bug::SeatedBugs();
        // With a single bee seated, the first pass sends it off and the second finds nobody to
        // choose.
        if (bees.empty()) continue;
        bees[static_cast<size_t>(Bug::Range(0, static_cast<int>(bees.size())))]->MoveOut();
        if (GameShowCombo* combo = GetGameShowCombo()) combo->GetCombonumber(0);
    }
}

void mainscript::ShowPopup(const std::string& text, engine::Vec3 pos, engine::Vec3 scale, const std::string& font) {
    // Pop-ups are screen items from the pools, shown over the world point for a second.
    if (!engine::Templates::Has(popupScore)) return;
    GamePoolManager* pools = GamePoolManager::Instance();
    Object* pop = pools ? pools->GetItem(PoolTemplate{popupScore}, kPopupSeconds, true) : nullptr;
    if (!pop) return;
    Object* child = pop->GetChild(0);
    auto* label = child ? child->GetComponent<engine::Text>() : nullptr;
    // A zero scale marks the plain form: the label keeps the colour, font and scale it already
    // has. PopupScore with an int uses that form, the string version passes its own scale.
    const bool textForm = !(scale == engine::Vec3{});
    if (label) {
        label->text = text;
        if (textForm) {
            label->SetColor(engine::Color::White());
            if (!font.empty()) label->font = font;
            // Sized to its text; a number font's glyphs centre themselves.
            if (auto* rt = child->GetComponent<engine::RectTransform>(); rt && !NumberGlyphs::IsNumberFont(label->font))
                rt->sizeDelta.x = label->preferredWidth();
            child->transform()->SetLocalScale(scale);
        }
    }
    pop->transform()->SetLocalScale(engine::Vec3::One());
    PlaceAtWorldPoint(pop, pos);
}

// The points are added before the pop-up is tried, so they count even when no template or pool
// item is available.
void mainscript::PopupScore(int value, engine::Vec3 pos) {
    score += value;
    ShowPopup(std::to_string(value), pos, {}, "");
}

void mainscript::PopupScore(int value, engine::Vec3 pos, const std::string&) { PopupScore(value, pos); }

// The whole text has to be an integer that fits an int. "120" adds 120, while "12x", "+5" and an
// empty text add nothing, show nothing and log a warning.
void mainscript::PopupScore(const std::string& value, engine::Vec3 pos, engine::Vec3 scale, const std::string& mFont) {
    int points = 0;
    const char* end = value.data() + value.size();
    auto [ptr, ec] = std::from_chars(value.data(), end, points);
    if (ec != std::errc() || ptr != end) {
        engine::Log::Warning("PopupScore: not a number: " + value);
        return;
    }
    score += points;
    ShowPopup(value, pos, scale, mFont);
}

// The third star sits at nine tenths of the bar: with star3 at 2000, a shown score of 1000 gives
// 0.45 and 2000 gives 0.9. A higher score goes past 0.9, as nothing is clamped here.
float mainscript::ProgressFraction(int shownScore, int star3) {
    // A level without a third threshold has it reached from the start.
    if (star3 <= 0) return 0.9f;
    return static_cast<float>(shownScore) * 0.9f / static_cast<float>(star3);
}

void mainscript::UpdateStars() {
    // The bar follows the score the HUD shows, which rolls up toward the score itself.
    if (ProgressBarScript* bar = ProgressBarScript::Instance.get())
        bar->UpdateDisplay(ProgressFraction(mFunctionManager::GetMscore(), LevelData::star3));
    // The tests run in rising order without else, so one large gain can pass several thresholds in
    // a single frame: from 0 stars to beyond star2 gives 1, then 2. The count does not fall again
    // here. Stars go by the real score, so one can be won before the bar has rolled up to it.
    if (score >= LevelData::star1 && stars <= 0) stars = 1;
    if (score >= LevelData::star2 && stars < 2) stars = 2;
    if (score >= LevelData::star3 && stars < 3) stars = 3;
    if (score >= LevelData::star1) ActiveStarts(0);
    if (score >= LevelData::star2) ActiveStarts(1);
    if (score >= LevelData::star3) ActiveStarts(2);
}

void mainscript::ActiveStarts(int n) {
    if (n < 0 || n > 2 || StartsActives[static_cast<size_t>(n)]) return;
    // Marked before the flight starts, because UpdateStars asks again every frame and would
    // otherwise send a new star each time.
    StartsActives[static_cast<size_t>(n)] = true;
    engine::Ref<Object> star = starsObject[static_cast<size_t>(n)];
    Object* target = star ? star->parent() : nullptr;
    // The star is shown when the callback runs, which may be after it has gone; hence the test on
    // the captured reference.
    mFunctionManager::PeopleContral_playStartFly(target, [star] {
        if (star) star->SetActive(true);
    });
}

// ---- launcher slots and swaps ---------------------------------------------------------------

void mainscript::UpdateBallLayer(engine::Transform* mBall, int layer) {
    if (!mBall) return;
    std::vector<engine::SpriteRenderer*> looks = mBall->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true);
    if (looks.size() > 0) looks[0]->sortingOrder = layer;
    if (looks.size() > 1) looks[1]->sortingOrder = layer + 1;
}

void mainscript::ChangeBoost() { RunSwap(SwapKind::Swap, nullptr); }

void mainscript::ChangeBoostNewAnimation(std::function<void()> mAction) { RunSwap(SwapKind::HandOver, std::move(mAction)); }

void mainscript::RcoverChangeBoostNewAnimation(std::function<void()> mAction) { RunSwap(SwapKind::TakeBack, std::move(mAction)); }

// Exchanges the bubbles of the launcher and the second slot in three ways. Swap trades them in
// view. HandOver slides the launcher's bubble to the second slot and shrinks the other away;
// TakeBack slides the second bubble to the launcher and shrinks the launcher's away. The last two
// run mAction after 0.3 seconds, when the moves are done.
void mainscript::RunSwap(SwapKind kind, std::function<void()> mAction) {
    const bool swap = kind == SwapKind::Swap, handOver = kind == SwapKind::HandOver, takeBack = kind == SwapKind::TakeBack;
    if (!takeBack) ThreadManager::UpdateCountDownTime();
    Grid* cat = GetBoxCatapult_Grid();
    Grid* sec = GetBoxSecond_Grid();
    if (MGameSwitch::LeadManager::IsBanChangeBall() || !cat || !sec) return;
    // A hand-over cannot start with an empty slot. The second slot is asked for a bubble, the
    // launcher is simply waited for, and the call repeats every half second until both are filled.
    // Each try passes the ban test above again, so a ban set meanwhile drops the request and its
    // action.
    if (handOver && (!cat->Busy() || !sec->Busy())) {
        // Wait for the slots to fill, then hand over.
        if (!sec->Busy()) sec->BoxSecondCreatBall();
        engine::Ref<mainscript> self = this;
        StartCoroutine(mFunctionManager::IE_delayAction(
            [self, mAction] {
                if (self) self->ChangeBoostNewAnimation(mAction);
            },
            0.5f));
        return;
    }
    // A request during a running swap is dropped together with its action, not queued. A plain
    // swap is also refused while the launcher is marked as holding a boost.
    if (IsChangingBoost || !cat->Busy() || !sec->Busy() || (swap && BallIsBoost)) return;

    IsChangingBoost = true;
    if (!swap) BallIsBoost = true;
    if (ShotBallBGAnimation* bg = ShotBallBGAnimation::GetShotBallBG()) bg->CloseBallBGAnimation();
    if (swap) AudioManager::GetAudio().PlaySound(AudioEnum::changebubble);
    else SoundBase::PlayOnce(&SoundBase::swish, 0);
    Grid::waitForAnim = true;

    // Held as references because the tweens and the delayed step use the bubbles later, when
    // either may have been destroyed.
    engine::Ref<Object> next = sec->Busy(), current = cat->Busy();
    if (ball* b = current->GetComponent<ball>()) b->newBall = false;
    // In a swap the bubble coming to the launcher passes in front; in the two boost moves the one
    // leaving it does.
    UpdateBallLayer(next->transform(), swap ? 9 : 3);
    UpdateBallLayer(current->transform(), swap ? 3 : 9);

    engine::Vec3 catPos = boxCatapult->transform()->position(), secPos = boxSecond->transform()->position();
    auto arrive = [next] {
        if (next) next->SendMessage("newBall");
    };
    using engine::Ease;
    using engine::Tween;
    // In a hand-over the second bubble shrinks where it stands, in half the time, so that its
    // place is free when the launcher's bubble arrives. In the other two kinds it travels to the
    // launcher.
    if (handOver) Tween::Move(next->transform(), secPos, 0.15f).SetEase(Ease::Linear).OnComplete(arrive);
    else Tween::Move(next->transform(), catPos, 0.3f).SetEase(Ease::Linear).OnComplete(arrive);
    Tween::Move(current->transform(), secPos, 0.3f).SetEase(Ease::Linear);
    if (swap) {
        Tween::Scale(next->transform(), 1, 0.3f);
        Tween::Scale(current->transform(), 0.95f, 0.3f);
    } else if (handOver) {
        Tween::Scale(next->transform(), 0, 0.15f);
        Tween::Scale(current->transform(), 0.95f, 0.3f);
    } else {
        Tween::Scale(current->transform(), 0, 0.15f);
        Tween::Scale(next->transform(), 1, 0.3f);
    }
    if (!swap) {
        engine::Ref<Grid> second = sec;
        engine::Ref<mainscript> self = this;
        StartCoroutine(mFunctionManager::IE_delayAction(
            [mAction, handOver, next, current, catPos, secPos, second, self] {
                if (mAction) mAction();
                // A take-back without its action would leave the launcher marked as holding a
                // boost, and the player could never swap again.
                else if (!handOver && self) self->BallIsBoost = false;
                // The bubble that shrank to nothing in the second slot is put on the launcher
                // unseen and grows back to full size there.
                if (handOver) {
                    if (!next) return;
                    next->transform()->SetPosition(catPos);
                    Tween::Scale(next->transform(), 1, 0.15f);
                    return;
                }
                if (!current) return;
                current->transform()->SetPosition(secPos);
                // With fewer than two moves left no bubble is needed behind the launcher, so the
                // one taken back is removed instead of growing again. A second slot that has since
                // received another bubble keeps it.
                if (LevelData::LimitAmount() < 2) {
                    engine::Destroy(current.get());
                    if (second && second->Busy() == current.get()) second->CleanBusy();
                } else {
                    Tween::Scale(current->transform(), 0.95f, 0.15f);
                }
            },
            0.3f));
    }
    // The slots change owner at once, while the bubbles are still moving, so code that asks Busy
    // during the animation already sees the new order.
    sec->Busy(current.get());
    cat->Busy(next.get());
    if (ShotBallBGAnimation* bg = ShotBallBGAnimation::GetShotBallBG()) bg->ShowBallBGAnimation(next->tag(), 0.3f);
    // Comes after the 0.3 second moves and the delayed step above.
    Invoke("DelayUpdateChangingBoost", 0.4f);
}

engine::AudioSource* mainscript::GetThisAudioSource() {
    if (!_ThisAudioSource) _ThisAudioSource = GetComponent<engine::AudioSource>();
    return _ThisAudioSource.get();
}

void mainscript::Update() {
    if (engine::AudioSource* own = GetThisAudioSource()) own->volume = noSound ? 0 : 0.5f;
    GameState state = GamePlay::GameStatus();
    bool matching = state == GameState::Playing || state == GameState::WaitForTarget2;

    // The settled shot bubble is matched once play allows it.
    if (Object* settled = checkBall.get(); settled && matching) {
        if (ball* b = settled->GetComponent<ball>()) b->checkNearestColor();
        // Kept in a second reference before checkBall is cleared below; a later
        // EampCheckBall(nullptr) releases it.
        EampCheckBall(settled);
        ShotBallHitPostiont = settled->transform()->position();
        // Clearing it here makes sure that a shot is matched once and not again on the next frame.
        checkBall.reset();
        StartCoroutine(Overrid_destroyAloneBall(false, 0));
        if (!arcadeMode) {
            // Stages 3 to 8 need two counted bounces before a rescan is scheduled, the others one.
            // At stage 4 a count of 1 waits and a count of 2 sets the rescan half a second ahead;
            // destroy and MDestroy put the count back to zero.
            int limit = (stage >= 3 && stage <= 8) ? 2 : 1;
            if (bounceCounter >= limit) {
                bounceCounter = 0;
                dropDownTime = Now() + 0.5f;
            }
        }
    }

    // In arcade mode the field comes down every ten seconds while in play, and the cells are
    // rescanned 0.2 seconds after each drop.
    if (arcadeMode && Now() > ArcadedropDownTime && state == GameState::Playing) {
        bounceCounter = 0;
        ArcadedropDownTime = Now() + 10;
        dropDownTime = Now() + 0.2f;
        DropDown();
    }

    // Zero means that no rescan is due; resetting it first makes each due time fire once.
    if (dropDownTime != 0 && Now() > dropDownTime) {
        dropDownTime = 0;
        StartCoroutine(getBallsForMesh());
    }

    EndOfLevelTests();
    UpdateStars();

    ThreadManager::OnFrame();
    if (ThreadManager::GetShowCHangeBallTipStatue()) ThreadManager::ShowTip();
}

// Five extra moves paid for are still flying to the moves counter: the level is not out of moves.
bool mainscript::FiveMovesOnTheirWay() { return InitScript::Instance && InitScript::Instance->EffectIsPlaying; }

// The wins are tested before the loss, so a last shot that clears the board wins even with no
// moves left. In Vertical, for instance, six targets at zero moves give Win, since the chain stops
// at the first match.
void mainscript::EndOfLevelTests() {
    GameState state = GamePlay::GameStatus();
    ModeGame mode = LevelData::Mode();
    if (mode == ModeGame::Vertical && TargetCounter >= 6 && state == GameState::Playing) {
        GamePlay::GameStatus(GameState::Win);
    } else if (mode == ModeGame::CleanAllBall && CleanBallData::UIBallNumber() == 0 && state == GameState::Playing) {
        GamePlay::GameStatus(GameState::Win);
    } else if (mode == ModeGame::Rounded && TargetCounter >= 1 && state == GameState::WaitForTarget2) {
        GamePlay::GameStatus(GameState::Win);
    } else if (LevelData::LimitAmount() <= 0 && state == GameState::Playing && !newBall &&
               !(Instance && Instance->DestoryCoring()) && !FiveMovesOnTheirWay() &&
               !(Instance && Instance->topStarChecksPending > 0)) {
        GamePlay::GameStatus(GameState::GameOver);
    }
}

void mainscript::LateUpdate() {
    // The Rounded finish test, after every frame.
    if (LevelData::Mode() != ModeGame::Rounded) return;
    engine::Transform* parent = BallParent();
    // Skips the closer look while more than four children remain. Among the few left, those off
    // the Ball layer are not counted: a centre bubble and three popped ones make four children but
    // one live bubble, and the check starts.
    if (!parent || parent->childCount() > 4) return;
    _ballChi.clear();
    for (engine::Transform* t : parent->children())
        if (t->gameObject()->layer() == GameLayers::Ball) _ballChi.emplace_back(t->gameObject());
    // Only a level still in play can be finished: a lost or paused one is left alone.
    if (_ballChi.size() <= 1 && !IsStartCheck && GamePlay::GameStatus() == GameState::Playing) {
        // Holds back aiming until the check has its answer; CheckFreeChickenCor lifts it unless
        // the level is finished.
        RoundModeWinBanClick = true;
        StartCoroutine(CheckFreeChickenCor());
    }
}

engine::Transform* mainscript::BallParent() {
    if (!_Ball)
        if (Object* meshes = engine::Find(scene_names::kMeshes)) _Ball = meshes->Find(scene_names::kBalls);
    return _Ball ? _Ball->transform() : nullptr;
}

// Passing a bubble keeps it for later; passing null releases the one kept, a frame afterwards.
void mainscript::EampCheckBall(Object* b) {
    if (b) {
        mEampCheckball = b;
        return;
    }
    StartCoroutine(ReleaseKept(mEampCheckball));
}

engine::Routine mainscript::ReleaseKept(engine::Ref<Object>) {
    co_await engine::NextFrame();
    try {
        if (Object* kept = mEampCheckball.get()) {
            // Detached first, so that tests over the field's children no longer meet it, then
            // counted as collected, then destroyed.
            kept->transform()->SetParent(nullptr);
            GameTypeCollect::Instance().UpdateCollectType(kept->tag(), 1, true);
            engine::Destroy(kept);
        }
        mEampCheckball.reset();
    } catch (const std::exception&) {
    }
}

bool mainscript::DestoryCoring() const {
    // A bomb going off pops its area a moment later and lets what it leaves hanging fall when it
    // has gone: until then the field is not settled, and no aim is taken on it.
    return mDestoryCoring || AddElement::Instance().BombsGoingOff();
}

void mainscript::DestoryCoring(bool v) {
    if (v) {
        mDestoryCoring = true;
        // Each start gets a new number, and an end carries the number it saw. If one sequence ends
        // at number 1 and another starts within 0.7 seconds, the number is 2, the first clearing
        // finds a mismatch and leaves the flag to the second.
        ++destoryCoringGeneration_;
        return;
    }
    StartCoroutine(ClearDestoryCoring(destoryCoringGeneration_));
}

// The flag outlasts the given delay by the 0.7 seconds of ClearDestoryCoring: a delay of 1 clears
// it after 1.7 seconds.
engine::Routine mainscript::EndPopSequence(float delay) {
    co_await engine::WaitForSeconds(delay);
    DestoryCoring(false);
}

engine::Routine mainscript::ClearDestoryCoring(int generation) {
    co_await engine::WaitForSeconds(0.7f);
    // A pop sequence that began since keeps its flag until its own end.
    if (generation != destoryCoringGeneration_) co_return;
    mDestoryCoring = false;
    // Shooting is let go together with the flag, so a newer sequence also keeps the ban on clicks.
    MGameSwitch::IsBanGameingClickShot(false);
}

engine::Object* mainscript::createFirstBall(engine::Vec3 pos) {
    creatorBall* cb = creatorBall_.get();
    return cb ? cb->createBall(pos, BallColor::random, true, 1) : nullptr;
}

// Finishes a shot after its match: element effects first, then the bubbles left without support,
// then the cell rescan and the follow-up checks. The match in Update has to come before it,
// because the loose bubbles depend on what was popped.
engine::Routine mainscript::Overrid_destroyAloneBall(bool, float delayTime) {
    if (mainscript* in = Instance.get()) in->newBall2.reset();
    while (mIsNeedDelay) co_await engine::WaitForSeconds(0.05f);
    if (delayTime > 0) co_await engine::WaitForSeconds(delayTime);

    ProfilerSample::BeginSample("Overrid_destroyAloneBall");
    AddElement::Instance().StartElementEffect();
    bool rounded = LevelData::Mode() == ModeGame::Rounded;
    std::vector<Object*> list;
    auto listUnattached = [&] {
        if (rounded)
            CheckFallBall::Instance().RoundeMode_CheckFallBalls(list);
        else
            list = CheckFallBall::Instance().CheckIndependentList();
    };
    // The list is made twice. The first tells CheckEffect which bubbles are about to fall; the
    // effect and its 0.3 second wait can change the field, so the second decides what really
    // falls.
    listUnattached();
    bool effect = (rounded || !list.empty()) && AddElement::Instance().CheckEffect(list);
    if (effect) {
        co_await engine::WaitForSeconds(0.3f);
        AddElement::Instance().IsPlayEffectAnimation(false);
    }
    listUnattached();
    if (rounded || !list.empty()) destroy(list);
    ProfilerSample::EndSample();
    // Started, not waited for: the steps below do not depend on the 0.2 seconds at its end.
    StartCoroutine(getBallsForMesh());
    dropingDown = false;
    // In Rounded the border check can change what is attached, so the loose bubbles are listed and
    // dropped once more.
    if (rounded) {
        CheckBallsBorderCross();
        listUnattached();
        destroy(list);
    }
    // From here on the shot no longer holds back GameOver. No wait stands between this line and
    // CheckTopStartStatue, so in Vertical the pending star check takes over before the end tests
    // can run.
    if (mainscript* in = Instance.get()) in->newBall.reset();
    MGameSwitch::LeadManager::IsBanChangeBall(false);
    CheckTopStartStatue();
}

// Makes the given bubbles fall and praises a large drop. An empty list still has an effect: the
// bounce count is reset and the Rounded finish is tested, which is why the Rounded path calls it
// without looking at the size.
void mainscript::destroy(const std::vector<Object*>& b) {
    if (mainscript* m = GetMainCamer_mainscripts()) m->bounceCounter = 0;
    // Copied into references, so that a bubble that ends while another starts to fall is skipped
    // instead of touched.
    std::vector<engine::Ref<Object>> keep(b.begin(), b.end());
    int fallen = 0;
    for (auto& ref : keep) {
        Object* o = ref.get();
        if (!o) continue;
        const std::string& name = GetGameData::GetObjectNameFormDic_mainscript(o);
        if (name.rfind("ball", 0) == 0 && o->layer() != GameLayers::Falling) o->SetLayer(GameLayers::Popped);
        ball* bc = o->GetComponent<ball>();
        // Bubbles already marked destroyed neither fall again nor count towards the praise.
        if (bc && !bc->Destroyed()) {
            bc->StartFall();
            ++fallen;
        }
    }
    if (fallen >= 9) {
        using Praise = GameShowCombo::ShowComboType;
        // Tested from the top down: 9 to 13 fallen bubbles give Awsome, 14 to 18 WellDone, 19 or
        // more Fantastic. A drop of 16 fails the first test and passes the second.
        const Praise praise = fallen >= 19 ? Praise::Fantastic : fallen >= 14 ? Praise::WellDone : Praise::Awsome;
        if (GameShowCombo* combo = GetGameShowCombo()) combo->ShowComboAnimation(praise);
        PeopleContranl::SettingPeopleStatue(PeopleStatue::Like, nullptr);
    }
    CheckFreeChicken();
}

// Brings each cell's Busy in line with the bubble lying on it. The scan runs before the only wait,
// so the cells are up to date when the routine first pauses.
engine::Routine mainscript::getBallsForMesh() {
    if (creatorBall* cb = creatorBall_.get()) {
        // Nothing moves during the scan: one lookup answers for every cell, all cells at once.
        const std::vector<FieldScans::Cell>& cells = scans_.Cells(cb->GetGameMesh());
        BallLookup& near = cb->NearBalls();
        const bool taken = !cells.empty() && near.Take(GameLayers::Ball);
        if (taken) near.AskEach(scans_.CellPositions(), 0.1f);
        // Each cell takes every bubble found on it in turn, the one it holds passed over.
        auto take = [](Grid* g, Object* o) {
            // A bubble the cell already holds needs no new entry; skipping it also avoids needless
            // changes to Busy, which OverrideGetColorsInGame watches through BusyChanges.
            if (o == g->Busy()) return;
            g->Busy(o);
            if (auto* bo = o->GetComponent<bouncer>()) bo->offset = g->offset;
        };
        if (taken) {
            for (size_t i = 0; i < cells.size(); ++i)
                for (Object* o : near.EachAsKept(i))
                    if (!o->destroying()) take(cells[i].grid, o);
        } else {
            // Without a lookup each cell asks the physics itself, with the same radius and layer,
            // so the result follows the same rule at a higher cost.
            for (const FieldScans::Cell& cell : cells)
                for (Object* o : FieldPhysics::OverlapCircleAll(cell.object->transform()->position(), 0.1f, GameLayers::Mask(GameLayers::Ball)))
                    take(cell.grid, o);
        }
    }
    co_await engine::WaitForSeconds(0.2f);
}

// Gives each seated bubble a fresh list of its neighbours. Null means that no shared lookup was
// used: either nothing is seated or each bubble searched for itself, in which case the lists are
// refreshed all the same.
BallLookup* mainscript::connectNearBallsGlobal() {
    creatorBall* cb = creatorBall_ ? creatorBall_.get() : nullptr;
    if (!cb) {
        if (Object* creator = engine::Find(scene_names::kCreator)) cb = creator->GetComponent<creatorBall>();
        if (!cb) return nullptr;
    }
    const std::vector<ball*>& bubbles = scans_.Seated(cb->GetGameMesh());
    if (bubbles.empty()) return nullptr;
    // Nothing moves while the bubbles refresh their lists: one lookup answers for all of them at once.
    BallLookup& near = cb->NearBalls();
    if (!near.Take(GameLayers::Ball)) {
        for (ball* bc : bubbles) {
            // Caught per bubble, so that one failing does not leave the rest with old neighbour
            // lists.
            try {
                bc->connectNearBalls(nullptr);
            } catch (const std::exception&) {
            }
        }
        return nullptr;
    }
    // Answer i belongs to bubble i, so SeatedPositions and the list from Seated must keep the same
    // order.
    near.AskEach(scans_.SeatedPositions(), 0.5f);
    const uint32_t mask = FieldPhysics::MaskOf(BallString::BallTagString);
    for (size_t i = 0; i < bubbles.size(); ++i) {
        try {
            bubbles[i]->ConnectnearBALLSlayerMask = mask;
            bubbles[i]->SetNearBalls(near.EachAsKept(i), true);
        } catch (const std::exception&) {
        }
    }
    return &near;
}

// Puts the questions of getBallsForMesh and connectNearBallsGlobal to the lookup ahead of time and
// uses none of the answers itself. The radii, 0.1 for cells and 0.5 for neighbours, have to match
// those two methods, or the preparation covers different questions.
void mainscript::KeepScansReady(creatorBall* cb) {
    if (!cb) return;
    BallLookup& near = cb->NearBalls();
    if (!near.Take(GameLayers::Ball)) return;
    // What the cells' scan and the neighbour lists will ask, as the field stands now (the answers
    // follow the field when it slides in).
    scans_.Cells(cb->GetGameMesh());
    near.AskEach(scans_.CellPositions(), 0.1f);
    scans_.Seated(cb->GetGameMesh());
    near.AskEach(scans_.SeatedPositions(), 0.5f);
}

void mainscript::CheckBallsBorderCross() {
    engine::Transform* parent = Balls ? Balls->transform() : BallParent();
    if (!parent) return;
    // A copy of the children, so that a bubble leaving the parent during its check cannot upset
    // the walk.
    std::vector<engine::Ref<Object>> field;
    for (engine::Transform* t : parent->children()) field.emplace_back(t->gameObject());
    for (auto& o : field)
        if (ball* b = o ? o->GetComponent<ball>() : nullptr) b->CheckBallCrossedBorder();
}

void mainscript::CheckTopStartStatue() {
    // Counted up before the routine starts, so that no frame passes in which a Vertical level
    // without moves looks settled.
    if (LevelData::Mode() == ModeGame::Vertical) ++topStarChecksPending;
    StartCoroutine(TopStarCheck());
}

engine::Routine mainscript::TopStarCheck() {
    co_await engine::WaitForSeconds(0.5f);
    GameTopStarManager::Instance().CheckTopStarStatue();
    // Mirrors the condition under which the count went up. The two balance because the mode is
    // expected to stay the same through the wait.
    if (LevelData::Mode() != ModeGame::Vertical) co_return;
    co_await engine::NextFrame{};  // the stars it brought back count their targets as they start
    --topStarChecksPending;
}

void mainscript::CheckFreeChicken() {
    if (LevelData::Mode() == ModeGame::Rounded && GamePlay::GameStatus() == GameState::Playing && !IsStartCheck)
        StartCoroutine(CheckFreeChickenCor());
}

engine::Routine mainscript::CheckFreeChickenCor() {
    // One check at a time: the test after each frame would otherwise start one every frame and
    // each clear check would fly the centre bubble again. A check that finds the field not yet
    // clear re-arms the test.
    IsStartCheck = true;
    // Waits for the frame to finish, so that bubbles that start falling in it are seen as
    // destroyed below.
    co_await engine::WaitForEndOfFrame();
    if (GamePlay::GameStatus() != GameState::Playing) {
        // Lost (or left) meanwhile: no finish, and aiming is not held up.
        IsStartCheck = false;
        RoundModeWinBanClick = false;
        co_return;
    }
    // Leaving Playing during the test stops EndOfLevelTests from calling the level lost; a field
    // that is not clear gets Playing back further down.
    GamePlay::GameStatus(GameState::WaitForTarget2);
    bool clear = true;
    if (engine::Transform* parent = BallParent())
        for (engine::Transform* t : parent->children()) {
            Object* o = t->gameObject();
            // Children with either of these tags do not stand in the way of a finish. Anything
            // else does unless its ball is marked destroyed, and a child without a ball component
            // counts as still there.
            if (o->CompareTag(BallString::BallTagString) || o->CompareTag(BallString::BallTagString_centerball)) continue;
            ball* b = o->GetComponent<ball>();
            if (!b || !b->Destroyed()) {
                clear = false;
                break;
            }
        }
    // On a finish IsStartCheck stays true, so no second check can start and fly the centre bubble
    // again. The status stays at WaitForTarget2, the one in which EndOfLevelTests accepts a
    // Rounded win.
    if (clear) {
        GamePlay::GameStatus(GameState::WaitForTarget2);
        MGameSwitch::IsBanGameingClickShot(true);
        co_await engine::WaitForSeconds(1);
        StartCoroutine(RoundGiftFlyAnimation());
        co_return;
    }
    OverrideGetColorsInGame();
    GamePlay::GameStatus(GameState::Playing);
    IsStartCheck = false;
    // Not finished after all: the player aims on.
    RoundModeWinBanClick = false;
}

engine::Routine mainscript::RoundGiftFlyAnimation() {
    engine::Ref<Object> centre(engine::FindWithTag(BallString::BallTagString_centerball));
    if (!centre) co_return;
    auto* look = centre->GetComponent<engine::SpriteRenderer>();
    if (look) look->sortingLayerName = "UI layer";
    if (mainscript* m = Instance.get()) m->TargetCounter1(m->TargetCounter1() + 1);
    const engine::Vec3 from = centre->transform()->position();
    // The path dips before it rises: a bubble at height 2 goes to 1 at 0.2 seconds and to 6 at
    // 0.5, while x runs to 2.3 over the same half second.
    engine::AnimationCurve x, y;
    x.AddKey(0, from.x);
    x.AddKey(0.5f, 2.3f);
    y.AddKey(0, from.y);
    y.AddKey(0.2f, from.y - 1);
    y.AddKey(0.5f, 6);
    // The bubble itself is made almost invisible; what the player sees flying is the piece that
    // IE_CenterballContral takes out of it.
    if (look) look->SetColor({1, 1, 1, 0.01f});
    // Has to start while the bubble is alive, since the piece is found among its children.
    StartCoroutine(IE_CenterballContral(centre));
    const float start = engine::Time::time();
    float t = 0;
    while (t < 0.6f) {
        co_await engine::WaitForEndOfFrame();
        t = engine::Time::time() - start;
        if (centre) centre->transform()->SetPosition({x.Evaluate(t), y.Evaluate(t), 0});
    }
    MDestroy(centre.get());
}

engine::Routine mainscript::IE_CenterballContral(engine::Ref<Object> mCenterball) {
    Object* piece = mCenterball ? mCenterball->Find("Center(Clone)") : nullptr;
    if (!piece) co_return;
    engine::Ref<Object> keep(piece);
    // The piece outlives the bubble: it moves up to the bubble's grandparent.
    if (Object* parent = mCenterball->parent())
        piece->transform()->SetParent(parent->parent() ? parent->parent()->transform() : nullptr);
    for (const char* hidden : {"paopao", "New Sprite"})
        if (Object* o = piece->Find(hidden)) o->SetActive(false);
    if (Object* collect = piece->Find("Anim_Collect")) collect->SetActive(true);
    engine::Ref<Object> main(piece->Find("main"));
    if (main) engine::Tween::PunchScale(main->transform(), {0.7f, 0.7f, 0.7f}, 0.5f, 3, 0.35f);
    co_await engine::WaitForSeconds(0.5f);
    engine::Ref<Object> icon(engine::Find("Canvas/Target_Icon"));
    if (main && icon) {
        engine::Vec3 p = main->transform()->position();
        // A short wind-up: a tenth of the way to the icon, then half a unit down. From (0, 0) with
        // the icon at (2, 5) it goes to (0.2, 0).
        engine::Vec3 to = p + (icon->transform()->position() - p) * 0.1f - engine::Vec3{0, 0.5f, 0};
        engine::Tween::Move(main->transform(), to, 0.1f);
    }
    co_await engine::WaitForSeconds(0.1f);
    if (main && icon) {
        engine::Tween::Move(main->transform(), icon->transform()->position(), 0.5f);
        engine::Tween::Scale(main->transform(), 0.2f, 0.5f);
    }
    // Shorter than the 0.5 second flight, so the icon begins its punch 0.1 seconds before the
    // piece would arrive.
    co_await engine::WaitForSeconds(0.4f);
    if (icon) engine::Tween::PunchScale(icon->transform(), {0.1f, 0.1f, 0.1f}, 0.5f, 6, 0.8f);
    if (keep) engine::Destroy(keep.get());
}

// Ends a single bubble at once, outside the falling path of destroy. The layer change takes it out
// of the scans that look for the Ball layer, and the destroyed mark is set before growUp runs.
void mainscript::MDestroy(Object* obj) {
    if (!obj) return;
    if (obj->name().rfind("ball", 0) == 0) obj->SetLayer(0);
    bounceCounter = 0;
    if (ball* b = obj->GetComponent<ball>()) {
        b->Destroyed(true);
        b->growUp();
    }
}

void mainscript::DropDown() {
    dropingDown = true;
    // The present bubbles are told to drop before the new row is made, so the new row is not moved
    // along with them.
    for (Object* o : engine::AllObjects())
        if (o->layer() == GameLayers::Ball && !o->destroying())
            if (auto* bo = o->GetComponent<bouncer>()) bo->dropDown();
    if (creatorBall* cb = creatorBall_.get()) cb->createRow(0);
}

engine::Routine mainscript::startButterfly() {
    for (;;) {
        // The top of the range is left out, so the pause is 5 to 9 whole seconds.
        co_await engine::WaitForSeconds(static_cast<float>(engine::Random::Range(5, 10)));
        // Changing the sign alternates the sides for a value of 1 or -1: 1 comes in from the
        // right, -1 from the left.
        revertButterFly = -revertButterFly;
        if (Object* creator = engine::Find(scene_names::kCreator))
            if (auto* maker = creator->GetComponent<creatorButterFly>()) maker->createButterFly(revertButterFly);
    }
}

// ---- colours in play ------------------------------------------------------------------------

engine::Routine mainscript::CheckColors() {
    co_await engine::WaitForSeconds(2);
    // A first scan before the loop, because SetColorsForNewBall runs first there and does nothing
    // while no colours are known.
    OverrideGetColorsInGame();
    co_await engine::WaitForEndOfFrame();
    while (true) {
        SetColorsForNewBall();
        OverrideGetColorsInGame();
        co_await engine::WaitForEndOfFrame();
    }
}

void mainscript::OverrideGetColorsInGame() {
    // The colours follow from which bubble each cell holds and which of them fell: while no cell
    // changed its bubble, no bubble started to fall and nothing ended, they are the last scan's.
    const std::array<uint64_t, 3> stamp{Grid::BusyChanges(), ball::hadFallMarks, engine::EndedCount()};
    // The size test catches a colorsDict that was cleared elsewhere, as Reset does: the stamp may
    // still match then, but the colours have to be collected again.
    if (gameBoxTaken_ && colorsStamp_ && *colorsStamp_ == stamp && colorsDict.size() == static_cast<size_t>(InGame_int))
        return;
    colorsStamp_ = stamp;
    InGame_int = 0;
    colorsDict.clear();
    // The cells are fetched once and kept, so the field's grid must exist by the first call. Their
    // bubbles are entered in the tag cache at the same time.
    if (!gameBoxTaken_) {
        gameBoxTaken_ = true;
        if (creatorBall* cb = GetCreatorBall()) List_GameBox = cb->GetGameMeshGrid();
        for (const engine::Ref<Grid>& g : List_GameBox)
            if (Object* b = g ? g->Busy() : nullptr) Seen(b);
    }
    std::array<bool, static_cast<size_t>(BallColor::random) + 1> met{};
    // What was learnt of each cell's bubble is kept by cell: looked up by id only for another
    // bubble (the map's entries stay where they are while none is erased).
    if (boxSeen_.size() != List_GameBox.size() || Dic_ball_tag.size() < boxSeenOf_) boxSeen_.assign(List_GameBox.size(), {});
    // The kept pointers lead into Dic_ball_tag, so they are thrown away when the number of cells
    // changes or the map has become smaller, a sign that entries were removed.
    boxSeenOf_ = Dic_ball_tag.size();
    BoxSeen* kept = boxSeen_.data();
    for (const engine::Ref<Grid>& g : List_GameBox) {
        BoxSeen& box = *kept++;
        const Grid* cell = g.get();
        Object* b = cell ? cell->Busy() : nullptr;
        if (!b) continue;
        // In the usual case the cell still holds the same bubble, and the id comparison saves the
        // map lookup.
        if (box.id != b->id()) [[unlikely]] {
            box.id = b->id();
            box.seen = &Seen(b);
        }
        const SeenBall& seen = *box.seen;
        // A bubble that has started to fall no longer keeps its colour in play, even while a cell
        // still holds it.
        if (const ball* record = seen.record.get(); record && record->GetHadFallStatue()) continue;
        const int kind = static_cast<int>(seen.color);
        if (kind < 0 || kind > static_cast<int>(BallColor::random) || met[static_cast<size_t>(kind)]) continue;
        met[static_cast<size_t>(kind)] = true;
        // The keys run from 0 without gaps, which SetColorsForNewBall needs for its random draw.
        // Cells holding colours A, B, A give 0 for A and 1 for B, since met skips the repeat.
        colorsDict[InGame_int++] = seen.color;
    }
}

// Tag, colour and ball component are read at the first meeting and kept by id. A tag changed later
// on the same object is not noticed here.
const mainscript::SeenBall& mainscript::Seen(Object* mball) {
    auto it = Dic_ball_tag.find(mball->id());
    if (it == Dic_ball_tag.end())
        it = Dic_ball_tag.emplace(mball->id(), SeenBall{mball->tag(), GetBallColorType(mball->tag()), mball->GetComponent<ball>()})
                 .first;
    return it->second;
}

const std::string& mainscript::GetTagFormBall(Object* mball) { return Seen(mball).tag; }

// The names come from the enum itself, so a new colour needs no entry here. A tag that matches
// none of them counts as violetmisty.
BallColor mainscript::GetBallColorType(const std::string& ItemTag) {
    static const std::unordered_map<std::string, BallColor> Dic_BallColorString = [] {
        std::unordered_map<std::string, BallColor> names;
        for (BallColor c : EnumValues<BallColor>()) names.emplace(EnumName(c), c);
        return names;
    }();
    auto it = Dic_BallColorString.find(ItemTag);
    return it == Dic_BallColorString.end() ? BallColor::violetmisty : it->second;
}

// Recolours a waiting bubble whose colour has left the field, since it could no longer match
// anything there. A colour still in play is kept, so the player's bubble does not change without
// need.
void mainscript::SetColorsForNewBall() {
    for (Grid* slot : {GetBoxCatapult_Grid(), GetBoxSecond_Grid()}) {
        Object* b = slot ? slot->Busy() : nullptr;
        if (!b || colorsDict.empty()) continue;
        // A boost bubble stays the boost: a new colour would make it a plain bubble.
        if (b->CompareTag("Ball")) continue;
        auto* look = b->GetComponent<ColorBallScript>();
        if (!look) continue;
        const bool inPlay = std::any_of(colorsDict.begin(), colorsDict.end(),
                                        [look](const auto& entry) { return entry.second == look->mainColor; });
        // The draw is over the keys 0 to size minus 1; with three colours it picks 0, 1 or 2, and
        // the empty case was skipped above.
        if (!inPlay) look->SetColor(colorsDict[engine::Random::Range(0, static_cast<int>(colorsDict.size()))]);
    }
}

// Restores the shared starting values and drops both ways to the controller, Instance and the
// cached camera one, so that the next request looks it up afresh.
void mainscript::Reset() {
    Instance.reset();
    score = 0;
    stage = 1;
    doubleScore = 1;
    colorsDict.clear();
    lastBall = {};
    StopControl = false;
    ElectricBoost = false;
    g_mainCamera.reset();
}
