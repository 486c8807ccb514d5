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
    ActionManager* actions = _actionManager.get();
    _scheduler->setPreUpdate([actions](float dt) { actions->update(dt); });
    Trace::setClock([this] { return getTotalTime(); });
}

// --- scenes -------------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene || _runningScene || !_sceneStack.empty()) return;
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (_sceneStack.empty()) {
        pushScene(scene);
        return;
    }
    releaseStackedScene(_sceneStack.back());
    _sceneStack.back() = scene;
    scene->retain();
    _nextScene = scene;
    _sendCleanupToScene = true;
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    scene->retain();
    _sceneStack.push_back(scene);
    _nextScene = scene;
    _sendCleanupToScene = false;
}

void Director::popScene() {
    if (_sceneStack.empty()) return;
    releaseStackedScene(_sceneStack.back());
    _sceneStack.pop_back();
    if (_sceneStack.empty()) {
        end();
        return;
    }
    _nextScene = _sceneStack.back();
    _sendCleanupToScene = true;
}

void Director::popToRootScene() {
    if (_sceneStack.size() <= 1) return;
    while (_sceneStack.size() > 1) {
        releaseStackedScene(_sceneStack.back());
        _sceneStack.pop_back();
    }
    _nextScene = _sceneStack.back();
    _sendCleanupToScene = true;
}

void Director::releaseStackedScene(Scene* scene) {
    // The running scene keeps its own reference until the switch; others wait for it.
    if (scene == _runningScene)
        scene->release();
    else
        _droppedScenes.push_back(scene);
}

void Director::releaseDroppedScenes() {
    std::vector<Scene*> dropped;
    dropped.swap(_droppedScenes);
    for (Scene* scene : dropped) {
        scene->cleanup();
        scene->release();
    }
}

void Director::end() {
    _ended = true;
    _purgePending = true;
}

void Director::setNextScene() {
    Scene* next = _nextScene;
    _nextScene = nullptr;
    if (_runningScene && _runningScene != next) exitRunningScene(_sendCleanupToScene);
    releaseDroppedScenes();
    if (next && next != _runningScene) {
        next->retain();
        _runningScene = next;
        Trace::event("scene", {{"name", screenName(next)}});
        next->callOnEnter();
        next->callOnEnterTransitionDidFinish();
    }
}

void Director::exitRunningScene(bool cleanup) {
    // Cleared first: an exit hook that asks for the running scene gets none.
    Scene* old = _runningScene;
    _runningScene = nullptr;
    old->onExitTransitionDidStart();
    old->onExit();
    if (cleanup) old->cleanup();
    old->release();
}

void Director::purgeScenes() {
    _nextScene = nullptr;
    if (_runningScene) exitRunningScene(true);
    releaseDroppedScenes();
    std::vector<Scene*> stack;
    stack.swap(_sceneStack);
    for (Scene* scene : stack) {
        scene->cleanup();
        scene->release();
    }
    _purgePending = false;
}

// --- frame loop ---------------------------------------------------------------------------------

void Director::mainLoop() {
    if (_purgePending) {
        purgeScenes();
        AutoreleasePool::getInstance()->drain();
        return;
    }
    // A scene change is applied at two fixed points: before the updates for one asked for
    // between frames (a touch, a key, the start-up), after them for one asked for by an action
    // or scheduled callback. Either way the frame is drawn with the scene that runs.
    if (_nextScene) setNextScene();
    const float dt = static_cast<float>(_nextFrameTime >= 0 ? _nextFrameTime : _animationInterval);
    _nextFrameTime = -1;
    _totalTime.store(getTotalTime() + dt, std::memory_order_relaxed);
    ++_frameCount;
    _scheduler->update(dt);
    if (_nextScene && !_purgePending) setNextScene();
    if (_sceneDrawer && _runningScene && !_nextScene) _sceneDrawer(_runningScene);
    AutoreleasePool::getInstance()->drain();
}

void Director::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) mainLoop();
}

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
