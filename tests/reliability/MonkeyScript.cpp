#include "tests/reliability/MonkeyScript.h"

#include <algorithm>
#include <random>
#include <sstream>

namespace {

/// Lines of the round between two bursts.
constexpr size_t STRETCH_LINES = 6;
/// Touches land a little beyond the design area too, where tall or wide screens show more.
constexpr float MIN_X = -40, MAX_X = 680, MIN_Y = -100, MAX_Y = 1060;

class Burst {
public:
    explicit Burst(unsigned seed) : _random(seed) {}

    /// One random gesture (a few script lines); returns how many events it made.
    int gesture(std::ostringstream& out) {
        const int kind = pick(0, 99);
        if (kind < 30) {
            out << "tap " << x() << ' ' << y() << '\n';
            return 2;
        }
        if (kind < 48) {
            const int moves = pick(1, 30);
            out << "drag " << x() << ' ' << y() << ' ' << x() << ' ' << y() << ' '
                << pick(1, 60) / 60.0 << ' ' << moves << '\n';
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
        const std::string command = line.substr(0, line.find_first_of(" #"));
        if (!command.empty() && command != "shot" && command != "quit") lines.push_back(line);
    }
    return lines;
}

}  // namespace

std::string MonkeyScript::generate(unsigned seed, int randomEvents,
                                   const std::string& roundScript) {
    const std::vector<std::string> round = roundLines(roundScript);
    const size_t stretches =
        std::max<size_t>(1, (round.size() + STRETCH_LINES - 1) / STRETCH_LINES);
    const int perBurst = std::max(1, randomEvents / int(stretches));
    Burst burst(seed);
    std::ostringstream out;
    out << "# monkey, seed " << seed << '\n';
    int made = 0;
    for (size_t stretch = 0; stretch < stretches || made < randomEvents; ++stretch) {
        for (size_t i = stretch * STRETCH_LINES;
             i < std::min(round.size(), (stretch + 1) * STRETCH_LINES); ++i)
            out << round[i] << '\n';
        out << "# burst " << stretch + 1 << '\n';
        for (int inBurst = 0; inBurst < perBurst && made < randomEvents;) {
            const int events = burst.gesture(out);
            inBurst += events;
            made += events;
        }
    }
    return out.str();
}
