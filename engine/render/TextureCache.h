#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/render/AtlasIndex.h"

namespace engine {

class Texture;

/// Pictures loaded once and shared, keyed by their full path. A picture of the asset root that
/// the asset build packed into an atlas comes from its page, unless atlases are turned off.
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
    /// Drops the textures nothing but the cache holds (an atlas page once no picture of it is
    /// held), so a screen no longer shown gives its pictures back; they load again when asked.
    void removeUnusedTextures();
    /// Unloads the pictures (see Texture::unload) not drawn in the renderer's screen `screen`.
    void unloadTexturesNotDrawnIn(unsigned screen);

    /// On by default; applies to pictures loaded afterwards (drop the cache to switch all).
    void setAtlasesEnabled(bool enabled) { _atlasesEnabled = enabled; }
    bool areAtlasesEnabled() const { return _atlasesEnabled; }
    /// The atlas index of the current asset root (read on first use; empty when there is none).
    const AtlasIndex& getAtlasIndex();

private:
    std::string keyFor(const std::string& path) const;
    /// The picture at `full` from its atlas page, or null when it is in none.
    Texture* loadFromAtlas(const std::string& full);

    std::map<std::string, Texture*> _textures;
    std::set<std::string> _reportedMissing;
    /// Atlas pages whose picture differs from their index (said once): not used.
    std::set<std::string> _refusedPages;
    bool _atlasesEnabled = true;
    AtlasIndex _atlasIndex;
    /// The asset root `_atlasIndex` was read from; none read yet while empty.
    std::string _atlasRoot;
};

}  // namespace engine
