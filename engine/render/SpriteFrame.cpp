/*
 * Makes frames that each hold a reference on their texture, taken on creation and released on
 * destruction.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/render/Texture.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect) {
    if (!texture) return nullptr;
    return createAutoreleased<SpriteFrame>([&](SpriteFrame* frame) {
        assignRetained(frame->_texture, texture);
        frame->_rect = rect;
        return true;
    });
}

SpriteFrame* SpriteFrame::create(Texture* texture) {
    // Checked here too, since the texture's size is read before the other overload can test for
    // null.
    if (!texture) return nullptr;
    return create(texture, Rect(Vec2(0, 0), texture->getContentSize()));
}

SpriteFrame::~SpriteFrame() {
    if (_texture) _texture->release();
}

}  // namespace engine
