#include "widgets/ItemFlags.h"

#include "engine/storage/KeyValueStore.h"

namespace itemflags {

std::string key(int item) {
    return std::to_string(item);
}

bool isAvailable(int item) {
    return engine::KeyValueStore::getInstance()->getBoolForKey(key(item), true);
}

void setAvailable(int item, bool available) {
    engine::KeyValueStore::getInstance()->setBoolForKey(key(item), available);
}

}  // namespace itemflags
