#include "platform/storage/AppFolders.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/core/Log.h"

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

fs::path AppFolders::PicturesDir() {
    const char* home = std::getenv("HOME");
    fs::path pictures = home ? fs::path(home) / "Pictures" : DataDir() / "Pictures";
    Ensure(pictures);
    return pictures;
}

}  // namespace eng
