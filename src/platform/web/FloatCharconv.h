#pragma once
// std::from_chars for float and double, which the web build's libc++ (13) does not have yet.
// The web build puts this header in front of the game's sources (tools/web/Web.cmake); it
// gives the standard's behaviour for the plain (general) form: no leading space or '+', the
// longest number that reads, result_out_of_range with the value left alone.
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

#if defined(_LIBCPP_VERSION) && !defined(__cpp_lib_to_chars)
namespace std {

template <class T>
inline from_chars_result candy_from_chars_float(const char* first, const char* last, T& value) {
    if (first == last || *first == ' ' || *first == '\t' || *first == '\n' || *first == '+')
        return {first, errc::invalid_argument};
    string text(first, last);
    // strtod reads hexadecimal floats, the general form does not: "0x1p3" is the number 0.
    size_t zero = text[0] == '-' ? 1 : 0;
    if (text.size() > zero + 1 && text[zero] == '0' && (text[zero + 1] == 'x' || text[zero + 1] == 'X'))
        text.resize(zero + 1);
    errno = 0;
    char* end = nullptr;
    const T v = sizeof(T) == sizeof(float) ? static_cast<T>(strtof(text.c_str(), &end))
                                           : static_cast<T>(strtod(text.c_str(), &end));
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = v;
    return {stop, errc()};
}

inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return candy_from_chars_float(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return candy_from_chars_float(first, last, value);
}

}  // namespace std
#endif
