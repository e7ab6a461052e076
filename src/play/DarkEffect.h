// The tutorial's spotlight: a full-screen darkening on the UI camera "Main Camera_UI" with a round
// hole around each of its items. Each frame every item's target is taken to the screen and the
// holes are handed to the darkening pass, which covers the picture with the dark colour outside
// them, fading in over `_smoothLength` pixels at each hole's edge. The tutorial windows on the UI
// canvas stay bright over it.
#pragma once

#include <vector>

#include "engine/darken.h"
#include "engine/handle.h"

namespace engine {
class Camera;
class Object;
}  // namespace engine

class DarkEffect : public engine::Darkening {
public:
    struct Item {
        /// The object whose position is the hole's centre.
        engine::Ref<engine::Object> target;
        /// The hole's radius in screen pixels.
        int radius = 0;
    };
    /// One hole as the pass takes it: x and y in screen pixels (y from the top), the radius.
    struct ItemData {
        float x = 0, y = 0, radius = 0, unused = 0;
    };

    int _smoothLength = 20;
    engine::Color _darkColor = engine::Color::Black();
    std::vector<Item> _items;

    void OnEnable() override;
    void LateUpdate() override;
    /// Rebuilds the hole data from the items and hands it to the pass.
    void UpdateItems();
    const std::vector<ItemData>& ItemDatas() const { return _itemDatas; }

private:
    engine::Ref<engine::Camera> _mainCamera;
    std::vector<ItemData> _itemDatas;
};
