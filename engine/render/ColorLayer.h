#pragma once

#include "engine/scene/Layer.h"

namespace engine {

/// A layer filled with one colour; the colour's alpha is multiplied with the node opacity.
class ColorLayer : public Layer {
public:
    /// Transparent black, the window's size.
    static ColorLayer* create();
    /// The window's size.
    static ColorLayer* create(const Color4B& color);
    static ColorLayer* create(const Color4B& color, float width, float height);

    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    /// Sets colour (red, green, blue) and the fill alpha.
    void setColor4B(const Color4B& color);
    Color4B getColor4B() const;
    unsigned char getFillAlpha() const { return _fillAlpha; }

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

private:
    unsigned char _fillAlpha = 0;
};

}  // namespace engine
