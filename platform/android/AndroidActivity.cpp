#include "platform/android/AndroidActivity.h"

// The Android view's native side:
// [SECTION] the activity: set-up, surfaces, frames, queued input
// [SECTION] called by org.yolkfield.GameView

#include <jni.h>

#include <utility>

#include "app/GameApp.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "platform/ModifiedUtf8.h"
#include "platform/PlatformLog.h"
#include "shell/FrameRunner.h"
#include "shell/Shell.h"
#include "shell/WindowInput.h"

using Kind = InputEvent::Kind;

// [SECTION] the activity: set-up, surfaces, frames, queued input ----------------------------------

AndroidActivity* AndroidActivity::getInstance() {
    // Never deleted, like the application: nothing of the game runs in the process's exit.
    static AndroidActivity* activity = new AndroidActivity();
    return activity;
}

bool AndroidActivity::setUp(const std::vector<std::string>& options) {
    std::string error;
    const auto parsed = ShellOptions::parse(options, error);
    if (!parsed) {
        PlatformLog::error(START_TAG, "bad option: " + error);
        return false;
    }
    _options = *parsed;
    if (!_options.tracePath.empty() && !_trace.open(_options.tracePath)) {
        PlatformLog::error(START_TAG, "cannot write the trace file " + _options.tracePath);
        return false;
    }
    _options.tracePath.clear();  // the trace is already ours; the shell must not reopen it
    return true;
}

void AndroidActivity::start() {
    if (_app) return;
    PlatformLog::debug(START_TAG, "start hook: creating the application");
    _app = new GameApp();
}

void AndroidActivity::surfaceCreated(int width, int height) {
    setSurfaceSize(width, height);
    // A surface after a pause comes with a new context: the old one's GL objects are gone.
    if (_shell) _shell->recreateGlContext();
    if (_shell || !_app) return;
    ShellOptions options = _options;
    options.frameWidth = width;
    options.frameHeight = height;
    auto shell = std::make_unique<Shell>(options);
    if (shell->start(*_app) != Shell::EXIT_OK) {
        PlatformLog::error(START_TAG, "the application did not launch");
        return;
    }
    _shell = std::move(shell);
    // The view swaps after every frame it asks for, so every frame must be drawn.
    engine::Renderer::getInstance()->setSkipsUnchangedFrames(false);
    _ended = _shell->getRunner()->isFinished();
}

void AndroidActivity::surfaceChanged(int width, int height) {
    setSurfaceSize(width, height);
    if (_shell)
        engine::Renderer::getInstance()->setWindowPixelSize(
            engine::Size(float(width), float(height)));
}

void AndroidActivity::setSurfaceSize(int width, int height) {
    std::lock_guard<std::mutex> guard(_queueLock);
    _surfaceSize = engine::Size(float(width), float(height));
}

void AndroidActivity::drawFrame() {
    const std::vector<InputEvent> input = takeQueued();
    if (!_shell) return;
    FrameRunner* runner = _shell->getRunner();
    for (const InputEvent& event : input) {
        if (runner->isFinished()) break;
        runner->deliver(event);
    }
    // Paused, the game's frames stand still, yet the view may ask for some (its new surface
    // comes before the resume): they show the screen as it stands, not what the surface held.
    if (runner->isInBackground())
        engine::Renderer::getInstance()->drawScene(
            engine::Director::getInstance()->getRunningScene());
    InputEvent frame;
    frame.frames = 1;
    runner->play(frame);
    _ended = runner->isFinished();
}

void AndroidActivity::touch(Kind kind, int id, float x, float y) {
    engine::Size surface;
    bool paused = false;
    {
        std::lock_guard<std::mutex> guard(_queueLock);
        surface = _surfaceSize;
        paused = _paused;
    }
    // A touch that comes while paused was made on a screen nobody sees: it does nothing, and
    // a finger down from before the pause is let go without acting.
    if (paused && (kind == Kind::Down || kind == Kind::Move)) return;
    if (paused) kind = Kind::Cancel;
    const engine::Vec2 world = WindowInput::toWorld(x, y, surface);
    InputEvent event;
    event.kind = kind;
    event.finger = id + 1;  // the runner numbers fingers from 1, as scripts do
    event.x = world.x;
    event.y = world.y;
    queue(event);
}

void AndroidActivity::backKey() {
    InputEvent event;
    event.kind = Kind::Back;
    queue(event);
}

void AndroidActivity::pause() {
    setPaused(true);
    InputEvent event;
    event.kind = Kind::Background;
    queue(event);
}

void AndroidActivity::resume() {
    setPaused(false);
    InputEvent event;
    event.kind = Kind::Foreground;
    queue(event);
}

void AndroidActivity::setPaused(bool paused) {
    std::lock_guard<std::mutex> guard(_queueLock);
    _paused = paused;
}

void AndroidActivity::queue(const InputEvent& event) {
    if (_ended) return;
    std::lock_guard<std::mutex> guard(_queueLock);
    if (_queued.size() < MAX_QUEUED) {
        _queued.push_back(event);
    } else if (!_overflowed) {
        // No frame is drawn to take them (a stalled drawing thread): memory must not run out.
        _overflowed = true;
        PlatformLog::error(START_TAG, "input is not taken: later events are dropped");
    }
}

std::vector<InputEvent> AndroidActivity::takeQueued() {
    std::lock_guard<std::mutex> guard(_queueLock);
    _overflowed = false;
    return std::exchange(_queued, {});
}

void AndroidActivity::finish() {
    _ended = true;
    takeQueued();
    _trace.finish();  // first, as the shell does: its end comes at the game time reached
    _shell.reset();
}

// [SECTION] called by org.yolkfield.GameView ------------------------------------------------------

namespace {

std::vector<std::string> toStrings(JNIEnv* env, jobjectArray array) {
    std::vector<std::string> texts;
    const jsize count = array ? env->GetArrayLength(array) : 0;
    for (jsize i = 0; i < count; ++i) {
        auto text = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        if (!text) continue;
        if (const char* chars = env->GetStringUTFChars(text, nullptr)) {
            texts.push_back(ModifiedUtf8::toUtf8(chars));
            env->ReleaseStringUTFChars(text, chars);
        }
        env->DeleteLocalRef(text);
    }
    return texts;
}

AndroidActivity* activity() {
    return AndroidActivity::getInstance();
}

}  // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_org_yolkfield_GameView_nativeSetUp(JNIEnv* env, jclass,
                                                                   jobjectArray options) {
    return activity()->setUp(toStrings(env, options));
}

JNIEXPORT void JNICALL Java_org_yolkfield_GameView_nativeStart(JNIEnv*, jclass) {
    activity()->start();
}

JNIEXPORT void JNICALL Java_org_yolkfield_GameView_nativeSurfaceCreated(JNIEnv*, jclass, jint width,
                                                                        jint height) {
    activity()->surfaceCreated(width, height);
}

JNIEXPORT void JNICALL Java_org_yolkfield_GameView_nativeSurfaceChanged(JNIEnv*, jclass, jint width,
                                                                        jint height) {
    activity()->surfaceChanged(width, height);
}

JNIEXPORT void JNICALL Java_org_yolkfield_GameView_nativeDrawFrame(JNIEnv*, jclass) {
    activity()->drawFrame();
}

JNIEXPORT void JNICALL Java_org_yolkfield_GameView_nativeTouchDown(JNIEnv*, jclass, jint id,
                                                                   jfloat x, jfloat y) {
    activity()->touch(Kind::Down, id, x, y);
}

JNIEXPORT void JNICALL Java_org_yolkfield_GameView_nativeTouchMove(JNIEnv*, jclass, jint id,
                                                                   jfloat x, jfloat y) {
    activity()->touch(Kind::Move, id, x, y);
}

JNIEXPORT void JNICALL Java_org_yolkfield_GameView_nativeTouchUp(JNIEnv*, jclass, jint id, jfloat x,
                                                                 jfloat y) {
    activity()->touch(Kind::Up, id, x, y);
}

JNIEXPORT void JNICALL Java_org_yolkfield_GameView_nativeTouchCancel(JNIEnv*, jclass, jint id,
                                                                     jfloat x, jfloat y) {
    activity()->touch(Kind::Cancel, id, x, y);
}

JNIEXPORT void JNICALL Java_org_yolkfield_GameView_nativeBackKey(JNIEnv*, jclass) {
    activity()->backKey();
}

JNIEXPORT void JNICALL Java_org_yolkfield_GameView_nativePause(JNIEnv*, jclass) {
    activity()->pause();
}

JNIEXPORT void JNICALL Java_org_yolkfield_GameView_nativeResume(JNIEnv*, jclass) {
    activity()->resume();
}

JNIEXPORT jboolean JNICALL Java_org_yolkfield_GameView_nativeIsEnded(JNIEnv*, jclass) {
    return activity()->isEnded();
}

JNIEXPORT void JNICALL Java_org_yolkfield_GameView_nativeFinish(JNIEnv*, jclass) {
    activity()->finish();
}

}  // extern "C"
