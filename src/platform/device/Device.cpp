#include "platform/device/Device.h"
#include "platform/core/Context.h"

#include <spawn.h>
#include <sys/wait.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/web/WebShare.h"
#endif

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <thread>

#include "platform/core/Log.h"

extern char** environ;

namespace eng {
namespace {

struct State {
    // A new State, including the one Reset makes, reads the environment again.
    std::string language = Device::LanguageFromEnvironment();
    std::optional<LocalTime> fixedTime;
    std::string lastUrl;
    std::string lastFile;
    int vibrations = 0;
    bool headless = false;
};
State& S() { return Context::Current().Get<State>(); }

bool IsWebAddress(const std::string& url) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    if (!starts("http://") && !starts("https://")) return false;
    for (unsigned char c : url)
        if (c < 0x21 || c == 0x7f) return false;  // no spaces or control characters
    return true;
}

// Starts `program` with `arg` as its single argument (no shell: nothing in it can become a
// command) and reaps it off the main thread.
#ifdef __EMSCRIPTEN__
// A browser starts no programs: a web address opens in a new tab (without access back to the
// game's page); files have no viewer to open them.
// clang-format off
EM_JS(int, candy_web_open_url, (const char* url), {
    var text = UTF8ToString(url);
    if (text.indexOf("http://") !== 0 && text.indexOf("https://") !== 0) return 0;
    window.open(text, "_blank", "noopener");
    return 1;
});
// clang-format on

// clang-format off
EM_JS(int, candy_web_language, (char* out, int size), {
    var lang = (navigator.language || "").toLowerCase();
    stringToUTF8(lang, out, size);
    return lang.length;
});
// clang-format on

bool Spawn(const char* program, const std::string& arg) { return IsWebAddress(arg) && candy_web_open_url(arg.c_str()); }
#else
bool Spawn(const char* program, const std::string& arg) {
    std::string prog = program, a = arg;
    char* argv[] = {prog.data(), a.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}
#endif

}  // namespace

const std::string& Device::Language() { return S().language; }

bool Device::SetLanguage(const std::string& lang) {
    if (lang != "ko" && lang != "en") return false;
    S().language = lang;
    return true;
}

std::string Device::LanguageFromEnvironment() {
#ifdef __EMSCRIPTEN__
    // The browser's language (the page passes --lang too; this is for a page that does not).
    char lang[64] = {};
    candy_web_language(lang, sizeof lang);
    return std::string(lang).rfind("ko", 0) == 0 ? "ko" : "en";
#endif
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return std::string(v).rfind("ko", 0) == 0 ? "ko" : "en";
    }
    return "en";
}

LocalTime Device::Now() {
    if (S().fixedTime) return *S().fixedTime;
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    // The C library counts years from 1900 and months from 0, so 100 and 0 become 2000 and 1.
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

void Device::SetFixedTime(std::optional<LocalTime> t) { S().fixedTime = t; }

bool Device::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning(Cat("OpenURL refused (not an http or https address): ", url));
        return false;
    }
    S().lastUrl = url;
    if (S().headless) {
        Log::Info(Cat("OpenURL (headless, not opened): ", url));
        return true;
    }
    if (!Spawn("xdg-open", url)) {
        Log::Warning(Cat("OpenURL: xdg-open could not be started for ", url));
        return false;
    }
    Log::Info(Cat("OpenURL: ", url));
    return true;
}

bool Device::OpenFile(const std::string& path) {
    std::error_code ec;
    // Relative paths resolve against the working directory, and failures land in ec instead of
    // throwing.
    const std::filesystem::path file = std::filesystem::absolute(path, ec);
    // An absolute path never starts with '-', so xdg-open cannot take it for an option.
    if (ec || !std::filesystem::is_regular_file(file, ec)) {
        Log::Warning(Cat("OpenFile refused (no such file): ", path));
        return false;
    }
    if (S().headless) {
        Log::Info(Cat("OpenFile (headless, not opened): ", file.string()));
        S().lastFile = file.string();
        return true;
    }
    if (!Spawn("xdg-open", file.string())) {
        Log::Warning(Cat("OpenFile: xdg-open could not be started for ", file.string()));
        return false;
    }
    Log::Info(Cat("OpenFile: ", file.string()));
    S().lastFile = file.string();
    return true;
}

void Device::HandOver(const std::string& path, std::function<void(bool ok, const std::string& why)> done) {
#ifdef __EMSCRIPTEN__
    WebShare::Offer(path, std::filesystem::path(path).filename().string(), std::move(done));
#else
    (void)path;
    done(true, "");
#endif
}

const std::string& Device::LastOpenedURL() { return S().lastUrl; }
const std::string& Device::LastOpenedFile() { return S().lastFile; }

void Device::Vibrate(int milliseconds) {
    ++S().vibrations;
    Log::Info(Cat("Vibrate ", milliseconds, " ms"));
}

int Device::VibrationCount() { return S().vibrations; }
void Device::SetHeadless(bool headless) { S().headless = headless; }
bool Device::IsHeadless() { return S().headless; }
void Device::Reset() { S() = State{}; }

}  // namespace eng
