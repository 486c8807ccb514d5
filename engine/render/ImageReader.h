#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"

struct SDL_RWops;

namespace engine {

/// A picture file read as RGBA rows (straight alpha) from the top, a few at a time. A
/// non-interlaced PNG decodes row by row, so its whole pixels need never exist at once; a JPEG
/// or an interlaced PNG is decoded whole first and handed out from that.
class ImageReader {
public:
    /// Reads the file through the asset source and its header. Pictures that `Image::load`
    /// refuses (another format, larger than a texture may be) fail here, before decoding.
    explicit ImageReader(const std::string& fullPath);
    ~ImageReader();
    ImageReader(const ImageReader&) = delete;
    ImageReader& operator=(const ImageReader&) = delete;

    /// The size a picture file gives in its header, without decoding it; {0, 0} with the
    /// reason in `error` when a reader would refuse it.
    static Size readSize(const std::string& fullPath, std::string& error);

    /// Nothing went wrong so far.
    bool isGood() const { return _error.empty(); }
    /// Why the picture cannot be read; empty while it can.
    const std::string& getError() const { return _error; }
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }

    /// The next `count` rows into `rows` (count * width * 4 bytes); false when the file breaks
    /// off or is corrupt, or fewer rows are left.
    bool readRows(uint8_t* rows, int count);
    /// All the rows not read yet as a picture (a whole one when none were); empty on failure.
    Image readAll();

private:
    struct Png;

    /// Keeps libpng's reason for a failed read.
    void failPng();
    /// Decodes an interlaced PNG whole into `_whole`.
    void decodeWhole(int passes);

    std::string _bytes;
    /// The stream over `_bytes` the decoders read.
    SDL_RWops* _stream = nullptr;
    std::unique_ptr<Png> _png;
    /// The picture decoded whole, when its rows cannot come one by one.
    Image _whole;
    int _width = 0, _height = 0;
    int _nextRow = 0;
    std::string _error;
};

}  // namespace engine
