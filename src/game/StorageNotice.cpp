#include "game/StorageNotice.h"

#include "engine/canvas.h"
#include "engine/rect_transform.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/text.h"

namespace {
constexpr const char* kName = "StorageNotice";
// Over every panel of the game.
constexpr int kSortingOrder = 1000;
}  // namespace

void StorageNotice::Create() {
    if (engine::Find(kName)) return;
    engine::Object* root = engine::CreateObject(kName);
    root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    engine::Object* label = engine::CreateObject("Text", root->transform());
    auto* rt = label->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.5f, 0};
    rt->sizeDelta = {680, 56};
    rt->SetAnchoredPosition({0, 44});
    auto* text = label->AddComponent<engine::Text>();
    text->fontSize = 26;
    text->bold = true;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->outlineWidth = 2;
    text->SetColor(engine::Color(1, 0.85f, 0.3f, 1));
    text->raycastTarget = false;  // a notice only: taps go through to the game
    auto* notice = root->AddComponent<StorageNotice>();
    notice->text_ = text;
    engine::DontDestroyOnLoad(root);
}

void StorageNotice::Update() {
    if (text_) text_->text = engine::Settings::Problem();
}
