#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <utility>

// After <cstdio>: the JPEG library's header needs FILE and size_t declared.
#include <jpeglib.h>

#include "engine/base/Log.h"
#include "engine/storage/Files.h"

namespace engine {

namespace {

/// SDL2_image's PNG and JPG decoders, started once for the process.
void initImageLibrary() {
    static const bool started = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) != 0);
    (void)started;
}

/// Fast zlib compression: the files are a few tens of percent larger than at the default.
constexpr int kPngCompressionLevel = 1;

/// A side every GL ES device takes, used until a context tells the real limit.
int maxSide = 4096;

uint32_t bigEndian(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | bytes[i];
    return value;
}

enum class Format { Unknown, Png, Jpeg, BrokenJpeg };

/// The format and the width and height of a PNG's IHDR or a JPEG's frame header, read without
/// decoding the pixels.
struct Header {
    Format format = Format::Unknown;
    uint32_t width = 0, height = 0;
};

// --- JPEG frame size, as the decoder reads it -----------------------------------------------
// The decoder skips stray bytes between segments, which a plain walk of the segments stops
// at, so the size it will allocate for is asked of the JPEG library itself.

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf escape;
};

void onJpegError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->escape, 1);
}

void ignoreJpegMessage(j_common_ptr) {}

/// Feeds the JPEG library from the file in small pieces: only the header is read.
struct JpegSource {
    jpeg_source_mgr manager;
    SDL_RWops* file;
    JOCTET buffer[4096];
};

boolean fillJpegInput(j_decompress_ptr info) {
    JpegSource* source = reinterpret_cast<JpegSource*>(info->src);
    size_t n = SDL_RWread(source->file, source->buffer, 1, sizeof source->buffer);
    if (n == 0) {  // the end: an end-of-image marker, as the library's own sources do
        source->buffer[0] = 0xFF;
        source->buffer[1] = JPEG_EOI;
        n = 2;
    }
    source->manager.next_input_byte = source->buffer;
    source->manager.bytes_in_buffer = n;
    return TRUE;
}

void skipJpegInput(j_decompress_ptr info, long count) {
    jpeg_source_mgr* source = info->src;
    while (count > 0 && count > long(source->bytes_in_buffer)) {
        count -= long(source->bytes_in_buffer);
        fillJpegInput(info);
    }
    if (count <= 0) return;
    source->next_input_byte += count;
    source->bytes_in_buffer -= size_t(count);
}

void noJpegAction(j_decompress_ptr) {}

/// The frame's width and height; false when the library cannot read the header.
bool readJpegSize(SDL_RWops* file, uint32_t& width, uint32_t& height) {
    jpeg_decompress_struct info;
    JpegError error;
    JpegSource source;
    source.manager.init_source = noJpegAction;
    source.manager.fill_input_buffer = fillJpegInput;
    source.manager.skip_input_data = skipJpegInput;
    source.manager.resync_to_restart = jpeg_resync_to_restart;
    source.manager.term_source = noJpegAction;
    source.manager.bytes_in_buffer = 0;
    source.manager.next_input_byte = nullptr;
    source.file = file;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onJpegError;
    error.manager.output_message = ignoreJpegMessage;
    volatile bool read = false;
    if (setjmp(error.escape) == 0) {
        jpeg_create_decompress(&info);
        info.src = &source.manager;
        if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK) {
            width = info.image_width;
            height = info.image_height;
            read = true;
        }
    }
    jpeg_destroy_decompress(&info);
    return read;
}

Header readHeader(SDL_RWops* file) {
    uint8_t head[24] = {};
    if (SDL_RWread(file, head, 1, sizeof head) != sizeof head) return {};
    static const uint8_t PNG[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(head, PNG, 8) == 0)
        return {Format::Png, bigEndian(head + 16, 4), bigEndian(head + 20, 4)};
    if (head[0] != 0xFF || head[1] != 0xD8) return {};
    Header header{Format::Jpeg, 0, 0};
    if (SDL_RWseek(file, 0, RW_SEEK_SET) != 0 || !readJpegSize(file, header.width, header.height))
        header.format = Format::BrokenJpeg;
    return header;
}

/// Why a picture of this size cannot be a texture, or "".
std::string sizeProblem(uint32_t width, uint32_t height) {
    if (width <= uint32_t(maxSide) && height <= uint32_t(maxSide)) return "";
    return std::to_string(width) + " x " + std::to_string(height) +
           " is larger than the texture limit of " + std::to_string(maxSide);
}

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

/// A PNG with alpha, compressed for speed: shots and the dish are written while the game runs
/// (a shot of the first frame took about a third of the start-up at the default level).
bool encodePngBytes(int width, int height, const uint8_t* pixels, std::string& bytes,
                    std::string& reason) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &reason, onPngError, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Volatile: it must hold its value across libpng's jump back to setjmp.
    volatile bool written = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_set_write_fn(png, &bytes, appendToString, noFlush);
        png_set_compression_level(png, kPngCompressionLevel);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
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

/// libpng reads through the picture's SDL stream.
void readFromStream(png_structp png, png_bytep data, size_t length) {
    auto* file = static_cast<SDL_RWops*>(png_get_io_ptr(png));
    if (SDL_RWread(file, data, 1, length) != length) png_error(png, "the file ends early");
}

/// libpng's own warnings (odd colour profiles and the like) do not concern the game.
void ignorePngWarning(png_structp, png_const_charp) {}

/// A read of one PNG; libpng's state is freed however the read ends.
struct PngRead {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngRead() { png_destroy_read_struct(&png, &info, nullptr); }
};

/// The header, with every kind of PNG set to come out as 8-bit RGBA; the size out.
bool readPngInfo(PngRead& read, SDL_RWops* file, png_uint_32& width, png_uint_32& height) {
    if (setjmp(png_jmpbuf(read.png))) return false;
    png_set_read_fn(read.png, file, readFromStream);
    png_read_info(read.png, read.info);
    png_set_expand(read.png);  // palettes, low-bit grey and transparency chunks
    png_set_strip_16(read.png);
    png_set_gray_to_rgb(read.png);
    png_set_add_alpha(read.png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(read.png);
    png_read_update_info(read.png, read.info);
    width = png_get_image_width(read.png, read.info);
    height = png_get_image_height(read.png, read.info);
    return true;
}

bool readPngRows(PngRead& read, std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(read.png))) return false;
    png_read_image(read.png, rows.data());
    png_read_end(read.png, nullptr);
    return true;
}

/// A PNG decoded straight into the picture's pixels: the only copy of them.
Image decodePng(SDL_RWops* file, std::string& reason) {
    PngRead read;
    read.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reason, onPngError, ignorePngWarning);
    if (read.png) read.info = png_create_info_struct(read.png);
    png_uint_32 width = 0, height = 0;
    if (!read.info || !readPngInfo(read, file, width, height)) {
        if (reason.empty()) reason = "out of memory";
        return Image();
    }
    reason = sizeProblem(width, height);
    if (!reason.empty()) return Image();
    Image image(static_cast<int>(width), static_cast<int>(height));
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = image.getPixels().data() + static_cast<size_t>(y) * width * 4;
    if (!readPngRows(read, rows)) return Image();
    return image;
}

/// A JPEG through SDL2_image, converted straight into the picture's pixels.
Image decodeJpeg(SDL_RWops* file, std::string& reason) {
    SDL_Surface* loaded = IMG_LoadJPG_RW(file);
    if (!loaded) {
        reason = SDL_GetError();
        return Image();
    }
    reason = sizeProblem(loaded->w, loaded->h);
    Image image;
    if (reason.empty()) {
        image = Image(loaded->w, loaded->h);
        SDL_LockSurface(loaded);
        if (SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels,
                              loaded->pitch, SDL_PIXELFORMAT_RGBA32, image.getPixels().data(),
                              loaded->w * 4) != 0) {
            reason = SDL_GetError();
            image = Image();
        }
        SDL_UnlockSurface(loaded);
    }
    SDL_FreeSurface(loaded);
    return image;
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

Size Image::readSize(const std::string& fullPath, std::string& error) {
    const std::optional<std::string> bytes = Files::getInstance()->readFile(fullPath);
    SDL_RWops* file = bytes && bytes->size() <= size_t(INT_MAX)
                          ? SDL_RWFromConstMem(bytes->data(), int(bytes->size()))
                          : nullptr;
    if (!file) {
        error = bytes ? "too large" : "cannot be read";
        return Size();
    }
    const Header header = readHeader(file);
    SDL_RWclose(file);
    error = header.format == Format::Unknown      ? "not a PNG or JPEG picture"
            : header.format == Format::BrokenJpeg ? "the JPEG header cannot be read"
                                                  : sizeProblem(header.width, header.height);
    if (error.empty() && (header.width == 0 || header.height == 0)) error = "no size in its header";
    return error.empty() ? Size(float(header.width), float(header.height)) : Size();
}

Image Image::load(const std::string& fullPath, std::string* error) {
    initImageLibrary();
    std::string reason;
    Image image;
    // Read whole through the asset source: in an archive there is no file to open.
    const std::optional<std::string> bytes = Files::getInstance()->readFile(fullPath);
    SDL_RWops* file = bytes && bytes->size() <= size_t(INT_MAX)
                          ? SDL_RWFromConstMem(bytes->data(), int(bytes->size()))
                          : nullptr;
    if (file) {
        // Only the two formats the game ships are decoded: the other decoders would take
        // any file that merely starts like their format.
        const Header header = readHeader(file);
        reason = header.format == Format::Unknown      ? "not a PNG or JPEG picture"
                 : header.format == Format::BrokenJpeg ? "the JPEG header cannot be read"
                                                       : sizeProblem(header.width, header.height);
        if (reason.empty() && SDL_RWseek(file, 0, RW_SEEK_SET) != 0) reason = SDL_GetError();
        if (reason.empty())
            image =
                header.format == Format::Png ? decodePng(file, reason) : decodeJpeg(file, reason);
        SDL_RWclose(file);
    } else {
        reason = bytes ? "too large" : "cannot be read";
    }
    if (image.isEmpty()) {
        if (error)
            *error = reason;
        else
            Log::warn("cannot read picture %s: %s", fullPath.c_str(), reason.c_str());
        return Image();
    }
    return image;
}

std::string Image::encodePng(std::string* error) const {
    std::string bytes;
    std::string reason;
    if (isEmpty())
        reason = "the picture is empty";
    else
        encodePngBytes(_width, _height, _pixels.data(), bytes, reason);
    if (error) *error = reason;
    return bytes;
}

bool Image::saveToPng(const std::string& fullPath) const {
    std::string reason;
    const std::string bytes = encodePng(&reason);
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
