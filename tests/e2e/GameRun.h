#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

/// Helpers to run a game binary in a folder of its own and read what it left there.
namespace gamerun {

struct Result {
    int status = -1;     // exit status; -1 when the run did not exit by itself
    int signal = 0;      // the signal that ended it, if one did
    std::string errors;  // stderr
};

/// The status check of every run: on a mismatch it says how the run ended and shows its
/// stderr (sanitizer reports, log lines of a failed start).
inline ::testing::AssertionResult exitedWith(const Result& result, int expected) {
    if (result.status == expected) return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    if (result.signal)
        failure << "the run was ended by signal " << result.signal;
    else
        failure << "the run exited with status " << result.status;
    return failure << ", expected " << expected << "; its stderr:\n" << result.errors;
}

/// For a child about to measure its memory: the address sanitizer keeps freed memory aside
/// for a while (256 MB by default), which would read as growth; a megabyte keeps its checks.
inline void keepLittleFreedMemoryAside() {
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string options = std::string(asan ? asan : "") + ":quarantine_size_mb=1";
    setenv("ASAN_OPTIONS", options.c_str(), 1);
}

inline std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

inline void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::vector<std::string> readLines(const std::string& path) {
    std::istringstream in(readFile(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

/// Runs `binary` with `args` inside `dir` (headless settings come from the test's
/// environment); stderr is kept in the result.
inline Result run(const std::string& binary, const std::vector<std::string>& args,
                  const std::string& dir) {
    std::string command = "cd " + quoted(dir) + " && " + quoted(binary);
    for (const std::string& arg : args) command += " " + quoted(arg);
    command += " >stdout.txt 2>stderr.txt";
    const int raw = std::system(command.c_str());
    Result result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
    result.errors = readFile(dir + "/stderr.txt");
    return result;
}

#ifdef TEST_APP_BINARY  // only the e2e binary has the test application and its fixtures
/// The test application headless, with the fixture assets, a fixed seed and its data in `dir`.
inline Result runTestApp(const std::string& dir, std::vector<std::string> args) {
    const std::vector<std::string> common = {"--headless",   "--seed", "7",          "--assets",
                                             E2E_ASSETS_DIR, "--data", dir + "/data"};
    args.insert(args.begin(), common.begin(), common.end());
    return run(TEST_APP_BINARY, args, dir);
}
#endif

/// Lines of `lines` that contain `part`.
inline std::vector<std::string> linesWith(const std::vector<std::string>& lines,
                                          const std::string& part) {
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.find(part) != std::string::npos) found.push_back(line);
    return found;
}

}  // namespace gamerun
