#pragma once

#include <locale.h>

namespace engine {

/// While one lives, the C library reads and writes numbers on this thread as the "C" locale
/// does (a point before the decimals), whatever locale the process runs in: a JVM takes its
/// locale from the environment, and a saved 0.5 must not read as 0 there.
class ClassicNumbers {
public:
    ClassicNumbers();
    ~ClassicNumbers();
    ClassicNumbers(const ClassicNumbers&) = delete;
    ClassicNumbers& operator=(const ClassicNumbers&) = delete;

private:
    locale_t _previous;
};

}  // namespace engine
