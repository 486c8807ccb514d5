// Sequences, spawns, repeats, stopping, callbacks that change the world around them, and
// actions of nodes that are not in the running scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

using namespace engine;
using coretest::events;
using coretest::RecordingNode;
using coretest::RecordingScene;

namespace {

Call* note(const std::string& what) {
    return Call::create([what] { events().push_back(what); });
}

class ActionCompositionTest : public coretest::CoreTest {
protected:
    Node* added() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
};

TEST_F(ActionCompositionTest, SequenceHandsLeftOverTimeToTheNextMember) {
    Node* node = added();
    // 0.125 s ends inside frame 8 (0.1333 s); the rest of that frame goes to the second move.
    node->runAction(Sequence::create(
        {MoveBy::create(0.125f, Vec2(60, 0)), MoveBy::create(0.125f, Vec2(0, 60))}));
    step(8);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 4, 1e-3);
    step(6);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step(1);
    EXPECT_EQ(node->getPosition(), Vec2(60, 60));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionCompositionTest, InstantMembersRunInOrderWhenReached) {
    Node* node = added();
    node->runAction(Sequence::create({note("a"), Delay::create(0.5f), note("b"), nullptr, note("c"),
                                      Delay::create(0), note("d")}));
    step(1);
    EXPECT_EQ(events(), (std::vector<std::string>{"a"}));
    step(28);
    EXPECT_EQ(events().size(), 1u);
    step(1);
    EXPECT_EQ(events(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionCompositionTest, SpawnLastsAsLongAsItsLongestMember) {
    Node* node = added();
    Spawn* pair = Spawn::create({MoveBy::create(2, Vec2(100, 0)), RotateBy::create(3, 360)});
    EXPECT_FLOAT_EQ(pair->getDuration(), 3);
    node->runAction(pair);
    step(150);
    EXPECT_EQ(node->getPositionX(), 100);
    EXPECT_NEAR(node->getRotation(), 300, 1e-3);
    step(30);
    EXPECT_EQ(node->getRotation(), 360);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // Eased as one, with the short member resting at its end while the curve swings.
    Node* egg = added();
    egg->runAction(ElasticOut::create(
        Spawn::create({MoveBy::create(2, Vec2(1000, 0)), RotateBy::create(3, 360)}), 1.0f));
    step(90);
    EXPECT_EQ(egg->getPositionX(), 1000);
    step(90);
    EXPECT_EQ(egg->getRotation(), 360);
}

TEST_F(ActionCompositionTest, RepeatsEndWhereTheirCyclesAddUp) {
    // A shake: three moves that add up to nothing, four times.
    Node* shaken = added();
    Sequence* cycle =
        Sequence::create({MoveBy::create(0.03f, Vec2(-10, 0)), MoveBy::create(0.06f, Vec2(20, 0)),
                          MoveBy::create(0.03f, Vec2(-10, 0))});
    shaken->runAction(Sequence::create({Repeat::create(cycle, 4), note("shaken")}));
    step(28);
    EXPECT_TRUE(events().empty());
    step(1);  // 4 x 0.12 s = 0.48 s: frame 29
    EXPECT_EQ(events(), (std::vector<std::string>{"shaken"}));
    EXPECT_NEAR(shaken->getPositionX(), 0, 1e-4);

    // A flash: hide, wait, show, wait, twice; then hidden for good.
    Node* flashed = added();
    flashed->runAction(
        Sequence::create({Repeat::create(Sequence::create({Hide::create(), Delay::create(0.5f),
                                                           Show::create(), Delay::create(0.5f)}),
                                         2),
                          Hide::create(), note("flashed")}));
    const struct {
        int frame;
        bool visible;
    } probes[] = {{1, false},  {29, false}, {30, true},  {59, true},
                  {60, false}, {90, true},  {119, true}, {120, false}};
    int frame = 0;
    for (const auto& probe : probes) {
        step(probe.frame - frame);
        frame = probe.frame;
        EXPECT_EQ(flashed->isVisible(), probe.visible) << "frame " << frame;
    }
    EXPECT_EQ(events().back(), "flashed");
    EXPECT_EQ(flashed->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionCompositionTest, RepeatForeverKeepsTimeWithoutDrift) {
    Node* node = added();
    int rounds = 0;
    node->runAction(RepeatForever::create(Sequence::create(
        {MoveBy::create(0.25f, Vec2(10, 0)), Call::create([&rounds] { ++rounds; })})));
    Node* ticker = added();
    int ticks = 0;
    ticker->runAction(RepeatForever::create(Call::create([&ticks] { ++ticks; })));
    step(6000);
    EXPECT_EQ(rounds, 400);
    EXPECT_NEAR(node->getPositionX(), 4000, 1e-3);  // the next round has just begun
    EXPECT_EQ(ticks, 6000) << "an instant runs once a frame";
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionCompositionTest, StopByTagStopsOnlyThatAction) {
    Node* node = added();
    node->runAction(MoveBy::create(1, Vec2(60, 0)))->setTag(1);
    node->runAction(RotateBy::create(1, 60))->setTag(2);
    step(30);
    EXPECT_NE(node->getActionByTag(1), nullptr);
    node->stopActionByTag(1);
    EXPECT_EQ(node->getActionByTag(1), nullptr);
    step(30);
    EXPECT_EQ(node->getPositionX(), 30);
    EXPECT_EQ(node->getRotation(), 60);
    node->stopActionByTag(99);  // no such tag: nothing happens
}

TEST_F(ActionCompositionTest, CallbacksMayChangeTheirOwnNodeAndAction) {
    // Removes its own node: the members that fall in the same frame still run, then the node
    // is freed; later members never run.
    auto* removed = RecordingNode::create("removed");
    scene->addChild(removed);
    removed->runAction(
        Sequence::create({Delay::create(0.1f), RemoveSelf::create(), note("after removal"),
                          Delay::create(0.5f), note("later")}));
    auto* byCall = RecordingNode::create("byCall");
    scene->addChild(byCall);
    byCall->runAction(Sequence::create(
        {Call::create([](Node* n) { n->removeFromParent(); }), note("after call")}));
    events().clear();
    step(6);
    EXPECT_EQ(events(), (std::vector<std::string>{"byCall:leaving", "byCall:exit", "after call",
                                                  "byCall:freed", "removed:leaving", "removed:exit",
                                                  "after removal", "removed:freed"}));
    step(60);
    EXPECT_EQ(events().back(), "removed:freed");

    // Stops its own action.
    Node* stopper = added();
    stopper
        ->runAction(Sequence::create(
            {Call::create([](Node* n) { n->stopActionByTag(7); }), note("not stopped")}))
        ->setTag(7);
    // Runs a new action on its own node; it starts stepping on the next frame.
    Node* chained = added();
    chained->runAction(Sequence::create(
        {MoveBy::create(0.1f, Vec2(10, 0)),
         Call::create([](Node* n) { n->runAction(MoveBy::create(0.1f, Vec2(0, 10))); })}));
    events().clear();
    step(6);
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(chained->getPosition(), Vec2(10, 0));
    EXPECT_EQ(chained->getNumberOfRunningActions(), 1u);
    step(6);
    EXPECT_EQ(chained->getPosition(), Vec2(10, 10));

    // Removed without clean-up: the node leaves, nothing holds it, it is freed.
    auto* kept = RecordingNode::create("kept");
    scene->addChild(kept);
    kept->runAction(Sequence::create({RemoveSelf::create(false), note("after")}));
    events().clear();
    step(1);
    EXPECT_EQ(events().back(), "kept:freed");
}

TEST_F(ActionCompositionTest, ALandingRunsAfterTheFlyingSpriteRemovedItself) {
    // The decoration's drink: the picked picture flies to the table and grows, removes itself,
    // and the landing puts the real cup there. The crack of an egg is the same shape: frames,
    // remove, then the yolk.
    Node* layer = added();
    auto* flyer = RecordingNode::create("flyer");
    flyer->setScale(0.5f);
    layer->addChild(flyer);
    Node* cup = nullptr;
    flyer->runAction(Sequence::create(
        {Spawn::create({MoveTo::create(0.5f, Vec2(192, 504)), ScaleTo::create(0.5f, 1)}),
         RemoveSelf::create(), Call::create([&cup, layer](Node* landed) {
             events().push_back(landed->getParent() ? "landing on a parent" : "landing");
             cup = Node::create();
             cup->setPosition(landed->getPosition());
             layer->addChild(cup);
         })}));
    events().clear();
    step(29);
    EXPECT_TRUE(events().empty());
    step(1);
    EXPECT_EQ(events(),
              (std::vector<std::string>{"flyer:leaving", "flyer:exit", "landing", "flyer:freed"}));
    ASSERT_NE(cup, nullptr);
    EXPECT_EQ(cup->getPosition(), Vec2(192, 504));
    EXPECT_EQ(layer->getChildren(), (std::vector<Node*>{cup}));
    step(60);
    EXPECT_EQ(events().size(), 4u);
}

TEST_F(ActionCompositionTest, CallbackMayReplaceTheScene) {
    auto* node = RecordingNode::create("node");
    scene->addChild(node);
    node->runAction(Sequence::create({Delay::create(0.1f), Call::create([] {
                                          Director::getInstance()->replaceScene(
                                              RecordingScene::create("next"));
                                      }),
                                      note("same frame"), Delay::create(1), note("never")}));
    events().clear();
    step(5);
    EXPECT_TRUE(events().empty());
    // The rest of the frame's members run first; the change comes when the frame's updates
    // are done, so the next frame's input finds the new scene.
    step(1);
    EXPECT_EQ(events(), (std::vector<std::string>{"same frame", "node:leaving", "node:exit",
                                                  "node:freed", "next:enter", "next:entered"}));
    step(120);
    EXPECT_EQ(events().back(), "next:entered");
}

TEST_F(ActionCompositionTest, ActionsWaitWhileTheNodeIsOffTheRunningScene) {
    Node* node = Node::create();
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    node->retain();
    step(30);
    EXPECT_EQ(node->getPositionX(), 0) << "never added";
    scene->addChild(node);
    step(30);
    EXPECT_EQ(node->getPositionX(), 30);

    node->removeFromParentAndCleanup(false);
    step(30);
    EXPECT_EQ(node->getPositionX(), 30) << "removed without clean-up: paused";
    scene->addChild(node);
    step(30);
    EXPECT_EQ(node->getPositionX(), 60) << "back in: resumed";

    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    node->removeFromParent();
    scene->addChild(node);
    step(60);
    EXPECT_EQ(node->getPositionX(), 60) << "removed with clean-up: stopped for good";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    node->release();

    // A scene pushed over: the scene below waits and goes on when it is back on top.
    Node* below = added();
    below->runAction(MoveBy::create(1, Vec2(60, 0)));
    step(30);
    director()->pushScene(Scene::create());
    step(60);
    EXPECT_EQ(below->getPositionX(), 30);
    director()->popScene();
    step(31);
    EXPECT_EQ(below->getPositionX(), 60);
}

}  // namespace
