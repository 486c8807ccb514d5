/*
 * Clips a node's children to a stencil node's shape by drawing the stencil into a mask first, then
 * the children against it, then removing that mask. The stencil is held beside the children, so
 * each lifecycle call is forwarded to it by hand. Setup calls go to the base class first, teardown
 * calls to the stencil first.
 */
#include "engine/render/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create() {
    return create(nullptr);
}

ClippingNode* ClippingNode::create(Node* stencil) {
    return createAutoreleased<ClippingNode>([&](ClippingNode* clipper) {
        if (!clipper->init()) return false;
        clipper->setStencil(stencil);
        return true;
    });
}

ClippingNode::~ClippingNode() {
    if (_stencil) _stencil->release();
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == _stencil) return;
    // A stencil swapped while running must leave the scene before its reference is dropped, and
    // its replacement must enter at once, since onEnter has already passed. When not running,
    // onEnter does this later.
    if (_stencil && _running) {
        _stencil->onExitTransitionDidStart();
        _stencil->onExit();
    }
    assignRetained(_stencil, stencil);
    if (_stencil && _running) {
        _stencil->callOnEnter();
        _stencil->callOnEnterTransitionDidFinish();
    }
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentToWorld) {
    if (!_visible) return;
    // Without a stencil nothing is inside; inverted, everything is outside.
    if (!_stencil) {
        if (_inverted) Node::visit(renderer, parentToWorld);
        return;
    }
    switch (renderer->beginStencilMask(_alphaThreshold)) {
        case Renderer::StencilStart::MASKING:
            break;
        // Without room for another mask level the children are drawn unclipped. Nothing was
        // pushed, so popStencil must not run.
        case Renderer::StencilStart::TOO_DEEP:
            Node::visit(renderer, parentToWorld);
            return;
        case Renderer::StencilStart::NO_STENCIL:
            return;
    }
    // The stencil gets this node's world transform as its parent transform, as a child would.
    const AffineTransform world = parentToWorld.concat(getNodeToParentTransform());
    _stencil->visit(renderer, world);
    renderer->endStencilMask(_inverted);
    Node::visit(renderer, parentToWorld);
    renderer->popStencil();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (_stencil) _stencil->callOnEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (_stencil) _stencil->callOnEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (_stencil) _stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (_stencil) _stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (_stencil) _stencil->cleanup();
    Node::cleanup();
}

}  // namespace engine
