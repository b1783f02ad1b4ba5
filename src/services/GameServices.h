#pragma once
// Where the services live: one persistent object "Services" (it survives every scene load)
// holding AdsManager, MainAdsItem, SubAdsItem and CloudServiceManager, made when the first
// scene has loaded. Scenes need not place anything: every scene has the services.
namespace eng {
class GameObject;
struct AdConfig;
}  // namespace eng

class GameServices {
public:
    static constexpr const char* kObjectName = "Services";

    /// Once at start-up: the --ads and --push options, the `ads` and `push` script commands,
    /// the `ads` state block, and the services object made after the first scene load.
    static void Register();
    /// The services object, made (with its settings read at its start) when absent.
    static eng::GameObject* Ensure();
    /// For scene tests: the services object with these ad settings instead of the files and
    /// options (replaces one that exists). Step a frame to start it; with a load delay of 0
    /// the first network is loaded after the second frame.
    static eng::GameObject* CreateForTests(const eng::AdConfig& config);
};
