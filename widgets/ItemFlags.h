#pragma once

#include <string>

/// Every item a strip shows has an availability flag in the settings store, under its item
/// number in decimal; an item without one is available. The fillings are numbered from 0,
/// decoration category C (0 to 2) from 100 * (C + 1).
namespace itemflags {

constexpr int kFirstFilling = 0;
constexpr int firstDecoration(int category) {
    return 100 * (category + 1);
}

/// The store key of item `item`.
std::string key(int item);
bool isAvailable(int item);
void setAvailable(int item, bool available);

}  // namespace itemflags
