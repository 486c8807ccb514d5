#pragma once

#include <memory>
#include <string>

#include "engine/base/Geometry.h"

struct SDL_Window;

namespace engine {

/// What the window and its GL ES 2 context are made with.
struct GlWindowOptions {
    std::string title = "Yolkfield";
    int width = 640;   // pixels
    int height = 960;  // pixels
    /// SDL's offscreen video driver: no display needed.
    bool headless = false;
    bool resizable = false;
    /// Fullscreen at the desktop's resolution.
    bool fullscreen = false;
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

/// An SDL window with a current GL ES 2 context. Starts and stops SDL's video subsystem.
class GlWindow {
public:
    /// Null (and one log line) when the window or the context cannot be made.
    static std::unique_ptr<GlWindow> create(const GlWindowOptions& options);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    bool makeCurrent();
    /// Leaves the context current on no thread, so that another thread may make it current.
    void releaseCurrent();
    void swap();
    /// Destroys the GL context and makes a new one, as a phone does over a pause: every GL
    /// object is gone and the renderer, textures and render targets make theirs again on
    /// their next use. False (and one log line) when no new context can be made.
    bool recreateContext();
    /// The size of the GL drawable in pixels.
    Size getDrawableSize() const;
    /// The window's size in SDL's window coordinates (input events use them).
    Size getWindowSize() const;
    bool isFullscreen() const;
    /// Fullscreen at the desktop's resolution, or back to the window it was.
    void setFullscreen(bool fullscreen);
    /// Stencil bits the context really has.
    int getStencilBits() const;
    SDL_Window* getSdlWindow() const { return _window; }

private:
    GlWindow() = default;
    bool makeContext();
    void deleteContext();

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
};

}  // namespace engine
