/*
 * Creates the folder when constructed and removes it with its contents when destroyed, unless the
 * current test has failed by then.
 */
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <vector>

namespace testsupport {

TempFolder::TempFolder(const std::string& purpose) {
    const std::string pattern =
        (std::filesystem::temp_directory_path() / ("yolkfield-" + purpose + "-XXXXXX")).string();
    // mkdtemp writes the unique name over the X's, so it needs a writable, null-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a folder like " + pattern);
    _path = name.data();
}

TempFolder::~TempFolder() {
    if (::testing::Test::HasFailure()) {
        std::cerr << "kept for a look: " << _path << "\n";
        return;
    }
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

}  // namespace testsupport
