// Cost of a first launch's settings: the day of the first launch and 46 availability flags,
// flushed after each value (47 flushes), into a fresh directory. Run once as the launch hook
// does it in the shell (inside one store batch) and once flushing each time for real.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/storage/KeyValueStore.h"

using namespace engine;

namespace {

constexpr int kFlags = 46;

void firstLaunch(KeyValueStore* store) {
    store->setStringForKey("data", "24");
    store->flush();
    for (int i = 0; i < kFlags; ++i) {
        store->setBoolForKey(std::to_string(2 * i + 1), false);
        store->flush();
    }
}

void BM_FirstLaunch(benchmark::State& state) {
    const bool batched = state.range(0) != 0;
    char pattern[] = "/tmp/yolkfield-store-bench-XXXXXX";
    if (!::mkdtemp(pattern)) {
        state.SkipWithError("no temporary directory");
        return;
    }
    const std::string dir = pattern;
    KeyValueStore* store = KeyValueStore::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(dir + "/settings.xml");
        store->open(dir);
        state.ResumeTiming();
        if (batched) store->beginBatch();
        firstLaunch(store);
        if (batched) store->endBatch();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FirstLaunch)->Arg(0)->Arg(1)->ArgName("batched")->Unit(benchmark::kMillisecond);

}  // namespace
