/*
 * Picks the asset source for a location: a regular file is opened as a zip archive, while anything
 * else becomes a folder source, whose root gets the trailing slash needed for joining it directly
 * with relative paths.
 */
#include "engine/storage/AssetSource.h"

#include "engine/base/Log.h"
#include "engine/storage/FolderAssetSource.h"
#include "engine/storage/ZipAssetSource.h"

namespace engine {

std::unique_ptr<AssetSource> AssetSource::open(const std::string& location) {
    if (!FolderAssetSource::isFile(location)) {
        std::string root = location;
        if (!root.empty() && root.back() != '/') root += '/';
        return std::make_unique<FolderAssetSource>(root);
    }
    std::string error;
    auto archive = std::make_unique<ZipAssetSource>(location, &error);
    if (!error.empty())
        Log::warn("cannot open the asset archive %s: %s", location.c_str(), error.c_str());
    return archive;
}

}  // namespace engine
