#pragma once

#include "engine/render/ColorLayer.h"

#include "framework/DialogCallback.h"
#include "framework/PressGuard.h"

namespace engine {
class Label;
class Menu;
class Ref;
}  // namespace engine

/// A free value a screen may attach to a dialog; only the closing log lines show it.
using DialogFuncType = int;

/// The modal question: a dim full-window layer that swallows every touch, a popup at the
/// centre of the design area with the question, and no/yes buttons (type 2) or one ok button
/// (type 1). After the closing animation the dialog removes itself, then hands the answer and
/// its user data to the callback. Its buttons take no press until it has settled (PressGuard):
/// a quick second tap of the tap that opened it lands on the dim layer.
class Dialog : public engine::ColorLayer {
public:
    /// The user data of the yes button's menu item, and of the no or ok button's.
    static constexpr int kPositiveItemData = 99;
    static constexpr int kNegativeItemData = 1;
    /// Null when the dialog cannot be built.
    static Dialog* create(const engine::Size& size, void* userData, int type);
    ~Dialog() override;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    virtual void setContentText(const char* text);
    virtual void setPositiveBtnText(const char* text);
    virtual void setNegativeBtnText(const char* text);
    virtual void setTitleText(const char* text);
    virtual DialogFuncType getFuncType() const { return _funcType; }
    virtual void setFuncType(DialogFuncType funcType) { _funcType = funcType; }

    /// Not owned; it must outlive the dialog (the screen that holds the dialog does).
    void setCallback(DialogCallback* callback) { _callback = callback; }

    /// The buttons' callback: the first click closes the dialog, later ones are ignored.
    void onClick(engine::Ref* sender);
    /// The ends of the closing animation: removal, then the no / the yes answer.
    void dismiss();
    void onBack();
    /// Places the question below the title.
    void refreshPosition();

    engine::Menu* getMenu() const { return _menu; }
    engine::Label* getContentLabel() const { return _contentLabel; }

private:
    /// Removes the dialog and returns what the callback needs, read before the removal.
    DialogCallback* close(const char* logFormat);

    engine::Label* _titleLabel = nullptr;
    engine::ColorLayer* _body = nullptr;
    engine::Label* _contentLabel = nullptr;
    engine::Label* _positiveLabel = nullptr;
    engine::Label* _negativeLabel = nullptr;
    DialogCallback* _callback = nullptr;
    engine::Size _dialogSize;
    int _type = 0;
    void* _userData = nullptr;
    engine::Menu* _menu = nullptr;
    DialogFuncType _funcType = 0;
    PressGuard _pressGuard;
};
