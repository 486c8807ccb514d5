/*
 * Shows one of up to three child images according to the item's enabled and selected flags. Each
 * state change first updates the flag in the base class and then works out the visible image from
 * it; in the reverse order the image would lag one change behind.
 */
#include "engine/ui/MenuItemSprite.h"

#include "engine/base/Log.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                       const Callback& callback) {
    return createAutoreleased<MenuItemSprite>([&](MenuItemSprite* item) {
        item->setCallback(callback);
        return item->initWithImages(normalImage, selectedImage, disabledImage);
    });
}

bool MenuItemSprite::initWithImages(Node* normalImage, Node* selectedImage, Node* disabledImage) {
    if (!normalImage) {
        Log::warn("MenuItemSprite: no normal image");
        return false;
    }
    // All images are checked before the first is attached, so a refused call leaves them
    // unchanged.
    for (Node* image : {normalImage, selectedImage, disabledImage}) {
        if (image && image->getParent()) {
            Log::warn("MenuItemSprite: an image already has a parent");
            return false;
        }
    }
    if (!MenuItem::init()) return false;
    _normalImage = normalImage;
    _selectedImage = selectedImage;
    _disabledImage = disabledImage;
    for (Node* image : {normalImage, selectedImage, disabledImage}) {
        if (!image) continue;
        // A lower-left anchor at the origin lines up images of different sizes at the same corner
        // of the item's box.
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(0, 0);
        addChild(image);
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(normalImage->getContentSize());
    updateShownImage();
    return true;
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateShownImage();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateShownImage();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateShownImage();
}

void MenuItemSprite::updateShownImage() {
    Node* shown = _normalImage;
    // Disabled wins over selected: an item that is both, and has no disabled image, shows the
    // normal one.
    if (!isEnabled() && _disabledImage) shown = _disabledImage;
    if (isEnabled() && isSelected() && _selectedImage) shown = _selectedImage;
    for (Node* image : {_normalImage, _selectedImage, _disabledImage})
        if (image) image->setVisible(image == shown);
}

}  // namespace engine
