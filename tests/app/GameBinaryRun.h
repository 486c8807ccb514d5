#pragma once

// Runs the game binary headless in a folder of its own and reads what it left there: the
// settings file of its data folder and its trace.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/GameRun.h"
#include "tests/support/TraceReader.h"

namespace apptest {

using gamerun::quoted;
using gamerun::readFile;

struct Run {
    int status = -1;
    std::string errors;  // stderr
    std::vector<TraceReader::Event> trace;
};

/// The game headless, with its data in `dataDir`, a fixed seed (never the clock) and the extra
/// `args`; for a moment, unless the args name a script of their own.
inline Run runGame(const std::string& dir, const std::string& dataDir,
                   const std::vector<std::string>& args) {
    std::ofstream(dir + "/launch.script") << "wait 0.1\n";
    std::string command =
        "cd " + quoted(dir) + " && " + quoted(GAME_BINARY) +
        " --headless --seed 1 --script launch.script --trace trace.jsonl --data " + quoted(dataDir);
    for (const std::string& arg : args) command += " " + quoted(arg);
    command += " >stdout.txt 2>stderr.txt";
    std::filesystem::remove(dir + "/trace.jsonl");
    const int raw = std::system(command.c_str());
    Run run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.errors = readFile(dir + "/stderr.txt");
    run.trace = TraceReader::read(dir + "/trace.jsonl");
    return run;
}

/// The events of `run`'s trace with `fields`.
inline std::vector<TraceReader::Event> traced(const Run& run, const TraceReader::Event& fields) {
    return TraceReader::with(run.trace, fields);
}

/// The entries of a settings file, key to text.
inline std::map<std::string, std::string> readSettings(const std::string& dataDir) {
    const std::string text = readFile(dataDir + "/settings.xml");
    static const std::regex entry(R"re(<entry key="([^"]*)">([^<]*)</entry>)re");
    std::map<std::string, std::string> values;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), entry);
         it != std::sregex_iterator(); ++it)
        values[(*it)[1]] = (*it)[2];
    return values;
}

}  // namespace apptest
