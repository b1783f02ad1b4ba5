#pragma once
// The pieces the reward popups are built from: sprites, labels, clickable pills and round buttons,
// particle bursts that draw in the popup's panel order. Sizes in reference pixels.
#include <string>

#include "platform/core/Math.h"

namespace eng {
class GameObject;
class ParticleSystem;
class Transform;
class UIEventListener;
class UILabel;
class UISprite;
}  // namespace eng

namespace reward_widgets {

/// A sprite; sliced to w x h when both are given, else at its natural size.
eng::UISprite* Sprite(const std::string& name, eng::Transform* parent, const std::string& sprite, eng::Vector3 pos,
                      int depth, int w = 0, int h = 0);
/// A simple (unsliced) sprite drawn at w x h.
eng::UISprite* Picture(const std::string& name, eng::Transform* parent, const std::string& sprite, eng::Vector3 pos,
                       int depth, int w, int h);
eng::UILabel* Label(const std::string& name, eng::Transform* parent, const std::string& text, eng::Vector3 pos,
                    int size, eng::Color color, int depth, int width = 400);
/// Makes `s` take taps; returns its listener.
eng::UIEventListener* Clickable(eng::UISprite* s);
/// A fat pill button with an optional icon left of its caption.
eng::UIEventListener* Pill(const std::string& name, eng::Transform* parent, const std::string& face, eng::Vector3 pos,
                           int w, int h, const std::string& icon, const std::string& caption, int depth);
/// A round button with an icon.
eng::UIEventListener* RoundButton(const std::string& name, eng::Transform* parent, const std::string& face,
                                  const std::string& icon, eng::Vector3 pos, int size, int depth);
/// The dimmed full-screen area behind a popup; its taps reach the returned listener.
eng::UIEventListener* Dimmer(const std::string& name, eng::Transform* parent, float alpha, int depth);
/// A one-shot particle burst of `sprite`, drawn at `depth` of the enclosing panel. Sizes and
/// speeds in reference pixels (per second).
eng::ParticleSystem* Burst(const std::string& name, eng::Transform* parent, const std::string& sprite, eng::Color color,
                           float sizePx, float speedPx, float lifetime, int count, int depth);

}  // namespace reward_widgets
