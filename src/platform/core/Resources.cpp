/*
 * Finds and reads resource files through an ordered list of root folders, and writes files so that
 * a regular file is replaced whole. The list lives in the current Context, and earlier roots win
 * over later ones. UseScaleSet slips matching scale folders in ahead of their roots, so Resolve
 * picks them up without knowing about scales. LoadText runs a name through Resolve and then
 * ReadFile, while WriteFileAtomic takes a real path and ignores the roots.
 */
#include "platform/core/Resources.h"

#include "platform/core/Context.h"

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

std::vector<fs::path> DefaultRoots() {
    std::vector<fs::path> roots;
    // Comes first, so files in this folder override the installed and compiled-in ones.
    if (const char* env = std::getenv("GAME_RESOURCES")) roots.emplace_back(env);
    // An installed game reads only its own prefix (<prefix>/bin/candy-shot ->
    // <prefix>/share/candy-shot/resources), never the build tree or the current folder.
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read or no installed folder exists, the search falls through to the
    // compiled-in folders.
    if (!ec) {
        fs::path installed = exe.parent_path().parent_path() / "share" / "candy-shot" / "resources";
        if (fs::is_directory(installed, ec)) {
            roots.push_back(installed);
            return roots;
        }
    }
#ifdef GAME_BAKED_RESOURCES
    roots.emplace_back(GAME_BAKED_RESOURCES);
#endif
#ifdef GAME_SOURCE_RESOURCES
    roots.emplace_back(GAME_SOURCE_RESOURCES);
#endif
    return roots;
}

struct RootList {
    // Building this state reads the environment and the disk; SetRoots replaces the result.
    std::vector<fs::path> value = DefaultRoots();
    std::string setFolder;           // the scale set in front, "" for none
    std::vector<fs::path> setRoots;  // the roots it added
};
RootList& RootState() { return Context::Current().Get<RootList>(); }
std::vector<fs::path>& MutableRoots() { return RootState().value; }

// "Scale1x" -> 1, "Scale0.75x" -> 0.75; 0 for any other name.
float ScaleOfFolder(const std::string& name) {
    const std::string prefix = "Scale";
    // At least one character must stand between "Scale" and "x", so "Scalex" is refused here.
    if (name.size() <= prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0 || name.back() != 'x')
        return 0;
    std::string number = name.substr(prefix.size(), name.size() - prefix.size() - 1);
    char* end = nullptr;
    float v = std::strtof(number.c_str(), &end);
    // The whole middle part must parse as a number, so "Scale2abx" gives 0, as do values of 100
    // and above.
    return (end && *end == '\0' && v > 0 && v < 100) ? v : 0;
}

}  // namespace

// Refers to the live list, so don't call SetRoots, AddRoot or UseScaleSet while iterating over it.
const std::vector<fs::path>& Resources::Roots() { return MutableRoots(); }
void Resources::SetRoots(std::vector<fs::path> roots) {
    RootList& r = RootState();
    r.value = std::move(roots);
    // The scale record describes the old list; if kept, the next UseScaleSet would remove matching
    // paths from the new one.
    r.setFolder.clear();
    r.setRoots.clear();
}

std::vector<Resources::ScaleSet> Resources::ScaleSets() {
    // Keyed by folder name, so a set present in several roots is listed once.
    std::map<std::string, float> found;
    std::error_code ec;
    for (const auto& root : Roots()) {
        if (!fs::is_directory(root, ec)) continue;
        for (const auto& e : fs::directory_iterator(root, ec)) {
            std::string name = e.path().filename().string();
            if (float scale = ScaleOfFolder(name); scale > 0 && e.is_directory(ec)) found[name] = scale;
        }
    }
    std::vector<ScaleSet> sets;
    for (const auto& [folder, scale] : found) sets.push_back({scale, folder});
    std::sort(sets.begin(), sets.end(), [](const ScaleSet& a, const ScaleSet& b) { return a.scale < b.scale; });
    return sets;
}

void Resources::UseScaleSet(const std::string& folder) {
    RootList& r = RootState();
    // The previous set goes first, so switching sets never stacks them. An empty or non-scale name
    // stops after this and leaves the plain roots.
    for (const auto& added : r.setRoots) r.value.erase(std::remove(r.value.begin(), r.value.end(), added), r.value.end());
    r.setRoots.clear();
    r.setFolder.clear();
    if (folder.empty() || ScaleOfFolder(folder) <= 0) return;
    std::vector<fs::path> roots;
    std::error_code ec;
    // Each scale folder goes directly before its own root: roots A and B with "Scale2x" in both
    // become A/Scale2x, A, B/Scale2x, B. A plain file in A therefore still beats a scaled one in
    // B.
    for (const auto& root : r.value) {
        fs::path set = root / folder;
        if (fs::is_directory(set, ec)) {
            roots.push_back(set);
            r.setRoots.push_back(set);
        }
        roots.push_back(root);
    }
    r.value = std::move(roots);
    // Stays empty when no root has the folder, so CurrentScaleSet names only a set that is in use.
    if (!r.setRoots.empty()) r.setFolder = folder;
}

const std::string& Resources::CurrentScaleSet() { return RootState().setFolder; }

// A root added while a scale set is active does not get its scale folder until UseScaleSet runs
// again.
void Resources::AddRoot(const fs::path& root, bool front) {
    auto& r = MutableRoots();
    if (front) r.insert(r.begin(), root);
    else r.push_back(root);
}

std::optional<fs::path> Resources::Resolve(const std::string& path, const std::vector<std::string>& extensions) {
    // Paths come from data files too: refuse anything that could climb out of a root.
    if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos) return std::nullopt;
    std::error_code ec;
    // Roots are the outer loop, so the order of roots outweighs that of extensions: with {".json",
    // ".txt"}, x.txt in the first root wins over x.json in the second.
    for (const auto& root : Roots())
        for (const auto& ext : extensions) {
            fs::path p = root / (path + ext);
            if (fs::is_regular_file(p, ec)) return p;
        }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    // The empty extension comes last, so a name that already carries its extension still resolves.
    auto file = Resolve(path, {".json", ".txt", ".bytes", ""});
    if (!file) {
        ReportMissing("text", path);
        return std::nullopt;
    }
    auto text = ReadFile(*file);
    if (!text) Log::Error(Cat("Resource could not be read: ", file->string()));
    return text;
}

std::vector<std::string> Resources::ListAll() {
    std::set<std::string> names;
    // The set sorts the names and merges duplicates across roots and extensions: "a.json" and
    // "a.txt" both become "a".
    std::error_code ec;
    for (const auto& root : Roots()) {
        if (!fs::is_directory(root, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (ec) break;
            if (!it->is_regular_file()) continue;
            // Names are relative to the root and lose only the last extension, matching the form
            // Resolve takes. Files in an active scale folder appear twice, as "Scale2x/a" through
            // the parent root and as "a" through the set's own root.
            fs::path rel = fs::relative(it->path(), root, ec);
            rel.replace_extension();
            names.insert(rel.generic_string());
        }
    }
    return {names.begin(), names.end()};
}

void Resources::ReportMissing(const std::string& kind, const std::string& path) {
    // The key includes the kind, so a path missing both as text and as another kind is reported
    // once for each.
    Log::Once(LogLevel::Warning, "missing:" + kind + ":" + path, Cat("Resource not found: ", path, " (", kind, ")"));
}

std::optional<std::string> ReadFile(const fs::path& file) {
    // Binary mode keeps the bytes unchanged. An empty file yields an empty string, distinct from
    // the nullopt of a file that cannot be opened.
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return s.str();
}

namespace {

bool WriteAll(FILE* f, const std::string& content) {
    bool ok = std::fwrite(content.data(), 1, content.size(), f) == content.size();
    // A full disk may show up only when the buffer is flushed, so the flush counts towards
    // success. It stands left of && so that it runs even after a short write; the caller still
    // closes f.
    return std::fflush(f) == 0 && ok;
}

// Devices, pipes and the standard streams are written in place: a rename would replace the
// node itself (as root, /dev/null or /dev/full would become a plain file).
bool WriteInPlace(const fs::path& file, const std::string& content) {
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    bool ok = WriteAll(f, content);
    return std::fclose(f) == 0 && ok;
}

void SyncFolder(const fs::path& dir) {
    // Syncing the folder makes the rename itself durable. A path without a folder part has an
    // empty parent, meaning the current folder. Failure is ignored because the new content is
    // already in place.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool WriteFileAtomic(const fs::path& requested, const std::string& content) {
    std::error_code ec;
    fs::file_status st = fs::status(requested, ec);  // through links
    if (fs::exists(st) && !fs::is_regular_file(st)) {
        if (fs::is_directory(st)) return false;
        return WriteInPlace(requested, content);
    }
    // A link to a file is followed, so the file it names is replaced and the link stays.
    fs::path file = requested;
    if (fs::is_symlink(requested, ec)) {
        if (fs::exists(st)) {
            // Resolves the whole chain of links, so the rename lands on the final file.
            file = fs::canonical(requested, ec);
        } else {
            fs::path target = fs::read_symlink(requested, ec);
            // The link dangles, so its target will be created; a relative target counts from the
            // link's folder, not the current one.
            file = target.is_absolute() ? target : requested.parent_path() / target;
        }
        if (ec) return false;
    }
    // The temporary sits beside the target (same file system, so the rename is atomic) under a
    // name no other process uses.
    fs::path tmp = file;
    tmp += Cat(".tmp", ::getpid());
    // O_TRUNC clears a leftover temporary of the same name. The mode given here, less the umask,
    // is what the finished file carries.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // From here f owns fd and fclose closes it; only the failure branch closes it directly.
    FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    bool ok = WriteAll(f, content);
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on incomplete content. Each step runs even after an earlier one failed, so the file is
    // always closed.
    ok = ::fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok) fs::rename(tmp, file, ec);
    // On failure only the temporary is removed; the existing target keeps its old content.
    if (!ok || ec) {
        fs::remove(tmp, ec);
        return false;
    }
    SyncFolder(file.parent_path());
    return true;
}

}  // namespace eng
