#include "platform/storage/AppFolders.h"

#include <SDL.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/core/SafeFile.h"

namespace fs = std::filesystem;

namespace eng {
namespace {
// The data folder is the context's (a test or a checker thread has its own).
struct DataFolder {
    fs::path dir;
};
fs::path& DataDirOf() { return Context::Current().Get<DataFolder>().dir; }

// The folder this process holds the lock on; one descriptor for the process (a lock is the
// process's, not a context's), so a run started again in the same process (tests) keeps its
// own lock instead of colliding with it.
struct HeldLock {
    fs::path dir;
    int fd = -1;
};
HeldLock g_lock;

constexpr int kLockAttempts = 3;

// The lock file is opened without following a link and without waiting. A link, a pipe or a
// device at its name is replaced by a plain file of our own (a link's target is left as it is),
// as the game's other files in the folder are.
int OpenLockFile(const fs::path& file) {
    constexpr int kFlags = O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd = ::open(file.c_str(), kFlags, 0600);
    struct stat st {};
    const bool plain = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (plain || (fd < 0 && errno != ELOOP)) return fd;
    if (fd >= 0) ::close(fd);
    std::string error;
    if (!SafeFile::Write(file, "", SafeFile::Owner::Game, &error)) {
        Log::Warning(
            Cat("The data folder lock ", file.string(), " is not a plain file and cannot be replaced: ", error));
        errno = EEXIST;
        return -1;
    }
    Log::Warning(Cat("The data folder lock ", file.string(),
                     " was not a plain file (a link, a pipe or a device); a new lock file took its place and "
                     "anything it pointed to is left untouched"));
    return ::open(file.c_str(), kFlags, 0600);
}

bool StillNamed(int fd, const fs::path& file) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::lstat(file.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

void Ensure(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) Log::Error(Cat("Cannot create folder ", dir.string(), ": ", ec.message()));
}
}  // namespace

fs::path AppFolders::DataDir() {
    fs::path& dir = DataDirOf();
    // Empty means not chosen yet; a folder set earlier skips the platform lookup.
    if (dir.empty()) {
        char* pref = SDL_GetPrefPath("CandyShot", "CandyShot");
        if (pref) {
            dir = pref;
            SDL_free(pref);
        } else {
            const char* home = std::getenv("HOME");
            dir = fs::path(home ? home : ".") / ".local" / "share" / "CandyShot";
        }
        Ensure(dir);
    }
    return dir;
}

void AppFolders::SetDataDir(const fs::path& dir) {
    DataDirOf() = dir;
    Ensure(dir);
}

bool AppFolders::LockDataDir(std::string& error) {
    const fs::path dir = DataDir();
    if (g_lock.fd >= 0 && g_lock.dir == dir) return true;
    const fs::path file = dir / "lock";
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < kLockAttempts; ++attempt) {
        fd = OpenLockFile(file);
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
        // Another start may have replaced a planted link between our open and our lock: the
        // lock counts only on the file that has the name now.
        if (!StillNamed(fd, file)) ::close(fd), fd = -1;
    }
    if (fd < 0) {
        Log::Warning(Cat("Cannot lock the data folder ", dir.string(), ": its lock file keeps being replaced"));
        return true;
    }
    if (g_lock.fd >= 0) ::close(g_lock.fd);
    g_lock = {dir, fd};
    // Holding the lock, no other run is writing here: temporaries left are a killed run's.
    if (int removed = SafeFile::RemoveLeftovers(dir))
        Log::Info(Cat("Removed ", removed, " temporary file", removed == 1 ? "" : "s", " a killed run left in ",
                      dir.string()));
    return true;
}

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The XDG_PICTURES_DIR line of user-dirs.dirs: XDG_PICTURES_DIR="$HOME/Pictures".
fs::path UserDirsPictures(const std::string& home) {
    fs::path config = Env("XDG_CONFIG_HOME").empty() ? fs::path(home) / ".config" : fs::path(Env("XDG_CONFIG_HOME"));
    auto read = SafeFile::Read(config / "user-dirs.dirs", SafeFile::kSettingsLimit, SafeFile::Owner::Player);
    if (!read.ok()) return {};
    std::istringstream lines(read.text);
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
    // The result of creating the folder is not checked, since this test decides alone; adding
    // files to a folder takes both write and search permission.
    return fs::is_directory(dir, ec) && ::access(dir.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

std::vector<fs::path> AppFolders::PicturesCandidates() {
    std::vector<fs::path> out;
    const std::string home = Env("HOME");
    if (fs::path xdg = Env("XDG_PICTURES_DIR"); xdg.is_absolute()) out.push_back(xdg);
    if (fs::path user = UserDirsPictures(home); !user.empty()) out.push_back(user);
    if (!home.empty()) out.push_back(fs::path(home) / "Pictures");
    // Last, so the desktop's own picture folders win whenever one of them is writable.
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
