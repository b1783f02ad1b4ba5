#pragma once
// The level editor's templates: the play scene's blocks and cookie with the editor's variants
// as their main component and a drag handle each, and the palette item.
namespace MapToolTemplates {

inline constexpr const char* kBlock = "MapToolBlock";
inline constexpr const char* kGate = "MapToolGate";
inline constexpr const char* kRotate = "MapToolRotate";
inline constexpr const char* kRail = "MapToolRail";
inline constexpr const char* kCookie = "MapToolCookie";
inline constexpr const char* kPaletteItem = "MapToolPaletteItem";

/// Registers the templates (idempotent).
void Register();

}  // namespace MapToolTemplates
