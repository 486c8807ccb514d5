/*
 * Fits a design area into the frame the director reports and turns design coordinates into window
 * positions. Set-up comes first, because it stores the margin offset that placement from the
 * design area adds. Placement against an edge reads the director's visible rectangle at each call
 * instead.
 */
#include "adapter/AdapterScreen.h"

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

using engine::Director;
using engine::Node;
using engine::Size;
using engine::Vec2;

AdapterScreen* AdapterScreen::m_pAdapterScreen = nullptr;

AdapterScreen* AdapterScreen::getInstance() {
    if (!m_pAdapterScreen) m_pAdapterScreen = new AdapterScreen();
    return m_pAdapterScreen;
}

void AdapterScreen::setUpScreenAdapter(float designWidth, float designHeight) {
    Director* director = Director::getInstance();
    const Size frame = director->getFrameSize();
    // Returning before anything is stored keeps the earlier design size and offset, and keeps zero
    // out of the divisions below.
    if (designWidth <= 0 || designHeight <= 0 || frame.width <= 0 || frame.height <= 0) return;
    _designSize = Size(designWidth, designHeight);
    const float scaleX = frame.width / designWidth;
    const float scaleY = frame.height / designHeight;
    // The smaller scale lets both design lengths fit: a 1080 x 1920 frame over 640 x 960 gives
    // 1.6875 and 2, so the resolution becomes about 640 x 1137.8.
    const float scale = scaleX <= scaleY ? scaleX : scaleY;
    director->setDesignResolutionSize(frame.width / scale, frame.height / scale,
                                      engine::ResolutionPolicy::NO_BORDER);
    // Read after the resolution is set, as the offset halves the new spare length: about (0, 88.9)
    // in that example.
    const Size win = director->getWinSize();
    _screenOffset = Vec2((win.width - designWidth) / 2, (win.height - designHeight) / 2);
}

void AdapterScreen::refitScreenAdapter() {
    setUpScreenAdapter(_designSize.width, _designSize.height);
}

void AdapterScreen::setExactPosition(Node* node, float x, float y, const Vec2& anchor,
                                     BorderType horizontal, BorderType vertical) {
    if (!node) return;
    const Director* director = Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const Size visible = director->getVisibleSize();
    // The first matching bit wins, and a vertical type passed here leaves x as given. From the
    // right edge, x counts inward.
    if (horizontal & kBorderNone)
        x += _screenOffset.x;
    else if (horizontal & kBorderLeft)
        x = origin.x + x;
    else if (horizontal & kBorderRight)
        x = origin.x + visible.width - x;
    if (vertical & kBorderNone)
        y += _screenOffset.y;
    else if (vertical & kBorderBottom)
        y = origin.y + y;
    else if (vertical & kBorderTop)
        y = origin.y + visible.height - y;
    node->setAnchorPoint(anchor);
    node->setPosition(x, y);
}

Vec2 AdapterScreen::getExactPostion(const Vec2& point) const {
    return point + _screenOffset;
}

Vec2 AdapterScreen::getCenterFromNode(const Node* node, int dx, int dy) const {
    if (!node) return Vec2(float(dx), float(dy));
    const Size& size = node->getContentSize();
    return Vec2(size.width / 2 + float(dx), size.height / 2 + float(dy));
}

Vec2 AdapterScreen::setPositionByNode(Node* node, const Node* target, float gap,
                                      kRelativeLocationType side) {
    if (!node || !target) return Vec2();
    const Vec2 t = target->getPosition();
    const Vec2 a = target->getAnchorPoint();
    const Size s = target->getContentSize();
    const Vec2 b = node->getAnchorPoint();
    const Size n = node->getContentSize();
    Vec2 result;
    // Only the facing axis is computed; the other copies the target's, lining up the anchors. Left
    // of a target at x 100, width 40, with node width 20, gap 5 and both anchors 0.5: 80 - 10 - 5
    // = 65.
    if (side & kLocationLeft)
        result = Vec2((t.x - a.x * s.width) - n.width * (1 - b.x) - gap, t.y);
    else if (side & kLocationTop)
        result = Vec2(t.x, (t.y + (1 - a.y) * s.height) + n.height * b.y + gap);
    else if (side & kLocationRight)
        result = Vec2((t.x + (1 - a.x) * s.width) + n.width * b.x + gap, t.y);
    else if (side & kLocationBottom)
        result = Vec2(t.x, (t.y - a.y * s.height) - n.height * (1 - b.y) - gap);
    node->setPosition(result);
    return result;
}
