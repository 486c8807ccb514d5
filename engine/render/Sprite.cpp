#include "engine/render/Sprite.h"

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
        [&](Sprite* sprite) { return sprite->initWithFile(file) || sprite->init(); });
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
    Rect localRect(Vec2(0, 0), _textureRect.size);
    if (!_texture->placeQuad(localRect, texRect)) return;
    const Color4B color = Renderer::premultiply(getDisplayedColor(), getDisplayedOpacity());
    renderer->drawQuad(_texture, Renderer::makeQuad(nodeToWorld, localRect, texRect,
                                                    _texture->getGlSize(), color));
}

}  // namespace engine
