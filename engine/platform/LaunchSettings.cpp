/*
 * Keeps two optional process-wide overrides, a random seed and a calendar date, and falls back to
 * the system clock where one is unset.
 */
#include "engine/platform/LaunchSettings.h"

#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// Also the year that tm_year counts from, so localNow depends on this value.
constexpr int kMinYear = 1900;
constexpr int kMaxYear = 9999;

std::optional<long> randomSeed;
std::optional<LaunchSettings::Date> today;

bool isLeapYear(int year) {
    // 1900 is not a leap year, 2000 is.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

}  // namespace

long LaunchSettings::getRandomSeed() {
    return randomSeed.value_or(static_cast<long>(std::time(nullptr)));
}

void LaunchSettings::setRandomSeed(long seed) {
    randomSeed = seed;
}

bool LaunchSettings::isValid(const Date& date) {
    // The month is checked before daysInMonth uses it as an array index.
    return date.year >= kMinYear && date.year <= kMaxYear && date.month >= 1 && date.month <= 12 &&
           date.day >= 1 && date.day <= daysInMonth(date.year, date.month);
}

std::optional<LaunchSettings::Date> LaunchSettings::parseDate(const char* text) {
    if (!text || std::strlen(text) != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    // Checked by hand because sscanf's %d would also take signs and blanks, as in "2024-+1-05".
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    Date date;
    if (std::sscanf(text, "%4d-%2d-%2d", &date.year, &date.month, &date.day) != 3)
        return std::nullopt;
    if (!isValid(date)) return std::nullopt;
    return date;
}

void LaunchSettings::setToday(const std::optional<Date>& date) {
    if (date && !isValid(*date)) return;
    today = date;
}

std::tm LaunchSettings::localNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    if (today) {
        // tm counts months from 0: 2024-03-05 is stored as 124, 2, 5. The time of day stays the
        // real one.
        local.tm_year = today->year - kMinYear;
        local.tm_mon = today->month - 1;
        local.tm_mday = today->day;
    }
    return local;
}

void LaunchSettings::reset() {
    randomSeed.reset();
    today.reset();
}

}  // namespace engine
