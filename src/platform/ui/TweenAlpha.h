#pragma once
// Tweens the alpha of the widget on its object, or of its panel when it has no widget.
#include "platform/core/Object.h"
#include "platform/ui/UITweener.h"

namespace eng {

class GameObject;
class UIWidget;
class UIPanel;

class TweenAlpha : public UITweener {
public:
    float from = 1;
    float to = 1;

    float value() const;
    void SetValue(float a);
    static TweenAlpha* Begin(GameObject* go, float duration, float alpha);

protected:
    void OnUpdate(float f, bool finished) override;

private:
    void FindTarget() const;
    mutable Ref<UIWidget> widget_;
    mutable Ref<UIPanel> panel_;
    mutable bool searched_ = false;
};

}  // namespace eng
