#pragma once
// Push messages on the desktop: the local notification path. A message comes from a JSON file
// (the --push option, the script's `push FILE`) and goes to the message listeners on the main
// thread; one that arrives before anyone listens is kept and handed to the first listener, as
// a phone hands over the message that started the app. The registration token is a random id
// made once and kept in the encrypting preference store; a token listener receives it when it
// subscribes.
//
// Message file: {"sender": text, "notification": {"title": text, "body": text} (optional),
//                "data": {key: text, ...} (optional)}
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

struct PushNotification {
    std::string Title;
    std::string Body;
};

struct PushMessage {
    std::string From;
    std::optional<PushNotification> Notification;
    /// In the order of the file.
    std::vector<std::pair<std::string, std::string>> Data;
};

struct TokenReceivedEventArgs {
    std::string Token;
};

struct MessageReceivedEventArgs {
    PushMessage Message;
};

class PushMessaging {
public:
    /// Handlers get the sender (the service; null here) and the event.
    using TokenHandler = std::function<void(const void* sender, const TokenReceivedEventArgs&)>;
    using MessageHandler = std::function<void(const void* sender, const MessageReceivedEventArgs&)>;

    /// Subscribes; the token is handed over at once. Returns an id for Unsubscribe.
    static int AddTokenReceived(TokenHandler handler);
    /// Subscribes; a message kept for the first listener is handed over at once.
    static int AddMessageReceived(MessageHandler handler);
    static void Unsubscribe(int id);

    /// Delivers `message` to the message listeners now (or keeps it for the first).
    static void Deliver(const PushMessage& message);
    /// Parses a message file's text; false with `error` set when it is not of the form above.
    static bool ParseMessage(const std::string& text, PushMessage& out, std::string& error);
    /// Reads, parses and delivers `file`; a missing or malformed file is one warning naming
    /// it and the problem, and nothing is delivered.
    static bool DeliverFile(const std::filesystem::path& file);

    /// The registration token (made and stored on first use).
    static std::string Token();
    /// Forgets listeners and a kept message (tests).
    static void Reset();
};

}  // namespace eng
