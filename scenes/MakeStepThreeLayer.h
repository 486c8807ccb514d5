#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"
#include "framework/GameBaseScene.h"
#include "widgets/ToolSpriteDelegate.h"

namespace engine {
class Event;
class KeyboardListener;
class MenuItem;
class Ref;
class Sprite;
}  // namespace engine
class SpriteButton;
class UnitScrollView;

/// Step three: fillings tapped from a strip fly onto the flat omelette (the first two lie
/// fixed, the others can be dragged on it); after next, four vertical swipes roll it, keeping
/// only the fillings on its lower part.
class MakeStepThreeLayer : public GameBaseScene, public ToolSpriteDelegate {
public:
    static engine::Scene* createScene();
    static MakeStepThreeLayer* create();

    /// The arrival of the omelette and the strip.
    void onEnterTransitionDidFinish() override;
    bool init() override;
    void onNegativeClick(void* data) override;
    void onPositiveClick(void* data) override;

    /// The strip's item-click callback.
    void onUnitCallback(int tag, engine::MenuItem* item, int index);
    void nextBtnCallback(engine::Ref* sender);
    void homeBtnCallback(engine::Ref* sender);

protected:
    /// The back key opens the same question as the home button.
    void onKeyBackDown() override;

    /// Where filling `index` flies onto the omelette (omelette coordinates).
    static engine::Vec2 landingPoint(int index);
    void landFilling(int index, const engine::Vec2& point);
    void setUpRolling();
    void onRollMoved(const engine::Vec2& delta);
    void roll();

    engine::KeyboardListener* _keyboardListener = nullptr;
    UnitScrollView* _unitScrollView = nullptr;
    engine::Sprite* _stripFrame = nullptr;
    engine::Sprite* _selectBg = nullptr;
    engine::Sprite* _omelette = nullptr;
    engine::Sprite* _finger = nullptr;
    engine::Sprite* _rolledOmelette = nullptr;
    SpriteButton* _nextBtn = nullptr;
    int _step = 1;
    bool _canRoll = true;
    int _rollCount = 0;
    bool _isRolling = false;
};
