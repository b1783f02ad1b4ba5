/*
 * Edits a UTF-8 string from the frame's keyboard input and mirrors it in a label. Update acts only
 * while selected: it applies Backspace, then typed text through Filter, runs onChange once if the
 * result differs, and handles Return last, so Submit sees the finished value. SetValue passes its
 * text through the same Filter.
 */
#include "platform/ui/UIInput.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"

namespace eng {
namespace {
// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a three-byte Korean
// syllable counts as one.
int CountChars(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

void PopChar(std::string& s) {
    while (!s.empty()) {
        unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;  // stop at the lead byte of a UTF-8 sequence
    }
}
}  // namespace

void UIInput::Start() { RefreshLabel(); }

std::string UIInput::Filter(const std::string& cur, const std::string& typed) const {
    std::string out = cur;
    for (size_t i = 0; i < typed.size(); ++i) {
        char c = typed[i];
        if (c == '\n' || c == '\r' || c == '\t') continue;
        if (validation == Validation::Integer) {
            // A minus is accepted only as the first character kept: "1-2" becomes "12".
            bool sign = c == '-' && out.empty();
            if (!sign && (c < '0' || c > '9')) continue;
        } else if (validation == Validation::Float) {
            bool sign = c == '-' && out.empty();
            bool dot = c == '.' && out.find('.') == std::string::npos;
            if (!sign && !dot && (c < '0' || c > '9')) continue;
        }
        // Continuation bytes pass even at the limit, so a character whose lead byte was let in is
        // not cut in half.
        if (characterLimit > 0 && CountChars(out) >= characterLimit && (static_cast<unsigned char>(c) & 0xC0) != 0x80)
            break;
        out += c;
    }
    return out;
}

void UIInput::SetValue(const std::string& v, bool notify) {
    std::string filtered = Filter("", v);
    if (filtered == value_) {
        RefreshLabel();
        return;
    }
    value_ = filtered;
    RefreshLabel();
    if (notify) Run(onChange);
}

void UIInput::Run(std::vector<EventDelegate>& list) {
    // The previous value is put back afterwards, so a callback that changes another input leaves
    // current right for the rest of the outer list.
    UIInput* prev = current;
    current = this;
    EventDelegate::Execute(list);
    current = prev;
}

void UIInput::Submit() {
    Run(onSubmit);
    if (UICamera::selectedObject() == gameObject()) UICamera::SetSelectedObject(nullptr);
    selected_ = false;
    RefreshLabel();
}

void UIInput::OnSelect(bool selected) {
    selected_ = selected;
    RefreshLabel();
}

void UIInput::Update() {
    if (!selected_) return;
    std::string next = value_;
    if (Input::GetKeyDown(KeyCode::Backspace)) PopChar(next);
    if (!Input::inputString().empty()) next = Filter(next, Input::inputString());
    if (next != value_) {
        value_ = next;
        RefreshLabel();
        Run(onChange);
    }
    if (Input::GetKeyDown(KeyCode::Return)) Submit();
}

void UIInput::RefreshLabel() {
    if (!label) return;
    if (value_.empty() && !selected_) label->text = defaultText;
    else label->text = selected_ ? value_ + "|" : value_;
}

}  // namespace eng
