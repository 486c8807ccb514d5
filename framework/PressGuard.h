#pragma once

/// When a button starts taking presses. A press that lands in the first moments after the
/// button's screen came on (its entry, or a dialog's opening) is the quick second tap of the
/// tap that brought the screen, aimed at the screen before: it is held and goes nowhere. A
/// finger that was down when the screen came is another screen's touch and never presses it.
class PressGuard {
public:
    /// How long a screen that came on takes no press: longer than the slowest double tap.
    static constexpr double kSettleSec = 0.3;

    /// The button's screen came on now (called from its entry hook).
    void arrive();
    /// Whether a press that lands now is taken.
    bool isSettled() const;

private:
    double _arrivedAt = 0;
};
