#pragma once
// The command-line reader of the project's tools (levelcheck, soak): flags one at a time, the
// value after a flag, numbers checked whole and in range, and the first error kept.
#include <string>
#include <vector>

class ToolArgs {
public:
    explicit ToolArgs(const std::vector<std::string>& args) : args_(args) {}

    /// Moves to the next flag; false at the end or once an error was found.
    bool Next();
    const std::string& flag() const { return args_[at_]; }
    /// Takes the argument after the flag; false (error "FLAG needs a value") when there is none.
    bool Value(std::string& out);
    /// Takes the value as a whole number in [lo, hi]; false with error `complaint` + " 'VALUE'".
    bool Long(long lo, long hi, long& out, const std::string& complaint);
    /// The same for a finite number.
    bool Double(double lo, double hi, double& out, const std::string& complaint);
    /// Keeps `message` as the error (the first one wins) and ends the reading.
    bool Fail(std::string message);
    const std::string& error() const { return error_; }

    /// `s` cut to a length fit for a message (values come from the user).
    static std::string Shown(const std::string& s);

private:
    template <class T>
    bool Read(T lo, T hi, T& out, const std::string& complaint);

    const std::vector<std::string>& args_;
    size_t at_ = 0;
    bool started_ = false;
    std::string error_;
};
