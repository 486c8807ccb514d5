#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture;

/// A rectangle of a texture, in the picture's pixels with the origin at its top-left corner.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture* texture, const Rect& rect);
    /// The whole picture.
    static SpriteFrame* create(Texture* texture);
    SpriteFrame() = default;
    ~SpriteFrame() override;

    Texture* getTexture() const { return _texture; }
    const Rect& getRect() const { return _rect; }

private:
    Texture* _texture = nullptr;
    Rect _rect;
};

}  // namespace engine
