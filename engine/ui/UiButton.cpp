#include "engine/ui/UiButton.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchListener.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

namespace engine {

UiButton* UiButton::create(const std::string& picture) {
    return createAutoreleased<UiButton>(
        [&picture](UiButton* button) { return button->initWithPicture(picture); });
}

bool UiButton::initWithPicture(const std::string& picture) {
    if (!init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    if (!picture.empty()) {
        Sprite* image = Sprite::create(picture);
        image->setAnchorPoint(Vec2(0, 0));
        addChild(image);
        setContentSize(image->getContentSize());
    }
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        TouchListener::createForwardingTo(this, true), this);
    return true;
}

bool UiButton::hitTest(const Vec2& worldPoint) const {
    return hitTest(*this, worldPoint);
}

bool UiButton::hitTest(const Node& node, const Vec2& worldPoint) {
    for (const Node* n = &node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    const AffineTransform toWorld = node.getNodeToWorldTransform();
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return false;
    const Vec2 local = toWorld.inverse().apply(worldPoint);
    const Size& size = node.getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

void UiButton::notify(TouchEventType type) {
    if (!_listener) return;
    // The listener may remove this button (or replace the scene) while it runs.
    retain();
    Listener listener = _listener;
    listener(this, type);
    release();
}

bool UiButton::onTouchBegan(Touch* touch, Event*) {
    if (!touch || !_enabled || !hitTest(touch->getLocation())) return false;
    notify(TouchEventType::BEGAN);
    return true;
}

void UiButton::onTouchMoved(Touch*, Event*) {
    notify(TouchEventType::MOVED);
}

void UiButton::onTouchEnded(Touch* touch, Event*) {
    notify(touch && hitTest(touch->getLocation()) ? TouchEventType::ENDED
                                                  : TouchEventType::CANCELLED);
}

void UiButton::onTouchCancelled(Touch*, Event*) {
    notify(TouchEventType::CANCELLED);
}

}  // namespace engine
