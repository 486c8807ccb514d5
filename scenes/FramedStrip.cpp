/*
 * Builds a one-row strip that scrolls sideways, centres it on the given frame, which becomes its
 * parent, and returns it so that the caller can supply the items.
 */
#include "scenes/FramedStrip.h"

#include "adapter/AdapterScreen.h"
#include "widgets/UnitScrollView.h"

namespace {
const engine::Size kStripSize = {560, 130};
constexpr float kStripDrop = 10;  // below the frame's centre
constexpr float kLeftMargin = 10;
}  // namespace

namespace framedstrip {

UnitScrollView* addTo(engine::Node* frame, float itemSpacing,
                      const ZeGridView::ItemClickCall& onItem) {
    UnitScrollView* strip = UnitScrollView::create(kStripSize);
    strip->setPosition(AdapterScreen::getInstance()->getCenterFromNode(frame, 0, 0));
    strip->setAnchorPoint({0.5f, 0.5f});
    frame->addChild(strip);
    // The centring has to come first, as this shifts its result: a centre at y 65 becomes 55.
    strip->setPositionY(strip->getPositionY() - kStripDrop);
    strip->setDirection(ZeGridView::Direction::HORIZONTAL);
    strip->setItemClickCall(onItem);
    strip->_rows = 1;
    strip->_hSpacing = itemSpacing;
    strip->_leftMargin = kLeftMargin;
    return strip;
}

}  // namespace framedstrip
