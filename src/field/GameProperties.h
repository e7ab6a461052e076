// Shared constants of play, and the named colour pairs of the aiming line.
#pragma once

#include <map>
#include <string>

#include "engine/math.h"
#include "shared/ProcessState.h"

class GameProperties {
public:
    static inline float GamePointSpeed = 0.5f;  // speed of the aiming dots
    static inline int ComboGrade = 40;          // the score shown at each popped bubble

    class GameEffectLine {
    public:
        struct LineColor {
            engine::Color MainLine;
            engine::Color BGLine;
        };
        /// The table, made with its one built-in entry on first use.
        static std::map<std::string, LineColor>& Dic_LineColor();
        /// Adds the pair, or replaces the one of that name.
        static void AddLineColor(const std::string& linename, engine::Color c1, engine::Color c2);
        /// The pair of that name, or none.
        static const LineColor* GetLineColor(const std::string& LineName);
    };

public:
    /// Back to the start-up state (see ProcessState).
    static void Reset();
    static inline const bool kRegistered = ProcessState::Register("GameProperties", &GameProperties::Reset);
};
