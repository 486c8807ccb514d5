#pragma once

// What the tests of the two cooking steps share: finding a tool by its tag and a spot on it
// that a finger can reach (not under a tool drawn above it), and dragging it somewhere.

#include <algorithm>

#include "CookTest.h"
#include "engine/render/Sprite.h"
#include "widgets/ToolSprite.h"

namespace cooktest {

class CookScreenTest : public CookTest {
protected:
    static ToolSprite* tool(int tag) {
        return dynamic_cast<ToolSprite*>(screen<engine::Node>()->getChildByTag(tag));
    }

    /// A point on `t`'s picture that no visible tool drawn above it covers, nearest its centre.
    static engine::Vec2 spotOn(const ToolSprite* t) {
        const std::vector<engine::Node*>& children = t->getParent()->getChildren();
        const auto self = std::find(children.begin(), children.end(), t);
        const engine::Rect box = t->getBoundingBox();
        const engine::Vec2 centre(box.getMidX(), box.getMidY());
        engine::Vec2 best = centre;
        float bestDistance = -1;
        for (float fx = 0.1f; fx < 1; fx += 0.1f) {
            for (float fy = 0.1f; fy < 1; fy += 0.1f) {
                const engine::Vec2 p(box.getMinX() + box.size.width * fx,
                                     box.getMinY() + box.size.height * fy);
                bool covered = false;
                for (auto above = self + 1; above != children.end() && !covered; ++above)
                    covered = dynamic_cast<ToolSprite*>(*above) && (*above)->isVisible() &&
                              (*above)->getBoundingBox().containsPoint(p);
                const float distance =
                    (p.x - centre.x) * (p.x - centre.x) + (p.y - centre.y) * (p.y - centre.y);
                if (!covered && (bestDistance < 0 || distance < bestDistance)) {
                    best = p;
                    bestDistance = distance;
                }
            }
        }
        return t->getParent()->convertToWorldSpace(best);
    }

    /// Picks `t` up where a finger reaches it and drags it to `to`, releasing there.
    void dragTool(const ToolSprite* t, const engine::Vec2& to, int moves = 10) {
        drag(spotOn(t), to, moves);
    }

    static engine::Vec2 adapted(float x, float y) {
        return AdapterScreen::getInstance()->getExactPostion(engine::Vec2(x, y));
    }
};

}  // namespace cooktest
