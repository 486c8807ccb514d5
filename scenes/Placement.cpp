/*
 * Places a picture from its table row: createSprite makes the sprite, and apply passes the row's
 * fields to AdapterScreen.
 */
#include "scenes/Placement.h"

#include "engine/render/Sprite.h"

void Placement::apply(engine::Node* node) const {
    AdapterScreen::getInstance()->setExactPosition(node, x, y, anchor, horizontal, vertical);
}

engine::Sprite* Placement::createSprite() const {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    apply(sprite);
    return sprite;
}
