/*
 * Reads the clock as local time and checks dates against the calendar.
 */
#include "data/DateTime.h"

#include <ctime>

DateTime DateTime::Now() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

bool DateTime::IsValid() const {
    // Must run first: month indexes the days table below.
    if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2024 and 2000 are leap years, 1900 is not.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    int maxDay = days[month - 1] + (month == 2 && leap ? 1 : 0);
    return day >= 1 && day <= maxDay && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 &&
           second < 60;
}
