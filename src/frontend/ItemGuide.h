#pragma once
// A guide text at one of two heights; the text is looked up by key in the guide texts
// ("Config/GuideText": {"key": {"ko": "...", "en": "..."}}) in the device language.
#include <string>

#include "platform/core/Component.h"

namespace eng {
class UILabel;
}

class ItemGuide : public eng::Component {
public:
    eng::Ref<eng::UILabel> GuideLabel;

    void SetText(const std::string& text, bool isBottom);
    void EnableGuide(bool bEnable);

    /// The text of `key` in the device language; the key itself (logged once) when missing.
    static std::string Localize(const std::string& key);
};
