#include "scenes/ScreenParts.h"

#include "adapter/AdapterScreen.h"
#include "engine/actions/Actions.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "framework/AudioHelp.h"
#include "widgets/ToolSprite.h"

engine::Vec2 ScreenParts::adapted(const engine::Vec2& point) {
    return AdapterScreen::getInstance()->getExactPostion(point);
}

engine::Vec2 ScreenParts::centreOf(const engine::Node* node) {
    return AdapterScreen::getInstance()->getCenterFromNode(node, 0, 0);
}

engine::FiniteTimeAction* ScreenParts::slideBy(const engine::Vec2& delta, float sec, float period) {
    return engine::ElasticOut::create(engine::MoveBy::create(sec, delta), period);
}

void ScreenParts::addBurst(engine::Node* parent, const char* file, const engine::Vec2& point,
                           int z) {
    engine::ParticleSystem* burst = engine::ParticleSystem::create(file);
    burst->setPosition(point);
    burst->setAutoRemoveOnFinish(true);
    parent->addChild(burst, z);
}

void ScreenParts::starBurst(engine::Node* node, const char* file, int z) {
    addBurst(node, file, centreOf(node), z);
    AudioHelp::getInstance()->playEffect(kStarSound);
}

void ScreenParts::keepOnCentralPart(ToolSprite* tool, engine::Node* base, const char* basePicture,
                                    float scale) {
    // A hidden copy of the base's picture, shrunk in place, measures the part.
    engine::Sprite* guide = engine::Sprite::create(basePicture);
    guide->setPosition(centreOf(base));
    guide->setScale(scale);
    guide->setVisible(false);
    base->addChild(guide);
    tool->setMoveRectByNode(guide);
    guide->removeFromParent();
}
