#pragma once

#include <map>
#include "engine/base/Geometry.h"
#include "scenes/CookingStep.h"
#include "widgets/ToolSpriteDelegate.h"

namespace engine {
class KeyboardListener;
class Ref;
class Scene;
class Sprite;
class Touch;
}  // namespace engine
class ToolSprite;

/// Step two: the stove and pan arrive, the oil, the butter and the beaten egg go into the pan
/// in this order, the egg fries and slides out to step three.
class MakeStepTwoLayer : public CookingStep, public ToolSpriteDelegate {
public:
    static engine::Scene* createScene();
    static MakeStepTwoLayer* create();

    void onEnterTransitionDidFinish() override;
    bool init() override;

    void onTouchDown(ToolSprite* tool, engine::Touch* touch) override;
    void onTouchMoveInRect(ToolSprite* tool, engine::Touch* touch, const engine::Rect& rect,
                           int index) override;
    void onTouchUp(ToolSprite* tool, engine::Touch* touch) override;
    void onTouchMoveOutRect(ToolSprite* tool, engine::Touch* touch) override;

    void showFire();
    void showPot();
    void showOil();
    void showButter();
    void showBowl();

private:
    void slideIn(ToolSprite* tool, float byX);
    void addOil(ToolSprite* oil);
    void pourOil(ToolSprite* oil);
    void onDropFallen(int index);
    void addButter(ToolSprite* butter);
    void meltButter();
    void pourEgg(ToolSprite* bowl);
    void fry();
    engine::Vec2 panPoint(const engine::Vec2& local) const;

    ToolSprite* _butter = nullptr;
    ToolSprite* _oil = nullptr;
    ToolSprite* _bowl = nullptr;
    engine::Sprite* _stove = nullptr;
    engine::Sprite* _fire = nullptr;
    engine::Sprite* _pot = nullptr;
    engine::Sprite* _friedEgg = nullptr;
    /// Where each tool was picked up: two fingers may hold two tools at once.
    std::map<const ToolSprite*, engine::Vec2> _touchDownPos;
    engine::Sprite* _pourBottle = nullptr;  // the tilted bottle the drops fall from
    engine::Sprite* _oilPool = nullptr;
};
