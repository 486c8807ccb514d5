#pragma once

#include <functional>
#include <string>

#include "shell/InputEvent.h"

namespace engine {
class Application;
}
class FrameClock;
class ScriptRecorder;

/// Plays input events into the game frame by frame. Script time is counted in frames: every
/// event but a shot or a quit is delivered at the start of a frame and uses that frame up; a
/// wait uses up its frames. While the app is in the background the frames still count but
/// the game's frames do not run, and its sound is held silent.
class FrameRunner {
public:
    explicit FrameRunner(engine::Application& app);

    void play(const InputEvent& event);
    /// Hands a touch, the back key, background or foreground to the game without running a
    /// frame (a platform whose frames come apart from its input).
    void deliver(const InputEvent& event);
    /// Runs after every frame (the shell draws, paces and polls the window there).
    void setFrameHook(std::function<void()> hook) { _frameHook = std::move(hook); }
    /// Saves the current frame for a `shot`.
    void setShotHandler(std::function<void(const std::string& file)> handler) {
        _shotHandler = std::move(handler);
    }
    /// Replaces the GL context for a `lose-context`.
    void setContextLossHandler(std::function<void()> handler) {
        _contextLossHandler = std::move(handler);
    }
    /// Live play: each frame's game time comes from this clock (not owned; null keeps every
    /// frame one animation interval, as scripts and --fast need to stay frame-exact).
    void setClock(FrameClock* clock) { _clock = clock; }
    /// Every played event is also written here (not owned; may be null).
    void setRecorder(ScriptRecorder* recorder) { _recorder = recorder; }

    /// Frames of script time so far.
    long long getFrame() const { return _frame; }
    bool isInBackground() const { return _inBackground; }
    /// After a quit, the director's end, or `stop`.
    bool isFinished() const;
    void stop() { _stopped = true; }

private:
    void runFrame();

    engine::Application& _app;
    std::function<void()> _frameHook;
    std::function<void(const std::string&)> _shotHandler;
    std::function<void()> _contextLossHandler;
    FrameClock* _clock = nullptr;
    ScriptRecorder* _recorder = nullptr;
    long long _frame = 0;
    bool _inBackground = false;
    bool _stopped = false;
};
