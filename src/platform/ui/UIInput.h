#pragma once
// A text field (the level editor's number fields): a click selects it, typed text (core
// Input::inputString, fed by the platform's text input) is appended, Backspace removes the
// last character, Return submits and deselects. Validation filters what may be typed.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Context.h"
#include "platform/ui/EventDelegate.h"
#include "platform/ui/UIEventHandler.h"

namespace eng {

class UILabel;

class UIInput : public Component, public UIEventHandler {
public:
    enum class Validation { None, Integer, Float };

    /// Shows the value (or defaultText when empty and not selected).
    UILabel* label = nullptr;
    std::string defaultText;
    Validation validation = Validation::None;
    /// 0: no limit (characters, not bytes).
    int characterLimit = 0;
    std::vector<EventDelegate> onChange;
    std::vector<EventDelegate> onSubmit;

    /// The input whose onChange or onSubmit list is running.
    /// The widget whose event is being delivered (each context has its own).
    static inline InstanceField<UIInput> current;

    const std::string& value() const { return value_; }
    /// Sets the text (filtered by validation and limit); runs onChange when it changed.
    void SetValue(const std::string& v, bool notify = true);
    bool isSelected() const { return selected_; }
    /// Submits and deselects.
    void Submit();

    void Start() override;
    void Update() override;
    void OnSelect(bool selected) override;

private:
    std::string Filter(const std::string& current, const std::string& typed) const;
    void RefreshLabel();
    void Run(std::vector<EventDelegate>& list);
    std::string value_;
    bool selected_ = false;
};

}  // namespace eng
