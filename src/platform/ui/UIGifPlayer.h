#pragma once
// A widget that plays an animated picture: the frames of a recording (the share service's
// last recording, or a GIF file read back) shown one after another at their own delays, looping,
// stretched to the widget's rectangle. One texture is kept and its pixels replaced when the
// frame changes, so a long clip costs one picture of device memory. Plays on unscaled time, so
// it runs in popups that stop the game clock.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIWidget.h"

namespace eng {

class GifRecording;
class Texture;

class UIGifPlayer : public UIWidget {
public:
    /// Starts `clip` from its first frame (null: stops and shows nothing).
    void Play(std::shared_ptr<const GifRecording> clip);
    /// Plays a GIF file; false (logged) when it cannot be read.
    bool PlayFile(const std::string& path);
    /// Stops and lets go of the clip.
    void Stop();

    bool isPlaying() const { return clip_ != nullptr; }
    int currentFrame() const { return frame_; }
    int frameCount() const;

    void Update() override;

protected:
    void OnFill(RenderContext& ctx) override;

private:
    void ShowFrame(int i);
    std::shared_ptr<const GifRecording> clip_;
    std::shared_ptr<Texture> texture_;
    std::vector<uint8_t> rgba_;
    int frame_ = 0;
    double shownFor_ = 0;  // seconds the current frame has been on screen
};

}  // namespace eng
