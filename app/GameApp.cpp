/*
 * Runs the launch in a fixed order: the director and screen adapter first, then the random seed,
 * then the item flags, and last the home scene with the banner services. The stored day decides
 * whether the flags are reset, by comparison with the local day of the month. Later pauses and
 * resumes touch only the director's animation.
 */
#include "app/GameApp.h"

#include <cstdlib>

#include "adapter/AdapterScreen.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/platform/LaunchSettings.h"
#include "engine/scene/Director.h"
#include "engine/storage/KeyValueStore.h"
#include "platform/AdvertiseAdapter.h"
#include "platform/BannerVisibiltyService.h"
#include "scenes/HomeScene.h"
#include "widgets/ItemFlags.h"

namespace {

const char* const kViewName = "Yolkfield";
constexpr engine::GLContextAttributes CONTEXT_BITS{8, 8, 8, 8, 24, 8};
constexpr float kFrameInterval = 1.0f / 60;
constexpr float kProvisionalWidth = 480;
constexpr float kProvisionalHeight = 320;
constexpr float kDesignWidth = 640;
constexpr float kDesignHeight = 960;

/// The day of the first launch, two digits.
const char* const kFirstDayKey = "data";

/// The items of the fillings and of the three decoration groups; the odd numbers among them
/// are the items the daily reset marks unavailable.
struct ItemRange {
    int first;
    int count;
};
constexpr ItemRange kItemRanges[] = {{itemflags::kFirstFilling, 34},
                                     {itemflags::firstDecoration(0), 20},
                                     {itemflags::firstDecoration(1), 20},
                                     {itemflags::firstDecoration(2), 21}};

}  // namespace

GameApp::GameApp() : Application(kViewName) {}

void GameApp::initGLContextAttributes() {
    setGLContextAttributes(CONTEXT_BITS);
}

bool GameApp::applicationDidFinishLaunching() {
    // The shell has made the view already, under this application's view name.
    engine::Director* director = engine::Director::getInstance();
    director->setDisplayStats(false);
    director->setAnimationInterval(kFrameInterval);
    // Stands in until the adapter sets its own resolution on the next line; it stays in force if
    // the adapter finds a frame without a positive size and returns early.
    director->setDesignResolutionSize(kProvisionalWidth, kProvisionalHeight,
                                      engine::ResolutionPolicy::NO_BORDER);
    AdapterScreen::getInstance()->setUpScreenAdapter(kDesignWidth, kDesignHeight);
    // Seeds the drand48 family before the first scene is built, so numbers drawn from it there
    // already follow the launch seed.
    srand48(engine::LaunchSettings::getRandomSeed());

    const std::string today = getcurrTime();
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    // An empty string means no day is stored yet. The day is written only in that case; with "05"
    // stored, a launch on the 12th resets the flags and one on the 5th does not.
    const std::string firstDay = store->getStringForKey(kFirstDayKey, "");
    if (firstDay.empty()) {
        store->setStringForKey(kFirstDayKey, today);
        store->flush();
        initConfig();
    } else if (firstDay != today) {
        initConfig();
    }
    engine::Log::print("-------");

    // Built after the adapter and the flags are ready, so the scene's creation sees the final
    // offset and the reset items.
    director->runWithScene(HomeScene::createScene());
    AdvertiseAdapter::showBannerAd();
    BannerVisibiltyService::getInstance()->start();
    return true;
}

void GameApp::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
}

void GameApp::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
}

std::string GameApp::getcurrTime() {
    const std::tm now = engine::LaunchSettings::localNow();
    engine::Log::print("year = %d", now.tm_year + 1900);
    // Zero padding keeps the text two characters long, so it compares equal to a stored day. The
    // month is not part of it.
    const std::string day = engine::format("%02d", now.tm_mday);
    engine::Log::print("%s", day.c_str());
    return day;
}

void GameApp::initConfig() {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    for (const ItemRange& range : kItemRanges) {
        // The end is exclusive: a range with first 5 and count 4 covers 5 to 8 and marks 5 and 7.
        for (int item = range.first; item < range.first + range.count; ++item) {
            if (item % 2 == 0) continue;
            itemflags::setAvailable(item, false);
            store->flush();
        }
    }
}
