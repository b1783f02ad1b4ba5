#pragma once
// Where the pointer is in the editor's world: the main camera's screen-to-world conversion of
// the pointer's screen position at depth 0, as every draggable editor object follows it.
#include "platform/core/Math.h"

namespace eng {
class GameObject;
}

class EditorPointer {
public:
    /// The world point under the pointer (z 0); the origin when there is no main camera.
    static eng::Vector3 World();
    /// The world point under screen point `screen` (z 0).
    static eng::Vector3 WorldAt(eng::Vector2 screen);
    /// Whether `screen` lies inside the main camera's viewport (over the play field).
    static bool OverField(eng::Vector2 screen);
    /// Screen point of an interface object (through the interface camera).
    static eng::Vector2 ScreenOfInterface(const eng::GameObject* go);
};
