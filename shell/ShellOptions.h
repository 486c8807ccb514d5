#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/LaunchSettings.h"

/// The game binary's command line.
struct ShellOptions {
    int frameWidth = 640;
    int frameHeight = 960;
    bool headless = false;
    bool fast = false;
    bool mute = false;
    bool stats = false;
    /// Pictures from their own files, not from the asset build's atlases (for comparison).
    bool noAtlas = false;
    /// Every log line on the terminal, not only warnings and errors.
    bool verbose = false;
    /// The window starts fullscreen (F11 toggles it).
    bool fullscreen = false;
    bool help = false;
    bool version = false;
    std::string scriptPath;
    std::string recordPath;
    std::string tracePath;
    /// The folder a script's relative `shot` paths are in (default: the current folder).
    std::string shotsDir;
    std::string dataDir;
    std::string assetsDir;
    std::optional<long> seed;
    /// The local date the game sees instead of the real one.
    std::optional<engine::LaunchSettings::Date> today;

    /// Reads the arguments after the program name. On a bad one, returns nothing and sets
    /// `error` to the one line to show.
    static std::optional<ShellOptions> parse(const std::vector<std::string>& args,
                                             std::string& error);
    /// Why --trace or --record may not be written with `dataDir` as the data folder (they name
    /// a file the game keeps there, which they would truncate), or "".
    std::string checkOutputsAgainstData(const std::string& dataDir) const;
    /// The text shown by --help.
    static const char* usage();
    /// The line shown by --version.
    static const char* versionLine();
};
