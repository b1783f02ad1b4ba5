#pragma once
// The shared rule of the editor's option panels: a group of toggles, one per enumerator, each
// toggle's object named exactly as its enumerator. Switching one on parses that name and, when
// it names a new value, hands it to the editor.
#include <optional>
#include <string_view>
#include <vector>

#include "data/CommonUtil.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIToggle.h"

template <class E>
class OptionPanel : public eng::Component {
public:
    std::vector<eng::UIToggle*> toggle;
    E currKind = static_cast<E>(0);

    void Start() override {
        for (eng::UIToggle* t : toggle)
            if (t)
                eng::EventDelegate::Add(
                    t->onChange, [this] { OnChangeValue(); }, "OnChangeValue");
    }

    /// The toolkit's current toggle switched: pass its value on when it is on and new.
    void OnChangeValue() {
        eng::UIToggle* t = eng::UIToggle::current;
        if (!t || !t->value()) return;
        std::optional<E> value = CommonUtil::EnumParse<E>(t->gameObject()->name);
        if (!value || *value == currKind) return;
        currKind = *value;
        Pass(*value);
    }

protected:
    virtual void Pass(E value) = 0;
};

/// The number the typed text stands for; none for "", "-" or text that is not a number.
std::optional<float> ParseFieldFloat(std::string_view text);
std::optional<int> ParseFieldInt(std::string_view text);
