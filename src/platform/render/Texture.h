#pragma once
// A picture loaded from a PNG resource (straight alpha, as the bakers write it). The pixels are
// read once; the device texture is made on first draw and again after the device restarts.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

enum class FilterMode { Point, Bilinear };

class Texture {
public:
    /// The texture of resource `path` ("Textures/Block_Gate", ".png" implied), shared and cached;
    /// null (logged once) when missing or unreadable. A file path with extension works too.
    static std::shared_ptr<Texture> Load(const std::string& path);
    /// A texture from RGBA8 pixels, rows top to bottom, straight alpha.
    static std::shared_ptr<Texture> FromPixels(int width, int height, const uint8_t* rgba,
                                               const std::string& name = "");
    /// A white disc with a soft rim, 64 px: the default particle sprite.
    static std::shared_ptr<Texture> RoundSprite();
    /// Drops the cache of loaded textures (live shared pointers keep theirs).
    static void ClearCache();
    /// Starts decoding `paths` on worker threads ahead of their first draw (start-up, before a
    /// renderer exists). Missing ones are reported as Load reports them.
    static void Prewarm(const std::vector<std::string>& paths);
    /// Ends a prewarm once the first frame is shown: pictures it decoded that no frame drew are
    /// let go again, so a stale list costs no memory for the rest of the run.
    static void EndPrewarm();
    /// After the first frame drawn since a scene change: the pictures read from files that no
    /// frame drew since the change let their pixels and device texture go (the screen does not
    /// show them; a later draw reads the file again). Cheap when no scene changed.
    static void LetGoUndrawn();
    /// A picture read from a file lets its pixels and device texture go now (a later draw reads
    /// the file again), for one a scene stops showing while the scene stays; main thread only.
    /// Pictures made from pixels keep theirs.
    void LetGo();

    /// An empty texture (0x0); real ones come from Load/FromPixels.
    Texture();
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const;
    int height() const;
    /// Replaces every pixel from `rgba` (width() x height() RGBA8 pixels, rows top to bottom);
    /// the device texture is updated in place. Main thread only. False for an empty texture.
    bool SetPixels(const uint8_t* rgba);
    /// The pixels as RGBA8 rows top to bottom, straight alpha.
    bool CopyPixels(std::vector<uint8_t>& rgba) const;
    const std::string& name() const;
    /// Whether its pixels or its device texture are held now (a picture read from a file holds
    /// neither before its first draw, nor after it was let go).
    bool resident() const;
    /// Unique for the life of the process (never reused by a later texture).
    uint64_t serial() const { return serial_; }
    /// How often SetPixels replaced the pixels (a frame showing it differs after a change).
    uint64_t changes() const { return changes_; }
    FilterMode filterMode = FilterMode::Bilinear;

    struct Impl;
    Impl* impl() const { return impl_.get(); }

private:
    std::unique_ptr<Impl> impl_;
    uint64_t serial_;
    uint64_t changes_ = 0;
};

}  // namespace eng
