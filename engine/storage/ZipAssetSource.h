#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/storage/AssetSource.h"

struct zip;

namespace engine {

/// Assets inside a zip archive, under its "assets/" folder, as a phone package keeps them.
class ZipAssetSource : public AssetSource {
public:
    /// The folder inside the archive that holds the assets.
    static constexpr const char* kAssetFolder = "assets/";
    /// Larger entries are refused: an archive may claim any size.
    static constexpr uint64_t kMaxEntryBytes = uint64_t(64) << 20;

    /// An archive that cannot be opened holds no files, and `error` says why.
    ZipAssetSource(const std::string& file, std::string* error);
    ZipAssetSource(const ZipAssetSource&) = delete;
    ZipAssetSource& operator=(const ZipAssetSource&) = delete;
    ~ZipAssetSource() override;
    bool isOpen() const override { return !_entries.empty(); }

    bool exists(const std::string& path) const override;
    std::optional<std::string> read(const std::string& path) const override;

private:
    zip* _archive = nullptr;
    /// Entry index by asset path.
    std::unordered_map<std::string, uint64_t> _entries;
    /// An open archive is not safe to read from two threads at once.
    mutable std::mutex _reading;
};

}  // namespace engine
