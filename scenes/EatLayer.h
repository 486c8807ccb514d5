#pragma once

#include <optional>
#include <set>

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"
#include "framework/GameBaseScene.h"
#include "widgets/ToolSpriteDelegate.h"

namespace engine {
class Event;
class Ref;
class Scene;
class Sprite;
class Touch;
}  // namespace engine
class EatSprite;
class ShadeSprite;
class SpriteButton;

/// The last screen of a round: the decorated food, captured into "eat.png", is eaten bite by
/// bite on its plate; holding the cup drinks. Past 78 % eaten, eat again drops into the middle
/// and next starts a new round at step one.
class EatLayer : public GameBaseScene, public ToolSpriteDelegate {
public:
    static engine::Scene* createScene();
    static EatLayer* create();

    bool init() override;
    void onExit() override;
    void onNegativeClick(void* userData) override;
    void onPositiveClick(void* userData) override;

    /// 0.2 s after the screen started: the bite mask over the saved dish picture.
    void getScribbleCallback(float elapsed);
    void backBtnCallback(engine::Ref* sender);
    void homeBtnCallback(engine::Ref* sender);
    void resetBtnCallback(engine::Ref* sender);
    void nextBtnCallback(engine::Ref* sender);

    EatSprite* getEatSprite() const { return _eatSprite; }
    ShadeSprite* getDrink() const { return _drink; }

private:
    void addDrink();
    void captureDish();
    /// The captured dish on screen at once, easing from where the decoration showed the food
    /// to where `framing` moved it in the capture.
    void serveDish(const std::optional<engine::AffineTransform>& framing);
    /// The bite mask's report: the meal ends strictly above 78 %.
    void onEatenShare(float share);
    /// The meal is eaten: stars and a cheer.
    void celebrate();
    bool onCupTouchBegan(engine::Touch* touch, engine::Event* event);
    void onCupTouchEnded(engine::Touch* touch, engine::Event* event);
    void stopDrinking();
    void moveResetButton(float dy);

    engine::Sprite* _bg = nullptr;
    engine::Sprite* _cup = nullptr;
    ShadeSprite* _drink = nullptr;
    engine::Sprite* _plate = nullptr;
    EatSprite* _eatSprite = nullptr;
    SpriteButton* _backBtn = nullptr;
    SpriteButton* _homeBtn = nullptr;
    SpriteButton* _resetBtn = nullptr;
    SpriteButton* _nextBtn = nullptr;
    /// The dish as captured: eaten from memory, so neither a failed write of "eat.png" nor a
    /// second game writing the same folder changes the meal.
    engine::Image _dish;
    /// The dish until the bite mask takes it over.
    engine::Sprite* _servedDish = nullptr;
    /// The fingers that came down on the cup and are still held: each touch's own start
    /// decides what its end does.
    std::set<int> _drinkingTouches;
};
