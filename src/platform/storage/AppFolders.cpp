#include "platform/storage/AppFolders.h"

#include <SDL.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace eng {
namespace {
fs::path g_dataDir;

// The folder this process holds the lock on; one descriptor for the process, so a run started
// again in the same process (tests) keeps its own lock instead of colliding with it.
struct HeldLock {
    fs::path dir;
    int fd = -1;
};
HeldLock g_lock;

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

bool AppFolders::LockDataDir(std::string& error) {
    const fs::path dir = DataDir();
    if (g_lock.fd >= 0 && g_lock.dir == dir) return true;
    const fs::path file = dir / "lock";
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Warning(Cat("Cannot open the data folder lock ", file.string(), ": ", std::strerror(errno)));
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            error = Cat("The game is already running with the data folder ", dir.string(),
                        "; close it first (or start this copy with another --data-dir)");
            return false;
        }
        Log::Warning(Cat("Cannot lock the data folder ", dir.string(), ": ", std::strerror(err)));
        return true;
    }
    if (g_lock.fd >= 0) ::close(g_lock.fd);
    g_lock = {dir, fd};
    return true;
}

fs::path AppFolders::PicturesDir() {
    const char* home = std::getenv("HOME");
    fs::path pictures = home ? fs::path(home) / "Pictures" : DataDir() / "Pictures";
    Ensure(pictures);
    return pictures;
}

}  // namespace eng
