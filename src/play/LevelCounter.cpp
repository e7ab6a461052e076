/*
 * Publishes the scene's instance through THIS and keeps its object across scene loads.
 */
#include "play/LevelCounter.h"

#include "engine/object.h"
#include "engine/scene.h"

void LevelCounter::Start() {
    THIS = this;
    engine::DontDestroyOnLoad(gameObject());
}
