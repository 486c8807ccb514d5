#pragma once

#include <string>

/// The per-user folder of the settings and the eating screen's picture: "yolkfield/" in the
/// user's data folder. Earlier builds used "yolkfield/yolkfield/"; a settings file found
/// there is moved up, so no player loses theirs.
class DataFolder {
public:
    /// The folder, ending in '/' (created); empty when the user has no data folder.
    static std::string locate();
    /// Moves `oldFolder`'s settings file into `folder` unless `folder` has one already, then
    /// takes away what is left of `oldFolder` (its old capture of the dish).
    static void moveOldSettings(const std::string& folder, const std::string& oldFolder);
    /// Why `folder` may not hold what the game writes, given the asset root: it is that
    /// folder or lies inside it (the game would write over its own assets); or "".
    static std::string clashWithAssets(const std::string& folder, const std::string& assetRoot);
    /// Makes `folder` if need be; why the game cannot write there, or "".
    static std::string whyUnusable(const std::string& folder);
};
