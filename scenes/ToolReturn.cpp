/*
 * Locks a tool for its flight and frees it through the sequence's last step.
 */
#include "scenes/ToolReturn.h"

#include "engine/actions/Actions.h"
#include "widgets/ToolSprite.h"

engine::FiniteTimeAction* ToolReturn::unlock(ToolSprite* tool) {
    return engine::Call::create([tool] { tool->cancelEvent(false); });
}

void ToolReturn::flyBack(ToolSprite* tool, const engine::Vec2& to) {
    tool->cancelEvent(true);
    // The unlocking call comes second, so it waits for the eased move.
    tool->runAction(engine::Sequence::create(
        {engine::ElasticOut::create(engine::MoveTo::create(kFlyBackSec, to), kFlyBackPeriod),
         unlock(tool)}));
}
