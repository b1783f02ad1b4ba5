#include "platform/render/PngFile.h"

#include <SDL.h>
#include <png.h>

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
    return Refuse(image, error, image.message);
}

}  // namespace

SDL_Surface* Read(const std::filesystem::path& file, std::string& error) {
    png_image image;
    if (!Begin(file, image, error)) return nullptr;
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
    if (Finish(image, s->pixels, s->pitch, error)) return s;
    SDL_FreeSurface(s);
    return nullptr;
}

bool ReadInto(const std::filesystem::path& file, void* rgba, int width, int height, int pitch, std::string& error) {
    png_image image;
    if (!Begin(file, image, error)) return false;
    if (static_cast<int>(image.width) != width || static_cast<int>(image.height) != height)
        return Refuse(image, error, "the picture's size changed since it was loaded");
    return Finish(image, rgba, pitch, error);
}

bool Write(const std::filesystem::path& file, const void* rgba, int width, int height, int pitch, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // Encoded in memory, then written like every output: a pipe nobody reads is an error, not
    // a hang, and a crash leaves no half picture.
    std::string bytes(PNG_IMAGE_PNG_SIZE_MAX(image), '\0');
    png_alloc_size_t size = bytes.size();
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba, pitch, nullptr)) size = 0;
    bytes.resize(size);
    if (bytes.empty()) {
        error = image.message;
        return false;
    }
    return SafeFile::Write(file, bytes, SafeFile::Owner::Player, &error);
}

}  // namespace eng::png_file
