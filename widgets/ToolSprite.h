#pragma once

#include <vector>

#include "engine/base/Retained.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchListener.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {
class Event;
}  // namespace engine
class ToolSpriteDelegate;

/// A picture the child drags: it follows the finger, keeps its response point inside the move
/// rectangle and tells its delegate whether that point (the judge point, in world
/// coordinates) lies in one of its target rectangles while dragged and when released.
class ToolSprite : public engine::Sprite {
public:
    /// Shows `file1` (or `file2` when given); empty when the picture cannot be loaded.
    static ToolSprite* create(const char* file1, const char* file2 = nullptr);
    static ToolSprite* createWithTexture(engine::Texture* texture);
    ~ToolSprite() override;

    using engine::Sprite::init;
    virtual bool init(const char* file1, const char* file2);
    /// Loads both pictures (the second one comes back after the snap-back); shows neither.
    void setTextureByFileName(const char* file1, const char* file2);
    bool initData();

    void setDelegate(ToolSpriteDelegate* delegate) { _delegate = delegate; }
    void setDrag(bool drag) { _isDrag = drag; }
    void setDragBack(bool dragBack) { _isDragBack = dragBack; }
    void setIsMove(bool isMove) { _isMove = isMove; }
    /// While true the tool claims no touch and ignores the rest of the one it holds.
    void cancelEvent(bool cancel) { _isCancel = cancel; }
    /// `point` in normalised sprite coordinates.
    void setResponsePoint(const engine::Vec2& point);
    /// Where the snap-back returns to, in the parent's coordinates.
    void setOriginalPoint(const engine::Vec2& point) { _originalPoint = point; }
    /// World coordinates; the zero rectangle leaves the tool free.
    void setMoveRect(const engine::Rect& rect) { _moveRect = rect; }
    void setMoveRectByNode(engine::Node* node);
    void setNoBackRectByNode(engine::Node* node);

    /// Appends a target rectangle (world coordinates); its id is its index. A non-null
    /// `overlayParent` gets a translucent red box over it, for laying out a screen.
    void addRect(const engine::Rect& rect, engine::Node* overlayParent);
    void addRectByNode(engine::Node* node, engine::Node* overlayParent);
    /// Index of the first target rectangle holding `point` (edges inside), or -1.
    int isInRect(const engine::Vec2& point) const;
    bool isContain(const engine::Rect& rect) const;
    void removeRectByID(int id);
    void clearRectVector() { _rectVector.clear(); }

    /// Position + response offset + the parent's world origin.
    engine::Vec2 getJudgePosition() const;
    void moveBack();
    void moveOver(engine::Node* sender);

    void onEnter() override;
    void onExit() override;

    bool TouchBegan(engine::Touch* touch, engine::Event* event);
    void TouchMoved(engine::Touch* touch, engine::Event* event);
    void TouchEnded(engine::Touch* touch, engine::Event* event);
    void TouchCancelled(engine::Touch* touch, engine::Event* event);

    bool isCancel() const { return _isCancel; }
    const std::vector<engine::Rect>& getRectVector() const { return _rectVector; }
    const engine::Rect& getMoveRect() const { return _moveRect; }

private:
    void setTextures(engine::Texture* first, engine::Texture* second);
    void moveWithin(engine::Touch* touch);
    void reportRect(engine::Touch* touch, const engine::Vec2& judge, bool released);
    /// Lets go of the finger the tool follows.
    void releaseTouch();

    ToolSpriteDelegate* _delegate = nullptr;
    engine::Vec2 _responseOffset;
    engine::Vec2 _responsePoint;
    engine::Vec2 _parentOrigin;
    std::vector<engine::Rect> _rectVector;
    engine::Rect _moveRect;
    engine::Rect _noBackRect;
    bool _isDragBack = false;
    bool _isCancel = false;
    bool _isDrag = true;
    bool _isMove = true;
    // Kept here as well, so the snap-back never shows a texture the cache let go of.
    engine::Retained<engine::Texture> _firstTexture;
    engine::Retained<engine::Texture> _secondTexture;
    engine::Rect _firstTextureRect;
    engine::Rect _secondTextureRect;
    engine::Vec2 _originalPoint;
    /// One listener for the tool's life, registered again only if the engine let it go.
    engine::Retained<engine::TouchListener> _touchListener;
    /// The one finger the tool follows, null when none: a second finger on the
    /// same tool would carry it twice as fast and report to the screen twice.
    engine::Retained<engine::Touch> _touch;
};
