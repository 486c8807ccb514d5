#pragma once

#include "engine/platform/Application.h"

/// The application the binary runs until the game's own one exists: one empty screen in
/// the game's cream colour, laid out on the 640 x 960 design area.
class BuiltinApp : public engine::Application {
public:
    BuiltinApp() : Application("Yolkfield") {}
    bool applicationDidFinishLaunching() override;
};
