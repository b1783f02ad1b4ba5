#pragma once
// Engine-internal glue between the render classes and SDL. Only render .cpp files include it;
// SDL types are forward declared so this header stays free of SDL includes.
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

class Texture;

namespace render_backend {

/// The live renderer, null when the device is closed.
SDL_Renderer* CurrentRenderer();
/// Changes whenever the renderer is recreated (device textures must be remade).
unsigned Generation();
/// The device texture of `tex`, made on first use for the current renderer; null without one.
SDL_Texture* NativeTexture(const Texture* tex);
/// Starts decoding `tex` on a worker thread when it has no pixels and no device texture yet,
/// so the pictures of a first frame decode side by side; NativeTexture picks the result up.
void Prefetch(const Texture* tex);
/// `tex` is part of this frame, drawn or shown through the layer cache's picture: it counts as
/// drawn (so a scene change does not let it go while the screen shows it) and is prefetched.
void Shown(const Texture* tex);
/// Waits for every decode still writing into a device texture of the renderer of `generation`;
/// called before that renderer is destroyed.
void FinishDeviceDecodes(unsigned generation);
/// True when every pixel of `tex` is fully opaque (found once, on the first question).
bool IsOpaque(const Texture* tex);
/// A texture that takes ownership of `surface` (converted to RGBA32 as needed).
std::shared_ptr<Texture> TextureFromSurface(SDL_Surface* surface, const std::string& name);
/// Initialises SDL_ttf once (it works without a window).
void EnsureLibraries();

}  // namespace render_backend
}  // namespace eng
