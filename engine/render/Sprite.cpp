#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite* Sprite::create() {
    return createAutoreleased<Sprite>([](Sprite* sprite) { return sprite->init(); });
}

Sprite* Sprite::create(const std::string& file) {
    // The cache has already logged a missing picture; the sprite stays empty.
    return createAutoreleased<Sprite>(
        [&](Sprite* sprite) { return sprite->initWithFileOrEmpty(file); });
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return createAutoreleased<Sprite>(
        [&](Sprite* sprite) { return sprite->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    return createAutoreleased<Sprite>(
        [&](Sprite* sprite) { return sprite->initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createAutoreleased<Sprite>(
        [&](Sprite* sprite) { return sprite->initWithSpriteFrame(frame); });
}

Sprite::~Sprite() {
    if (_texture) _texture->release();
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setTexture(static_cast<Texture*>(nullptr));
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    Texture* texture = TextureCache::getInstance()->addImage(file);
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFileOrEmpty(const std::string& file) {
    return initWithFile(file) || Sprite::init();
}

bool Sprite::initWithTexture(Texture* texture) {
    return texture && initWithTexture(texture, Rect(Vec2(0, 0), texture->getContentSize()));
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    // Sprite's own set-up, not a subclass's init: that one may be what is loading the picture.
    if (!texture || !Sprite::init()) return false;
    assignRetained(_texture, texture);
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    return frame && initWithTexture(frame->getTexture(), frame->getRect());
}

void Sprite::setTexture(const std::string& file) {
    setTexture(TextureCache::getInstance()->addImage(file));
}

void Sprite::setTexture(Texture* texture) {
    assignRetained(_texture, texture);
    setTextureRect(texture ? Rect(Vec2(0, 0), texture->getContentSize()) : Rect());
}

void Sprite::setTextureRect(const Rect& rect) {
    _textureRect = rect;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        setTexture(static_cast<Texture*>(nullptr));
        return;
    }
    assignRetained(_texture, frame->getTexture());
    setTextureRect(frame->getRect());
}

SpriteFrame* Sprite::getSpriteFrame() const {
    return SpriteFrame::create(_texture, _textureRect);
}

void Sprite::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    if (!_texture || _textureRect.size.width <= 0 || _textureRect.size.height <= 0) return;
    Rect texRect = _textureRect;
    // A negative extent mirrors the picture inside the same quad.
    if (_flippedX) {
        texRect.origin.x += texRect.size.width;
        texRect.size.width = -texRect.size.width;
    }
    if (_flippedY) {
        texRect.origin.y += texRect.size.height;
        texRect.size.height = -texRect.size.height;
    }
    const Rect shown = texRect;
    Rect localRect(Vec2(0, 0), _textureRect.size);
    if (!_texture->placeQuad(localRect, texRect)) return;
    const Color4B color = Renderer::premultiply(getDisplayedColor(), getDisplayedOpacity());
    if (drawOutline(renderer, nodeToWorld, shown, localRect, color)) return;
    renderer->drawQuad(_texture, Renderer::makeQuad(nodeToWorld, localRect, texRect,
                                                    _texture->getGlSize(), color));
}

bool Sprite::drawOutline(Renderer* renderer, const AffineTransform& nodeToWorld, const Rect& shown,
                         const Rect& quad, const Color4B& color) {
    const std::vector<Vec2>& outline = _texture->getOutline();
    if (outline.empty()) return false;
    // Node units are the picture's pixels here: the sprite shows its rect one to one.
    const float saved =
        (std::fabs(quad.size.width * quad.size.height) - _texture->getOutlineArea()) *
        std::fabs(nodeToWorld.a * nodeToWorld.d - nodeToWorld.b * nodeToWorld.c);
    if (!(saved >= renderer->getOutlineMinSavedArea())) return false;
    for (const Vec2& p : outline) {
        const float u = (p.x - shown.origin.x) / shown.size.width;
        const float v = (p.y - shown.origin.y) / shown.size.height;
        if (u < 0 || u > 1 || v < 0 || v > 1) return false;  // it reaches beyond the part shown
    }
    // Each corner where the sprite's rectangle would show that point of the picture (its rows
    // run down, the node's y up).
    const Size glSize = _texture->getGlSize();
    const size_t count = outline.size();
    QuadVertex corners[8];
    for (size_t i = 0; i < count && i < 8; ++i) {
        const Vec2& p = outline[i];
        const Vec2 local(
            (p.x - shown.origin.x) / shown.size.width * _textureRect.size.width,
            (1 - (p.y - shown.origin.y) / shown.size.height) * _textureRect.size.height);
        const Vec2 gl = _texture->toGlPixels(p);
        corners[i] = {nodeToWorld.apply(local), Vec2(gl.x / glSize.width, gl.y / glSize.height),
                      color};
    }
    // The convex polygon as quads fanning out from its first corner, two triangles each (the
    // last one flat when the corners are odd in number): a quad's corners are taken in the
    // order its two triangles (0, 1, 2) and (2, 1, 3) need.
    Quad quads[3];
    size_t quadCount = 0;
    for (size_t i = 1; i + 1 < count && quadCount < 3; i += 2) {
        const QuadVertex& last = corners[std::min(i + 2, count - 1)];
        quads[quadCount++] = {{corners[0], corners[i], last, corners[i + 1]}};
    }
    renderer->drawQuads(_texture, quads, quadCount);
    return true;
}

}  // namespace engine
