// One cell of the hexagonal field, or one of the three launcher slots "boxCatapult" (the bubble
// ready to shoot), "boxSecond" (the next bubble) and "boxFirst". A cell knows the bubble in it;
// the slots refill themselves each frame: the catapult takes the next bubble, and the second slot
// makes a new one once per shot while moves remain. On some tutorial levels the first two launcher
// bubbles get fixed colours.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "shared/Enums.h"
#include "shared/ProcessState.h"
#include "shared/SceneNames.h"

class Grid : public engine::Component {
public:
    float offset = 0;  // row shift of the cell: 0 on even rows, 0.33 on odd rows
    engine::Ref<engine::Object> boxSecond;  // on the catapult: the "boxSecond" slot
    engine::Ref<engine::Object> boxFirst;
    /// While set (a launcher swap is moving its bubbles) no Grid runs its frame step.
    static inline bool waitForAnim = false;
    int mCreatball = 0;
    bool IsCouldCreatBall = true;
    const std::string Str_boxSecond = scene_names::kBoxSecond;
    int BoxSecondNumber = 0;
    engine::Ref<engine::Object> mChangeAni;
    bool IsTopBox = false;

    engine::Object* Busy() const { return busy.get(); }
    /// Puts a bubble in; none changes nothing (a cell is emptied by CleanBusy or by its bubble's end).
    void Busy(engine::Object* value);
    void CleanBusy() { Hold(nullptr); }
    /// Counts every change of the bubble held by any cell or slot: a cache of the cells' bubbles
    /// is current while this and engine::EndedCount() stay the same.
    static uint64_t BusyChanges() { return busyChanges_; }
    const std::string& GetName();
    /// Lets the second slot make one more bubble; ignored until it has made two.
    void CouldCreatBall(bool value);
    /// The second slot makes a launcher bubble now (a boost hand-over into an empty slot).
    void BoxSecondCreatBall();
    engine::Object* CreatTopStar();
    void SetLevelSerialNumberBall();
    void SettingSerialNumberBall(BallColor catapultColor, BallColor secondColor);
    engine::Object* GetShotBallBG1();
    engine::Object* GetShotBallBG2();

    void Start() override;
    void Update() override;
    /// On every physics step of a solid contact (its first one included) an empty cell takes the
    /// bubble touching it.
    void OnCollisionEnter2D(const engine::Collision2D& collision) override { Capture(collision); }
    void OnCollisionStay2D(const engine::Collision2D& collision) override { Capture(collision); }

private:
    enum class Slot { Unknown, Catapult, Second, First, Field };
    Slot slot();
    void UpdateCatapult();
    void LoseLauncherBubble();
    void UpdateSecond();
    static bool StateMakesBalls();
    void Capture(const engine::Collision2D& collision);

    void Hold(engine::Object* value) {
        busy = value;
        ++busyChanges_;
    }
    engine::Ref<engine::Object> busy;  // written through Hold only
    static inline uint64_t busyChanges_ = 0;
    std::string mName;
    bool named_ = false;
    Slot slot_ = Slot::Unknown;
    engine::Ref<engine::Object> ShotBallBG1, ShotBallBG2;

public:
    /// Back to the start-up state (see ProcessState).
    static void Reset();
    static inline const bool kRegistered = ProcessState::Register("Grid", &Grid::Reset, &Grid::Reset);
};
