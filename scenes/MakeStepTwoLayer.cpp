#include "scenes/MakeStepTwoLayer.h"

// Step two, one short method a phase:
// [SECTION] tables: pictures, layout, timings
// [SECTION] building the screen and the arrival (stove, pan, flame, tools)
// [SECTION] picking up and dropping a tool
// [SECTION] oil: pouring in drops
// [SECTION] butter: melting
// [SECTION] the beaten egg: pouring, frying and the end of the step

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/AudioHelp.h"
#include "scenes/IdleNudge.h"
#include "scenes/MakeStepThreeLayer.h"
#include "scenes/Placement.h"
#include "scenes/ScreenParts.h"
#include "scenes/ToolReturn.h"
#include "scenes/ToolRow.h"
#include "widgets/ToolSprite.h"

using engine::Vec2;

// [SECTION] tables: pictures, layout, timings -------------------------------------------------

namespace {
// The rows below hand these to the tools, and onTouchMoveInRect picks the phase by them.
enum Tag { kOilTag = 0, kButterTag = 1, kBowlTag = 2 };

const char* const kStovePicture = "fry_egg/luzi.png";
const char* const kFirePicture = "fry_egg/fire.png";
const char* const kPotPicture = "fry_egg/pot.png";
const char* const kButterPicture = "fry_egg/butter.png";
const char* const kOilPicture = "fry_egg/oil.png";
const char* const kBowlPicture = "fry_egg/bowl.png";
const char* const kPouringBottle = "fry_egg/oil0.png";
const char* const kDropPicture = "fry_egg/oil1.png";
const char* const kPoolPictures[] = {"fry_egg/oil2.png", "fry_egg/oil3.png", "fry_egg/oil4.png"};
const char* const kMeltPictures[] = {"fry_egg/butter1.png", "fry_egg/butter2.png",
                                     "fry_egg/butter3.png", "fry_egg/butter4.png"};
const std::vector<std::string> kPourFrames = {"fry_egg/bowl1.png", "fry_egg/bowl2.png",
                                              "fry_egg/bowl3.png", "fry_egg/bowl4.png",
                                              "fry_egg/bowl5.png", "fry_egg/bowl6.png"};
const char* const kRawEgg = "fry_egg/egg.png";
const char* const kFryPictures[] = {"fry_egg/egg1.png", "fry_egg/egg2.png", "fry_egg/egg3.png"};
using screenparts::kStars;

const char* const kFireSound = "fire.mp3";
const char* const kPourOilSound = "pour oil.mp3";
const char* const kFrySound = "fry omelettes.mp3";

// Layout: design-area points, or pan points (in the pan picture's own coordinates).
const Vec2 kStoveStart(320, -469);  // below the screen; it rises by 1000
const Vec2 kStovePos(320, 531);
const Vec2 kBurnerAnchor(0.49f, 0.47f);  // the stove and the flame share the burner's centre
const Vec2 kPotAnchor(0.49f, 0.66f);     // the middle of the cooking surface
const Vec2 kOffScreen(1000, 1000);       // the pan waits up and to the right
const Vec2 kButterStart(1320, 890);
const Vec2 kOilStart(-880, 860);
const Vec2 kBowlStart(1540, 890);
const float kSlideBy = 1000;  // each tool slides this far to its resting place
const float kButterScale = 1.5f, kBowlScale = 1.5f;

const Vec2 kOilPourPoint(372, 663);  // pan point the bottle tips over
const float kOilPourScale = 2.0f;
const float kOilPourDegrees = -100;
const Vec2 kDropSpout(34, 31);  // in the pouring bottle's own coordinates
const Vec2 kDropAnchor(0.47f, 0.96f);
const Vec2 kDropFall(0, -50);
const int kDropCount = 7;
const Vec2 kPoolPoint(243, 442);
const Vec2 kButterPoint(238, 460);
const Vec2 kPourBowlPoint(218, 580);
const float kPourBowlScale = 0.6f;
// Keeps the bowl above the raw egg, which is added to the pan later at the default order.
const int kPourBowlZOrder = 10;
const Vec2 kEggPoint(236, 448);
const int kStarsZOrder = 30;

// Timings (seconds).
const float kStoveDelaySec = 0.1f, kStoveRiseSec = 1.0f, kStovePeriod = 1.5f;
// The turn outlasts the flight, so the pan arrives at 1.5 s but the flame follows only at 1.9 s.
const float kPotFlySec = 1.5f, kPotTurnSec = 1.9f;
const float kFireFadeSec = 1.0f;
const float kSlideInSec = 1.0f, kSlideInPeriod = 1.0f;
const float kOilToPanSec = 1.0f, kOilWaitSec = 0.2f, kOilTipSec = 0.5f;
const double kDropDelayStep = 0.25;
const float kDropFadeSec = 0.2f, kDropFallSec = 0.5f;
const float kPoolFadeSec = 0.5f;
const float kBottleOutSec = 0.5f, kBottleOutDegrees = 90;
const float kButterToPanSec = 0.5f, kButterFadeSec = 0.5f;
const float kMeltFadeSec = 0.5f, kMeltStepSec = 0.5f;
const float kPourFrameSec = 1.0f;
const float kPourBowlOutSec = 1.0f, kOutPeriod = 1.0f;
// Together 8.5 s from the bowl reaching the pan to fry(): 5 hidden, 1.5 fading in, 2 waiting.
const float kRawEggDelaySec = 5.0f, kRawEggFadeSec = 1.5f, kRawEggWaitSec = 2.0f;
const float kFryStepSec = 2.0f;
const float kFireOutSec = 0.3f;
const float kStarsDelaySec = 0.5f;
const Vec2 kLift(0, 100);
const float kLiftSec = 0.5f;
const float kSlideOutSec = 1.5f;

// Drop reports that change the pool: the third drop shows it, the fifth and seventh darken it.
const int kPoolShowsDrop = 2, kPoolSecondDrop = 4, kPoolLastDrop = 6;

// The tools, locked while they slide in but the oil, which may be taken on the way.
const ToolRow kButterRow = {kButterPicture, kButterStart, kButterTag, kButterScale};
const ToolRow kOilRow = {kOilPicture, kOilStart, kOilTag, 1, 0, false};
const ToolRow kBowlRow = {kBowlPicture, kBowlStart, kBowlTag, kBowlScale};

/// Turns `sprite` into the next stage `file` over `sec`.
engine::FiniteTimeAction* showPicture(engine::Sprite* sprite, const char* file, float sec) {
    return engine::Call::create([sprite, file, sec] { screenparts::crossfade(sprite, file, sec); });
}
}  // namespace

// [SECTION] building the screen and the arrival ----------------------------------------------

engine::Scene* MakeStepTwoLayer::createScene() {
    return screenparts::sceneOf<MakeStepTwoLayer>();
}

MakeStepTwoLayer* MakeStepTwoLayer::create() {
    return engine::createAutoreleased<MakeStepTwoLayer>(
        [](MakeStepTwoLayer* layer) { return layer->init(); });
}

bool MakeStepTwoLayer::init() {
    _friedEgg = nullptr;
    if (!engine::Layer::init()) return false;

    addChild(screenparts::kKitchenBackground.createSprite());

    _stove = engine::Sprite::create(kStovePicture);
    _stove->setPosition(screenparts::adapted(kStoveStart));
    _stove->setAnchorPoint(kBurnerAnchor);
    addChild(_stove);

    _fire = engine::Sprite::create(kFirePicture);
    _fire->setPosition(screenparts::adapted(kStovePos));
    _fire->setAnchorPoint(kBurnerAnchor);
    _fire->setOpacity(0);
    addChild(_fire);

    _pot = engine::Sprite::create(kPotPicture);
    _pot->setPosition(screenparts::adapted(kStovePos));
    _pot->setAnchorPoint(kPotAnchor);
    addChild(_pot);
    const engine::Rect panRect = _pot->getBoundingBox();
    _pot->setPosition(_pot->getPosition() + kOffScreen);

    ToolRow::addAll(this, {{_butter, kButterRow}, {_oil, kOilRow}, {_bowl, kBowlRow}}, panRect,
                    this);
    addHomeButtonAndBackKey();
    addChild(IdleNudge::create([this]() -> engine::Node* {
        return isDialogShown() ? nullptr : IdleNudge::firstReady({_oil, _butter, _bowl});
    }));
    return true;
}

void MakeStepTwoLayer::onEnterTransitionDidFinish() {
    GameBaseScene::onEnterTransitionDidFinish();
    showFire();
}

// Raises the stove, not the flame, which showPot lights later. The pan is sent in after 0.1 s of
// delay and 1 s of rising.
void MakeStepTwoLayer::showFire() {
    _stove->runAction(engine::Sequence::create(
        {engine::Delay::create(kStoveDelaySec),
         engine::ElasticOut::create(engine::MoveBy::create(kStoveRiseSec, Vec2(0, 1000)),
                                    kStovePeriod),
         engine::Call::create([this] { showPot(); })}));
}

void MakeStepTwoLayer::showPot() {
    _pot->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::MoveBy::create(kPotFlySec, -kOffScreen),
                                engine::RotateBy::create(kPotTurnSec, 360)}),
         engine::Call::create([this] {
             _fire->runAction(engine::FadeIn::create(kFireFadeSec));
             // The gas flickers: the crown swells and settles in small jumps held a few
             // frames each, so a wait redraws five frames a second, not sixty.
             engine::Sprite* fire = _fire;
             std::vector<engine::FiniteTimeAction*> flicker;
             for (const Vec2& scale :
                  {Vec2(1.025f, 1.01f), Vec2(0.99f, 1.02f), Vec2(1.01f, 0.985f), Vec2(1, 1)}) {
                 flicker.push_back(
                     engine::Call::create([fire, scale] { fire->setScale(scale.x, scale.y); }));
                 flicker.push_back(engine::Delay::create(0.2f));
             }
             _fire->runAction(engine::RepeatForever::create(engine::Sequence::create(flicker)));
             AudioHelp* audio = AudioHelp::getInstance();
             // The slot of the looping effect outlives the sound: the end of frying and the
             // home screen stop every effect at the player, which leaves it taken. Free it, so
             // the fire is heard in every round and not only in the first.
             audio->stopLoofEffect();
             audio->playLoofEffect(kFireSound);
             showOil();
         })}));
}

void MakeStepTwoLayer::slideIn(ToolSprite* tool, float byX) {
    tool->runAction(engine::Sequence::create(
        {engine::ElasticOut::create(engine::MoveBy::create(kSlideInSec, Vec2(byX, 0)),
                                    kSlideInPeriod),
         toolreturn::unlockAction(tool)}));
}

void MakeStepTwoLayer::showOil() {
    slideIn(_oil, kSlideBy);
}

void MakeStepTwoLayer::showButter() {
    slideIn(_butter, -kSlideBy);
}

void MakeStepTwoLayer::showBowl() {
    slideIn(_bowl, -kSlideBy);
}

// [SECTION] picking up and dropping a tool ---------------------------------------------------

void MakeStepTwoLayer::onTouchDown(ToolSprite* tool, engine::Touch*) {
    // Kept so that onTouchUp can send the tool back to where this touch found it; for the oil,
    // caught while sliding in, that may be a point on the way.
    const Vec2& at = _touchDownPos[tool] = tool->getPosition();
    engine::Log::print("%f, %f", at.x, at.y);
}

void MakeStepTwoLayer::onTouchUp(ToolSprite* tool, engine::Touch*) {
    engine::Log::print("%f, %f", tool->getPositionX(), tool->getPositionY());
    toolreturn::flyBack(tool, _touchDownPos[tool]);
}

void MakeStepTwoLayer::onTouchMoveOutRect(ToolSprite*, engine::Touch*) {}

// The phase starts as soon as the tool enters the rectangle, without waiting for the finger to
// lift.
void MakeStepTwoLayer::onTouchMoveInRect(ToolSprite* tool, engine::Touch*, const engine::Rect&,
                                         int) {
    switch (tool->getTag()) {
        case kOilTag:
            addOil(tool);
            break;
        case kButterTag:
            addButter(tool);
            break;
        case kBowlTag:
            pourEgg(tool);
            break;
        default:
            break;
    }
}

// Turns a pan point into a target for the tools, which are moved in this layer and not in the pan.
// The world position is used as a layer position, so the layer must stay unmoved and unscaled, and
// the pan must already be at rest.
Vec2 MakeStepTwoLayer::panPoint(const Vec2& local) const {
    return _pot->convertToWorldSpace(local);
}

// [SECTION] oil: pouring in drops ------------------------------------------------------------

void MakeStepTwoLayer::addOil(ToolSprite* oil) {
    // Cancelled first, because the finger may still be dragging the tool that the actions below
    // are about to move. Flight, wait and tip take 1 + 0.2 + 0.5 = 1.7 s before pourOil.
    oil->cancelEvent(true);
    oil->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::MoveTo::create(kOilToPanSec, panPoint(kOilPourPoint)),
                                engine::ScaleTo::create(kOilToPanSec, kOilPourScale)}),
         engine::Delay::create(kOilWaitSec), engine::RotateTo::create(kOilTipSec, kOilPourDegrees),
         engine::Call::create([this, oil] { pourOil(oil); })}));
}

// Swaps the tool for a separate pouring picture at the same place. The tool is hidden rather than
// removed: _oil still points to it, and its position places the new bottle.
void MakeStepTwoLayer::pourOil(ToolSprite* oil) {
    oil->setVisible(false);
    _pourBottle = engine::Sprite::create(kPouringBottle);
    _pourBottle->setPosition(oil->getPosition());
    addChild(_pourBottle);
    _oilPool = engine::Sprite::create(kPoolPictures[0]);
    _oilPool->setPosition(kPoolPoint);
    _pot->addChild(_oilPool);
    _oilPool->setOpacity(0);
    AudioHelp::getInstance()->playEffect(kPourOilSound);

    // All seven drops exist from the start, transparent at the spout, and differ only in their
    // delay. As children of the bottle they fall in its coordinates, so the bottle must keep still
    // until the last one is gone.
    for (int i = 0; i < kDropCount; ++i) {
        engine::Sprite* drop = engine::Sprite::create(kDropPicture);
        drop->setAnchorPoint(kDropAnchor);
        drop->setPosition(kDropSpout);
        _pourBottle->addChild(drop);
        drop->setOpacity(0);
        drop->runAction(engine::Sequence::create(
            {engine::Delay::create(static_cast<float>(i * kDropDelayStep)),
             engine::FadeIn::create(kDropFadeSec), engine::MoveBy::create(kDropFallSec, kDropFall),
             engine::RemoveSelf::create(), engine::Call::create([this, i] { onDropFallen(i); })}));
    }
}

// Drop i reports after i * 0.25 + 0.2 + 0.5 seconds: index 2 at 1.2 s, 4 at 1.7 s, 6 at 2.2 s. The
// pool's fade of 0.5 s thus ends just as its second picture is due. The other drops change
// nothing.
void MakeStepTwoLayer::onDropFallen(int index) {
    switch (index) {
        case kPoolShowsDrop:
            _oilPool->runAction(engine::FadeIn::create(kPoolFadeSec));
            break;
        case kPoolSecondDrop:
            _oilPool->setTexture(kPoolPictures[1]);
            break;
        case kPoolLastDrop:
            _oilPool->setTexture(kPoolPictures[2]);
            // By the last report the drops have been removed, so the bottle can turn away and
            // leave. The butter starts its slide at the same moment.
            _pourBottle->runAction(
                engine::Spawn::create({engine::RotateTo::create(kBottleOutSec, kBottleOutDegrees),
                                       engine::MoveBy::create(kBottleOutSec, Vec2(kSlideBy, 0))}));
            showButter();
            break;
        default:
            break;
    }
}

// [SECTION] butter: melting ------------------------------------------------------------------

void MakeStepTwoLayer::addButter(ToolSprite* butter) {
    // As with the oil, the touch ends before the flight starts. Flight and fade take 0.5 s each,
    // so meltButter runs after 1 s.
    butter->cancelEvent(true);
    // The faded tool stays where it is, locked.
    butter->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kButterToPanSec, panPoint(kButterPoint)),
         engine::FadeOut::create(kButterFadeSec), engine::Call::create([this] { meltButter(); })}));
}

void MakeStepTwoLayer::meltButter() {
    engine::Sprite* melt = engine::Sprite::create(kMeltPictures[0]);
    melt->setPosition(kButterPoint);
    _pot->addChild(melt);
    melt->setOpacity(0);
    melt->runAction(engine::Sequence::create(
        {engine::FadeIn::create(kMeltFadeSec), engine::Delay::create(kMeltStepSec),
         showPicture(melt, kMeltPictures[1], 0.4f), engine::Delay::create(kMeltStepSec),
         showPicture(melt, kMeltPictures[2], 0.4f), engine::Delay::create(kMeltStepSec),
         showPicture(melt, kMeltPictures[3], 0.4f), engine::Delay::create(kMeltStepSec),
         engine::Call::create([this] { showBowl(); })}));
}

// [SECTION] the beaten egg: pouring, frying and the end of the step --------------------------

void MakeStepTwoLayer::pourEgg(ToolSprite* bowl) {
    bowl->cancelEvent(true);
    bowl->setVisible(false);

    engine::Sprite* pouring = engine::Sprite::create(kPourFrames[0]);
    pouring->setPosition(kPourBowlPoint);
    _pot->addChild(pouring, kPourBowlZOrder);
    pouring->setScale(kPourBowlScale);
    pouring->runAction(engine::Sequence::create(
        {engine::FrameAnimation::create(kPourFrames, kPourFrameSec),
         engine::ElasticIn::create(engine::MoveBy::create(kPourBowlOutSec, Vec2(kSlideBy, 0)),
                                   kOutPeriod)}));

    // The sizzle is the egg's: it takes the one loop slot over from the gas.
    AudioHelp::getInstance()->stopLoofEffect();
    AudioHelp::getInstance()->playLoofEffect(kFrySound);

    engine::Sprite* raw = engine::Sprite::create(kRawEgg);
    raw->setPosition(kEggPoint);
    _pot->addChild(raw);
    raw->setOpacity(0);
    raw->runAction(engine::Sequence::create(
        {engine::Delay::create(kRawEggDelaySec), engine::FadeIn::create(kRawEggFadeSec),
         engine::Delay::create(kRawEggWaitSec), engine::Call::create([this] { fry(); })}));
}

void MakeStepTwoLayer::fry() {
    _pot->removeAllChildren();
    _friedEgg = engine::Sprite::create(kFryPictures[0]);
    _friedEgg->setPosition(kEggPoint);
    _pot->addChild(_friedEgg);
    engine::Sprite* egg = _friedEgg;
    _friedEgg->runAction(engine::Sequence::create({
        engine::Delay::create(kFryStepSec),
        showPicture(egg, kFryPictures[1], 1.5f),
        engine::Delay::create(kFryStepSec),
        showPicture(egg, kFryPictures[2], 1.5f),
        engine::Delay::create(kFryStepSec),
        engine::Call::create([this] {
            _fire->runAction(engine::FadeOut::create(kFireOutSec));
            engine::AudioPlayer::getInstance()->stopAllEffects();
        }),
        engine::Delay::create(kStarsDelaySec),
        engine::Call::create([egg] { screenparts::starBurst(egg, kStars, kStarsZOrder); }),
        engine::MoveBy::create(kLiftSec, kLift),
        engine::ElasticIn::create(engine::MoveBy::create(kSlideOutSec, Vec2(kSlideBy, 0)),
                                  kOutPeriod),
        engine::Call::create([] {
            engine::Director::getInstance()->replaceScene(MakeStepThreeLayer::createScene());
        }),
    }));
}
