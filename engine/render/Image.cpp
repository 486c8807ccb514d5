#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/base/Log.h"

namespace engine {

namespace {

/// SDL2_image's PNG and JPG decoders, started once for the process.
void initImageLibrary() {
    static const bool started = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) != 0);
    (void)started;
}

/// A side every GL ES device takes, used until a context tells the real limit.
int maxSide = 4096;

uint32_t bigEndian(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | bytes[i];
    return value;
}

enum class Format { Unknown, Png, Jpeg };

/// The format and the width and height of a PNG's IHDR or a JPEG's frame header, read without
/// decoding; {0, 0} when the header gives no size.
struct Header {
    Format format = Format::Unknown;
    uint32_t width = 0, height = 0;
};

Header readHeader(SDL_RWops* file) {
    uint8_t head[24] = {};
    if (SDL_RWread(file, head, 1, sizeof head) != sizeof head) return {};
    static const uint8_t PNG[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(head, PNG, 8) == 0)
        return {Format::Png, bigEndian(head + 16, 4), bigEndian(head + 20, 4)};
    if (head[0] != 0xFF || head[1] != 0xD8) return {};
    // JPEG: walk the segments up to the first start-of-frame marker.
    Sint64 at = 2;
    uint8_t segment[9];
    while (SDL_RWseek(file, at, RW_SEEK_SET) == at && SDL_RWread(file, segment, 1, 9) == 9) {
        if (segment[0] != 0xFF) break;
        const uint8_t marker = segment[1];
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame)
            return {Format::Jpeg, bigEndian(segment + 7, 2), bigEndian(segment + 5, 2)};
        at += 2 + bigEndian(segment + 2, 2);
    }
    return {Format::Jpeg, 0, 0};
}

/// Why a picture of this size cannot be a texture, or "".
std::string sizeProblem(uint32_t width, uint32_t height) {
    if (width <= uint32_t(maxSide) && height <= uint32_t(maxSide)) return "";
    return std::to_string(width) + " x " + std::to_string(height) +
           " is larger than the texture limit of " + std::to_string(maxSide);
}

}  // namespace

void Image::setMaxSide(int side) {
    maxSide = std::max(side, 1);
}

int Image::getMaxSide() {
    return maxSide;
}

Image::Image(int width, int height)
    : _width(std::max(width, 0)),
      _height(std::max(height, 0)),
      _pixels(static_cast<size_t>(_width) * _height * 4, 0) {}

Image Image::load(const std::string& fullPath, std::string* error) {
    initImageLibrary();
    std::string reason;
    SDL_Surface* rgba = nullptr;
    if (SDL_RWops* file = SDL_RWFromFile(fullPath.c_str(), "rb")) {
        // Only the two formats the game ships are decoded: the other decoders would take
        // any file that merely starts like their format.
        const Header header = readHeader(file);
        reason = header.format == Format::Unknown ? "not a PNG or JPEG picture"
                                                  : sizeProblem(header.width, header.height);
        SDL_Surface* loaded = nullptr;
        if (reason.empty() && SDL_RWseek(file, 0, RW_SEEK_SET) == 0) {
            loaded = header.format == Format::Png ? IMG_LoadPNG_RW(file) : IMG_LoadJPG_RW(file);
            if (!loaded) reason = SDL_GetError();
        }
        SDL_RWclose(file);
        if (loaded) reason = sizeProblem(loaded->w, loaded->h);
        if (loaded && reason.empty())
            rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        if (loaded && reason.empty() && !rgba) reason = SDL_GetError();
        SDL_FreeSurface(loaded);
    } else {
        reason = SDL_GetError();
    }
    if (!rgba) {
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

bool Image::isOpaque() const {
    for (size_t i = 3; i < _pixels.size(); i += 4)
        if (_pixels[i] != 255) return false;
    return true;
}

}  // namespace engine
