// The top stars of the Vertical mode, as far as the drop step calls them. The stars and their
// count toward the win arrive with the top stars; until then the check does nothing.
#pragma once

namespace engine {
class Object;
}

class GameTopStarManager {
public:
    static GameTopStarManager& Instance() {
        static GameTopStarManager instance;
        return instance;
    }
    void CheckTopStarStatue() { ++checks; }
    void UpdateToStarStatue(engine::Object*, bool) {}
    int checks = 0;
};
