/*
 * Finds the per-user folder through SDL, carries settings up from the older nested folder, and
 * tests whether a folder can take the game's files. `locate` tries the move before it returns, so
 * settings are looked for only after that. The two checks answer with a phrase that lacks its
 * subject, or with an empty string for no objection.
 */
#include "shell/DataFolder.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "engine/base/Log.h"

namespace {
constexpr const char* kApp = "yolkfield";
constexpr const char* kSettingsFile = "settings.xml";
/// What else the old folder held: the eating screen writes it anew every meal.
constexpr const char* kCaptureFile = "eat.png";
/// The folder as the system finds it, symbolic links followed, without a final '/'.
std::filesystem::path resolvedFolder(const std::string& folder) {
    std::error_code ignored;
    std::filesystem::path path = std::filesystem::weakly_canonical(
        std::filesystem::absolute(folder, ignored).lexically_normal(), ignored);
    // A trailing '/' leaves an empty last element, which `clashWithAssets` would compare as a
    // name: "/a/b/" ends in "b" and then "".
    if (path.filename().empty()) path = path.parent_path();
    return path;
}
}  // namespace

std::string DataFolder::locate() {
    // No organisation: one level, ".../yolkfield/".
    char* path = SDL_GetPrefPath("", kApp);
    const std::string folder = path ? path : "";
    SDL_free(path);
    if (!folder.empty()) moveOldSettings(folder, folder + kApp + "/");
    return folder;
}

void DataFolder::moveOldSettings(const std::string& folder, const std::string& oldFolder) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path old = fs::path(oldFolder) / kSettingsFile;
    const fs::path moved = fs::path(folder) / kSettingsFile;
    if (!fs::is_regular_file(old, error)) return;
    // With settings in both places the old file is left where it is, so the last `remove` below
    // finds the folder not empty and keeps it.
    if (!fs::exists(moved, error)) {
        fs::rename(old, moved, error);
        if (error) {
            engine::Log::warn("cannot move the settings from %s to %s: %s", old.c_str(),
                              moved.c_str(), error.message().c_str());
            return;
        }
    }
    fs::remove(fs::path(oldFolder) / kCaptureFile, error);
    fs::remove(oldFolder, error);  // only when nothing else is left in it
}

std::string DataFolder::clashWithAssets(const std::string& folder, const std::string& assetRoot) {
    std::error_code ignored;
    // An archive of assets is never written into.
    if (folder.empty() || !std::filesystem::is_directory(assetRoot, ignored)) return "";
    const std::filesystem::path data = resolvedFolder(folder);
    const std::filesystem::path assets = resolvedFolder(assetRoot);
    // Whole path elements are compared, not characters: "/a/assets2" does not count as inside
    // "/a/assets". Running out of asset elements first means the folder is equal or deeper.
    const auto [inAssets, inData] =
        std::mismatch(assets.begin(), assets.end(), data.begin(), data.end());
    if (inAssets != assets.end()) return "";
    return inData == data.end() ? "is the asset folder"
                                : "lies inside the asset folder " + assets.string();
}

std::string DataFolder::whyUnusable(const std::string& folder) {
    if (folder.empty()) return "is not known (no home folder)";
    std::error_code error;
    if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error))
        return "is not a folder";
    std::filesystem::create_directories(folder, error);
    if (error) return "cannot be made: " + error.message();
    // Making a file in a folder takes both write and search permission on it.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return "cannot be written";
    return "";
}
