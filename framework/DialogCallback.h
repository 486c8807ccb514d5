#pragma once

/// Receiver of a confirmation dialog's answer, with the user data the dialog was made with.
class DialogCallback {
public:
    virtual void onNegativeClick(void* userData) = 0;
    virtual void onPositiveClick(void* userData) = 0;

protected:
    ~DialogCallback() = default;
};
