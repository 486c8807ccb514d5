/*
 * Serves assets from disk by putting the root before the relative path, with static helpers that
 * Files also uses for paths outside the assets.
 */
#include "engine/storage/FolderAssetSource.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace engine {

bool FolderAssetSource::isOpen() const {
    struct stat info;
    return ::stat(_root.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FolderAssetSource::exists(const std::string& path) const {
    return isFile(_root + path);
}

std::optional<std::string> FolderAssetSource::read(const std::string& path) const {
    return readFile(_root + path);
}

bool FolderAssetSource::isFile(const std::string& fullPath) {
    struct stat info;
    return ::stat(fullPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::string> FolderAssetSource::readFile(const std::string& fullPath) {
    if (!isFile(fullPath)) return std::nullopt;  // missing, or a folder
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    // The stream that was read is tested, not `content`: inserting zero characters sets the fail
    // bit on `content`, yet an empty file is a valid result and returns an empty string.
    if (in.bad()) return std::nullopt;
    return content.str();
}

}  // namespace engine
