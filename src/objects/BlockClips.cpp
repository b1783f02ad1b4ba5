/*
 * Builds the four touch clips once and adds the same shared clips to each Animation it is given.
 * Two helpers lay out the keyframes, and their dir argument flips the vertical motion only.
 */
#include "objects/BlockClips.h"

#include "platform/render/Animation.h"
#include "platform/render/AnimationClip.h"

namespace {

// Local units of the animated child: the block's own box is 1 x 1.
std::shared_ptr<eng::AnimationClip> Cushion(const char* name, float dir) {
    // With dir 1 the child sinks to -0.18 at 0.07 s, overshoots to 0.05 at 0.2 s and rests at 0.3
    // s. The last keys repeat the first, so no offset remains.
    return eng::AnimationClip::Builder(name)
        .Smooth()
        .Position(0, {0, 0, 0})
        .Position(0.07f, {0, -0.18f * dir, 0})
        .Position(0.2f, {0, 0.05f * dir, 0})
        .Position(0.3f, {0, 0, 0})
        .Scale(0, {1, 1, 1})
        .Scale(0.07f, {1.06f, 0.7f, 1})
        .Scale(0.2f, {0.98f, 1.06f, 1})
        .Scale(0.3f, {1, 1, 1})
        .Build();
}

std::shared_ptr<eng::AnimationClip> Jolt(const char* name, float dir) {
    // The sideways shiver is the same for both directions.
    return eng::AnimationClip::Builder(name)
        .Position(0, {0, 0, 0})
        .Position(0.04f, {0.04f, -0.25f * dir, 0})
        .Position(0.08f, {-0.04f, 0.1f * dir, 0})
        .Position(0.12f, {0.03f, -0.05f * dir, 0})
        .Position(0.16f, {-0.02f, 0, 0})
        .Position(0.22f, {0, 0, 0})
        .Scale(0, {1, 1, 1})
        .Scale(0.04f, {1.08f, 1.15f, 1})
        .Scale(0.22f, {1, 1, 1})
        .Build();
}

}  // namespace

void BlockClips::AddTo(eng::Animation* ani) {
    static const std::shared_ptr<eng::AnimationClip> clips[] = {Cushion("Low_Up", 1), Cushion("Low_Down", -1),
                                                                Jolt("Gameover_Up", 1), Jolt("Gameover_Down", -1)};
    // The clip's own name becomes the key that PlayTouchAni asks for.
    for (const auto& c : clips) ani->AddClip(c, c->name);
    // No clip plays until the ball strikes.
    ani->clip = nullptr;
    ani->playAutomatically = false;
}
