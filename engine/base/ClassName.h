#pragma once

#include <string>
#include <typeinfo>

namespace engine {

/// Run-time class names, demangled with their namespace ("engine::Node", "HomeScene"): the one
/// naming scheme of the trace and of every check that looks a class up by name.
class ClassName {
public:
    static std::string of(const std::type_info& type);
    /// The dynamic class of a polymorphic object.
    template <typename T>
    static std::string of(const T& object) {
        return of(typeid(object));
    }
};

}  // namespace engine
