/*
 * Wraps text in an autoreleased object; intValue parses it on each call, so "12px" gives 12 and
 * "px" gives 0.
 */
#include "engine/ui/StringValue.h"

#include <cstdlib>

namespace engine {

StringValue* StringValue::create(const std::string& text) {
    return createAutoreleased<StringValue>([&text](StringValue* value) {
        value->_text = text;
        return true;
    });
}

int StringValue::intValue() const {
    return static_cast<int>(std::strtol(_text.c_str(), nullptr, 10));
}

}  // namespace engine
