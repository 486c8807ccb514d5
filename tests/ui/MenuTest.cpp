/*
 * Checks how a menu turns touches into item selection and callbacks, and how an image item picks
 * the picture it shows. The fixture's items record their sender in one shared vector, which tells
 * a test who fired and in what order. Touches take one of two roads: a Finger passed straight to
 * the menu's onTouch methods, or events sent through the dispatcher to the menu's own listener.
 * New nodes belong to a pool that a step empties, so a node that must outlive a step needs an
 * owner. The image item tests have no fixture and reset the director themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/StringValue.h"
#include "tests/ui/UiTestSupport.h"

using namespace engine;

namespace {

// Each item covers 100 in x, 150 to 250 for a and 350 to 450 for b, so kGap at 300 misses both by
// 50.
const Vec2 kOnA(200, 300);
const Vec2 kOnB(400, 300);
const Vec2 kGap(300, 300);

/// A menu at the origin of the running scene with two 100 x 50 items centred on kOnA and kOnB.
class MenuTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        a = makeItem(kOnA);
        b = makeItem(kOnB);
        menu = Menu::create({a, b});
        scene->addChild(menu);
    }

    MenuItem* makeItem(const Vec2& centre) {
        MenuItem* item = MenuItem::create([this](Ref* sender) { activated.push_back(sender); });
        item->setContentSize(Size(100, 50));
        item->setAnchorPoint(Vec2(0.5f, 0.5f));
        item->setPosition(centre);
        return item;
    }

    Menu* menu = nullptr;
    MenuItem* a = nullptr;
    MenuItem* b = nullptr;
    std::vector<Ref*> activated;
};

enum class Kind { BEGAN, MOVED, ENDED, CANCELLED, DISABLE_MENU };
struct Step {
    Kind kind;
    Vec2 at;
    char selectedAfter;  // 'A', 'B' or '-'
};
// One touch from press to release. Expected activations are letters because the table is built
// before a fixture has created its items.
struct TrackCase {
    const char* name;
    std::vector<Step> steps;
    bool claimed;
    std::vector<char> activated;
};

const TrackCase kTracks[] = {
    {"a tap activates the item once",
     {{Kind::BEGAN, kOnA, 'A'}, {Kind::ENDED, kOnA + Vec2(5, 2), '-'}},
     true,
     {'A'}},
    {"moving off and releasing activates nothing",
     {{Kind::BEGAN, kOnA, 'A'}, {Kind::MOVED, kGap, '-'}, {Kind::ENDED, kGap, '-'}},
     true,
     {}},
    {"moving back on selects the item again",
     {{Kind::BEGAN, kOnA, 'A'},
      {Kind::MOVED, kGap, '-'},
      {Kind::MOVED, kOnA, 'A'},
      {Kind::ENDED, kOnA, '-'}},
     true,
     {'A'}},
    {"sliding onto the other item activates that one",
     {{Kind::BEGAN, kOnA, 'A'}, {Kind::MOVED, kOnB, 'B'}, {Kind::ENDED, kOnB, '-'}},
     true,
     {'B'}},
    {"a cancelled touch activates nothing",
     {{Kind::BEGAN, kOnA, 'A'}, {Kind::CANCELLED, kOnA, '-'}, {Kind::ENDED, kOnA, '-'}},
     true,
     {}},
    {"a touch between the items is not claimed",
     {{Kind::BEGAN, kGap, '-'}, {Kind::MOVED, kOnA, '-'}, {Kind::ENDED, kOnA, '-'}},
     false,
     {}},
    {"a menu disabled during the press activates nothing",
     {{Kind::BEGAN, kOnA, 'A'}, {Kind::DISABLE_MENU, kOnA, 'A'}, {Kind::ENDED, kOnA, '-'}},
     true,
     {}},
};

TEST_F(MenuTest, TracksForwardedTouches) {
    for (const TrackCase& c : kTracks) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture, so the list is emptied and a menu disabled by an earlier row
        // is switched on again.
        activated.clear();
        menu->setEnabled(true);
        Finger finger(c.steps.front().at);
        bool claimed = false;
        for (const Step& s : c.steps) {
            switch (s.kind) {
                case Kind::BEGAN:
                    // The finger already stands at the first step's point and this step's `at` is
                    // not read, so BEGAN must be first in its row.
                    claimed = menu->onTouchBegan(finger.touch(), finger.event());
                    break;
                case Kind::MOVED:
                    menu->onTouchMoved(finger.to(s.at), finger.event());
                    break;
                case Kind::ENDED:
                    menu->onTouchEnded(finger.to(s.at), finger.event());
                    break;
                case Kind::CANCELLED:
                    menu->onTouchCancelled(finger.to(s.at), finger.event());
                    break;
                case Kind::DISABLE_MENU:
                    menu->setEnabled(false);
                    break;
            }
            // For '-' this is null, which makes both item comparisons below false; otherwise
            // exactly the item the menu reports may be selected.
            const MenuItem* expected = s.selectedAfter == 'A'   ? a
                                       : s.selectedAfter == 'B' ? b
                                                                : nullptr;
            EXPECT_EQ(menu->getSelectedItem(), expected);
            EXPECT_EQ(a->isSelected(), expected == a);
            EXPECT_EQ(b->isSelected(), expected == b);
        }
        // Steps after a refused press are forwarded too: in the gap row the finger moves onto a,
        // and nothing may be selected or activated.
        EXPECT_EQ(claimed, c.claimed);
        std::vector<Ref*> expected;
        for (char name : c.activated) expected.push_back(name == 'A' ? a : b);
        EXPECT_EQ(activated, expected);
    }
}

TEST_F(MenuTest, ClaimsNothingWhenTheItemOrMenuCannotBeUsed) {
    const struct {
        const char* name;
        void (*make)(Menu*, MenuItem*);
    } cases[] = {
        {"disabled item", [](Menu*, MenuItem* item) { item->setEnabled(false); }},
        {"disabled menu", [](Menu* m, MenuItem*) { m->setEnabled(false); }},
        {"hidden item", [](Menu*, MenuItem* item) { item->setVisible(false); }},
        {"hidden menu", [](Menu* m, MenuItem*) { m->setVisible(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(menu, a);
        Finger finger(kOnA);
        EXPECT_FALSE(menu->onTouchBegan(finger.touch(), finger.event()));
        menu->onTouchEnded(finger.touch(), finger.event());
        EXPECT_TRUE(activated.empty());
        EXPECT_FALSE(a->isSelected());
        // All four flags are restored whichever one the row changed, so that each row tests one
        // condition alone.
        a->setEnabled(true);
        a->setVisible(true);
        menu->setEnabled(true);
        menu->setVisible(true);
    }
    // A disabled item still does not call back when activated directly.
    a->setEnabled(false);
    a->activate();
    EXPECT_TRUE(activated.empty());
}

TEST_F(MenuTest, HitTestFollowsScaledAndRotatedParents) {
    Node* holder = Node::create();
    holder->setPosition(300, 300);
    holder->setScale(2);
    holder->setRotation(90);
    scene->addChild(holder);
    // The holder doubles sizes and turns by 90 degrees, so the item, cut to 40 x 20 below, covers
    // 40 x 80 upright in the world.
    MenuItem* item = makeItem(Vec2(50, 0));
    item->setContentSize(Size(40, 20));
    Menu* turned = Menu::create({item});
    holder->addChild(turned);

    const struct {
        Vec2 local;  // in the item's own coordinates
        bool inside;
    } points[] = {{{35, 15}, true}, {{5, 18}, true}, {{45, 10}, false}, {{20, 24}, false}};
    for (const auto& p : points) {
        // (45, 10) is 5 past the width of 40 and (20, 24) is 4 past the height of 20, which the
        // scale turns into 10 and 8 in the world.
        Finger finger(item->convertToWorldSpace(p.local));
        EXPECT_EQ(turned->onTouchBegan(finger.touch(), finger.event()), p.inside)
            << p.local.x << "," << p.local.y;
        turned->onTouchCancelled(finger.touch(), finger.event());
    }
}

TEST_F(MenuTest, AButtonTakesTapsOnlyOnceItIsShownAndHasGrown) {
    // The home screen's play button waits at scale 0 until its entry animation has grown it;
    // the eating screen's next button waits hidden, with its corner of the screen, until the
    // meal is eaten. Taps come through the dispatcher, actions through the director.
    MenuItem* play = makeItem(Vec2(320, 480));
    play->setScale(0);
    scene->addChild(Menu::create({play}));
    // Half a second of waiting and half a second of growing take the 60 frames stepped below.
    play->runAction(Sequence::create({Delay::create(0.5f), ScaleTo::create(0.5f, 1)}));

    Node* corner = Node::create();
    corner->setVisible(false);
    scene->addChild(corner);
    MenuItem* next = makeItem(Vec2(580, 900));
    corner->addChild(Menu::create({next}));

    // Two taps aim at the waiting buttons. (40, 20) is on neither, but it lies inside a 100 x 50
    // box at the origin: a hit test that used the world point as a local one, scale 0 having no
    // inverse, would take it.
    for (const Vec2& at : {Vec2(320, 480), Vec2(40, 20), Vec2(580, 900)}) tap(at);
    EXPECT_TRUE(activated.empty());
    step(60);
    // The node shown is the parent of the menu, so the hit test has to respect the visibility of
    // ancestors too. The step gives the action a frame to run in.
    corner->runAction(Show::create());
    step(1);
    tap(Vec2(320, 480));
    tap(Vec2(580, 900));
    EXPECT_EQ(activated, (std::vector<Ref*>{play, next}));
}

TEST_F(MenuTest, AlignsItemsInARowCentredOnItsOrigin) {
    MenuItem* no = makeItem(Vec2());
    MenuItem* yes = makeItem(Vec2());
    no->setAnchorPoint(Vec2(0.5f, 0));
    yes->setAnchorPoint(Vec2(0.5f, 0));
    yes->setContentSize(Size(60, 50));
    yes->setScale(2);
    Menu* row = Menu::create({no, yes});
    // Widths count after scaling: 100 and 60 * 2 = 120, with 50 between them, make 270. The row
    // starts at -135, which puts the centres at -135 + 50 = -85 and -135 + 100 + 50 + 60 = 75.
    row->alignItemsHorizontallyWithPadding(50);

    EXPECT_EQ(no->getPosition(), Vec2(-85, 0));
    EXPECT_EQ(yes->getPosition(), Vec2(75, 0));
    EXPECT_FLOAT_EQ(yes->getBoundingBox().getMinX() - no->getBoundingBox().getMaxX(), 50);
    EXPECT_FLOAT_EQ(no->getBoundingBox().getMinX(), -yes->getBoundingBox().getMaxX());
}

TEST_F(MenuTest, CallbackMayRemoveTheMenuOrReplaceTheScene) {
    const struct {
        const char* name;
        void (*callback)(Menu*);
    } cases[] = {
        {"removes the menu", [](Menu* m) { m->removeFromParent(); }},
        {"replaces the scene",
         [](Menu*) { Director::getInstance()->replaceScene(Scene::create()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene* running = Director::getInstance()->getRunningScene();
        MenuItem* item = makeItem(kOnA);
        Menu* own = Menu::create({item});
        running->addChild(own);
        item->setCallback([own, &c](Ref*) { c.callback(own); });
        step(1);  // the pool lets go: the scene holds the only reference to the menu
        Finger finger(kOnA);
        ASSERT_TRUE(own->onTouchBegan(finger.touch(), finger.event()));
        // The callback runs inside this call. In the first row it drops the scene's reference
        // while the menu's own method is still on the stack, and the call must still return
        // properly.
        own->onTouchEnded(finger.touch(), finger.event());
        step(1);
        Scene* now = Director::getInstance()->getRunningScene();
        // The scene is the same only in the row that removes the menu. `own` may be deleted by
        // now, so it is compared as an address and not followed.
        if (now == running) {
            const std::vector<Node*>& children = now->getChildren();
            EXPECT_EQ(std::count(children.begin(), children.end(), own), 0);
        }
    }
}

TEST_F(MenuTest, OwnListenerWorksUntilRemoved) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouchBegan(1, kOnA.x, kOnA.y);
    dispatcher->dispatchTouchEnded(1, kOnA.x, kOnA.y);
    EXPECT_EQ(activated, std::vector<Ref*>{a});

    // The menu stays in the scene, so the second tap is ignored purely because its listener is
    // gone.
    dispatcher->removeEventListenersForTarget(menu);
    dispatcher->dispatchTouchBegan(1, kOnA.x, kOnA.y);
    dispatcher->dispatchTouchEnded(1, kOnA.x, kOnA.y);
    EXPECT_EQ(activated.size(), 1u);
}

TEST_F(MenuTest, ItemKeepsItsUserObject) {
    a->setUserObject(StringValue::create("17"));
    step(1);  // the pool lets go of the value; the item's reference keeps it
    auto* index = dynamic_cast<StringValue*>(a->getUserObject());
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->getString(), "17");
    EXPECT_EQ(index->intValue(), 17);
    a->setUserObject(nullptr);
    EXPECT_EQ(a->getUserObject(), nullptr);
}

/// A picture stand-in: any node with a size will do.
Node* image(float w, float h) {
    Node* node = Node::create();
    node->setContentSize(Size(w, h));
    return node;
}

TEST(MenuItemSpriteTest, ShowsTheImageOfItsState) {
    Director::getInstance()->reset();
    const struct {
        const char* name;
        bool withSelected, withDisabled;
    } cases[] = {{"all three images", true, true}, {"normal image only", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* normal = image(80, 40);
        Node* selected = c.withSelected ? image(80, 40) : nullptr;
        Node* disabled = c.withDisabled ? image(80, 40) : nullptr;
        MenuItemSprite* item = MenuItemSprite::create(normal, selected, disabled);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getContentSize(), Size(80, 40));
        // Gives the first visible image, normal before the others, so getting another one back
        // also proves that the normal image is hidden.
        auto shown = [&] {
            for (Node* n : {normal, selected, disabled})
                if (n && n->isVisible()) return n;
            // The cast gives both returns the type Node*; a bare nullptr would break the deduction
            // of the lambda's return type.
            return static_cast<Node*>(nullptr);
        };
        EXPECT_EQ(shown(), normal);
        item->selected();
        EXPECT_EQ(shown(), c.withSelected ? selected : normal);
        item->unselected();
        item->setEnabled(false);
        EXPECT_EQ(shown(), c.withDisabled ? disabled : normal);
        item->setEnabled(true);
        EXPECT_EQ(shown(), normal);
    }
    Director::getInstance()->reset();
}

TEST(MenuItemSpriteTest, NeedsAFreeNormalImage) {
    Director::getInstance()->reset();
    std::vector<std::string> lines;
    Log::setQuiet(true);
    // The log is shared by the whole program and this lambda refers to the local `lines`, so the
    // listener must be taken off before the test returns.
    Log::setListener([&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(MenuItemSprite::create(nullptr), nullptr);
    Node* owned = image(10, 10);
    Node::create()->addChild(owned);
    EXPECT_EQ(MenuItemSprite::create(owned), nullptr);
    EXPECT_EQ(lines.size(), 2u);
    Log::setListener(nullptr);
    Log::setQuiet(false);
    Director::getInstance()->reset();
}

}  // namespace
