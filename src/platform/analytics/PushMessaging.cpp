#include "platform/analytics/PushMessaging.h"
#include "platform/core/Context.h"

#include <map>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/core/Log.h"
#include "platform/core/SafeFile.h"
#include "platform/storage/JsonValue.h"
#include "platform/storage/SecurePrefs.h"

namespace eng {
namespace {

constexpr const char* kTokenKey = "PushRegistrationToken";

struct State {
    std::map<int, PushMessaging::TokenHandler> tokenHandlers;
    std::map<int, PushMessaging::MessageHandler> messageHandlers;
    // A single slot: a second message that arrives while nobody listens replaces the first.
    std::optional<PushMessage> kept;
    std::string token;  // this run's copy
    // Shared by both maps, so an id belongs to one listener of either kind and Unsubscribe need
    // not be told which.
    int nextId = 1;
};
State& S() { return Context::Current().Get<State>(); }

std::string RandomToken() {
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    std::string t;
    // The low four bits of a draw pick one hex digit, so a draw ending in binary 1010 adds 'a';
    // the token is 40 digits long.
    for (int i = 0; i < 40; ++i) t += hex[rd() & 15];
    return t;
}

void Hand(const PushMessage& m) {
    MessageReceivedEventArgs args{m};
    // Loops over a copy, so a handler may subscribe or unsubscribe without breaking the iteration.
    // A listener removed meanwhile still gets this message.
    auto handlers = S().messageHandlers;
    for (auto& [id, h] : handlers)
        if (h) h(nullptr, args);
}

}  // namespace

std::string PushMessaging::Token() {
    if (!S().token.empty()) return S().token;
    S().token = SecurePrefs::GetString(kTokenKey, "");
    // An empty stored value counts as no token. The new one is stored at once, so later runs read
    // the same id back.
    if (S().token.empty()) {
        S().token = RandomToken();
        SecurePrefs::SetString(kTokenKey, S().token);
    }
    return S().token;
}

int PushMessaging::AddTokenReceived(TokenHandler handler) {
    const int id = S().nextId++;
    S().tokenHandlers[id] = handler;
    if (handler) handler(nullptr, TokenReceivedEventArgs{Token()});
    return id;
}

int PushMessaging::AddMessageReceived(MessageHandler handler) {
    const int id = S().nextId++;
    S().messageHandlers[id] = std::move(handler);
    if (S().kept) {
        PushMessage m = std::move(*S().kept);
        // Cleared before the call, so a handler that subscribes another listener cannot hand out
        // the same message twice.
        S().kept.reset();
        Hand(m);
    }
    return id;
}

void PushMessaging::Unsubscribe(int id) {
    S().tokenHandlers.erase(id);
    S().messageHandlers.erase(id);
}

void PushMessaging::Deliver(const PushMessage& message) {
    if (S().messageHandlers.empty()) {
        S().kept = message;
        return;
    }
    Hand(message);
}

bool PushMessaging::ParseMessage(const std::string& text, PushMessage& out, std::string& error) {
    if (!JsonDocument::CheckDepth(text, &error)) return false;
    auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded()) return error = "not valid JSON", false;
    if (!json.is_object()) return error = "must be a JSON object", false;
    PushMessage m;
    if (auto it = json.find("sender"); it != json.end()) {
        if (!it->is_string()) return error = "\"sender\" must be a text", false;
        m.From = it->get<std::string>();
    }
    if (auto it = json.find("notification"); it != json.end() && !it->is_null()) {
        if (!it->is_object()) return error = "\"notification\" must be an object with \"title\" and \"body\"", false;
        PushNotification n;
        for (const char* key : {"title", "body"}) {
            auto f = it->find(key);
            if (f == it->end()) continue;
            if (!f->is_string()) return error = Cat("\"notification.", key, "\" must be a text"), false;
            (std::string(key) == "title" ? n.Title : n.Body) = f->get<std::string>();
        }
        m.Notification = n;
    }
    if (auto it = json.find("data"); it != json.end() && !it->is_null()) {
        if (!it->is_object()) return error = "\"data\" must be an object of texts", false;
        for (auto d = it->begin(); d != it->end(); ++d) {
            if (!d->is_string()) return error = Cat("\"data.", d.key(), "\" must be a text"), false;
            m.Data.emplace_back(d.key(), d->get<std::string>());
        }
    }
    out = std::move(m);
    return true;
}

bool PushMessaging::DeliverFile(const std::filesystem::path& file) {
    auto read = SafeFile::Read(file, SafeFile::kMessageLimit, SafeFile::Owner::Player);
    if (!read.ok()) {
        const std::string why = read.missing() ? Cat("'", file.string(), "' does not exist") : read.error;
        Log::Warning(Cat("push message: ", why, "; nothing delivered"));
        return false;
    }
    PushMessage m;
    std::string error;
    if (!ParseMessage(read.text, m, error)) {
        Log::Warning(Cat("push message '", file.string(), "': ", error, "; nothing delivered"));
        return false;
    }
    Deliver(m);
    return true;
}

// nextId keeps counting, so an old id cannot match a later listener. The token is dropped from
// memory only; the next Token() reads the store again.
void PushMessaging::Reset() {
    S().tokenHandlers.clear();
    S().messageHandlers.clear();
    S().kept.reset();
    S().token.clear();
}

}  // namespace eng
