#include "engine/base/ClassicNumbers.h"

namespace engine {

namespace {

locale_t classic() {
    // Made once and kept for the process: threads switch to it and back.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return locale;
}

}  // namespace

ClassicNumbers::ClassicNumbers() : _previous(uselocale(classic())) {}

ClassicNumbers::~ClassicNumbers() {
    uselocale(_previous);
}

}  // namespace engine
