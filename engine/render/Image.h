#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

/// RGBA8 pixels with straight (not premultiplied) alpha, rows from top to bottom.
class Image {
public:
    Image() = default;
    /// A transparent black picture of the given size.
    Image(int width, int height);

    /// PNG or JPG (by content, not name), read through the asset source (see ImageReader); an
    /// empty image when it is neither, cannot be read (not a regular file) or is larger than a
    /// texture may be (checked on the size the decoder reads from the header, before it
    /// allocates), with the reason in `error` when given, else in one log line.
    static Image load(const std::string& fullPath, std::string* error = nullptr);
    /// The largest width or height a picture may have: the GL texture limit once a context
    /// exists (set by the window), a safe default before.
    static void setMaxSide(int side);
    static int getMaxSide();
    /// How hard a PNG is compressed: FAST for what the game writes while it runs (shots, the
    /// dish), SMALLEST for what is built once and downloaded (the atlas pages).
    enum class PngCompression { FAST, SMALLEST };
    /// The picture as a PNG file's bytes, with alpha; empty (and the reason in `error`) on
    /// failure.
    std::string encodePng(std::string* error = nullptr,
                          PngCompression compression = PngCompression::FAST) const;
    /// Writes a PNG with alpha in place; false (and one log line) when any of it cannot be
    /// written (a full disk, a device that takes nothing).
    bool saveToPng(const std::string& fullPath,
                   PngCompression compression = PngCompression::FAST) const;

    bool isEmpty() const { return _width <= 0 || _height <= 0; }
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    /// width * height * 4 bytes, red, green, blue, alpha.
    const std::vector<uint8_t>& getPixels() const { return _pixels; }
    std::vector<uint8_t>& getPixels() { return _pixels; }

    /// Every pixel has full alpha.
    bool isOpaque() const;
    /// Pixel (x, y) with y counted from the top row; transparent black outside the picture.
    Color4B getPixel(int x, int y) const;
    void setPixel(int x, int y, const Color4B& color);
    /// Fills the rectangle of pixels [x, x+w) x [y, y+h), y from the top, clipped to the picture.
    void fillRect(int x, int y, int w, int h, const Color4B& color);

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
};

}  // namespace engine
