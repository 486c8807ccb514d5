#include "engine/render/Image.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/ImageReader.h"

namespace engine {

namespace {

/// Fast zlib compression: the files are a few tens of percent larger than at the default.
constexpr int kFastPngLevel = 1;

/// A side every GL ES device takes, used until a context tells the real limit.
int maxSide = 4096;

/// libpng reports errors through a jump; the message is kept for the log line.
void onPngError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

/// libpng writes into a string.
void appendToString(png_structp png, png_bytep data, size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

void noFlush(png_structp) {}

/// A PNG with alpha. Shots and the dish are written while the game runs, compressed for
/// speed (a shot of the first frame took about a third of the start-up at the default level);
/// the smallest tries every row filter at zlib's best level.
bool encodePngBytes(int width, int height, const uint8_t* pixels, Image::PngCompression compression,
                    std::string& bytes, std::string& reason) {
    const bool fast = compression == Image::PngCompression::FAST;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &reason, onPngError, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Volatile: it must hold its value across libpng's jump back to setjmp.
    volatile bool written = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_set_write_fn(png, &bytes, appendToString, noFlush);
        png_set_compression_level(png, fast ? kFastPngLevel : 9);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, fast ? PNG_FILTER_SUB : PNG_ALL_FILTERS);
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y)
            png_write_row(png, pixels + static_cast<size_t>(y) * width * 4);
        png_write_end(png, nullptr);
        written = true;
    } else if (reason.empty()) {
        reason = "out of memory";
    }
    png_destroy_write_struct(&png, &info);
    if (!written) bytes.clear();
    return written;
}

/// Writes all of `bytes` to the file (created or truncated); false with errno set. A FIFO
/// nobody reads is refused rather than waited for.
bool writeWhole(const std::string& fullPath, const std::string& bytes) {
    const int fd =
        ::open(fullPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0) break;  // a full disk, or a signal that stops the run
        written += size_t(n);
    }
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (written < bytes.size()) errno = writeError;
    return written == bytes.size() && closed;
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
    ImageReader reader(fullPath);
    Image image = reader.readAll();
    if (image.isEmpty()) {
        if (error)
            *error = reader.getError();
        else
            Log::warn("cannot read picture %s: %s", fullPath.c_str(), reader.getError().c_str());
    }
    return image;
}

std::string Image::encodePng(std::string* error, PngCompression compression) const {
    std::string bytes;
    std::string reason;
    if (isEmpty())
        reason = "the picture is empty";
    else
        encodePngBytes(_width, _height, _pixels.data(), compression, bytes, reason);
    if (error) *error = reason;
    return bytes;
}

bool Image::saveToPng(const std::string& fullPath, PngCompression compression) const {
    std::string reason;
    const std::string bytes = encodePng(&reason, compression);
    if (reason.empty() && !writeWhole(fullPath, bytes)) reason = std::strerror(errno);
    if (!reason.empty()) Log::warn("cannot save picture %s: %s", fullPath.c_str(), reason.c_str());
    return reason.empty();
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
