#pragma once
// The four touch animations of a block's animated child, shared by every block template:
// "Low_Up", "Low_Down" (a cushion that gives way and springs back) and "Gameover_Up",
// "Gameover_Down" (a sharp jolt with a shiver). "Up" is a strike on the upper face.
namespace eng {
class Animation;
}

class BlockClips {
public:
    /// Adds the four clips to `ani` (they are built once).
    static void AddTo(eng::Animation* ani);
};
