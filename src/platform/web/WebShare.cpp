#include "platform/web/WebShare.h"

#include <emscripten.h>

#include <cstdio>
#include <map>

#include "platform/core/Context.h"
#include "platform/core/Log.h"

namespace eng {
namespace {

struct Pending {
    int next = 1;
    std::map<int, std::function<void(bool, const std::string&)>> offers;
};
Pending& P() { return Context::Current().Get<Pending>(); }

// clang-format off
EM_JS(void, candy_web_share, (int id, const char* path, const char* name), {
    // Always from a later task: this runs inside a frame of the game, which must not be entered again.
    var finish = function(ok, why) {
        setTimeout(function() { Module.ccall("candy_web_share_done", null, ["number", "number", "string"], [id, ok, why]); }, 0);
    };
    var fileName = UTF8ToString(name);
    var blob;
    try {
        blob = new Blob([FS.readFile(UTF8ToString(path))], {type: "image/gif"});
    } catch (e) {
        finish(0, "the picture could not be read: " + e);
        return;
    }
    var download = function() {
        var url = URL.createObjectURL(blob);
        var a = document.createElement("a");
        a.href = url;
        a.download = fileName;
        a.style.display = "none";
        document.body.appendChild(a);
        a.click();
        a.remove();
        setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
        finish(1, "");
    };
    var file = null;
    try {
        file = new File([blob], fileName, {type: "image/gif"});
    } catch (e) {
    }
    if (file && navigator.canShare && navigator.share && navigator.canShare({files: [file]})) {
        navigator.share({files: [file]}).then(function() { finish(1, ""); }, function(e) {
            // The player closed the share sheet: nothing was shared. Any other refusal (no
            // gesture left, a policy) still gets the picture to the player as a download.
            if (e && e.name === "AbortError") finish(0, "the share was cancelled");
            else download();
        });
    } else {
        download();
    }
});
// clang-format on

}  // namespace

void WebShare::Offer(const std::string& path, const std::string& name,
                     std::function<void(bool ok, const std::string& why)> done) {
    const int id = P().next++;
    // The page's copy has served its turn once offered: it would only hold memory.
    P().offers[id] = [path, done = std::move(done)](bool ok, const std::string& why) {
        std::remove(path.c_str());
        if (done) done(ok, why);
    };
    candy_web_share(id, path.c_str(), name.c_str());
}

}  // namespace eng

extern "C" EMSCRIPTEN_KEEPALIVE void candy_web_share_done(int id, int ok, const char* why) {
    auto& offers = eng::P().offers;
    auto it = offers.find(id);
    if (it == offers.end()) return;
    auto done = std::move(it->second);
    offers.erase(it);
    if (done) done(ok != 0, why ? why : "");
}
