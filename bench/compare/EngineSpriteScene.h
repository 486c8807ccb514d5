#pragma once

#include <string>

#include "engine/render/Renderer.h"

/// The sprite scene through the engine: a scene of sprites loaded by file name from a folder
/// of the ten pictures, with or without the atlas the asset build would make of them.
class EngineSpriteScene {
public:
    /// Needs the engine's GL context to be current.
    EngineSpriteScene();
    ~EngineSpriteScene();
    EngineSpriteScene(const EngineSpriteScene&) = delete;
    EngineSpriteScene& operator=(const EngineSpriteScene&) = delete;

    /// Makes the running scene: `count` sprites, from the atlas or from the loose files.
    void build(int count, bool grouped, bool atlases);
    /// One frame (update, visit, draw) and one pixel read back, so the frame is finished.
    /// Returns the seconds of the frame before the read-back.
    double drawFrame();
    const engine::RenderStats& getLastStats() const;

private:
    std::string _folder;
};
