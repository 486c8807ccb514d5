/*
 * Runs the first cooking step as a chain in which each phase starts the next: the bowl flies in,
 * three eggs roll up, the shakers follow the third yolk, the whisk follows the second pile, and
 * enough stirring opens step two. The tools report touches to this layer, and a tool's tag picks
 * what happens over the bowl. Progress hangs on two counters, _ingredientCount for yolks and piles
 * and _whiskCount for stirring moves. Places in the bowl are kept in its own coordinates, so the
 * bowl has to be at rest before a tool is sent there.
 */
#include "scenes/MakeStepOneLayer.h"

// Step one, one short method a phase:
// [SECTION] tables: pictures, layout, timings
// [SECTION] building the screen and the arrival (bowl, eggs, hand)
// [SECTION] picking up and dropping a tool
// [SECTION] eggs: crack and yolk
// [SECTION] pepper and salt: shake, powder and pile
// [SECTION] whisking and the end of the step

#include <string>

#include "adapter/AdapterScreen.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/ActionUtils.h"
#include "framework/AudioHelp.h"
#include "scenes/IdleNudge.h"
#include "scenes/MakeStepTwoLayer.h"
#include "scenes/Placement.h"
#include "scenes/ScreenParts.h"
#include "scenes/ToolReturn.h"
#include "scenes/ToolRow.h"
#include "widgets/ToolSprite.h"

using engine::Vec2;

// [SECTION] tables: pictures, layout, timings -------------------------------------------------

/// Where the three eggs rest (design points, less 20 in y) and how they lie.
static const Vec2 eggPos[3] = {{88, 850}, {123, 875}, {150, 858}};
static const float eggRotation[3] = {-60, 0, -50};

namespace {
// The egg tags double as indexes into eggPos, eggRotation and kEggsInBowl, so they have to run
// from 0 to kEggCount - 1 and stay distinct from the other tools' tags.
enum Tag { kEgg0 = 0, kEgg1 = 1, kEgg2 = 2, kPepperTag = 3, kSaltTag = 4, kWhiskTag = 5 };
const int kEggCount = 3;
const int kMixTag = 100;

const char* const kBowlPicture = "add_ingredients/bowl.png";
const char* const kEggPicture = "add_ingredients/egg3.png";
const char* const kPepperPicture = "add_ingredients/pepperX.png";
const char* const kSaltPicture = "add_ingredients/saltX.png";
const char* const kWhiskIdle = "add_ingredients/whrisk0.png";
const char* const kWhiskStirring = "add_ingredients/whrisk1.png";
const char* const kCrackFrames[] = {"add_ingredients/bowl_egg1.png",
                                    "add_ingredients/bowl_egg2.png"};
const char* const kYolkPicture = "add_ingredients/egg.png";
const char* const kMixFormat = "add_ingredients/mix%d.png";

const char* const kMusic = "gameBg.mp3";
const char* const kEggSound = "egg.mp3";
const char* const kPowderSound = "Ingredientpowder.mp3";
const char* const kStirSound = "stir.mp3";
const char* const kStars = "star1.plist";

// Layout: design-area points unless noted.
const Vec2 kBowlPos(320, 400);
// An offset, not a place: init adds it to the bowl's resting position, the arrival subtracts it
// and finish adds it again.
const Vec2 kOffScreen(1000, 1000);  // the bowl waits up and to the right
const float kBowlRectScale = 0.7f;  // the bowl rectangle is the bowl's middle
// Only x is undone by the roll in showEgg, so the 20 in y stays: egg 0 starts at (-912, 870) and
// rests at (88, 870), before any adapting to the screen.
const Vec2 kEggStart(-1000, 20);    // eggs wait left of their resting place
const int kEggZOrder = 5;           // egg i has z 5 - i: egg 0 on top
const Vec2 kPepperPos(1320, 900);
const Vec2 kSaltPos(1500, 900);
const Vec2 kWhiskPos(1364, 850);
const Vec2 kWhiskJudgePoint(0.21f, 0.187f);  // the whisk's head, in its own picture
const float kHandScale = 1.5f;
const int kHandZOrder = 100;
const Vec2 kCrackAnchor(0.54f, 0.78f);

/// Per egg, in bowl coordinates: where it cracks, where its yolk lands and how it drifts.
struct EggInBowl {
    // The crack point is converted to world space because the egg belongs to the layer; yolk and
    // drift are used as they are because the yolk is a child of the bowl.
    Vec2 crack, yolk, drift;
};
// Indexed by egg tag. Each yolk appears 198 below its crack; egg 0 cracks at (171, 505), its yolk
// starts at (171, 307) and drifts to (191, 297).
const EggInBowl kEggsInBowl[kEggCount] = {
    {{171, 505}, {171, 307}, {20, -10}},
    {{336, 510}, {336, 312}, {-20, -10}},
    {{195, 361}, {195, 163}, {20, 10}},
};

/// Per shaker: where it pours (bowl coordinates), its powder and the pile it leaves.
struct ShakerInBowl {
    Vec2 pour;
    const char* particles;
    Vec2 holes;  // the cap's holes, in the shaker's own coordinates
    const char* pile;
    float pileScale;
    Vec2 pileOffset;  // from the bowl's centre
    float leaveBy;    // off to the left or the right
};
const ShakerInBowl kPepperInBowl = {
    {300, 527}, "sugarParticle.plist", {49, 131}, "add_ingredients/pepper.png", 1.5f, {-30, 0},
    -1000};
const ShakerInBowl kSaltInBowl = {
    {401, 427}, "sugarParticle1.plist", {57, 129}, "add_ingredients/salt.png", 1.0f, {0, 0}, 1000};
const Vec2 kPowderAnchor(1, 1);
const float kPowderRotation = 100;
const int kEffectZOrder = 30;
const Vec2 kMixOffset(-15, 0);  // from the bowl's centre

// Timings (seconds) and the counts that drive them.
const float kBowlFlySec = 1.0f;
// Three full turns, so the bowl lands upright; another value has to be a multiple of 360 to keep
// that.
const float kBowlSpinDegrees = 1080;
const double kEggDelayStep = 0.2;
const float kEggRollSec = 2.0f;
const float kEggTurnSec = 3.0f;
const double kEggPeriod = 1.0, kEggPeriodStep = 0.3;
const float kHandMoveSec = 1.0f, kHandPauseSec = 1.0f;
const float kToBowlSec = 0.5f;
const float kCrackFrameSec = 0.2f;
const float kYolkDriftSec = 10.0f, kYolkDriftPeriod = 3.0f;
const float kShakerInSec = 1.0f;
// Added to the waiting places of both shakers: pepper goes from (1320, 900) to (320, 890), salt
// from (1500, 900) to (500, 890).
const Vec2 kShakerIn(-1000, -10);
const float kPepperPeriod = 3.0f, kSaltPeriod = 2.0f;
const float kSaltDelaySec = 0.8f;
const float kTiltSec = 0.5f, kTiltDegrees = -120, kTiltScale = 1.4f;
const Vec2 kShakeDown(-20, -20);
const float kShakeDownSec = 0.4f, kShakeUpSec = 0.2f;
const float kPowderWaitSec = 2.0f;
const float kShakerOutSec = 1.0f;
const float kWhiskInSec = 1.0f, kWhiskInPeriod = 2.0f;
const Vec2 kWhiskIn(-1000, 0);
const float kMixDegreesPerMove = 20;
const float kMixFadeSec = 0.4f;
const float kStirSoundGapSec = 3.0f;
// Counted in calls of whisk, not in seconds, so the pace depends on how much the whisk is moved.
const int kMixStartCount = 10;  // the yolks and piles give way to the mixture
const int kMixStageCount = 60;  // the mixture changes picture every 60 moves
const int kMixStages = 5;       // ... up to its fifth picture; the sixth multiple ends it
const float kWhiskOutSec = 0.5f, kOutPeriod = 1.0f;
const float kStarsWaitSec = 1.0f;
const float kBowlOutSec = 1.0f;

// These totals depend on each other: another egg would raise both this and kPowderDone, or the
// shakers and the whisk would come too early.
const int kEggsDone = 3;    // ingredients in the bowl when the shakers come
const int kPowderDone = 5;  // ... when the whisk comes

// The shakers and the whisk, locked until their turn comes.
const ToolRow kPepperRow = {kPepperPicture, kPepperPos, kPepperTag};
const ToolRow kSaltRow = {kSaltPicture, kSaltPos, kSaltTag};
const ToolRow kWhiskRow = {kWhiskIdle, kWhiskPos, kWhiskTag};

// Stages run from 1 to kMixStages; stage 3 gives add_ingredients/mix3.png.
std::string mixPicture(int stage) {
    return engine::format(kMixFormat, stage);
}

}  // namespace

// [SECTION] building the screen and the arrival ----------------------------------------------

engine::Scene* MakeStepOneLayer::createScene() {
    return screenparts::sceneOf<MakeStepOneLayer>();
}

MakeStepOneLayer* MakeStepOneLayer::create() {
    return engine::createAutoreleased<MakeStepOneLayer>(
        [](MakeStepOneLayer* layer) { return layer->init(); });
}

MakeStepOneLayer::MakeStepOneLayer() = default;

MakeStepOneLayer::~MakeStepOneLayer() = default;

// Builds everything at its waiting place and starts no movement; the arrival begins in
// onEnterTransitionDidFinish.
bool MakeStepOneLayer::init() {
    if (!engine::Layer::init()) return false;
    _ingredientCount = 0;
    _touchDownPos.clear();
    _mix = nullptr;
    _whiskCount = 0;

    addChild(screenparts::kKitchenBackground.createSprite());

    _bowl = engine::Sprite::create(kBowlPicture);
    _bowl->setPosition(screenparts::adapted(kBowlPos) + kOffScreen);
    addChild(_bowl);

    // An invisible, smaller copy of the bowl at its resting place gives the target of every tool.
    engine::Sprite* bowlCopy = engine::Sprite::create(kBowlPicture);
    bowlCopy->setPosition(screenparts::adapted(kBowlPos));
    bowlCopy->setScale(kBowlRectScale);
    bowlCopy->setVisible(false);
    addChild(bowlCopy);
    // Measured on the copy because the real bowl is still off-screen here. The rectangle is taken
    // once, so it stays right only while the bowl rests at kBowlPos.
    const engine::Rect bowlRect = bowlCopy->getBoundingBox();

    for (int i = 0; i < kEggCount; ++i) {
        // The loop index becomes the egg's tag, by which crackEgg and addYolk later find its
        // places in the bowl.
        const ToolRow row = {kEggPicture, eggPos[i] + kEggStart, i, 1, kEggZOrder - i};
        ToolSprite* egg = row.create(bowlRect, this);
        egg->setRotation(eggRotation[i]);
        addChild(egg, row.z);
        _eggs.emplace_back(egg);
    }
    // Fills _pepper, _salt and _whisk, so nothing may use these members before this call.
    ToolRow::addAll(this, {{_pepper, kPepperRow}, {_salt, kSaltRow}, {_whisk, kWhiskRow}}, bowlRect,
                    this);
    _whisk->setResponsePoint(kWhiskJudgePoint);
    addHomeButtonAndBackKey();
    // Names the tool whose turn it is: the eggs by index, then pepper, salt and whisk. Tools still
    // locked or already used are passed over by firstReady, so no separate record of the phase is
    // needed. The return type is spelled out because the returns mix nullptr and a node pointer.
    addChild(IdleNudge::create([this]() -> engine::Node* {
        if (isDialogShown()) return nullptr;
        for (const engine::Retained<ToolSprite>& egg : _eggs) {
            if (engine::Node* ready = IdleNudge::firstReady({egg.get()})) return ready;
        }
        return IdleNudge::firstReady({_pepper, _salt, _whisk});
    }));
    return true;
}

// Waits for the scene change to end, so that the bowl's flight is seen whole. The eggs are started
// from the end of that flight, since both the hand and the cracking need the bowl in place.
void MakeStepOneLayer::onEnterTransitionDidFinish() {
    GameBaseScene::onEnterTransitionDidFinish();
    AudioHelp* audio = AudioHelp::getInstance();
    audio->StopBackgroundMusic();
    audio->playBackgroundMusic(kMusic);
    audio->playEffect(screenparts::kArriveSound);
    _bowl->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::MoveBy::create(kBowlFlySec, -kOffScreen),
                                engine::RotateBy::create(kBowlFlySec, kBowlSpinDegrees)}),
         engine::Call::create([this] { showEgg(); })}));
}

// Rolls the eggs in one after another: tags 0, 1 and 2 start after 0, 0.2 and 0.4 s, with elastic
// periods of 1, 1.3 and 1.6.
void MakeStepOneLayer::showEgg() {
    AudioHelp::getInstance()->playEffect(screenparts::kArriveSound);
    for (const engine::Retained<ToolSprite>& egg : _eggs) {
        const int t = egg->getTag();
        const float delay = static_cast<float>(t * kEggDelayStep);
        const float period = static_cast<float>(kEggPeriod + t * kEggPeriodStep);
        egg->runAction(engine::Sequence::create(
            {engine::Delay::create(delay),
             engine::ElasticOut::create(
                 engine::Spawn::create({engine::MoveBy::create(kEggRollSec, -Vec2(kEggStart.x, 0)),
                                        engine::RotateBy::create(kEggTurnSec, 360)}),
                 period),
             engine::Call::create([this, egg, t] {
                 // An egg is unlocked only when its own roll is over; picked up earlier, it would
                 // be pulled along by the running move.
                 egg->cancelEvent(false);
                 // Egg 0 has the shortest delay and so is the first that can be used; the hint
                 // appears as soon as there is something to drag.
                 if (t == kEgg0) showHand();
             })}));
    }
}

// Loops a hint from the eggs to the bowl until removeHand ends it. The bowl's position is read
// once, when the action is built, which is enough because the bowl has landed by now.
void MakeStepOneLayer::showHand() {
    if (_hand) return;
    // The hand starts on the middle egg where it rests on this screen, so that it points at
    // the eggs on tall screens too.
    const Vec2 start = screenparts::adapted(eggPos[kEgg1]);
    _hand = engine::Sprite::create(screenparts::kHandPicture);
    _hand->setAnchorPoint(screenparts::kHandTip);
    _hand->setScale(kHandScale);
    _hand->setPosition(start);
    addChild(_hand, kHandZOrder);
    // The loop runs on the hand itself, so it captures this pointer and not the member, which
    // removeHand sets to null.
    engine::Sprite* hand = _hand;
    // The jump back to the start happens while the hand is hidden, and the pause follows it, so
    // only the way towards the bowl is seen.
    _hand->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::Show::create(), engine::MoveTo::create(kHandMoveSec, _bowl->getPosition()),
         engine::Hide::create(), engine::Call::create([hand, start] { hand->setPosition(start); }),
         engine::Delay::create(kHandPauseSec)})));
}

// Called on every pick-up and every move over the bowl, so it has to accept that the hand is
// already gone. Clearing the pointer keeps later calls from touching a removed sprite.
void MakeStepOneLayer::removeHand() {
    if (!_hand) return;
    _hand->removeFromParent();
    _hand = nullptr;
}

// Started by the third yolk through countIngredient.
void MakeStepOneLayer::showTool() {
    AudioHelp::getInstance()->playEffect(screenparts::kArriveSound);
    _pepper->runAction(
        engine::ElasticOut::create(engine::MoveBy::create(kShakerInSec, kShakerIn), kPepperPeriod));
    // Salt sets off 0.8 s after pepper and arrives last, at 1.8 s, so its sequence unlocks both;
    // neither shaker can be grabbed while it slides in.
    _salt->runAction(engine::Sequence::create(
        {engine::Delay::create(kSaltDelaySec),
         engine::ElasticOut::create(engine::MoveBy::create(kShakerInSec, kShakerIn), kSaltPeriod),
         engine::Call::create([this] {
             _pepper->cancelEvent(false);
             _salt->cancelEvent(false);
         })}));
}

// Started by the second pile. The unlock stands last in the sequence, so the whisk cannot be
// dragged before it has arrived.
void MakeStepOneLayer::showWhisk() {
    AudioHelp::getInstance()->playEffect(screenparts::kArriveSound);
    _whisk->runAction(engine::Sequence::create(
        {engine::ElasticOut::create(engine::MoveBy::create(kWhiskInSec, kWhiskIn), kWhiskInPeriod),
         toolreturn::unlockAction(_whisk)}));
}

// [SECTION] picking up and dropping a tool ---------------------------------------------------

void MakeStepOneLayer::onTouchDown(ToolSprite* tool, engine::Touch*) {
    // Remembers where this tool was picked up, as onTouchUp sends it back there; the entry is
    // overwritten at each pick-up, so it follows the tool's latest resting place.
    _touchDownPos[tool] = tool->getPosition();
    removeHand();
}

void MakeStepOneLayer::onTouchUp(ToolSprite* tool, engine::Touch*) {
    // Only the whisk has a second picture and a sound that may outlast the touch, so both are put
    // back before it flies home.
    if (tool->getTag() == kWhiskTag) {
        tool->setTexture(kWhiskIdle);
        engine::AudioPlayer::getInstance()->stopAllEffects();
    }
    engine::Log::print("%f, %f", tool->getPositionX(), tool->getPositionY());
    toolreturn::flyBack(tool, _touchDownPos[tool]);
}

// Undoes the picture set by whisk, so that the tool looks as if it stirs only while it is over the
// bowl.
void MakeStepOneLayer::onTouchMoveOutRect(ToolSprite* tool, engine::Touch*) {
    if (tool->getTag() == kWhiskTag) tool->setTexture(kWhiskIdle);
}

// Sends the tool to its phase by tag. Eggs and shakers are used once and lock themselves at the
// first call, while the whisk stays unlocked because each further call counts as one stirring
// move.
void MakeStepOneLayer::onTouchMoveInRect(ToolSprite* tool, engine::Touch*, const engine::Rect&,
                                         int) {
    removeHand();
    switch (tool->getTag()) {
        case kEgg0:
        case kEgg1:
        case kEgg2:
            crackEgg(tool);
            break;
        case kPepperTag:
        case kSaltTag:
            shake(tool);
            break;
        case kWhiskTag:
            whisk(tool);
            break;
        default:
            break;
    }
}

// Callers use the result as a position in this layer, which is correct as long as the layer itself
// is neither moved nor scaled against the world.
Vec2 MakeStepOneLayer::bowlPoint(const Vec2& local) const {
    return _bowl->convertToWorldSpace(local);
}

// Tests for equality, not for "at least", so each arrival is started exactly once: yolks make 1 to
// 3, and the two piles, possible only after the shakers have come, make 4 and 5.
void MakeStepOneLayer::countIngredient() {
    ++_ingredientCount;
    if (_ingredientCount == kEggsDone) showTool();
    if (_ingredientCount == kPowderDone) showWhisk();
}

// [SECTION] eggs: crack and yolk -------------------------------------------------------------

void MakeStepOneLayer::crackEgg(ToolSprite* egg) {
    // Locked before anything else; a second call during the half-second flight would crack the
    // same egg twice and spoil the count.
    egg->cancelEvent(true);
    const int tag = egg->getTag();
    const Vec2 crackAt = bowlPoint(kEggsInBowl[tag].crack);
    egg->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kToBowlSec, crackAt), engine::Call::create([this, egg, crackAt] {
             // The egg is hidden, not removed, so it stays in _eggs; the idle nudge skips it
             // because it is locked and invisible.
             egg->setVisible(false);
             engine::Sprite* crack = engine::Sprite::create(kCrackFrames[0]);
             crack->setAnchorPoint(kCrackAnchor);
             addChild(crack);
             crack->setPosition(crackAt);
             AudioHelp::getInstance()->playEffect(kEggSound);
             const int tag = egg->getTag();
             crack->runAction(
                 engine::Sequence::create({engine::FrameAnimation::create(
                                               {kCrackFrames[0], kCrackFrames[1]}, kCrackFrameSec),
                                           engine::RemoveSelf::create(),
                                           engine::Call::create([this, tag] { addYolk(tag); })}));
         })}));
}

// The yolk becomes a child of the bowl, so it moves with it and is cleared with the other contents
// when whisking begins.
void MakeStepOneLayer::addYolk(int tag) {
    engine::Sprite* yolk = engine::Sprite::create(kYolkPicture);
    yolk->setPosition(kEggsInBowl[tag].yolk);
    _bowl->addChild(yolk);
    // It slips out of the shell small and spreads as it drifts to its place.
    yolk->setScale(0.5f);
    yolk->runAction(engine::ElasticOut::create(
        engine::MoveBy::create(kYolkDriftSec, kEggsInBowl[tag].drift), kYolkDriftPeriod));
    yolk->runAction(engine::SineOut::create(engine::ScaleTo::create(0.35f, 1)));
    // Counts at once, without waiting for the ten-second drift, so the shakers come in while the
    // last yolk is still moving.
    countIngredient();
}

// [SECTION] pepper and salt: shake, powder and pile ------------------------------------------

void MakeStepOneLayer::shake(ToolSprite* shaker) {
    shaker->cancelEvent(true);
    const int tag = shaker->getTag();
    // Points at a constant that outlives the sequence, so the delayed calls below may keep the
    // pointer.
    const ShakerInBowl* use = tag == kPepperTag ? &kPepperInBowl : &kSaltInBowl;
    shaker->runAction(engine::Sequence::create({
        engine::Spawn::create({engine::MoveTo::create(kTiltSec, bowlPoint(use->pour)),
                               engine::RotateBy::create(kTiltSec, kTiltDegrees),
                               engine::ScaleTo::create(kTiltSec, kTiltScale)}),
        engine::Call::create([] { AudioHelp::getInstance()->playEffect(kPowderSound); }),
        engine::MoveBy::create(kShakeDownSec, kShakeDown),
        engine::MoveBy::create(kShakeUpSec, -kShakeDown),
        engine::Call::create([shaker, use] {
            // As a child of the shaker the powder takes its place from the cap and follows the
            // tilt; it is created only after the tilt and the shake are done.
            engine::ParticleSystem* powder = engine::ParticleSystem::create(use->particles);
            powder->setPosition(use->holes);
            powder->setAnchorPoint(kPowderAnchor);
            powder->setRotation(kPowderRotation);
            powder->setAutoRemoveOnFinish(true);
            shaker->addChild(powder, kEffectZOrder);
        }),
        engine::Delay::create(kPowderWaitSec),
        engine::Call::create([this, tag] { addPile(tag); }),
        engine::Spawn::create({engine::RotateTo::create(kShakerOutSec, 0),
                               engine::MoveBy::create(kShakerOutSec, Vec2(use->leaveBy, 0))}),
    }));
}

// The pile is placed about the bowl's centre and, like the yolks, belongs to the bowl. The offsets
// are cut to whole numbers, so fractions in the table would be lost.
void MakeStepOneLayer::addPile(int tag) {
    const ShakerInBowl& use = tag == kPepperTag ? kPepperInBowl : kSaltInBowl;
    engine::Sprite* pile = engine::Sprite::create(use.pile);
    // It grows where the powder falls.
    pile->setScale(0);
    pile->runAction(engine::SineOut::create(engine::ScaleTo::create(0.6f, use.pileScale)));
    pile->setPosition(AdapterScreen::getInstance()->getCenterFromNode(
        _bowl, static_cast<int>(use.pileOffset.x), static_cast<int>(use.pileOffset.y)));
    _bowl->addChild(pile);
    // The second pile brings the count to 5 and with it the whisk, whichever shaker was used
    // first.
    countIngredient();
}

// [SECTION] whisking and the end of the step -------------------------------------------------

void MakeStepOneLayer::whisk(ToolSprite* whisk) {
    whisk->setTexture(kWhiskStirring);
    ++_whiskCount;
    if (_mix) _mix->setRotation(_whiskCount * kMixDegreesPerMove);
    // The flag limits the sound to one start every 3 s; without it each move would start another
    // copy on top of the last.
    if (_canPlayStirSound) {
        _canPlayStirSound = false;
        ActionUtils::delayTimeAction(this, kStirSoundGapSec,
                                     engine::Call::create([this] { _canPlayStirSound = true; }));
        AudioHelp::getInstance()->playEffect(kStirSound);
    }
    if (_whiskCount == kMixStartCount) {
        // Takes the yolks and piles away together, so it has to come before the mixture is added
        // or that would go too. From here on _mix is set and turns with each move.
        _bowl->removeAllChildren();
        _mix = engine::Sprite::create(mixPicture(1));
        _mix->setPosition(AdapterScreen::getInstance()->getCenterFromNode(
            _bowl, static_cast<int>(kMixOffset.x), static_cast<int>(kMixOffset.y)));
        _bowl->addChild(_mix, 0, kMixTag);
        _mix->setOpacity(0);
        _mix->runAction(engine::FadeIn::create(kMixFadeSec));
    } else if (_whiskCount % kMixStageCount == 0) {
        // Whole multiples of 60 only: move 120 gives picture 2, move 300 picture 5, and move 360
        // gives stage 6, which is past kMixStages and ends the step.
        const int stage = _whiskCount / kMixStageCount;
        if (stage > kMixStages) {
            finish();
        } else if (_mix) {
            screenparts::crossfade(_mix, mixPicture(stage), 0.5f);
        }
    }
}

// Ends the step in a fixed order: whisk out in 0.5 s, stars, 1 s to watch them, then the bowl
// shrinks away for 1 s and the scene changes, about 2.5 s in all. The first part runs as the
// whisk's own action, so the whisk has to stay in the scene although it is out of sight.
void MakeStepOneLayer::finish() {
    _whisk->cancelEvent(true);
    _whisk->runAction(engine::Sequence::create(
        {engine::ElasticIn::create(engine::MoveBy::create(kWhiskOutSec, Vec2(1000, 0)), kOutPeriod),
         engine::Call::create([this] { screenparts::starBurst(_bowl, kStars, kEffectZOrder); }),
         engine::Delay::create(kStarsWaitSec), engine::Call::create([this] {
             _bowl->runAction(engine::Sequence::create(
                 {engine::Spawn::create({engine::MoveBy::create(kBowlOutSec, kOffScreen),
                                         engine::ScaleTo::create(kBowlOutSec, 0)}),
                  engine::Call::create([] {
                      // Comes last because replacing the scene ends this one, and with it the
                      // movements still running here.
                      engine::Director::getInstance()->replaceScene(
                          MakeStepTwoLayer::createScene());
                  })}));
         })}));
}
