#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "shell/InputEvent.h"
#include "shell/ShellOptions.h"
#include "shell/TraceFile.h"

class Shell;
namespace engine {
class Application;
}

/// The native side of the Java activity's game view. The view hands over its surface, asks
/// for each frame and passes touches, the back key, pause and resume; the game runs on the
/// same shell and frame runner as on the desktop, in the surface's GL context (on Linux the
/// offscreen context, so the Java side can be tested on a plain JVM).
/// Two threads call in, as on a device: the surface and frame calls come on the drawing
/// thread, where the game runs; input and the lifecycle may come on any other and wait in a
/// queue for the next frame.
class AndroidActivity {
public:
    /// The tag of the start hook's line in the platform log.
    static constexpr const char* START_TAG = "main";
    /// Input events kept for the next frame at most.
    static constexpr size_t MAX_QUEUED = 10000;

    static AndroidActivity* getInstance();

    /// The run's settings, as the desktop binary's options (data and asset folders, trace,
    /// seed, mute); the trace starts here. False, with one line, on a bad option.
    bool setUp(const std::vector<std::string>& options);
    /// The engine's start hook: one line in the platform log, then the application object,
    /// once for the process.
    void start();
    /// The first surface launches the application on it; a later one (after a pause) brings
    /// a new GL context.
    void surfaceCreated(int width, int height);
    void surfaceChanged(int width, int height);
    /// Hands the queued input to the game, then runs one frame.
    void drawFrame();
    /// A touch of finger `id` at a pixel of the surface (from its top-left); between pause and
    /// resume only a lift or cancel, as a cancel.
    void touch(InputEvent::Kind kind, int id, float x, float y);
    void backKey();
    /// The game goes to the background; frames asked for until the resume redraw the screen
    /// as it stands.
    void pause();
    void resume();
    /// After the game ended itself (or before it launched); from any thread.
    bool isEnded() const { return _ended; }
    /// Ends the run: the trace's last line, everything shut down.
    void finish();

private:
    AndroidActivity() = default;
    void setSurfaceSize(int width, int height);
    void setPaused(bool paused);
    /// Keeps an event for the next frame; dropped while the game is not running.
    void queue(const InputEvent& event);
    /// Takes the events queued so far.
    std::vector<InputEvent> takeQueued();

    ShellOptions _options;
    TraceFile _trace;
    engine::Application* _app = nullptr;  // lives for the process, as on the device
    std::unique_ptr<Shell> _shell;
    std::mutex _queueLock;
    std::vector<InputEvent> _queued;  // under _queueLock
    bool _overflowed = false;         // under _queueLock: the line was written
    engine::Size _surfaceSize;        // under _queueLock: touches are mapped with it
    bool _paused = false;             // under _queueLock: between pause and resume
    std::atomic<bool> _ended{true};
};
