#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "adapter/AdapterScreen.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "framework/Dialog.h"
#include "framework/GameBaseScene.h"

namespace fwtest {

inline void* userData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}
inline int userValue(void* data) {
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

/// The dialog's button whose menu item carries `data` (99 yes, 1 no or ok), or null.
inline engine::MenuItemSprite* dialogButton(Dialog* dialog, int data) {
    for (engine::Node* child : dialog->getMenu()->getChildren())
        if (child->getUserData() == userData(data))
            return dynamic_cast<engine::MenuItemSprite*>(child);
    return nullptr;
}

/// A screen as the game's screens are built on the base: its own init (the engine layer's
/// only), its own back-key listener, a dialog on the back key, and a record of the answers.
class TestScreen : public GameBaseScene {
public:
    static constexpr int kDialogZ = 9999;

    static TestScreen* create() {
        return engine::createAutoreleased<TestScreen>([](TestScreen* s) { return s->init(); });
    }
    bool init() override {
        if (!engine::Layer::init()) return false;
        listenForBackKey();
        return true;
    }

    /// Opens the game's dialog the way the screens do.
    Dialog* openDialog(int data, int type = 2, const char* question = "Are you sure?") {
        Dialog* dialog = Dialog::create(engine::Size(450, 358), userData(data), type);
        AdapterScreen::getInstance()->setExactPosition(dialog, 0, 0, engine::Vec2(0, 0),
                                                       kBorderLeft, kBorderBottom);
        dialog->setContentText(question);
        dialog->setPositiveBtnText("");
        dialog->setNegativeBtnText("");
        dialog->setCallback(this);
        addChild(dialog, kDialogZ);
        lastDialog = dialog;
        return dialog;
    }

    void onKeyBackDown() override { openDialog(backKeyData); }
    void onNegativeClick(void* data) override {
        GameBaseScene::onNegativeClick(data);
        record("no", data);
    }
    void onPositiveClick(void* data) override {
        GameBaseScene::onPositiveClick(data);
        record("yes", data);
    }
    void nextStep() override { ++nextSteps; }

    struct Answer {
        std::string which;
        int data;
        /// Dialogs still in this screen when the answer came.
        size_t dialogsLeft;
        double time;
    };
    std::vector<Answer> answers;
    int nextSteps = 0;
    int backKeyData = 103;
    Dialog* lastDialog = nullptr;

    size_t dialogCount() const {
        size_t n = 0;
        for (engine::Node* child : getChildren())
            if (dynamic_cast<Dialog*>(child)) ++n;
        return n;
    }

private:
    void record(const char* which, void* data) {
        answers.push_back({which, userValue(data), dialogCount(),
                           engine::Director::getInstance()->getTotalTime()});
    }
};

}  // namespace fwtest
