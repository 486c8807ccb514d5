#pragma once

#include <map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Retained.h"
#include "scenes/CookingStep.h"
#include "widgets/ToolSprite.h"
#include "widgets/ToolSpriteDelegate.h"

namespace engine {
class KeyboardListener;
class Ref;
class Scene;
class Sprite;
class Touch;
}  // namespace engine
class ToolSprite;

/// Step one: three eggs cracked into the bowl in any order, then pepper and salt shaken in,
/// then whisking until the mixture is done; the bowl flies off to step two.
class MakeStepOneLayer : public CookingStep, public ToolSpriteDelegate {
public:
    static engine::Scene* createScene();
    static MakeStepOneLayer* create();

    MakeStepOneLayer();
    ~MakeStepOneLayer() override;
    void onEnterTransitionDidFinish() override;
    bool init() override;

    void onTouchDown(ToolSprite* tool, engine::Touch* touch) override;
    void onTouchMoveInRect(ToolSprite* tool, engine::Touch* touch, const engine::Rect& rect,
                           int index) override;
    void onTouchUp(ToolSprite* tool, engine::Touch* touch) override;
    void onTouchMoveOutRect(ToolSprite* tool, engine::Touch* touch) override;

    void showEgg();
    void showTool();
    void showWhisk();
    void showHand();

private:
    void crackEgg(ToolSprite* egg);
    void addYolk(int tag);
    void shake(ToolSprite* shaker);
    void addPile(int tag);
    void whisk(ToolSprite* whisk);
    void finish();
    void countIngredient();
    void removeHand();
    engine::Vec2 bowlPoint(const engine::Vec2& local) const;

    ToolSprite* _salt = nullptr;
    ToolSprite* _pepper = nullptr;
    engine::Sprite* _bowl = nullptr;
    engine::Sprite* _hand = nullptr;
    std::vector<engine::Retained<ToolSprite>> _eggs;
    ToolSprite* _whisk = nullptr;
    int _ingredientCount = 0;
    /// Where each tool was picked up: two fingers may hold two tools at once.
    std::map<const ToolSprite*, engine::Vec2> _touchDownPos;
    engine::Sprite* _mix = nullptr;
    int _whiskCount = 0;
    bool _canPlayStirSound = true;
};
