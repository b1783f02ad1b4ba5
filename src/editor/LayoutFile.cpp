#include "editor/LayoutFile.h"

#include <charconv>
#include <cstdio>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/storage/JsonUtility.h"

namespace {

// Just enough JSON scanning to walk to a member or element and skip whole values; the text
// is already known to be valid JSON when it is used.
class Scanner {
public:
    explicit Scanner(std::string_view s) : s_(s) {}
    std::size_t pos() const { return i_; }
    void Space() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
    }
    // Consumes c only when it is the next character after white space. On a mismatch just the
    // white space is passed, so the caller can go on to try another character.
    bool Eat(char c) {
        Space();
        if (i_ >= s_.size() || s_[i_] != c) return false;
        ++i_;
        return true;
    }
    bool String(std::string* out) {
        Space();
        if (i_ >= s_.size() || s_[i_] != '"') return false;
        // Escapes are stepped over as pairs, so an escaped quote doesn't end the string. They are
        // not decoded: out receives the raw characters between the quotes. A step of 2 can land
        // beyond the end, which the check after the loop catches.
        std::size_t start = ++i_;
        while (i_ < s_.size() && s_[i_] != '"') i_ += s_[i_] == '\\' ? 2 : 1;
        if (i_ >= s_.size()) return false;
        if (out) *out = std::string(s_.substr(start, i_ - start));
        ++i_;
        return true;
    }
    // Moves past one whole value of whatever kind by recursing into objects and arrays. The depth
    // limit of 256 bounds the recursion, so deeply nested text gives false and not a stack
    // overflow.
    bool SkipValue(int depth = 0) {
        Space();
        if (i_ >= s_.size() || depth > 256) return false;
        const char c = s_[i_];
        if (c == '"') return String(nullptr);
        if (c == '{' || c == '[') {
            const char close = c == '{' ? '}' : ']';
            ++i_;
            // Empty containers leave here because the loop below expects at least one member.
            if (Eat(close)) return true;
            do {
                if (c == '{' && (!String(nullptr) || !Eat(':'))) return false;
                if (!SkipValue(depth + 1)) return false;
            } while (Eat(','));
            return Eat(close);
        }
        // Numbers, true, false and null have no closing mark, so they run up to the next delimiter
        // or white space.
        while (i_ < s_.size() && s_[i_] != ',' && s_[i_] != '}' && s_[i_] != ']' && s_[i_] != ' ' && s_[i_] != '\n' &&
               s_[i_] != '\r' && s_[i_] != '\t')
            ++i_;
        return true;
    }

private:
    std::string_view s_;
    std::size_t i_ = 0;
};

struct Segment {
    std::string name;  // empty for an index
    std::size_t index = 0;
};

// Cuts a path into names and indices: "values[2].Blocks[0].state" becomes values, 2, Blocks, 0,
// state. An unclosed bracket or an index that doesn't start with a number gives none.
std::optional<std::vector<Segment>> SplitPath(std::string_view path) {
    std::vector<Segment> out;
    std::size_t i = 0;
    while (i < path.size()) {
        if (path[i] == '.') {
            ++i;
        } else if (path[i] == '[') {
            const std::size_t close = path.find(']', i);
            if (close == std::string_view::npos) return std::nullopt;
            Segment s;
            auto [p, ec] = std::from_chars(path.data() + i + 1, path.data() + close, s.index);
            if (ec != std::errc()) return std::nullopt;
            out.push_back(s);
            i = close + 1;
        } else {
            const std::size_t end = path.find_first_of(".[", i);
            out.push_back({std::string(path.substr(i, end - i)), 0});
            i = end == std::string_view::npos ? path.size() : end;
        }
    }
    return out;
}

// The JSON path at the front of a reader's error ("values[2].state: expected ..."), if any.
std::string_view PathOf(std::string_view error) {
    const std::size_t colon = error.find(": ");
    if (colon == std::string_view::npos) return {};
    std::string_view head = error.substr(0, colon);
    // A space before the colon means the front of the message is prose and not a path.
    return head.find(' ') == std::string_view::npos ? head : std::string_view{};
}

}  // namespace

std::string LayoutFileResult::Message(const std::string& fileName) const {
    if (line > 0) return eng::Cat(fileName, " line ", line, ", column ", column, ": ", reason);
    return fileName + ": " + reason;
}

// Each segment moves the scanner to the start of the value it names, and the next segment
// continues from there. An empty path gives the first byte that isn't white space.
std::optional<std::size_t> LayoutFile::Locate(std::string_view text, std::string_view path) {
    auto segments = SplitPath(path);
    if (!segments) return std::nullopt;
    Scanner sc(text);
    for (const Segment& seg : *segments) {
        if (!seg.name.empty()) {
            if (!sc.Eat('{')) return std::nullopt;
            std::string key;
            bool found = false;
            do {
                if (!sc.String(&key) || !sc.Eat(':')) return std::nullopt;
                // Stopping right after the colon leaves the scanner in front of the value. The
                // first member with this name wins.
                if (key == seg.name) {
                    found = true;
                    break;
                }
                if (!sc.SkipValue()) return std::nullopt;
            } while (sc.Eat(','));
            if (!found) return std::nullopt;
        } else {
            if (!sc.Eat('[')) return std::nullopt;
            // Index 2 means passing two values and two commas; a missing comma shows that the
            // array is too short.
            for (std::size_t k = 0; k < seg.index; ++k)
                if (!sc.SkipValue() || !sc.Eat(',')) return std::nullopt;
        }
    }
    sc.Space();
    return sc.pos();
}

void LayoutFile::LineOf(std::string_view text, std::size_t offset, int& line, int& column) {
    line = 1;
    column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

LayoutFileResult LayoutFile::Parse(std::string_view text) {
    LayoutFileResult r;
    eng::JsonDocument doc;
    std::string error;
    if (!doc.Parse(text, &error)) {
        // The parser's message already says "at line L, column C"; keep the reason after it.
        int line = 0, column = 0;
        if (std::sscanf(error.c_str(), "parse error at line %d, column %d", &line, &column) == 2) {
            r.line = line;
            r.column = column;
            const std::size_t colon = error.find(": ");
            r.reason = colon == std::string::npos ? error : error.substr(colon + 2);
        } else {
            r.reason = error;
        }
        if (r.reason.empty()) r.reason = "not JSON";
        return r;
    }
    if (!eng::JsonUtility::FromValue(doc.Root(), r.table, &error)) {
        std::string_view path = PathOf(error);
        // An error that names no path is reported at the "keys" member; if that isn't found
        // either, the line stays 0.
        std::optional<std::size_t> at = path.empty() ? Locate(text, "keys") : Locate(text, path);
        if (at) LineOf(text, *at, r.line, r.column);
        r.reason = error;
        return r;
    }
    // Counts entries to build the path of a faulty one, which relies on the table being walked in
    // the order of the file's "values".
    std::size_t i = 0;
    for (const auto& [key, layout] : r.table) {
        if (std::string problem = layout.PairingProblem(); !problem.empty()) {
            if (auto at = Locate(text, eng::Cat("values[", i, "]"))) LineOf(text, *at, r.line, r.column);
            r.reason = eng::Cat("layout ", key, ": ", problem);
            // Conversion has already filled the table, so it is emptied to keep a refused text
            // from handing over layouts.
            r.table.Clear();
            return r;
        }
        ++i;
    }
    r.ok = true;
    return r;
}

LayoutFileResult LayoutFile::Read(const std::filesystem::path& file, eng::SafeFile::Owner owner) {
    auto read = eng::SafeFile::Read(file, eng::SafeFile::kLayoutLimit, owner);
    if (!read.ok()) {
        LayoutFileResult r;
        r.missing = read.missing();
        r.reason = r.missing ? "there is no file " + file.string() : read.error;
        return r;
    }
    return Parse(read.text);
}
