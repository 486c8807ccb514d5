#pragma once

#include "engine/actions/Sequence.h"

namespace engine {

/// Runs an action `times` times in a row: a sequence of the same member, restarted each time.
class Repeat : public Sequence {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

protected:
    size_t memberCount() const override { return _times; }
    FiniteTimeAction* memberAt(size_t) const override { return _action; }

private:
    FiniteTimeAction* _action = nullptr;
    unsigned _times = 0;
};

}  // namespace engine
