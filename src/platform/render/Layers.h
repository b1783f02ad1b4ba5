#pragma once
// Object layers the renderer knows by number. Cameras cull by GameObject::layer bits.

namespace eng {

/// The layer of everything under the interface root ("UI"). A new camera sees every layer but
/// this one; the interface camera sees only this one, so widgets are never drawn twice.
constexpr int kInterfaceLayer = 5;
constexpr unsigned kEverythingMask = 0xFFFFFFFFu;
constexpr unsigned LayerBit(int layer) { return 1u << (layer & 31); }

}  // namespace eng
