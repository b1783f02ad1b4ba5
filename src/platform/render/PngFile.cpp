#include "platform/render/PngFile.h"

#include <SDL.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/core/SafeFile.h"

namespace eng::png_file {

namespace {

// Reads the header of `file` into `image` for an RGBA8 decode; false with `error` set.
bool Begin(const std::filesystem::path& file, png_image& image, std::string& error) {
    image = png_image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        error = image.message;
        return false;
    }
    // Set after the header read, which fills in the file's own format; overriding it makes libpng
    // convert while decoding.
    image.format = PNG_FORMAT_RGBA;
    return true;
}

// Stops a decode that Begin started without reading its pixels.
bool Refuse(png_image& image, std::string& error, std::string why) {
    png_image_free(&image);
    error = std::move(why);
    return false;
}

bool Finish(png_image& image, void* rgba, int pitch, std::string& error) {
    if (png_image_finish_read(&image, nullptr, rgba, pitch, nullptr)) return true;
    // The message is copied into the by-value argument before Refuse frees the image.
    return Refuse(image, error, image.message);
}

}  // namespace

SDL_Surface* Read(const std::filesystem::path& file, std::string& error) {
    png_image image;
    if (!Begin(file, image, error)) return nullptr;
    // Runs before the int casts and the allocation: 16384 x 16384 still passes and takes 1 GiB at
    // four bytes a pixel.
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
        Refuse(image, error, "picture size out of range");
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width), static_cast<int>(image.height),
                                                    32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Refuse(image, error, SDL_GetError());
        return nullptr;
    }
    // libpng counts the stride in components, which equals SDL's byte pitch because each component
    // is one byte.
    if (Finish(image, s->pixels, s->pitch, error)) return s;
    SDL_FreeSurface(s);
    return nullptr;
}

bool ReadInto(const std::filesystem::path& file, void* rgba, int width, int height, int pitch, std::string& error) {
    png_image image;
    if (!Begin(file, image, error)) return false;
    // libpng is not told the buffer's height, so a taller file would be written past its end.
    if (static_cast<int>(image.width) != width || static_cast<int>(image.height) != height)
        return Refuse(image, error, "the picture's size changed since it was loaded");
    return Finish(image, rgba, pitch, error);
}

bool Write(const std::filesystem::path& file, const void* pixels, int width, int height, int pitch, std::string& error,
           ByteOrder order) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = order == ByteOrder::Bgra   ? PNG_FORMAT_BGRA
                   : order == ByteOrder::Argb ? PNG_FORMAT_ARGB
                                              : PNG_FORMAT_RGBA;
    // Encoded in memory, then written like every output: a pipe nobody reads is an error, not
    // a hang, and a crash leaves no half picture. The memory stream grows with what is encoded,
    // where a buffer of the worst case would take more than the raw pixels.
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* memory = open_memstream(&data, &size);
    if (!memory) {
        error = "no memory to encode the picture";
        return false;
    }
    const bool encoded = png_image_write_to_stdio(&image, memory, 0, pixels, pitch, nullptr) != 0;
    const bool closed = std::fclose(memory) == 0;
    bool ok = false;
    if (!encoded) error = image.message;
    else if (!closed || size == 0) error = "no memory to encode the picture";
    else ok = SafeFile::Write(file, std::string_view(data, size), SafeFile::Owner::Player, &error);
    std::free(data);
    return ok;
}

}  // namespace eng::png_file
