// Resources by path ("Levels/1", "Sounds/Sound/win"): files under the resource folder, found with
// or without their extension. A missing resource reads as none and logs an error; never a crash.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>

namespace engine {

class Resources {
public:
    static void SetRoot(const std::string& dir);
    static const std::string& Root();

    /// The file for `path` with one of `extensions` (".txt", ...) or as given; empty when missing.
    /// Paths that climb out of the resource folder are refused.
    static std::string Resolve(const std::string& path, std::initializer_list<const char*> extensions);
    /// A text resource (".txt", ".json", ".xml" or as named); none, with an error logged, when missing.
    static std::optional<std::string> LoadText(const std::string& path);
    static bool Exists(const std::string& path, std::initializer_list<const char*> extensions);
};

}  // namespace engine
