#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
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
/// Threads: the game runs on one drawing thread, the one that created the latest surface;
/// its GL context is current only during a call that runs the game, and one such call runs at
/// a time. Frames asked for on any other thread are refused with one line. Input, the
/// lifecycle and new surface sizes may come on any thread and wait in a queue for the next
/// frame. A finish from another thread waits for the frame being drawn; one from inside a
/// frame (a Java call of the game's calling back) is done when that frame ends.
class AndroidActivity {
public:
    /// The tag of the start hook's line in the platform log.
    static constexpr const char* kStartTag = "main";
    /// Touches and back keys kept for the next frame at most (the lifecycle is always kept).
    static constexpr size_t kMaxQueued = 10000;

    static AndroidActivity* getInstance();

    /// The run's settings, as the desktop binary's options (data and asset folders, trace,
    /// seed, mute); the trace starts here. False, with one line, on a bad option.
    bool setUp(const std::vector<std::string>& options);
    /// The engine's start hook: one line in the platform log, then the application object,
    /// once for the process.
    void start();
    /// The first surface launches the application on it; a later one (after a pause) brings
    /// a new GL context. Its thread becomes the drawing thread.
    void surfaceCreated(int width, int height);
    /// A new size fits the screen adapter, the viewport and the touch mapping to it, at the
    /// next frame.
    void surfaceChanged(int width, int height);
    /// Hands the queued input to the game, then runs one frame.
    void drawFrame();
    /// A touch of pointer `id` (0 to 9) at a pixel of the surface (from its top-left); between
    /// pause and resume only a lift or cancel, as a cancel.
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
    /// Runs `work` between frames with the game's GL context current on the calling thread
    /// (for code beside the game that reads or paints the screen); false without a game.
    bool withGlContext(const std::function<void()>& work);

private:
    /// One entry of the queue: an input event (touches in surface pixels) or a new size.
    struct Queued {
        InputEvent event;
        bool resize = false;
        engine::Size surface;
    };

    AndroidActivity() = default;
    /// Begins a call that runs the game: waits for the one running, makes the GL context
    /// current. False (nothing taken) on the thread that is inside a call already.
    bool enter();
    /// Ends it: a finish asked for during the call, then the context released.
    void leave();
    bool isDrawingThread() const;
    void finishNow();
    /// Fits the adapter, the renderer's pixels and viewport and the touch mapping to `pixels`.
    void applySurface(const engine::Size& pixels);
    void setPaused(bool paused);
    /// Keeps an entry for the next frame: input is dropped while the game is not running or
    /// beyond kMaxQueued; the lifecycle and sizes are always kept.
    void queue(const Queued& entry);
    void queue(const InputEvent& event);
    /// Takes the entries queued so far.
    std::vector<Queued> takeQueued();

    ShellOptions _options;
    TraceFile _trace;
    engine::Application* _app = nullptr;  // lives for the process, as on the device
    std::unique_ptr<Shell> _shell;
    std::mutex _callLock;                    // held by the call that runs the game
    std::atomic<std::thread::id> _inCall{};  // the thread holding _callLock
    std::thread::id _drawingThread;          // under _callLock
    bool _finishAsked = false;               // under _callLock: inside a call
    bool _refusedFrames = false;             // under _callLock: the line was written
    bool _refusedPointer = false;            // under _queueLock: the line was written
    engine::Size _surfaceSize;               // under _callLock: touches are mapped with it
    std::mutex _queueLock;
    std::vector<Queued> _queued;  // under _queueLock
    size_t _queuedInput = 0;      // under _queueLock: touches and back keys in _queued
    bool _overflowed = false;     // under _queueLock: the line was written
    bool _paused = false;         // under _queueLock: between pause and resume
    std::atomic<bool> _ended{true};
};
