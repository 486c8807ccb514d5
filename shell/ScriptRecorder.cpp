#include "shell/ScriptRecorder.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "shell/InputScript.h"

bool ScriptRecorder::open(const std::string& path) {
    _nextFrame = 0;
    _full = false;
    if (!_file.open(path)) return false;
    _file.writeLine("# recorded input: replay with --script");
    return true;
}

void ScriptRecorder::record(long long frame, const InputEvent& event) {
    if (!_file.isOpen() || _full) return;
    if (frame >= InputScript::kMaxTotalFrames) {
        // Longer, the recording would not replay: what it holds so far does.
        engine::Log::warn("the recording stops at a week of game time, the most a script lasts");
        _full = true;
        return;
    }
    waitUntil(frame);
    _file.writeLine(InputScript::formatLine(event));
    // Shots and quits take no frame; everything else uses up the frame it came in.
    if (event.kind != InputEvent::Kind::Shot && event.kind != InputEvent::Kind::Quit)
        _nextFrame = frame + 1;
}

bool ScriptRecorder::finish(long long frame) {
    if (!_file.isOpen()) return true;
    waitUntil(std::min(frame, InputScript::kMaxTotalFrames));
    return _file.close();
}

void ScriptRecorder::waitUntil(long long frame) {
    // In waits of a day at most: a longer one would not be read back.
    const long long longest =
        static_cast<long long>(InputScript::kMaxSeconds) * InputScript::kFramesPerSecond;
    while (frame > _nextFrame) {
        InputEvent wait;
        wait.frames = static_cast<int>(std::min(frame - _nextFrame, longest));
        _file.writeLine(InputScript::formatLine(wait));
        _nextFrame += wait.frames;
    }
}
