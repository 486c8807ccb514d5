// Per-frame cost of the engine core without drawing: a running scene of 1,000 nodes, each
// repeating a sequence of actions forever, and 100 scheduled callbacks.

#include <benchmark/benchmark.h>

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr int kNodes = 1000;
constexpr int kScheduled = 100;

// Leaves the scene running with one frame already stepped. The callbacks keep the ticks pointer,
// so the counter must outlive the scene; BM_MainLoop resets the director before its local goes
// away.
void buildScene(int* ticks) {
    Director* director = Director::getInstance();
    director->reset();
    Scene* scene = Scene::create();
    for (int i = 0; i < kNodes; ++i) {
        Node* node = Node::create();
        // Lays out 40 columns by 25 rows; node 999 lands at (624, 384).
        node->setPosition(static_cast<float>(i % 40) * 16, static_cast<float>(i / 40) * 16);
        scene->addChild(node, i % 7);
        // The two moves cancel out and the last call restores scale 1, so nodes don't drift or
        // grow however long the run lasts. Only the rotation adds up.
        node->runAction(RepeatForever::create(Sequence::create({
            MoveBy::create(0.5f, Vec2(10, 0)),
            Spawn::create({RotateBy::create(0.3f, 30), ScaleTo::create(0.3f, 1.2f)}),
            ElasticOut::create(MoveBy::create(0.4f, Vec2(-10, 0))),
            Delay::create(0.1f),
            Call::create([](Node* n) { n->setScale(1); }),
        })));
        if (i < kScheduled) node->schedule([ticks](float) { ++*ticks; }, 0, "tick");
    }
    director->runWithScene(scene);
    director->stepFrames(1);
}

void BM_MainLoop(benchmark::State& state) {
    int ticks = 0;
    buildScene(&ticks);
    for (auto _ : state) Director::getInstance()->mainLoop();
    // The extra 1 accounts for the frame stepped in buildScene.
    state.counters["callbacks/frame"] = benchmark::Counter(
        static_cast<double>(ticks) / static_cast<double>(state.iterations() + 1));
    Director::getInstance()->reset();
}
BENCHMARK(BM_MainLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
