#include "engine/resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
std::string g_root = BUBBLE_RESOURCE_DIR;
// What each path (with its extension list) resolved to under the current folder: the shipped
// files do not change while the game runs, and asking the file system costs a stat per extension.
std::unordered_map<std::string, std::string> g_resolved;

bool Safe(const std::string& path) {
    // Resource paths are relative and stay inside the folder.
    if (path.empty() || path[0] == '/') return false;
    for (const auto& part : fs::path(path))
        if (part == "..") return false;
    return true;
}

std::string FindFile(const std::string& path, std::initializer_list<const char*> extensions) {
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
}  // namespace

void Resources::SetRoot(const std::string& dir) {
    g_root = dir;
    g_resolved.clear();
}
const std::string& Resources::Root() { return g_root; }

namespace {
// The kept answer for the path and extensions (worked out on first asking). The key is built in
// one buffer kept by the thread, so that asking again allocates nothing.
const std::string& Resolved(const std::string& path, std::initializer_list<const char*> extensions) {
    thread_local std::string key;
    key.assign(path);
    for (const char* ext : extensions) (key += '\0') += ext;
    auto it = g_resolved.find(key);
    if (it == g_resolved.end()) it = g_resolved.emplace(key, FindFile(path, extensions)).first;
    return it->second;
}
}  // namespace

std::string Resources::Resolve(const std::string& path, std::initializer_list<const char*> extensions) {
    return Resolved(path, extensions);
}

bool Resources::Exists(const std::string& path, std::initializer_list<const char*> extensions) {
    return !Resolved(path, extensions).empty();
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
