/*
 * Writes input scripts by cutting a cleaned-up round in two at a random point and putting random
 * gestures between the halves. The caller's seed feeds one generator, which draws the cut and a
 * new seed for each run's burst. The burst then draws from its own generator, so the amount of
 * numbers it uses does not shift the cuts of later runs. Gestures report how many events they
 * made, and generation goes on until the run's share is reached.
 */
#include "tests/reliability/MonkeyScript.h"

#include <random>
#include <sstream>

namespace {

/// Touches land a little beyond the design area too, where tall or wide screens show more.
constexpr float MIN_X = -40, MAX_X = 680, MIN_Y = -100, MAX_Y = 1060;

class Burst {
public:
    explicit Burst(unsigned seed) : _random(seed) {}

    /// One random gesture (a few script lines); returns how many events it made.
    int gesture(std::ostringstream& out) {
        // The bounds are cumulative: 30 % taps, 18 % drags, 10 % two-finger touches, 8 % back
        // keys, 5 % trips to the background, 5 % cancelled touches and the remaining 24 % waits.
        const int kind = pick(0, 99);
        if (kind < 30) {
            out << "tap " << x() << ' ' << y() << '\n';
            return 2;
        }
        if (kind < 48) {
            const int moves = pick(1, 30);
            out << "drag " << x() << ' ' << y() << ' ' << x() << ' ' << y() << ' '
                << pick(1, 60) / 60.0 << ' ' << moves << '\n';
            // The landing and the lift count as events besides the moves, so a drag makes 3 to 32.
            return moves + 2;
        }
        if (kind < 58) return twoFingers(out);
        if (kind < 66) {
            out << "key back\n";
            return 1;
        }
        if (kind < 71) {
            out << "background\nwait " << pick(1, 30) / 60.0 << "\nforeground\n";
            return 3;
        }
        if (kind < 76) {
            // The start is kept because the cancel is written at the landing point, not where the
            // finger moved to.
            const float fromX = x(), fromY = y();
            out << "down " << fromX << ' ' << fromY << "\nmove " << x() << ' ' << y() << "\ncancel "
                << fromX << ' ' << fromY << '\n';
            return 3;
        }
        out << "wait " << pick(1, 90) / 60.0 << '\n';
        return 1;
    }

private:
    /// A second finger lands and lifts while the first one moves.
    int twoFingers(std::ostringstream& out) {
        const float ax = x(), ay = y(), bx = x(), by = y();
        out << "down " << ax << ' ' << ay << "\ndown " << bx << ' ' << by << " 2\n"
            << "move " << ax + 20 << ' ' << ay - 20 << "\nmove " << bx - 10 << ' ' << by << " 2\n";
        // Either finger may lift first. Both orders make the same six events: two landings, two
        // moves, two lifts.
        if (pick(0, 1))
            out << "up " << bx << ' ' << by << " 2\nup " << ax << ' ' << ay << '\n';
        else
            out << "up " << ax << ' ' << ay << "\nup " << bx << ' ' << by << " 2\n";
        return 6;
    }

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(_random); }
    float x() { return std::round(std::uniform_real_distribution<float>(MIN_X, MAX_X)(_random)); }
    float y() { return std::round(std::uniform_real_distribution<float>(MIN_Y, MAX_Y)(_random)); }

    std::mt19937 _random;
};

std::vector<std::string> roundLines(const std::string& roundScript) {
    std::vector<std::string> lines;
    std::istringstream in(roundScript);
    for (std::string line; std::getline(in, line);) {
        // The first word, up to a space or '#'. Blank lines, comments and lines starting with a
        // space give an empty word and are dropped; "shot home" gives "shot" and goes too.
        const std::string command = line.substr(0, line.find_first_of(" #"));
        if (!command.empty() && command != "shot" && command != "quit") lines.push_back(line);
    }
    return lines;
}

}  // namespace

std::vector<std::string> MonkeyScript::generate(unsigned seed, int randomEvents, int runs,
                                                const std::string& roundScript) {
    const std::vector<std::string> round = roundLines(roundScript);
    std::mt19937 pick(seed);
    std::vector<std::string> scripts;
    for (int run = 0; run < runs; ++run) {
        // The burst comes after a whole command of the round, anywhere from its start to its end.
        const size_t at = std::uniform_int_distribution<size_t>(0, round.size())(pick);
        Burst burst(pick());
        std::ostringstream out;
        out << "# monkey, seed " << seed << ", run " << run + 1 << ": burst after line " << at
            << " of the round\n";
        for (size_t i = 0; i < at; ++i) out << round[i] << '\n';
        out << "# burst\n";
        // The division is whole: 2000 events over 6 runs give 333 each. Gestures are never cut
        // short, so a burst can overshoot, at most to 364 when a 32-event drag starts at 332.
        for (int made = 0; made < randomEvents / runs;) made += burst.gesture(out);
        out << "# the rest of the round\n";
        for (size_t i = at; i < round.size(); ++i) out << round[i] << '\n';
        scripts.push_back(out.str());
    }
    return scripts;
}
