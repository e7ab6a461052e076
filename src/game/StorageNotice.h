// The short notice at the bottom of every screen while the player's progress cannot be stored
// (the store is read-only, locked, damaged beyond its last good copy...); it goes as soon as a
// commit goes through. Kept across scene loads; one per engine.
#pragma once

#include "engine/component.h"

namespace engine {
class Text;
}

class StorageNotice : public engine::Component {
public:
    /// Makes the notice object once for the running engine.
    static void Create();
    void Update() override;

private:
    engine::Text* text_ = nullptr;
};
