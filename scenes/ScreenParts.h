#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"

namespace engine {
class FiniteTimeAction;
class Node;
class Sprite;
}  // namespace engine
class ToolSprite;

/// What the screens build from alike: design points placed by the adapter, a node's middle,
/// the elastic slide, particle bursts (the star one with its sound), the central part a
/// tool is kept on, the cup, the strip's selection highlight, and the scene a screen runs in.
class ScreenParts {
public:
    /// The star sound every landed part of the meal plays.
    static constexpr const char* kStarSound = "all star .mp3";

    /// A design-area point where the adapter puts it.
    static engine::Vec2 adapted(const engine::Vec2& point);
    /// The middle of a node's own content box.
    static engine::Vec2 centreOf(const engine::Node* node);
    /// The strips', plates' and frames' slide: `delta` with an elastic ending.
    static engine::FiniteTimeAction* slideBy(const engine::Vec2& delta, float sec, float period);
    /// A self-removing burst of `file` at `point` of `parent`.
    static void addBurst(engine::Node* parent, const char* file, const engine::Vec2& point, int z);
    /// A burst of `file` in the middle of `node`, and the star sound.
    static void starBurst(engine::Node* node, const char* file, int z);
    /// A landing's little squash: wider and flatter for a moment, then as it was.
    static void squash(engine::Node* node);
    /// Fades `picture` in over what `sprite` shows, then shows it alone: a stage of cooking
    /// turns into the next instead of cutting to it.
    static void crossfade(engine::Sprite* sprite, const std::string& picture, float sec);
    /// Keeps `tool` on the central part of `base`: the picture `basePicture` shrunk by `scale`
    /// around `base`'s middle (the tool's own box stays).
    static void keepOnCentralPart(ToolSprite* tool, engine::Node* base, const char* basePicture,
                                  float scale);
    /// A cup: its back picture with `drink` (when there is one) and the cup's front laid over
    /// it, both from the back's lower-left corner.
    static engine::Sprite* cupWith(engine::Node* drink);
    /// The strip's selection highlight behind `item`, instead of `shown` (the one shown so far,
    /// or none); returns the new one.
    static engine::Sprite* highlightChosen(engine::Node* item, engine::Sprite* shown);

    /// A scene holding a new `Screen` (made by its `create`), or an empty one when that fails.
    template <class Screen>
    static engine::Scene* sceneOf() {
        engine::Scene* scene = engine::Scene::create();
        if (Screen* screen = Screen::create()) scene->addChild(screen);
        return scene;
    }
};
