#include "platform/core/SafeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

// Our temporaries: ".NAME.tmp-" and 16 random hex digits. Older builds used "NAME.tmpPID".
constexpr std::string_view kTempMark = ".tmp-";
constexpr std::size_t kRandomDigits = 16;
constexpr int kNameAttempts = 8;
constexpr int kMaxNumberedNames = 999;

std::string Quote(const fs::path& p) { return Cat("'", p.string(), "'"); }

std::string ErrnoText(int err) { return std::strerror(err); }

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISLNK(mode)) return "a link";
    return "not a plain file";
}

std::string RandomDigits() {
    unsigned char bytes[kRandomDigits / 2] = {};
    if (::getentropy(bytes, sizeof bytes) != 0) {
        // No entropy source: the name is still made with O_EXCL, so a planted one only fails it.
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        std::memcpy(bytes, &now, std::min(sizeof bytes, sizeof now));
    }
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

bool WriteAll(int fd, std::string_view content) {
    std::size_t done = 0;
    while (done < content.size()) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void SyncFolder(const fs::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

// A private temporary beside `target`, written and synced; its path in `tmp`. Made with
// O_EXCL|O_NOFOLLOW under a random name, so nothing planted can stand in for it.
bool WriteTemporary(const fs::path& target, std::string_view content, mode_t mode, fs::path& tmp, std::string* error) {
    const fs::path dir = target.parent_path();
    int fd = -1;
    for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
        tmp = dir / Cat(".", target.filename().string(), kTempMark, RandomDigits());
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0)
        return Fail(error, Cat("cannot create a file in ", Quote(dir.empty() ? "." : dir), ": ", ErrnoText(errno)));
    int err = 0;
    if (!WriteAll(fd, content) || ::fsync(fd) != 0) err = errno ? errno : EIO;
    if (::close(fd) != 0 && !err) err = errno;
    if (err) {
        ::unlink(tmp.c_str());
        return Fail(error, Cat("cannot write ", Quote(target), ": ", ErrnoText(err)));
    }
    return true;
}

// Pipes and devices keep what they are: a rename would replace the node (as root, /dev/null
// would become a plain file). Opened without waiting, so a pipe nobody reads is an error.
bool WriteInPlace(const fs::path& file, std::string_view content, mode_t mode, std::string* error) {
    int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENXIO) return Fail(error, Cat(Quote(file), " is ", KindOf(mode), " that nobody reads"));
        return Fail(error, Cat("cannot open ", Quote(file), ": ", ErrnoText(errno)));
    }
    // A reader is there: from now on wait for it like any writer would.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    bool ok = WriteAll(fd, content);
    const int err = errno;
    ok = ::close(fd) == 0 && ok;
    return ok || Fail(error, Cat("cannot write ", Quote(file), ": ", ErrnoText(err)));
}

// The file a player's link names (the link stays); `file` itself when it is no link.
bool FollowLink(const fs::path& file, fs::path& target, std::string* error) {
    std::error_code ec;
    target = file;
    if (!fs::is_symlink(file, ec)) return true;
    if (fs::exists(file, ec)) {
        target = fs::canonical(file, ec);
    } else {
        fs::path to = fs::read_symlink(file, ec);
        target = to.is_absolute() ? to : file.parent_path() / to;
    }
    return !ec || Fail(error, Cat("cannot follow the link ", Quote(file), ": ", ec.message()));
}

// ".NAME.tmp-" and the random digits.
bool IsRandomTemporary(const std::string& name) {
    auto at = name.rfind(kTempMark);
    return name.size() > 1 && name[0] == '.' && at != std::string::npos && at > 1 &&
           name.size() - at - kTempMark.size() == kRandomDigits &&
           name.find_first_not_of("0123456789abcdef", at + kTempMark.size()) == std::string::npos;
}

// The process id of an older build's "NAME.tmpPID"; 0 for any other name.
long OldPatternPid(const std::string& name) {
    auto at = name.rfind(".tmp");
    if (at == std::string::npos || at == 0 || at + 4 == name.size() || name.size() - at > 14) return 0;
    long pid = 0;
    for (std::size_t i = at + 4; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        pid = pid * 10 + (name[i] - '0');
    }
    return pid;
}

// A leftover of ours: a random temporary (the folder's lock says no live run has one), or an
// old-pattern one of a process that is gone.
bool IsLeftover(const std::string& name) {
    if (IsRandomTemporary(name)) return true;
    const long pid = OldPatternPid(name);
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

SafeFile::ReadResult SafeFile::Read(const fs::path& file, std::size_t limitBytes, Owner owner) {
    ReadResult r;
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (owner == Owner::Game ? O_NOFOLLOW : 0);
    int fd = ::open(file.c_str(), flags);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT) return r;
        r.status = ReadResult::Status::Refused;
        r.error = err == ELOOP && owner == Owner::Game ? Cat(Quote(file), " is a link, not a plain file")
                                                       : Cat(Quote(file), " cannot be read: ", ErrnoText(err));
        return r;
    }
    r.status = ReadResult::Status::Refused;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        r.error = Cat(Quote(file), " is ", KindOf(st.st_mode), ", not a plain file");
        ::close(fd);
        return r;
    }
    const std::string tooLarge = Cat(Quote(file), " is larger than ", DescribeSize(limitBytes), ", the limit for it");
    if (static_cast<std::uintmax_t>(st.st_size) > limitBytes) {
        r.error = tooLarge;
        ::close(fd);
        return r;
    }
    // The size may change (or lie, as in /proc): never take more than the limit.
    std::string text(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    char extra[4096];
    for (;;) {
        char* into = got < text.size() ? text.data() + got : extra;
        const std::size_t room = got < text.size() ? text.size() - got : sizeof extra;
        ssize_t n = ::read(fd, into, room);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r.error = Cat(Quote(file), " cannot be read: ", ErrnoText(errno));
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        if (into == extra) text.append(extra, static_cast<std::size_t>(n));
        got += static_cast<std::size_t>(n);
        if (got > limitBytes) {
            r.error = tooLarge;
            ::close(fd);
            return r;
        }
    }
    ::close(fd);
    text.resize(got);
    r.text = std::move(text);
    r.status = ReadResult::Status::Ok;
    return r;
}

bool SafeFile::Write(const fs::path& file, std::string_view content, Owner owner, std::string* error) {
    fs::path target = file;
    if (owner == Owner::Player && !FollowLink(file, target, error)) return false;
    struct stat st {};
    const bool exists = (owner == Owner::Player ? ::stat(target.c_str(), &st) : ::lstat(target.c_str(), &st)) == 0;
    if (exists && S_ISDIR(st.st_mode)) return Fail(error, Cat(Quote(target), " is a folder"));
    if (exists && owner == Owner::Player && !S_ISREG(st.st_mode))
        return WriteInPlace(target, content, st.st_mode, error);
    // A player's file keeps its mode; the game's own are private.
    const mode_t mode = owner == Owner::Game ? 0600 : exists ? (st.st_mode & 0777) : 0644;
    fs::path tmp;
    if (!WriteTemporary(target, content, mode, tmp, error)) return false;
    // rename() replaces the name itself: a link of the game's own name goes, its target stays.
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return Fail(error, Cat("cannot replace ", Quote(target), ": ", ErrnoText(err)));
    }
    SyncFolder(target.parent_path());
    return true;
}

bool SafeFile::CreateNew(const fs::path& file, std::string_view content, bool privateFile, bool* taken,
                         std::string* error) {
    if (taken) *taken = false;
    fs::path tmp;
    if (!WriteTemporary(file, content, privateFile ? 0600 : 0644, tmp, error)) return false;
    // link() fails on any name already there, a dangling link included, and never follows it.
    if (::link(tmp.c_str(), file.c_str()) == 0) {
        ::unlink(tmp.c_str());
        SyncFolder(file.parent_path());
        return true;
    }
    int err = errno;
    ::unlink(tmp.c_str());
    // (The browser's file system of the web build says EMLINK: it has no hard links at all.)
    if (err == EPERM || err == EOPNOTSUPP || err == ENOSYS || err == EMLINK) {
        // A file system without hard links: make the name exclusively and write it there.
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, privateFile ? 0600 : 0644);
        err = fd < 0 ? errno : 0;
        if (fd >= 0) {
            if (!WriteAll(fd, content) || ::fsync(fd) != 0) err = errno ? errno : EIO;
            if (::close(fd) != 0 && !err) err = errno;
            if (!err) return true;
            ::unlink(file.c_str());
        }
    }
    if (err == EEXIST && taken) *taken = true;
    return Fail(error, err == EEXIST ? Cat(Quote(file), " is there already")
                                     : Cat("cannot make ", Quote(file), ": ", ErrnoText(err)));
}

fs::path SafeFile::WriteNew(const fs::path& dir, const std::string& name, std::string_view content,
                            std::string* error) {
    const fs::path first = dir / name;
    const std::string stem = first.stem().string(), ext = first.extension().string();
    for (int n = 1; n <= kMaxNumberedNames; ++n) {
        const fs::path candidate = n == 1 ? first : dir / Cat(stem, '-', n, ext);
        bool taken = false;
        if (CreateNew(candidate, content, false, &taken, error)) return candidate;
        if (!taken) return {};
    }
    return {};
}

std::FILE* SafeFile::OpenAppend(const fs::path& file, std::string* error) {
    int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int err = errno;
        if (err == ELOOP) Fail(error, Cat(Quote(file), " is a link, not a plain file"));
        else if (err == ENXIO) Fail(error, Cat(Quote(file), " is a named pipe, not a plain file"));
        else Fail(error, Cat("cannot open ", Quote(file), " for writing: ", ErrnoText(err)));
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Fail(error, Cat(Quote(file), " is ", KindOf(st.st_mode), ", not a plain file"));
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* f = ::fdopen(fd, "ab");
    if (!f) {
        Fail(error, Cat("cannot open ", Quote(file), " for writing: ", ErrnoText(errno)));
        ::close(fd);
    }
    return f;
}

bool SafeFile::IsTemporaryName(const std::string& name) { return IsRandomTemporary(name) || OldPatternPid(name) > 0; }

int SafeFile::RemoveLeftovers(const fs::path& dir) {
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return 0;
    DIR* d = ::fdopendir(dfd);
    if (!d) {
        ::close(dfd);
        return 0;
    }
    int removed = 0;
    while (dirent* e = ::readdir(d)) {
        if (!IsLeftover(e->d_name)) continue;
        struct stat st {};
        // Never through a link, and only plain files: whatever else has the name is not ours.
        if (::fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlinkat(dfd, e->d_name, 0) == 0) ++removed;
    }
    ::closedir(d);
    return removed;
}

std::string SafeFile::DescribeSize(std::size_t bytes) {
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0) return Cat(bytes >> 20, " MB");
    if (bytes >= 1024 && bytes % 1024 == 0) return Cat(bytes >> 10, " KB");
    return Cat(bytes, " bytes");
}

}  // namespace eng
