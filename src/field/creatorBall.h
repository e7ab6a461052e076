// The field builder, on the scene object "Creator" of the level scene: at the start of a level it
// resets the play switches, reads the level file, builds the hexagonal grid of 71 rows of 11 cells
// under "-Meshes" and places the level's bubbles in it under "-Ball". During play it makes every
// new bubble, keeps the names cells and bubbles had when they were made, and holds the interval
// between two shots. A missing or broken level file builds nothing and is logged once.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "field/BallLookup.h"
#include "field/CellLookup.h"
#include "field/HexGrid.h"
#include "shared/Enums.h"
#include "shared/ProcessState.h"

class Grid;

class creatorBall : public engine::Component {
public:
    enum class DicNameObjectType { box = 0, ball = 1, ballchi = 2 };

    static constexpr int columns = 11;
    static constexpr int rows = 70;  // the grid has rows + 1 rows, 0 at the top
    static constexpr float kColumnStep = HexGrid::kColumnStep;
    static constexpr float kRowStep = HexGrid::kRowStep;
    static constexpr float kLauncherMass = 35.0f;
    static inline creatorBall* Instance = nullptr;
    /// The builder on "Creator", looked up once.
    static creatorBall* GetCreatorBall();
    /// Why the last level start built nothing (empty when it built).
    static inline std::string LevelStartError;

    // Set in the scene: template paths and values.
    std::string ball_hd = "GamePrefab/ball";
    std::string bug_hd = "GamePrefab/bug";
    std::string thePrefab = "GamePrefab/Mesh";
    float shotTimeDistance = 0.7f;
    bool IsStopBall = true;

    std::string ball;
    std::string bug;
    float offsetStep = HexGrid::kOddRowShift;
    engine::Ref<engine::Object> Meshes;  // "-Ball"
    std::vector<engine::Ref<engine::Object>> squares;
    std::vector<engine::Ref<Grid>> List_mesh_Grid;
    std::vector<engine::Ref<engine::Object>> List_mesh_GameObjcet;
    int lastRow = 0;
    std::vector<int> map;
    int maxCols = 0, maxRows = 0;
    LIMIT limitType = LIMIT::MOVES;
    int mCountShotBall = 0;
    /// The first-ball animation is running: launcher bubbles made meanwhile stay hidden.
    bool ShowingShow = false;
    // The opening slide of the field.
    /// The height the lowest bubble of the field slides to.
    static constexpr float kSlideHeight = 0.92f;
    float DownMoveSpeed = 10;
    float UpMoveSpeed = 20;
    /// Once set, every slide uses UpMoveSpeed.
    bool UsedDownMoveSpeed = false;
    /// A slide is running.
    bool IsPlayingPreview = false;
    /// The player skipped a slide: every later slide of the level jumps too.
    bool IsQuickedPreview = false;
    /// The end-of-slide set-up has run.
    bool FristCheckMesh = false;
    /// Bee calls made in this level.
    int EmapCreat = 0;
    bool IsCouldShot = true;
    int CreatTartStarNumber = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The level opening.
    /// Cameras and interface slide in.
    engine::Routine SceneEntry();
    /// Slides the field until its lowest bubble stands at kSlideHeight: at the level start
    /// (`inGameCheck` false) or during play.
    engine::Routine MoveUpDownCor(bool inGameCheck, bool mUp);
    void MoveLevelDown();
    /// The field scan: each cell takes the bubble lying on it; empty cells stop their per-frame step.
    engine::Routine getBallsForMesh();
    /// The first launcher bubble is presented; then aiming, the moves and the boosts come alive
    /// and the tutorial opens when one is due.
    engine::Routine IE_PlayFirstBallAnimation(engine::Ref<engine::Object> eampBall);

    /// Reads "OpenLevel" (0 counts as 1) into the level controller and loads that level.
    bool LoadLevel();
    /// Loads "Levels/N" and reads it; false (logged) when the file is missing or broken.
    bool LoadDataFromLocal(int currentLevel);
    /// The full reader; false when the text is broken.
    bool ProcessGameDataFromString(const std::string& mapText);

    void createMesh();
    void LoadMap(const std::vector<int>& pMap);
    engine::Object* GetSquare(int row, int col);
    engine::Object* createBall(engine::Vec3 vec, BallColor color, bool newball, int row);
    void createRow(int j);
    void AddMesh();
    void EnableGridColliders();
    void OffGridColliders();
    /// The cells whose collider is switched on and overlaps the circle, in the order of an
    /// overlap query on the cells' layer, found without one.
    std::vector<engine::Object*> CellsOverlapping(engine::Vec2 centre, float radius) {
        return cellLookup_.Overlapping(squares, centre, radius);
    }
    /// The lookup the field's scans take before they ask about every cell or bubble.
    BallLookup& NearBalls() { return ballLookup_; }
    const std::vector<engine::Ref<engine::Object>>& GetGameMesh() const { return List_mesh_GameObjcet; }
    const std::vector<engine::Ref<Grid>>& GetGameMeshGrid() const { return List_mesh_Grid; }
    void AddDicGameNameFromObject(DicNameObjectType type, engine::Object* obj);
    /// The registered name, or the empty text.
    const std::string& GetGameNameFormObject(DicNameObjectType type, const engine::Object* obj) const;
    /// Whether the name registered for some bubble holds "Rainbow".
    bool AnyRainbowNamedBall() const { return rainbowNamed_ > 0; }
    bool GetCoundShot() const { return IsCouldShot; }
    /// false bars shooting until `shotTimeDistance` seconds later.
    void GetCoundShot(bool value);
    /// Bars shooting for 0.3 s after a shot.
    void BanShowLogic();
    /// 10 units below the green pot.
    engine::Vec3 GetCupsPosting();
    int GetCreatTargetStart() const { return CreatTartStarNumber; }
    void GetCreatTargetStart(int value) { CreatTartStarNumber = value; }

    /// The x shift of grid row r.
    float RowShift(int r) const { return HexGrid::RowShift(r, offsetStep); }
    /// Where the cell (r, c) sits relative to "-Meshes" for a builder at `origin`.
    engine::Vec3 CellLocalPosition(engine::Vec3 origin, int r, int c) const {
        return {origin.x + kColumnStep * c + RowShift(r), origin.y - kRowStep * r, origin.z};
    }

    /// Calls a bee for a combo from `from` (where the shot came to rest): a bee from the pool flies
    /// to a free seat, or, with six seated, a seated bee of colour 0 is upgraded. Either way the
    /// combo number shown rises by one. `combo` is not used.
    void CreateBug(engine::Vec3 from, int combo);

    /// The play switches at level start.
    static void GameSettingReset();

private:
    engine::Routine ReopenShot(float delay);
    engine::Object* MakeCell(int r);
    void SetCellColliders(bool on);
    void PlaceRounded();

    std::string source_;
    CellLookup cellLookup_;
    BallLookup ballLookup_;
    std::vector<engine::Ref<engine::Component>> cellBoxes_;  // the box colliders of `squares`
    size_t cellBoxesOf_ = ~size_t{0};
    int meshTagCount_ = 0;
    int rainbowNamed_ = 0;  // bubble names registered with "Rainbow" in them
    std::map<DicNameObjectType, std::unordered_map<engine::Id, std::string>> Dic_GameNameFromObject;
    engine::Ref<engine::Object> Cups;
    engine::Vec3 CupsPosition;

public:
    /// Back to the start-up state (see ProcessState).
    static void Reset();
    static inline const bool kRegistered = ProcessState::Register("creatorBall", &creatorBall::Reset, [] { LevelStartError.clear(); });
};
