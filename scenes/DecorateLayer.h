#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Retained.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "framework/GameBaseScene.h"
#include "scenes/QuestionDialog.h"
#include "widgets/ToolSpriteDelegate.h"

namespace engine {
class Event;
class FiniteTimeAction;
class KeyboardListener;
class MenuItem;
class Ref;
class Sprite;
}  // namespace engine
class SpriteButton;
class UnitScrollView;

/// Hand-over to the eating screen. `decorationLayer` holds the decorated food while a
/// decoration screen exists (null otherwise); the plate and drink indices are -1 for the
/// default plate and no drink, and keep their values until the next decoration screen is built.
extern engine::Layer* decorationLayer;
extern int g_iPlateIndex;
extern int g_iDrinkIndex;

/// A filling the child's roll kept: which one, and where it lies on step three's omelette.
struct KeptFilling {
    int index;
    engine::Vec2 point;
};
/// Hand-over from step three: the fillings its roll kept. The next decoration screen takes
/// them and serves that roll; without any it serves its own garnished one.
extern std::vector<KeptFilling> g_keptFillings;

/// The decoration screen: the rolled omelette is served on a plate; a drink, fruits and a
/// plate picked from a strip by category fly to their places. Next pushes the eating screen
/// on top, so this screen and its food stay alive underneath.
class DecorateLayer : public GameBaseScene, public ToolSpriteDelegate {
public:
    static engine::Scene* createScene();
    static DecorateLayer* create();

    /// Creates `decorationLayer`.
    DecorateLayer();
    /// Releases `decorationLayer` and sets it to null.
    ~DecorateLayer() override;
    /// The intro, on the first entry only.
    void onEnter() override;
    bool init() override;
    void onNegativeClick(void* data) override;
    void onPositiveClick(void* data) override;

    /// Flies the category buttons in (part of the intro).
    void btnAction();
    /// The sender's tag is its category: 0 drink, 1 fruit, 2 plate.
    void decBtnCallback(engine::Ref* sender);
    /// The strip's item-click callback.
    void onUnitCallback(int tag, engine::MenuItem* item, int index);
    void nextBtnCallback(engine::Ref* sender);
    void resetBtnCallback(engine::Ref* sender);

protected:
    void initUI();
    /// The back key asks whether to start over.
    void onKeyBackDown() override;
    void loadCategory(int category);
    void showDialog(questiondialog::Question number, const char* question);
    /// Runs `path` on the flying copy of a chosen item, then its landing.
    void fly(engine::Sprite* flying, engine::FiniteTimeAction* path, std::function<void()> land);
    /// Next takes a press once the food is served and nothing chosen is still in the air.
    void refreshNextBtn();
    void choosePlate(engine::MenuItem* item, int index);
    void chooseFruit(engine::MenuItem* item, int index);
    void chooseDrink(engine::MenuItem* item, int index);
    void landPlate(int index);
    void landFruit(int index, const engine::Vec2& point);
    void landDrink(int index);
    /// Dresses the bare food: the child's fillings under the roll's front, or the garnish.
    void dressFood();

    engine::KeyboardListener* _keyboardListener = nullptr;
    UnitScrollView* _unitScrollView = nullptr;
    engine::Sprite* _stripFrame = nullptr;
    SpriteButton* _nextBtn = nullptr;
    SpriteButton* _resetBtn = nullptr;
    engine::Sprite* _bg = nullptr;
    engine::Sprite* _drink = nullptr;
    engine::Sprite* _selectBg = nullptr;
    engine::Sprite* _plate = nullptr;
    engine::Sprite* _food = nullptr;
    std::vector<SpriteButton*> _categoryBtns;
    int _category = 0;
    bool _isFirstEnter = true;
    bool _isFoodServed = false;
    int _itemsInFlight = 0;
    /// The child's fillings this screen serves (taken from `g_keptFillings`).
    std::vector<KeptFilling> _fillings;
    /// The glow behind the open category's tab.
    engine::Sprite* _openTab = nullptr;
    /// The layer this screen put into `decorationLayer`.
    engine::Retained<engine::Layer> _decorationLayer;
};
