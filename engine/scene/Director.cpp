/*
 * Runs the frames and moves scenes on and off a stack. Requests only join the queue `_changes`;
 * applySceneChanges later plays them on `_sceneStack` and makes `_runningScene` match the top,
 * with the old scene's exit hooks before the new one's entry hooks. mainLoop does this on both
 * sides of the scheduler update. An end is queued too, but mainLoop answers it by purging every
 * scene and returning without a drawn frame.
 */
#include "engine/scene/Director.h"

#include <algorithm>
#include <string>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/ClassName.h"
#include "engine/base/Trace.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {
/// The class name the trace shows for a scene: that of its first child (the screen's layer).
std::string screenName(const Scene* scene) {
    // getChildren is in drawing order, so the front is the child with the lowest z.
    const Node* shown = scene->getChildren().empty() ? scene : scene->getChildren().front();
    return ClassName::of(*shown);
}
}  // namespace

Director* Director::getInstance() {
    // Never deleted: nodes freed during exit still reach the managers.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()),
      _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()) {
    // The raw pointer stays valid: the manager belongs to the Director, which is never deleted.
    ActionManager* actions = _actionManager.get();
    _scheduler->setPreUpdate([actions](float dt) { actions->update(dt); });
    Trace::setClock([this] { return getTotalTime(); });
}

// --- scenes -------------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    // The depth counts queued pushes, so a second call before the first frame is ignored too.
    if (_runningScene || getSceneStackSize() > 0) return;
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    // An empty stack has no top to take off, so the replacement becomes a push.
    queueChange(getSceneStackSize() == 0 ? SceneChange::PUSH : SceneChange::REPLACE, scene);
}

void Director::pushScene(Scene* scene) {
    queueChange(SceneChange::PUSH, scene);
}

void Director::popScene() {
    // The depth includes queued changes: with two scenes stacked, two pops in one callback see 2
    // and then 1, so the second one ends the application.
    const size_t depth = getSceneStackSize();
    if (depth == 1)
        end();
    else if (depth > 1)
        queueChange(SceneChange::POP);
}

void Director::popToRootScene() {
    if (getSceneStackSize() > 1) queueChange(SceneChange::POP_TO_ROOT);
}

void Director::end() {
    // Visible through isEnded at once, although the scenes leave only in the next mainLoop.
    _ended = true;
    // Nothing asked for before or after the end matters: every scene leaves.
    _changes.clear();
    _changes.push_back({SceneChange::END, {}});
}

void Director::queueChange(SceneChange::Kind kind, Scene* scene) {
    const bool needsScene = kind == SceneChange::PUSH || kind == SceneChange::REPLACE;
    if ((needsScene && !scene) || isEndQueued()) return;
    // The queue holds its own reference, so an autoreleased scene outlives a pool drain before the
    // change is applied.
    _changes.push_back({kind, Retained<Scene>(scene)});
}

bool Director::isEndQueued() const {
    // Looking at the front is enough: end() empties the queue first, and queueChange refuses
    // whatever follows.
    return !_changes.empty() && _changes.front().kind == SceneChange::END;
}

size_t Director::getSceneStackSize() const {
    // Replays the queue on a number only. Three stacked scenes with POP_TO_ROOT and then PUSH
    // queued give 1, then 2. A REPLACE leaves the depth as it is.
    size_t depth = _sceneStack.size();
    for (const SceneChange& change : _changes) {
        if (change.kind == SceneChange::PUSH) ++depth;
        if (change.kind == SceneChange::POP) --depth;
        if (change.kind == SceneChange::POP_TO_ROOT) depth = 1;
        if (change.kind == SceneChange::END) depth = 0;
    }
    return depth;
}

void Director::applySceneChanges() {
    std::vector<SceneChange> changes;
    // Hooks run below may ask for further changes; those land in the emptied queue and wait for
    // the next fixed point.
    changes.swap(_changes);
    std::vector<Retained<Scene>> dropped;
    for (SceneChange& change : changes) applyChange(change, dropped);
    Scene* next = _sceneStack.empty() ? nullptr : _sceneStack.back().get();
    // Only the final top counts. A push and a pop queued together leave the running scene alone,
    // and the pushed scene is cleaned up without ever entering.
    if (_runningScene && _runningScene != next) {
        // A scene that was merely covered by a push exits without cleanup, so its paused actions
        // and callbacks can resume when it is on top again.
        const bool stillStacked = std::any_of(
            _sceneStack.begin(), _sceneStack.end(),
            [this](const Retained<Scene>& scene) { return scene == _runningScene.get(); });
        exitRunningScene(!stillStacked);
    }
    for (Retained<Scene>& scene : dropped) {
        scene->cleanup();
        scene.reset();
    }
    if (next && next != _runningScene) {
        // Set before the hooks, so that getRunningScene already gives the entering scene inside
        // them.
        _runningScene.reset(next);
        Trace::event("scene", {{"name", screenName(next)}});
        next->callOnEnter();
        next->callOnEnterTransitionDidFinish();
    }
}

void Director::applyChange(SceneChange& change, std::vector<Retained<Scene>>& dropped) {
    switch (change.kind) {
        case SceneChange::PUSH:
            _sceneStack.push_back(std::move(change.scene));
            break;
        case SceneChange::REPLACE:
            dropTop(dropped);
            _sceneStack.push_back(std::move(change.scene));
            break;
        case SceneChange::POP:
            dropTop(dropped);
            break;
        case SceneChange::POP_TO_ROOT:
            while (_sceneStack.size() > 1) dropTop(dropped);
            break;
        case SceneChange::END:
            break;
    }
}

// Needs a non-empty stack. The public methods ensure it by checking the predicted depth before
// they queue a change.
void Director::dropTop(std::vector<Retained<Scene>>& dropped) {
    // The running scene is let go by its exit; the others after it.
    if (_sceneStack.back() != _runningScene.get()) dropped.push_back(std::move(_sceneStack.back()));
    _sceneStack.pop_back();
}

void Director::exitRunningScene(bool cleanup) {
    // Cleared first: an exit hook that asks for the running scene gets none.
    Retained<Scene> old = std::move(_runningScene);
    old->onExitTransitionDidStart();
    old->onExit();
    if (cleanup) old->cleanup();
}

void Director::purgeScenes() {
    _changes.clear();
    if (_runningScene) exitRunningScene(true);
    std::vector<Retained<Scene>> stack;
    // Swapped out before the loop, so the director's stack is already empty while the scenes are
    // cleaned up.
    stack.swap(_sceneStack);
    for (Retained<Scene>& scene : stack) {
        scene->cleanup();
        scene.reset();
    }
}

// --- frame loop ---------------------------------------------------------------------------------

void Director::mainLoop() {
    if (isEndQueued()) {
        purgeScenes();
        AutoreleasePool::getInstance()->drain();
        return;
    }
    // A scene change is applied at two fixed points: before the updates for one asked for
    // between frames (a touch, a key, the start-up), after them for one asked for by an action
    // or scheduled callback. Either way the frame is drawn with the scene that runs.
    applySceneChanges();
    // Any value from 0 up counts as set, so 0 gives a frame in which no time passes; -1 falls back
    // to the interval, about 0.0167 s by default.
    const float dt = static_cast<float>(_nextFrameTime >= 0 ? _nextFrameTime : _animationInterval);
    _nextFrameTime = -1;
    // Advanced before the updates, so callbacks and trace lines carry this frame's time.
    _totalTime.store(getTotalTime() + dt, std::memory_order_relaxed);
    ++_frameCount;
    _scheduler->update(dt);
    // A queued end stays in the queue for the next mainLoop. If entry hooks run here queue another
    // change, this frame is not drawn.
    if (!isEndQueued()) applySceneChanges();
    // After an end the running scene shows its last frame.
    if (_sceneDrawer && _runningScene && (_changes.empty() || isEndQueued()))
        _sceneDrawer(_runningScene.get());
    AutoreleasePool::getInstance()->drain();
}

void Director::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) mainLoop();
}

// The frame size, design size, view scale, scene drawer and stats switch keep their values.
void Director::reset() {
    purgeScenes();
    _scheduler->unscheduleAll();
    _actionManager->removeAllActions();
    AutoreleasePool::getInstance()->drain();
    _eventDispatcher->removeAllEventListeners();
    _ended = false;
    _animating = true;
    _totalTime = 0;
    _frameCount = 0;
    _animationInterval = 1.0 / 60.0;
    _nextFrameTime = -1;
}

// --- resolution ---------------------------------------------------------------------------------

void Director::setFrameSize(const Size& pixels) {
    _frameSize = pixels;
    updateViewScale();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    _winSize = Size(width, height);
    updateViewScale();
}

void Director::updateViewScale() {
    if (_winSize.width <= 0 || _winSize.height <= 0) return;
    // The larger ratio fills the frame. A 960x1920 frame over a 640x960 design has ratios 1.5 and
    // 2, so the scale is 2, the visible size 480x960 and the visible origin (80, 0).
    _viewScale = std::max(_frameSize.width / _winSize.width, _frameSize.height / _winSize.height);
}

Size Director::getVisibleSize() const {
    return Size(std::min(_winSize.width, _frameSize.width / _viewScale),
                std::min(_winSize.height, _frameSize.height / _viewScale));
}

Vec2 Director::getVisibleOrigin() const {
    const Size visible = getVisibleSize();
    return Vec2((_winSize.width - visible.width) / 2, (_winSize.height - visible.height) / 2);
}

}  // namespace engine
