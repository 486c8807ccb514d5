/*
 * Sends the phases of one claimed touch to a single listener, with the release point deciding
 * between ENDED and CANCELLED.
 */
#include "engine/ui/UiButton.h"

#include "engine/base/Retained.h"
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
        // The lower-left anchor lays the picture exactly over the button's own rectangle, which
        // takes the picture's size below and is what a touch is tested against.
        image->setAnchorPoint(Vec2(0, 0));
        addChild(image);
        setContentSize(image->getContentSize());
    }
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        TouchListener::createForwardingTo(this, true), this);
    return true;
}

void UiButton::notify(TouchEventType type) {
    if (!_listener) return;
    const auto alive = keepAlive(this);
    // The call goes through a copy, since the listener may set another one and so replace the
    // function object while it runs. keepAlive holds the button for a listener that removes it.
    Listener listener = _listener;
    listener(this, type);
}

bool UiButton::onTouchBegan(Touch* touch, Event*) {
    if (!touch || !_enabled || !containsWorldPoint(touch->getLocation())) return false;
    notify(TouchEventType::BEGAN);
    return true;
}

void UiButton::onTouchMoved(Touch*, Event*) {
    notify(TouchEventType::MOVED);
}

void UiButton::onTouchEnded(Touch* touch, Event*) {
    notify(touch && containsWorldPoint(touch->getLocation()) ? TouchEventType::ENDED
                                                             : TouchEventType::CANCELLED);
}

void UiButton::onTouchCancelled(Touch*, Event*) {
    notify(TouchEventType::CANCELLED);
}

}  // namespace engine
