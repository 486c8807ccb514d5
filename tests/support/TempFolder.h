#pragma once

#include <string>

namespace testsupport {

/// A fresh, empty folder of one test's own under the system's temporary folder (unique, so
/// tests that ctest runs side by side never share one). It goes when the handle does, except
/// after a failure: then it stays, and the failure output names it, to look into.
class TempFolder {
public:
    explicit TempFolder(const std::string& purpose = "test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// The folder, without a trailing slash.
    const std::string& path() const { return _path; }
    /// `name` inside the folder.
    std::string operator/(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};

}  // namespace testsupport
