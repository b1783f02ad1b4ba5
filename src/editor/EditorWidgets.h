#pragma once
// The editor's own widgets on top of the shell's builders (UiFactory): its text style, pill buttons,
// radio toggles and number fields in the game's candy style. Positions and sizes in reference pixels.
#include <string>

#include "platform/core/Math.h"

namespace eng {
class GameObject;
class Transform;
class UIButton;
class UIInput;
class UILabel;
class UISprite;
class UIToggle;
}  // namespace eng

namespace EditorWidgets {

/// The editor's text: a line in the interface ink, left-aligned (UiFactory::TextBox).
eng::UILabel* Label(const std::string& name, eng::Transform* parent, const std::string& text, eng::Vector3 pos,
                    int fontSize, int width, int depth);
/// A pill with a caption; the object `name` is what a click reaches.
eng::UIButton* Pill(const std::string& name, eng::Transform* parent, const std::string& caption, eng::Vector3 pos,
                    int w, int h, const std::string& face, int depth);
/// A radio toggle of `group` named `name` (an enumerator name) with a caption.
eng::UIToggle* Toggle(const std::string& name, eng::Transform* parent, const std::string& caption, eng::Vector3 pos,
                      int w, int group, bool on, int depth);
/// A number field with a caption on its left.
eng::UIInput* NumberField(const std::string& name, eng::Transform* parent, const std::string& caption, eng::Vector3 pos,
                          int fieldWidth, bool integer, const std::string& value, int depth, int captionWidth = 120);

}  // namespace EditorWidgets
