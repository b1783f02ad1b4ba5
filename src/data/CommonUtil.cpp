/*
 * Turns date-times into caret-separated text and back, and builds the paths of the screenshot and
 * of shared pictures. Text being read passes through Split, then ParseInt for each part, then
 * DateTime::IsValid; failing any step yields the current time, so callers get a usable date
 * without checking for errors.
 */
#include "data/CommonUtil.h"

#include <charconv>
#include <filesystem>
#include <vector>

#include "platform/core/Resources.h"
#include "platform/render/RenderDevice.h"
#include "platform/storage/AppFolders.h"

namespace {

std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Runs one step past the end so the last part is stored without a closing separator: "1^2"
    // gives "1" and "2", "1^" gives "1" and an empty part. The parts are views into the caller's
    // text and must not outlive it.
    for (std::size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == sep) {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    return parts;
}

// An integer with optional surrounding white space and sign, as the usual number parsers take.
bool ParseInt(std::string_view s, int& out) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    // from_chars accepts a leading minus but not a plus, so the plus is dropped first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text must be consumed: "12x" stops at the x and is refused, as is a number too
    // large for int.
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

}  // namespace

std::string CommonUtil::DateTimeToString(const DateTime& t) {
    return eng::Cat(t.year, '^', t.month, '^', t.day, '^', t.hour, '^', t.minute, '^', t.second);
}

DateTime CommonUtil::StringToDateTime(std::string_view str) {
    auto parts = Split(str, '^');
    if (parts.size() < 6) return DateTime::Now();
    DateTime t;
    // The order must match the one DateTimeToString writes.
    int* slots[] = {&t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second};
    for (int i = 0; i < 6; ++i)
        if (!ParseInt(parts[i], *slots[i])) {
            eng::Log::Warning(eng::Cat("Not a date-time: \"", str, "\"; using the current time"));
            return DateTime::Now();
        }
    // Six good integers can still name no date, such as 2023^2^30^0^0^0.
    if (!t.IsValid()) {
        eng::Log::Warning(eng::Cat("No such date-time: \"", str, "\"; using the current time"));
        return DateTime::Now();
    }
    return t;
}

std::string CommonUtil::ScreenCapturePath(const std::string& dataPath) {
    // A folder path may end in a separator ("/data/app/files/"); its parent is still "/data/app".
    std::string dir = dataPath;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    const auto cut = dir.find_last_of('/');
    // A bare name has no parent in its text and gives "."; "/data" has its only separator at 0,
    // and keeping one character leaves the root "/".
    dir = cut == std::string::npos ? std::string(".") : dir.substr(0, cut == 0 ? 1 : cut);
    return (std::filesystem::path(dir) / "ScreenShot.png").string();
}

std::string CommonUtil::ScreenCaptures() {
    std::string path = ScreenCapturePath(eng::AppFolders::DataDir().string());
    eng::RenderDevice::CaptureAtEndOfFrame(path);
    return path;
}

std::string CommonUtil::ResoucesSharePicturePath(const std::string& str) {
    namespace fs = std::filesystem;
    const auto& roots = eng::Resources::Roots();
    // The first root is the default, so a path comes back even when no root holds the picture.
    fs::path file = (roots.empty() ? fs::path("resources") : roots.front()) / "Share" / str;
    std::error_code ec;
    for (const fs::path& root : roots)
        if (fs::exists(root / "Share" / str, ec)) {
            file = root / "Share" / str;
            break;
        }
    const bool exists = fs::exists(file, ec);
    eng::Log::Info(exists ? "True" : "False");
    return "file://" + file.string();
}
