/*
 * Rasterises a string into one white picture on the CPU and draws it as a single tinted quad.
 * Creation and the setters store their values and end in updateTexture, which looks up a font in a
 * process-wide cache, wraps and measures the text, blits the lines into an image and replaces the
 * texture. draw needs just that texture and the text rectangle, so a new colour or opacity costs
 * no new rendering. The cache owns the fonts and the file bytes they read; a label asks for its
 * font at each update and keeps no pointer to it.
 */
#include "engine/render/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/storage/Files.h"

namespace engine {

namespace {

/// Open fonts by (file, point size). SDL2_ttf is started with the first font and shut down
/// when the fonts are released (at the latest when the process ends).
class FontCache {
public:
    static FontCache& get() {
        static FontCache cache;
        return cache;
    }
    ~FontCache() { release(); }

    // Returns the open font for this file and size, or null. Only successes enter _fonts, so a
    // file that failed is tried again at the next request; _reported keeps those retries from
    // logging again until release clears it.
    TTF_Font* font(const std::string& file, int pointSize) {
        const auto key = std::make_pair(file, pointSize);
        auto found = _fonts.find(key);
        if (found != _fonts.end()) return found->second;
        // Skipped once started, so one TTF_Init stays paired with the one TTF_Quit in release; a
        // failed start is tried again with the next font.
        if (!_started && TTF_Init() == 0) _started = true;
        const std::string full = Files::getInstance()->fullPathForFilename(file);
        const std::string* bytes = full.empty() ? nullptr : fileBytes(full);
        // A font reads its file as long as it is open: the bytes stay with the cache.
        TTF_Font* opened =
            (_started && bytes)
                ? TTF_OpenFontRW(SDL_RWFromConstMem(bytes->data(), int(bytes->size())), 1,
                                 pointSize)
                : nullptr;
        if (!opened) {
            if (_reported.insert(file).second)  // one line a file, whatever the sizes asked
                Log::warn("cannot load font %s: %s", file.c_str(),
                          full.empty() ? "no such file"
                          : !bytes     ? "cannot be read"
                                       : TTF_GetError());
            return nullptr;
        }
        _fonts[key] = opened;
        return opened;
    }

    void release() {
        // Fonts go first: closing them needs SDL2_ttf still running, and they read from the
        // strings in _files until closed. A second call finds the maps empty and _started false,
        // and does nothing.
        for (auto& entry : _fonts) TTF_CloseFont(entry.second);
        _fonts.clear();
        _files.clear();
        _reported.clear();
        if (_started) TTF_Quit();
        _started = false;
    }

private:
    /// The file's bytes, read once for all its sizes; null when it cannot be read.
    const std::string* fileBytes(const std::string& full) {
        // Pointers into a std::map stay valid while other entries are added, so the bytes under an
        // open font do not move when another file is loaded.
        auto found = _files.find(full);
        if (found != _files.end()) return &found->second;
        std::optional<std::string> bytes = Files::getInstance()->readFile(full);
        if (!bytes || bytes->size() > size_t(INT_MAX)) return nullptr;
        return &_files.emplace(full, std::move(*bytes)).first->second;
    }

    std::map<std::pair<std::string, int>, TTF_Font*> _fonts;
    std::map<std::string, std::string> _files;
    std::set<std::string> _reported;
    bool _started = false;
};

// Width of one line in pixels; 0 for empty text or a failed measurement, which wrapLines then
// takes as fitting.
int textWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

/// Splits at line breaks, then wraps each paragraph at spaces within `maxWidth` (0 = no
/// wrapping). A word wider than the box keeps a line of its own.
std::vector<std::string> wrapLines(TTF_Font* font, const std::string& text, int maxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    // With `<=`, text that ends in a line break gets its last, empty line: for "a\n" start goes 0,
    // 2, 3 and the lines are "a" and "". Empty text gives one empty line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string paragraph = text.substr(start, end - start);
        start = end + 1;
        if (maxWidth <= 0) {
            lines.push_back(paragraph);
            continue;
        }
        std::string line;
        size_t pos = 0;
        while (pos < paragraph.size()) {
            size_t space = paragraph.find(' ', pos);
            if (space == std::string::npos) space = paragraph.size();
            const std::string word = paragraph.substr(pos, space - pos);
            pos = space + 1;
            // Leading and repeated spaces give empty words; skipping them folds each run to one
            // space in wrapped text.
            if (word.empty()) continue;
            const std::string candidate = line.empty() ? word : line + " " + word;
            // The whole candidate is measured, not the sum of its words. Within 100 pixels, if
            // "one two" takes 90 and "one two three" 140, "one two" is pushed and "three" starts
            // the next line. Without the empty check, a first word that is too wide would push an
            // empty line before itself.
            if (!line.empty() && textWidth(font, candidate) > maxWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

/// Copies a rendered line into the label's picture at (x, y), keeping the stronger alpha where
/// neighbouring lines overlap.
void blitLine(TTF_Font* font, const std::string& line, Image& image, int x, int y) {
    if (line.empty()) return;
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    // RGBA32 puts the bytes in memory as R, G, B, A on any CPU, which is why alpha is read at
    // offset 3 below.
    SDL_Surface* rgba =
        rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(rendered);
    if (!rgba) return;
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row) {
        const uint8_t* src = static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch;
        for (int col = 0; col < rgba->w; ++col) {
            const uint8_t alpha = src[col * 4 + 3];
            if (alpha > image.getPixel(x + col, y + row).a)
                image.setPixel(x + col, y + row, Color4B(255, 255, 255, alpha));
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment) {
    return createAutoreleased<Label>([&](Label* label) {
        return label->initWithTTF(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
    });
}

Label::~Label() {
    if (_texture) _texture->release();
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment,
                        TextVAlignment vAlignment) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _text = text;
    _fontFile = fontFile;
    _fontSize = fontSize;
    _dimensions = dimensions;
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    updateTexture();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    updateTexture();
}

void Label::setDimensions(const Size& dimensions) {
    _dimensions = dimensions;
    updateTexture();
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    updateTexture();
}

// Rebuilds picture, line count, text rectangle and content size together from the stored fields.
// Without a font or text the texture becomes null and the line count 0, while a fixed width or
// height still gives the node its size.
void Label::updateTexture() {
    Texture* texture = nullptr;
    Size textSize;
    _lineCount = 0;
    // Rounded to whole points, at least 1: 12.5 asks for 13, and 0.3 for 1.
    TTF_Font* font =
        FontCache::get().font(_fontFile, std::max(1, static_cast<int>(std::lround(_fontSize))));
    if (font && !_text.empty()) {
        const int boxWidth = static_cast<int>(_dimensions.width);
        const std::vector<std::string> lines = wrapLines(font, _text, boxWidth);
        std::vector<int> widths;
        int widest = 0;
        for (const std::string& line : lines) {
            widths.push_back(textWidth(font, line));
            widest = std::max(widest, widths.back());
        }
        const int lineSkip = TTF_FontLineSkip(font);
        const int width = boxWidth > 0 ? boxWidth : widest;
        Image image(width, lineSkip * static_cast<int>(lines.size()));
        for (size_t i = 0; i < lines.size(); ++i) {
            // Room left on this line: in a box of 100 a line of 60 has 40 free and starts at 0, 20
            // or 40 for left, centre and right.
            const int free = width - widths[i];
            const int x = _hAlignment == TextHAlignment::LEFT     ? 0
                          : _hAlignment == TextHAlignment::CENTER ? free / 2
                                                                  : free;
            blitLine(font, lines[i], image, x, static_cast<int>(i) * lineSkip);
        }
        _lineCount = static_cast<int>(lines.size());
        // Read before the image is moved into the texture below.
        textSize =
            Size(static_cast<float>(image.getWidth()), static_cast<float>(image.getHeight()));
        texture = Texture::createWithImage(std::move(image));
    }
    assignRetained(_texture, texture);

    const Size content(_dimensions.width > 0 ? _dimensions.width : textSize.width,
                       _dimensions.height > 0 ? _dimensions.height : textSize.height);
    // Node y runs upwards, so TOP takes all the free height: content 50 with text 20 puts the text
    // at y 30, 15 or 0 for top, centre and bottom. Taller text makes this negative, and with TOP
    // it hangs out below the box.
    const float free = content.height - textSize.height;
    const float y = _vAlignment == TextVAlignment::TOP      ? free
                    : _vAlignment == TextVAlignment::CENTER ? free / 2
                                                            : 0;
    _textRect = Rect(Vec2(0, y), textSize);
    setContentSize(content);
}

void Label::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    if (!_texture) return;
    const Color4B color = Renderer::premultiply(getDisplayedColor(), getDisplayedOpacity());
    renderer->drawQuad(_texture,
                       Renderer::makeQuad(nodeToWorld, _textRect, Rect(Vec2(0, 0), _textRect.size),
                                          _textRect.size, color));
}

void Label::releaseFonts() {
    // Labels already rendered keep their textures and go on showing; the next updateTexture opens
    // its font again.
    FontCache::get().release();
}

}  // namespace engine
