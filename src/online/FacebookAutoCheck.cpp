#include "online/FacebookAutoCheck.h"

#include "engine/log.h"
#include "engine/scene.h"
#include "online/mGameDate.h"

void FacebookAutoCheck::OnEnable() {
    engine::Log::Info("FacebookAutoCheck_" + gameObject()->name() + ":False");
    if (mGameDate::GetLocalFacebbookState()) engine::Destroy(gameObject());
}
