#pragma once
// The narrow door through which progress rules report analytics events: Send goes through
// the gateway (CloudServiceManager, so its isEnabled applies), SendDirect straight to the
// analytics service. A sink set by a test stands in for the analytics service; without a
// service the event goes to the log.
#include <functional>
#include <string>

class AnalyticsEvents {
public:
    /// Receives one event; `parameter` and `value` are empty for an event without parameter.
    using Sink = std::function<void(const std::string& name, const std::string& parameter, const std::string& value)>;

    /// An event without parameters ("PurchaseCandy").
    static void Send(const std::string& name);
    /// An event with one text parameter ("ChangeSkin", "State", "Skin_id_4").
    static void Send(const std::string& name, const std::string& parameter, const std::string& value);
    /// An event with one integer parameter, kept an integer ("Skip", "Try", 1).
    static void Send(const std::string& name, const std::string& parameter, int value);
    /// An event that goes straight to the analytics service, past the gateway's on/off switch
    /// ("Evaluation").
    static void SendDirect(const std::string& name);
    /// Replaces the sink (empty: back to the log); returns the previous one.
    static Sink SetSink(Sink sink);
    /// Hands an event to the analytics service (or the sink standing in for it); the gateway
    /// calls this once its own switch let the event through. `parameter` empty: none.
    static void ToService(const std::string& name, const std::string& parameter, const std::string& value);
    static void ToService(const std::string& name, const std::string& parameter, int value);
};
