#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/scene/Node.h"
#include "engine/ui/Menu.h"
#include "framework/Dialog.h"
#include "framework/PressGuard.h"
#include "tests/support/TouchDriver.h"

namespace testsupport {

/// For fixtures of screens built on the framework: a screen or question that has just come on
/// takes no press for a moment (PressGuard); a test that means to press it lets it settle. And
/// the one way tests answer a question: the button the dialog itself marks yes or no.
class Settling {
protected:
    static void settle() {
        TouchDriver::step(static_cast<int>(std::ceil(PressGuard::kSettleSec * 60)) + 1);
    }

    /// The dialog's yes or no button, or null.
    static engine::Node* dialogButton(const Dialog* dialog, bool yes) {
        void* wanted = reinterpret_cast<void*>(
            static_cast<intptr_t>(yes ? Dialog::kPositiveItemData : Dialog::kNegativeItemData));
        for (engine::Node* item : dialog->getMenu()->getChildren())
            if (item->getUserData() == wanted) return item;
        return nullptr;
    }

    /// Lets the dialog settle, taps its yes or no button and lets it close.
    static void answer(const Dialog* dialog, bool yes) {
        ASSERT_NE(dialog, nullptr) << "no question is open";
        settle();  // a question takes no answer in the moments it opens
        const engine::Node* button = dialogButton(dialog, yes);
        ASSERT_NE(button, nullptr) << "the question has no " << (yes ? "yes" : "no");
        TouchDriver::tap(TouchDriver::centreOf(button));
        TouchDriver::wait(0.3);
    }
};

}  // namespace testsupport
