/*
 * Builds a level's field and plays its opening. Start resets the level state, reads the level,
 * makes the cells, creates a bubble for each filled map entry and then seats the bubbles in their
 * cells by an overlap scan. The cells have to exist first, because a bubble takes its position
 * from its cell. The list of cells in creation order is shared by the row and column lookup, the
 * collider switch and the added rows. Waiting steps run as coroutines beside this: the camera
 * entry, the slide of the field and the showing of the first launcher bubble.
 */
#include "field/creatorBall.h"
#include "play/ShotBallBGAnimation.h"

#include "field/GameTopStarManager.h"

#include "engine/log.h"
#include "progress/UIManager.h"
#include "play/ThreadManager.h"
#include "play/DrawLine.h"
#include "field/FieldPhysics.h"
#include "engine/tween.h"
#include "engine/time.h"
#include "engine/line.h"
#include "engine/input.h"
#include "engine/canvas.h"
#include "engine/button.h"
#include "engine/animator.h"
#include "engine/physics2d.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/sprite.h"
#include "field/BallAutoCorrect.h"
#include "field/CheckFallBall.h"
#include "field/CheckMeshMove.h"
#include "field/CleanBallData.h"
#include "field/ColorBallScript.h"
#include "field/GameBallPositionData.h"
#include "field/GameLayers.h"
#include "field/Grid.h"
#include "field/LevelData.h"
#include "field/LevelFileReader.h"
#include "field/LockLevelRounded.h"
#include "field/MGameSwitch.h"
#include "field/GameWeight.h"
#include "field/ball.h"
#include "play/Bug.h"
#include "play/EffectManger.h"
#include "play/GamePlay.h"
#include "play/GamePoolManager.h"
#include "play/GameShowCombo.h"
#include "play/mainscript.h"
#include "progress/GameScreenFit.h"
#include "progress/mFunctionManager.h"
#include "rewards/GameTypeCollect.h"
#include "shared/ProcessState.h"
#include "shared/SceneNames.h"

namespace {

engine::Ref<creatorBall> g_cached;

// The draw is used as a map key, not as a position, so the keys are expected to run from 0 without
// gaps. A draw that has no key falls back to the first entry: with keys 0, 1 and 3, a draw of 2
// returns the colour under 0.
BallColor PickFrom(const std::map<int, BallColor>& colors) {
    if (colors.empty()) {
        engine::Log::Warning("no level colour to pick from: yellow");
        return BallColor::yellow;
    }
    int key = engine::Random::Range(0, static_cast<int>(colors.size()));
    auto it = colors.find(key);
    return it != colors.end() ? it->second : colors.begin()->second;
}

// Walks every object on each call. Objects already being destroyed are left out, and createBall
// uses the result as a name suffix.
int ActiveObjectCount() {
    int n = 0;
    for (engine::Object* o : engine::AllObjects())
        if (o->activeInHierarchy() && !o->destroying()) ++n;
    return n;
}

/// Shows or hides a bubble's picture and its face.
void ShowLook(engine::Object* b, bool shown) {
    if (!b) return;
    // Only the renderers are switched; the object stays active, so its colliders and components
    // are not affected.
    if (auto* r = b->GetComponent<engine::SpriteRenderer>()) r->SetEnabled(shown);
    if (engine::Object* chi = b->Find(scene_names::kBallFace))
        if (auto* r = chi->GetComponent<engine::SpriteRenderer>()) r->SetEnabled(shown);
}

/// The bubble's picture on `to`'s sprite.
void CopyPicture(engine::Object* from, engine::Object* to) {
    auto* a = from ? from->GetComponent<engine::SpriteRenderer>() : nullptr;
    auto* z = to ? to->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (a && z) z->sprite = a->sprite;
}

// Start switches the three buttons off and the end of the first bubble's presentation switches
// them on. A missing canvas or button is skipped.
void SetBoostButtonsClickable(bool clickable) {
    engine::Object* canvas = engine::Find(scene_names::kCanvas);
    if (!canvas) return;
    for (const char* name : {"5BallsBoost", "FireBallBoost", "ColorBallBoost"})
        if (engine::Object* b = canvas->Find(name))
            if (auto* button = b->GetComponent<engine::Button>()) button->interactable = clickable;
}

// Without a border the height is 0, which fails the slide's "above 5" test and passes its "at most
// 5.5" test, so a downward slide during play stops at once.
float TopBorderY(mainscript* ms) { return ms && ms->TopBorder ? ms->TopBorder->transform()->position().y : 0; }

}  // namespace

creatorBall* creatorBall::GetCreatorBall() {
    // The scene is searched only while the reference is empty, so the object is looked up again
    // after it has gone or after Reset.
    if (!g_cached)
        if (engine::Object* o = engine::Find(scene_names::kCreator)) g_cached = o->GetComponent<creatorBall>();
    return g_cached.get();
}

void creatorBall::GameSettingReset() { ProcessState::StartLevel(); }

void creatorBall::Awake() {
    EffectManger::Instance().CleanBallLight();
    GameTypeCollect::Instance().IsUpdateLocalCollectData(false);
}

void creatorBall::OnDestroy() {
    // The check keeps a dying creator from clearing the pointer when another one has already taken
    // its place.
    if (Instance == this) Instance = nullptr;
}

void creatorBall::Start() {
    // Clickable again once the first bubble has been presented.
    SetBoostButtonsClickable(false);
    // Comes before Instance is assigned, because a Reset run after that would leave Instance null
    // again.
    GameSettingReset();
    GameShowCombo::SetGameShowCombo();
    Instance = this;
    ball = ball_hd;
    bug = bug_hd;
    Meshes = engine::Find(scene_names::kBalls);
    // On failure nothing of the field is built, and the reason stays in LevelStartError.
    if (!LoadLevel()) return;
    // The interface comes in by the level's mode, known from here on.
    StartCoroutine(SceneEntry());
    if (LevelData::Mode() == ModeGame::Rounded) PlaceRounded();
    else StartCoroutine(MoveUpDownCor(false, false));
    // Has to precede LoadMap, which reads each bubble's position from its cell. The slide started
    // above waits at least 0.1 seconds, so it measures a field that is already filled.
    createMesh();
    LoadMap(std::vector<int>(LevelData::map.begin(), LevelData::map.end()));
    if (mainscript* ms = mainscript::GetMainCamer_mainscripts()) ms->connectNearBallsGlobal();
    StartCoroutine(getBallsForMesh());
    if (MGameSwitch::GetGameStartCreatBug()) {
        CreateBug({-10, -3, 0}, 0);
        CreateBug({10, -3, 0}, 0);
    }
    ThreadManager::UpdateCountDownTime();
    if (GamePoolManager* pools = GamePoolManager::Instance()) pools->beforeCreatbug(PoolTemplate{bug}, 8);
}

void creatorBall::PlaceRounded() {
    engine::Object* meshes = engine::Find(scene_names::kMeshes);
    engine::Object* top = engine::Find(scene_names::kTopBorder);
    if (!meshes || !top) return;
    engine::Transform* t = meshes->transform();
    engine::Vec3 p = t->position();
    // The border is detached while the field stands at its minimum height, so a border carried by
    // the field keeps the world height it has there and no longer follows the field's moves.
    t->SetPosition({p.x, GameScreenFit::GetTopBorederMinHeight(), p.z});
    top->transform()->SetParent(nullptr, true);
    t->SetPosition(p);
    // Its collider stays the ceiling of the shots.
    if (auto* look = top->GetComponent<engine::SpriteRenderer>()) look->SetEnabled(false);
    // The field hangs 2.2 below the border: a border at 6 puts it at 3.8.
    t->SetPosition({p.x, top->transform()->position().y - 2.2f, p.z});
    if (!meshes->GetComponent<LockLevelRounded>()) meshes->AddComponent<LockLevelRounded>();
    GamePlay::GameStatus(GameState::PreTutorial);
}

bool creatorBall::LoadLevel() {
    int level = engine::Settings::GetInt("OpenLevel", 0);
    // An unset or zero level number opens level 1.
    if (level == 0) level = 1;
    if (mainscript::Instance) mainscript::Instance->currentLevel = level;
    return LoadDataFromLocal(level);
}

bool creatorBall::LoadDataFromLocal(int currentLevel) {
    // Kept so that the reader can be told where the text came from; text handed in without a file
    // is called "(text)".
    source_ = LevelFileReader::FilePath(currentLevel);
    std::string error;
    auto text = LevelFileReader::LoadFile(currentLevel, error);
    if (!text) {
        LevelStartError = error;
        engine::Log::Error(error);
        return false;
    }
    return ProcessGameDataFromString(*text);
}

bool creatorBall::ProcessGameDataFromString(const std::string& mapText) {
    LevelFileReader reader;
    bool ok = reader.Read(mapText, source_.empty() ? "(text)" : source_);
    // These are copied before the result is looked at, so they are overwritten even when the read
    // fails.
    maxCols = reader.maxCols;
    maxRows = reader.maxRows;
    limitType = reader.limitType;
    if (!ok) {
        LevelStartError = reader.error;
        engine::Log::Error(reader.error);
    }
    return ok;
}

// Makes one cell of row r and appends it to squares. The caller still has to place it, and has to
// create the cells of a row from left to right, because GetSquare finds them by creation order.
engine::Object* creatorBall::MakeCell(int r) {
    engine::Transform* self = transform();
    engine::Object* meshes = engine::Find(scene_names::kMeshes);
    engine::Object* cell = engine::Instantiate(thePrefab, self->position(), self->rotation());
    if (!cell) return nullptr;
    if (meshes) cell->transform()->SetParent(meshes->transform(), true);
    // Set after the parenting, so that the column and row steps hold relative to the field.
    cell->transform()->SetLocalScale({kColumnStep, kRowStep, 1});
    if (Grid* g = cell->GetComponent<Grid>()) g->offset = RowShift(r);
    squares.push_back(cell);
    lastRow = r;
    return cell;
}

// Lays out one row more than LoadMap reads, and fills the cell lists and the fall checker along
// the way. A prefab that cannot be instantiated ends the layout early.
void creatorBall::createMesh() {
    engine::Log::Info("createMesh");
    GameBallPositionData& cells = GameBallPositionData::Instance();
    cells.CleamList();
    List_mesh_Grid.clear();
    List_mesh_GameObjcet.clear();
    CheckFallBall::Init();
    // The size is given before any cell is stored, and rows + 1 matches the inclusive loop below.
    CheckFallBall::Instance().SetSquare(rows + 1, columns);
    // Names carry the count of "Mesh"-tagged objects, the new cell included.
    meshTagCount_ = static_cast<int>(engine::FindGameObjectsWithTag("Mesh").size());
    engine::Vec3 origin = transform()->position();
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            engine::Object* cell = MakeCell(r);
            if (!cell) return;
            cell->SetTag("Mesh");
            cell->transform()->SetLocalPosition(CellLocalPosition(origin, r, c));
            cell->SetName(cell->name() + std::to_string(++meshTagCount_));
            List_mesh_Grid.push_back(cell->GetComponent<Grid>());
            List_mesh_GameObjcet.push_back(cell);
            // Recorded after the renaming, because the table keeps the first name it receives for
            // an object.
            AddDicGameNameFromObject(DicNameObjectType::box, cell);
            cells.AddmList_meshdata(cell);
            CheckFallBall::Instance().SetSquareData(r, c, cell);
        }
    }
    // The cells begin with their box colliders off; EnableGridColliders switches them on when they
    // are needed.
    OffGridColliders();
}

void creatorBall::AddMesh() {
    // Fixed before the loop because MakeCell itself writes lastRow; reading it inside the loop
    // would move every further cell down a row.
    int r = lastRow + 1;
    engine::Vec3 origin = transform()->position();
    for (int c = 0; c < columns; ++c) {
        engine::Object* cell = MakeCell(r);
        if (!cell) return;
        cell->transform()->SetPosition(CellLocalPosition(origin, r, c));
        cell->SetName(cell->name() + std::to_string(static_cast<int>(engine::FindGameObjectsWithTag("Mesh").size())));
    }
    lastRow = r;
}

engine::Object* creatorBall::GetSquare(int row, int col) {
    // Cells lie row after row. With 11 columns, row 2 and column 3 give index 25. The column is
    // tested by itself, since column 11 of row 2 would otherwise return the first cell of row 3.
    size_t i = static_cast<size_t>(col + columns * row);
    return row >= 0 && col >= 0 && col < columns && i < squares.size() ? squares[i].get() : nullptr;
}

// Creates the bubbles of the level map, whose entries are laid out row by row like the cells. Each
// value is a BallColor number, and anything below 1 leaves the cell empty.
void creatorBall::LoadMap(const std::vector<int>& pMap) {
    map = pMap;
    bool rounded = LevelData::Mode() == ModeGame::Rounded;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            size_t i = static_cast<size_t>(c + columns * r);
            // A map shorter than the field ends the loading here and leaves the remaining cells
            // empty.
            if (i >= pMap.size()) return;
            int k = pMap[i];
            // A Rounded level starts six rows further down: its row 0 fills cell row 6.
            int gridRow = rounded ? r + 6 : r;
            if (k < 1) {
                // An empty top cell of a Vertical level shows a star.
                if (r == 0 && LevelData::Mode() == ModeGame::Vertical)
                    GameTopStarManager::Instance().UpdateToStarStatue(GetSquare(0, c), true);
                continue;
            }
            engine::Object* cell = GetSquare(gridRow, c);
            if (!cell) {
                engine::Log::Warning("level row " + std::to_string(r) + " lies below the field: its bubbles are left out");
                continue;
            }
            // The field scan seats it in its cell.
            createBall(cell->transform()->position(), static_cast<BallColor>(k), false, r);
            // Colours numbered above centerball get a bubble but are not added to the displayed
            // count.
            if (k <= static_cast<int>(BallColor::centerball)) CleanBallData::UIBallNumber(CleanBallData::UIBallNumber() + 1);
        }
    }
}

// Makes a bubble for the field or, with newball, for the launcher. The colour is settled first
// because the look, the tag and the circle's size depend on it. Returns null when the template
// cannot be instantiated.
engine::Object* creatorBall::createBall(engine::Vec3 vec, BallColor color, bool newball, int row) {
    if (color == BallColor::random) color = PickFrom(LevelData::colorsDict);
    // A launcher bubble ignores the colour passed in as long as mainscript::colorsDict has
    // entries; with that map empty, the passed colour stands.
    if (newball && !mainscript::colorsDict.empty()) {
        // During play the pick comes from the running set of colours, before play from the level's
        // own set.
        const auto& source =
            GamePlay::GameStatus() == GameState::Playing ? mainscript::colorsDict : LevelData::colorsDict;
        color = PickFrom(source);
        // The uniform pick stands when the roulette has nothing to draw from.
        if (auto kind = GameWeight::TypeChange(color)) {
            // The two enumerations are bridged by name: the drawn weight type is turned into text
            // and read back as a BallColor. A name without a counterpart leaves the uniform pick
            // in place.
            GameWeight::WeightType drawn = GameWeight::Instance().GetTypeByWeight(*kind, mainscript::colorsDict);
            if (auto back = GameWeight::GetT<BallColor>(EnumName(drawn))) color = *back;
        }
    }
    engine::Transform* self = transform();
    engine::Object* b = engine::Instantiate(ball, self->position(), self->rotation());
    if (!b) return nullptr;
    // Depth is forced to 0 whatever the caller passes, which keeps the bubbles in one plane.
    b->transform()->SetPosition({vec.x, vec.y, 0});
    if (auto* look = b->GetComponent<ColorBallScript>()) look->SetColor(color);
    if (Meshes) b->transform()->SetParent(Meshes->transform(), true);
    // The tag is the colour's name, and clusters are gathered by comparing tags, so tag and look
    // have to be set from the same colour.
    b->SetTag(EnumName(color));
    // The number goes at the end, so the start of the template's name, by which launcher bubbles
    // are later recognised, is kept.
    b->SetName(b->name() + std::to_string(ActiveObjectCount()));
    auto* record = b->GetComponent<::ball>();
    auto* circle = b->GetComponent<engine::CircleCollider2D>();
    auto* box = b->GetComponent<engine::BoxCollider2D>();
    if (newball) {
        // The level's first launcher bubble is presented; the ones made meanwhile stay hidden.
        if (++mCountShotBall == 1) StartCoroutine(IE_PlayFirstBallAnimation(b));
        else if (ShowingShow) ShowLook(b, false);
        b->SetLayer(GameLayers::Launcher);
        if (engine::Object* holder = engine::Find(scene_names::kMainCameraObject)) b->transform()->SetParent(holder->transform(), true);
        auto* body = b->AddComponent<engine::Rigidbody2D>();
        body->SetGravityScale(0);
        // An impulse of 100 per unit of aim distance then gives about the held speed of 15..20.
        body->SetMass(kLauncherMass);
        // Continuous collision detection keeps a fast shot from skipping past a collider between
        // two physics steps: at 20 units a second and a step of 0.02 seconds it moves 0.4, far
        // more than its own size.
        body->SetBullet(true);
        if (box) box->SetSize({0.1f, 0.1f});
        if (circle) circle->SetRadius(0.01f);
    } else {
        if (record) {
            // A seated bubble needs no steps of its own, so its component stays off although its
            // fields are still used.
            record->SetEnabled(false);
            // Only bubbles of the level's top row count as targets, and only in these two modes.
            record->isTarget =
                row == 0 && (LevelData::Mode() == ModeGame::Vertical || LevelData::Mode() == ModeGame::CleanAllBall);
        }
        if (box) {
            box->SetOffset({0, 0});
            box->SetSize({0.01f, 0.01f});
        }
        if (circle) circle->SetRadius(color == BallColor::soap ? 0.3f : 0.35f);
        // The field's bubbles report a touching shot without deflecting it.
        if (circle) circle->SetTrigger(true);
        if (box) box->SetTrigger(true);
    }
    // Has to follow the naming, because a name recorded earlier would be kept.
    AddDicGameNameFromObject(DicNameObjectType::ball, b);
    BallAutoCorrect::AddBall(b);
    return b;
}

void creatorBall::createRow(int j) {
    engine::Vec3 origin = transform()->position();
    // Row 1 is passed whatever j is, so none of these bubbles is marked as a target.
    for (int c = 0; c < columns; ++c) createBall(CellLocalPosition(origin, j, c), BallColor::random, false, 1);
}

void creatorBall::SetCellColliders(bool on) {
    // Switched at every landing: the cells' colliders are looked up once.
    if (cellBoxesOf_ != squares.size()) {
        // The list is rebuilt when the number of cells has changed, as after AddMesh. An entry is
        // made even for a lost cell or one without a collider.
        cellBoxes_.clear();
        for (const auto& cell : squares)
            cellBoxes_.emplace_back(cell ? cell->GetComponent<engine::BoxCollider2D>() : nullptr);
        cellBoxesOf_ = squares.size();
    }
    engine::Component::SetEnabled(cellBoxes_, on);
}

void creatorBall::EnableGridColliders() { SetCellColliders(true); }

void creatorBall::OffGridColliders() { SetCellColliders(false); }

// Remembers the name an object had when first recorded, keyed by its id. Recording a bubble also
// records the name of its face, under the bubble's id and not the face's.
void creatorBall::AddDicGameNameFromObject(DicNameObjectType type, engine::Object* obj) {
    if (!obj) return;
    auto& names = Dic_GameNameFromObject[type];
    if (type == DicNameObjectType::ballchi) {
        if (engine::Object* face = obj->Find(scene_names::kBallFace)) names[obj->id()] = face->name();
        return;
    }
    bool added = names.try_emplace(obj->id(), obj->name()).second;
    if (type == DicNameObjectType::ball && added) {
        // Counted only on the first recording, so registering the same bubble again does not raise
        // the number.
        if (obj->name().find("Rainbow") != std::string::npos) ++rainbowNamed_;
        auto& faces = Dic_GameNameFromObject[DicNameObjectType::ballchi];
        if (!faces.count(obj->id()))
            if (engine::Object* face = obj->Find(scene_names::kBallFace)) faces[obj->id()] = face->name();
    }
}

const std::string& creatorBall::GetGameNameFormObject(DicNameObjectType type, const engine::Object* obj) const {
    // An unknown object or type yields this shared empty string, which outlives the call and so
    // can be returned by reference.
    static const std::string empty;
    auto t = Dic_GameNameFromObject.find(type);
    if (!obj || t == Dic_GameNameFromObject.end()) return empty;
    auto it = t->second.find(obj->id());
    return it == t->second.end() ? empty : it->second;
}

engine::Routine creatorBall::ReopenShot(float delay) {
    co_await engine::WaitForSeconds(delay);
    IsCouldShot = true;
}

// Passing false closes the shot and starts a timer that opens it again after shotTimeDistance;
// passing true opens it without a timer.
void creatorBall::GetCoundShot(bool value) {
    IsCouldShot = value;
    if (!value) StartCoroutine(ReopenShot(shotTimeDistance));
}

// Bars shooting and stops the game logic together, then restores both after 0.3 seconds.
void creatorBall::BanShowLogic() {
    MGameSwitch::BanBallShot(true);
    MGameSwitch::GetGameLogicActiveStatue(false);
    StartCoroutine(mFunctionManager::IE_delayAction(
        [] {
            MGameSwitch::BanBallShot(false);
            MGameSwitch::GetGameLogicActiveStatue(true);
        },
        0.3f));
}

engine::Vec3 creatorBall::GetCupsPosting() {
    if (!Cups) {
        Cups = engine::Find("MainCameraObject/Cups/Pot_Green");
        // The position is taken once, when the pot is found, and lies 10 below it: a pot at height
        // 2 gives -8. Later moves of the pot are not followed.
        if (Cups) CupsPosition = Cups->transform()->position() - engine::Vec3(0, 10, 0);
    }
    return CupsPosition;
}

// Adds a bee at pos while at most five are seated. From six on no bee is added; instead a random
// one of colour 0 changes to colour 1, and when none has colour 0 the bees stay as they are.
void creatorBall::CreateBug(engine::Vec3 pos, int) {
    std::vector<Bug*> seated = Bug::SeatedBugs();
    if (seated.size() > 5) {
        std::vector<Bug*> plain;
        for (Bug* bee : seated)
            if (bee->color == 0) plain.push_back(bee);
        if (!plain.empty()) plain[static_cast<size_t>(Bug::Range(0, static_cast<int>(plain.size())))]->ChangeColor(1);
    } else if (GamePoolManager* pools = GamePoolManager::Instance()) {
        if (engine::Object* o = pools->GetItem(PoolTemplate{bug}, false, 0, false))
            if (Bug* bee = o->GetComponent<Bug>()) {
                // The parent it has on leaving the pool is noted before the bee is started.
                bee->poolParent = o->parent();
                o->transform()->SetPosition(pos);
                bee->mStart();
            }
    }
    // Both counters rise on every call, whether a bee was added, recoloured or neither.
    ++EmapCreat;
    if (GameShowCombo* combo = GameShowCombo::GetGameShowCombo()) combo->GetCombonumber(combo->GetCombonumber() + 1);
}

// ---- The level opening ------------------------------------------------------------------------

void creatorBall::Update() {
    // A touch during a slide skips it, and every later slide of the level.
    if (!IsQuickedPreview && IsPlayingPreview && engine::Input::GetMouseButtonDown(0)) IsQuickedPreview = true;
}

engine::Routine creatorBall::SceneEntry() {
    // Held as references because the routine waits in between: a camera destroyed meanwhile reads
    // as empty and is skipped.
    engine::Ref<engine::Object> cameras[] = {engine::Find(scene_names::kMainCamera), engine::Find("Main Camera_ball")};
    if (LevelData::Mode() == ModeGame::Rounded) {
        for (auto& cam : cameras)
            if (cam) {
                engine::Vec3 p = cam->transform()->position();
                cam->transform()->SetPosition({p.x, 0, p.z});
            }
    } else {
        co_await engine::WaitForSeconds(0.5f);
        if (cameras[0]) engine::Tween::MoveY(cameras[0]->transform(), 0, 1);
        if (cameras[1]) engine::Tween::MoveY(cameras[1]->transform(), 0, 2);
        // Covers the longer of the two camera moves, so the interface animators start once both
        // cameras have arrived.
        co_await engine::WaitForSeconds(2);
    }
    engine::Ref<engine::Object> outer = engine::Find(scene_names::kCanvasOut);
    engine::Ref<engine::Object> canvas = engine::Find(scene_names::kCanvas);
    for (engine::Object* o : {outer.get(), canvas.get()})
        if (auto* a = o ? o->GetComponent<engine::Animator>() : nullptr) a->SetEnabled(true);
    co_await engine::WaitForSeconds(1.5f);
    engine::Object* banner = outer ? outer->Find(scene_names::kBottomBanner) : nullptr;
    if (banner && canvas) {
        // From the sixth on, the banner's children belong to the interface canvas.
        std::vector<engine::Ref<engine::Object>> moving;
        // Collected before any is moved, because reparenting shortens the child list and would
        // shift the indices during the loop.
        for (int i = 5; i < banner->transform()->childCount(); ++i)
            moving.emplace_back(banner->transform()->GetChild(i)->gameObject());
        for (auto& o : moving) {
            o->transform()->SetParent(canvas->transform(), true);
            o->SetLayer(GameLayers::UI);
        }
    }
    co_await engine::NextFrame();
}

// The slide used during play: it may move the field either way, and it runs at UpMoveSpeed.
void creatorBall::MoveLevelDown() { StartCoroutine(MoveUpDownCor(true, true)); }

// Slides the field so that its lowest relevant bubble ends at kSlideHeight. With inGameCheck false
// it is the opening slide, which blocks the game until it ends and looks only at bubbles below
// that height.
engine::Routine creatorBall::MoveUpDownCor(bool inGameCheck, bool mUp) {
    engine::Log::Debug("MoveUpDownCor");
    // The slide waits until the falling bubbles have mostly gone.
    for (;;) {
        engine::Object* falling = engine::Find(scene_names::kStartFallMesh);
        // Up to ten falling bubbles are tolerated; with eleven the routine looks again every 0.1
        // seconds.
        if (!falling || falling->transform()->childCount() <= 10) break;
        co_await engine::WaitForSeconds(0.1f);
    }
    co_await engine::WaitForSeconds(0.1f);
    if (!inGameCheck) GamePlay::GameStatus(GameState::BlockedGame);

    mainscript* ms = mainscript::Instance.get();
    std::vector<float> heights;
    bool low = false;
    if (engine::Object* balls = engine::Find(scene_names::kBalls))
        for (engine::Transform* t : balls->transform()->children()) {
            float y = t->position().y;
            if (!inGameCheck) {
                if (y < kSlideHeight) heights.push_back(y);
                continue;
            }
            if (::ball* b = t->gameObject()->GetComponent<::ball>(); b && b->Destroyed()) continue;
            // Bubbles above the slide height count only while the top border is above 5, which is
            // what lets the field come down again after its lower rows are gone.
            if (y > kSlideHeight && TopBorderY(ms) > 5) {
                heights.push_back(y);
            } else if (y < kSlideHeight + 1) {
                heights.push_back(y);
                low = true;
            }
        }
    engine::Object* field = engine::Find(scene_names::kMeshes);
    if (!heights.empty() && field) {
        // Bubbles near or below the slide height call for another row of cells beneath them, added
        // before the field moves.
        if (low) AddMesh();
        engine::Transform* moving = field->transform();
        const engine::Vec3 from = moving->position();
        // The lowest bubble decides. If kSlideHeight were -2, a lowest bubble at -5 would raise
        // the field by 3, and one at 1 would lower it by 3.
        engine::Vec3 to = from + engine::Vec3(0, kSlideHeight - *std::min_element(heights.begin(), heights.end()), 0);
        // A downward slide ends at the minimum height even if the bubbles would allow more.
        to.y = std::max(to.y, GameScreenFit::GetTopBorederMinHeight());
        const float t0 = engine::Time::time();
        float speed = 0.5f, covered = 0;
        // UpMoveSpeed applies to upward calls and, once one has run, to every later slide.
        float divisor = UsedDownMoveSpeed || mUp ? UpMoveSpeed : DownMoveSpeed;
        if (mUp) UsedDownMoveSpeed = true;
        IsPlayingPreview = true;
        // It slows down as it nears the target.
        while (covered < 1) {
            // During play a descending field stops as soon as the top border is down to 5.5, short
            // of its target if need be.
            if (to.y < from.y && inGameCheck && TopBorderY(ms) <= 5.5f) break;
            // The divisor of the elapsed time grows while the slide runs, which produces the
            // slowing. With divisor 2, half a second gives 0.5 / 0.75, about two thirds of the
            // way, and one second gives 1 / 1, the end.
            speed += engine::Time::deltaTime() / divisor;
            // A skipped slide counts as complete and lands on its target in this same pass.
            covered = IsQuickedPreview ? 1 : (engine::Time::time() - t0) / speed;
            moving->SetPosition(engine::Vec3::Lerp(from, to, std::min(covered, 1.0f)));
            co_await engine::WaitForEndOfFrame();
        }
        IsPlayingPreview = false;
    }
    GameState s = GamePlay::GameStatus();
    // The opening's block passes into PreTutorial and other states into Playing, but a game won or
    // lost during the slide keeps its result.
    if (s == GameState::BlockedGame) GamePlay::GameStatus(GameState::PreTutorial);
    else if (s != GameState::GameOver && s != GameState::Win) GamePlay::GameStatus(GameState::Playing);
    // Done after the first slide only, so the mesh check is added once and not while the opening
    // still moves the field.
    if (!FristCheckMesh) {
        FristCheckMesh = true;
        ModeGame mode = LevelData::Mode();
        if (mode == ModeGame::Vertical || mode == ModeGame::CleanAllBall)
            if (engine::Object* falling = engine::Find(scene_names::kStartFallMesh)) falling->AddComponent<CheckMeshMove>();
    }
}

// Seats the bubbles: each tagged cell takes a bubble found within 0.2 of its centre on the Ball
// layer, and launcher bubbles are left out by their layer. The cells that stay empty can be told
// apart only after this scan.
engine::Routine creatorBall::getBallsForMesh() {
    std::vector<engine::Object*> cells = engine::FindGameObjectsWithTag("Mesh");
    for (engine::Object* cell : cells)
        if (Grid* g = cell->GetComponent<Grid>())
            for (engine::Object* b : FieldPhysics::OverlapCircleAll(cell->transform()->position(), 0.2f,
                                                                     GameLayers::Mask(GameLayers::Ball)))
                g->Busy(b);
    // The field is laid out: the scans' lookup is made now rather than at the first landing.
    if (mainscript* ms = mainscript::GetMainCamer_mainscripts()) ms->KeepScansReady(this);
    ::ball::KeepLinesReady();
    cellLookup_.LookAhead(squares);
    // An empty cell has nothing to do each frame.
    if (!MGameSwitch::IsUseOldDrawLineScript())
        for (engine::Object* cell : cells)
            if (Grid* g = cell->GetComponent<Grid>(); g && !g->Busy()) g->SetEnabled(false);
    co_await engine::WaitForSeconds(0.5f);
}

// Shows the first launcher bubble through the start effect, with shooting barred meanwhile, and
// then opens the level for play. The bubble is held as a reference because it has to survive the
// wait.
engine::Routine creatorBall::IE_PlayFirstBallAnimation(engine::Ref<engine::Object> eampBall) {
    engine::Log::Info("IE_PlayFirstBallAnimation");
    ShowLook(eampBall.get(), false);
    engine::Ref<engine::Object> holder = engine::Find(scene_names::kMainCameraObject);
    engine::Ref<engine::Object> show;
    if (holder) {
        if (engine::Object* battery = holder->Find("Background/Battery"))
            if (auto* r = battery->GetComponent<engine::SpriteRenderer>()) engine::Tween::ColorTo(r, engine::Color::White(), 1);
        show = holder->Find("Vfx_GamesStart");
        if (show) {
            show->SetActive(true);
            engine::Object* shown = show->Find("New Sprite");
            CopyPicture(eampBall.get(), shown);
            CopyPicture(eampBall ? eampBall->Find(scene_names::kBallFace) : nullptr, shown ? shown->Find(scene_names::kBallFace) : nullptr);
            if (auto* a = show->GetComponent<engine::Animator>()) a->speed = 1.5f;
        }
    }
    MGameSwitch::IsBanGameingClickShot(true);
    ShowingShow = true;
    ThreadManager::PlayStartAnimation = true;
    co_await engine::WaitForSeconds(1.13f);

    // Cleared before the bubbles are shown, so that launcher bubbles created from here on are no
    // longer hidden.
    ShowingShow = false;
    if (holder) {
        // The two launcher bubbles, the holder's last bubbles.
        int shown = 0;
        // Searched from the end because newly parented bubbles come last; other children are
        // passed over by name, and the search stops after two.
        const auto& kids = holder->transform()->children();
        for (auto it = kids.rbegin(); it != kids.rend() && shown < 2; ++it)
            if (engine::Object* o = (*it)->gameObject(); o->name().rfind("ball", 0) == 0) {
                ShowLook(o, true);
                ++shown;
            }
    }
    if (show) engine::Destroy(show.get());
    ThreadManager::PlayStartAnimation = false;
    MGameSwitch::IsBanGameingClickShot(false);
    if (ShotBallBGAnimation* bg = ShotBallBGAnimation::GetShotBallBG()) {
        bg->GetIsCouldSetting(true);
        // The launcher background takes its colour from the tag of the bubble in the catapult
        // slot; with the slot empty no animation is played.
        if (mainscript* ms = mainscript::Instance.get())
            if (Grid* cat = ms->GetBoxCatapult_Grid(); cat && cat->Busy()) bg->ShowBallBGAnimation(cat->Busy()->tag(), 0.3f);
    }
    if (engine::Object* moves = engine::Find("CanvasMoves"))
        if (engine::Object* counter = moves->Find("Moves"))
            if (auto* group = counter->GetComponent<engine::CanvasGroup>()) engine::Tween::Fade(group, 1, 0.5f);
    if (engine::Object* line = engine::Find("Line")) {
        if (auto* aim = line->GetComponent<DrawLine>()) aim->SetEnabled(true);
        for (const char* name : {"", "Line2", "Line2 (1)", "Line2 (2)"})
            if (engine::Object* o = *name ? line->Find(name) : line)
                for (auto* stroke : o->GetComponents<engine::LineRenderer>()) stroke->SetEnabled(true);
    }
    // Counterpart of the switch-off in Start, reached only after the effect has finished.
    SetBoostButtonsClickable(true);
    if (MGameSwitch::LeadManager::IsOpenLead()) {
        UIManager::Instance().PushPanel(UIPanelType::LeadPanel);
        // Remembered on every platform: a tutorial is shown once.
        MGameSwitch::LeadManager::HadLead();
    }
    co_await engine::NextFrame();
}

void creatorBall::Reset() {
    Instance = nullptr;
    LevelStartError.clear();
    // Dropping the cached creator makes the next GetCreatorBall search the scene again.
    g_cached.reset();
}
