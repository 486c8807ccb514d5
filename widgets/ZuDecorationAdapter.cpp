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
    // Kept before the old ones are let go: the two lists may share pictures.
    std::vector<engine::Retained<engine::Sprite>> kept;
    for (engine::Sprite* sprite : sprites)
        if (sprite) kept.emplace_back(sprite);
    _spriteList = std::move(kept);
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
    engine::Sprite* sprite = _spriteList[index].get();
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
