#pragma once
// The stored form of a set of small numbers ("0,3,7"): the levels whose share was paid, the
// worlds whose card was shown.
#include <string>
#include <vector>

class IntListText {
public:
    /// The numbers of `text`, ascending and without repeats. A part that is no number 0 or
    /// more is dropped with one warning naming `what`; the rest is kept.
    static std::vector<int> Parse(const std::string& text, const char* what);
    static std::string Join(const std::vector<int>& numbers);
};
