#include "scenes/EatLayer.h"

// The eating screen:
// [SECTION] layout
// [SECTION] files
// [SECTION] timings and the end of the meal
// [SECTION] building the screen
// [SECTION] the drink
// [SECTION] the dish and the bites
// [SECTION] buttons and the dialog's answers

#include <optional>
#include <string>
#include <utility>

#include "engine/actions/BounceOut.h"
#include "engine/actions/ElasticOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/SineIn.h"
#include "engine/actions/SineOut.h"
#include "engine/actions/Spawn.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchListener.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/AudioHelp.h"
#include "framework/SpriteButton.h"
#include "scenes/DecorateLayer.h"
#include "scenes/DishFraming.h"
#include "scenes/EatSprite.h"
#include "scenes/HomeScene.h"
#include "scenes/IdleNudge.h"
#include "scenes/MakeStepOneLayer.h"
#include "scenes/Placement.h"
#include "scenes/QuestionDialog.h"
#include "scenes/ScreenParts.h"
#include "scenes/ShadeSprite.h"

using engine::AffineTransform;
using engine::Director;
using engine::Image;
using engine::Rect;
using engine::Sprite;
using engine::Vec2;

namespace {

// [SECTION] layout --------------------------------------------------------------------------------
const int kPlateZ = 2;
const Vec2 kCupOnBackground(192, 504);  // where the cup stands, in the background's picture
// A vase on a wall shelf, left of where next comes: its lower-left corner in the background's
// picture. The decoration screen's strip lies over that wall, so only this screen shows it.
const char* const kVase = "decoration/vase.png";
const Vec2 kVaseOnBackground(24, 798);
// The dish picture is the whole visible area, centred on the design area.
const Placement kDish = {nullptr, 320, 480, {0.5f, 0.5f}, kBorderNone, kBorderNone};
// Nothing of the food may hide behind eat again, so the capture keeps it this far from where
// the button stops: the dish is drawn filtered, and up to half a unit off its capture where
// the visible size is fractional.
const float kFoodClearOfButton = 2;
const int kEatSpriteZ = 20;

struct ButtonRow {
    Placement place;
    int z;
};
const ButtonRow kBackButton = {{"ui/btn_back.png", 10, 110, {0, 0}, kBorderLeft, kBorderBottom}, 0};
const ButtonRow kHomeButton = {{"ui/btn_home.png", 10, 110, {1, 0}, kBorderRight, kBorderBottom},
                               0};
// Out of sight above the design area until the meal is eaten.
const ButtonRow kResetButton = {
    {"ui/btn_reset.png", 320, 1480, {0.5f, 0.5f}, kBorderNone, kBorderNone}, 100};
const ButtonRow kNextButton = {{"ui/btn_next.png", 10, 10, {1, 1}, kBorderRight, kBorderTop}, 100};

// [SECTION] files ---------------------------------------------------------------------------------
// The dish picture written into the writable directory, and the packaged bite mask: two
// different files of the same name, looked up separately.
const char* const kDishFile = "eat.png";
const char* const kBiteMask = "eat.png";
const char* const kBiteParticles = "biting.plist";
const char* const kChewSound = "sound/eating.mp3";
const char* const kDrinkSound = "drink.mp3";
const char* const kCelebrationStars = "star.plist";
const int kCelebrationZ = 30;
const float kSideStarsX = 170;  // from the plate's middle, either side

// [SECTION] timings and the end of the meal -------------------------------------------------------
const float kBiteMaskDelaySec = 0.2f;
const double kMealEatenShare = 0.78;
const float kResetButtonTravel = 1000;
const float kResetButtonMoveSec = 1.0f;
// The eat-again button's own move, in or out: a press while it runs is taken and ignored.
const int kResetButtonMoveTag = 1;

/// The decorated food drawn into `target`, moved by `framing` after its own transforms.
Image drawFood(engine::RenderTarget* target, const AffineTransform& framing) {
    const engine::Node* parent = decorationLayer->getParent();
    target->begin();
    decorationLayer->visit(
        engine::Renderer::getInstance(),
        framing.concat(parent ? parent->getNodeToWorldTransform() : AffineTransform::IDENTITY));
    target->end();
    return target->newImage();
}

/// `node` alone drawn into `target`, where its parent puts it.
Image drawAlone(engine::RenderTarget* target, engine::Node* node) {
    target->begin();
    target->visit(node);
    target->end();
    return target->newImage();
}

}  // namespace

// [SECTION] building the screen -------------------------------------------------------------------

engine::Scene* EatLayer::createScene() {
    return screenparts::sceneOf<EatLayer>();
}

EatLayer* EatLayer::create() {
    return engine::createAutoreleased<EatLayer>([](EatLayer* layer) { return layer->init(); });
}

bool EatLayer::init() {
    if (!engine::Layer::init()) return false;
    _bg = screenparts::kTableBackground.createSprite();
    addChild(_bg, 0);
    if (Sprite* vase = Sprite::create(kVase)) {
        vase->setAnchorPoint(Vec2());
        vase->setPosition(kVaseOnBackground);
        _bg->addChild(vase);
    }

    _plate = screenparts::kDefaultPlate.createSprite();
    addChild(_plate, kPlateZ);
    if (g_iPlateIndex != -1)
        _plate->setTexture(screenparts::decorationPicture("plate", g_iPlateIndex));

    if (g_iDrinkIndex != -1) addDrink();

    auto addButton = [this](const ButtonRow& row, void (EatLayer::*handler)(engine::Ref*)) {
        SpriteButton* button = SpriteButton::create(
            row.place.picture, [this, handler](engine::Ref* sender) { (this->*handler)(sender); },
            true, true);
        row.place.apply(button);
        addChild(button, row.z);
        return button;
    };
    _backBtn = addButton(kBackButton, &EatLayer::backBtnCallback);
    _homeBtn = addButton(kHomeButton, &EatLayer::homeBtnCallback);
    _resetBtn = addButton(kResetButton, &EatLayer::resetBtnCallback);
    _nextBtn = addButton(kNextButton, &EatLayer::nextBtnCallback);
    _nextBtn->setVisible(false);

    captureDish();  // after the buttons: the food is kept clear of eat again
    // The meal eaten: next, to a new round.
    addChild(IdleNudge::create([this]() -> engine::Node* {
        return _nextBtn && _nextBtn->isVisible() ? _nextBtn : nullptr;
    }));
    scheduleOnce([this](float elapsed) { getScribbleCallback(elapsed); }, kBiteMaskDelaySec,
                 "getScribbleCallback");
    return true;
}

// [SECTION] the drink -----------------------------------------------------------------------------

void EatLayer::addDrink() {
    // The drink is its own mask: full at first, it empties from the top.
    const std::string drink = screenparts::decorationPicture("drink", g_iDrinkIndex);
    _drink = ShadeSprite::create(drink, drink, Vec2(0, 0), Vec2(0, 0), kShadeActionDown);
    _cup = screenparts::cupWith(g_iDrinkIndex, _drink);
    _cup->setAnchorPoint(Vec2(0.5f, 0));
    _cup->setPosition(convertToNodeSpace(_bg->convertToWorldSpace(kCupOnBackground)));
    addChild(_cup, 0);

    // Claims every touch, so lifting any finger stops the drinking.
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
        return onCupTouchBegan(t, e);
    };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onCupTouchEnded(t, e); };
    listener->onTouchCancelled = listener->onTouchEnded;
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          _cup);
}

bool EatLayer::onCupTouchBegan(engine::Touch* touch, engine::Event*) {
    if (_drink && _cup->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation()))) {
        const bool firstFinger = _drinkingTouches.empty();
        _drinkingTouches.insert(touch->getId());
        _drink->resumAction();
        if (firstFinger) {
            // The slot may still hold a loop of an earlier screen that was stopped at the
            // player directly (the frying's fire); the drink takes it over, so it is heard.
            AudioHelp::getInstance()->stopLoofEffect();
            AudioHelp::getInstance()->playLoofEffect(kDrinkSound);
        }
    }
    return true;
}

void EatLayer::onCupTouchEnded(engine::Touch* touch, engine::Event*) {
    // A bite elsewhere keeps its chewing sound, and the drink while another finger holds it.
    if (_drinkingTouches.erase(touch->getId()) == 0 || !_drinkingTouches.empty()) return;
    stopDrinking();
}

void EatLayer::stopDrinking() {
    if (_drink) _drink->pasuAction();
    // Through the slot first, so the next hold can start the drinking sound again.
    AudioHelp::getInstance()->stopLoofEffect();
    engine::AudioPlayer::getInstance()->stopAllEffects();
}

void EatLayer::onExit() {
    // A finger still on the cup is not heard of again once the screen has gone.
    if (!_drinkingTouches.empty()) {
        _drinkingTouches.clear();
        stopDrinking();
    }
    GameBaseScene::onExit();
}

// [SECTION] the dish and the bites ----------------------------------------------------------------

void EatLayer::captureDish() {
    if (!decorationLayer) {
        engine::Log::print("nothing to eat: there is no decorated food");
        return;
    }
    const engine::Size visible = Director::getInstance()->getVisibleSize();
    engine::RenderTarget* target = engine::RenderTarget::create(static_cast<int>(visible.width),
                                                                static_cast<int>(visible.height));
    if (!target) return;
    _dish = drawFood(target, AffineTransform::IDENTITY);
    std::optional<AffineTransform> framing;
    if (_resetBtn && !_dish.isEmpty()) {
        const Rect out = _resetBtn->getBoundingBox();  // eat again stops 1000 lower
        const Rect clear(out.getMinX() - kFoodClearOfButton,
                         out.getMinY() - kResetButtonTravel - kFoodClearOfButton,
                         out.size.width + 2 * kFoodClearOfButton,
                         out.size.height + 2 * kFoodClearOfButton);
        const Image plate = drawAlone(target, _plate);
        const float middleY = _plate->getBoundingBox().getMidY();
        framing = dishframing::framingOf(_dish, clear, dishframing::rimOf(plate, middleY));
        if (framing) _dish = drawFood(target, *framing);
    }
    // A failed write is one log line; the meal goes on from the picture in memory.
    if (!_dish.isEmpty()) engine::RenderTarget::saveToFile(_dish, kDishFile);
    serveDish(framing);
}

void EatLayer::serveDish(const std::optional<AffineTransform>& framing) {
    engine::Texture* picture = engine::Texture::createWithImage(std::move(_dish));
    _dish = engine::Image();
    if (!picture) return;  // nothing was captured: logged, and nothing to eat
    _servedDish = Sprite::createWithTexture(picture);
    kDish.apply(_servedDish);
    addChild(_servedDish, kEatSpriteZ);
    if (!framing) return;
    // Shown first where the decoration left the food, then eased to where it is eaten: the
    // framing p' = s * p + t undone about the sprite's centre.
    const float s = framing->a;
    const Vec2 centre = _servedDish->getPosition();
    _servedDish->setPosition((centre - Vec2(framing->tx, framing->ty)) * (1 / s));
    _servedDish->setScale(1 / s);
    _servedDish->runAction(engine::SineOut::create(
        engine::Spawn::create({engine::MoveTo::create(kBiteMaskDelaySec, centre),
                               engine::ScaleTo::create(kBiteMaskDelaySec, 1)})));
}

void EatLayer::getScribbleCallback(float) {
    if (!_servedDish) return;
    // The bite mask takes over the dish, now at rest where it is eaten.
    Sprite* dish = Sprite::createWithTexture(_servedDish->getTexture());
    _servedDish->removeFromParent();
    _servedDish = nullptr;
    kDish.apply(dish);

    _eatSprite = EatSprite::create();
    _eatSprite->_biteImage = kBiteMask;
    _eatSprite->_particleFile = kBiteParticles;
    _eatSprite->_soundFile = kChewSound;
    _eatSprite->addSprite(dish);
    _eatSprite->setEnable(true);
    _eatSprite->setCheckEnable(true);
    _eatSprite->CloneSprite();
    addChild(_eatSprite, kEatSpriteZ);
    _eatSprite->_percentCallback = [this](float share) { onEatenShare(share); };
}

void EatLayer::onEatenShare(float share) {
    engine::Log::print("%f", share);
    if (!(static_cast<double>(share) > kMealEatenShare)) return;
    _eatSprite->setEnable(false);
    celebrate();
    _resetBtn->setEnable(true);
    moveResetButton(-kResetButtonTravel);
    // Next pops up rather than appearing.
    _nextBtn->setVisible(true);
    _nextBtn->setScale(0);
    _nextBtn->runAction(engine::ElasticOut::create(engine::ScaleTo::create(0.5f, 1), 0.4f));
}

void EatLayer::celebrate() {
    // Stars over the empty plate, above what is left of the food, and a cheer.
    const Vec2 middle =
        convertToNodeSpace(_plate->convertToWorldSpace(screenparts::localCentreOf(_plate)));
    for (float side : {-1.0f, 0.0f, 1.0f})
        screenparts::addBurst(this, screenparts::kStars, middle + Vec2(side * kSideStarsX, 0),
                              kCelebrationZ);
    AudioHelp::getInstance()->playCongratulationEffect();
}

// [SECTION] buttons and the dialog's answers ------------------------------------------------------

void EatLayer::moveResetButton(float dy) {
    // It drops in with a bounce and leaves picking up speed.
    engine::FiniteTimeAction* travel = engine::MoveBy::create(kResetButtonMoveSec, Vec2(0, dy));
    engine::Action* move = dy < 0 ? static_cast<engine::Action*>(engine::BounceOut::create(travel))
                                  : engine::SineIn::create(travel);
    move->setTag(kResetButtonMoveTag);
    _resetBtn->runAction(move);
}

void EatLayer::resetBtnCallback(engine::Ref*) {
    // Still under the finger as it leaves: a second tap would send it another 1000 up, out
    // of reach of the next meal's drop.
    if (_resetBtn->getActionByTag(kResetButtonMoveTag)) return;
    AudioHelp::getInstance()->playEffect(screenparts::kButtonSound);
    _nextBtn->setVisible(false);
    if (_eatSprite) {
        _eatSprite->setEnable(true);
        _eatSprite->reset();
    }
    if (_drink) _drink->resetScrSprite();
    moveResetButton(kResetButtonTravel);
}

void EatLayer::backBtnCallback(engine::Ref*) {
    AudioHelp::getInstance()->playEffect(screenparts::kButtonSound);
    Director::getInstance()->popScene();
}

void EatLayer::homeBtnCallback(engine::Ref*) {
    AudioHelp::getInstance()->playEffect(screenparts::kButtonSound);
    questiondialog::show(this, questiondialog::kStartOverQuestion,
                         questiondialog::Question::kStartOverToRoot);
}

void EatLayer::onPositiveClick(void* userData) {
    if (questiondialog::questionOf(userData) != questiondialog::Question::kStartOverToRoot) return;
    Director::getInstance()->popToRootScene();
    Director::getInstance()->replaceScene(HomeScene::createScene());
}

void EatLayer::onNegativeClick(void*) {}

void EatLayer::nextBtnCallback(engine::Ref*) {
    AudioHelp::getInstance()->playEffect(screenparts::kButtonSound);
    Director::getInstance()->popToRootScene();
    Director::getInstance()->replaceScene(MakeStepOneLayer::createScene());
}
