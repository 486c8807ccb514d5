/*
 * Opens a hidden window with an accelerated renderer, uploads each picture once as a texture, and
 * draws a frame as one rotated copy per sprite from the same layout functions the engine scene
 * uses. If the window or the renderer cannot be made, the constructor returns early with no
 * textures, so callers check isReady before drawFrame.
 */
#include "bench/compare/SdlSpriteScene.h"

#include <SDL.h>

#include <cstdio>

#include "bench/compare/SpriteLayout.h"

SdlSpriteScene::SdlSpriteScene() {
    // The GL ES 2 backend, queued draws, and linear filtering like the engine's.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    // Hints are read when the renderer or a texture is created, so all three are set before either
    // exists.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    _window = SDL_CreateWindow("sdl sprites", 0, 0, SpriteLayout::kWidth, SpriteLayout::kHeight,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (_window) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
    if (!_renderer) {
        std::fprintf(stderr, "no SDL renderer: %s\n", SDL_GetError());
        return;
    }
    for (int p = 0; p < SpriteLayout::kPictures; ++p) {
        engine::Image image = SpriteLayout::picture(p);
        // The surface borrows the image's pixels, with rows of width * 4 bytes (256 for a 64 pixel
        // picture), so the image has to outlive it. The texture gets its own copy, and the surface
        // can go right after.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            image.getPixels().data(), image.getWidth(), image.getHeight(), 32, image.getWidth() * 4,
            SDL_PIXELFORMAT_RGBA32);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
        SDL_FreeSurface(surface);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        _textures.push_back(texture);
    }
}

SdlSpriteScene::~SdlSpriteScene() {
    // Textures belong to the renderer and the renderer to the window, so they are destroyed in
    // that order.
    for (SDL_Texture* texture : _textures) SDL_DestroyTexture(texture);
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
}

const char* SdlSpriteScene::getDriverName() const {
    SDL_RendererInfo info;
    return _renderer && SDL_GetRendererInfo(_renderer, &info) == 0 ? info.name : "none";
}

void SdlSpriteScene::drawFrame(int count, bool grouped) {
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    // Layout positions are sprite centres, while SDL wants the top-left corner: sprite 1 at (37,
    // 53) gets 37 - 24 = 13 and 960 - 53 - 24 = 883.
    const float side = SpriteLayout::kSpriteSide;
    for (int i = 0; i < count; ++i) {
        // SDL's y runs down; the scene's runs up.
        const SDL_FRect to{SpriteLayout::xOf(i) - side / 2,
                           SpriteLayout::kHeight - SpriteLayout::yOf(i) - side / 2, side, side};
        SDL_RenderCopyExF(_renderer, _textures[SpriteLayout::pictureOf(i, count, grouped)], nullptr,
                          &to, SpriteLayout::degreesOf(i), nullptr, SDL_FLIP_NONE);
    }
    uint32_t pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    // Nothing is presented, so this read is what flushes the queued copies and waits for them.
    SDL_RenderReadPixels(_renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}
