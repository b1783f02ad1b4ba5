/*
 * Shows a recorded clip one frame at a time through a single texture. Play and PlayFile set the
 * clip, Update adds up unscaled time and picks the due frame, ShowFrame copies its pixels to the
 * texture, and OnFill draws that. A null clip_ means stopped: Update and OnFill then do nothing.
 */
#include "platform/ui/UIGifPlayer.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gif/GifDecoder.h"
#include "platform/gif/GifRecording.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Texture.h"

namespace eng {

void UIGifPlayer::Play(std::shared_ptr<const GifRecording> clip) {
    clip_ = clip && !clip->empty() ? std::move(clip) : nullptr;
    frame_ = 0;
    shownFor_ = 0;
    if (!clip_) return;
    if (!texture_ || texture_->width() != clip_->width() || texture_->height() != clip_->height()) {
        // Alpha is filled with 255 here, since ShowFrame writes only red, green and blue; a clip
        // of the same size reuses buffer and texture.
        rgba_.assign(static_cast<size_t>(clip_->width()) * clip_->height() * 4, 255);
        texture_ = Texture::FromPixels(clip_->width(), clip_->height(), rgba_.data(), "UIGifPlayer");
    }
    ShowFrame(0);
}

bool UIGifPlayer::PlayFile(const std::string& path) {
    GifDecoded gif;
    std::string error;
    if (!GifDecoder::DecodeFile(path, gif, error)) {
        Log::Error(Cat("UIGifPlayer: ", path, ": ", error));
        Stop();
        return false;
    }
    Play(std::shared_ptr<const GifRecording>(std::move(gif.frames)));
    return true;
}

void UIGifPlayer::Stop() {
    clip_.reset();
    frame_ = 0;
    shownFor_ = 0;
}

int UIGifPlayer::frameCount() const { return clip_ ? clip_->count() : 0; }

void UIGifPlayer::ShowFrame(int i) {
    frame_ = i;
    const uint8_t* rgb = clip_->frame(i);
    const size_t n = static_cast<size_t>(clip_->width()) * clip_->height();
    for (size_t p = 0; p < n; ++p) {
        rgba_[4 * p] = rgb[3 * p];
        rgba_[4 * p + 1] = rgb[3 * p + 1];
        rgba_[4 * p + 2] = rgb[3 * p + 2];
    }
    if (texture_) texture_->SetPixels(rgba_.data());
}

void UIGifPlayer::Update() {
    if (!clip_) return;
    shownFor_ += Time::unscaledDeltaTime();
    // Delays are in hundredths of a second: with 10 each and 0.25 s gathered, two frames pass and
    // 0.05 s carries over. The guard allows at most one round of the clip per update, so zero
    // delays cannot hang the loop.
    int next = frame_;
    // A long frame (a slow machine) skips ahead rather than slowing the clip down.
    for (int guard = 0; guard < clip_->count() && shownFor_ >= clip_->delayCs(next) / 100.0; ++guard) {
        shownFor_ -= clip_->delayCs(next) / 100.0;
        next = (next + 1) % clip_->count();
    }
    if (next != frame_) ShowFrame(next);
}

void UIGifPlayer::OnFill(RenderContext& ctx) {
    if (!clip_ || !texture_) return;
    ctx.DrawRect(texture_.get(), transform()->localToWorldMatrix(), localRect(), {0, 0, 1, 1}, drawColor());
}

}  // namespace eng
