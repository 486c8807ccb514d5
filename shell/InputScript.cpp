/*
 * Turns script text into a flat list of input events, and events back into script lines. `load`
 * reads a file under a size limit and gives its text to `parse`, which splits each line into
 * words, finds the first in the command table and lets that command's expander append events. An
 * expander reports trouble as text, to which `parse` adds the usage and the line number. Writing
 * and `roundTrip` share one coordinate format, so a live touch can be given the value its recorded
 * line will hold.
 */
#include "shell/InputScript.h"

// Input scripts:
// [SECTION] numbers and events
// [SECTION] commands and their expansion
// [SECTION] parsing, loading and writing

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>

#include "engine/base/ClassicNumbers.h"

// [SECTION] numbers and events --------------------------------------------------------------------

namespace {

using Kind = InputEvent::Kind;
using Words = std::vector<std::string>;
/// Appends the events of one command; returns what is wrong with its arguments, or "".
using Expander = std::function<std::string(const Words& args, std::vector<InputEvent>& out)>;

// One row of the command table: the word that starts a line, the form quoted when its arguments
// are wrong, and the function that turns them into events.
struct Command {
    const char* name;
    const char* usage;
    Expander expand;
};

// Takes the whole word or nothing: "12px" stops `strtod` at the 'p' and is refused. So are "inf"
// and "nan", which `strtod` itself would accept.
std::optional<double> number(const std::string& word) {
    const engine::ClassicNumbers numbers;
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    if (word.empty() || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Rounds to the nearest frame: 0.5 s is 30 frames, 0.005 s is 0. Callers must run `checkSeconds`
// first; its limit of a day makes 5184000 frames, which fits an int, while an unbounded value
// might not.
int framesFor(double seconds) {
    return static_cast<int>(std::lround(seconds * InputScript::kFramesPerSecond));
}

InputEvent touch(Kind kind, float x, float y) {
    InputEvent event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    return event;
}

InputEvent plain(Kind kind) {
    InputEvent event;
    event.kind = kind;
    return event;
}

InputEvent waitFrames(int frames) {
    InputEvent event;
    event.kind = Kind::Wait;
    event.frames = frames;
    return event;
}

/// What is wrong with a duration in seconds, or "".
std::string checkSeconds(double seconds) {
    if (seconds < 0) return "seconds cannot be negative";
    if (seconds > InputScript::kMaxSeconds) return "seconds cannot be more than 86400 (a day)";
    return "";
}

/// Reads `count` coordinates or durations; the message names the first bad word.
std::string numbers(const Words& args, size_t count, std::vector<double>& values) {
    if (args.size() != count) return "wrong number of arguments";
    for (const std::string& word : args) {
        const auto value = number(word);
        if (!value) return "'" + word + "' is not a number";
        values.push_back(*value);
    }
    return "";
}

/// What is wrong with the first `count` values as touch coordinates, or "".
std::string checkCoordinates(const std::vector<double>& values, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (std::fabs(values[i]) > InputScript::kMaxCoordinate)
            return "coordinates must lie within 1000000 of the origin";
    return "";
}

// [SECTION] commands and their expansion ----------------------------------------------------------

/// `X Y [F]`: a point and an optional finger number.
Expander touchCommand(Kind kind) {
    return [kind](const Words& args, std::vector<InputEvent>& out) {
        std::vector<double> v;
        // Copies two words at most, so the end iterator stays in range on short input. The real
        // count is judged in the next statement.
        const Words point(args.begin(), args.begin() + std::min<size_t>(args.size(), 2));
        std::string problem = args.size() == 2 || args.size() == 3 ? numbers(point, 2, v)
                                                                   : "wrong number of arguments";
        // `checkCoordinates` indexes `v`, so it may run only after `numbers` has filled it without
        // a problem.
        if (problem.empty()) problem = checkCoordinates(v, 2);
        if (!problem.empty()) return problem;
        InputEvent event = touch(kind, float(v[0]), float(v[1]));
        if (args.size() == 3) {
            const auto finger = number(args[2]);
            if (!finger || *finger < 1 || *finger > InputScript::kMaxFingers ||
                *finger != std::floor(*finger))
                return "the finger must be a whole number from 1 to 10, not '" + args[2] + "'";
            // The cast loses nothing: by now the value is a whole number within the finger range.
            event.finger = int(*finger);
        }
        out.push_back(event);
        return problem;
    };
}

Expander plainCommand(Kind kind) {
    return [kind](const Words& args, std::vector<InputEvent>& out) {
        // The lambda's return type is deduced, so both returns have to name the same type,
        // std::string.
        if (!args.empty()) return std::string("takes no arguments");
        out.push_back(plain(kind));
        return std::string();
    };
}

std::string expandWait(const Words& args, std::vector<InputEvent>& out) {
    std::vector<double> v;
    std::string problem = numbers(args, 1, v);
    if (problem.empty()) problem = checkSeconds(v[0]);
    if (!problem.empty()) return problem;
    // A wait under half a frame is accepted but makes no event: `wait 0.005` is 0.3 frames and
    // rounds to 0.
    if (framesFor(v[0]) > 0) out.push_back(waitFrames(framesFor(v[0])));
    return "";
}

// Each of the two events uses up a frame when played, so the game runs one frame with the finger
// down before it lifts.
std::string expandTap(const Words& args, std::vector<InputEvent>& out) {
    std::vector<double> v;
    std::string problem = numbers(args, 2, v);
    if (problem.empty()) problem = checkCoordinates(v, 2);
    if (!problem.empty()) return problem;
    out.push_back(touch(Kind::Down, float(v[0]), float(v[1])));
    out.push_back(touch(Kind::Up, float(v[0]), float(v[1])));
    return "";
}

/// Down at the start, N moves evenly spread over S seconds (the last one at the end point,
/// never two in one frame), up one frame after the last move.
std::string expandDrag(const Words& args, std::vector<InputEvent>& out) {
    std::vector<double> v;
    const Words head(args.begin(), args.begin() + std::min<size_t>(args.size(), 5));
    std::string problem =
        args.size() == 5 || args.size() == 6 ? numbers(head, 5, v) : "wrong number of arguments";
    if (problem.empty()) problem = checkCoordinates(v, 4);
    if (problem.empty()) problem = checkSeconds(v[4]);
    if (!problem.empty()) return problem;
    // Without N there is one move for each frame of the span: 0.5 s gives 30. A drag of 0 s has no
    // moves, only the down and the up, and skips the loop that divides by `moves`.
    const int spanFrames = framesFor(v[4]);
    int moves = spanFrames;
    if (args.size() == 6) {
        const auto n = number(args[5]);
        if (!n || *n < 1 || *n != std::floor(*n))
            return "the number of moves must be a whole number of 1 or more, not '" + args[5] + "'";
        // Compared as a double before the cast, because a count such as 1e12 does not fit an int.
        // It is stored as the limit plus one, which the next test refuses.
        moves = *n > InputScript::kMaxDragMoves ? InputScript::kMaxDragMoves + 1 : int(*n);
    }
    // This also stops a long drag without N: 1700 s would mean 102000 moves. The same drag with a
    // smaller N passes.
    if (moves > InputScript::kMaxDragMoves) return "a drag cannot have more than 100000 moves";
    const float x1 = float(v[0]), y1 = float(v[1]), x2 = float(v[2]), y2 = float(v[3]);
    out.push_back(touch(Kind::Down, x1, y1));
    int previousFrame = 0;
    for (int i = 1; i <= moves; ++i) {
        // Each move is due at its share of the span. With 30 frames and 3 moves they fall on
        // frames 10, 20 and 30, each after a wait of 9, since the move itself uses a frame. With 2
        // frames and 4 moves, `previousFrame + 1` pushes them to frames 1, 2, 3 and 4, so the drag
        // outlasts its S.
        const int frame = std::max(previousFrame + 1,
                                   static_cast<int>(std::lround(double(i) * spanFrames / moves)));
        if (frame - previousFrame > 1) out.push_back(waitFrames(frame - previousFrame - 1));
        previousFrame = frame;
        // The position follows the move's index, not its frame: 4 moves from x 0 to 100 give 25,
        // 50, 75 and 100, even where rounding makes the waits uneven.
        const float f = float(i) / float(moves);
        out.push_back(touch(Kind::Move, x1 + (x2 - x1) * f, y1 + (y2 - y1) * f));
    }
    out.push_back(touch(Kind::Up, x2, y2));
    return "";
}

std::string expandKey(const Words& args, std::vector<InputEvent>& out) {
    if (args.size() != 1 || args[0] != "back") return "the only key is 'back'";
    out.push_back(plain(Kind::Back));
    return "";
}

std::string expandShot(const Words& args, std::vector<InputEvent>& out) {
    // Words are split at blanks, so a name with a space arrives as two arguments and is refused
    // here.
    if (args.size() != 1) return "wants one file name (without spaces)";
    InputEvent event = plain(Kind::Shot);
    event.file = args[0];
    out.push_back(event);
    return "";
}

// Built on the first call and kept for the run. A new command needs a row here, and a new event
// kind also needs a case in `formatLine` to be recorded.
const std::vector<Command>& commandTable() {
    static const std::vector<Command> table = {
        {"wait", "wait S", expandWait},
        {"down", "down X Y [F]", touchCommand(Kind::Down)},
        {"move", "move X Y [F]", touchCommand(Kind::Move)},
        {"up", "up X Y [F]", touchCommand(Kind::Up)},
        {"cancel", "cancel X Y [F]", touchCommand(Kind::Cancel)},
        {"tap", "tap X Y", expandTap},
        {"drag", "drag X1 Y1 X2 Y2 S [N]", expandDrag},
        {"key", "key back", expandKey},
        {"background", "background", plainCommand(Kind::Background)},
        {"foreground", "foreground", plainCommand(Kind::Foreground)},
        {"lose-context", "lose-context", plainCommand(Kind::LoseContext)},
        {"shot", "shot FILE", expandShot},
        {"quit", "quit", plainCommand(Kind::Quit)},
    };
    return table;
}

// [SECTION] parsing, loading and writing ----------------------------------------------------------

Words splitWords(const std::string& line) {
    Words words;
    // Without a '#', `find` gives npos and the whole line is kept. The cut is made even inside a
    // word: `shot a#b` names the file "a".
    std::istringstream in(line.substr(0, line.find('#')));
    // `>>` skips all white space, so the '\r' of a Windows line ending is dropped too.
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

/// Two decimals, within the range a script accepts (a NaN, which no touch should be, as 0).
std::string formatCoordinate(float value) {
    const double limit = InputScript::kMaxCoordinate;
    const double kept = std::isnan(value) ? 0.0 : std::clamp(double(value), -limit, limit);
    const engine::ClassicNumbers numbers;
    char text[32];  // "-1000000.00" at most
    std::snprintf(text, sizeof text, "%.2f", kept);
    // The two decimals guarantee a dot, where the loop below stops at the latest: "12.50" becomes
    // "12.5", and "100.00" becomes "100." and then "100", with its own zeros kept.
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    // A small negative such as -0.001 prints as "-0.00" and strips down to "-0".
    return s == "-0" ? "0" : s;
}

}  // namespace

std::string InputScript::Error::text() const {
    return line > 0 ? "script:" + std::to_string(line) + ": " + message : "script: " + message;
}

std::optional<InputScript> InputScript::parse(const std::string& source, Error& error) {
    InputScript script;
    std::istringstream lines(source);
    int lineNumber = 0;
    for (std::string line; std::getline(lines, line);) {
        // Blank and comment lines are counted as well, so an error names the line as an editor
        // shows it.
        ++lineNumber;
        Words words = splitWords(line);
        if (words.empty()) continue;
        const Command* command = nullptr;
        for (const Command& c : commandTable())
            if (words[0] == c.name) command = &c;
        if (!command) {
            error = {lineNumber, "unknown command '" + words[0] + "'"};
            return std::nullopt;
        }
        const std::string problem =
            command->expand(Words(words.begin() + 1, words.end()), script._events);
        if (!problem.empty()) {
            error = {lineNumber, problem + " (" + command->usage + ")"};
            return std::nullopt;
        }
        // Tested after each line, so the list can pass the limit by one line's events at most. The
        // largest is a drag with a wait before each of its 100000 moves: 200002 events.
        if (script._events.size() > kMaxEvents) {
            error = {lineNumber, "the script makes more than 1000000 events"};
            return std::nullopt;
        }
    }
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, Error& error) {
    // Opened without waiting for a writer, so a FIFO is refused instead of blocking.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    // Type and size are asked of the open descriptor, not the path, so they belong to the very
    // file that is read even if the path is replaced meanwhile.
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        if (fd >= 0) ::close(fd);
        error = {0, "cannot read " + path};
        return std::nullopt;
    }
    std::string problem;
    // Opening a folder for reading succeeds, so it has to be told apart here.
    if (S_ISDIR(info.st_mode))
        problem = path + " is a folder, not a script";
    else if (!S_ISREG(info.st_mode))
        problem = path + " is not a regular file";
    else if (info.st_size > kMaxFileBytes)
        problem = path + " is larger than 16 MB";
    std::string content;
    // Ends at the end of the file, on a read error, or once the content is over the limit. A read
    // broken off by a signal is tried again.
    while (problem.empty()) {
        char buffer[1 << 16];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // The reason is put into words before `close`, which may change errno.
        if (n < 0) problem = "cannot read " + path + ": " + std::strerror(errno);
        if (n <= 0) break;
        content.append(buffer, size_t(n));
        // The file may have grown since it was measured.
        if (content.size() > size_t(kMaxFileBytes)) problem = path + " is larger than 16 MB";
    }
    ::close(fd);
    if (!problem.empty()) {
        error = {0, problem};
        return std::nullopt;
    }
    return parse(content, error);
}

std::string InputScript::formatLine(const InputEvent& event) {
    // Finger 1 is what a script means without a number, so it is left off: finger 2 at (10, 20.5)
    // gives "10 20.5 2".
    const std::string at = formatCoordinate(event.x) + " " + formatCoordinate(event.y) +
                           (event.finger != 1 ? " " + std::to_string(event.finger) : "");
    switch (event.kind) {
        case Kind::Wait: {
            // One frame is 0.01667 s and is written as 0.017; read back that is 1.02 frames, which
            // rounds to 1. The error from three decimals is at most 0.03 frames.
            const engine::ClassicNumbers numbers;
            char seconds[32];
            // Three decimals are exact enough: they come back to the same frame count.
            std::snprintf(seconds, sizeof seconds, "%.3f", double(event.frames) / kFramesPerSecond);
            return std::string("wait ") + seconds;
        }
        case Kind::Down:
            return "down " + at;
        case Kind::Move:
            return "move " + at;
        case Kind::Up:
            return "up " + at;
        case Kind::Cancel:
            return "cancel " + at;
        case Kind::Back:
            return "key back";
        case Kind::Background:
            return "background";
        case Kind::Foreground:
            return "foreground";
        case Kind::LoseContext:
            return "lose-context";
        case Kind::Shot:
            return "shot " + event.file;
        case Kind::Quit:
            return "quit";
    }
    // Reached only by a value outside the enum, as the switch returns for every named kind.
    return "";
}

// Goes through the written text instead of rounding by arithmetic, so a change of the format
// carries over here: 12.3456 becomes "12.35" and then the float nearest to that.
float InputScript::roundTrip(float coordinate) {
    const std::string text = formatCoordinate(coordinate);
    const engine::ClassicNumbers numbers;
    return std::strtof(text.c_str(), nullptr);
}
