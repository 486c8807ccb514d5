#pragma once

#include "engine/storage/AssetSource.h"

namespace engine {

/// Assets as plain files under a folder.
class FolderAssetSource : public AssetSource {
public:
    /// `root` ends in '/', or is empty for the current folder.
    explicit FolderAssetSource(std::string root) : _root(std::move(root)) {}
    bool isOpen() const override;

    bool exists(const std::string& path) const override;
    std::optional<std::string> read(const std::string& path) const override;

    /// The same for any path on disk.
    static bool isFile(const std::string& fullPath);
    static std::optional<std::string> readFile(const std::string& fullPath);

private:
    std::string _root;
};

}  // namespace engine
