#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/storage/AssetSource.h"

namespace engine {

/// Where files are: the read-only asset root and the writable directory.
class Files {
public:
    static Files* getInstance();

    /// A folder or a zip archive (AssetSource::open). Full paths of its assets are the root
    /// followed by their relative path, whichever it is.
    void setAssetRoot(const std::string& dir);
    /// The asset root is there: a folder, or an archive that opened and holds assets.
    bool hasAssets() const { return _assets && _assets->isOpen(); }
    const std::string& getAssetRoot() const { return _assetRoot; }
    /// The full path of an asset: absolute paths are returned as they are, relative ones
    /// are looked up under the asset root. Empty when the file does not exist.
    std::string fullPathForFilename(const std::string& path) const;
    bool isFileExist(const std::string& path) const;

    /// The writable directory, ending in '/'; created when set, with one log line when it
    /// cannot be created or written.
    void setWritablePath(const std::string& dir);
    const std::string& getWritablePath() const { return _writablePath; }

    /// A file's bytes: an asset's from the asset source, any other from disk.
    std::optional<std::string> readFile(const std::string& fullPath) const;
    /// Writes through a temporary file that is synced and renamed over the target, so a
    /// crash leaves either the old or the new content.
    bool writeFileAtomically(const std::string& fullPath, const std::string& data) const;
    /// Deletes the temporary files of `fullPath` left by writers that were killed mid-write.
    static void removeStaleTemporaries(const std::string& fullPath);
    /// The temporary name this process writes `fullPath` through ("<file>.tmp.<pid>").
    static std::string temporaryPathFor(const std::string& fullPath);
    static constexpr const char* kTemporarySuffix = ".tmp.";

    /// Puts a `file` event in the trace for a file written into the writable directory, and
    /// tells the write listener.
    void traceWrite(const std::string& fullPath) const;
    /// Called after every file written (a platform whose files live in memory until it
    /// saves them, as a browser's, saves them then).
    void setWriteListener(std::function<void(const std::string& fullPath)> listener) {
        _writeListener = std::move(listener);
    }

    static bool makeDirectories(const std::string& dir);

private:
    /// The path inside the asset source of a full path under the asset root, or nothing.
    std::optional<std::string> assetPathOf(const std::string& fullPath) const;

    std::string _assetRoot;
    std::unique_ptr<AssetSource> _assets;
    std::string _writablePath;
    std::function<void(const std::string&)> _writeListener;
};

}  // namespace engine
