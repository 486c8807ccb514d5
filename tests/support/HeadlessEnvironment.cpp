// Linked into every test binary: the headless defaults, so a test binary behaves the same under
// ctest and when run by hand. Variables already set in the environment win.
#include <cstdlib>

namespace {
struct HeadlessEnvironment {
    HeadlessEnvironment() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("YOLKFIELD_RESOURCES", YOLKFIELD_TEST_RESOURCES, 0);
        // ctest runs many tests (and game binaries) at once: the software rasteriser's own
        // thread per core in each of them would only fight over the same cores.
        setenv("LP_NUM_THREADS", "1", 0);
    }
};
const HeadlessEnvironment g_headlessEnvironment;
}  // namespace
