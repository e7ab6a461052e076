// A developer's grid-layout tester: it lays copies of an item out in staggered rows on the
// interface, numbers and names them and registers them with SquareDataManager; the Space key asks
// for the cells round row 3, column 4.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"

class TestSquare : public engine::Component {
public:
    int rows = 0;
    int lines = 0;
    /// The item on the interface (with a text child) that stands at row 0, column 0.
    engine::Ref<engine::Object> CreatItem;
    /// The template the other items are made from.
    std::string CreatItemTemplate;
    int TopDistance = 100;
    /// The items, rows by lines.
    std::vector<std::vector<engine::Ref<engine::Object>>> Square;

    void Start() override;
    void Update() override;
};
