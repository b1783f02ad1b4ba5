/*
 * Puts a localized guide line into a label and sets the object at one of two heights. SetText
 * treats its argument as a key and passes it through Localize, so callers hand over keys, not
 * finished text.
 */
#include "frontend/ItemGuide.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/device/Device.h"
#include "platform/storage/JsonValue.h"
#include "platform/ui/UILabel.h"

std::string ItemGuide::Localize(const std::string& key) {
    // Read once for the run; a missing or malformed file leaves the table empty.
    static const eng::JsonDocument table = [] {
        eng::JsonDocument doc;
        if (auto text = eng::Resources::LoadText("Config/GuideText")) doc.Parse(*text, nullptr);
        return doc;
    }();
    eng::JsonValue entry = table.Root().Member(key);
    eng::JsonValue t = entry.Member(eng::Device::Language());
    // English stands in when the device language has no entry. A key that is absent altogether, or
    // whose entry is not a string, fails the type test below and comes back as its own text.
    if (t.IsMissing()) t = entry.Member("en");
    if (t.type() == eng::JsonType::String) return std::string(t.AsString());
    eng::Log::Once(eng::LogLevel::Warning, "guide:" + key, "No guide text for key '" + key + "'");
    return key;
}

void ItemGuide::SetText(const std::string& text, bool isBottom) {
    if (GuideLabel) GuideLabel->text = Localize(text);
    transform()->localPosition = {0, isBottom ? -320.0f : -280.0f, 0};
}

void ItemGuide::EnableGuide(bool bEnable) { gameObject()->SetActive(bEnable); }
