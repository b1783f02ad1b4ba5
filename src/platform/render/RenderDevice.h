#pragma once
// The window (or the headless surface) and the frame: clear, draw every active renderer through
// every active camera, present, capture. Windowed uses an accelerated renderer in a resizable
// window; headless a software renderer on a 1280x720 (or configured) surface, which gives the
// same pixels as software rendering in a window. Call only from the main thread.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

struct SDL_Texture;

namespace eng {

class Camera;
class RenderContext;

/// The frame just drawn, as a frame reader sees it: 32-bit pixels 0xAARRGGBB (read them as
/// uint32_t words), rows top first, `pitch` words apart. Valid only during the call.
struct FrameView {
    const uint32_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
};

/// Which SDL renderer a window uses (headless always draws in software on a surface).
enum class RendererChoice { Auto, Software, Accelerated };

struct RenderConfig {
    bool headless = false;
    int width = 1280, height = 720;
    std::string title = "Game";
    bool resizable = true;
    bool vsync = true;                               // windowed only
    RendererChoice renderer = RendererChoice::Auto;  // windowed only
};

class RenderDevice {
public:
    /// Opens the device; false (logged) when SDL cannot. Sets Screen to the output size.
    static bool Init(const RenderConfig& config);
    /// Closes the window and renderer; textures are recreated if the device opens again.
    static void Shutdown();
    static bool IsInitialized();
    static bool IsHeadless();
    /// True when frames are drawn by SDL's software renderer (headless, or a window's choice).
    static bool IsSoftware();
    /// Whether an OpenGL renderer name (GL_RENDERER) is a rasteriser on the CPU (llvmpipe,
    /// softpipe, swrast): `auto` then prefers SDL's own software renderer, which does less.
    static bool IsSoftwareRasteriser(const std::string& glRenderer);

    /// Starts a frame: clears the whole output to black (the letterbox bars).
    static void BeginFrame();
    /// Draws every active, enabled Renderer in sort order through every active Camera.
    static void RenderFrame();
    /// A hash of everything RenderFrame would draw now (cameras, geometry, textures, clips),
    /// found without drawing: equal hashes mean an identical picture. A window compares it
    /// frame to frame to draw and present only frames that changed.
    static uint64_t Fingerprint();
    /// Hands the frame to the frame readers, then shows it (keeps it readable for Capture).
    static void Present();
    /// Calls `reader` with every frame after it is drawn and before it is shown, until
    /// RemoveFrameReader(id). Headless, the reader sees the surface itself (no copy); in a
    /// window the frame is read back once per frame for all readers. Main thread only.
    static int AddFrameReader(std::function<void(const FrameView&)> reader);
    static void RemoveFrameReader(int id);
    /// True while some frame reader is registered (its frames must be drawn).
    static bool HasFrameReaders();
    /// Writes the last rendered frame as a PNG at the output's pixel size; false (logged) on
    /// failure. Windowed, the frame is drawn again for the read-back (the shown buffer is gone).
    static bool Capture(const std::string& path);
    /// Writes the frame being made as a PNG at `path` once it has been drawn (at the end of
    /// the current frame); failures are logged.
    static void CaptureAtEndOfFrame(const std::string& path);
    /// Reads the last rendered frame as RGBA8 rows, top row first.
    static bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);
    /// The window changed size (pixels); headless, the surface is recreated at that size.
    static void OnWindowResized(int width, int height);
    /// The SDL_Window* as an opaque pointer (null when headless), for the app's event loop.
    static void* NativeWindow();
    static int width();
    static int height();

    /// The context used by RenderFrame (for stats in benchmarks and tests).
    static RenderContext& context();

    // --- internal: a frame is a list of segments, the runs of one sorting layer that one
    // camera draws (its first segment carries the camera's clear) ---
    struct Segment {
        Camera* cam;
        bool clears;
        size_t begin, end;  // into the frame's draw list
        uint64_t hash;      // of what the segment draws
    };
    struct LayerCache {
        SDL_Texture* texture = nullptr;
        unsigned generation = 0;
        int width = 0, height = 0;
        std::vector<uint64_t> hashes;      // of the leading segments the texture shows
        std::vector<uint64_t> lastHashes;  // of every segment of the last frame drawn
    };

private:
    static void BuildSegments();
    static void HashSegments();
    static void DrawSegment(size_t index);
    static void DrawThroughLayerCache();
    static bool MakeCache(size_t segments);
};

}  // namespace eng
