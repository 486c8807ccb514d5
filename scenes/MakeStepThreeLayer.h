#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"
#include "scenes/CookingStep.h"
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
class MakeStepThreeLayer : public CookingStep, public ToolSpriteDelegate {
public:
    static engine::Scene* createScene();
    static MakeStepThreeLayer* create();

    /// The arrival of the omelette and the strip.
    void onEnterTransitionDidFinish() override;
    bool init() override;

    /// The strip's item-click callback.
    void onUnitCallback(int tag, engine::MenuItem* item, int index);
    void nextBtnCallback(engine::Ref* sender);

protected:
    /// Where filling `index` flies onto the omelette (omelette coordinates).
    static engine::Vec2 landingPoint(int index);
    void landFilling(int index, const engine::Vec2& point);
    void setUpRolling();
    void onRollMoved(const engine::Vec2& delta);
    void roll();
    /// The fillings the roll kept go with it to the decoration.
    void handOverFillings();

    UnitScrollView* _unitScrollView = nullptr;
    engine::Sprite* _stripFrame = nullptr;
    engine::Sprite* _selectBg = nullptr;
    engine::Sprite* _omelette = nullptr;
    engine::Sprite* _finger = nullptr;
    engine::Sprite* _rolledOmelette = nullptr;
    SpriteButton* _nextBtn = nullptr;
    /// Choosing fillings from the strip; next sends it away for good (no filling lands after);
    /// then each swipe waits for the hop before it; rolled, next leads on.
    enum class Phase { kChoosing, kStripLeaving, kReady, kHopping, kRolled };
    Phase _phase = Phase::kChoosing;
    int _rollCount = 0;
};
