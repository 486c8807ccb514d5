#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

namespace {

/// SDL2_image's PNG and JPG decoders, started once for the process.
void initImageLibrary() {
    static const bool started = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) != 0);
    (void)started;
}

}  // namespace

Image::Image(int width, int height)
    : _width(std::max(width, 0)),
      _height(std::max(height, 0)),
      _pixels(static_cast<size_t>(_width) * _height * 4, 0) {}

Image Image::load(const std::string& fullPath, std::string* error) {
    initImageLibrary();
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    SDL_Surface* rgba =
        loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (!rgba) {
        const std::string reason = SDL_GetError();
        if (error)
            *error = reason;
        else
            Log::print("cannot read picture %s: %s", fullPath.c_str(), reason.c_str());
        return Image();
    }
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(&image._pixels[y * rowBytes],
                    static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

bool Image::saveToPng(const std::string& fullPath) const {
    if (isEmpty()) {
        Log::print("cannot save an empty picture as %s", fullPath.c_str());
        return false;
    }
    initImageLibrary();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(_pixels.data()), _width, _height,
                                           32, _width * 4, SDL_PIXELFORMAT_RGBA32);
    const bool saved = surface && IMG_SavePNG(surface, fullPath.c_str()) == 0;
    if (!saved) Log::print("cannot save picture %s: %s", fullPath.c_str(), IMG_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color4B(0, 0, 0, 0);
    const uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

void Image::setPixel(int x, int y, const Color4B& color) {
    fillRect(x, y, 1, 1, color);
}

void Image::fillRect(int x, int y, int w, int h, const Color4B& color) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, _width), y1 = std::min(y + h, _height);
    for (int row = y0; row < y1; ++row) {
        for (int col = x0; col < x1; ++col) {
            uint8_t* p = &_pixels[(static_cast<size_t>(row) * _width + col) * 4];
            p[0] = color.r;
            p[1] = color.g;
            p[2] = color.b;
            p[3] = color.a;
        }
    }
}

}  // namespace engine
