/*
 * Lists the archive's asset entries once, at construction, and from then on finds them by path in
 * that index without searching the archive. `read` goes from path to entry number to bytes and
 * returns either the complete entry or nothing. If opening fails the index stays empty, so lookups
 * end before the null archive is touched.
 */
#include "engine/storage/ZipAssetSource.h"

#include <zip.h>

#include <cstring>

#include "engine/base/Log.h"

namespace engine {

ZipAssetSource::ZipAssetSource(const std::string& file, std::string* error) {
    int code = 0;
    _archive = zip_open(file.c_str(), ZIP_RDONLY, &code);
    if (!_archive) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, code);
        // The message belongs to `reason`, so it is copied out before `zip_error_fini` frees it.
        if (error) *error = zip_error_strerror(&reason);
        zip_error_fini(&reason);
        return;
    }
    const size_t prefix = std::strlen(kAssetFolder);
    const zip_int64_t count = zip_get_num_entries(_archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(_archive, zip_uint64_t(i), ZIP_FL_ENC_RAW);
        if (!name || std::strncmp(name, kAssetFolder, prefix) != 0) continue;
        const std::string path = name + prefix;
        // "assets/ui/a.png" is stored as "ui/a.png"; the folder itself and names ending in a slash
        // are directories and are left out. For a repeated name `emplace` keeps the first entry.
        if (!path.empty() && path.back() != '/') _entries.emplace(path, zip_uint64_t(i));
    }
}

ZipAssetSource::~ZipAssetSource() {
    if (_archive) zip_discard(_archive);  // read-only: nothing to write back
}

bool ZipAssetSource::exists(const std::string& path) const {
    return _entries.count(path) != 0;
}

std::optional<std::string> ZipAssetSource::read(const std::string& path) const {
    const auto entry = _entries.find(path);
    if (entry == _entries.end()) return std::nullopt;
    // The lookup above needs no lock because the index does not change after construction.
    std::lock_guard<std::mutex> lock(_reading);
    zip_stat_t info;
    if (zip_stat_index(_archive, entry->second, 0, &info) != 0 || !(info.valid & ZIP_STAT_SIZE))
        return std::nullopt;
    if (info.size > kMaxFileBytes) {
        Log::warn("%s is larger than %llu MB: not read", path.c_str(),
                  static_cast<unsigned long long>(kMaxFileBytes >> 20));
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(_archive, entry->second, 0);
    if (!file) return std::nullopt;
    std::string bytes(size_t(info.size), '\0');
    // A damaged entry reads short, or fails its checksum when the end is reached.
    const zip_int64_t got = zip_fread(file, bytes.data(), info.size);
    // One byte more is asked for: 0 means the entry ends where its size says, 1 that it goes on,
    // and -1 that reading or the checksum failed.
    char beyond;
    const bool whole =
        got >= 0 && zip_uint64_t(got) == info.size && zip_fread(file, &beyond, 1) == 0;
    zip_fclose(file);
    if (!whole) return std::nullopt;
    return bytes;
}

}  // namespace engine
