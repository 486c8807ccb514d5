#pragma once

#include "engine/platform/Application.h"

/// A small application for the shell's end-to-end tests: it logs its life-cycle hooks and
/// shows TestLayer.
class TestApp : public engine::Application {
public:
    TestApp() : Application("Yolkfield shell test") {}
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
