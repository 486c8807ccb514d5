#include "widgets/ZuDecorationAdapter.h"

#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/render/Sprite.h"
#include "engine/ui/MenuItemSprite.h"

namespace {
/// The wobble of a new item: squashed, stretched, back, each over this long.
constexpr float kWobbleStepSec = 0.1f;
constexpr float kWobbleWide = 1.08f;
constexpr float kWobbleNarrow = 0.9f;
}  // namespace

ZuDecorationAdapter* ZuDecorationAdapter::create(const std::vector<engine::Sprite*>& sprites) {
    return engine::createAutoreleased<ZuDecorationAdapter>([&](ZuDecorationAdapter* adapter) {
        adapter->setData(sprites);
        return true;
    });
}

ZuDecorationAdapter::~ZuDecorationAdapter() {
    setData({});
}

void ZuDecorationAdapter::setData(const std::vector<engine::Sprite*>& sprites) {
    for (engine::Sprite* sprite : sprites)
        if (sprite) sprite->retain();
    for (engine::Sprite* sprite : _spriteList) sprite->release();
    _spriteList.clear();
    for (engine::Sprite* sprite : sprites)
        if (sprite) _spriteList.push_back(sprite);
}

int ZuDecorationAdapter::getCount() {
    return static_cast<int>(_spriteList.size());
}

bool ZuDecorationAdapter::isEmpty() {
    return _spriteList.empty();
}

float ZuDecorationAdapter::getItemWidth() {
    return _spriteList.empty() ? 0 : _spriteList.front()->getContentSize().width;
}

float ZuDecorationAdapter::getItemHeight() {
    return _spriteList.empty() ? 0 : _spriteList.front()->getContentSize().height;
}

engine::MenuItem* ZuDecorationAdapter::getView(int index, engine::MenuItem*, engine::Node*) {
    if (index < 0 || index >= getCount()) return nullptr;
    engine::Sprite* sprite = _spriteList[index];
    // Still the picture of an item of the previous layout: it moves into the new one.
    sprite->removeFromParentAndCleanup(false);
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(sprite);
    if (!item) return nullptr;
    item->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(kWobbleStepSec, kWobbleWide, kWobbleNarrow),
         engine::ScaleTo::create(kWobbleStepSec, kWobbleNarrow, kWobbleWide),
         engine::ScaleTo::create(kWobbleStepSec, 1.0f, 1.0f)}));
    return item;
}
