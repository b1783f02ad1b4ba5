#include "platform/render/PngFile.h"

#include <SDL.h>
#include <png.h>

namespace eng::png_file {

SDL_Surface* Read(const std::filesystem::path& file, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        error = image.message;
        return nullptr;
    }
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
        png_image_free(&image);
        error = "picture size out of range";
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width), static_cast<int>(image.height),
                                                    32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        png_image_free(&image);
        error = SDL_GetError();
        return nullptr;
    }
    if (!png_image_finish_read(&image, nullptr, s->pixels, s->pitch, nullptr)) {
        error = image.message;
        png_image_free(&image);
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

bool ReadInto(const std::filesystem::path& file, void* rgba, int width, int height, int pitch, bool& opaque,
              std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        error = image.message;
        return false;
    }
    if (static_cast<int>(image.width) != width || static_cast<int>(image.height) != height) {
        png_image_free(&image);
        error = "the picture's size changed since it was loaded";
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_finish_read(&image, nullptr, rgba, pitch, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    opaque = true;
    for (int y = 0; y < height && opaque; ++y) {
        const auto* row = static_cast<const unsigned char*>(rgba) + static_cast<ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x)
            if (row[x * 4 + 3] != 255) {
                opaque = false;
                break;
            }
    }
    return true;
}

bool Write(const std::filesystem::path& file, const void* rgba, int width, int height, int pitch,
           std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, file.c_str(), 0, rgba, pitch, nullptr)) {
        error = image.message;
        return false;
    }
    return true;
}

}  // namespace eng::png_file
