#include "play/mainscript.h"

#include "engine/object.h"
#include "engine/settings.h"
#include "field/Grid.h"
#include "field/creatorBall.h"
#include "progress/InitScript.h"

void mainscript::Awake() {
    if (!InitScript::Instance) gameObject()->AddComponent<InitScript>();
    currentLevel = engine::Settings::GetInt("OpenLevel", 1);
}

void mainscript::Start() { Instance = this; }

void mainscript::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

Grid* mainscript::GetBoxCatapult_Grid() {
    if (!catapultGrid_ && boxCatapult) catapultGrid_ = boxCatapult->GetComponent<Grid>();
    return catapultGrid_.get();
}

Grid* mainscript::GetBoxSecond_Grid() {
    if (!secondGrid_ && boxSecond) secondGrid_ = boxSecond->GetComponent<Grid>();
    return secondGrid_.get();
}

engine::Object* mainscript::createFirstBall(engine::Vec3 pos) {
    creatorBall* builder = creatorBall::Instance;
    return builder ? builder->createBall(pos, BallColor::random, true, 1) : nullptr;
}
