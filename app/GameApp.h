#pragma once

#include <string>

#include "engine/platform/Application.h"

/// The game's application object: at launch it sets up the view and the frame rate, fits the
/// 640 x 960 design area to the device, seeds the random generator, applies the daily reset
/// of the item flags and shows the home screen; background and foreground only stop and
/// restart the frame loop.
class GameApp : public engine::Application {
public:
    GameApp();

    void initGLContextAttributes() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    /// Today's day of the month as two digits ("05"); logs the year and the day.
    std::string getcurrTime();
    /// Marks every odd item number of the four groups unavailable, flushing after each.
    void initConfig();
};
