#pragma once
// Files in places other people may reach: the data folder, the pictures folder and paths from
// the command line. Reads never block (a pipe or a device is refused, not waited on), never
// take more than a limit fit for the file, and never follow a link where the name is the
// game's own. Writes go through a temporary with a random name made exclusively beside the
// target, then a rename, so a crash never leaves a torn file and nobody can plant the
// temporary's name in advance.
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

class SafeFile {
public:
    /// Size limits of what is read, by kind of file.
    static constexpr std::size_t kSettingsLimit = std::size_t{1} << 20;    // settings, remote configuration
    static constexpr std::size_t kMessageLimit = std::size_t{64} << 10;    // push messages
    static constexpr std::size_t kLayoutLimit = std::size_t{16} << 20;     // layout files, scripts
    static constexpr std::size_t kResourceLimit = std::size_t{256} << 20;  // shipped data, tools' inputs

    /// Whose name a path is.
    enum class Owner {
        /// A name the game keeps in its data folder: a link there is never followed (a read is
        /// refused, a write replaces the link itself) and files are made with mode 0600.
        Game,
        /// A path the player gave: a link is followed (its target is written, the link kept),
        /// a pipe or a device is written in place.
        Player,
    };

    struct ReadResult {
        enum class Status { Ok, Missing, Refused };
        Status status = Status::Missing;
        std::string text;
        /// Why it was refused, with the file's name and, for a file too large, the limit.
        std::string error;
        bool ok() const { return status == Status::Ok; }
        bool missing() const { return status == Status::Missing; }
    };

    /// Reads `file` whole when it is a regular file of at most `limitBytes`. Missing when there
    /// is nothing at the path (for a game-owned name also a link counts as something there).
    static ReadResult Read(const std::filesystem::path& file, std::size_t limitBytes, Owner owner);

    /// Replaces `file` with `content` (see Owner for links, pipes and devices). False with
    /// `error` set (the file is then as it was); a pipe without a reader is an error, not a wait.
    static bool Write(const std::filesystem::path& file, std::string_view content, Owner owner,
                      std::string* error = nullptr);

    /// Makes `file` with `content`, never replacing anything there (a dangling link included)
    /// and never following a link: written to a temporary, then linked into place, so the file
    /// appears whole or not at all. Mode 0600 when `privateFile`, else 0644. False with `error`
    /// set, and `taken` when the name was there already (another process won a race).
    static bool CreateNew(const std::filesystem::path& file, std::string_view content, bool privateFile, bool* taken,
                          std::string* error = nullptr);
    /// Writes `content` to a new file in `dir` named `name`, or stem-2.ext, stem-3.ext ... when
    /// that name is taken (by anything, a dangling link too): never replaces or follows
    /// anything. The path written; empty with `error` set when none could be.
    static std::filesystem::path WriteNew(const std::filesystem::path& dir, const std::string& name,
                                          std::string_view content, std::string* error = nullptr);

    /// Opens a game-owned `file` for appending (made with mode 0600 when missing); null with
    /// `error` set when it is not a regular file (a link, a pipe, a device) or cannot be opened.
    static std::FILE* OpenAppend(const std::filesystem::path& file, std::string* error);

    /// Removes the temporaries our writes leave when a run is killed mid-write, in `dir` only:
    /// regular files whose names follow our patterns ("NAME.tmpPID" of a process that is gone,
    /// and the random names of Write). Call only while holding the folder's lock, so no live
    /// run's temporary is among them. Returns how many were removed.
    static int RemoveLeftovers(const std::filesystem::path& dir);
    /// Whether `name` follows the pattern of our temporaries (either of them).
    static bool IsTemporaryName(const std::string& name);

    /// "1 MB", "64 KB": a limit as warnings name it.
    static std::string DescribeSize(std::size_t bytes);
};

}  // namespace eng
