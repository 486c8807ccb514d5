#pragma once

#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

/// The sprite scene through SDL's own 2D renderer (its GL ES 2 backend), as a plain SDL
/// program would draw it: one textured, turned copy per sprite.
class SdlSpriteScene {
public:
    SdlSpriteScene();
    ~SdlSpriteScene();
    SdlSpriteScene(const SdlSpriteScene&) = delete;
    SdlSpriteScene& operator=(const SdlSpriteScene&) = delete;

    bool isReady() const { return _renderer != nullptr; }
    /// The renderer's name, as SDL reports it.
    const char* getDriverName() const;
    /// Clears, draws `count` sprites and reads one pixel back, so the frame is finished.
    void drawFrame(int count, bool grouped);

private:
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::vector<SDL_Texture*> _textures;
};
