#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Retained.h"
#include "engine/events/TouchListener.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace engine {
class ClippingNode;
class Event;
class Image;
class Layer;
class Texture;
class Touch;
}  // namespace engine

/// Pictures eaten bite by bite. A touch that starts on food not yet eaten bites where the
/// finger is lifted, leaving a darker rim (bites are drawn into one mask a stencil, so a frame
/// costs the same after any number of them); every 2 s the node renders itself off-screen, counts
/// what is still there and reports the eaten share (0 untouched, 1 all gone) to `_percentCallback`.
class EatSprite : public engine::Node {
public:
    static EatSprite* create();
    ~EatSprite() override;

    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    bool init() override;
    /// A food picture, positioned in this node's coordinates.
    virtual void addSprite(engine::Sprite* sprite);
    /// A picture for the rims, darkened to 0.8.
    virtual void addDownSprite(engine::Sprite* sprite);
    /// The periodic count: the first after (re)starting records the reference, later ones report.
    virtual void checkEatStatus(float elapsed);
    /// The food whole again; the next check measures a new reference.
    virtual void reset();
    virtual bool getEnable() const { return _enable; }
    /// Off: no bites and no reports.
    virtual void setEnable(bool enable) { _enable = enable; }
    virtual bool getCheckEnable() const { return _checkEnable; }
    /// Takes effect at the next entry or reset.
    virtual void setCheckEnable(bool enable) { _checkEnable = enable; }
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual bool onTouchBegin(engine::Touch* touch, engine::Event* event);

    /// Darker copies of the food pictures for the rims; call after adding them.
    void CloneSprite();
    /// Pixels that are visibly there: alpha above 10 and not pure black.
    static uint32_t calcute(const engine::Image& image);
    /// The share eaten at the last check; meaningful once a check has reported.
    float getEatPercentage() const;

    std::string _biteImage;
    std::string _particleFile;
    std::string _soundFile;
    std::function<void(float)> _percentCallback;
    std::function<void()> _touchCallback;

private:
    void scheduleCheck();
    /// Whether a bite has left a hole at `point` (this node's coordinates).
    bool isBitten(const engine::Vec2& point) const;
    /// Whether `sprite` shows food under the world point `location`.
    static bool showsFoodAt(engine::Sprite* sprite, const engine::Vec2& location);

    bool _enable = true;
    bool _checkEnable = true;
    engine::Layer* _upStencil = nullptr;
    engine::Layer* _downStencil = nullptr;
    std::vector<engine::Retained<engine::Sprite>> _sprites;
    engine::Retained<engine::TouchListener> _touchListener;
    uint32_t _totalPixels = 0;
    uint32_t _currentPixels = 0;
    engine::ClippingNode* _upClipper = nullptr;
    engine::ClippingNode* _downClipper = nullptr;
    /// The bites so far, full size and scaled to the hole: the one picture of each stencil.
    engine::Texture* _upMask = nullptr;
    engine::Texture* _downMask = nullptr;
};
