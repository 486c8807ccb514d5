/*
 * Turns absolute frame numbers into relative waits: `_nextFrame` is the frame a replay reaches
 * after the lines written so far.
 */
#include "shell/ScriptRecorder.h"

#include "shell/InputScript.h"

bool ScriptRecorder::open(const std::string& path) {
    _nextFrame = 0;
    if (!_file.open(path)) return false;
    _file.writeLine("# recorded input: replay with --script");
    return true;
}

void ScriptRecorder::record(long long frame, const InputEvent& event) {
    if (!_file.isOpen()) return;
    waitUntil(frame);
    _file.writeLine(InputScript::formatLine(event));
    // Shots and quits take no frame; everything else uses up the frame it came in.
    if (event.kind != InputEvent::Kind::Shot && event.kind != InputEvent::Kind::Quit)
        _nextFrame = frame + 1;
}

bool ScriptRecorder::finish(long long frame) {
    if (!_file.isOpen()) return true;
    // Idle frames after the last event count too, keeping the replay's length.
    waitUntil(frame);
    return _file.close();
}

void ScriptRecorder::waitUntil(long long frame) {
    if (frame <= _nextFrame) return;
    InputEvent wait;
    // A touch at frame 0 leaves `_nextFrame` at 1, so one at frame 5 waits 4.
    wait.frames = static_cast<int>(frame - _nextFrame);
    _file.writeLine(InputScript::formatLine(wait));
    _nextFrame = frame;
}
