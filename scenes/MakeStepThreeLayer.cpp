#include "scenes/MakeStepThreeLayer.h"

// Step three:
// [SECTION] layout (design units; positions go through AdapterScreen::setExactPosition)
// [SECTION] timings (seconds) and motion
// [SECTION] sounds and particles
// [SECTION] building the screen
// [SECTION] arrival
// [SECTION] choosing fillings
// [SECTION] next, rolling

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "adapter/AdapterScreen.h"
#include "engine/actions/Actions.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Retained.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchListener.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItem.h"
#include "framework/AudioHelp.h"
#include "framework/SpriteButton.h"
#include "scenes/DecorateLayer.h"
#include "scenes/FramedStrip.h"
#include "scenes/IdleNudge.h"
#include "scenes/Placement.h"
#include "scenes/ScreenParts.h"
#include "widgets/ItemFlags.h"
#include "widgets/ToolSprite.h"
#include "widgets/UnitScrollView.h"

using engine::Vec2;

namespace {

// [SECTION] layout (design units; positions go through AdapterScreen::setExactPosition) -----------

// Its top edge 50 below the top of the visible area once it has dropped in.
const Placement kStripFrame = {
    "add_roll/decoration frame.png", 320, 50, {0.5f, 1}, kBorderNone, kBorderTop};
const Placement kOmelette = {
    "add_roll/Omelettes.png", 328, 480, {0.5f, 0.5f}, kBorderNone, kBorderNone};
const Placement kRolledOmelette = {
    "add_roll/Omelettes_t.png", 328, 480, {0.5f, 0.5f}, kBorderNone, kBorderNone};
const Placement kNextBtn = {"ui/btn_next.png", 20, 120, {1, 0}, kBorderRight, kBorderBottom};

constexpr float kStripSpacing = 20;
const char* const kIconFolder = "add_roll/Foods_Icon";
constexpr int kFillingCount = 28;

const char* const kRollFront = "add_roll/Omelettes_b.png";
const Vec2 kFingerPoint = {250, 404};  // omelette coordinates, above the roll's keep line
constexpr float kFingerScale = 1.5f;
constexpr int kFingerZ = 100;

constexpr int kFixedFillings = 2;  // fillings 0 and 1 lie where they land
constexpr int kFillingTag = 1000;  // a landed filling's tag: this plus its index
constexpr int kFixedZ = 1;
constexpr int kFreeZ = 2;
constexpr int kBurstZ = 30;
constexpr int kFrontZ = 100;
constexpr int kStarsZ = 300;
constexpr float kMoveAreaScale = 0.7f;    // free fillings stay on the central 70 % of the omelette
constexpr int kCentreLandings = 3;        // fillings 0 to 2 land in the middle
const Vec2 kCentrePoint = {275.5f, 271};  // omelette coordinates
// Landing points of fillings 3 to 27, picked at random (omelette coordinates).
const Vec2 kRandPos[] = {{149, 188}, {260, 160}, {385, 202}, {405, 319},
                         {278, 369}, {275, 287}, {178, 369}};
constexpr float kRollKeepMaxY = 250;  // the roll keeps the omelette's children up to this y

// [SECTION] timings (seconds) and motion ----------------------------------------------------------

constexpr float kOffScreen = 1000;
constexpr float kSlideSec = 1.0f;  // omelette in, strip in, strip out
constexpr float kSlidePeriod = 1.0f;
constexpr float kFlySec = 0.5f;
constexpr float kHintSec = 2.0f;
constexpr float kHintDistance = 50;
constexpr float kSwipeMinDy = 10;  // a move event rolls only when it travels more than this
constexpr int kHops = 3;           // hops before the fourth swipe rolls
constexpr float kHopSec = 0.5f;
constexpr float kHopHeight = 30;
constexpr int kHopJumps = 2;
constexpr float kHopRestSec = 0.5f;
constexpr float kNextJumpSec = 1.0f;
constexpr float kNextJumpHeight = 20;
constexpr int kNextJumps = 2;
constexpr float kNextRestSec = 2.0f;

// [SECTION] sounds and particles ------------------------------------------------------------------

using screenparts::kArriveSound;
using screenparts::kChooseSound;
const char* const kHopSound = "star_1.mp3";
using screenparts::kButtonSound;
using screenparts::kLandBurst;

engine::FiniteTimeAction* slideBy(const Vec2& delta) {
    return screenparts::slideBy(delta, kSlideSec, kSlidePeriod);
}

}  // namespace

// [SECTION] building the screen -------------------------------------------------------------------

engine::Scene* MakeStepThreeLayer::createScene() {
    return screenparts::sceneOf<MakeStepThreeLayer>();
}

MakeStepThreeLayer* MakeStepThreeLayer::create() {
    return engine::createAutoreleased<MakeStepThreeLayer>(
        [](MakeStepThreeLayer* layer) { return layer->init(); });
}

bool MakeStepThreeLayer::init() {
    if (!engine::Layer::init()) return false;

    addChild(screenparts::kKitchenBackground.createSprite());

    _stripFrame = kStripFrame.createSprite();
    _stripFrame->setPositionY(_stripFrame->getPositionY() + kOffScreen);
    addChild(_stripFrame);

    _unitScrollView = framedstrip::addTo(
        _stripFrame, kStripSpacing,
        [this](int tag, engine::MenuItem* item, int index) { onUnitCallback(tag, item, index); });
    _unitScrollView->loadingUnitScrollViewWithType(kIconFolder, "", kFillingCount,
                                                   itemflags::kFirstFilling);

    _omelette = kOmelette.createSprite();
    _omelette->setPositionX(_omelette->getPositionX() - kOffScreen);
    addChild(_omelette);

    _rolledOmelette = kRolledOmelette.createSprite();
    _rolledOmelette->setVisible(false);
    addChild(_rolledOmelette);

    _nextBtn = SpriteButton::create(
        kNextBtn.picture, [this](engine::Ref* sender) { nextBtnCallback(sender); }, true, true);
    kNextBtn.apply(_nextBtn);
    addChild(_nextBtn);

    _finger = engine::Sprite::create(screenparts::kHandPicture);
    _finger->setPosition(kFingerPoint);
    _finger->setAnchorPoint(screenparts::kHandTip);
    _finger->setScale(kFingerScale);
    _finger->setVisible(false);
    _omelette->addChild(_finger, kFingerZ);

    addHomeButtonAndBackKey();
    // Once a filling is on, next; before that the strip is the thing, and later the hand
    // and next's own jumps show the way.
    addChild(IdleNudge::create([this]() -> engine::Node* {
        if (isDialogShown() || _phase != Phase::kChoosing) return nullptr;
        for (engine::Node* child : _omelette->getChildren()) {
            if (child->getTag() >= kFillingTag) return _nextBtn;
        }
        return nullptr;
    }));
    return true;
}

// [SECTION] arrival -------------------------------------------------------------------------------

void MakeStepThreeLayer::onEnterTransitionDidFinish() {
    GameBaseScene::onEnterTransitionDidFinish();
    AudioHelp::getInstance()->playEffect(kArriveSound);
    engine::Sprite* frame = _stripFrame;
    _omelette->runAction(
        engine::Sequence::create({slideBy({kOffScreen, 0}), engine::Call::create([frame]() {
                                      frame->runAction(slideBy({0, -kOffScreen}));
                                  })}));
}

// [SECTION] choosing fillings ---------------------------------------------------------------------

Vec2 MakeStepThreeLayer::landingPoint(int index) {
    if (index < kCentreLandings) return kCentrePoint;
    return kRandPos[lrand48() % std::size(kRandPos)];
}

void MakeStepThreeLayer::onUnitCallback(int, engine::MenuItem* item, int index) {
    if (_phase != Phase::kChoosing) return;  // nothing more lands once the strip leaves
    if (!itemflags::isAvailable(itemflags::kFirstFilling + index)) {
        // Locked: a gentle no, and the item shakes its padlock.
        AudioHelp::getInstance()->playWrongEffect();
        if (item->getNumberOfRunningActions() == 0) {
            item->runAction(engine::Sequence::create(
                {engine::RotateBy::create(0.06f, -10), engine::RotateBy::create(0.12f, 20),
                 engine::RotateBy::create(0.1f, -16), engine::RotateBy::create(0.06f, 6)}));
        }
        return;
    }
    engine::Log::print("%d", index);

    _selectBg = screenparts::highlightChosen(item, _selectBg);

    const Vec2 point = landingPoint(index);
    engine::Sprite* flying = engine::Sprite::create(screenparts::fillingPicture(index));
    // It lifts off the item at the item's size and grows on an arc to the omelette.
    const Vec2 start =
        convertToNodeSpace(item->convertToWorldSpace(screenparts::localCentreOf(item)));
    flying->setPosition(start);
    flying->setScale(0.45f);
    addChild(flying);
    AudioHelp::getInstance()->playEffect(kChooseSound);

    // The landing runs before the flying picture removes itself, so it always happens.
    const Vec2 target = convertToNodeSpace(_omelette->convertToWorldSpace(point));
    flying->runAction(engine::Sequence::create(
        {engine::Spawn::create(
             {engine::SineOut::create(engine::JumpBy::create(kFlySec, target - start, 70, 1)),
              engine::SineOut::create(engine::ScaleTo::create(kFlySec, 1))}),
         engine::Call::create([this, index, point]() { landFilling(index, point); }),
         engine::RemoveSelf::create()}));
}

void MakeStepThreeLayer::landFilling(int index, const Vec2& point) {
    if (index < kFixedFillings) {
        engine::Sprite* filling = engine::Sprite::create(screenparts::fillingPicture(index));
        filling->setPosition(point);
        filling->setTag(kFillingTag + index);
        _omelette->addChild(filling, kFixedZ);
        screenparts::squash(filling);
        return;
    }
    ToolSprite* filling = ToolSprite::create(screenparts::fillingPicture(index).c_str(), nullptr);
    filling->setPosition(point);
    filling->setTag(kFillingTag + index);
    screenparts::keepOnCentralPart(filling, _omelette, kOmelette.picture, kMoveAreaScale);
    _omelette->addChild(filling, kFreeZ);
    screenparts::squash(filling);
    screenparts::starBurst(filling, kLandBurst, kBurstZ);
}

// [SECTION] next, rolling -------------------------------------------------------------------------

void MakeStepThreeLayer::nextBtnCallback(engine::Ref*) {
    engine::Log::print("btn click");
    AudioHelp::getInstance()->playEffect(kButtonSound);
    switch (_phase) {
        case Phase::kChoosing:
            _phase = Phase::kStripLeaving;
            _nextBtn->setVisible(false);
            _stripFrame->runAction(engine::Sequence::create(
                {engine::ElasticIn::create(engine::MoveBy::create(kSlideSec, {kOffScreen, 0}),
                                           kSlidePeriod),
                 engine::Call::create([this]() { setUpRolling(); })}));
            break;
        case Phase::kRolled:
            handOverFillings();
            engine::Director::getInstance()->replaceScene(DecorateLayer::createScene());
            break;
        default:  // next is hidden meanwhile
            break;
    }
}

void MakeStepThreeLayer::handOverFillings() {
    // Where they lie now: the kept free fillings may have been dragged since the roll.
    g_keptFillings.clear();
    for (engine::Node* child : _rolledOmelette->getChildren()) {
        if (child->getTag() >= kFillingTag)
            g_keptFillings.push_back({child->getTag() - kFillingTag, child->getPosition()});
    }
}

void MakeStepThreeLayer::setUpRolling() {
    _phase = Phase::kReady;
    _finger->setVisible(true);
    _finger->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveBy::create(kHintSec, {0, -kHintDistance}),
                                  engine::MoveBy::create(0, {0, kHintDistance})})));

    // Any touch on the screen may roll; it does not swallow, so buttons and fillings above
    // the omelette keep their own touches.
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        return _phase == Phase::kReady;
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        onRollMoved(touch->getDelta());
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, _omelette);
}

void MakeStepThreeLayer::onRollMoved(const Vec2& delta) {
    if ((delta.y <= kSwipeMinDy && delta.y >= -kSwipeMinDy) || _phase != Phase::kReady) return;
    if (_rollCount >= kHops) {
        roll();
        return;
    }
    _finger->setVisible(false);
    _phase = Phase::kHopping;
    ++_rollCount;
    AudioHelp::getInstance()->playEffect(kHopSound);
    _omelette->runAction(engine::Sequence::create(
        {engine::JumpBy::create(kHopSec, Vec2(), kHopHeight, kHopJumps),
         engine::Delay::create(kHopRestSec), engine::Call::create([this]() {
             _phase = Phase::kReady;
             _finger->setVisible(true);
         })}));
}

void MakeStepThreeLayer::roll() {
    _phase = Phase::kRolled;
    // The rolled omelette has the flat one's size, so kept children keep their coordinates.
    const std::vector<engine::Node*> children = _omelette->getChildren();
    for (engine::Node* child : children) {
        if (child->getPositionY() > kRollKeepMaxY) {
            child->removeFromParent();
            continue;
        }
        const engine::Retained<engine::Node> moving(child);
        child->removeFromParentAndCleanup(false);
        _rolledOmelette->addChild(child, child->getLocalZOrder());
    }
    _finger = nullptr;  // above the keep line: gone with the flat omelette's top
    _omelette->setVisible(false);
    _rolledOmelette->setVisible(true);
    screenparts::starBurst(_rolledOmelette, screenparts::kStars, kStarsZ);

    engine::Sprite* front = engine::Sprite::create(kRollFront);
    front->setAnchorPoint(Vec2());
    front->setPosition(Vec2());
    _rolledOmelette->addChild(front, kFrontZ);

    _nextBtn->setVisible(true);
    _nextBtn->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::JumpBy::create(kNextJumpSec, Vec2(), kNextJumpHeight, kNextJumps),
         engine::Delay::create(kNextRestSec)})));
}
