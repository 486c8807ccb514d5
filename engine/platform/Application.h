#pragma once

#include <string>

namespace engine {

/// What the GL view is asked for: bits per colour channel, depth and stencil.
struct GLContextAttributes {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;

    bool operator==(const GLContextAttributes& o) const {
        return redBits == o.redBits && greenBits == o.greenBits && blueBits == o.blueBits &&
               alphaBits == o.alphaBits && depthBits == o.depthBits && stencilBits == o.stencilBits;
    }
};

/// The game's application object. The platform shell calls its four hooks: before the view
/// exists, once launched (with the view and frame size in place), and when the app goes to
/// the background and comes back. The one alive (the newest) is the running application.
class Application {
public:
    /// The running application, or null.
    static Application* getInstance();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    /// Runs before the view is created; asks for the attributes with setGLContextAttributes.
    /// The default asks for r8 g8 b8 a8, depth 24, stencil 8.
    virtual void initGLContextAttributes();
    /// Sets up the game and runs its first scene; false makes the shell stop.
    virtual bool applicationDidFinishLaunching() = 0;
    /// The default stops the director's frame loop.
    virtual void applicationDidEnterBackground();
    /// The default restarts the director's frame loop.
    virtual void applicationWillEnterForeground();

    static void setGLContextAttributes(const GLContextAttributes& attributes);
    static const GLContextAttributes& getGLContextAttributes();

    /// The view's name: the window title on the desktop.
    const std::string& getViewName() const { return _viewName; }

protected:
    explicit Application(std::string viewName);

private:
    std::string _viewName;
};

}  // namespace engine
