#include "progression/IntListText.h"

#include <algorithm>
#include <charconv>

#include "platform/core/Log.h"

std::vector<int> IntListText::Parse(const std::string& text, const char* what) {
    std::vector<int> numbers;
    bool damaged = false;
    for (size_t start = 0; start < text.size();) {
        size_t end = std::min(text.find(',', start), text.size());
        int n = -1;
        auto [ptr, ec] = std::from_chars(text.data() + start, text.data() + end, n);
        if (ec == std::errc() && ptr == text.data() + end && n >= 0) numbers.push_back(n);
        else damaged = true;
        start = end + 1;
    }
    if (damaged) eng::Log::Warning(eng::Cat("Stored ", what, " partly unreadable (\"", text, "\"); kept the rest"));
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

std::string IntListText::Join(const std::vector<int>& numbers) {
    std::string text;
    for (size_t i = 0; i < numbers.size(); ++i) text += (i ? "," : "") + std::to_string(numbers[i]);
    return text;
}
