/*
 * Keeps the newest Application in a file-level pointer and the wanted GL context attributes beside
 * it, and passes pause and resume on to the Director's frame loop.
 */
#include "engine/platform/Application.h"

#include <utility>

#include "engine/scene/Director.h"

namespace engine {

namespace {
Application* g_running = nullptr;
GLContextAttributes g_attributes;
}  // namespace

Application* Application::getInstance() {
    return g_running;
}

Application::Application(std::string viewName) : _viewName(std::move(viewName)) {
    g_running = this;
}

Application::~Application() {
    // An older object destroyed after a newer one was built must leave the pointer alone, since it
    // then names the newer one.
    if (g_running == this) g_running = nullptr;
}

void Application::initGLContextAttributes() {
    setGLContextAttributes(GLContextAttributes());
}

void Application::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
}

void Application::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
}

void Application::setGLContextAttributes(const GLContextAttributes& attributes) {
    g_attributes = attributes;
}

const GLContextAttributes& Application::getGLContextAttributes() {
    return g_attributes;
}

}  // namespace engine
