#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace engine {

/// The persistent settings: named bool, integer, float and string values kept as text in
/// "settings.xml" of the writable directory. Changes reach the disk only on `flush`.
class KeyValueStore {
public:
    /// A larger settings file is not the game's (it writes a few KB): it is set aside.
    static constexpr uintmax_t kMaxFileBytes = 1 << 20;

    static KeyValueStore* getInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    bool hasKey(const std::string& key);

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);

    /// Writes every value to the file atomically; false (and one log line) when it fails,
    /// in which case the values stay in memory and the old file stays as it was.
    bool flush();
    /// Between these two, flushes are gathered into one write at `endBatch` (nested pairs
    /// count), so a run of set-and-flush pairs costs one synced write. `endBatch` returns
    /// what that write returned (true when there was nothing to write).
    void beginBatch();
    bool endBatch();

    /// Reads the store again from `directory` (the writable directory when empty); values
    /// not flushed are dropped. Without a call the store opens itself on first use.
    void open(const std::string& directory = "");
    /// The file the store reads and writes; empty when there is no directory.
    const std::string& getFilePath();

private:
    KeyValueStore() = default;
    void openIfNeeded();
    void load();
    /// Moves an unusable file out of the way, keeping it for inspection.
    void setAside(const std::string& reason);
    void set(const std::string& key, const std::string& text);
    bool write();
    const std::string* find(const std::string& key);

    bool _opened = false;
    /// The file exists but could not be read: never replaced during this session.
    bool _unreadable = false;
    int _batchDepth = 0;
    bool _flushPending = false;
    std::string _filePath;
    std::map<std::string, std::string> _values;
};

}  // namespace engine
