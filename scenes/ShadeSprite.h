#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Retained.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace engine {
class ClippingNode;
class Sprite;
}  // namespace engine

/// Direction of the movement, and where the moving picture hangs from its position.
enum shde_action_type : int {
    kShadeActionUp = 0,    // anchor (0, 1): the picture rises into the mask (the shape fills)
    kShadeActionDown = 1,  // anchor (0, 0): the picture sinks out of the mask (the shape empties)
};

/// A picture seen through a mask and slid out of (or into) the mask's shape at a constant
/// speed, so the shape looks as if it empties or fills: the drink in its cup.
class ShadeSprite : public engine::Node {
public:
    /// An empty picture in place of one that cannot be loaded (the loader has said which).
    static ShadeSprite* create(const std::string& srcFile, const std::string& maskFile,
                               const engine::Vec2& srcPos, const engine::Vec2& maskPos,
                               shde_action_type type);
    /// Ready sprites, kept where they are; a null one is taken as an empty sprite.
    static ShadeSprite* create(engine::Sprite* src, engine::Sprite* mask, shde_action_type type);
    ~ShadeSprite() override;

    virtual bool initSprite(const std::string& srcFile, const std::string& maskFile,
                            const engine::Vec2& srcPos, const engine::Vec2& maskPos,
                            shde_action_type type);
    virtual bool initSprite(engine::Sprite* src, engine::Sprite* mask);
    /// The end of the movement: marks it ended and tells `_endCallback`.
    virtual void endAction();

    engine::Sprite* getSrcSprite() const { return _srcSprite.get(); }
    engine::Sprite* getMaskSprite() const { return _maskSprite.get(); }

    /// Starts the movement, or goes on from where it was paused, at `_speed`.
    void resumAction();
    /// Stops the movement where it is.
    void pasuAction();
    /// The picture back at its start, ready to move again.
    void resetScrSprite();
    /// Points per second; takes effect at the next resumAction.
    void setSpeed(float speed) { _speed = speed; }
    /// Length of the whole movement; takes effect at the next resumAction.
    void setDistance(float distance) { _distance = distance; }
    /// A new moving picture, added to the clipper; the old one stays there.
    void setNewSrc(engine::Sprite* sprite);

    bool isMoving() const { return _isRunning; }
    bool isEnded() const { return _isEnd; }

    std::function<void(ShadeSprite*)> _endCallback;

private:
    engine::Retained<engine::Sprite> _srcSprite;
    engine::Retained<engine::Sprite> _maskSprite;
    engine::ClippingNode* _clipper = nullptr;
    float _speed = 30.0f;
    float _distance = 0;
    bool _isRunning = false;
    bool _isEnd = false;
    shde_action_type _actionType = kShadeActionDown;
    float _startY = 0;
    int _actionTag = 9876;
};
