#pragma once

#include <string>
#include <vector>

#include "widgets/ZeGridView.h"

namespace engine {
class Sprite;
}
class ZuDecorationAdapter;

/// The strip of fillings or decorations: a grid that shows one numbered series of pictures
/// at a time, with a badge on every item whose availability flag reads false. Hidden until
/// the first series is loaded.
class UnitScrollView : public ZeGridView {
public:
    static UnitScrollView* create(const engine::Size& size);

    using ZeGridView::init;
    virtual bool init(const engine::Size& size);
    bool initUI();
    /// Shows the pictures "folder/prefix0.png" to "folder/prefix<count-1>.png" in place of
    /// the previous series, scrolled to the first one; item i's flag is the key keyBase + i.
    void loadingUnitScrollViewWithType(const std::string& folder, const std::string& prefix,
                                       int count, int keyBase);

private:
    ZuDecorationAdapter* _decorationAdapter = nullptr;
};
