/*
 * Checks which touch events a UiButton reports, when it lets a touch pass to what lies below, and
 * how it tests a point against its transform. The fixture puts a button without a picture into the
 * running scene and lists the event types it hears. The tests play touches at fixed world points
 * and compare that list, in order, with the expected one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiButton.h"
#include "engine/ui/UiLayout.h"
#include "tests/framework/FrameworkTest.h"

using namespace engine;

namespace {

using Type = UiButton::TouchEventType;

class UiButtonTest : public fwtest::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        button = UiButton::create();
        // A button made without a picture is given its size by hand. Around (300, 300) it covers x
        // 250 to 350 and y 270 to 330.
        button->setContentSize(Size(100, 60));
        button->setPosition(kCentre);
        button->addTouchEventListener([this](Ref* sender, Type type) {
            EXPECT_EQ(sender, button);
            heard.push_back(type);
        });
        scene->addChild(button);
        step(1);
    }

    static constexpr Vec2 kCentre{300, 300};
    static constexpr Vec2 kOff{300, 600};
    UiButton* button = nullptr;
    std::vector<Type> heard;
};

enum class Phase { DOWN, MOVE, UP, CANCEL };
struct Touching {
    Phase phase;
    Vec2 at;
};
struct SequenceCase {
    const char* name;
    std::vector<Touching> touches;
    std::vector<Type> heard;
    int reachedBelow;
};

// Moving off the button is still reported as MOVED, but lifting the finger out there gives
// CANCELLED in place of ENDED. A touch that begins outside is not claimed: nothing is heard and
// the floor node counts one.
const SequenceCase kSequences[] = {
    {"a tap", {{Phase::DOWN, {300, 300}}, {Phase::UP, {300, 300}}}, {Type::BEGAN, Type::ENDED}, 0},
    {"a drag off the button",
     {{Phase::DOWN, {300, 300}}, {Phase::MOVE, {300, 600}}, {Phase::UP, {300, 600}}},
     {Type::BEGAN, Type::MOVED, Type::CANCELLED},
     0},
    {"a cancelled touch",
     {{Phase::DOWN, {300, 300}}, {Phase::CANCEL, {300, 300}}},
     {Type::BEGAN, Type::CANCELLED},
     0},
    {"a touch beside the button", {{Phase::DOWN, {300, 600}}, {Phase::UP, {300, 600}}}, {}, 1},
};

TEST_F(UiButtonTest, ReportsEachPhaseOfATouchItClaimed) {
    const int& below = countTouchesBelow();
    for (const SequenceCase& c : kSequences) {
        SCOPED_TRACE(c.name);
        heard.clear();
        touchesBelow = 0;
        for (const Touching& t : c.touches) {
            if (t.phase == Phase::DOWN) down(t.at);
            if (t.phase == Phase::MOVE) move(t.at);
            if (t.phase == Phase::UP) up(t.at);
            if (t.phase == Phase::CANCEL) cancel(t.at);
        }
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(below, c.reachedBelow);
    }
}

struct HiddenCase {
    const char* name;
    void (*make)(UiButton* button);
};

const HiddenCase kUntouchable[] = {
    {"disabled", [](UiButton* b) { b->setEnabled(false); }},
    {"hidden", [](UiButton* b) { b->setVisible(false); }},
    {"in a hidden layout",
     [](UiButton* b) {
         UiLayout* layout = UiLayout::create(Size(640, 960));
         // The layout is added while the button still has its parent, which is the way to the
         // scene.
         b->getParent()->addChild(layout);
         // Keeps the button alive between its two parents.
         b->retain();
         b->removeFromParent();
         layout->addChild(b);
         b->release();
         layout->setVisible(false);
     }},
    {"at scale 0", [](UiButton* b) { b->setScale(0); }},
};

TEST_F(UiButtonTest, ADisabledHiddenOrFlatButtonTakesNoTouch) {
    for (const HiddenCase& c : kUntouchable) {
        SCOPED_TRACE(c.name);
        // Lies exactly over the fixture's button and above it, so a touch it refuses must arrive
        // there.
        UiButton* other = UiButton::create();
        other->setContentSize(Size(100, 60));
        other->setPosition(kCentre);
        bool reached = false;
        // Captures a local of this pass by reference, so the button has to be removed before the
        // pass ends.
        other->addTouchEventListener([&reached](Ref*, Type) { reached = true; });
        scene->addChild(other, 1);
        c.make(other);
        step(1);
        down(kCentre);
        up(kCentre);
        EXPECT_FALSE(reached);
        EXPECT_EQ(heard, (std::vector<Type>{Type::BEGAN, Type::ENDED}))
            << "the button below gets it";
        heard.clear();
        other->removeFromParent();
    }
}

TEST_F(UiButtonTest, AScaledRotatedButtonIsHitThroughItsTransform) {
    button->setScale(2);
    button->setRotation(90);
    // 100 x 60 turned upright and doubled: 120 wide, 200 tall around the centre.
    EXPECT_TRUE(button->containsWorldPoint(kCentre + Vec2(55, 95)));
    // The half width is 60 and the half height 100. Doubling without the turn would give 100 by
    // 60, and this point at 65 would wrongly be inside.
    EXPECT_FALSE(button->containsWorldPoint(kCentre + Vec2(65, 0)));
    EXPECT_FALSE(button->containsWorldPoint(kCentre + Vec2(0, 105)));
}

TEST_F(UiButtonTest, APictureGivesTheButtonItsSize) {
    UiButton* pictured = UiButton::create("ui/btn_next.png");
    EXPECT_GT(pictured->getContentSize().width, 0);
    UiButton* missing = UiButton::create("ui/no such picture.png");
    // A missing picture still gives a button, of size 0, where SpriteButton::create gives null.
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getContentSize(), Size(0, 0));
}

}  // namespace
