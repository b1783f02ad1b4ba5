#pragma once
// The editor's aiming control: the play scene's control, except that the pivot appears where
// the pointer goes down, the press aims at once, there is no multi-touch test or tutorial,
// and aims go to the editor (no power).
#include "gameplay/ControllItem.h"

class Controll_Mt : public ControllItem {
public:
    void OnPress(bool pressed);
    void OnDrag(eng::Vector2 delta);
};
