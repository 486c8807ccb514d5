/*
 * Locks a tool before its flight and unlocks it as the sequence's last action; if that sequence is
 * stopped early, the unlocking does not run.
 */
#include "scenes/ToolReturn.h"

#include "engine/actions/Actions.h"
#include "widgets/ToolSprite.h"

namespace toolreturn {

engine::FiniteTimeAction* unlockAction(ToolSprite* tool) {
    return engine::Call::create([tool] { tool->cancelEvent(false); });
}

void flyBack(ToolSprite* tool, const engine::Vec2& to) {
    tool->cancelEvent(true);
    tool->runAction(engine::Sequence::create(
        {engine::ElasticOut::create(engine::MoveTo::create(kFlyBackSec, to), kFlyBackPeriod),
         unlockAction(tool)}));
}

}  // namespace toolreturn
