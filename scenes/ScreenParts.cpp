/*
 * Stateless helpers that build picture paths, actions and small node trees for the screens.
 * Positions come from the adapter: adapted places design points, while localCentreOf gives the
 * point at which bursts, fades, guides and highlights are attached as children. Nodes made here
 * are handed to a parent or returned to the caller.
 */
#include "scenes/ScreenParts.h"

#include "adapter/AdapterScreen.h"
#include "engine/actions/Actions.h"
#include "engine/base/Format.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "framework/AudioHelp.h"
#include "widgets/ToolSprite.h"

namespace {
const char* const kVesselFolder = "decoration/Category/drink/";
const char* const kSelectionHighlight = "add_roll/icon_bg_u.png";
}  // namespace

namespace screenparts {

std::string fillingPicture(int index) {
    return engine::format("add_roll/Foods/%d.png", index);
}

std::string decorationPicture(const char* category, int index) {
    return engine::format("decoration/Category/%s/%d.png", category, index);
}

engine::Vec2 adapted(const engine::Vec2& point) {
    return AdapterScreen::getInstance()->getExactPostion(point);
}

engine::Vec2 localCentreOf(const engine::Node* node) {
    return AdapterScreen::getInstance()->getCenterFromNode(node, 0, 0);
}

engine::FiniteTimeAction* slideBy(const engine::Vec2& delta, float sec, float period) {
    return engine::ElasticOut::create(engine::MoveBy::create(sec, delta), period);
}

void addBurst(engine::Node* parent, const char* file, const engine::Vec2& point, int z) {
    engine::ParticleSystem* burst = engine::ParticleSystem::create(file);
    burst->setPosition(point);
    // The burst leaves its parent by itself once it finishes, so no caller has to keep a pointer
    // to it.
    burst->setAutoRemoveOnFinish(true);
    parent->addChild(burst, z);
}

void starBurst(engine::Node* node, const char* file, int z) {
    addBurst(node, file, localCentreOf(node), z);
    AudioHelp::getInstance()->playEffect(kStarSound);
}

void squash(engine::Node* node) {
    // The scale read here is also the one restored, so call this while the node is at its resting
    // scale. At scale 0.5 it goes to 0.56 wide and 0.44 high in 0.07 s, then back to 0.5 in 0.16
    // s.
    const float x = node->getScaleX(), y = node->getScaleY();
    node->runAction(
        engine::Sequence::create({engine::ScaleTo::create(0.07f, x * 1.12f, y * 0.88f),
                                  engine::SineOut::create(engine::ScaleTo::create(0.16f, x, y))}));
}

void crossfade(engine::Sprite* sprite, const std::string& picture, float sec) {
    engine::Sprite* next = engine::Sprite::create(picture);
    if (!next) return;  // a missing picture: logged by the texture cache
    next->setPosition(localCentreOf(sprite));
    // The overlay must start invisible for the fade-in to show. As a child of the sprite it also
    // follows the sprite's movement and scale during the fade.
    next->setOpacity(0);
    sprite->addChild(next);
    next->runAction(engine::Sequence::create(
        {engine::FadeIn::create(sec),
         engine::Call::create([sprite, picture] { sprite->setTexture(picture); }),
         engine::RemoveSelf::create()}));
}

void keepOnCentralPart(ToolSprite* tool, engine::Node* base, const char* basePicture, float scale) {
    // A hidden copy of the base's picture, shrunk in place, measures the part.
    engine::Sprite* guide = engine::Sprite::create(basePicture);
    guide->setPosition(localCentreOf(base));
    guide->setScale(scale);
    guide->setVisible(false);
    // The guide has to hang in the base while it is measured, so that the base's own position and
    // scale count; right afterwards it is dropped again.
    base->addChild(guide);
    tool->setMoveRectByNode(guide);
    guide->removeFromParent();
}

engine::Sprite* cupWith(int drinkIndex, engine::Node* drink) {
    // For drink 3 and layer "back" this gives decoration/Category/drink/back/3.png.
    const auto picture = [drinkIndex](const char* layer) {
        return std::string(kVesselFolder) + layer + "/" + std::to_string(drinkIndex) + ".png";
    };
    engine::Sprite* cup = engine::Sprite::create(picture("back"));
    if (!cup) cup = engine::Sprite::create();  // a missing picture: logged by the texture cache
    // The order matters: the drink is added first and the front second, so the front is drawn over
    // it. Either may be null and is then skipped.
    for (engine::Node* layer :
         {drink, static_cast<engine::Node*>(engine::Sprite::create(picture("front")))}) {
        if (!layer) continue;
        layer->setAnchorPoint(engine::Vec2());
        layer->setPosition(engine::Vec2());
        cup->addChild(layer);
    }
    return cup;
}

engine::Sprite* highlightChosen(engine::Node* item, engine::Sprite* shown) {
    if (shown) shown->removeFromParent();
    engine::Sprite* highlight = engine::Sprite::create(kSelectionHighlight);
    highlight->setPosition(localCentreOf(item));
    // The negative order draws the highlight behind the item's own picture. Pass the returned
    // sprite as `shown` next time, or the old highlight stays.
    item->addChild(highlight, -1);
    return highlight;
}

}  // namespace screenparts
