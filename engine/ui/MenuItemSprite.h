#pragma once

#include "engine/ui/MenuItem.h"

namespace engine {

/// A menu item drawn by one of three nodes (usually sprites): the normal image, the selected
/// one while pressed and the disabled one while disabled; a missing image falls back to normal.
/// Its content size is that of the normal image.
class MenuItemSprite : public MenuItem {
public:
    /// Null when there is no normal image or an image already has a parent.
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage = nullptr,
                                  Node* disabledImage = nullptr,
                                  const Callback& callback = Callback());

    Node* getNormalImage() const { return _normalImage; }
    Node* getSelectedImage() const { return _selectedImage; }
    Node* getDisabledImage() const { return _disabledImage; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    bool initWithImages(Node* normalImage, Node* selectedImage, Node* disabledImage);
    void updateShownImage();

    Node* _normalImage = nullptr;
    Node* _selectedImage = nullptr;
    Node* _disabledImage = nullptr;
};

}  // namespace engine
