#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "shell/FrameClock.h"
#include "shell/FrameRunner.h"
#include "shell/InputScript.h"
#include "shell/ScriptRecorder.h"
#include "shell/ShellOptions.h"
#include "shell/TraceFile.h"
#include "shell/WindowInput.h"

namespace engine {
class Application;
class GlWindow;
}  // namespace engine

/// Runs an application on the desktop or headless, as the command line says: files, seed,
/// trace, window or offscreen context, sound, then the frames, fed from a script or from the
/// window, until the script ends, a quit, the director's end or the window closes.
class Shell {
public:
    using AppFactory = std::function<std::unique_ptr<engine::Application>()>;
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailed = 1;
    static constexpr int kExitUsage = 2;
    /// Stopped by signal N: kExitSignalBase + N, as shells report it.
    static constexpr int kExitSignalBase = 128;

    /// The whole program: returns the exit status.
    static int main(int argc, char** argv, const AppFactory& createApp);

    explicit Shell(ShellOptions options);
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;
    /// Finishes the run if it is still going.
    ~Shell();

    /// Sets everything up and launches `app` (which must outlive the shell); kExitOk or the
    /// status to exit with, after one line on stderr (and everything shut down again).
    int start(engine::Application& app);
    /// Plays the whole script, or the live input until the run stops, then finishes.
    void run();
    /// One frame: of the script (with the shots before it), or of live input (the window's
    /// events, one of them delivered). False once the run is over.
    bool step();
    /// Writes the end of the trace and of the recording and shuts everything down.
    void finish();

    /// A shot, the trace or the recording could not be written (said in one line each): the
    /// run goes on but ends with kExitFailed.
    bool hasFailed() const { return _failed; }

    /// A new GL context in place of the current one (what a phone's pause does to it).
    bool recreateGlContext();
    const FrameRunner* getRunner() const { return _runner.get(); }
    FrameRunner* getRunner() { return _runner.get(); }
    /// The window or offscreen context, once started.
    engine::GlWindow* getWindow() { return _window.get(); }

private:
    /// The asset root and the data folder (--data, or the per-user one with an old settings
    /// file moved into it): kExitOk, or the status after one line saying what is wrong.
    int chooseFolders();
    int openOutputs();
    /// False, after one line, when the asset root itself is missing or broken.
    bool setUpFiles();
    void seedRandom();
    bool openWindow(engine::Application& app);
    void showWindowIcon();
    void toggleFullscreen();
    void chooseAudio();
    /// Between frames: shows the frame, paces real time, reads the window.
    void afterFrame();
    /// Swaps the window when a new frame was drawn into it; else it keeps the last.
    void showFrame();
    bool stepScript();
    void pollWindow();
    /// Fits the frame into the window's drawable again (resized, fullscreen, new density).
    void followWindowSize();
    void queueLiveInput(const InputEvent& event);
    void saveShot(const std::string& file);
    /// Where a script's shot goes: relative paths lie in --shots.
    std::string shotPath(const std::string& file) const;
    void showStats();
    void paceRealTime();
    /// On the terminal after the start: the data folder, and the shots' folder of a script.
    void printWhereThingsGo() const;
    /// One line at the end of a headless run: game time, shots, warnings, the trace.
    void printSummary() const;

    ShellOptions _options;
    std::string _assetRoot;
    std::string _dataDir;
    int _windowedWidth = 0;  // the window's size before it went fullscreen
    int _windowedHeight = 0;
    bool _keepsSettings = true;  // false: _dataDir is a temporary folder of this run alone
    std::optional<InputScript> _script;
    size_t _scriptNext = 0;  // the script event to play next
    int _scriptWaited = 0;   // frames of that event's wait already played
    TraceFile _trace;
    ScriptRecorder _recorder;
    std::unique_ptr<engine::GlWindow> _window;
    std::unique_ptr<FrameRunner> _runner;
    FrameClock _clock;
    WindowInput _windowInput;
    std::deque<InputEvent> _liveInput;
    unsigned long long _paceStart = 0;
    long long _paceFrame = 0;
    int _shotsSaved = 0;
    bool _started = false;
    bool _failed = false;
};
