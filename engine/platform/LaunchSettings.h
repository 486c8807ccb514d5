#pragma once

#include <ctime>
#include <optional>

namespace engine {

/// What the shell settled at launch that the game reads: the seed it gave the random
/// generators, and the local date (the real one, or a fixed one for tests and scripts).
class LaunchSettings {
public:
    /// The seed the shell chose (its --seed, or the time); the time when no shell set one.
    static long long getRandomSeed();
    static void setRandomSeed(long long seed);

    /// A calendar date, month 1..12, day 1..31.
    struct Date {
        int year = 0;
        int month = 0;
        int day = 0;
    };
    /// True for a date that exists (years 1900 to 9999).
    static bool isValid(const Date& date);
    /// From "YYYY-MM-DD"; nothing for any other text or a date that does not exist.
    static std::optional<Date> parseDate(const char* text);

    /// Fixes the local date the game sees (an invalid date is ignored); nothing = the real one.
    static void setToday(const std::optional<Date>& date);
    /// The local time now; with a fixed date, its year, month and day are that date's (the
    /// week day and the day of the year are left as they are).
    static std::tm localNow();

    /// Forgets the seed and the fixed date (tests).
    static void reset();
};

}  // namespace engine
