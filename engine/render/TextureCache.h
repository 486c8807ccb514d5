#pragma once

#include <map>
#include <set>
#include <string>

namespace engine {

class Texture;

/// Pictures loaded once and shared, keyed by their full path.
class TextureCache {
public:
    static TextureCache* getInstance();
    ~TextureCache();

    /// The texture of a picture, by asset-relative or full path. A missing or unreadable
    /// picture logs one line naming it (the first time only) and gives null.
    Texture* addImage(const std::string& path);
    /// The cached texture, or null; never loads.
    Texture* getTextureForKey(const std::string& path) const;
    /// Drops the cached texture of a relative or full path, so the next addImage reads the file.
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();

private:
    std::string keyFor(const std::string& path) const;

    std::map<std::string, Texture*> _textures;
    std::set<std::string> _reportedMissing;
};

}  // namespace engine
