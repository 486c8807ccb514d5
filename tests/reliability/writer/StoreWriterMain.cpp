// A program that does nothing but write the settings the way the game does, over and over,
// for the kill test: every round sets each of KEYS keys to the round's number and flushes after
// each one, then toggles a switch and flushes again. Runs until killed, or ROUNDS rounds.
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) return 2;
    const int rounds = argc == 3 ? std::atoi(argv[2]) : -1;
    constexpr int KEYS = 47;
    engine::Log::setQuiet(true);
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->open(argv[1]);
    const int first = store->getIntegerForKey("round") + 1;
    for (int round = first; rounds < 0 || round < first + rounds; ++round) {
        for (int key = 0; key < KEYS; ++key) {
            store->setIntegerForKey(std::to_string(key), round);
            store->flush();
        }
        store->setIntegerForKey("round", round);
        store->setBoolForKey("music", round % 2 == 0);
        store->flush();
    }
    return 0;
}
