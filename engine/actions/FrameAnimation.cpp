/*
 * Turns progress into a picture number and sets that picture on the sprite when the number
 * changes. The duration is worked out from the list, the delay and the loops, so progress maps
 * evenly onto frames. Starting forgets the last number, which makes the first update set a picture
 * again.
 */
#include "engine/actions/FrameAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"

namespace engine {

FrameAnimation* FrameAnimation::create(const std::vector<std::string>& files, float delayPerFrame,
                                       unsigned loops) {
    if (files.empty() || loops == 0) {
        Log::warn("FrameAnimation: no pictures to show");
        return nullptr;
    }
    return createAutoreleased<FrameAnimation>([&](FrameAnimation* animation) {
        animation->_files = files;
        animation->_loops = loops;
        animation->setDuration(
            static_cast<float>(static_cast<double>(delayPerFrame) * files.size() * loops));
        return true;
    });
}

void FrameAnimation::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    _sprite = dynamic_cast<Sprite*>(target);
    _shown = -1;
    if (!_sprite) Log::warn("FrameAnimation: the node is not a sprite; nothing is shown");
}

void FrameAnimation::update(float t) {
    if (!_sprite) return;
    const long frames = static_cast<long>(_files.size() * _loops);
    // A frame starts at its own time: the fraction is nudged so a frame due now is shown now.
    const long played = static_cast<long>(std::floor(t * frames + kActionTimeEpsilon));
    // At t 1 played equals frames, and the clamp stops it wrapping to the first picture: with 3
    // files and 2 loops, 6 becomes 5 and the index is 2.
    const long index = std::clamp(played, 0L, frames - 1) % static_cast<long>(_files.size());
    if (index == _shown) return;
    _shown = index;
    _sprite->setTexture(_files[static_cast<size_t>(index)]);
}

}  // namespace engine
