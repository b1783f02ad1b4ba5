#pragma once
// A local calendar date and time of day, to the second.
struct DateTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;

    /// The current local date-time.
    static DateTime Now();
    /// A real calendar date (leap years included) and a time of day within range.
    bool IsValid() const;
    bool operator==(const DateTime&) const = default;
};
