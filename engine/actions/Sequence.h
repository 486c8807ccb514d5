#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

/// Runs its members one after the other; a member that ends mid-frame hands the rest of the
/// frame's time to the next one, and instant members run the moment they are reached. Null
/// members are skipped, so an optional callback can be passed as it is.
class Sequence : public FiniteTimeAction {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    /// Moves forward only: members already finished are not run back when an easing swings
    /// the time below their end; the current member follows the time either way.
    void updateTime(double seconds) override;

protected:
    virtual size_t memberCount() const { return _actions.size(); }
    virtual FiniteTimeAction* memberAt(size_t index) const { return _actions[index]; }

private:
    std::vector<FiniteTimeAction*> _actions;
    size_t _current = 0;
    bool _currentStarted = false;
    double _currentStart = 0;
};

}  // namespace engine
