#include "engine/resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
std::string g_root = BUBBLE_RESOURCE_DIR;

bool Safe(const std::string& path) {
    // Resource paths are relative and stay inside the folder.
    if (path.empty() || path[0] == '/') return false;
    for (const auto& part : fs::path(path))
        if (part == "..") return false;
    return true;
}
}  // namespace

void Resources::SetRoot(const std::string& dir) { g_root = dir; }
const std::string& Resources::Root() { return g_root; }

std::string Resources::Resolve(const std::string& path, std::initializer_list<const char*> extensions) {
    if (!Safe(path)) return {};
    fs::path base = fs::path(g_root) / path;
    for (const char* ext : extensions) {
        fs::path p = base;
        p += ext;
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    std::error_code ec;
    if (fs::is_regular_file(base, ec)) return base.string();
    return {};
}

bool Resources::Exists(const std::string& path, std::initializer_list<const char*> extensions) {
    return !Resolve(path, extensions).empty();
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    std::string file = Resolve(path, {".txt", ".json", ".xml", ".bytes"});
    if (file.empty()) {
        Log::Error("resource not found: " + path);
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace engine
