#pragma once
// The replay mode's interface over the play scene: a blocker that takes every tap on the field,
// the "Replay" banner with its status line, and the column of buttons.

namespace eng {
class Transform;
}

class ReplayDirector;

class ReplayDirectorLayout {
public:
    static void Build(ReplayDirector* director, eng::Transform* parent);
};
