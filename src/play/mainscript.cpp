#include "play/mainscript.h"

#include <algorithm>
#include <exception>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "field/CheckFallBall.h"
#include "field/CleanBallData.h"
#include "field/FieldPhysics.h"
#include "field/GameBallPositionData.h"
#include "field/GameLayers.h"
#include "field/Grid.h"
#include "field/LevelData.h"
#include "field/MGameSwitch.h"
#include "field/ball.h"
#include "field/bouncer.h"
#include "field/creatorBall.h"
#include "field/AddElement.h"
#include "play/GamePlay.h"
#include "field/GameTopStarManager.h"
#include "progress/GetGameData.h"
#include "progress/InitScript.h"
#include "progress/mFunctionManager.h"
#include "rewards/GameTypeCollect.h"

using engine::Object;

namespace {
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
    if (Object* creator = engine::Find("Creator")) creatorBall_ = creator->GetComponent<creatorBall>();
}

void mainscript::Start() {
    Instance = this;
    score = 0;
    noSound = engine::Settings::GetInt("noSound", 0) == 1;
    GamePlay::GameStatus(GameState::BlockedGame);
    checkBGM();
}

void mainscript::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

mainscript* mainscript::GetMainCamer_mainscripts() {
    static engine::Ref<mainscript> cached;
    if (!cached) {
        if (engine::Camera* cam = engine::Camera::main()) cached = cam->GetComponent<mainscript>();
        if (!cached) cached = Instance;
    }
    return cached.get();
}

void mainscript::checkBGM() {
    if (engine::Settings::GetInt("Music", 1) == 1) engine::Log::Info("mainscript:checkBGM() play");
    engine::Settings::GetInt("Sound", 1);
}

Grid* mainscript::GetBoxCatapult_Grid() {
    if (!BoxCatapult_Grid && boxCatapult) BoxCatapult_Grid = boxCatapult->GetComponent<Grid>();
    return BoxCatapult_Grid.get();
}

Grid* mainscript::GetBoxSecond_Grid() {
    if (!BoxSecond_Grid && boxSecond) BoxSecond_Grid = boxSecond->GetComponent<Grid>();
    return BoxSecond_Grid.get();
}

void mainscript::ComboCount(int v) { _ComboCount = v; }

void mainscript::PopupScore(int value, engine::Vec3) { score += value; }

void mainscript::PopupScore(const std::string& value, engine::Vec3 pos, engine::Vec3) {
    try {
        PopupScore(std::stoi(value), pos);
    } catch (const std::exception&) {
        engine::Log::Warning("PopupScore: not a number: " + value);
    }
}

void mainscript::UpdateStars() {
    int s = 0;
    if (LevelData::star1 > 0 && score >= LevelData::star1) s = 1;
    if (LevelData::star2 > 0 && score >= LevelData::star2) s = 2;
    if (LevelData::star3 > 0 && score >= LevelData::star3) s = 3;
    stars = std::max(stars, s);
}

void mainscript::Update() {
    GameState state = GamePlay::GameStatus();
    bool matching = state == GameState::Playing || state == GameState::WaitForTarget2;

    // The settled shot bubble is matched once play allows it.
    if (Object* settled = checkBall.get(); settled && matching) {
        if (ball* b = settled->GetComponent<ball>()) b->checkNearestColor();
        EampCheckBall(settled);
        ShotBallHitPostiont = settled->transform()->position();
        checkBall.reset();
        StartCoroutine(Overrid_destroyAloneBall(false, 0));
        if (!arcadeMode) {
            int limit = (stage >= 3 && stage <= 8) ? 2 : 1;
            if (bounceCounter >= limit) {
                bounceCounter = 0;
                dropDownTime = Now() + 0.5f;
            }
        }
    }

    if (arcadeMode && Now() > ArcadedropDownTime && state == GameState::Playing) {
        bounceCounter = 0;
        ArcadedropDownTime = Now() + 10;
        dropDownTime = Now() + 0.2f;
        DropDown();
    }

    if (dropDownTime != 0 && Now() > dropDownTime) {
        dropDownTime = 0;
        StartCoroutine(getBallsForMesh());
    }

    EndOfLevelTests();
    UpdateStars();
}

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
               !(Instance && Instance->DestoryCoring())) {
        GamePlay::GameStatus(GameState::GameOver);
    }
}

void mainscript::LateUpdate() {
    // The Rounded finish test comes with the Rounded-mode finish.
}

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
            kept->transform()->SetParent(nullptr);
            GameTypeCollect::Instance().UpdateCollectType(kept->tag(), 1, true);
            engine::Destroy(kept);
        }
        mEampCheckball.reset();
    } catch (const std::exception&) {
    }
}

void mainscript::DestoryCoring(bool v) {
    if (v) {
        mDestoryCoring = true;
        ++destoryCoringGeneration_;
        return;
    }
    StartCoroutine(ClearDestoryCoring(destoryCoringGeneration_));
}

engine::Routine mainscript::EndPopSequence(float delay) {
    co_await engine::WaitForSeconds(delay);
    DestoryCoring(false);
}

engine::Routine mainscript::ClearDestoryCoring(int generation) {
    co_await engine::WaitForSeconds(0.7f);
    // A pop sequence that began since keeps its flag until its own end.
    if (generation != destoryCoringGeneration_) co_return;
    mDestoryCoring = false;
    MGameSwitch::IsBanGameingClickShot(false);
}

engine::Object* mainscript::createFirstBall(engine::Vec3 pos) {
    creatorBall* cb = creatorBall_.get();
    return cb ? cb->createBall(pos, BallColor::random, true, 1) : nullptr;
}

engine::Routine mainscript::Overrid_destroyAloneBall(bool, float delayTime) {
    if (mainscript* in = Instance.get()) in->newBall2.reset();
    while (mIsNeedDelay) co_await engine::WaitForSeconds(0.05f);
    if (delayTime > 0) co_await engine::WaitForSeconds(delayTime);

    AddElement::Instance().StartElementEffect();
    bool rounded = LevelData::Mode() == ModeGame::Rounded;
    std::vector<Object*> list;
    auto listUnattached = [&] {
        if (rounded)
            CheckFallBall::Instance().RoundeMode_CheckFallBalls(list);
        else
            list = CheckFallBall::Instance().CheckIndependentList();
    };
    listUnattached();
    bool effect = (rounded || !list.empty()) && AddElement::Instance().CheckEffect(list);
    if (effect) {
        co_await engine::WaitForSeconds(0.3f);
        AddElement::Instance().IsPlayEffectAnimation = false;
    }
    listUnattached();
    if (rounded || !list.empty()) destroy(list);
    StartCoroutine(getBallsForMesh());
    dropingDown = false;
    if (rounded) {
        CheckBallsBorderCross();
        listUnattached();
        destroy(list);
    }
    if (mainscript* in = Instance.get()) in->newBall.reset();
    MGameSwitch::LeadManager::IsBanChangeBall(false);
    CheckTopStartStatue();
}

void mainscript::destroy(const std::vector<Object*>& b) {
    if (mainscript* m = GetMainCamer_mainscripts()) m->bounceCounter = 0;
    std::vector<engine::Ref<Object>> keep(b.begin(), b.end());
    int fallen = 0;
    for (auto& ref : keep) {
        Object* o = ref.get();
        if (!o) continue;
        const std::string& name = GetGameData::GetObjectNameFormDic_mainscript(o);
        if (name.rfind("ball", 0) == 0 && o->layer() != GameLayers::Falling) o->SetLayer(GameLayers::Popped);
        ball* bc = o->GetComponent<ball>();
        if (bc && !bc->Destroyed()) {
            bc->StartFall();
            ++fallen;
        }
    }
    (void)fallen;  // the praise for a large drop comes with the combos
    CheckFreeChicken();
}

engine::Routine mainscript::getBallsForMesh() {
    if (creatorBall* cb = creatorBall_.get()) {
        for (Object* cell : cb->GetGameMesh()) {
            if (!cell) continue;
            Grid* g = GameBallPositionData::Instance().GetMeshGrid(cell);
            if (!g) continue;
            for (Object* o : FieldPhysics::OverlapCircleAll(cell->transform()->position(), 0.1f,
                                                            GameLayers::Mask(GameLayers::Ball))) {
                if (o == g->Busy()) continue;
                g->Busy(o);
                if (auto* bo = o->GetComponent<bouncer>()) bo->offset = g->offset;
            }
        }
    }
    co_await engine::WaitForSeconds(0.2f);
}

void mainscript::connectNearBallsGlobal() {
    creatorBall* cb = creatorBall_ ? creatorBall_.get() : nullptr;
    if (!cb) {
        if (Object* creator = engine::Find("Creator")) cb = creator->GetComponent<creatorBall>();
        if (!cb) return;
    }
    for (Object* cell : cb->GetGameMesh()) {
        try {
            Grid* g = GameBallPositionData::Instance().GetMeshGrid(cell);
            Object* b = g ? g->Busy() : nullptr;
            if (!b || b->layer() != GameLayers::Ball) continue;
            if (GetGameData::GetObjectNameFormDic_mainscript(b).find("chi") != std::string::npos) continue;
            if (ball* bc = b->GetComponent<ball>()) bc->connectNearBalls();
        } catch (const std::exception&) {
        }
    }
}

void mainscript::CheckBallsBorderCross() {
    // The border test of the Rounded field comes with the area destruction.
}

void mainscript::CheckTopStartStatue() { StartCoroutine(TopStarCheck()); }

engine::Routine mainscript::TopStarCheck() {
    co_await engine::WaitForSeconds(0.5f);
    GameTopStarManager::Instance().CheckTopStarStatue();
}

void mainscript::CheckFreeChicken() {
    // The Rounded-mode finish check comes with the Rounded-mode finish.
}

void mainscript::MDestroy(Object* obj) {
    bounceCounter = 0;
    if (!obj) return;
    if (ball* b = obj->GetComponent<ball>()) b->growUp();
}

void mainscript::DropDown() {
    dropingDown = true;
    for (Object* o : engine::AllObjects())
        if (o->layer() == GameLayers::Ball && !o->destroying())
            if (auto* bo = o->GetComponent<bouncer>()) bo->dropDown();
    if (creatorBall* cb = creatorBall_.get()) cb->createRow(0);
}
