// The one reset of the game's process-wide state. Every holder of state that outlives a scene
// (static members, plain singletons, caches at file scope) registers here how to bring it back to
// what it was when the process started, and, where the game resets it when a level starts, how
// to do that. The tests' level fixture resets everything before each engine it builds; the field
// builder runs the level resets at the start of every level.
//
// A holder registers in its own header, inside the class, so that the registration is linked in
// wherever the state it resets is used:
//
//     /// Back to the start-up state (see ProcessState).
//     static void Reset();
//     static inline const bool kRegistered = ProcessState::Register("LevelData", &LevelData::Reset);
//
// with a second function when a level start resets part of it
// (`ProcessState::Register("MGameSwitch", &MGameSwitch::Reset, &MGameSwitch::ResetPlaySwitches)`).
#pragma once

#include <string>
#include <vector>

class ProcessState {
public:
    using ResetFn = void (*)();

    /// Adds a holder: `all` restores its start-up state; `level`, when given, is what a level
    /// start resets of it. Returns true, for a namespace-scope constant to hold.
    static bool Register(const char* holder, ResetFn all, ResetFn level = nullptr);
    /// Every holder back to its start-up state (the tests, before a fresh engine).
    static void ResetAll();
    /// The resets of a level start, as the field builder makes them before it reads the level.
    static void StartLevel();
    /// The registered holders' names, in registration order.
    static std::vector<std::string> Holders();
};
