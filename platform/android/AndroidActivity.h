#pragma once

#include <memory>
#include <string>
#include <vector>

#include "desktop/InputEvent.h"
#include "desktop/ShellOptions.h"
#include "desktop/TraceFile.h"
#include "engine/base/Geometry.h"

class Shell;
namespace engine {
class Application;
}

/// The native side of the Java activity's game view. The view hands over its surface, asks
/// for each frame and passes touches, the back key, pause and resume; the game runs on the
/// same shell and frame runner as on the desktop, in the surface's GL context (on Linux the
/// offscreen context, so the Java side can be tested on a plain JVM).
class AndroidActivity {
public:
    /// The tag of the start hook's line in the platform log.
    static constexpr const char* START_TAG = "main";

    static AndroidActivity* getInstance();

    /// The run's settings, as the desktop binary's options (data and asset folders, trace,
    /// seed, mute); the trace starts here. False, with one line, on a bad option.
    bool setUp(const std::vector<std::string>& options);
    /// The engine's start hook: one line in the platform log, then the application object,
    /// once for the process.
    void start();
    /// The first surface launches the application on it.
    void surfaceCreated(int width, int height);
    void surfaceChanged(int width, int height);
    void drawFrame();
    /// A touch of finger `id` at a pixel of the surface (from its top-left).
    void touch(InputEvent::Kind kind, int id, float x, float y);
    void backKey();
    void pause();
    void resume();
    /// After the game ended itself (or before it launched).
    bool isEnded() const;
    /// Ends the run: the trace's last line, everything shut down.
    void finish();

private:
    AndroidActivity() = default;
    /// Hands an event to the running game; false before the launch.
    bool deliver(const InputEvent& event);

    ShellOptions _options;
    TraceFile _trace;
    engine::Application* _app = nullptr;  // lives for the process, as on the device
    std::unique_ptr<Shell> _shell;
    engine::Size _surfaceSize;
};
