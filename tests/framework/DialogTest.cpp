/*
 * Opens dialogs on a TestScreen, taps them with simulated fingers and checks their layout, closing
 * animation and answers. A tap on a button starts the closing animation, and the answer reaches
 * screen->answers only after the dialog has been removed. Places are therefore read from a settled
 * dialog in world coordinates before the tap, and results are read after a wait longer than the
 * animation. Log checks compare whole lines collected by the fixture, so a loop that reuses a line
 * has to clear the log between rounds.
 */
#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "tests/framework/FrameworkTest.h"
#include "tests/framework/TestScreen.h"

using namespace engine;
using fwtest::TestScreen;

namespace {

class DialogTest : public fwtest::FrameworkTest {
protected:
    void SetUp() override {
        // Has to come first, because it creates the scene that the screen is added to.
        FrameworkTest::SetUp();
        screen = TestScreen::create();
        scene->addChild(screen);
        step(1);
    }

    // Returns null when the dialog has no button with that data, as for the positive one in a
    // dialog of type 1.
    static MenuItemSprite* button(Dialog* dialog, int data) {
        return fwtest::dialogButton(dialog, data);
    }
    // Maps two opposite corners to world space, so the scale of the node and its parents is
    // included: a 200 unit wide node at scale 0.5 gives a box 100 wide. The result is the true box
    // only for nodes that are not rotated.
    static Rect worldBox(const Node* node) {
        const Vec2 lowLeft = node->convertToWorldSpace(Vec2(0, 0));
        const Vec2 upRight = node->convertToWorldSpace(
            Vec2(node->getContentSize().width, node->getContentSize().height));
        return Rect(lowLeft, Size(upRight.x - lowLeft.x, upRight.y - lowLeft.y));
    }

    // Not retained here; the running scene it was added to keeps it alive.
    TestScreen* screen = nullptr;
};

struct TypeCase {
    const char* name;
    int type;
    int tappedItem;  // 99 yes, 1 no / ok
    const char* secondPicture;
    size_t buttons;
    const char* answer;
    // The entire line, since countLogged compares whole strings. The number at its end is the
    // dialog's func type, 0 unless a test sets one.
    const char* logLine;
};

// The single button of type 1 carries the negative data, so tapping "ok" is answered as "no" and
// logs the dismiss line.
const TypeCase kTypes[] = {
    {"type 2, yes", 2, Dialog::kPositiveItemData, "no.png", 2, "yes", "onBack -> 0"},
    {"type 2, no", 2, Dialog::kNegativeItemData, "no.png", 2, "no", "dismiss -> 0"},
    {"type 1, ok", 1, Dialog::kNegativeItemData, "ok.png", 1, "no", "dismiss -> 0"},
};

TEST_F(DialogTest, EachTypeShowsItsButtonsAndATapOnOneAnswersAfterTheDialogHasGone) {
    for (const TypeCase& c : kTypes) {
        SCOPED_TRACE(c.name);
        screen->answers.clear();
        // The last two rows expect the same line. Without this the third round would count 2
        // instead of 1.
        logged.clear();
        // The first argument is the dialog's data, which comes back unchanged in the answer.
        Dialog* dialog = screen->openDialog(102, c.type);
        settle();
        ASSERT_EQ(dialog->getMenu()->getChildrenCount(), c.buttons);
        MenuItemSprite* second = button(dialog, Dialog::kNegativeItemData);
        ASSERT_NE(second, nullptr);
        auto* picture = dynamic_cast<Sprite*>(second->getNormalImage());
        ASSERT_NE(picture, nullptr);
        EXPECT_GT(picture->getContentSize().width, 0);
        EXPECT_EQ(button(dialog, Dialog::kPositiveItemData) != nullptr, c.type != 1);

        const double tappedAt = director()->getTotalTime();
        tap(centreOf(button(dialog, c.tappedItem)));
        EXPECT_TRUE(screen->answers.empty()) << "answered before the closing animation";
        wait(0.25f);
        ASSERT_EQ(screen->answers.size(), 1u);
        EXPECT_EQ(screen->answers[0].which, c.answer);
        EXPECT_EQ(screen->answers[0].data, 102);
        EXPECT_EQ(screen->answers[0].dialogsLeft, 0u) << "the dialog is removed first";
        // Together with the wait of 0.25 s above, this places the answer between about 0.2 and
        // 0.25 s after the tap. The 1e-6 absorbs rounding in the summed frame times.
        EXPECT_GE(screen->answers[0].time - tappedAt, 0.2 - 1e-6);
        EXPECT_EQ(countLogged(c.logLine), 1u);
        EXPECT_EQ(screen->dialogCount(), 0u);
    }
}

TEST_F(DialogTest, NoSitsLeftOfYesFiftyUnitsApartAndThePopupIsAtTheDesignCentre) {
    // A tall phone: the design area sits 88.89 units up the window.
    director()->setFrameSize(Size(1080, 1920));
    // The 640 unit width fills 1080 pixels, a scale of 1.6875, so the window is 1920 / 1.6875 =
    // 1137.78 units high. Half of the 177.78 units beyond 960 gives the 88.89 below the design
    // area.
    AdapterScreen::getInstance()->setUpScreenAdapter(640, 960);
    Dialog* dialog = screen->openDialog(101);
    settle();
    const Rect no = worldBox(button(dialog, Dialog::kNegativeItemData));
    const Rect yes = worldBox(button(dialog, Dialog::kPositiveItemData));
    EXPECT_NEAR(yes.getMinX() - no.getMaxX(), 50, 0.01f);
    EXPECT_NEAR(no.getMinY(), yes.getMinY(), 0.01f);

    const Node* popup = dialog->getContentLabel()->getParent();
    EXPECT_NEAR(centreOf(popup).x, 320, 0.01f);
    EXPECT_NEAR(centreOf(popup).y, 480 + 88.889f, 0.01f);
    // The logged place is relative to the design area, so it lacks the 88.89 that the world
    // position above includes.
    EXPECT_EQ(countLogged("------>320.000000 480.000000"), 1u);
    // The dim layer covers the whole window from its lower-left corner.
    EXPECT_EQ(dialog->getPosition(), Vec2(0, 0));
    EXPECT_EQ(dialog->getContentSize(), director()->getWinSize());
}

TEST_F(DialogTest, ClosingShrinksThePopupTowardsTheCarriersPivotWithoutFadingIt) {
    Dialog* dialog = screen->openDialog(101);
    settle();
    const Node* popup = dialog->getContentLabel()->getParent();
    const Node* body = popup->getParent();
    // The centre, the carrier's place and the pivot are all read before the tap, because the
    // shrink changes what the popup's transform gives.
    const Vec2 centre = centreOf(popup);
    const Vec2 bodyPlace = body->getPosition();
    const Vec2 pivot = body->convertToWorldSpace(body->getAnchorPointInPoints());
    tap(centreOf(button(dialog, Dialog::kNegativeItemData)));
    step(2);  // mid-way through the shrink
    // The popup's lower edge as it appears in the world. Divided by the popup's own width it gives
    // the current scale: a 400 unit edge that spans 200 means 0.5.
    const float share = popup->convertToWorldSpace(Vec2(popup->getContentSize().width, 0)).x -
                        popup->convertToWorldSpace(Vec2(0, 0)).x;
    const float scale = share / popup->getContentSize().width;
    // The bounds make sure the sample falls inside the animation. At scale 1 the expected centre
    // would equal the starting one and the check below would prove nothing.
    ASSERT_GT(scale, 0.05f);
    ASSERT_LT(scale, 0.95f) << "it is shrinking";
    // The carrier stays put; the popup's centre slides along the line to its pivot.
    EXPECT_EQ(body->getPosition(), bodyPlace);
    // Scaling about a fixed point shortens every distance to it by the same factor. With the pivot
    // at x 0 and the centre at 320, scale 0.5 puts the centre at 160.
    const Vec2 expected = pivot + (centre - pivot) * scale;
    EXPECT_NEAR(centreOf(popup).x, expected.x, 0.01f);
    EXPECT_NEAR(centreOf(popup).y, expected.y, 0.01f);
    // Only the invisible carrier fades: the question and the buttons stay opaque.
    EXPECT_LT(body->getDisplayedOpacity(), 255);
    EXPECT_EQ(popup->getDisplayedOpacity(), 255);
    EXPECT_EQ(dialog->getContentLabel()->getDisplayedOpacity(), 255);
    EXPECT_EQ(button(dialog, Dialog::kPositiveItemData)->getNormalImage()->getDisplayedOpacity(),
              255);
}

TEST_F(DialogTest, TheQuestionAndTheButtonsShareThePopupWithoutOverlapping) {
    for (const Size frame : {Size(640, 960), Size(1080, 1920)}) {
        SCOPED_TRACE(frame.height);
        director()->setFrameSize(frame);
        AdapterScreen::getInstance()->setUpScreenAdapter(640, 960);
        Dialog* dialog = screen->openDialog(102, 2, "Are you sure you want to start over?");
        settle();
        const Rect popup = worldBox(dialog->getContentLabel()->getParent());
        // Two opposite corners are enough, since both boxes are upright.
        const auto inPopup = [&popup](const Rect& r) {
            return popup.containsPoint(r.origin) &&
                   popup.containsPoint(Vec2(r.getMaxX(), r.getMaxY()));
        };
        const Rect question = worldBox(dialog->getContentLabel());
        EXPECT_TRUE(inPopup(question));
        for (int data : {Dialog::kNegativeItemData, Dialog::kPositiveItemData}) {
            const Rect box = worldBox(button(dialog, data));
            EXPECT_TRUE(inPopup(box)) << data;
            // World y grows upwards, so the question's lower edge must be at or above the top of
            // each button.
            EXPECT_GE(question.getMinY(), box.getMaxY()) << "the question runs into the buttons";
        }
        // Taken away without an answer, so that the next frame size starts with no dialog open.
        dialog->removeFromParent();
    }
}

TEST_F(DialogTest, TheQuestionWrapsInsideThePopup) {
    Dialog* dialog = screen->openDialog(103, 2, "Are you sure to exist the game?");
    settle();
    Label* question = dialog->getContentLabel();
    EXPECT_EQ(question->getString(), "Are you sure to exist the game?");
    // The text may take 85% of 450 units, which is 382.5; the 0.01 is for float rounding.
    EXPECT_LE(question->getContentSize().width, 450 * 0.85f + 0.01f);
    EXPECT_GE(question->getLineCount(), 1);
    const Rect popup = worldBox(question->getParent());
    EXPECT_TRUE(popup.containsPoint(centreOf(question)));
}

TEST_F(DialogTest, OnlyTheFirstClickCounts) {
    Dialog* dialog = screen->openDialog(101);
    settle();
    // Both places are read before the first tap, as the buttons move once the popup starts to
    // shrink.
    const Vec2 yes = centreOf(button(dialog, Dialog::kPositiveItemData));
    const Vec2 no = centreOf(button(dialog, Dialog::kNegativeItemData));
    tap(yes);
    tap(no);
    tap(yes);
    wait(0.5f);
    ASSERT_EQ(screen->answers.size(), 1u);
    EXPECT_EQ(screen->answers[0].which, "yes");
}

TEST_F(DialogTest, TouchesOutsideThePopupStopAtTheDimLayer) {
    // A reference to the fixture's counter, so it shows later touches too. Calling the function
    // again would add a second counting node.
    const int& below = countTouchesBelow();
    screen->openDialog(101);
    settle();
    tap(Vec2(20, 20));
    tap(Vec2(320, 480));  // on the popup, off the buttons
    wait(0.5f);
    EXPECT_EQ(below, 0);
    EXPECT_TRUE(screen->answers.empty());
    EXPECT_EQ(screen->dialogCount(), 1u);
}

TEST_F(DialogTest, WithoutACallbackTheDialogStillCloses) {
    Dialog* dialog = screen->openDialog(101);
    dialog->setCallback(nullptr);
    settle();
    tap(centreOf(button(dialog, Dialog::kPositiveItemData)));
    wait(0.5f);
    EXPECT_EQ(screen->dialogCount(), 0u);
    EXPECT_TRUE(screen->answers.empty());
    // The closing line is written even when there is nobody to tell.
    EXPECT_EQ(countLogged("onBack -> 0"), 1u);
}

TEST_F(DialogTest, TheFuncTypeShowsInTheClosingLine) {
    Dialog* dialog = screen->openDialog(101);
    dialog->setFuncType(7);
    EXPECT_EQ(dialog->getFuncType(), 7);
    settle();
    tap(centreOf(button(dialog, Dialog::kNegativeItemData)));
    wait(0.5f);
    EXPECT_EQ(countLogged("dismiss -> 7"), 1u);
}

}  // namespace

namespace {

// The quick second tap of the tap that opened a question, 60 or 120 ms later, lands on the dim
// layer even where a button has come; so does a finger that was down where one came.
struct JustOpenedCase {
    const char* name;
    // At 60 frames a second, 4 frames last about 67 ms and 7 about 117 ms.
    int framesAfterOpening;
    int tappedItem;
    bool otherFingerDown;
};
const JustOpenedCase kJustOpened[] = {
    {"yes, 60 ms after opening", 4, Dialog::kPositiveItemData, false},
    {"no, 120 ms after opening", 7, Dialog::kNegativeItemData, false},
    {"yes, 120 ms after opening, another finger down", 7, Dialog::kPositiveItemData, true},
};

TEST_F(DialogTest, APressBeforeTheQuestionSettledAnswersNothing) {
    const int& below = countTouchesBelow();
    for (const JustOpenedCase& c : kJustOpened) {
        SCOPED_TRACE(c.name);
        screen->answers.clear();
        if (c.otherFingerDown) down(Vec2(20, 20), 2);
        // Read after the other finger went down: that touch comes before the dialog exists and may
        // itself be counted by the node below.
        const int belowBefore = below;
        Dialog* dialog = screen->openDialog(102);
        step(c.framesAfterOpening);
        const Vec2 at = centreOf(button(dialog, c.tappedItem));
        tap(at);
        wait(0.5f);
        EXPECT_TRUE(screen->answers.empty());
        EXPECT_EQ(below, belowBefore) << "the dim layer takes it";
        if (c.otherFingerDown) up(Vec2(20, 20), 2);

        // The same point now answers, which shows that the first tap did hit the button's place
        // and was refused only for coming too early.
        tap(at);
        wait(0.5f);
        EXPECT_EQ(screen->answers.size(), 1u) << "settled, it answers";
    }
}

TEST_F(DialogTest, AFingerDownWhereAButtonCameAnswersNothing) {
    // This first dialog serves only to find out where the button will appear. It is removed so
    // that the finger can go down on that spot while no dialog is there.
    Dialog* dialog = screen->openDialog(102);
    const Vec2 yes = centreOf(button(dialog, Dialog::kPositiveItemData));
    dialog->removeFromParent();
    down(yes, 2);
    dialog = screen->openDialog(102);
    settle();
    // The finger moves and lifts on the button, but its press began before the button existed, so
    // the button must not take it as a click.
    move(yes + Vec2(1, 1), 2);
    up(yes, 2);
    wait(0.5f);
    EXPECT_TRUE(screen->answers.empty());
}

}  // namespace

namespace {

// The question starts clear of the left edge of the light box drawn for it on the popup, on
// a tall phone as on the design frame.
TEST_F(DialogTest, TheQuestionKeepsAMarginInsideItsBox) {
    const Image popupPicture =
        Image::load(Files::getInstance()->fullPathForFilename("ui/default_popup.png"));
    ASSERT_FALSE(popupPicture.isEmpty());
    for (const Size frame : {Size(640, 960), Size(1080, 1920)}) {
        SCOPED_TRACE(frame.height);
        director()->setFrameSize(frame);
        AdapterScreen::getInstance()->setUpScreenAdapter(640, 960);
        Dialog* dialog = screen->openDialog(102, 2, "Are you sure you want to start over?");
        settle();
        const Node* popup = dialog->getContentLabel()->getParent();
        const Rect question = worldBox(dialog->getContentLabel());
        // The box's left edge, as drawn: the first light pixel from the left on the question's
        // middle row (picture rows run down).
        const Vec2 middle = popup->convertToNodeSpace(Vec2(question.getMinX(), question.getMidY()));
        // Node y runs up from the bottom and picture rows run down from the top: in a picture 300
        // high, y 100 is row 199. This relies on one popup unit being one picture pixel.
        const int row = popupPicture.getHeight() - 1 - int(middle.y);
        int boxLeft = 0;
        while (boxLeft < popupPicture.getWidth()) {
            const Color4B c = popupPicture.getPixel(boxLeft, row);
            // Blue has a lower limit than red and green, so a light colour with a yellowish tint
            // still counts as the box.
            if (c.r > 220 && c.g > 220 && c.b > 180) break;
            ++boxLeft;
        }
        // The scan stops at the picture's width when it finds no light pixel, and that must fail
        // here rather than pass as an edge.
        ASSERT_LT(boxLeft, popupPicture.getWidth()) << "no light box on that row";
        // Taken back to world space, so that it can be compared with the question's box.
        const float boxLeftX = popup->convertToWorldSpace(Vec2(float(boxLeft), middle.y)).x;
        EXPECT_GE(question.getMinX() - boxLeftX, 8.0f) << "the text touches the box's edge";
        dialog->removeFromParent();
    }
}

}  // namespace
