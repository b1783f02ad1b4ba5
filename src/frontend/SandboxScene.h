#pragma once
// "Sandbox": a small scene that shows the engine working (sprites, a 1000-point line, a trail,
// Korean and English text, particles, animation and a timed sequence).

/// Registers the scene "Sandbox".
void RegisterSandboxScene();
/// Builds the scene's objects (what loading "Sandbox" runs).
void BuildSandboxScene();
