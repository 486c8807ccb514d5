#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"

namespace engine {

struct AtlasFrame;

/// A picture for drawing. Its size is known at once; the pixels go to GL (premultiplied) on
/// the first draw, and again after a new GL context was made. A picture read from a file
/// passes through the CPU a band of rows at a time, keeping only where it shows (a bit a
/// pixel, for outlines) and its alpha once that is sampled, and is read again for a new
/// context; one made from pixels in memory keeps them. A picture found in an atlas keeps its
/// own size and coordinates; only the GL texture and where in it are the page's.
class Texture : public Ref {
public:
    /// Null when the image is empty.
    static Texture* createWithImage(Image image);
    /// A picture file, of the size its header gives: decoded as it is uploaded when first
    /// drawn (or its outline or alpha asked), so a screen that loads all its pictures holds
    /// none decoded.
    /// Null with the reason in `error` when the header is refused.
    static Texture* createFromFile(const std::string& fullPath, std::string* error);
    /// A transparent mask of one alpha byte a pixel, for drawing into with `editAlpha`; null
    /// for a size under 1 pixel. It shows black at its alpha (a stencil picture).
    static Texture* createAlphaMask(int width, int height);
    /// The picture of `frame` stored in `page`; null without a page.
    static Texture* createInAtlas(Texture* page, const AtlasFrame& frame);
    Texture() = default;
    ~Texture() override;

    int getPixelsWide() const { return static_cast<int>(_size.width); }
    int getPixelsHigh() const { return static_cast<int>(_size.height); }
    /// Size in design units (one pixel = one unit).
    Size getContentSize() const { return _size; }
    /// The full path it was loaded from, when it came from the texture cache; with one, the
    /// pixels are freed after upload and read from it again when a new context needs them.
    const std::string& getPath() const { return _path; }
    void setPath(const std::string& path) { _path = path; }
    /// Bytes of pixels, alpha and where it shows held on the CPU.
    size_t getCpuBytes() const { return _image.getPixels().size() + _alpha.size() + _shows.size(); }
    /// No pixel lets anything behind it show through: drawn without blending.
    bool isOpaque() {
        ensureDecoded();
        return _opaque;
    }
    /// The atlas page holding the pixels, or null for a picture of its own.
    Texture* getAtlasPage() const { return _page; }

    /// An alpha mask's bytes (rows from the top) for changing; uploaded again at the next draw.
    std::vector<uint8_t>& editAlpha();
    /// The alpha (0..1) GL's linear filtering gives at a point of the picture (pixels, origin
    /// top-left), clamped to its edges; 0 where pixels are not known. A picture read from a
    /// file is read again the first time, to keep its alpha from then on.
    float sampleAlpha(const Vec2& point);

    /// The GL name, uploading the pixels first when needed; 0 without a GL context. Notes the
    /// renderer's screen as the one the picture (or its page) was last drawn in.
    unsigned getGlName();
    unsigned getDrawnScreen() const { return _drawnScreen; }
    /// Tells the pixels of the GL texture apart: it changes with every upload into it (a
    /// mask drawn into, a new context), and no two uploads of any textures share one.
    unsigned getUploadSerial() const { return _page ? _page->_uploadSerial : _uploadSerial; }
    /// A picture its file can give again lets go of its GL texture and alpha, back to how it
    /// was before it was first drawn; it is read again when needed. Others keep all.
    void unload();
    /// Size in pixels of the GL texture drawn from (the page for a picture in an atlas).
    Size getGlSize() const;
    /// Narrows a quad showing `texRect` of this picture (pixels, origin top-left; a negative
    /// extent mirrors) over `localRect` to the part the picture stores, and moves `texRect`
    /// into the GL texture. False when nothing of the quad shows.
    bool placeQuad(Rect& localRect, Rect& texRect) const;
    /// Where the picture shows anything: a convex polygon of at most 8 corners, in order, in
    /// the picture's pixels (origin top-left), around every pixel that is not fully
    /// transparent with one pixel to spare for filtering. Outside it the picture draws
    /// nothing, so a sprite may fill it instead of its whole rectangle. Empty when the
    /// rectangle of stored pixels is hardly larger, or the pixels are not in memory.
    const std::vector<Vec2>& getOutline();
    /// The outline's area in the picture's pixels (0 without one).
    float getOutlineArea() {
        getOutline();
        return _outlineArea;
    }
    /// A point of the picture (pixels, origin top-left) in the GL texture's pixels.
    Vec2 toGlPixels(const Vec2& picturePoint) const {
        return _page ? picturePoint + _pageRect.origin - _trimOffset : picturePoint;
    }

private:
    std::vector<Vec2> findOutline() const;
    /// Makes a file picture (its page, for a picture in an atlas) keep its alpha, decoded
    /// again when it was decoded without.
    void ensureAlphaValues();
    /// Decodes a picture file not decoded yet (its page's, for a picture in an atlas): as it
    /// is uploaded when there is a GL context, else for its alpha alone.
    void ensureDecoded();
    /// The picture's rows from the top a band at a time, from memory or read from its file:
    /// their alpha at a file's first reading, and into the bound GL texture when `upload`.
    /// False (said once) when the file cannot give them.
    bool passRows(bool upload);
    /// The file cannot be read: nothing to draw from now on. Always false.
    bool failReading();
    void deleteGlTexture();
    /// What a file's `count` RGBA rows from `firstRow` tell, given in order from row 0:
    /// opacity, and unless every row is opaque where it shows and (once sampled) its alpha.
    void takeAlpha(const uint8_t* rows, int firstRow, int count);
    /// Its own pixels come from the file at `_path` (not from memory, a mask or a page).
    bool readsFile() const { return !_page && _image.isEmpty() && !_path.empty() && !_alphaOnly; }
    /// Alpha of pixel `index` (row * width + column) of a picture of its own; 0 where not
    /// known.
    int alphaOfPixel(size_t index) const;
    /// The first and last of `count` pixels from `index` that are not fully transparent
    /// (offsets from `index`); false when none is. The pixels must be known.
    bool findShowing(size_t index, int count, int& first, int& last) const;
    /// Alpha of the picture's pixel (x, y), clamped to the picture.
    int texelAlpha(int x, int y) const;

    /// RGBA of a picture made in memory (its alpha is read there); a file's pixels pass
    /// through on their way to GL.
    Image _image;
    /// One byte a pixel, rows of the picture's width: an alpha mask's pixels, or a file
    /// picture's alpha once sampled. Empty when opaque.
    std::vector<uint8_t> _alpha;
    /// One bit a pixel (pixel i in bit i % 8 of byte i / 8, in the order of `_alpha`): where a
    /// file picture is not fully transparent, what its outlines read. Empty when opaque.
    std::vector<uint8_t> _shows;
    /// The file picture's alpha was sampled: its readings keep `_alpha` too.
    bool _alphaSampled = false;
    /// The file could not be read again: nothing to upload, and said once.
    bool _unreadable = false;
    /// A picture file not decoded yet: opacity and alpha are not known.
    bool _undecoded = false;
    /// An alpha mask: `_alpha` is all its pixels, uploaded as they change.
    bool _alphaOnly = false;
    bool _alphaChanged = false;
    std::string _path;
    Size _size;
    bool _opaque = false;
    Texture* _page = nullptr;
    Rect _pageRect;
    Vec2 _trimOffset;
    std::vector<Vec2> _outline;
    float _outlineArea = 0;
    bool _outlineFound = false;
    unsigned _glName = 0;
    unsigned _glGeneration = 0;
    unsigned _uploadSerial = 0;
    unsigned _drawnScreen = 0;
};

}  // namespace engine
