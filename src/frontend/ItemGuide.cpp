#include "frontend/ItemGuide.h"

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/device/Device.h"
#include "platform/ui/UILabel.h"

std::string ItemGuide::Localize(const std::string& key) {
    static const nlohmann::json table = [] {
        auto text = eng::Resources::LoadText("Config/GuideText");
        auto doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        return doc.is_object() ? doc : nlohmann::json::object();
    }();
    const std::string& lang = eng::Device::Language();
    auto it = table.find(key);
    if (it != table.end() && it->is_object()) {
        auto t = it->find(lang);
        if (t == it->end()) t = it->find("en");
        if (t != it->end() && t->is_string()) return t->get<std::string>();
    }
    eng::Log::Once(eng::LogLevel::Warning, "guide:" + key, "No guide text for key '" + key + "'");
    return key;
}

void ItemGuide::SetText(const std::string& text, bool isBottom) {
    if (GuideLabel) GuideLabel->text = Localize(text);
    transform()->localPosition = {0, isBottom ? -320.0f : -280.0f, 0};
}

void ItemGuide::EnableGuide(bool bEnable) { gameObject()->SetActive(bEnable); }
