/*
 * Builds a screen's tools from their table rows: `addAll` has `create` set up each sprite, then
 * hands it to the parent.
 */
#include "scenes/ToolRow.h"

#include "scenes/ScreenParts.h"
#include "widgets/ToolSprite.h"

ToolSprite* ToolRow::create(const engine::Rect& target, ToolSpriteDelegate* delegate) const {
    ToolSprite* tool = ToolSprite::create(picture, nullptr);
    tool->setPosition(screenparts::adapted(start));
    tool->setTag(tag);
    tool->setScale(scale);
    tool->addRect(target, nullptr);
    tool->setDelegate(delegate);
    tool->cancelEvent(locked);
    return tool;
}

void ToolRow::addAll(engine::Node* parent, std::initializer_list<Slot> slots,
                     const engine::Rect& target, ToolSpriteDelegate* delegate) {
    for (const Slot& slot : slots) {
        // `tool` is a reference, so this sets the caller's pointer although the slot is const.
        slot.tool = slot.row.create(target, delegate);
        parent->addChild(slot.tool, slot.row.z);
    }
}
