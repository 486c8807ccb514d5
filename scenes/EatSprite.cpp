#include "scenes/EatSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioPlayer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchListener.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

using engine::Director;
using engine::Sprite;
using engine::Vec2;

namespace {
const char* const kCheckKey = "checkEatStatus";
const float kCheckIntervalSec = 2.0f;
// Bite masks count where their alpha is above this.
const float kBiteAlphaThreshold = 0.05f;
// The hole is this part of a bite; the ring around it shows the darker copy.
const float kHoleScale = 0.85f;
const float kRimShade = 0.8f;
// The food lies above its darker copies, so a copy shows only where the upper mask has cut the
// food away.
const int kUpClipperZ = 3;
const int kDownClipperZ = 2;
const int kParticleZ = 15;
// A pixel counts as food when its alpha is above this and it is not pure black.
const uint8_t kVisibleAlpha = 10;

// The product is truncated, so 200 becomes 160, and black stays black.
engine::Color3B shaded(const engine::Color3B& color) {
    auto part = [](uint8_t c) { return static_cast<uint8_t>(c * kRimShade); };
    return engine::Color3B(part(color.r), part(color.g), part(color.b));
}

/// A mask the size of `node` over it, in `stencil`: the bites are drawn into its pixels, so a
/// frame draws one picture a stencil however many bites were taken.
engine::Texture* addMask(engine::Node* node, engine::Layer* stencil) {
    // The mask takes its size from the node at this moment, so the content size must be set before
    // the call.
    const engine::Size& size = node->getContentSize();
    engine::Texture* mask = engine::Texture::createAlphaMask(static_cast<int>(size.width),
                                                             static_cast<int>(size.height));
    if (!mask) return nullptr;
    Sprite* sprite = Sprite::createWithTexture(mask);
    // With its corner at the node's origin, one mask pixel covers one unit of node space, which
    // stampBite relies on.
    sprite->setAnchorPoint(Vec2(0, 0));
    stencil->addChild(sprite);
    return mask;
}

/// Marks in `mask` (fully) every pixel where `bite`, centred at `at` (node space, y up) and
/// scaled by `scale`, would pass the clippers' alpha test: what drawing it there would mark.
void stampBite(engine::Texture* mask, engine::Texture* bite, Vec2 at, float scale) {
    const int width = mask->getPixelsWide(), height = mask->getPixelsHigh();
    const engine::Size half = bite->getContentSize() * (0.5f * scale);
    // One byte a pixel, row after row, hence the index row * width + x below.
    std::vector<uint8_t>& alpha = mask->editAlpha();
    // Mask rows run from the top; pixel (x, row) has its centre at (x + 0.5, height - row - 0.5).
    const int x0 = std::max(0, static_cast<int>(std::floor(at.x - half.width)));
    // The box is cut to the mask, so a bite over the edge is stamped in part and one wholly
    // outside leaves the loops empty. At x 100 with a half width of 20, columns 80 to 119 are
    // visited.
    const int x1 = std::min(width, static_cast<int>(std::ceil(at.x + half.width)));
    // Node space runs upwards and rows downwards, so y is mirrored: in a mask 960 high, a bite at
    // y 700 with a half height of 20 covers rows 240 to 279.
    const int row0 = std::max(0, static_cast<int>(std::floor(height - at.y - half.height)));
    const int row1 = std::min(height, static_cast<int>(std::ceil(height - at.y + half.height)));
    for (int row = row0; row < row1; ++row) {
        const float dy = at.y - (height - row - 0.5f);  // down from the bite's centre
        // Rounding outwards can bring in pixels whose centre lies just outside the bite; skipping
        // them keeps the sample point within the picture.
        if (std::fabs(dy) > half.height) continue;
        for (int x = x0; x < x1; ++x) {
            const float dx = x + 0.5f - at.x;
            if (std::fabs(dx) > half.width) continue;
            // Dividing by the scale leads back to the unscaled picture: a bite 40 wide at 0.85 has
            // a half width of 17, so a pixel 16.5 left of the centre samples at about 0.59.
            const Vec2 inBite((dx + half.width) / scale, (dy + half.height) / scale);
            // Pixels are only ever set here, never cleared, so overlapping bites add up.
            if (bite->sampleAlpha(inBite) > kBiteAlphaThreshold)
                alpha[size_t(row) * width + x] = 255;
        }
    }
}

engine::ClippingNode* makeClipper(engine::Layer* stencil) {
    engine::ClippingNode* clipper = engine::ClippingNode::create(stencil);
    clipper->setAlphaThreshold(kBiteAlphaThreshold);
    // Inverted, the clipper hides its content where the stencil passes the alpha test, so an empty
    // mask leaves the food whole.
    clipper->setInverted(true);
    return clipper;
}
}  // namespace

EatSprite* EatSprite::create() {
    return engine::createAutoreleased<EatSprite>([](EatSprite* node) { return node->init(); });
}

// The listener and the scheduled check both call back through a captured this, so neither may
// outlast the node.
EatSprite::~EatSprite() {
    if (_touchListener)
        Director::getInstance()->getEventDispatcher()->removeEventListener(_touchListener.get());
    unschedule(kCheckKey);
}

bool EatSprite::init() {
    if (!Node::init()) return false;
    setContentSize(Director::getInstance()->getWinSize());
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0, 0));
    setPosition(0, 0);
    _upStencil = engine::Layer::create();
    _upClipper = makeClipper(_upStencil);
    addChild(_upClipper, kUpClipperZ);
    _downStencil = engine::Layer::create();
    _downClipper = makeClipper(_downStencil);
    addChild(_downClipper, kDownClipperZ);
    _upMask = addMask(this, _upStencil);
    _downMask = addMask(this, _downStencil);
    // Without both masks init fails, which is why stampBite and reset use them unchecked.
    return _upMask && _downMask;
}

void EatSprite::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    engine::EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!_touchListener) {
        _touchListener.reset(engine::TouchListener::create());
        _touchListener->setSwallowTouches(false);
        _touchListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
            return onTouchBegin(t, e);
        };
        _touchListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) {
            onTouchEnded(t, e);
        };
    }
    // Removed before it is added, so entering again never leaves the listener registered twice.
    dispatcher->removeEventListener(_touchListener.get());
    dispatcher->addEventListenerWithSceneGraphPriority(_touchListener.get(), this);
    scheduleCheck();
}

// Bites stop as soon as the exit begins; the listener object is kept for the next entry.
void EatSprite::onExitTransitionDidStart() {
    if (_touchListener)
        Director::getInstance()->getEventDispatcher()->removeEventListener(_touchListener.get());
    Node::onExitTransitionDidStart();
}

void EatSprite::scheduleCheck() {
    if (!_checkEnable) return;
    schedule([this](float elapsed) { checkEatStatus(elapsed); }, kCheckIntervalSec, kCheckKey);
}

void EatSprite::addSprite(Sprite* sprite) {
    if (!sprite) return;
    // The list serves the hit test and CloneSprite, while the clipper does the drawing.
    _sprites.emplace_back(sprite);
    _upClipper->addChild(sprite);
}

// Tints the given sprite itself, so adding it twice would darken it twice. It does not join the
// list, so touches are not tested against it.
void EatSprite::addDownSprite(Sprite* sprite) {
    if (!sprite) return;
    sprite->setColor(shaded(sprite->getColor()));
    _downClipper->addChild(sprite);
}

// Each copy takes over the placement its original has now; later moves of the original are not
// followed, and a second call would add a second set.
void EatSprite::CloneSprite() {
    for (const engine::Retained<Sprite>& sprite : _sprites) {
        Sprite* copy = Sprite::createWithSpriteFrame(sprite->getSpriteFrame());
        if (!copy) continue;  // an empty picture has nothing to darken
        copy->setPosition(sprite->getPosition());
        copy->setRotation(sprite->getRotation());
        copy->setScale(sprite->getScaleX(), sprite->getScaleY());
        copy->setAnchorPoint(sprite->getAnchorPoint());
        copy->setColor(shaded(sprite->getColor()));
        _downClipper->addChild(copy);
    }
}

bool EatSprite::onTouchBegin(engine::Touch* touch, engine::Event*) {
    if (!_enable) return false;
    const Vec2 location = touch->getLocation();
    if (isBitten(convertToNodeSpace(location))) return false;
    for (const engine::Retained<Sprite>& sprite : _sprites) {
        if (!showsFoodAt(sprite.get(), location)) continue;
        Node* parent = getParent();
        if (parent && !_particleFile.empty()) {
            engine::ParticleSystem* crumbs = engine::ParticleSystem::create(_particleFile);
            // Gone once its burst has played, so a long meal does not pile up dead emitters.
            crumbs->setAutoRemoveOnFinish(true);
            crumbs->setPosition(parent->convertToNodeSpace(location));
            parent->addChild(crumbs, kParticleZ);
        }
        if (_touchCallback) _touchCallback();
        return true;
    }
    return false;
}

bool EatSprite::isBitten(const Vec2& point) const {
    // The holes' mask: the darker rim round each hole is still food. Its pixels count from
    // the top; marked ones are fully set.
    return _downMask->sampleAlpha(Vec2(point.x, _downMask->getPixelsHigh() - point.y)) > 0.5f;
}

bool EatSprite::showsFoodAt(Sprite* sprite, const Vec2& location) {
    const Vec2 local = sprite->convertToNodeSpace(location);
    const engine::Size& size = sprite->getContentSize();
    if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height) return false;
    // Only where food is drawn: a whole-screen capture is mostly empty cloth.
    engine::Texture* picture = sprite->getTexture();
    if (!picture || size.width <= 0 || size.height <= 0) return false;
    const Vec2 pixel(local.x * picture->getPixelsWide() / size.width,
                     (size.height - local.y) * picture->getPixelsHigh() / size.height);
    return picture->sampleAlpha(pixel) * 255 > kVisibleAlpha;
}

void EatSprite::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!_soundFile.empty()) {
        engine::AudioPlayer::getInstance()->playEffect(_soundFile, false, 1.0f, 0.0f, 1.0f);
    }
    if (_biteImage.empty()) return;
    engine::Texture* bite = engine::TextureCache::getInstance()->addImage(_biteImage);
    if (!bite) return;  // missing: logged once by the cache
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    stampBite(_upMask, bite, p, 1.0f);
    // Both stamps share a centre: a bite 40 wide leaves a hole 34 wide with a rim of 3 on either
    // side.
    stampBite(_downMask, bite, p, kHoleScale);
}

void EatSprite::checkEatStatus(float) {
    if (!_enable) return;
    const engine::Size& size = getContentSize();
    // The clippers need a stencil buffer in the target.
    engine::RenderTarget* target = engine::RenderTarget::create(
        static_cast<int>(size.width), static_cast<int>(size.height), true);
    if (!target) return;
    target->begin();
    target->visit(this);
    target->end();
    // The darker rims still count as food, so the share grows with the holes rather than with the
    // full bites.
    const uint32_t count = calcute(target->newImage());
    // Zero means that no reference has been taken yet, so this count becomes it and nothing is
    // reported.
    if (_totalPixels == 0) {
        _totalPixels = count == 0 ? 1 : count;  // never a division by zero later
        return;
    }
    // Stored before the callback runs, so getEatPercentage agrees with the reported share. With a
    // reference of 80000 and 16000 left, both give 0.8.
    _currentPixels = count;
    if (_percentCallback) {
        _percentCallback(static_cast<float>(1.0 - static_cast<double>(_currentPixels) /
                                                      static_cast<double>(_totalPixels)));
    }
}

uint32_t EatSprite::calcute(const engine::Image& image) {
    const std::vector<uint8_t>& pixels = image.getPixels();
    uint32_t count = 0;
    // Four bytes a pixel with alpha last; an empty image gives 0.
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const bool black = pixels[i] == 0 && pixels[i + 1] == 0 && pixels[i + 2] == 0;
        if (pixels[i + 3] > kVisibleAlpha && !black) ++count;
    }
    return count;
}

float EatSprite::getEatPercentage() const {
    if (_totalPixels == 0) return 0;
    return static_cast<float>(1.0 - static_cast<double>(_currentPixels) / _totalPixels);
}

void EatSprite::reset() {
    for (engine::Texture* mask : {_upMask, _downMask}) {
        std::vector<uint8_t>& alpha = mask->editAlpha();
        std::fill(alpha.begin(), alpha.end(), 0);
    }
    // Dropping the running check and scheduling it anew gives the new reference a full interval,
    // instead of whatever was left of the old one.
    unscheduleAllCallbacks();
    _totalPixels = 0;
    _currentPixels = 0;
    scheduleCheck();
}
