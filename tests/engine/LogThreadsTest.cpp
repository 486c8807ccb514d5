// Log lines and trace events written from several threads at once (as the platform log's
// lines come from Java threads) each arrive whole, none lost.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"

namespace {

TEST(LogThreadsTest, LinesFromManyThreadsArriveWholeAndNoneIsLost) {
    constexpr int kThreads = 4, kLines = 2000;
    std::vector<std::string> traced, heard;
    // Neither receiver locks: the log and the trace hand them one line at a time.
    engine::Trace::setWriter([&traced](const std::string& line) { traced.push_back(line); });
    engine::Log::setListener([&heard](const std::string& line) { heard.push_back(line); });
    engine::Log::setQuiet(true);
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) {
                if (i % 2)
                    engine::Log::print("thread %d line %d", t, i);
                else
                    engine::Trace::event("probe", {{"thread", t}, {"line", i}});
            }
        });
    }
    for (std::thread& writer : writers) writer.join();
    engine::Log::setQuiet(false);
    engine::Log::setListener(nullptr);
    engine::Trace::setWriter(nullptr);

    ASSERT_EQ(traced.size(), size_t(kThreads * kLines));
    ASSERT_EQ(heard.size(), size_t(kThreads * kLines / 2));
    const std::set<std::string> distinct(traced.begin(), traced.end());
    EXPECT_EQ(distinct.size(), traced.size());
    for (const std::string& line : traced) {
        ASSERT_EQ(line.rfind("{\"t\":", 0), 0u) << line;
        ASSERT_EQ(line.back(), '}') << line;
    }
}

}  // namespace
