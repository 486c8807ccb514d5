#include "engine/render/ImageReader.h"

// Reading picture files:
// [SECTION] JPEG frame size, as the decoder reads it
// [SECTION] PNG
// [SECTION] JPEG
// [SECTION] the reader: size, rows in bands, the whole picture

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

// After <cstdio>: the JPEG library's header needs FILE and size_t declared.
#include <jpeglib.h>

#include "engine/storage/Files.h"

namespace engine {

namespace {

/// SDL2_image's decoders, started once for the process.
void initImageLibrary() {
    static const bool started = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) != 0);
    (void)started;
}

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

// [SECTION] JPEG frame size, as the decoder reads it ----------------------------------------------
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
    static const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(head, kPngSignature, 8) == 0)
        return {Format::Png, bigEndian(head + 16, 4), bigEndian(head + 20, 4)};
    if (head[0] != 0xFF || head[1] != 0xD8) return {};
    Header header{Format::Jpeg, 0, 0};
    if (SDL_RWseek(file, 0, RW_SEEK_SET) != 0 || !readJpegSize(file, header.width, header.height))
        header.format = Format::BrokenJpeg;
    return header;
}

/// Why a picture of this size cannot be a texture, or "".
std::string sizeProblem(uint32_t width, uint32_t height) {
    const uint32_t maxSide = uint32_t(Image::getMaxSide());
    if (width <= maxSide && height <= maxSide) return "";
    return std::to_string(width) + " x " + std::to_string(height) +
           " is larger than the texture limit of " + std::to_string(maxSide);
}

/// Why a picture with this header cannot be read, or "": only the two formats the game ships
/// are decoded, as the other decoders would take any file that merely starts like theirs.
std::string headerProblem(const Header& header) {
    return header.format == Format::Unknown      ? "not a PNG or JPEG picture"
           : header.format == Format::BrokenJpeg ? "the JPEG header cannot be read"
                                                 : sizeProblem(header.width, header.height);
}

/// A stream over a picture file's bytes, read whole through the asset source (in an archive
/// there is no file to open); null with the reason in `error`.
SDL_RWops* openBytes(const std::string& fullPath, std::string& bytes, std::string& error) {
    std::optional<std::string> read = Files::getInstance()->readFile(fullPath);
    SDL_RWops* stream = nullptr;
    if (read && read->size() <= size_t(INT_MAX)) {
        bytes = std::move(*read);
        stream = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    }
    if (!stream) error = read ? "too large" : "cannot be read";
    return stream;
}

// [SECTION] PNG -----------------------------------------------------------------------------------

/// libpng reports errors through a jump; the message is kept for the log line.
void onPngError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

/// libpng reads through the picture's SDL stream.
void readFromStream(png_structp png, png_bytep data, size_t length) {
    auto* file = static_cast<SDL_RWops*>(png_get_io_ptr(png));
    if (SDL_RWread(file, data, 1, length) != length) png_error(png, "the file ends early");
}

/// libpng's own warnings (odd colour profiles and the like) do not concern the game.
void ignorePngWarning(png_structp, png_const_charp) {}

/// The header, with every kind of PNG set to come out as 8-bit RGBA; the size and the number
/// of passes over the rows out.
bool readPngInfo(png_structp png, png_infop info, SDL_RWops* file, png_uint_32& width,
                 png_uint_32& height, int& passes) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, file, readFromStream);
    png_read_info(png, info);
    png_set_expand(png);  // palettes, low-bit grey and transparency chunks
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    return true;
}

/// The next `count` rows of the current pass; with `finish`, the chunks after the pixels too
/// (their checksums are part of a whole file).
bool readPngRows(png_structp png, png_bytepp rows, png_uint_32 count, bool finish) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_rows(png, rows, nullptr, count);
    if (finish) png_read_end(png, nullptr);
    return true;
}

// [SECTION] JPEG ----------------------------------------------------------------------------------

/// A JPEG through SDL2_image, converted straight into the picture's pixels.
Image decodeJpeg(SDL_RWops* file, std::string& reason) {
    initImageLibrary();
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

// [SECTION] the reader: size, rows in bands, the whole picture ------------------------------------

/// libpng's state of one read, freed however the read ends.
struct ImageReader::Png {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string message;
    ~Png() { png_destroy_read_struct(&png, &info, nullptr); }
};

Size ImageReader::readSize(const std::string& fullPath, std::string& error) {
    std::string bytes;
    SDL_RWops* file = openBytes(fullPath, bytes, error);
    if (!file) return Size();
    const Header header = readHeader(file);
    SDL_RWclose(file);
    error = headerProblem(header);
    if (error.empty() && (header.width == 0 || header.height == 0)) error = "no size in its header";
    return error.empty() ? Size(float(header.width), float(header.height)) : Size();
}

ImageReader::ImageReader(const std::string& fullPath) {
    _stream = openBytes(fullPath, _bytes, _error);
    if (!_stream) return;
    const Header header = readHeader(_stream);
    _error = headerProblem(header);
    if (_error.empty() && SDL_RWseek(_stream, 0, RW_SEEK_SET) != 0) _error = SDL_GetError();
    if (!_error.empty()) return;
    if (header.format == Format::Jpeg) {
        _whole = decodeJpeg(_stream, _error);
        _width = _whole.getWidth();
        _height = _whole.getHeight();
        return;
    }
    _png = std::make_unique<Png>();
    _png->png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &_png->message, onPngError, ignorePngWarning);
    if (_png->png) _png->info = png_create_info_struct(_png->png);
    png_uint_32 width = 0, height = 0;
    int passes = 1;
    if (!_png->info || !readPngInfo(_png->png, _png->info, _stream, width, height, passes)) {
        failPng();
        return;
    }
    _error = sizeProblem(width, height);
    _width = static_cast<int>(width);
    _height = static_cast<int>(height);
    // Each pass of an interlaced picture fills in rows of all the earlier ones.
    if (_error.empty() && passes > 1) decodeWhole(passes);
}

ImageReader::~ImageReader() {
    _png.reset();
    if (_stream) SDL_RWclose(_stream);
}

void ImageReader::failPng() {
    // Only a failed allocation leaves no message.
    _error = _png->message.empty() ? "out of memory" : _png->message;
}

void ImageReader::decodeWhole(int passes) {
    _whole = Image(_width, _height);
    std::vector<png_bytep> rows(static_cast<size_t>(_height));
    for (int y = 0; y < _height; ++y)
        rows[size_t(y)] = _whole.getPixels().data() + size_t(y) * size_t(_width) * 4;
    for (int pass = 0; pass < passes; ++pass) {
        if (!readPngRows(_png->png, rows.data(), png_uint_32(_height), pass + 1 == passes)) {
            failPng();
            _whole = Image();
            return;
        }
    }
}

bool ImageReader::readRows(uint8_t* rows, int count) {
    if (!_error.empty() || count < 0 || count > _height - _nextRow) return false;
    const size_t rowBytes = size_t(_width) * 4;
    if (!_whole.isEmpty()) {
        std::memcpy(rows, _whole.getPixels().data() + size_t(_nextRow) * rowBytes,
                    size_t(count) * rowBytes);
    } else {
        std::vector<png_bytep> pointers(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) pointers[size_t(i)] = rows + size_t(i) * rowBytes;
        if (!readPngRows(_png->png, pointers.data(), png_uint_32(count),
                         _nextRow + count == _height)) {
            failPng();
            return false;
        }
    }
    _nextRow += count;
    return true;
}

Image ImageReader::readAll() {
    if (!_error.empty()) return Image();
    if (!_whole.isEmpty() && _nextRow == 0) {
        _nextRow = _height;
        return std::move(_whole);
    }
    Image image(_width, _height - _nextRow);
    if (!readRows(image.getPixels().data(), image.getHeight())) return Image();
    return image;
}

}  // namespace engine
