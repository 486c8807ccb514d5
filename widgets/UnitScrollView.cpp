#include "widgets/UnitScrollView.h"

#include "adapter/AdapterScreen.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "widgets/ItemFlags.h"
#include "widgets/ZuDecorationAdapter.h"

namespace {
constexpr const char* kPictureFormat = "%s/%s%d.png";
/// Drawn over an item whose availability flag reads false.
constexpr const char* kBadgePicture = "get_free.png";
}  // namespace

UnitScrollView* UnitScrollView::create(const engine::Size& size) {
    return engine::createAutoreleased<UnitScrollView>(
        [&](UnitScrollView* view) { return view->init(size); });
}

bool UnitScrollView::init(const engine::Size& size) {
    return initUI() && initWithSize(size);
}

bool UnitScrollView::initUI() {
    setVisible(false);
    return true;
}

void UnitScrollView::loadingUnitScrollViewWithType(const std::string& folder,
                                                   const std::string& prefix, int count,
                                                   int keyBase) {
    // The adapter keeps the pictures.
    std::vector<engine::Sprite*> sprites;
    for (int i = 0; i < count; ++i) {
        engine::Sprite* sprite = engine::Sprite::create(
            engine::format(kPictureFormat, folder.c_str(), prefix.c_str(), i));
        sprites.push_back(sprite);
    }
    // A missing picture has been logged by the texture cache; its item stays blank but keeps
    // the size of the series, so the strip's spacing and its steps stay whole.
    engine::Size seriesSize;
    for (engine::Sprite* sprite : sprites)
        if (sprite->getTexture() && seriesSize == engine::Size())
            seriesSize = sprite->getContentSize();
    for (int i = 0; i < count; ++i) {
        engine::Sprite* sprite = sprites[i];
        if (!sprite->getTexture()) sprite->setContentSize(seriesSize);
        const int key = keyBase + i;
        engine::Log::print("%d", key);
        if (itemflags::isAvailable(key)) continue;
        engine::Sprite* badge = engine::Sprite::create(kBadgePicture);
        badge->setPosition(AdapterScreen::getInstance()->getCenterFromNode(sprite, 0, 0));
        sprite->addChild(badge);
    }
    _decorationAdapter = ZuDecorationAdapter::create(sprites);
    setAdapter(_decorationAdapter);
    setVisible(true);
}
