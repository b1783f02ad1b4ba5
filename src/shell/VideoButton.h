#pragma once
// The switched-off state of every button that asks for a rewarded video: while no network has
// a video ready the button turns grey, takes no taps and says "No video right now" in place of
// its picture and caption; it comes on by itself when a video loads. A screen may add a
// condition of its own (the shop's +100 rests during a draw), which greys the button without
// the note.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {
class GameObject;
class UILabel;
}  // namespace eng

class VideoButton : public eng::Component {
public:
    /// The face's colour while off (multiplied) where the art has no grey face for it.
    static constexpr float kOffShade = 0.55f;

    /// Gates the video button on `button` (its pointer area, face widget and content);
    /// attaching again returns the first gate. `alsoNeeded` false switches it off too.
    static VideoButton* Attach(eng::GameObject* button, std::function<bool()> alsoNeeded = {});
    static std::string NoVideoMessage();

    /// Whether the button takes taps now.
    bool on() const { return on_; }
    /// Whether the note shows (off for want of a video).
    bool noVideo() const { return noVideo_; }
    /// Reads the networks and the screen's condition again and shows the result at once.
    void Refresh();

    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Apply(bool on, bool noVideo);
    void TakeContent();
    void Shade(bool on);

    std::function<bool()> alsoNeeded_;
    eng::Ref<eng::UILabel> note_;
    std::vector<eng::GameObject*> content_;
    // The face as the screen made it, taken at the first shade.
    eng::Color faceColor_;
    std::string faceSprite_;
    bool faceTaken_ = false;
    bool applied_ = false, on_ = true, noVideo_ = false;
};
