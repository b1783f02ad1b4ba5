#pragma once
// The player's persistent data folder (preference database, editor save file, pictures).
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

class AppFolders {
public:
    /// The data folder, created on first use: --data-dir when given, else the platform's
    /// per-user preference folder.
    static std::filesystem::path DataDir();
    /// Overrides the data folder (command line, tests). Creates it.
    static void SetDataDir(const std::filesystem::path& dir);
    /// Takes this process's exclusive lock on the data folder (a "lock" file in it, released
    /// when the process ends). False with `error` set when another process holds it; a folder
    /// where no lock file can be made is left to the stores to report (the run goes on).
    static bool LockDataDir(std::string& error);
    /// Where shared pictures go (GIF share): the first of PicturesCandidates() that is (or can
    /// be made) a writable folder; empty when none is.
    static std::filesystem::path PicturesDir();
    /// In order: $XDG_PICTURES_DIR, the XDG user-dirs entry, ~/Pictures, the data folder's
    /// "Shared" (absolute paths only; a user-dirs entry that is the home folder itself means
    /// "no pictures folder" and is skipped).
    static std::vector<std::filesystem::path> PicturesCandidates();
};

}  // namespace eng
