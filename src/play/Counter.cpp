#include "play/Counter.h"

#include "engine/text.h"
#include "field/LevelData.h"
#include "play/mainscript.h"

void Counter::Start() {
    label = GetComponent<engine::Text>();
    mName = name();
    if (label) label->text = std::to_string(0);
}

void Counter::Update() {
    if (!label) return;
    int value = -1;
    if (mName == "Moves") value = static_cast<int>(LevelData::LimitAmount());
    else if (mName == "Score" || mName == "Scores") value = mainscript::Score();
    if (value < 0 || value == shown) return;
    shown = value;
    label->text = std::to_string(value);
}
