/*
 * Keeps settings as text in an ordered map and converts them to bool, int or float when a getter
 * asks. Getters go through `find` and setters through `set`; both open the store first, so the
 * file is loaded before a value is read or changed. `flush` writes the whole map at once or,
 * inside a batch, leaves a mark that the outermost `endBatch` turns into one write. A file that
 * `load` could not read blocks writing until `open` runs again.
 */
#include "engine/storage/KeyValueStore.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <pugixml.hpp>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/storage/Files.h"
#include "engine/storage/FloatText.h"

namespace engine {

namespace {
constexpr const char* kFileName = "settings.xml";
// `write` and `load` share these names: with another root name, files saved earlier would fail the
// root check in `load` and be set aside.
constexpr const char* kRootName = "settings";
constexpr const char* kEntryName = "entry";
constexpr const char* kKeyAttribute = "key";
constexpr const char* kAsideSuffix = ".corrupt";
/// Values come back exactly as stored: whitespace-only text, carriage returns and the
/// characters of keys are kept as they are instead of being normalised.
constexpr unsigned kParseOptions = (pugi::parse_default | pugi::parse_ws_pcdata) &
                                   ~(pugi::parse_eol | pugi::parse_wconv_attribute);

/// Whole-text number parsing, independent of the C locale.
template <class T>
bool parseNumber(const std::string& text, T& value) {
    // `from_chars` stops at the first character it cannot use, so the end check turns down "12x";
    // " 12" fails because leading space is not skipped. A number too large for T fails as well.
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && !text.empty();
}

bool pathExists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}
}  // namespace

KeyValueStore* KeyValueStore::getInstance() {
    static KeyValueStore store;
    return &store;
}

// --- reading --------------------------------------------------------------------------------

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) {
    const std::string* text = find(key);
    if (!text) return defaultValue;
    if (*text == "true") return true;
    if (*text == "false") return false;
    // "1" and "-3" read as true and "0" as false, while "yes" or an empty text gives the default.
    // The wide type lets "3000000000" count as true although it does not fit an int.
    long long number = 0;
    return parseNumber(*text, number) ? number != 0 : defaultValue;
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) {
    const std::string* text = find(key);
    int number = 0;
    return text && parseNumber(*text, number) ? number : defaultValue;
}

float KeyValueStore::getFloatForKey(const std::string& key, float defaultValue) {
    const std::string* text = find(key);
    float number = 0;
    return text && FloatText::parse(*text, number) ? number : defaultValue;
}

std::string KeyValueStore::getStringForKey(const std::string& key,
                                           const std::string& defaultValue) {
    const std::string* text = find(key);
    return text ? *text : defaultValue;
}

bool KeyValueStore::hasKey(const std::string& key) {
    return find(key) != nullptr;
}

// The pointer refers to the text inside the map, so it holds until that entry is erased or `open`
// clears the map; the getters are done with it before they return.
const std::string* KeyValueStore::find(const std::string& key) {
    openIfNeeded();
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

// --- writing --------------------------------------------------------------------------------

void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    set(key, value ? "true" : "false");
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
    set(key, std::to_string(value));
}

void KeyValueStore::setFloatForKey(const std::string& key, float value) {
    set(key, FloatText::format(value));
}

void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    set(key, value);
}

void KeyValueStore::set(const std::string& key, const std::string& text) {
    openIfNeeded();
    // The file cannot hold a NUL; storing the rest would come back as another key or value.
    if (key.find('\0') != std::string::npos || text.find('\0') != std::string::npos) {
        Log::warn("settings: a key or value with a NUL character is not stored (key '%s')",
                  key.c_str());
        return;
    }
    _values[key] = text;
    Trace::event("store", {{"op", "set"}, {"key", key}, {"value", text}});
}

void KeyValueStore::deleteValueForKey(const std::string& key) {
    openIfNeeded();
    if (_values.erase(key)) Trace::event("store", {{"op", "delete"}, {"key", key}});
}

void KeyValueStore::beginBatch() {
    ++_batchDepth;
}

bool KeyValueStore::endBatch() {
    // The zero check comes first, so an `endBatch` without a matching begin cannot make the depth
    // negative. With two nested begins and a flush inside, the first end takes the depth from 2 to
    // 1 and returns true, the second reaches 0 and writes.
    if (_batchDepth == 0 || --_batchDepth > 0 || !_flushPending) return true;
    // Cleared before the write, so a failed write is not tried again by a later batch unless
    // `flush` is called again.
    _flushPending = false;
    return write();
}

bool KeyValueStore::flush() {
    openIfNeeded();
    Trace::event("store", {{"op", "flush"}});
    // Inside a batch, true means just that a write is due; whether it worked is told by the
    // outermost `endBatch`.
    if (_batchDepth > 0) {
        _flushPending = true;
        return true;
    }
    return write();
}

bool KeyValueStore::write() {
    if (_filePath.empty()) {
        Log::warn("settings not saved: there is no writable directory");
        return false;
    }
    if (_unreadable) {
        Log::warn("settings not saved: %s could not be read, so it is not overwritten",
                  _filePath.c_str());
        return false;
    }
    pugi::xml_document document;
    pugi::xml_node root = document.append_child(kRootName);
    // The map iterates in key order, so the order in which values were set does not show in the
    // file.
    for (const auto& [key, text] : _values) {
        pugi::xml_node entry = root.append_child(kEntryName);
        entry.append_attribute(kKeyAttribute) = key.c_str();
        entry.text() = text.c_str();
    }
    std::ostringstream out;
    document.save(out, "  ");
    if (!Files::getInstance()->writeFileAtomically(_filePath, out.str())) {
        Log::warn("settings not saved: cannot write %s: %s", _filePath.c_str(),
                  std::strerror(errno));
        return false;
    }
    return true;
}

// --- the file -------------------------------------------------------------------------------

void KeyValueStore::open(const std::string& directory) {
    std::string dir = directory.empty() ? Files::getInstance()->getWritablePath() : directory;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    // "saves" gives "saves/settings.xml"; an empty path makes `load` return early and `write`
    // fail.
    _filePath = dir.empty() ? "" : dir + kFileName;
    _opened = true;
    _unreadable = false;
    // `load` adds entries without removing others, so the previous values have to go first.
    _values.clear();
    if (!_filePath.empty()) Files::removeStaleTemporaries(_filePath);
    load();
}

const std::string& KeyValueStore::getFilePath() {
    openIfNeeded();
    return _filePath;
}

void KeyValueStore::openIfNeeded() {
    if (!_opened) open();
}

void KeyValueStore::load() {
    if (_filePath.empty() || !pathExists(_filePath)) return;
    std::error_code unknown;
    // On failure `file_size` returns the largest uintmax_t, which would pass for a huge file;
    // `unknown` is set by then, and the read below decides instead.
    if (std::filesystem::file_size(_filePath, unknown) > kMaxFileBytes && !unknown) {
        // A few hundred bytes are written: this is not the game's, and parsing it would cost
        // the phone's memory ten times over.
        setAside("is larger than 1 MB");
        return;
    }
    const std::optional<std::string> content = Files::getInstance()->readFile(_filePath);
    if (!content) {
        // Not corrupt, only out of reach (permissions): keep it, and do not write over it.
        _unreadable = true;
        Log::warn(
            "settings file %s cannot be read; starting with empty settings, the file is "
            "left as it is",
            _filePath.c_str());
        return;
    }
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(content->data(), content->size(), kParseOptions);
    const pugi::xml_node root = document.child(kRootName);
    if (!parsed || !root) {
        setAside(parsed ? "has no settings element" : parsed.description());
        return;
    }
    // The indentation that `write` adds comes back as whitespace text nodes under these parse
    // options; selecting children by name passes over them. An entry without a key is skipped, and
    // of two with the same key the later one wins.
    for (const pugi::xml_node entry : root.children(kEntryName)) {
        const pugi::xml_attribute key = entry.attribute(kKeyAttribute);
        if (key) _values[key.value()] = entry.text().get();
    }
}

void KeyValueStore::setAside(const std::string& reason) {
    // Never overwrite an older copy: find the first free name.
    std::string aside = _filePath + kAsideSuffix;
    // The names tried are settings.xml.corrupt, then settings.xml.corrupt.1,
    // settings.xml.corrupt.2 and so on.
    for (int n = 1; pathExists(aside); ++n)
        aside = _filePath + kAsideSuffix + "." + std::to_string(n);
    const bool moved = std::rename(_filePath.c_str(), aside.c_str()) == 0;
    const std::string where = moved ? "kept as " + aside : "left in place";
    Log::warn("settings file %s %s; %s, starting with empty settings", _filePath.c_str(),
              reason.c_str(), where.c_str());
}

}  // namespace engine
