#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// Draws its children only inside (or, inverted, outside) the shape of a stencil node. The
/// stencil follows this node's transform, is never visible, and enters and leaves the
/// running scene with this node so its children's actions run.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;

    Node* getStencil() const { return _stencil; }
    void setStencil(Node* stencil);
    /// Stencil fragments with alpha at or below this (0..1) do not count; 1 = whole quads count.
    float getAlphaThreshold() const { return _alphaThreshold; }
    void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
    bool isInverted() const { return _inverted; }
    void setInverted(bool inverted) { _inverted = inverted; }

    void visit(Renderer* renderer, const AffineTransform& parentToWorld) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;

private:
    Node* _stencil = nullptr;
    float _alphaThreshold = 1;
    bool _inverted = false;
};

}  // namespace engine
