#pragma once

#include <optional>
#include <string>

namespace engine {

/// Where files are: the read-only asset root and the writable directory.
class Files {
public:
    static Files* getInstance();

    void setAssetRoot(const std::string& dir);
    const std::string& getAssetRoot() const { return _assetRoot; }
    /// The full path of an asset: absolute paths are returned as they are, relative ones
    /// are looked up under the asset root. Empty when the file does not exist.
    std::string fullPathForFilename(const std::string& path) const;
    bool isFileExist(const std::string& path) const;

    /// The writable directory, ending in '/'; created when set, with one log line when it
    /// cannot be created or written.
    void setWritablePath(const std::string& dir);
    const std::string& getWritablePath() const { return _writablePath; }

    std::optional<std::string> readFile(const std::string& fullPath) const;
    /// Writes through a temporary file that is synced and renamed over the target, so a
    /// crash leaves either the old or the new content.
    bool writeFileAtomically(const std::string& fullPath, const std::string& data) const;
    /// Deletes the temporary files of `fullPath` left by writers that were killed mid-write.
    static void removeStaleTemporaries(const std::string& fullPath);
    /// The temporary name this process writes `fullPath` through ("<file>.tmp.<pid>").
    static std::string temporaryPathFor(const std::string& fullPath);
    static constexpr const char* TEMPORARY_SUFFIX = ".tmp.";

    /// Puts a `file` event in the trace for a file written into the writable directory.
    void traceWrite(const std::string& fullPath) const;

    static bool makeDirectories(const std::string& dir);

private:
    std::string _assetRoot;
    std::string _writablePath;
};

}  // namespace engine
