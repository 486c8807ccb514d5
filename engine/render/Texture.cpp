#include "engine/render/Texture.h"

// A picture on the GPU and what the CPU keeps of it:
// [SECTION] helpers: clipping, premultiplying, areas
// [SECTION] creating: from an image, a file, an atlas page
// [SECTION] lifetime: destroying and unloading
// [SECTION] quads and outlines
// [SECTION] reading the file: alpha, bits, bands of rows
// [SECTION] the GL texture, made on first use
// [SECTION] alpha masks and sampling

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/AtlasIndex.h"
#include "engine/render/ImageReader.h"
#include "engine/render/Renderer.h"

namespace engine {

// [SECTION] helpers: clipping, premultiplying, areas ----------------------------------------------

namespace {

/// One axis of `placeQuad`: the quad spans [local, local + localExtent] and shows
/// [tex, tex + texExtent] of the picture, of which only [stored, stored + storedExtent] exists.
bool clipAxis(float& local, float& localExtent, float& tex, float& texExtent, float stored,
              float storedExtent) {
    if (texExtent == 0) return false;
    float from = (stored - tex) / texExtent, to = (stored + storedExtent - tex) / texExtent;
    if (from > to) std::swap(from, to);
    from = std::max(from, 0.0f);
    to = std::min(to, 1.0f);
    if (to <= from) return false;
    local += from * localExtent;
    localExtent *= to - from;
    tex += from * texExtent;
    texExtent *= to - from;
    return true;
}

/// An outline is used only when it saves at least this share of the stored rectangle's pixels.
constexpr float kOutlineMaxShare = 0.9f;

/// The part of a convex polygon where a * p <= c.
std::vector<Vec2> clipPolygon(const std::vector<Vec2>& polygon, Vec2 a, float c) {
    std::vector<Vec2> kept;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2& from = polygon[(i + polygon.size() - 1) % polygon.size()];
        const Vec2& to = polygon[i];
        const float dFrom = a.x * from.x + a.y * from.y - c, dTo = a.x * to.x + a.y * to.y - c;
        if ((dFrom <= 0) != (dTo <= 0))
            kept.push_back(from + (to - from) * (dFrom / (dFrom - dTo)));
        if (dTo <= 0) kept.push_back(to);
    }
    return kept;
}

/// Pixels go to GL a band of rows at a time, through a buffer of about this size: no copy of a
/// whole picture (16 MB for a full atlas page) is made on the way.
constexpr size_t kBandBytes = 128 * 1024;

/// The renderer blends with (one, one minus source alpha): pixels go to GL premultiplied.
void premultiply(uint8_t* pixels, size_t bytes) {
    for (size_t i = 0; i < bytes; i += 4) {
        const unsigned a = pixels[i + 3];
        if (a == 255) continue;
        for (size_t c = 0; c < 3; ++c) pixels[i + c] = (pixels[i + c] * a + 127) / 255;
    }
}

float polygonArea(const std::vector<Vec2>& polygon) {
    float twice = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2& p = polygon[i];
        const Vec2& q = polygon[(i + 1) % polygon.size()];
        twice += p.x * q.y - q.x * p.y;
    }
    return std::fabs(twice) / 2;
}

}  // namespace

// [SECTION] creating: from an image, a file, an atlas page ----------------------------------------

Texture* Texture::createWithImage(Image image) {
    if (image.isEmpty()) return nullptr;
    return createAutoreleased<Texture>([&](Texture* texture) {
        texture->_size = Size(float(image.getWidth()), float(image.getHeight()));
        texture->_opaque = image.isOpaque();
        texture->_image = std::move(image);
        return true;
    });
}

Texture* Texture::createFromFile(const std::string& fullPath, std::string* error) {
    std::string reason;
    const Size size = ImageReader::readSize(fullPath, reason);
    if (!reason.empty()) {
        if (error) *error = reason;
        return nullptr;
    }
    return createAutoreleased<Texture>([&](Texture* texture) {
        texture->_size = size;
        texture->_path = fullPath;
        texture->_undecoded = true;
        return true;
    });
}

void Texture::takeAlpha(const uint8_t* rows, int firstRow, int count) {
    const size_t width = size_t(getPixelsWide()), first = size_t(firstRow) * width;
    const size_t pixels = width * size_t(count);
    if (firstRow == 0) {
        _shows.clear();
        _alpha.clear();
        _opaque = true;
    }
    if (_opaque) {
        size_t i = 0;
        while (i < pixels && rows[i * 4 + 3] == 255) ++i;
        if (i == pixels) return;
        // Every pixel before shows, at full alpha.
        _opaque = false;
        const size_t all = width * size_t(getPixelsHigh());
        _shows.assign((all + 7) / 8, 0xFF);
        if (_alphaSampled) _alpha.assign(all, 255);
    }
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t alpha = rows[i * 4 + 3];
        const size_t at = first + i;
        if (alpha == 0) _shows[at / 8] &= uint8_t(~(1u << (at % 8)));
        if (_alphaSampled) _alpha[at] = alpha;
    }
}

int Texture::alphaOfPixel(size_t index) const {
    if (_opaque) return 255;
    if (!_image.isEmpty()) return _image.getPixels()[index * 4 + 3];
    return index < _alpha.size() ? _alpha[index] : 0;
}

bool Texture::findShowing(size_t index, int count, int& first, int& last) const {
    // One loop for each way the pixels are kept: this runs over whole masks after every bite.
    const auto scan = [&](auto shows) {
        first = 0;
        while (first < count && !shows(index + size_t(first))) ++first;
        if (first == count) return false;
        last = count - 1;
        while (!shows(index + size_t(last))) --last;
        return true;
    };
    if (!_shows.empty()) {
        const uint8_t* bits = _shows.data();
        return scan([bits](size_t i) { return (bits[i / 8] >> (i % 8) & 1) != 0; });
    }
    if (!_image.isEmpty()) {
        const uint8_t* rgba = _image.getPixels().data();
        return scan([rgba](size_t i) { return rgba[i * 4 + 3] != 0; });
    }
    const uint8_t* alpha = _alpha.data();
    return scan([alpha](size_t i) { return alpha[i] != 0; });
}

Texture* Texture::createInAtlas(Texture* page, const AtlasFrame& frame) {
    if (!page) return nullptr;
    return createAutoreleased<Texture>([&](Texture* texture) {
        assignRetained(texture->_page, page);
        texture->_size = frame.originalSize;
        texture->_opaque = frame.opaque;
        texture->_pageRect = frame.rect;
        texture->_trimOffset = frame.trimOffset;
        return true;
    });
}

// [SECTION] lifetime: destroying and unloading ---------------------------------------------------

Texture::~Texture() {
    if (_page) _page->release();
    deleteGlTexture();
}

void Texture::deleteGlTexture() {
    // A name of an earlier context died with that context.
    if (_glName && SDL_GL_GetCurrentContext() &&
        _glGeneration == Renderer::getInstance()->getGlGeneration()) {
        glDeleteTextures(1, &_glName);
    }
    _glName = 0;
}

void Texture::unload() {
    if (!readsFile() || _undecoded || _unreadable) return;
    deleteGlTexture();
    std::vector<uint8_t>().swap(_shows);
    std::vector<uint8_t>().swap(_alpha);
    _undecoded = true;
}

Size Texture::getGlSize() const {
    return _page ? _page->getGlSize() : _size;
}

// [SECTION] quads and outlines --------------------------------------------------------------------

bool Texture::placeQuad(Rect& localRect, Rect& texRect) const {
    if (!_page) return true;
    // The quad's y runs up, the picture's rows down: its top edge shows the rect's min y.
    float top = localRect.getMaxY(), down = -localRect.size.height;
    if (!clipAxis(localRect.origin.x, localRect.size.width, texRect.origin.x, texRect.size.width,
                  _trimOffset.x, _pageRect.size.width) ||
        !clipAxis(top, down, texRect.origin.y, texRect.size.height, _trimOffset.y,
                  _pageRect.size.height)) {
        return false;
    }
    localRect.origin.y = top + down;
    localRect.size.height = -down;
    texRect.origin += _pageRect.origin - _trimOffset;
    return true;
}

const std::vector<Vec2>& Texture::getOutline() {
    if (!_outlineFound) {
        ensureDecoded();
        _outline = findOutline();
        _outlineArea = _outline.empty() ? 0 : polygonArea(_outline);
        _outlineFound = true;
    }
    return _outline;
}

std::vector<Vec2> Texture::findOutline() const {
    const Texture& owner = _page ? *_page : *this;
    const bool known = !owner._image.isEmpty() || !owner._shows.empty() || !owner._alpha.empty();
    const int imageWidth = owner.getPixelsWide(), imageHeight = owner.getPixelsHigh();
    const Rect stored = _page ? _pageRect : Rect(Vec2(0, 0), _size);
    const int left = static_cast<int>(stored.origin.x), top = static_cast<int>(stored.origin.y);
    const int width = static_cast<int>(stored.size.width);
    const int height = static_cast<int>(stored.size.height);
    if (_opaque || !known || width <= 0 || height <= 0 || left + width > imageWidth ||
        top + height > imageHeight) {
        return {};
    }
    // Every pixel that shows, as its square grown by the pixel around it that filtering reads:
    // the box around those squares, and the same along both diagonals (x + y and x - y).
    constexpr float kNone = std::numeric_limits<float>::max();
    float minX = kNone, minY = kNone, maxX = -kNone, maxY = -kNone;
    float minSum = kNone, maxSum = -kNone, minDiff = kNone, maxDiff = -kNone;
    for (int y = 0; y < height; ++y) {
        int first = 0, last = 0;
        if (!owner.findShowing(size_t(top + y) * imageWidth + left, width, first, last)) continue;
        const float x0 = float(first - 1), x1 = float(last + 2), y0 = float(y - 1),
                    y1 = float(y + 2);
        minX = std::min(minX, x0);
        maxX = std::max(maxX, x1);
        minY = std::min(minY, y0);
        maxY = std::max(maxY, y1);
        minSum = std::min(minSum, x0 + y0);
        maxSum = std::max(maxSum, x1 + y1);
        minDiff = std::min(minDiff, x0 - y1);
        maxDiff = std::max(maxDiff, x1 - y0);
    }
    if (minX == kNone) return {};
    minX = std::max(minX, 0.0f);
    minY = std::max(minY, 0.0f);
    maxX = std::min(maxX, float(width));
    maxY = std::min(maxY, float(height));
    std::vector<Vec2> outline = {{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}};
    outline = clipPolygon(outline, Vec2(-1, -1), -minSum);
    outline = clipPolygon(outline, Vec2(1, 1), maxSum);
    outline = clipPolygon(outline, Vec2(-1, 1), -minDiff);
    outline = clipPolygon(outline, Vec2(1, -1), maxDiff);
    // A cut that only touched a corner leaves the corner twice.
    std::vector<Vec2> corners;
    for (const Vec2& p : outline)
        if (corners.empty() || (p - corners.back()).length() > 1e-3f) corners.push_back(p);
    while (corners.size() > 1 && (corners.front() - corners.back()).length() <= 1e-3f)
        corners.pop_back();
    if (corners.size() < 3 || polygonArea(corners) > kOutlineMaxShare * float(width * height))
        return {};
    for (Vec2& p : corners) p += _trimOffset;  // into the whole picture's pixels
    return corners;
}

// [SECTION] reading the file: alpha, bits, bands of rows ------------------------------------------

void Texture::ensureAlphaValues() {
    Texture& owner = _page ? *_page : *this;
    if (owner.readsFile() && !owner._alphaSampled) {
        owner._alphaSampled = true;
        // Read before for where it shows alone: read again for the values.
        if (!owner._undecoded && !owner._unreadable && !owner._opaque) {
            owner._undecoded = true;
            owner.passRows(false);
        }
    }
    ensureDecoded();
}

void Texture::ensureDecoded() {
    Texture& owner = _page ? *_page : *this;
    if (!owner._undecoded) return;
    // With a GL context the reading that uploads the pixels tells their alpha too: a file is
    // read once, and the picture is about to be drawn anyway.
    if (SDL_GL_GetCurrentContext()) owner.getGlName();
    if (owner._undecoded) owner.passRows(false);
}

bool Texture::passRows(bool upload) {
    const int width = getPixelsWide(), height = getPixelsHigh();
    std::optional<ImageReader> file;
    if (_image.isEmpty()) {
        if (_unreadable || _path.empty()) return false;
        file.emplace(_path);
        if (!file->isGood()) {
            Log::warn("cannot read picture %s: %s", _path.c_str(), file->getError().c_str());
            return failReading();
        }
        // A file changed under the same name no longer fits what was measured from it.
        if (file->getWidth() != width || file->getHeight() != height) {
            Log::warn("picture %s changed size since it was loaded: not drawn", _path.c_str());
            return failReading();
        }
    }
    const size_t rowBytes = size_t(width) * 4;
    const int bandRows = std::clamp(int(kBandBytes / rowBytes), 1, height);
    std::vector<uint8_t> band(size_t(bandRows) * rowBytes);
    if (upload)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
    for (int y = 0; y < height; y += bandRows) {
        const int count = std::min(bandRows, height - y);
        if (!file)
            std::memcpy(band.data(), _image.getPixels().data() + size_t(y) * rowBytes,
                        size_t(count) * rowBytes);
        else if (!file->readRows(band.data(), count)) {
            Log::warn("cannot read picture %s: %s", _path.c_str(), file->getError().c_str());
            return failReading();
        }
        if (_undecoded) takeAlpha(band.data(), y, count);
        if (!upload) continue;
        premultiply(band.data(), size_t(count) * rowBytes);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, count, GL_RGBA, GL_UNSIGNED_BYTE,
                        band.data());
    }
    _undecoded = false;
    return true;
}

bool Texture::failReading() {
    _unreadable = true;
    // Alpha half read is none: a picture that cannot be decoded shows nothing.
    if (_undecoded) {
        std::vector<uint8_t>().swap(_shows);
        std::vector<uint8_t>().swap(_alpha);
        _opaque = false;
    }
    _undecoded = false;
    return false;
}

// [SECTION] the GL texture, made on first use -----------------------------------------------------

unsigned Texture::getGlName() {
    if (_page) return _page->getGlName();
    Renderer* renderer = Renderer::getInstance();
    _drawnScreen = renderer->getScreenNumber();
    const bool made = _glName && _glGeneration == renderer->getGlGeneration();
    if (made && !_alphaChanged) return _glName;
    if (_unreadable || !renderer->ensureGlReady()) return 0;
    if (!made) {
        glGenTextures(1, &_glName);
        glBindTexture(GL_TEXTURE_2D, _glName);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        _glGeneration = renderer->getGlGeneration();
    } else {
        glBindTexture(GL_TEXTURE_2D, _glName);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    bool uploaded = true;
    if (_alphaOnly)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, getPixelsWide(), getPixelsHigh(), 0, GL_ALPHA,
                     GL_UNSIGNED_BYTE, _alpha.data());
    else
        uploaded = passRows(true);
    _alphaChanged = false;
    static unsigned uploads = 0;
    _uploadSerial = ++uploads;
    renderer->forgetBoundTexture();
    if (!uploaded) deleteGlTexture();
    return _glName;
}

// [SECTION] alpha masks and sampling --------------------------------------------------------------

Texture* Texture::createAlphaMask(int width, int height) {
    if (width < 1 || height < 1) return nullptr;
    return createAutoreleased<Texture>([&](Texture* texture) {
        texture->_size = Size(float(width), float(height));
        texture->_alphaOnly = true;
        texture->_alpha.assign(size_t(width) * height, 0);
        return true;
    });
}

std::vector<uint8_t>& Texture::editAlpha() {
    _alphaChanged = true;
    _outlineFound = false;
    return _alpha;
}

int Texture::texelAlpha(int x, int y) const {
    const int width = getPixelsWide(), height = getPixelsHigh();
    // Clamped to the edge, as GL samples it.
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    if (_opaque) return 255;
    if (!_page) return alphaOfPixel(size_t(y) * width + x);
    // Only the stored part of a trimmed picture shows anything.
    const int px = x - int(_trimOffset.x), py = y - int(_trimOffset.y);
    if (px < 0 || py < 0 || px >= int(_pageRect.size.width) || py >= int(_pageRect.size.height))
        return 0;
    return _page->texelAlpha(px + int(_pageRect.origin.x), py + int(_pageRect.origin.y));
}

float Texture::sampleAlpha(const Vec2& point) {
    ensureAlphaValues();
    // Bilinear between the four texel centres around the point, as linear filtering does.
    const float fx = point.x - 0.5f, fy = point.y - 0.5f;
    const int x = int(std::floor(fx)), y = int(std::floor(fy));
    const float ax = fx - float(x), ay = fy - float(y);
    const float top = float(texelAlpha(x, y)) * (1 - ax) + float(texelAlpha(x + 1, y)) * ax;
    const float bottom =
        float(texelAlpha(x, y + 1)) * (1 - ax) + float(texelAlpha(x + 1, y + 1)) * ax;
    return (top * (1 - ay) + bottom * ay) / 255.0f;
}

}  // namespace engine
