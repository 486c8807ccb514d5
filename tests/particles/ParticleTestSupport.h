#pragma once

#include <string>

/// A particle description with the given <key>/<value> pairs, as a plist document.
inline std::string plist(const std::string& pairs) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + pairs +
           "</dict></plist>\n";
}

inline std::string real(const std::string& key, double value) {
    return "<key>" + key + "</key><real>" + std::to_string(value) + "</real>";
}
