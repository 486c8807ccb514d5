// The asset build's atlas step: `pack_atlases RESOURCES_DIR LIST...`.
//
// Packs the PNG pictures named in the picture lists (asset-relative paths, one a line) into
// pages per screen folder (pictures at the top level go with the shared UI), writes them as
// RESOURCES_DIR/atlas/<folder>-<n>.png with the index RESOURCES_DIR/atlas/atlases.txt, and
// removes pages of earlier builds. JPEGs (opaque backgrounds) and pictures too large for a
// page stay loose files only; every picture stays a loose file too.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/render/AtlasIndex.h"
#include "engine/render/AtlasPacker.h"
#include "engine/render/Image.h"

using engine::AtlasIndex;
using engine::AtlasPacker;
using engine::Image;

namespace {

const char* const kFolder = "atlas/";
const char* const kSharedGroup = "ui";

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: pack_atlases RESOURCES_DIR LIST...\n");
        return 2;
    }
    const std::string root = std::string(argv[1]) + "/";
    std::set<std::string> names;  // sorted, so the input order of the lists never matters
    for (int i = 2; i < argc; ++i) {
        std::ifstream list(argv[i]);
        if (!list) {
            std::fprintf(stderr, "pack_atlases: cannot read %s\n", argv[i]);
            return 1;
        }
        for (std::string line; std::getline(list, line);)
            if (endsWith(line, ".png")) names.insert(line);
    }

    AtlasPacker packer;
    for (const std::string& name : names) {
        std::string error;
        const Image image = Image::load(root + name, &error);
        if (image.isEmpty()) {
            std::fprintf(stderr, "pack_atlases: %s: %s\n", name.c_str(), error.c_str());
            return 1;
        }
        const size_t slash = name.find('/');
        const std::string group = slash == std::string::npos ? kSharedGroup : name.substr(0, slash);
        if (!packer.add(group, name, image))
            std::printf("pack_atlases: %s stays a loose file (larger than a page)\n", name.c_str());
    }

    AtlasIndex index;
    const std::vector<Image> pages = packer.pack(kFolder, &index);
    std::filesystem::remove_all(root + kFolder);
    std::filesystem::create_directories(root + kFolder);
    for (size_t p = 0; p < pages.size(); ++p) {
        // Built once, downloaded by every player of the browser version, read at every start.
        if (!pages[p].saveToPng(root + index.getPagePath(int(p)), Image::PngCompression::SMALLEST))
            return 1;
    }
    std::ofstream(root + AtlasIndex::kFileName, std::ios::binary) << index.write();
    std::printf("pack_atlases: %zu pictures in %zu pages\n", index.getFrameCount(),
                index.getPageCount());
    return 0;
}
