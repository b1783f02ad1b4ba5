#include "platform/storage/AppFolders.h"

#include <SDL.h>

#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace fs = std::filesystem;

namespace eng {
namespace {
fs::path g_dataDir;

void Ensure(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) Log::Error(Cat("Cannot create folder ", dir.string(), ": ", ec.message()));
}
}  // namespace

fs::path AppFolders::DataDir() {
    if (g_dataDir.empty()) {
        char* pref = SDL_GetPrefPath("CandyShot", "CandyShot");
        if (pref) {
            g_dataDir = pref;
            SDL_free(pref);
        } else {
            const char* home = std::getenv("HOME");
            g_dataDir = fs::path(home ? home : ".") / ".local" / "share" / "CandyShot";
        }
        Ensure(g_dataDir);
    }
    return g_dataDir;
}

void AppFolders::SetDataDir(const fs::path& dir) {
    g_dataDir = dir;
    Ensure(g_dataDir);
}

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The XDG_PICTURES_DIR line of user-dirs.dirs: XDG_PICTURES_DIR="$HOME/Pictures".
fs::path UserDirsPictures(const std::string& home) {
    fs::path config = Env("XDG_CONFIG_HOME").empty() ? fs::path(home) / ".config" : fs::path(Env("XDG_CONFIG_HOME"));
    auto text = ReadFile(config / "user-dirs.dirs");
    if (!text) return {};
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        const std::string key = "XDG_PICTURES_DIR=\"";
        if (line.rfind(key, 0) != 0) continue;
        auto end = line.find('"', key.size());
        if (end == std::string::npos) return {};
        std::string value = line.substr(key.size(), end - key.size());
        if (value.rfind("$HOME", 0) == 0) {
            if (home.empty()) return {};
            value = home + value.substr(5);
        }
        fs::path p = fs::path(value).lexically_normal();
        if (!p.is_absolute() || p == fs::path(home).lexically_normal() || p == fs::path(home + "/").lexically_normal())
            return {};
        return p;
    }
    return {};
}

bool WritableFolder(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    return fs::is_directory(dir, ec) && ::access(dir.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

std::vector<fs::path> AppFolders::PicturesCandidates() {
    std::vector<fs::path> out;
    const std::string home = Env("HOME");
    if (fs::path xdg = Env("XDG_PICTURES_DIR"); xdg.is_absolute()) out.push_back(xdg);
    if (fs::path user = UserDirsPictures(home); !user.empty()) out.push_back(user);
    if (!home.empty()) out.push_back(fs::path(home) / "Pictures");
    out.push_back(DataDir() / "Shared");
    return out;
}

fs::path AppFolders::PicturesDir() {
    for (const fs::path& dir : PicturesCandidates())
        if (WritableFolder(dir)) return dir;
    Log::Error("No folder for shared pictures can be written (pictures folder, data folder)");
    return {};
}

}  // namespace eng
