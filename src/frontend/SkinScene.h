#pragma once
// The skin scene "Skin": builds the shop's objects and sets the fields of SkinManager, the
// capsule machine and the skin card template. Layout numbers are named constants in the source.

class SkinScene {
public:
    /// Registers the scene, its card template and its state block (idempotent).
    static void Register();
    /// Builds the scene's objects (the scene manager calls it).
    static void Build();
};

/// The hook GameScenes.cpp calls.
void RegisterSkinScene();
