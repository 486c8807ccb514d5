/*
 * Runs the advertising calls and the platform log on the desktop and compares what they write,
 * line by line. Two channels are watched: engine log lines reach a listener that fills `log`, and
 * Android log lines reach a replaced logger that fills a global list. The second test follows
 * platform lines into the engine's trace instead. Loggers, listeners and writers are process-wide,
 * so each test puts them back.
 */
#include "platform/AdvertiseAdapter.h"

#include <android/log.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "platform/PlatformLog.h"
#include "tests/support/TraceReader.h"

namespace {

// Global because the Android logger is a plain function pointer and cannot carry the fixture;
// SetUp() empties it for each test.
std::vector<std::string> g_platformLines;

void capturePlatformLine(const __android_logger_data* data, const char* message) {
    // The tag may be null, and a std::string must not be built from a null pointer.
    g_platformLines.push_back(std::string(data->tag ? data->tag : "") + ": " + message);
}

/// On the desktop there is no Java VM: the game's calls write their engine lines only.
class AdvertiseAdapterTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_platformLines.clear();
        __android_log_set_logger(capturePlatformLine);
        engine::Log::setQuiet(true);
        engine::Log::setListener([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        __android_log_set_logger(__android_log_stderr_logger);
        // The listener captures `this`, so it has to go before the fixture is destroyed.
        engine::Log::setListener(nullptr);
        engine::Log::setQuiet(false);
    }
    std::vector<std::string> log;
};

struct Call {
    const char* name;
    std::function<void()> run;
    // The exact lines expected, in order and with repeats; an empty list means the call must log
    // nothing.
    std::vector<std::string> lines;
};

TEST_F(AdvertiseAdapterTest, CallsWithoutJavaLogTheirLinesAndNothingElse) {
    const Call calls[] = {
        {"showBannerAd", AdvertiseAdapter::showBannerAd, {"showBanner1"}},
        {"hideBannerAd", AdvertiseAdapter::hideBannerAd, {"hideBanner"}},
        {"showInterstitial", AdvertiseAdapter::showInterstitial, {"showFullAd"}},
        {"showMore",
         AdvertiseAdapter::showMore,
         {"AdvertiseAdapter::showMore", "showMore", "showMore"}},
        {"showTipDialog",
         [] { AdvertiseAdapter::showTipDialog("Tip", "Text"); },
         {"showTipDialog1", "showTipDialog2"}},
        {"pauseBannerAd", AdvertiseAdapter::pauseBannerAd, {}},
        {"resumeBannerAd", AdvertiseAdapter::resumeBannerAd, {}},
        {"showNewsBlast", AdvertiseAdapter::showNewsBlast, {}},
    };
    for (const Call& call : calls) {
        log.clear();
        call.run();
        EXPECT_EQ(log, call.lines) << call.name;
    }
    EXPECT_EQ(AdvertiseAdapter::getAdViewHeight(), 0);
    // front() is evaluated only when the check fails, and then the list has an element.
    EXPECT_TRUE(g_platformLines.empty()) << g_platformLines.front();
}

TEST(PlatformLogTest, LinesGoToTheTraceWithPriorityAndTag) {
    std::vector<std::string> trace;
    engine::Trace::setWriter([&trace](const std::string& line) { trace.push_back(line); });
    PlatformLog::copyToTrace();
    PlatformLog::jniError("get Method makeToast id Failed!");
    PlatformLog::debug("main", "started");
    // The hooks are undone before the first ASSERT, which would leave the test early, and before
    // `trace`, captured by reference, goes out of scope.
    __android_log_set_logger(__android_log_stderr_logger);
    engine::Trace::setWriter(nullptr);
    const std::vector<TraceReader::Event> events = TraceReader::parse(trace);
    ASSERT_EQ(events.size(), 2u);
    const TraceReader::Event expected[] = {
        {{"ev", "platformLog"},
         {"priority", 6},
         {"tag", "from jni"},
         {"text", "get Method makeToast id Failed!"}},
        {{"ev", "platformLog"}, {"priority", 3}, {"tag", "main"}, {"text", "started"}},
    };
    for (size_t i = 0; i < events.size(); ++i) {
        TraceReader::Event withoutTime = events[i];
        // The time differs from run to run; the rest must match as a whole, so an extra field
        // would fail too.
        withoutTime.erase("t");
        EXPECT_EQ(withoutTime, expected[i]) << trace[i];
    }
}

}  // namespace
