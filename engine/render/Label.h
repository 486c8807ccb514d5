#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Texture;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

/// Text in a TrueType font. With a width it wraps at word boundaries; with a height the text
/// is aligned inside that box. Colour (Node::setColor) is the text colour. Anchored at its
/// centre by default.
class Label : public Node {
public:
    /// A missing font logs one line and gives an empty label (never null).
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, const Size& dimensions = Size(0, 0),
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    ~Label() override;

    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                     const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    /// (0, 0): as large as the text. Width only: wraps in that width, height follows the text.
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return _dimensions; }
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }
    /// Number of lines after wrapping.
    int getLineCount() const { return _lineCount; }

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

    /// Closes every cached font and shuts SDL2_ttf down (it starts again when needed).
    static void releaseFonts();

private:
    void updateTexture();

    std::string _text;
    std::string _fontFile;
    float _fontSize = 0;
    Size _dimensions;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
    Texture* _texture = nullptr;
    Rect _textRect;  // where the rendered text lies in node space
    int _lineCount = 0;
};

}  // namespace engine
