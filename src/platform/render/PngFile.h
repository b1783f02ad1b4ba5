#pragma once
// PNG files to and from RGBA32 SDL surfaces (straight alpha), through libpng directly: the
// game reads and writes no other image format, and a general image library costs a dozen
// shared libraries at every start. Render sources only (SDL types).
#include <filesystem>
#include <string>

struct SDL_Surface;

namespace eng::png_file {

/// Largest width or height read; a header beyond it is refused before any pixel memory is taken.
constexpr int kMaxSide = 16384;

/// The picture of `file` as a new RGBA32 surface (palette, grey and 16-bit files are converted),
/// or null with `error` set.
SDL_Surface* Read(const std::filesystem::path& file, std::string& error);
/// Decodes `file` straight into `rgba` (`width` x `height` RGBA8 pixels, rows `pitch` bytes
/// apart), which must be the file's size. False with `error` set (the buffer's content is then
/// undefined).
bool ReadInto(const std::filesystem::path& file, void* rgba, int width, int height, int pitch, std::string& error);
/// The order of a pixel's four bytes in memory.
enum class ByteOrder { Rgba, Bgra, Argb };
/// Writes `pixels` (8-bit rows top to bottom, `pitch` bytes apart); false with `error` set.
bool Write(const std::filesystem::path& file, const void* pixels, int width, int height, int pitch, std::string& error,
           ByteOrder order = ByteOrder::Rgba);

}  // namespace eng::png_file
