/*
 * Turns file names into full paths, and reads and writes the files behind them. A full path that
 * starts with the asset root goes to the asset source, any other to the disk; assetPathOf makes
 * that choice for lookups and reads alike, so the root has to be set before assets are asked for.
 * Writes go to disk under a temporary name, and end in traceWrite once the target is in place.
 */
#include "engine/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/storage/FolderAssetSource.h"

namespace engine {

namespace {
bool isAbsolute(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}
}  // namespace

Files* Files::getInstance() {
    static Files files;
    return &files;
}

void Files::setAssetRoot(const std::string& dir) {
    _assetRoot = withSlash(dir);
    // The source gets the name without the added slash, since it may be an archive file rather
    // than a folder.
    _assets = AssetSource::open(dir);
}

std::optional<std::string> Files::assetPathOf(const std::string& fullPath) const {
    // The root's final slash keeps siblings out: with root "data/", "data/a.png" gives "a.png",
    // while "database/a.png" is no asset and is left to the disk.
    if (!_assets || _assetRoot.empty() || fullPath.compare(0, _assetRoot.size(), _assetRoot) != 0)
        return std::nullopt;
    return fullPath.substr(_assetRoot.size());
}

std::string Files::fullPathForFilename(const std::string& path) const {
    if (path.empty()) return "";
    const std::string full = isAbsolute(path) ? path : _assetRoot + path;
    const std::optional<std::string> asset = assetPathOf(full);
    const bool found = asset ? _assets->exists(*asset) : FolderAssetSource::isFile(full);
    return found ? full : "";
}

bool Files::isFileExist(const std::string& path) const {
    return !fullPathForFilename(path).empty();
}

void Files::setWritablePath(const std::string& dir) {
    // Kept absolute: a relative folder would be looked up under the asset root, and what the
    // game wrote there (the dish it captures) would not be found again.
    std::error_code error;
    // An empty `dir` stays empty instead of becoming the current folder, and the function then
    // returns with no writable path set.
    const std::filesystem::path full =
        dir.empty() ? std::filesystem::path() : std::filesystem::absolute(dir, error);
    _writablePath = withSlash(error ? dir : full.lexically_normal().string());
    if (_writablePath.empty()) return;
    struct stat info;
    // makeDirectories also succeeds when the last name is an existing plain file, hence the
    // separate folder test after it.
    if (!makeDirectories(_writablePath))
        Log::warn("cannot create the writable directory %s", _writablePath.c_str());
    else if (::stat(_writablePath.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        Log::warn("the writable directory %s is not a folder: nothing will be saved",
                  _writablePath.c_str());
    else if (::access(_writablePath.c_str(), W_OK | X_OK) != 0)
        Log::warn("the writable directory %s cannot be written: nothing will be saved",
                  _writablePath.c_str());
}

bool Files::makeDirectories(const std::string& dir) {
    std::string partial;
    std::stringstream parts(dir);
    std::string part;
    if (isAbsolute(dir)) partial = "/";
    while (std::getline(parts, part, '/')) {
        if (part.empty()) continue;
        partial += part + "/";
        // Parents come first: "/a//b" makes "/a/" and then "/a/b/", the empty part being skipped.
        // EEXIST is the normal case for parents that are already there.
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return true;
}

std::optional<std::string> Files::readFile(const std::string& fullPath) const {
    const std::optional<std::string> asset = assetPathOf(fullPath);
    return asset ? _assets->read(*asset) : FolderAssetSource::readFile(fullPath);
}

std::string Files::temporaryPathFor(const std::string& fullPath) {
    return fullPath + kTemporarySuffix + std::to_string(::getpid());
}

void Files::removeStaleTemporaries(const std::string& fullPath) {
    const size_t slash = fullPath.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : fullPath.substr(0, slash);
    // Without a slash, npos + 1 wraps to 0 and the whole path is taken as the file name.
    const std::string prefix = fullPath.substr(slash + 1) + kTemporarySuffix;
    std::error_code error;
    // A folder that cannot be opened sets `error` and gives an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        // A writer still alive may be about to rename its file: only the dead leave litter.
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        // Signal 0 sends nothing and only asks whether the process exists. A suffix that is not a
        // number reads as 0 and its file is removed; this process's own number is removed too, so
        // don't call this in the middle of a write.
        if (pid > 0 && pid != ::getpid() && ::kill(pid_t(pid), 0) == 0) continue;
        std::filesystem::remove(entry.path(), error);
    }
}

bool Files::writeFileAtomically(const std::string& fullPath, const std::string& data) const {
    // A name of this process's own: two games on one folder never write the same file.
    const std::string temporary = temporaryPathFor(fullPath);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    size_t written = 0;
    while (written < data.size()) {
        // write may take fewer bytes than asked, so the loop goes on from `written`; a call
        // interrupted by a signal is simply repeated.
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            ::unlink(temporary.c_str());
            return false;
        }
        written += static_cast<size_t>(n);
    }
    // The data must be on disk before the rename, or a crash could leave the new name on
    // incomplete content. close runs even when the sync failed, so the descriptor is not leaked.
    const bool synced = ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!synced || !closed || std::rename(temporary.c_str(), fullPath.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // Sync the directory too, so the rename itself survives a power cut.
    const size_t slash = fullPath.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : fullPath.substr(0, slash + 1);
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    // The new content is already in place here, so failing to open or sync the folder does not
    // turn the result into false.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    traceWrite(fullPath);
    return true;
}

void Files::traceWrite(const std::string& fullPath) const {
    const bool inside =
        !_writablePath.empty() && fullPath.compare(0, _writablePath.size(), _writablePath) == 0;
    Trace::event("file", {{"op", "write"},
                          {"path", inside ? fullPath.substr(_writablePath.size()) : fullPath}});
    if (_writeListener) _writeListener(fullPath);
}

}  // namespace engine
