#include "shell/DataFolder.h"

#include <SDL.h>

#include <filesystem>

#include "engine/base/Log.h"

namespace {
constexpr const char* kApp = "yolkfield";
constexpr const char* kSettingsFile = "settings.xml";
/// What else the old folder held: the eating screen writes it anew every meal.
constexpr const char* kCaptureFile = "eat.png";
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
