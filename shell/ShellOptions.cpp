/*
 * Turns the command line into a ShellOptions value, and checks that the files the run writes would
 * not destroy ones it reads or keeps. Parsing is driven by a table: each row pairs an option's
 * name with a setter that validates the text and stores it, and parse walks the arguments, finds
 * the row and hands over the value. Failures travel as text, where an empty string means success.
 * The outputs are checked in two steps: against the script and each other at the end of parsing,
 * then against the data folder once the caller knows which folder that is.
 */
#include "shell/ShellOptions.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

// Inclusive limit for each side of the frame; it also keeps the casts from long to int in setFrame
// lossless.
constexpr int kMaxFrameSide = 16384;

/// Sets one option from its value (empty for flags); returns the error text, or "".
using Setter = std::function<std::string(ShellOptions&, const std::string& value)>;

// A setter's error leaves out the option's name: parse puts it in front, giving for example
// "--frame wants WxH in pixels...".
struct OptionSpec {
    const char* name;
    bool takesValue;
    Setter set;
};

// Accepts decimal digits filling the whole text, with both bounds inclusive. The first check
// refuses signs and a leading space, which strtol would let through.
std::optional<long> wholeNumber(const std::string& text, long min, long max) {
    if (text.empty() || text[0] == '-' || text[0] == '+' || text[0] == ' ') return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long n = std::strtol(text.c_str(), &end, 10);
    // An overflow shows only in errno: strtol then returns LONG_MAX, which setSeed's range would
    // accept. The test of *end refuses trailing text such as "12px".
    if (errno != 0 || *end != '\0' || n < min || n > max) return std::nullopt;
    return n;
}

std::string setFrame(ShellOptions& options, const std::string& value) {
    // The split is at the first 'x', so "640x960x2" leaves "960x2" for the height and is refused,
    // as is "640x" with its empty height. Nothing is stored until both sides are valid.
    const size_t x = value.find('x');
    const std::string wrong = "wants WxH in pixels, like 640x960, not '" + value + "'";
    if (x == std::string::npos) return wrong;
    const auto width = wholeNumber(value.substr(0, x), 1, kMaxFrameSide);
    const auto height = wholeNumber(value.substr(x + 1), 1, kMaxFrameSide);
    if (!width || !height) return wrong;
    options.frameWidth = static_cast<int>(*width);
    options.frameHeight = static_cast<int>(*height);
    return "";
}

std::string setSeed(ShellOptions& options, const std::string& value) {
    const auto seed = wholeNumber(value, 0, LONG_MAX);
    if (!seed) return "wants a whole number of zero or more, not '" + value + "'";
    options.seed = *seed;
    return "";
}

std::string setToday(ShellOptions& options, const std::string& value) {
    options.today = engine::LaunchSettings::parseDate(value.c_str());
    if (!options.today)
        return "wants a date YYYY-MM-DD that exists, like 2026-03-05, not '" + value + "'";
    return "";
}

// The setter ignores its value, since parse has already refused "--mute=1". A flag can only be
// switched on, so repeating it changes nothing.
Setter flag(bool ShellOptions::*field) {
    return [field](ShellOptions& options, const std::string&) {
        options.*field = true;
        return std::string();
    };
}

Setter path(std::string ShellOptions::*field) {
    return [field](ShellOptions& options, const std::string& value) {
        // An empty path stands for an option that was not given, so "--data=" is refused rather
        // than passing for the default.
        if (value.empty()) return std::string("needs a non-empty path");
        options.*field = value;
        return std::string();
    };
}

const std::vector<OptionSpec>& optionTable() {
    // Built on the first call and never changed after that, so the pointers findOption hands out
    // stay valid.
    static const std::vector<OptionSpec> table = {
        {"--frame", true, setFrame},
        {"--headless", false, flag(&ShellOptions::headless)},
        {"--fast", false, flag(&ShellOptions::fast)},
        {"--script", true, path(&ShellOptions::scriptPath)},
        {"--record", true, path(&ShellOptions::recordPath)},
        {"--trace", true, path(&ShellOptions::tracePath)},
        {"--shots", true, path(&ShellOptions::shotsDir)},
        {"--data", true, path(&ShellOptions::dataDir)},
        {"--assets", true, path(&ShellOptions::assetsDir)},
        {"--seed", true, setSeed},
        {"--today", true, setToday},
        {"--mute", false, flag(&ShellOptions::mute)},
        {"--stats", false, flag(&ShellOptions::stats)},
        {"--no-atlas", false, flag(&ShellOptions::noAtlas)},
        {"--verbose", false, flag(&ShellOptions::verbose)},
        {"--fullscreen", false, flag(&ShellOptions::fullscreen)},
        {"--help", false, flag(&ShellOptions::help)},
        {"--version", false, flag(&ShellOptions::version)},
    };
    return table;
}

const OptionSpec* findOption(const std::string& name) {
    for (const OptionSpec& option : optionTable())
        if (name == option.name) return &option;
    return nullptr;
}

/// The files the game keeps in its data folder; their temporaries and set-aside copies begin
/// with the same names.
const char* const kDataFiles[] = {"settings.xml", "eat.png"};

// Gives one spelling for a path that need not exist yet, as an output usually doesn't: symbolic
// links are followed in the part that exists and the rest is kept by name. "out/../run.txt" and
// "run.txt" come out equal.
std::filesystem::path resolved(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::weakly_canonical(std::filesystem::absolute(path).lexically_normal(),
                                             ignored);
}

/// Two names of one regular file that exists: a hard link has a path of its own.
bool sameInode(const std::string& a, const std::string& b) {
    struct stat x, y;
    // Both files must exist. An inode number is unique only within its device, so both are
    // compared.
    return ::stat(a.c_str(), &x) == 0 && ::stat(b.c_str(), &y) == 0 && S_ISREG(x.st_mode) &&
           x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

/// The same file named twice (even by different spellings, or through a hard link) would be
/// read and overwritten at once.
bool sameFile(const std::string& a, const std::string& b) {
    // Two options left out both have empty paths, and must not count as naming one file.
    if (a.empty() || b.empty()) return false;
    return resolved(a) == resolved(b) || sameInode(a, b);
}

// `dataDir` must already be resolved, because it is compared as it stands with the parent of the
// resolved path. The inode pass comes first to catch a hard link lying in another folder.
bool isDataFile(const std::string& path, const std::filesystem::path& dataDir) {
    if (path.empty()) return false;
    for (const char* own : kDataFiles)
        if (sameInode(path, (dataDir / own).string())) return true;
    const std::filesystem::path file = resolved(path);
    if (file.parent_path() != dataDir) return false;
    const std::string name = file.filename().string();
    // Matches at the start of the name only: "settings.xml.tmp" is refused, "my-settings.xml" is
    // allowed.
    for (const char* own : kDataFiles)
        if (name.rfind(own, 0) == 0) return true;
    return false;
}

/// The options that write a file must not name the script being played, nor each other.
std::string checkOutputs(const ShellOptions& options) {
    const std::pair<const char*, const std::string*> writers[] = {{"--record", &options.recordPath},
                                                                  {"--trace", &options.tracePath}};
    for (const auto& [name, path] : writers)
        if (sameFile(*path, options.scriptPath))
            return std::string(name) + " names the same file as --script, which it would overwrite";
    if (sameFile(options.recordPath, options.tracePath))
        return "--record and --trace name the same file";
    return "";
}

}  // namespace

std::optional<ShellOptions> ShellOptions::parse(const std::vector<std::string>& args,
                                                std::string& error) {
    ShellOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        // Both "--name value" and "--name=value".
        std::string name = args[i];
        // Stays unset for "--data" but holds an empty string for "--data=", so only the first goes
        // on to take the next argument.
        std::optional<std::string> value;
        const size_t equals = name.find('=');
        // Only the first '=' splits, so "--data=/tmp/a=b" keeps "/tmp/a=b" whole. An argument
        // without the leading dashes is not split and appears complete in the error.
        if (name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        const OptionSpec* option = findOption(name);
        if (!option) {
            error = name.rfind("-", 0) == 0 ? "unknown option '" + name + "' (see --help)"
                                            : "unexpected argument '" + name + "' (see --help)";
            return std::nullopt;
        }
        if (option->takesValue && !value) {
            if (i + 1 == args.size()) {
                error = name + " needs a value";
                return std::nullopt;
            }
            // The next argument is taken even if it begins with a dash, and skipped by the loop.
            // When an option is repeated, the last value wins.
            value = args[++i];
        } else if (!option->takesValue && value) {
            error = name + " takes no value";
            return std::nullopt;
        }
        const std::string problem = option->set(options, value.value_or(""));
        if (!problem.empty()) {
            error = name + " " + problem;
            return std::nullopt;
        }
    }
    if (options.headless) options.fast = true;
    // Runs after the loop because the paths may come in any order.
    error = checkOutputs(options);
    if (!error.empty()) return std::nullopt;
    return options;
}

// Must be called before the outputs are opened, since opening the recording empties the file it
// names. The returned text already begins with the option's name.
std::string ShellOptions::checkOutputsAgainstData(const std::string& dataDir) const {
    if (dataDir.empty()) return "";
    std::filesystem::path data = resolved(dataDir);
    if (data.filename().empty()) data = data.parent_path();  // written with a final '/'
    const std::pair<const char*, const std::string*> writers[] = {{"--record", &recordPath},
                                                                  {"--trace", &tracePath}};
    for (const auto& [name, path] : writers)
        if (isDataFile(*path, data))
            return std::string(name) + " names " + *path +
                   ", a file the game keeps in its data folder";
    return "";
}

// Written by hand, apart from optionTable: an option added there needs its line here too.
const char* ShellOptions::usage() {
    return "usage: yolkfield [options]\n"
           "  --frame WxH     device frame in pixels (default 640x960)\n"
           "  --headless      no window and no sound device; implies --fast\n"
           "  --fast          run frames as fast as possible instead of at 60 per second\n"
           "  --script FILE   play the input script FILE; the run ends at its end\n"
           "  --record FILE   write the live input to FILE as a script\n"
           "  --trace FILE    write the trace (JSON lines) to FILE\n"
           "  --shots DIR     folder of the script's shots (default: the current folder)\n"
           "  --data DIR      writable directory, not inside the assets\n"
           "                  (default: ~/.local/share/yolkfield/)\n"
           "  --assets PATH   asset root: a folder or a zip archive holding assets/\n"
           "                  (default: Resources next to the binary, else\n"
           "                  ../share/games/yolkfield from it)\n"
           "  --seed N        seed of the random generators (default: the time)\n"
           "  --today DATE    the local date the game sees, as YYYY-MM-DD (default: today)\n"
           "  --mute          no sound output (calls are still traced)\n"
           "  --stats         draw calls per frame in the window title and the trace\n"
           "  --no-atlas      pictures from their own files instead of the atlases\n"
           "  --verbose       every log line on the terminal (default: warnings and errors)\n"
           "  --fullscreen    start fullscreen (F11 toggles it)\n"
           "  --help          this text\n"
           "  --version       the game's version\n";
}

const char* ShellOptions::versionLine() {
    // YOLKFIELD_VERSION must be a string literal, as it is joined to its neighbours at compile
    // time.
    return "yolkfield " YOLKFIELD_VERSION "\n";
}
