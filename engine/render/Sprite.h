#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;
class Texture;

/// A node showing a rectangle of a picture, one pixel per design unit, anchored at its
/// centre by default. Colour tints the picture; opacity fades it.
class Sprite : public Node {
public:
    /// An empty sprite (content size 0, draws nothing) until a picture is set.
    static Sprite* create();
    /// By asset-relative or full path. A missing picture logs one line naming it and gives
    /// an empty sprite, not null.
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    ~Sprite() override;

    /// A subclass may override it and load its picture there with `initWithFile` or
    /// `initWithTexture`, which run only the sprite's own set-up.
    bool init() override;
    /// False for a missing picture.
    bool initWithFile(const std::string& file);
    /// The picture, or an empty sprite when it cannot be loaded (the loader has logged which):
    /// what every factory makes, so that a damaged picture leaves a working node.
    bool initWithFileOrEmpty(const std::string& file);
    /// The whole texture; false when it is null.
    bool initWithTexture(Texture* texture);
    /// `rect` in the picture's pixels, origin at its top-left corner.
    bool initWithTexture(Texture* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);

    /// A new picture, shown whole; the content size follows. A missing file logs one line
    /// and leaves the sprite empty.
    void setTexture(const std::string& file);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return _texture; }
    /// The part of the picture shown (pixels, origin top-left); the content size follows.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return _textureRect; }
    void setSpriteFrame(SpriteFrame* frame);
    /// A new frame of the current texture and rectangle, autoreleased; null when empty.
    SpriteFrame* getSpriteFrame() const;

    void setFlippedX(bool flipped) { _flippedX = flipped; }
    bool isFlippedX() const { return _flippedX; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedY() const { return _flippedY; }

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

private:
    /// Draws the picture's outline instead of `quad` (its rectangle of stored pixels, node
    /// space), when it has one inside the part shown (`shown`: picture pixels, mirrored by
    /// negative extents) that saves enough; false when not.
    bool drawOutline(Renderer* renderer, const AffineTransform& nodeToWorld, const Rect& shown,
                     const Rect& quad, const Color4B& color);

    Texture* _texture = nullptr;
    Rect _textureRect;
    bool _flippedX = false;
    bool _flippedY = false;
};

}  // namespace engine
