#include "scenes/DecorateLayer.h"

// The decoration screen:
// [SECTION] categories
// [SECTION] layout (design units; positions go through AdapterScreen::setExactPosition)
// [SECTION] timings (seconds) and motion
// [SECTION] sounds and particles
// [SECTION] building the screen
// [SECTION] intro (first entry only)
// [SECTION] categories and items
// [SECTION] next, reset, leaving

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>

#include "adapter/AdapterScreen.h"
#include "engine/actions/Actions.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItem.h"
#include "framework/AudioHelp.h"
#include "framework/SpriteButton.h"
#include "scenes/EatLayer.h"
#include "scenes/FramedStrip.h"
#include "scenes/HomeScene.h"
#include "scenes/IdleNudge.h"
#include "scenes/Placement.h"
#include "scenes/QuestionDialog.h"
#include "scenes/ScreenParts.h"
#include "widgets/ItemFlags.h"
#include "widgets/ToolSprite.h"
#include "widgets/UnitScrollView.h"

using engine::Vec2;
using Question = questiondialog::Question;

engine::Layer* decorationLayer = nullptr;
int g_iPlateIndex = -1;
int g_iDrinkIndex = -1;
std::vector<KeptFilling> g_keptFillings;

namespace {

// [SECTION] categories ----------------------------------------------------------------------------

enum Category { kDrink = 0, kFruit = 1, kPlate = 2, kCategoryCount = 3 };
// Indexed by Category, so the order must match the enum. The words are also parts of file names:
// the button picture, the strip's icon folder and the item pictures are built from them.
const char* const decTypeSrc[kCategoryCount] = {"drink", "fruit", "plate"};
const int decNum[kCategoryCount] = {20, 20, 21};
// The buttons are moved away as soon as these are recorded, so btnAction has no other source for
// where to send them.
Vec2 decBtnPos[kCategoryCount];  // resting places of the category buttons, set by initUI
// Fruit landing points (food coordinates), picked at random.
const Vec2 plateRandPos[] = {{149, 188}, {260, 160}, {385, 102}, {405, 219},
                             {278, 269}, {275, 187}, {178, 269}};

// [SECTION] layout (design units; positions go through AdapterScreen::setExactPosition) -----------

const Placement kNextBtn = {"ui/btn_next.png", 10, 110, {1, 0}, kBorderRight, kBorderBottom};
const Placement kResetBtn = {"ui/btn_reset.png", 10, 110, {0, 0}, kBorderLeft, kBorderBottom};
// Starts 1000 left of the centre line, its top 150 below the top edge.
const Placement kStripFrame = {
    "add_roll/decoration frame.png", -680, 150, {0.5f, 1}, kBorderNone, kBorderTop};
constexpr float kCategoryGap = 10;  // between the category buttons, and above their row
const char* const kOpenCategoryMark = "decoration/category_open.png";
// The mark's halo is its top square: its middle lies this far above the picture's middle.
constexpr float kOpenMarkDrop = 9;
const Vec2 kCategoryAnchor = {0.5f, 1};

const char* const kFood = "decoration/1.png";
const char* const kFoodOverlay = "decoration/2.png";
// The child's own roll: its fillings lie between these two (food size, like kFood).
const char* const kRollBack = "decoration/roll_back.png";
const char* const kRollFront = "decoration/roll_front.png";
// Where step three's roll puts a filling on this smaller one: both rolls share their middle
// line, and each its lip (where the flap's edge lies), so what showed above the lip still does.
constexpr float kRollMiddleX = 280;
constexpr float kStepThreeLipY = 165;  // step three's omelette coordinates
constexpr float kServedLipY = 134;     // food coordinates
constexpr float kRollWidthShare = 0.64f;
constexpr float kFillingScale = 0.8f;
const Vec2 kFoodOnPlate = {281, 154};   // plate coordinates
const Vec2 kCupFlightEnd = {192, 674};  // background coordinates: centre of the flying cup
const Vec2 kCupOnTable = {192, 504};    // background coordinates: foot of the placed cup

// The flying plate and cup pass under the plate and the food.
constexpr int kStripZ = 0;
constexpr int kFlyingZ = 0;
constexpr int kPlateZ = 10;
constexpr int kFoodLayerZ = 11;
constexpr int kFlyingFruitZ = 100;
constexpr int kBurstZ = 30;
constexpr float kMoveAreaScale = 0.7f;  // fruits stay on the central 70 % of the food

constexpr float kStripSpacing = 10;

const char* const kResetQuestion = "Do you want to reset your food?";

// [SECTION] timings (seconds) and motion ----------------------------------------------------------

constexpr float kOffScreen = 1000;
constexpr float kDrinkBtnStartX = -680;  // the buttons start 1000 apart from here
constexpr float kFruitBtnDrop = 500;     // the fruit button starts this far above its place
// Counted from the first entry: food and plate arrive at 1 s and Next opens, the buttons arrive at
// 2 s, the strip at 3 s, and only then are its items loaded.
constexpr float kSlideSec = 1.0f;        // food and plate, buttons, strip: one after the other
constexpr float kSlidePeriod = 1.0f;
// Shared by all three kinds of item, so copies land in the order they were picked, and of two
// plates picked quickly the later one stays.
constexpr float kFlySec = 0.5f;

// [SECTION] sounds and particles ------------------------------------------------------------------

using screenparts::kArriveSound;
using screenparts::kButtonSound;
using screenparts::kChooseSound;
using screenparts::kLandBurst;

std::string itemPicture(int category, int index) {
    return screenparts::decorationPicture(decTypeSrc[category], index);
}

engine::FiniteTimeAction* slideBy(const Vec2& delta) {
    return screenparts::slideBy(delta, kSlideSec, kSlidePeriod);
}

}  // namespace

// [SECTION] building the screen -------------------------------------------------------------------

engine::Scene* DecorateLayer::createScene() {
    return screenparts::sceneOf<DecorateLayer>();
}

DecorateLayer* DecorateLayer::create() {
    return engine::createAutoreleased<DecorateLayer>(
        [](DecorateLayer* layer) { return layer->init(); });
}

// The member keeps the layer alive for as long as this screen exists; the global is a plain
// pointer to the same object. It has to exist before initUI, which places the food in its
// coordinates.
DecorateLayer::DecorateLayer() {
    _decorationLayer.reset(engine::Layer::create());
    decorationLayer = _decorationLayer.get();
}

DecorateLayer::~DecorateLayer() {
    // A newer decoration screen may already have put its own layer there.
    if (decorationLayer == _decorationLayer) decorationLayer = nullptr;
}

bool DecorateLayer::init() {
    if (!engine::Layer::init()) return false;
    initUI();
    return true;
}

void DecorateLayer::initUI() {
    g_iPlateIndex = -1;
    g_iDrinkIndex = -1;
    _fillings.swap(g_keptFillings);
    g_keptFillings.clear();

    _bg = screenparts::kTableBackground.createSprite();
    addChild(_bg);

    _plate = screenparts::kDefaultPlate.createSprite();
    addChild(_plate, kPlateZ);
    addChild(_decorationLayer.get(), kFoodLayerZ);

    // The food rests on the plate; both start 1000 to the right and slide in together.
    _food = engine::Sprite::create(_fillings.empty() ? kFood : kRollBack);
    _food->setPosition(_decorationLayer->convertToNodeSpace(
        _plate->convertToWorldSpace(kFoodOnPlate + Vec2(kOffScreen, 0))));
    _decorationLayer->addChild(_food);
    _plate->setPositionX(_plate->getPositionX() + kOffScreen);

    _nextBtn = SpriteButton::create(
        kNextBtn.picture, [this](engine::Ref* sender) { nextBtnCallback(sender); }, true, true);
    kNextBtn.apply(_nextBtn);
    refreshNextBtn();
    addChild(_nextBtn);

    _resetBtn = SpriteButton::create(
        kResetBtn.picture, [this](engine::Ref* sender) { resetBtnCallback(sender); }, true, true);
    kResetBtn.apply(_resetBtn);
    addChild(_resetBtn);

    dressFood();

    for (int c = 0; c < kCategoryCount; ++c) {
        SpriteButton* button = SpriteButton::create(
            engine::format("decoration/category_%s.png", decTypeSrc[c]).c_str(),
            [this](engine::Ref* sender) { decBtnCallback(sender); }, true, true);
        const float w = button->getContentSize().width;
        AdapterScreen::getInstance()->setExactPosition(button, 320 - (w + kCategoryGap) * (1 - c),
                                                       kCategoryGap, kCategoryAnchor, kBorderNone,
                                                       kBorderTop);
        button->setTag(c);
        decBtnPos[c] = button->getPosition();
        addChild(button);
        // Drink starts off the left edge, fruit above its place, plate off the right edge.
        button->setPosition(kDrinkBtnStartX + kOffScreen * c,
                            decBtnPos[c].y + (c == kFruit ? kFruitBtnDrop : 0));
        _categoryBtns.push_back(button);
    }

    _stripFrame = kStripFrame.createSprite();
    addChild(_stripFrame, kStripZ);

    _unitScrollView = framedstrip::addTo(
        _stripFrame, kStripSpacing,
        [this](int tag, engine::MenuItem* item, int index) { onUnitCallback(tag, item, index); });

    _keyboardListener = listenForBackKey();
    // Once something is chosen, next leads on to the meal.
    addChild(IdleNudge::create([this]() -> engine::Node* {
        const bool chosen = g_iDrinkIndex != -1 || g_iPlateIndex != -1 ||
                            _food->getChildrenCount() > _fillings.size() + 1;
        return !isDialogShown() && _nextBtn->isEnable() && chosen ? _nextBtn : nullptr;
    }));
}

void DecorateLayer::dressFood() {
    for (const KeptFilling& kept : _fillings) {
        engine::Sprite* filling = engine::Sprite::create(screenparts::fillingPicture(kept.index));
        filling->setScale(kFillingScale);
        filling->setPosition(kRollMiddleX + (kept.point.x - kRollMiddleX) * kRollWidthShare,
                             kServedLipY + (kept.point.y - kStepThreeLipY) * kFillingScale);
        _food->addChild(filling);
    }
    // Added before any fruit, so fruits lie on top.
    engine::Sprite* overlay = engine::Sprite::create(_fillings.empty() ? kFoodOverlay : kRollFront);
    overlay->setAnchorPoint(Vec2());
    overlay->setPosition(Vec2());
    _food->addChild(overlay);
}

// [SECTION] intro (first entry only) --------------------------------------------------------------

void DecorateLayer::onEnter() {
    GameBaseScene::onEnter();
    // The flag is needed because the slides are relative: run a second time, they would carry the
    // food and plate another 1000 to the left, off their places.
    if (!_isFirstEnter) return;  // back from the eating screen: everything stays as it was
    _isFirstEnter = false;

    AudioHelp::getInstance()->playEffect(kArriveSound);
    // The food is not a child of the plate, so it needs its own slide. Both use the same distance
    // and timing and start together, which keeps the food on the plate all the way.
    _food->runAction(slideBy({-kOffScreen, 0}));
    _plate->runAction(
        engine::Sequence::create({slideBy({-kOffScreen, 0}), engine::Call::create([this]() {
                                      _isFoodServed = true;
                                      refreshNextBtn();
                                      btnAction();
                                  })}));
}

// Called when the plate has arrived. The three buttons move at the same time, and the callback
// runs once for each, so the tag check inside lets a single one of them start the strip.
void DecorateLayer::btnAction() {
    AudioHelp::getInstance()->playEffect(kArriveSound);
    for (SpriteButton* button : _categoryBtns) {
        const int tag = button->getTag();
        button->runAction(engine::Sequence::create(
            {engine::ElasticOut::create(engine::MoveTo::create(kSlideSec, decBtnPos[tag]),
                                        kSlidePeriod),
             engine::Call::create([this, tag]() {
                 if (tag != kPlate) return;  // the last button brings the strip
                 AudioHelp::getInstance()->playEffect(kArriveSound);
                 // The frame starts at x = -680, so this slide brings it to 320, the centre line.
                 // The first items are loaded after it stops, so there is nothing to pick before
                 // then.
                 _stripFrame->runAction(engine::Sequence::create(
                     {slideBy({kOffScreen, 0}),
                      engine::Call::create([this]() { loadCategory(kDrink); })}));
             })}));
    }
}

// [SECTION] categories and items ------------------------------------------------------------------

void DecorateLayer::decBtnCallback(engine::Ref* sender) {
    AudioHelp::getInstance()->playEffect(kButtonSound);
    const int category = static_cast<engine::Node*>(sender)->getTag();
    engine::Log::print("tag --<%d", category);
    loadCategory(category);
}

void DecorateLayer::loadCategory(int category) {
    _unitScrollView->loadingUnitScrollViewWithType(
        engine::format("decoration/Category/%s_icon", decTypeSrc[category]).c_str(), "",
        decNum[category], itemflags::firstDecoration(category));
    _category = category;
    _selectBg = nullptr;  // it went away with the old items
    // The open category's button stands in its halo, which points down to the strip.
    if (_openMark) _openMark->removeFromParent();
    _openMark = engine::Sprite::create(kOpenCategoryMark);
    if (!_openMark) return;  // a missing picture: logged by the texture cache
    SpriteButton* open = _categoryBtns[category];
    _openMark->setPosition(screenparts::localCentreOf(open) - Vec2(0, kOpenMarkDrop));
    open->addChild(_openMark, -1);
}

void DecorateLayer::onUnitCallback(int, engine::MenuItem* item, int index) {
    AudioHelp::getInstance()->playEffect(kChooseSound);
    engine::Log::print("%d", index);

    _selectBg = screenparts::highlightChosen(item, _selectBg);

    switch (_category) {
        case kPlate:
            choosePlate(item, index);
            break;
        case kFruit:
            chooseFruit(item, index);
            break;
        case kDrink:
            chooseDrink(item, index);
            break;
        default:
            break;
    }
}

// The caller has already added the copy to the screen. A counter is used instead of a flag because
// several copies can be in the air: after two quick picks it is 2, the first landing makes it 1
// and Next stays closed, the second makes it 0. The landing runs before the refresh, so Next opens
// only once the item is in place.
void DecorateLayer::fly(engine::Sprite* flying, engine::FiniteTimeAction* path,
                        std::function<void()> land) {
    ++_itemsInFlight;
    refreshNextBtn();
    // The copy lands before it removes itself, so the landing always happens.
    flying->runAction(
        engine::Sequence::create({path, engine::Call::create([this, land = std::move(land)]() {
                                      --_itemsInFlight;
                                      land();
                                      refreshNextBtn();
                                  }),
                                  engine::RemoveSelf::create()}));
}

void DecorateLayer::refreshNextBtn() {
    // The eating screen captures the food as it is: served, with everything chosen on it.
    _nextBtn->setEnable(_isFoodServed && _itemsInFlight == 0);
}

void DecorateLayer::choosePlate(engine::MenuItem* item, int index) {
    engine::Sprite* flying = engine::Sprite::create(itemPicture(kPlate, index));
    flying->setScale(0);
    flying->setPosition(
        convertToNodeSpace(item->convertToWorldSpace(screenparts::localCentreOf(item))));
    addChild(flying, kFlyingZ);
    fly(flying,
        engine::Spawn::create({engine::MoveTo::create(kFlySec, _plate->getPosition()),
                               engine::ScaleTo::create(kFlySec, 1)}),
        [this, index]() { landPlate(index); });
}

void DecorateLayer::landPlate(int index) {
    screenparts::starBurst(_plate, kLandBurst, kBurstZ);
    _plate->setTexture(itemPicture(kPlate, index));
    g_iPlateIndex = index;
}

void DecorateLayer::chooseFruit(engine::MenuItem* item, int index) {
    engine::Sprite* flying = engine::Sprite::create(itemPicture(kFruit, index));
    // It lifts off the item at the item's size and grows on an arc to the food.
    const Vec2 start =
        convertToNodeSpace(item->convertToWorldSpace(screenparts::localCentreOf(item)));
    flying->setPosition(start);
    flying->setScale(0.5f);
    addChild(flying, kFlyingFruitZ);
    const Vec2 point = plateRandPos[lrand48() % std::size(plateRandPos)];
    const Vec2 target = convertToNodeSpace(_food->convertToWorldSpace(point));
    fly(flying,
        engine::Spawn::create(
            {engine::SineOut::create(engine::JumpBy::create(kFlySec, target - start, 70, 1)),
             engine::SineOut::create(engine::ScaleTo::create(kFlySec, 1))}),
        [this, index, point]() { landFruit(index, point); });
}

void DecorateLayer::landFruit(int index, const Vec2& point) {
    ToolSprite* fruit = ToolSprite::create(itemPicture(kFruit, index).c_str(), nullptr);
    if (!fruit) return;  // a missing picture: logged by the texture cache, nothing lands
    fruit->setPosition(point);
    screenparts::keepOnCentralPart(fruit, _food, kFood, kMoveAreaScale);
    screenparts::starBurst(fruit, kLandBurst, kBurstZ);
    _food->addChild(fruit);
    screenparts::squash(fruit);
}

void DecorateLayer::chooseDrink(engine::MenuItem* item, int index) {
    engine::Sprite* flying =
        screenparts::cupWith(index, engine::Sprite::create(itemPicture(kDrink, index)));
    flying->setScale(0);
    flying->setPosition(convertToNodeSpace(item->convertToWorldSpace(Vec2())));
    addChild(flying, kFlyingZ);
    fly(flying,
        engine::Spawn::create(
            {engine::MoveTo::create(kFlySec,
                                    convertToNodeSpace(_bg->convertToWorldSpace(kCupFlightEnd))),
             engine::ScaleTo::create(kFlySec, 1)}),
        [this, index]() { landDrink(index); });
}

void DecorateLayer::landDrink(int index) {
    if (_drink) _drink->removeFromParent();
    _drink = screenparts::cupWith(index, engine::Sprite::create(itemPicture(kDrink, index)));
    _drink->setAnchorPoint({0.5f, 0});
    _drink->setPosition(convertToNodeSpace(_bg->convertToWorldSpace(kCupOnTable)));
    addChild(_drink);
    screenparts::starBurst(_drink, kLandBurst, kBurstZ);
    g_iDrinkIndex = index;
}

// [SECTION] next, reset, leaving ------------------------------------------------------------------

void DecorateLayer::nextBtnCallback(engine::Ref*) {
    AudioHelp::getInstance()->playEffect(kButtonSound);
    engine::Director::getInstance()->pushScene(EatLayer::createScene());
}

void DecorateLayer::resetBtnCallback(engine::Ref*) {
    AudioHelp::getInstance()->playEffect(kButtonSound);
    showDialog(Question::kResetFood, kResetQuestion);
}

void DecorateLayer::onKeyBackDown() {
    showDialog(Question::kStartOverToRoot, questiondialog::kStartOverQuestion);
}

void DecorateLayer::showDialog(Question number, const char* question) {
    _isDialogShown = true;
    questiondialog::show(this, question, number);
}

void DecorateLayer::onPositiveClick(void* data) {
    const Question answer = questiondialog::questionOf(data);
    if (answer == Question::kResetFood) {
        if (_drink) {
            _drink->removeFromParent();
            _drink = nullptr;
        }
        _food->removeAllChildren();
        dressFood();
        _plate->setTexture(screenparts::kDefaultPlate.picture);
        g_iDrinkIndex = g_iPlateIndex = -1;
        _isDialogShown = false;
    } else if (answer == Question::kStartOverToRoot) {
        engine::Director::getInstance()->popToRootScene();
        engine::Director::getInstance()->replaceScene(HomeScene::createScene());
    }
}

void DecorateLayer::onNegativeClick(void*) {
    _isDialogShown = false;
}
