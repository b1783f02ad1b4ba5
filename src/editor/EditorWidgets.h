#pragma once
// Small builders for the editor's interface: sprites, labels, pill buttons, radio toggles and
// number fields in the game's candy style. Positions and sizes in reference pixels.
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

eng::UISprite* Sprite(const std::string& name, eng::Transform* parent, const std::string& sprite, eng::Vector3 pos,
                      int w, int h, int depth);
eng::UILabel* Label(const std::string& name, eng::Transform* parent, const std::string& text, eng::Vector3 pos,
                    int fontSize, int width, int depth);
/// A pill with a caption; the object `name` is what a click reaches.
eng::UIButton* Pill(const std::string& name, eng::Transform* parent, const std::string& caption, eng::Vector3 pos,
                    int w, int h, const std::string& face, int depth);
/// A round button with an icon.
eng::UIButton* Round(const std::string& name, eng::Transform* parent, const std::string& icon, eng::Vector3 pos,
                     int size, const std::string& face, int depth);
/// A radio toggle of `group` named `name` (an enumerator name) with a caption.
eng::UIToggle* Toggle(const std::string& name, eng::Transform* parent, const std::string& caption, eng::Vector3 pos,
                      int w, int group, bool on, int depth);
/// A number field with a caption on its left.
eng::UIInput* NumberField(const std::string& name, eng::Transform* parent, const std::string& caption,
                          eng::Vector3 pos, int fieldWidth, bool integer, const std::string& value, int depth);

}  // namespace EditorWidgets
