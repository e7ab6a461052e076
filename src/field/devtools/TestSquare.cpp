#include "field/devtools/TestSquare.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "field/devtools/SquareDataManager.h"

namespace {

std::string Number(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

engine::Vec2 SizeOf(const engine::Object* o) {
    const auto* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
    return rt ? rt->size() : engine::Vec2{};
}

}  // namespace

void TestSquare::Start() {
    engine::Object* canvas = engine::Find("Canvas");
    const engine::Vec2 screen = SizeOf(canvas), item = SizeOf(CreatItem.get());
    engine::Log::Info("Canvas:Width:" + Number(screen.x) + "     Height:" + Number(screen.y));
    engine::Log::Info("CreatItem:Witdth:" + Number(item.x) + "    Height:" + Number(item.y));
    const float a = item.x;
    const float c = std::sqrt(a * a - (a / 2) * (a / 2));

    SquareDataManager& squares = SquareDataManager::Instance();
    Square.assign(static_cast<size_t>(std::max(rows, 0)), std::vector<engine::Ref<engine::Object>>(std::max(lines, 0)));
    squares.Square = Square;
    squares.mRows = rows;
    squares.mLines = lines;
    for (int r = 0; r < rows; ++r)
        for (int i = 0; i < lines; ++i) {
            engine::Object* o = r == 0 && i == 0 ? CreatItem.get() : engine::Instantiate(CreatItemTemplate, transform());
            if (!o) continue;
            float x = a * static_cast<float>(i + 1);
            if (r % 2 == 1) x -= 50;
            if (auto* rt = o->GetComponent<engine::RectTransform>())
                rt->SetAnchoredPosition({x, -(c * static_cast<float>(r) + static_cast<float>(TopDistance))});
            Square[r][i] = o;
            squares.Square[r][i] = o;
            const std::string label = std::to_string(r) + std::to_string(i);
            if (auto* text = o->GetComponentInChildren<engine::Text>()) text->text = label;
            o->SetName("Square_" + label);
            squares.AddSquareData(o, r, i);
        }
}

void TestSquare::Update() {
    if (!engine::Input::GetKeyDown(engine::Key::Space)) return;
    // A grid smaller than 4 rows by 5 columns has no such cell.
    constexpr size_t kRow = 3, kColumn = 4;
    if (Square.size() <= kRow || Square[kRow].size() <= kColumn) return;
    if (engine::Object* cell = Square[kRow][kColumn].get()) SquareDataManager::Instance().GetSquareAlone(cell, 1);
}
