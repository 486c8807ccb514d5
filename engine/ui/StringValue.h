#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

/// A reference-counted piece of text, for slots that hold a `Ref*` (a menu item's user object).
class StringValue : public Ref {
public:
    static StringValue* create(const std::string& text);

    const std::string& getString() const { return _text; }
    /// The text read as a decimal integer; 0 when it does not start with one.
    int intValue() const;

private:
    std::string _text;
};

}  // namespace engine
