#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"
#include "scenes/Placement.h"

namespace engine {
class FiniteTimeAction;
class Node;
class Sprite;
}  // namespace engine
class ToolSprite;

/// What the screens build from alike: design points placed by the adapter, a node's middle,
/// the elastic slide, particle bursts (the star one with its sound), the central part a
/// tool is kept on, the cup, the strip's selection highlight, and the scene a screen runs in.
namespace screenparts {

// [SECTION] rows several screens share

/// The kitchen behind the three cooking steps, and the table of decoration and eating.
inline const Placement kKitchenBackground = {"gameBg.jpg", 320,         480,
                                             {0.5f, 0.5f}, kBorderNone, kBorderNone};
inline const Placement kTableBackground = {"dec_eat.jpg", 320,         480,
                                           {0.5f, 0.5f},  kBorderNone, kBorderNone};
/// The plate the food lies on until the child picks another.
inline const Placement kDefaultPlate = {
    "decoration/default_plate.png", 320, 350, {0.5f, 0.5f}, kBorderNone, kBorderNone};
/// The pointing hand, and its fingertip as its anchor.
constexpr const char* kHandPicture = "finger.png";
inline const engine::Vec2 kHandTip(0.15f, 0.86f);

/// The star sound every landed part of the meal plays.
constexpr const char* kStarSound = "all star .mp3";
constexpr const char* kArriveSound = "candy in.mp3";
constexpr const char* kButtonSound = "all button_sound.mp3";
constexpr const char* kChooseSound = "choose.mp3";
/// The burst of a part of the meal landing, and the stars of a step's end.
constexpr const char* kLandBurst = "startSuccess.plist";
constexpr const char* kStars = "star.plist";

/// Filling `index` as it lies on the omelette.
std::string fillingPicture(int index);
/// Decoration item `index` of a category ("drink", "fruit", "plate").
std::string decorationPicture(const char* category, int index);

// [SECTION] parts

/// A design-area point where the adapter puts it.
engine::Vec2 adapted(const engine::Vec2& point);
/// The middle of a node's own content box.
engine::Vec2 localCentreOf(const engine::Node* node);
/// The strips', plates' and frames' slide: `delta` with an elastic ending.
engine::FiniteTimeAction* slideBy(const engine::Vec2& delta, float sec, float period);
/// A self-removing burst of `file` at `point` of `parent`.
void addBurst(engine::Node* parent, const char* file, const engine::Vec2& point, int z);
/// A burst of `file` in the middle of `node`, and the star sound.
void starBurst(engine::Node* node, const char* file, int z);
/// A landing's little squash: wider and flatter for a moment, then as it was.
void squash(engine::Node* node);
/// Fades `picture` in over what `sprite` shows, then shows it alone: a stage of cooking
/// turns into the next instead of cutting to it.
void crossfade(engine::Sprite* sprite, const std::string& picture, float sec);
/// Keeps `tool` on the central part of `base`: the picture `basePicture` shrunk by `scale`
/// around `base`'s middle (the tool's own box stays).
void keepOnCentralPart(ToolSprite* tool, engine::Node* base, const char* basePicture, float scale);
/// Drink `drinkIndex`'s own vessel: its back picture with `drink` (when there is one) and the
/// vessel's front laid over it, both from the back's lower-left corner.
engine::Sprite* cupWith(int drinkIndex, engine::Node* drink);
/// The strip's selection highlight behind `item`, instead of `shown` (the one shown so far,
/// or none); returns the new one.
engine::Sprite* highlightChosen(engine::Node* item, engine::Sprite* shown);

/// A scene holding a new `Screen` (made by its `create`), or an empty one when that fails.
template <class Screen>
engine::Scene* sceneOf() {
    engine::Scene* scene = engine::Scene::create();
    if (Screen* screen = Screen::create()) scene->addChild(screen);
    return scene;
}

}  // namespace screenparts
