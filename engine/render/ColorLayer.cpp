/*
 * Draws a layer as one untextured quad of its content size. The creators all end in the
 * three-argument initWithColor, which takes the window size when none is given. Red, green and
 * blue live in the node's colour, while alpha is kept apart so that it can be combined with the
 * node's opacity at draw time.
 */
#include "engine/render/ColorLayer.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

ColorLayer* ColorLayer::create() {
    return create(Color4B(0, 0, 0, 0));
}

ColorLayer* ColorLayer::create(const Color4B& color) {
    return createAutoreleased<ColorLayer>(
        [&](ColorLayer* layer) { return layer->initWithColor(color); });
}

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height) {
    return createAutoreleased<ColorLayer>(
        [&](ColorLayer* layer) { return layer->initWithColor(color, width, height); });
}

bool ColorLayer::init() {
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool ColorLayer::initWithColor(const Color4B& color) {
    const Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool ColorLayer::initWithColor(const Color4B& color, float width, float height) {
    // The qualified call matters: a plain init() would dispatch back to this class's override and
    // recurse without end.
    if (!Layer::init()) return false;
    setColor4B(color);
    setContentSize(Size(width, height));
    return true;
}

void ColorLayer::setColor4B(const Color4B& color) {
    setColor(Color3B(color.r, color.g, color.b));
    _fillAlpha = color.a;
}

Color4B ColorLayer::getColor4B() const {
    return Color4B(_color.r, _color.g, _color.b, _fillAlpha);
}

void ColorLayer::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    // Rounds the product to the nearest step of 0..255: fill alpha 1 with opacity 128 gives 255 /
    // 255 = 1, with 127 it gives 254 / 255 = 0 and nothing is drawn.
    const unsigned alpha = (_fillAlpha * getDisplayedOpacity() + 127) / 255;
    if (alpha == 0 || _contentSize.width <= 0 || _contentSize.height <= 0) return;
    const Color4B color = Renderer::premultiply(getDisplayedColor(), alpha);
    renderer->drawQuad(nullptr, Renderer::makeQuad(nodeToWorld, Rect(Vec2(0, 0), _contentSize),
                                                   Rect(0, 0, 1, 1), Size(1, 1), color));
}

}  // namespace engine
