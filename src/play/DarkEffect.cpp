/*
 * Turns the listed targets into screen-space holes for the darkening pass, on enable and again in
 * each LateUpdate. Every item has a slot in _itemDatas at its own index, while holes takes just
 * the items with a live target, so the two lists can differ in length.
 */
#include "play/DarkEffect.h"

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/rect_transform.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace {

// Where the player sees the target: an interface piece through the canvas that draws it, any
// other object through the camera.
engine::Vec3 ScreenPoint(engine::Camera* cam, engine::Object* target) {
    engine::Vec3 world = target->transform()->position();
    if (target->GetComponent<engine::RectTransform>())
        if (auto* canvas = target->GetComponentInParent<engine::Canvas>()) {
            engine::Vec2 s = canvas->rootCanvas()->WorldToScreen(world);
            return {s.x, s.y, 0};
        }
    return cam->WorldToScreenPoint(world);
}

}  // namespace

void DarkEffect::OnEnable() {
    _mainCamera = GetComponent<engine::Camera>();
    underCanvases = true;
    UpdateItems();
}

void DarkEffect::LateUpdate() { UpdateItems(); }

void DarkEffect::UpdateItems() {
    if (_itemDatas.size() != _items.size()) _itemDatas.assign(_items.size(), {});
    const float height = engine::Camera::kScreenHeight;
    engine::Camera* cam = _mainCamera.get();
    holes.clear();
    for (size_t i = 0; i < _items.size(); ++i) {
        const Item& item = _items[i];
        engine::Object* target = item.target.get();
        if (!target || !cam) {
            // A target that is gone leaves no hole.
            _itemDatas[i] = {};
            continue;
        }
        engine::Vec3 s = ScreenPoint(cam, target);
        // This record flips y and the hole below does not: with a height of 1000, an s.y of 300 is
        // stored here as 700 and passed on as 300.
        _itemDatas[i] = {s.x, height - s.y, static_cast<float>(item.radius), 0};
        holes.push_back({{s.x, s.y}, static_cast<float>(item.radius)});
    }
    smoothLength = static_cast<float>(_smoothLength);
    color = _darkColor;
}
