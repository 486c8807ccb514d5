#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Retained.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Scene;
class Scheduler;

enum class ResolutionPolicy {
    /// Fill the frame, keeping the aspect ratio; the design area may overflow on one axis.
    NO_BORDER,
};

/// Runs the frame loop and owns the stack of scenes. A scene change is queued and applied at a
/// fixed point of the frame: one requested by an action or a scheduled callback when the
/// frame's updates are done, before the frame is drawn, so a callback may replace its own
/// scene safely and the next frame's input reaches the new scene; one requested between frames
/// (from an input handler) at the start of the next frame. Until then no input reaches the
/// leaving scene.
class Director {
public:
    static Director* getInstance();

    // --- scenes -------------------------------------------------------------------------------
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    void popToRootScene();
    /// Ends the application: the running scene leaves and the shell stops after this frame.
    void end();
    bool isEnded() const { return _ended; }
    /// A replace, push, pop or end waits for its point in the frame; the running scene is
    /// leaving meanwhile and takes no input.
    bool isSceneChangePending() const { return !_changes.empty(); }
    Scene* getRunningScene() const { return _runningScene.get(); }
    /// The depth of the stack once the queued changes are applied.
    size_t getSceneStackSize() const;

    // --- frame loop ---------------------------------------------------------------------------
    void setAnimationInterval(double seconds) { _animationInterval = seconds; }
    double getAnimationInterval() const { return _animationInterval; }
    /// The game time the next frame advances by, that frame only (live play follows real
    /// time); without it a frame advances by one interval.
    void setNextFrameTime(double seconds) { _nextFrameTime = seconds; }
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }
    /// One frame: apply a pending scene change, advance time (by one interval, or the time
    /// set for it), apply a change the updates asked for, draw, drain the autorelease pool.
    void mainLoop();
    /// Runs `frames` frames at once (tests and scripts).
    void stepFrames(int frames);
    /// Game seconds since start-up.
    double getTotalTime() const { return _totalTime.load(std::memory_order_relaxed); }
    unsigned long long getFrameCount() const { return _frameCount; }

    /// Draws the running scene each frame; set by the renderer.
    void setSceneDrawer(std::function<void(Scene*)> drawer) { _sceneDrawer = std::move(drawer); }
    void setDisplayStats(bool display) { _displayStats = display; }
    bool isDisplayStats() const { return _displayStats; }

    // --- resolution ---------------------------------------------------------------------------
    /// The device frame in pixels.
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return _frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    /// The design resolution, in design units.
    const Size& getWinSize() const { return _winSize; }
    /// The part of design space that the frame shows.
    Vec2 getVisibleOrigin() const;
    Size getVisibleSize() const;
    /// Pixels per design unit.
    float getViewScale() const { return _viewScale; }

    // --- services -----------------------------------------------------------------------------
    Scheduler* getScheduler() const { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }

    /// Back to the state of a fresh start: scenes released, timers, actions and listeners
    /// dropped, clock at zero. Tests call it between cases.
    void reset();

private:
    /// A requested change of the scene stack, applied at the frame's next fixed point.
    struct SceneChange {
        enum Kind { PUSH, REPLACE, POP, POP_TO_ROOT, END };
        Kind kind;
        Retained<Scene> scene;
    };

    Director();
    void queueChange(SceneChange::Kind kind, Scene* scene = nullptr);
    bool isEndQueued() const;
    /// Applies the queued changes to the stack, then lets the running scene go and starts the
    /// stack's top if they differ. Scenes taken off the stack live until then.
    void applySceneChanges();
    void applyChange(SceneChange& change, std::vector<Retained<Scene>>& dropped);
    void dropTop(std::vector<Retained<Scene>>& dropped);
    /// Runs the running scene's exit hooks (and its cleanup when asked) and lets it go.
    void exitRunningScene(bool cleanup);
    void purgeScenes();
    void updateViewScale();

    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;

    std::vector<Retained<Scene>> _sceneStack;
    std::vector<SceneChange> _changes;
    /// Held apart from the stack: a scene popped or replaced keeps running until the switch.
    Retained<Scene> _runningScene;
    bool _ended = false;

    double _animationInterval = 1.0 / 60.0;
    double _nextFrameTime = -1;  // none
    bool _animating = true;
    // Atomic: the trace reads it for lines logged on other threads.
    std::atomic<double> _totalTime{0};
    unsigned long long _frameCount = 0;
    std::function<void(Scene*)> _sceneDrawer;
    bool _displayStats = false;

    Size _frameSize{640, 960};
    Size _winSize{640, 960};
    float _viewScale = 1;
};

}  // namespace engine
