#pragma once
// The level editor's templates: the play scene's blocks and cookie with the editor's variants
// as their main component and a drag handle each, and the palette item. The behaviour kinds'
// variants are named by their registration (editor/BehaviourKinds.cpp).
namespace MapToolTemplates {

inline constexpr const char* kBlock = "MapToolBlock";
inline constexpr const char* kGate = "MapToolGate";
inline constexpr const char* kRotate = "MapToolRotate";
inline constexpr const char* kRail = "MapToolRail";
inline constexpr const char* kCookie = "MapToolCookie";
inline constexpr const char* kPaletteItem = "MapToolPaletteItem";

/// Registers the templates, the behaviour kinds' variants among them (idempotent).
void Register();

}  // namespace MapToolTemplates
