/*
 * Launches the whole game in process and reads its log to see that the banner request ends the
 * launch and then comes five times in a second of frames. Engine lines reach a local vector
 * through a listener, and Android log lines reach a file-level vector through a replaced logger.
 * The first must carry the requests, while the second must stay empty.
 */
#include <android/log.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "platform/BannerVisibiltyService.h"
#include "tests/support/TempFolder.h"

namespace {

std::vector<std::string> g_platformLines;

// The logger is set as a plain function pointer, which cannot carry a capture, so the lines go to
// a file-level vector.
void capturePlatformLine(const __android_logger_data*, const char* message) {
    g_platformLines.push_back(message);
}

/// The desktop game: no Java side, so the banner is only asked for in the log.
TEST(BannerAtLaunchTest, TheGameAsksForTheBannerAtLaunchAndFiveTimesASecond) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    const char* resources = std::getenv("YOLKFIELD_RESOURCES");
    engine::Files::getInstance()->setAssetRoot(resources ? resources : "");
    const testsupport::TempFolder temp("banner-at-launch");
    const std::string& dir = temp.path();
    engine::Files::getInstance()->setWritablePath(dir);
    engine::KeyValueStore::getInstance()->open(dir);
    std::vector<std::string> log;
    engine::Log::setQuiet(true);
    engine::Log::setListener([&log](const std::string& line) { log.push_back(line); });
    g_platformLines.clear();
    __android_log_set_logger(capturePlatformLine);

    GameApp app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    ASSERT_FALSE(log.empty());
    // The test has stepped no frame yet, so this request comes from the launch and not from a
    // timed check.
    EXPECT_EQ(log.back(), "showBanner1");
    EXPECT_TRUE(director->getScheduler()->isScheduled(BannerVisibiltyService::kScheduleKey,
                                                      BannerVisibiltyService::getInstance()));
    // Drops the launch's own request, which would otherwise make the count below 6.
    log.clear();
    director->stepFrames(61);  // the first frame runs the home screen; then one second
    EXPECT_EQ(std::count(log.begin(), log.end(), "showBanner1"), 5);
    EXPECT_EQ(std::count(log.begin(), log.end(), "hideBanner"), 0);
    // The streamed front() is evaluated only when the expectation fails, and then the vector has
    // an element.
    EXPECT_TRUE(g_platformLines.empty()) << g_platformLines.front();

    BannerVisibiltyService::purge();
    director->reset();
    __android_log_set_logger(__android_log_stderr_logger);
    engine::Log::setListener(nullptr);
    engine::Log::setQuiet(false);
}

}  // namespace
