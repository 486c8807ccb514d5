#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}  // namespace engine

namespace testsupport {

/// Finds the parts of a screen as a player tells them apart: by the picture they show, or by
/// their kind where they show none. Fixtures inherit it; its members are static.
class NodeFinder {
public:
    /// The asset a sprite shows, relative to the asset root ("" for other nodes).
    static std::string pictureOf(const engine::Node* node);

    /// The running scene's first child (the screen's layer), or null.
    static engine::Node* runningScreen();

    /// Calls `visit` on every node below `parent`, depth first in drawing order.
    static void forEachBelow(const engine::Node* parent,
                             const std::function<void(engine::Node*)>& visit);
    /// Every node below `parent` showing `picture`, in the order of `forEachBelow`.
    static std::vector<engine::Node*> allShowing(const engine::Node* parent,
                                                 const std::string& picture);
    /// The first node below `parent` showing `picture`, or null.
    static engine::Node* findShowing(const engine::Node* parent, const std::string& picture);

    /// The first node below `parent` that is a `Kind`, or null: for parts without a picture.
    template <class Kind>
    static Kind* findKind(const engine::Node* parent) {
        Kind* found = nullptr;
        forEachBelow(parent, [&](engine::Node* node) {
            if (!found) found = dynamic_cast<Kind*>(node);
        });
        return found;
    }

    /// Whether `node` is drawn: it and every node above it are visible.
    static bool isShown(const engine::Node* node);
    /// Whether `upper` is drawn after, so over, its sibling `lower`.
    static bool drawnOver(const engine::Node* upper, const engine::Node* lower);
    /// Where a node's content box starts on the screen (its lower-left corner, world space).
    static engine::Vec2 lowerLeftOf(const engine::Node* node);
};

}  // namespace testsupport
