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

const AtlasIndex& TextureCache::getAtlasIndex() {
    Files* files = Files::getInstance();
    if (_atlasRoot == files->getAssetRoot()) return _atlasIndex;
    _atlasRoot = files->getAssetRoot();
    _atlasIndex.clear();
    const std::string indexPath = files->fullPathForFilename(AtlasIndex::kFileName);
    if (indexPath.empty()) return _atlasIndex;
    std::string error = "cannot be read";
    const std::optional<std::string> text = files->readFile(indexPath);
    if (!text || !_atlasIndex.parse(*text, &error))
        Log::warn("atlas index %s %s: pictures load from their own files", indexPath.c_str(),
                  error.c_str());
    return _atlasIndex;
}

Texture* TextureCache::loadFromAtlas(const std::string& full) {
    if (!_atlasesEnabled) return nullptr;
    // Only pictures of the asset root are in its atlases (the writable folder's never are), and
    // only while their own files are there: a picture taken away is gone, as without atlases.
    const std::string& root = Files::getInstance()->getAssetRoot();
    if (full.empty() || root.empty() || full.compare(0, root.size(), root) != 0) return nullptr;
    const AtlasIndex& index = getAtlasIndex();
    const AtlasFrame* frame = index.find(full.substr(root.size()));
    if (!frame) return nullptr;
    const std::string& pagePath = index.getPagePath(frame->page);
    if (_refusedPages.count(pagePath)) return nullptr;
    Texture* page = addImage(pagePath);
    if (page && page->getContentSize() != index.getPageSize(frame->page)) {
        // Its frames would cut the wrong pixels: each picture comes from its own file instead.
        const Size& size = page->getContentSize();
        const Size expected = index.getPageSize(frame->page);
        Log::warn(
            "atlas page %s is %g x %g, its index says %g x %g: its pictures load from "
            "their own files",
            pagePath.c_str(), size.width, size.height, expected.width, expected.height);
        _refusedPages.insert(pagePath);
        return nullptr;
    }
    return Texture::createInAtlas(page, *frame);
}

Texture* TextureCache::addImage(const std::string& path) {
    const std::string key = keyFor(path);
    auto found = _textures.find(key);
    if (found != _textures.end()) return found->second;

    const std::string full = Files::getInstance()->fullPathForFilename(path);
    std::string error = "no such file";
    Texture* texture = loadFromAtlas(full);
    if (!texture && !full.empty()) texture = Texture::createFromFile(full, &error);
    if (!texture) {
        if (_reportedMissing.insert(key).second)
            Log::warn("cannot load picture %s: %s", path.c_str(), error.c_str());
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

void TextureCache::removeUnusedTextures() {
    // A picture of a page holds the page: dropping pictures may leave pages unused.
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (auto it = _textures.begin(); it != _textures.end();) {
            if (it->second->getReferenceCount() > 1) {
                ++it;
                continue;
            }
            it->second->release();
            it = _textures.erase(it);
            dropped = true;
        }
    }
}

void TextureCache::unloadTexturesNotDrawnIn(unsigned screen) {
    for (auto& entry : _textures)
        if (entry.second->getDrawnScreen() != screen) entry.second->unload();
}

void TextureCache::removeAllTextures() {
    for (auto& entry : _textures) entry.second->release();
    _textures.clear();
    _reportedMissing.clear();
    _refusedPages.clear();
    // The next load reads the index again: the asset build may have changed it.
    _atlasRoot.clear();
}

}  // namespace engine
