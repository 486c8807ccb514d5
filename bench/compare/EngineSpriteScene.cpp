/*
 * Writes the layout's pictures to a fresh temporary folder twice over, as loose PNG files and as
 * packed atlas pages with an index, and makes that folder the asset root. Each build then replaces
 * the running scene with sprites that name the loose files, while a switch on the texture cache
 * turns the atlases on or off. drawFrame steps that scene, so build has to come first. The
 * director, texture cache and asset root are shared by the whole process, so two live objects
 * would overwrite each other's setup.
 */
#include "bench/compare/EngineSpriteScene.h"

#include <GLES2/gl2.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "bench/compare/SpriteLayout.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/AtlasPacker.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"

using namespace engine;

namespace {
std::string pictureName(int index) {
    return "sprites/" + std::to_string(index) + ".png";
}
}  // namespace

EngineSpriteScene::EngineSpriteScene() {
    char pattern[] = "/tmp/yolkfield-sprites-XXXXXX";
    _folder = std::string(mkdtemp(pattern)) + "/";
    std::filesystem::create_directories(_folder + "sprites");
    std::filesystem::create_directories(_folder + "atlas");
    AtlasPacker packer;
    for (int p = 0; p < SpriteLayout::kPictures; ++p) {
        const Image image = SpriteLayout::picture(p);
        // The file, its atlas entry and the later Sprite::create call all use the same pictureName
        // string, so one sprite name works in both modes.
        image.saveToPng(_folder + pictureName(p));
        packer.add("sprites", pictureName(p), image);
    }
    AtlasIndex index;
    const std::vector<Image> pages = packer.pack("atlas/", &index);
    for (size_t p = 0; p < pages.size(); ++p)
        pages[p].saveToPng(_folder + index.getPagePath(static_cast<int>(p)));
    Files::getInstance()->writeFileAtomically(_folder + AtlasIndex::kFileName, index.write());
    Files::getInstance()->setAssetRoot(_folder);
    Director::getInstance()->setFrameSize(Size(SpriteLayout::kWidth, SpriteLayout::kHeight));
    Renderer::getInstance()->install();
}

EngineSpriteScene::~EngineSpriteScene() {
    // The scene is dropped first, then the cached textures, and last the folder they were loaded
    // from.
    Director::getInstance()->reset();
    TextureCache::getInstance()->removeAllTextures();
    std::filesystem::remove_all(_folder);
}

void EngineSpriteScene::build(int count, bool grouped, bool atlases) {
    Director* director = Director::getInstance();
    director->reset();
    TextureCache* cache = TextureCache::getInstance();
    // Textures left from the previous build may belong to the other mode, so the cache is emptied
    // before the switch is set and the sprites load.
    cache->removeAllTextures();
    cache->setAtlasesEnabled(atlases);
    Scene* scene = Scene::create();
    // 48 / 64 = 0.75; kSpriteSide is a float, so this is not an integer division.
    const float scale = SpriteLayout::kSpriteSide / SpriteLayout::kPictureSide;
    for (int i = 0; i < count; ++i) {
        Sprite* sprite = Sprite::create(pictureName(SpriteLayout::pictureOf(i, count, grouped)));
        sprite->setPosition(SpriteLayout::xOf(i), SpriteLayout::yOf(i));
        sprite->setRotation(SpriteLayout::degreesOf(i));
        sprite->setScale(scale);
        scene->addChild(sprite);
    }
    director->runWithScene(scene);
    // The new scene's first frame runs here, which keeps its one-time work out of the frames timed
    // by drawFrame.
    director->stepFrames(1);
}

double EngineSpriteScene::drawFrame() {
    const auto start = std::chrono::steady_clock::now();
    Director::getInstance()->stepFrames(1);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    uint8_t pixel[4];
    // The time is already taken; the read-back makes GL complete the frame, and a caller timing
    // the whole call includes that wait.
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return seconds;
}

const RenderStats& EngineSpriteScene::getLastStats() const {
    return Renderer::getInstance()->getLastFrameStats();
}
