#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/storage/Files.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

TextureCache::~TextureCache() {
    removeAllTextures();
}

std::string TextureCache::keyFor(const std::string& path) const {
    const std::string full = Files::getInstance()->fullPathForFilename(path);
    if (!full.empty()) return full;
    // A file that is gone may still be cached under its full path.
    if (!path.empty() && path[0] == '/') return path;
    return Files::getInstance()->getAssetRoot() + path;
}

Texture* TextureCache::addImage(const std::string& path) {
    const std::string key = keyFor(path);
    auto found = _textures.find(key);
    if (found != _textures.end()) return found->second;

    const std::string full = Files::getInstance()->fullPathForFilename(path);
    std::string error = "no such file";
    Texture* texture = full.empty() ? nullptr : Texture::createWithImage(Image::load(full, &error));
    if (!texture) {
        if (_reportedMissing.insert(key).second)
            Log::print("cannot load picture %s: %s", path.c_str(), error.c_str());
        return nullptr;
    }
    texture->setPath(full);
    texture->retain();
    _textures[key] = texture;
    _reportedMissing.erase(key);
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& path) const {
    auto found = _textures.find(keyFor(path));
    return found == _textures.end() ? nullptr : found->second;
}

void TextureCache::removeTextureForKey(const std::string& path) {
    const std::string key = keyFor(path);
    _reportedMissing.erase(key);
    auto found = _textures.find(key);
    if (found == _textures.end()) return;
    found->second->release();
    _textures.erase(found);
}

void TextureCache::removeAllTextures() {
    for (auto& entry : _textures) entry.second->release();
    _textures.clear();
    _reportedMissing.clear();
}

}  // namespace engine
