/*
 * Opens an SDL window with a GL ES 2 context and ties both to the lifetime of one object. Creation
 * runs in a fixed order: hints, video subsystem, GL attributes, window, context; the destructor
 * undoes it in reverse. A failed step logs a line and yields null, and whatever was already made
 * is cleaned up by the half-built object's destructor. The context can also be replaced alone
 * while the window stays open.
 */
#include "engine/platform/GlWindow.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace engine {

std::unique_ptr<GlWindow> GlWindow::create(const GlWindowOptions& options) {
    // SDL picks its video driver while the subsystem starts, so both hints have to be set before
    // that call.
    if (options.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Under X11 a GL ES context is only offered through EGL.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::warn("cannot start SDL video: %s", SDL_GetError());
        return nullptr;
    }
    // SDL's video and the GL driver stay loaded for the rest of the process (until SDL_Quit):
    // windows made one after another (tests) would otherwise load and unload the whole driver
    // each time, and the driver leaves memory behind on every unload.
    static const bool driverLoaded =
        SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    (void)driverLoaded;
    // Constructed only after the subsystem has started, because the destructor gives back one
    // subsystem reference. From here on every early return balances the count by itself.
    std::unique_ptr<GlWindow> window(new GlWindow());
    // Attributes are global to SDL and are read when the window and context are made. The reset
    // clears what an earlier window asked for.
    SDL_GL_ResetAttributes();
    const struct {
        SDL_GLattr attribute;
        int value;
    } attributes[] = {
        {SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES},
        {SDL_GL_CONTEXT_MAJOR_VERSION, 2},
        {SDL_GL_CONTEXT_MINOR_VERSION, 0},
        {SDL_GL_RED_SIZE, options.redBits},
        {SDL_GL_GREEN_SIZE, options.greenBits},
        {SDL_GL_BLUE_SIZE, options.blueBits},
        {SDL_GL_ALPHA_SIZE, options.alphaBits},
        {SDL_GL_DEPTH_SIZE, options.depthBits},
        {SDL_GL_STENCIL_SIZE, options.stencilBits},
        {SDL_GL_DOUBLEBUFFER, 1},
    };
    for (const auto& entry : attributes) SDL_GL_SetAttribute(entry.attribute, entry.value);

#ifdef __EMSCRIPTEN__
    // The page sizes the canvas in device pixels and tells the window (web/main.cpp): SDL's
    // own pixel ratio and resizing would size it a second time.
    Uint32 flags = SDL_WINDOW_OPENGL;
#else
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
#endif
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window->_window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (!window->_window) {
        Log::warn("cannot open a %d x %d window: %s", options.width, options.height,
                  SDL_GetError());
        return nullptr;
    }
    if (!window->makeContext()) return nullptr;
    return window;
}

bool GlWindow::makeContext() {
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        Log::warn("cannot make a GL ES 2 context: %s", SDL_GetError());
        return false;
    }
    makeCurrent();
    GLint maxTextureSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSide);
    // The limit is known only once a context is current; a failed query leaves 0 and the previous
    // limit stands.
    if (maxTextureSide > 0) Image::setMaxSide(maxTextureSide);
    return true;
}

void GlWindow::deleteContext() {
    // Also covers a window whose context was never made, or could not be made again.
    if (!_context) return;
    // GL deletes act on the current context, so this one must be current while the renderer lets
    // go of its objects, and must still exist then.
    makeCurrent();
    Renderer::getInstance()->releaseGlResources();
    SDL_GL_MakeCurrent(_window, nullptr);
    SDL_GL_DeleteContext(_context);
    _context = nullptr;
}

bool GlWindow::recreateContext() {
    deleteContext();
    return makeContext();
}

GlWindow::~GlWindow() {
    // The context goes before its window, and the window before the subsystem reference.
    deleteContext();
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GlWindow::makeCurrent() {
    if (SDL_GL_MakeCurrent(_window, _context) == 0) return true;
    Log::warn("cannot make the GL context current: %s", SDL_GetError());
    return false;
}

void GlWindow::releaseCurrent() {
    SDL_GL_MakeCurrent(_window, nullptr);
}

void GlWindow::swap() {
    SDL_GL_SwapWindow(_window);
}

Size GlWindow::getDrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

Size GlWindow::getWindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

bool GlWindow::isFullscreen() const {
    // The desktop flag contains SDL's plain fullscreen bit, so either kind of fullscreen gives
    // true.
    return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void GlWindow::setFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::warn("cannot %s fullscreen: %s", fullscreen ? "go" : "leave", SDL_GetError());
}

int GlWindow::getStencilBits() const {
    int bits = 0;
    // SDL answers for the current context, so this window's context must be current on the calling
    // thread.
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &bits);
    return bits;
}

}  // namespace engine
