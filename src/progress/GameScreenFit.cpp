/*
 * Matches the screen's aspect ratio against the table and applies the entry found to cameras,
 * scenery and the two static heights. The scenery offsets are linear in the main camera's size
 * around 6.8, so the cameras have to be sized first.
 */
#include "progress/GameScreenFit.h"

#include <cmath>
#include <string>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "shared/SceneNames.h"

namespace {

engine::Camera* CameraNamed(const char* name) {
    engine::Object* o = engine::Find(name);
    return o ? o->GetComponent<engine::Camera>() : nullptr;
}

// Indexed by the enum's value, as is the table in CameraName; both must follow the order of
// CameraType.
const char* TypeName(GameScreenFit::CameraType t) {
    static const char* names[] = {"MainCamera", "Camera_out", "Camera_ball", "Camera_ui", "Camera_ui_1"};
    return names[static_cast<int>(t)];
}

void PlaceAt(const char* path, engine::Vec3 world) {
    if (engine::Object* o = engine::Find(path)) o->transform()->SetPosition(world);
}

}  // namespace

const char* GameScreenFit::CameraName(CameraType type) {
    static const char* names[] = {scene_names::kMainCamera, "Main Camera_Out", "Main Camera_ball", "Main Camera_UI",
                                  "Main Camera_UI_1"};
    return names[static_cast<int>(type)];
}

void GameScreenFit::Awake() { Fit(engine::Camera::kScreenWidth, engine::Camera::kScreenHeight); }

bool GameScreenFit::Fit(float width, float height) {
    float aspect = width / height;
    const ScreenData* entry = nullptr;
    for (const ScreenData& d : ScreenDataManager) {
        // The first entry within 0.01 wins, so table order matters for close ratios. A 720x1280
        // entry also fits 1080x1920, both being 0.5625. The height test avoids a division by zero.
        if (d.Height > 0 && std::fabs(static_cast<float>(d.Width) / static_cast<float>(d.Height) - aspect) < 0.01f) {
            entry = &d;
            break;
        }
    }
    // Without a match, cameras, scenery and heights all keep their values.
    if (!entry) return false;
    float size = entry->CamerSize;
    if (engine::Camera* c = CameraNamed(CameraName(entry->CameraType))) c->orthographicSize = size;
    engine::Log::Info(std::string("屏幕适配:") + TypeName(entry->CameraType) + ":" + std::to_string(int(width)) + "x" +
                      std::to_string(int(height)) + "=>" + std::to_string(size));
    for (CameraType t : {CameraType::MainCamera, CameraType::Camera_ui_1})
        if (engine::Camera* c = CameraNamed(CameraName(t))) c->orthographicSize = entry->IsFollow ? size : size - 0.25f;
    for (CameraType t : {CameraType::Camera_out, CameraType::Camera_ui})
        if (engine::Camera* c = CameraNamed(CameraName(t))) c->orthographicSize = size;

    engine::Camera* main = CameraNamed(CameraName(CameraType::MainCamera));
    // Read back from the camera, because it may be 0.25 below the entry's size.
    float s = main ? main->orthographicSize : size;
    // At size 6.8 the limit is 5.5; at 7.8 it is about 6.455, with the cups at about -6.44 and the
    // backgrounds at -1.
    FireballShowLimit = (s - 6.8f) * 0.9550561749593515f + 5.5f;
    engine::Log::Debug("Fireballshowlimit:" + std::to_string(FireballShowLimit));
    PlaceAt("MainCameraObject/Cups", {0, (s - 6.8f) * -1.0915034040442826f - 5.35f, 0});
    PlaceAt("MainCameraObject/Background/Bg_pop", {0, -(s - 6.8f), 0});
    PlaceAt("MainCameraObject/Background/BG", {0, -(s - 6.8f), 0});
    TopBorederMinHeight = entry->TopBorderPos;
    return true;
}

void GameScreenFit::Reset() {
    TopBorederMinHeight = 0;
    FireballShowLimit = 0;
}
