#include "shell/TextAutomation.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/app/ScriptCommands.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SafeFile.h"
#include "platform/core/Transform.h"
#include "platform/render/Rect.h"
#include "platform/storage/JsonWriter.h"
#include "platform/ui/UILabel.h"

namespace {

// Below this alpha a label is faded out: nobody reads it.
constexpr float kVisibleAlpha = 0.05f;

std::string PathOf(const eng::GameObject* go) {
    std::string path = go->name;
    for (const eng::Transform* t = go->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name + "/" + path;
    return path;
}

// The drawn text's rectangle in reference pixels of the 1280 x 720 view, origin at the bottom
// left (the interface root maps one world unit to 360 of them).
eng::Rect ScreenRect(const eng::UILabel& label) {
    const eng::Rect local = label.printedRect();
    const eng::Transform* t = label.transform();
    const eng::Vector3 a = t->TransformPoint({local.x, local.y, 0});
    const eng::Vector3 b = t->TransformPoint({local.xMax(), local.yMax(), 0});
    constexpr float kPerUnit = 360, kHalfW = 640, kHalfH = 360;
    const float x0 = std::min(a.x, b.x) * kPerUnit + kHalfW, y0 = std::min(a.y, b.y) * kPerUnit + kHalfH;
    return {x0, y0, std::fabs(b.x - a.x) * kPerUnit, std::fabs(b.y - a.y) * kPerUnit};
}

std::string VisibleTexts() {
    eng::JsonWriter w;
    w.BeginArray();
    for (const eng::UILabel* label : eng::GameObject::FindObjectsOfType<eng::UILabel>()) {
        if (!label->isActiveAndEnabled() || label->text.empty() || label->finalAlpha() < kVisibleAlpha) continue;
        w.BeginObject();
        w.Key("name").String(PathOf(label->gameObject()));
        w.Key("text").String(label->text);
        // How it fits: the size laid out, the size drawn (after the text size and any
        // shrinking), the box it must fit and what it takes.
        const eng::Vector2 box = label->boxSize(), printed = label->printedSize();
        w.Key("size").Int(label->fontSize);
        w.Key("shown").Int(label->shownFontSize());
        w.Key("box").BeginArray();
        w.Float(box.x);
        w.Float(box.y);
        w.EndArray();
        w.Key("printed").BeginArray();
        w.Float(printed.x);
        w.Float(printed.y);
        w.EndArray();
        const eng::Rect on = ScreenRect(*label);
        w.Key("rect").BeginArray();
        for (float v : {on.x, on.y, on.width, on.height}) w.Float(v);
        w.EndArray();
        w.EndObject();
    }
    w.EndArray();
    return w.Take();
}

eng::ScriptResult Texts(const std::vector<std::string>& args, eng::ScriptHost&) {
    if (std::string why; !eng::SafeFile::Write(args.at(0), VisibleTexts(), eng::SafeFile::Owner::Player, &why))
        return eng::ScriptResult::Fail(eng::Cat("texts: ", why));
    return eng::ScriptResult::Ok();
}

}  // namespace

void TextAutomation::Register() { eng::ScriptCommands::Register("texts", {"texts FILE", "r", Texts}); }
