/*
 * Builds a modal question and carries one click through to one answer. The nodes nest as dim
 * layer, body, popup, then labels and menu, so scaling the body scales the whole question. It
 * stays tiny until the entry transition ends, which brings it to full size. A click disables the
 * menu and runs a closing sequence on the body, whose last step is dismiss or onBack. Both go
 * through close, so the dialog has left the scene before its callback hears the answer.
 */
#include "framework/Dialog.h"

#include <cstdint>

#include "adapter/AdapterScreen.h"
#include "engine/actions/Call.h"
#include "engine/actions/Delay.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/TouchListener.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

using engine::Color3B;
using engine::Color4B;
using engine::Label;
using engine::Size;
using engine::Vec2;

namespace {

const char* const kPopupPicture = "ui/default_popup.png";
const char* const kYesPicture = "ui/yes.png";
const char* const kNoPicture = "ui/no.png";
const char* const kOkPicture = "ui/ok.png";
const char* const kFont = "fonts/Marker Felt.ttf";

constexpr Color4B DIM_COLOR{0, 0, 0, 150};
constexpr Color4B BODY_COLOR{100, 0, 0, 0};
constexpr float kBodyStartScale = 0.1f;
constexpr Vec2 POPUP_CENTRE{320, 480};
constexpr float kTitleFontSize = 40;
constexpr float kTitleHeightShare = 0.9f;
constexpr float kTextFontSize = 30;
constexpr float kContentWidthShare = 0.85f;
constexpr float kContentHeightShare = 0.4f;
constexpr float kContentRaise = 80;
constexpr float kContentShiftX = 10;
constexpr float kContentTopShare = 0.6f;
constexpr Color3B CONTENT_COLOR{0, 0, 0};
constexpr Color3B CAPTION_COLOR{0, 0, 128};
constexpr float kButtonPadding = 50;
constexpr float kMenuHeightShare = 0.05f;
constexpr float kMenuRaise = 20;
constexpr int kMenuZ = 88;
constexpr float kCloseSeconds = 0.1f;
constexpr float kClosePauseSeconds = 0.1f;

// Stores the number in the pointer value itself: nothing is allocated, and the result may only be
// compared, never dereferenced. onClick tells the buttons apart by such a comparison.
void* itemData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

/// A button of two copies of one picture (normal and pressed), calling `onClick`.
engine::MenuItemSprite* makeButton(const char* picture, int data, Dialog* dialog) {
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(
        engine::Sprite::create(picture), engine::Sprite::create(picture), nullptr,
        [dialog](engine::Ref* sender) { dialog->onClick(sender); });
    item->setUserData(itemData(data));
    item->setAnchorPoint(Vec2(0.5f, 0));
    return item;
}

/// The caption of a button: centred on it, sized like it.
Label* makeCaption(engine::Node* button) {
    const Size size = button->getContentSize();
    // The label's box has the button's size, so the two CENTER alignments keep a text of any
    // length in the middle without moving the label.
    Label* label =
        Label::createWithTTF("", kFont, kTextFontSize, size, engine::TextHAlignment::CENTER,
                             engine::TextVAlignment::CENTER);
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->setPosition(size.width / 2, size.height / 2);
    label->setColor(CAPTION_COLOR);
    button->addChild(label);
    return label;
}

}  // namespace

Dialog* Dialog::create(const Size& size, void* userData, int type) {
    // init takes no arguments and reads the type and the size, so they must be set before it runs.
    return engine::createAutoreleased<Dialog>([&](Dialog* dialog) {
        dialog->_type = type;
        dialog->_dialogSize = size;
        dialog->_userData = userData;
        return dialog->init();
    });
}

Dialog::~Dialog() = default;

bool Dialog::init() {
    if (!ColorLayer::initWithColor(DIM_COLOR)) return false;

    // The body's alpha is 0, so it paints nothing; it gives the popup a parent with the dialog's
    // size that can be scaled and animated as one.
    _body = engine::ColorLayer::create(BODY_COLOR, _dialogSize.width, _dialogSize.height);
    _body->setAnchorPoint(Vec2(0.5f, 0.5f));
    _body->setScale(kBodyStartScale);
    addChild(_body);

    engine::Sprite* popup = engine::Sprite::create(kPopupPicture);
    popup->setAnchorPoint(Vec2(0.5f, 0.5f));
    engine::Log::print("------>%f %f", POPUP_CENTRE.x, POPUP_CENTRE.y);
    AdapterScreen::getInstance()->setExactPosition(popup, POPUP_CENTRE.x, POPUP_CENTRE.y,
                                                   Vec2(0.5f, 0.5f), kBorderNone, kBorderNone);
    _body->addChild(popup);
    const Size popupSize = popup->getContentSize();

    _titleLabel = Label::createWithTTF("", kFont, kTitleFontSize);
    _titleLabel->setPosition(_body->getContentSize().width / 2,
                             popupSize.height * kTitleHeightShare);
    popup->addChild(_titleLabel);

    // The text box follows the dialog's size, not the popup picture's: a 600 x 400 dialog gives a
    // box of 510 x 160.
    _contentLabel = Label::createWithTTF(
        "", kFont, kTextFontSize,
        Size(_dialogSize.width * kContentWidthShare, _dialogSize.height * kContentHeightShare));
    _contentLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
    // This place is provisional: refreshPosition overwrites it on entry and whenever the title or
    // the question changes.
    _contentLabel->setPosition(popupSize.width / 2, popupSize.height / 2 + kContentRaise);
    _contentLabel->setColor(CONTENT_COLOR);
    popup->addChild(_contentLabel);

    engine::MenuItemSprite* yes = makeButton(kYesPicture, kPositiveItemData, this);
    _positiveLabel = makeCaption(yes);
    // The single ok button carries the negative data, so a type 1 dialog answers through
    // onNegativeClick. Any type other than 1 gets the no and yes pair.
    engine::MenuItemSprite* second =
        makeButton(_type == 1 ? kOkPicture : kNoPicture, kNegativeItemData, this);
    _negativeLabel = makeCaption(second);

    _menu = _type == 1 ? engine::Menu::create({second}) : engine::Menu::create({second, yes});
    _menu->alignItemsHorizontallyWithPadding(kButtonPadding);
    // With a dialog height of 400 the menu stands at 400 * 0.05 + 20 = 40.
    _menu->setPosition(_dialogSize.width / 2, _dialogSize.height * kMenuHeightShare + kMenuRaise);
    popup->addChild(_menu, kMenuZ);
    // The buttons hear their touches through the dialog, which keeps a press back until it
    // has settled; a press kept back falls to the dim layer below them.
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The menu's earlier listeners must go first; one left in place could take a press without
    // asking the guard.
    dispatcher->removeEventListenersForTarget(_menu);
    engine::TouchListener* buttons = engine::TouchListener::createForwardingTo(_menu, true);
    // Only the start of a touch is guarded. While unsettled, the menu never hears of the touch and
    // the claim is refused, so no move or end of it follows.
    buttons->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return _pressGuard.isSettled() && _menu->onTouchBegan(touch, event);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(buttons, _menu);

    // Claims every touch that reaches it: nothing below the dialog hears the screen.
    engine::TouchListener* swallow = engine::TouchListener::create();
    swallow->setSwallowTouches(true);
    swallow->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    // Bound to the dialog, which lies below its own children, so the buttons are offered a touch
    // before this listener takes it.
    dispatcher->addEventListenerWithSceneGraphPriority(swallow, this);
    return true;
}

void Dialog::onEnter() {
    // The settle time starts anew at each entry, so a dialog that is added again holds presses
    // back again.
    ColorLayer::onEnter();
    _pressGuard.arrive();
}

void Dialog::onEnterTransitionDidFinish() {
    ColorLayer::onEnterTransitionDidFinish();
    _body->setScale(1.0f);
    refreshPosition();
}

void Dialog::onExit() {
    ColorLayer::onExit();
}

void Dialog::setContentText(const char* text) {
    _contentLabel->setString(text ? text : "");
    refreshPosition();
}

// A null text clears the title. The title's height may change with its text and refreshPosition
// subtracts that height, so it has to run after setString.
void Dialog::setTitleText(const char* text) {
    _titleLabel->setString(text ? text : "");
    refreshPosition();
}

void Dialog::setPositiveBtnText(const char* text) {
    _positiveLabel->setString(text ? text : "");
}

void Dialog::setNegativeBtnText(const char* text) {
    _negativeLabel->setString(text ? text : "");
}

void Dialog::refreshPosition() {
    // With a 600 x 400 dialog and a title 48 high, the question is centred at x = 300 + 10 = 310
    // and y = 240 - 48 = 192. A taller title pushes it further down.
    _contentLabel->setPosition(
        _dialogSize.width / 2 + kContentShiftX,
        _dialogSize.height * kContentTopShare - _titleLabel->getContentSize().height);
}

void Dialog::onClick(engine::Ref* sender) {
    // The menu's enabled flag doubles as the closing mark. Nothing here enables it again, so a
    // second click during the animation cannot queue a second answer.
    if (!_menu->isEnabled()) return;
    _menu->setEnabled(false);
    auto* item = dynamic_cast<engine::Node*>(sender);
    // Only an item carrying the negative data leads to dismiss; any other sender, null included,
    // takes the onBack path.
    const bool negative = item && item->getUserData() == itemData(kNegativeItemData);
    engine::Call* answer = negative ? engine::Call::create([this] { dismiss(); })
                                    : engine::Call::create([this] { onBack(); });
    // Fade and shrink run together for 0.1 s, then a 0.1 s pause, so the answer comes about 0.2 s
    // after the click.
    _body->runAction(engine::Sequence::create(
        {engine::Spawn::create(
             {engine::FadeOut::create(kCloseSeconds), engine::ScaleTo::create(kCloseSeconds, 0)}),
         engine::Delay::create(kClosePauseSeconds), answer}));
}

DialogCallback* Dialog::close(const char* logFormat) {
    DialogCallback* callback = _callback;
    const DialogFuncType funcType = _funcType;
    // Kept until the end of the frame: the closing animation that called us still runs on
    // a child of this dialog.
    retain();
    autorelease();
    removeFromParentAndCleanup(true);
    // The format needs exactly one %d, to match the int passed with it.
    engine::Log::print(logFormat, funcType);
    return callback;
}

void Dialog::dismiss() {
    void* userData = _userData;
    // By now the dialog is out of the tree, so the callback may open another one. With no callback
    // set, the dialog just closes.
    if (DialogCallback* callback = close("dismiss -> %d")) callback->onNegativeClick(userData);
}

// The yes answer: the same steps as dismiss, but ending in onPositiveClick.
void Dialog::onBack() {
    void* userData = _userData;
    if (DialogCallback* callback = close("onBack -> %d")) callback->onPositiveClick(userData);
}
