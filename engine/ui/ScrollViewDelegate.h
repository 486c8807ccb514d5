#pragma once

namespace engine {

class ScrollView;

/// Told by a scroll view of every change of its content offset (and of zoom, which this
/// engine's scroll view never does; the notification exists for widgets that forward it).
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) = 0;
    virtual void scrollViewDidZoom(ScrollView* view) = 0;
};

}  // namespace engine
