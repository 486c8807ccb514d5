#pragma once

#include <functional>
#include <initializer_list>

#include "engine/base/Retained.h"
#include "engine/events/TouchListener.h"
#include "engine/scene/Node.h"

class ToolSprite;

/// After a few seconds without a touch, the thing the child should touch next invites it with
/// a little wiggle, again after twice as long each time (at most 12 s), until a touch comes. It
/// sees every touch of its screen first and takes none from anyone.
class IdleNudge : public engine::Node {
public:
    /// `next` names what to invite now, or null for nothing (a part that is already moving
    /// is left to its own motion).
    static IdleNudge* create(std::function<engine::Node*()> next);
    /// The first of `tools` the child can use now (shown, in the scene, not locked).
    static engine::Node* firstReady(std::initializer_list<ToolSprite*> tools);

    void onEnter() override;
    void onExit() override;

private:
    void tick(float elapsed);

    std::function<engine::Node*()> _next;
    engine::Retained<engine::TouchListener> _listener;
    int _fingersDown = 0;
    float _idleSec = 0;
    float _waitSec = 0;
};
