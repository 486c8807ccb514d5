#pragma once

#include <memory>
#include <optional>
#include <string>

namespace engine {

/// Where the read-only assets come from: a folder, or a zip archive laid out like a phone
/// package (everything under "assets/"). Paths are relative to the asset root.
class AssetSource {
public:
    virtual ~AssetSource() = default;

    /// The folder exists, or the archive opened and holds assets.
    virtual bool isOpen() const = 0;
    virtual bool exists(const std::string& path) const = 0;
    /// The file's bytes; nothing when it is missing or cannot be read.
    virtual std::optional<std::string> read(const std::string& path) const = 0;

    /// A zip archive when `location` is a file, else a folder (which need not exist yet).
    /// An archive that cannot be opened gives one log line and a source without files.
    static std::unique_ptr<AssetSource> open(const std::string& location);
};

}  // namespace engine
