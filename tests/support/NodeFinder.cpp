/*
 * Looks up nodes in the running scene by walking the child lists from a given parent. The searches
 * by picture all go through one depth-first walk and one function that turns a sprite's texture
 * path into a name relative to the asset root, so they agree on order and naming. Nothing is
 * cached or retained: a returned pointer is good only as long as the scene keeps the node.
 */
#include "tests/support/NodeFinder.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"

namespace testsupport {

std::string NodeFinder::pictureOf(const engine::Node* node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    if (!sprite || !sprite->getTexture()) return "";
    const std::string& path = sprite->getTexture()->getPath();
    const std::string& root = engine::Files::getInstance()->getAssetRoot();
    // Only the root's own characters are cut, so a slash after it stays unless the root ends in
    // one. A path outside the root comes back whole.
    return path.compare(0, root.size(), root) == 0 ? path.substr(root.size()) : path;
}

engine::Node* NodeFinder::runningScreen() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return scene->getChildren().front();
}

void NodeFinder::forEachBelow(const engine::Node* parent,
                              const std::function<void(engine::Node*)>& visit) {
    // `parent` itself is not visited. `visit` must not add or remove nodes here, since the loops
    // are still running over the child lists.
    for (engine::Node* child : parent->getChildren()) {
        visit(child);
        forEachBelow(child, visit);
    }
}

std::vector<engine::Node*> NodeFinder::allShowing(const engine::Node* parent,
                                                  const std::string& picture) {
    std::vector<engine::Node*> found;
    forEachBelow(parent, [&](engine::Node* node) {
        // An empty `picture` matches every node that shows none, not just sprites.
        if (pictureOf(node) == picture) found.push_back(node);
    });
    return found;
}

engine::Node* NodeFinder::findShowing(const engine::Node* parent, const std::string& picture) {
    const std::vector<engine::Node*> found = allShowing(parent, picture);
    return found.empty() ? nullptr : found.front();
}

bool NodeFinder::isShown(const engine::Node* node) {
    // Needed apart from the loop, which a null node would skip and so count as shown.
    if (!node) return false;
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

bool NodeFinder::drawnOver(const engine::Node* upper, const engine::Node* lower) {
    const engine::Node* parent = upper->getParent();
    // Order is comparable only within one child list; nodes with different parents give false.
    // With children a, b, c, c over a compares positions 2 and 0 and gives true.
    if (!parent || parent != lower->getParent()) return false;
    const std::vector<engine::Node*>& order = parent->getChildren();
    return std::find(order.begin(), order.end(), upper) >
           std::find(order.begin(), order.end(), lower);
}

engine::Vec2 NodeFinder::lowerLeftOf(const engine::Node* node) {
    return node->convertToWorldSpace({0, 0});
}

}  // namespace testsupport
