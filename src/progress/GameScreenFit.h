// Fits the level's cameras to the screen: picks the table entry of the screen's aspect ratio,
// sizes the five play cameras, places the pots and the backgrounds, and sets the two heights the
// bubble field reads. Sits on "Main Camera_ball"; the table is scene data.
#pragma once

#include <vector>

#include "engine/component.h"
#include "shared/ProcessState.h"

class GameScreenFit : public engine::Component {
public:
    enum class CameraType { MainCamera = 0, Camera_out = 1, Camera_ball = 2, Camera_ui = 3, Camera_ui_1 = 4 };
    using CameraKind = CameraType;
    struct ScreenData {
        int Width = 0;
        int Height = 0;
        float CamerSize = 5;
        CameraKind CameraType = CameraKind::MainCamera;
        bool IsFollow = false;
        float TopBorderPos = -0.48f;
    };

    std::vector<ScreenData> ScreenDataManager;

    /// The lowest height allowed for the field's top border on this screen.
    static float GetTopBorederMinHeight() { return TopBorederMinHeight; }
    /// The height at or above which a flying fire ball is removed.
    static float GetFireballshotLimit() { return FireballShowLimit; }

    static inline float TopBorederMinHeight = 0;
    static inline float FireballShowLimit = 0;

    static const char* CameraName(CameraType type);
    /// Fits for a screen of `width` x `height` pixels; false when no entry matches its ratio.
    bool Fit(float width, float height);

    void Awake() override;

public:
    /// Back to the start-up state (see ProcessState).
    static void Reset();
    static inline const bool kRegistered = ProcessState::Register("GameScreenFit", &GameScreenFit::Reset);
};
