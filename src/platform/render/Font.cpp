#include "platform/render/Font.h"
#include "platform/core/Context.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <list>
#include <map>
#include <mutex>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Texture.h"

namespace eng {
namespace {

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
constexpr size_t kMaxCachedTexts = 256;
constexpr size_t kMaxMeasuredTexts = 1024;
// A text image or a face size not used for this many frames (10 s at 60 fps) is let go: the
// caches hold what the screens show now. Held for good, every counter value, popup scale-in
// size and level number ever drawn filled 256 images (about 9 MB) and dozens of faces over a
// few thousand levels played, read as steady growth.
constexpr long kIdleFrames = 600;
// Pixels and device copy of the images together; the idle rule keeps far below it.
constexpr size_t kMaxCachedBytes = size_t{32} << 20;
constexpr int kMinPx = 1, kMaxPx = 512;

struct CacheEntry {
    std::string key;
    TextImage image;
    long usedAt = 0;  // frame of the last draw
};

size_t BytesOf(const TextImage& img) {
    // The surface is kept beside the device texture (a new renderer remakes it from there).
    return static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 8;
}

struct OpenFace {
    TTF_Font* font = nullptr;  // null: the font could not be opened at this size
    long usedAt = 0;
};

// SDL_ttf shares one FreeType library across the process: faces are opened and closed one at
// a time, whichever context (thread) asks.
std::mutex& FaceMutex() {
    static std::mutex m;
    return m;
}

struct FontState {
    bool searched = false;
    std::string file;
    std::map<int, OpenFace> sizes;
    std::list<CacheEntry> lru;  // most recent first
    size_t bytes = 0;           // BytesOf every image in lru
    long sweptAt = -1;          // frame of the last LetIdleGo
    std::unordered_map<std::string, std::list<CacheEntry>::iterator> index;
    // Sizes of laid-out texts: labels ask every frame (and shrinking ones at several sizes).
    std::unordered_map<std::string, Vector2> measured;
    long layouts = 0;
    ~FontState() {
        std::lock_guard lock(FaceMutex());
        for (auto& [px, face] : sizes)
            if (face.font) TTF_CloseFont(face.font);
    }
};

FontState& State() { return Context::Current().Get<FontState>(); }

const std::string& FontFile() {
    FontState& s = State();
    if (!s.searched) {
        // The search runs once, even when it finds nothing; an empty `file` then stands for no
        // font until ClearCache allows a new search.
        s.searched = true;
        if (auto p = Resources::Resolve("Font/NanumGothic", {".ttf"})) s.file = p->string();
        else if (std::error_code ec; std::filesystem::is_regular_file(kSystemFont, ec)) s.file = kSystemFont;
        else Log::Once(LogLevel::Error, "font:missing", "Font Font/NanumGothic not found; text is not drawn");
    }
    return s.file;
}

bool Idle(long usedAt, long now) { return usedAt > now || now - usedAt > kIdleFrames; }

void DropOldest(FontState& s) {
    s.bytes -= BytesOf(s.lru.back().image);
    s.index.erase(s.lru.back().key);
    s.lru.pop_back();
}

// Once a frame: the images and faces idle for kIdleFrames go (a frame count that went back, a
// new run in this context, counts as idle too).
void LetIdleGo(FontState& s) {
    const long now = Time::frameCount();
    if (now == s.sweptAt) return;
    s.sweptAt = now;
    while (!s.lru.empty() && Idle(s.lru.back().usedAt, now)) DropOldest(s);
    for (auto it = s.sizes.begin(); it != s.sizes.end();) {
        if (!Idle(it->second.usedAt, now)) {
            ++it;
            continue;
        }
        if (it->second.font) {
            std::lock_guard lock(FaceMutex());
            TTF_CloseFont(it->second.font);
        }
        it = s.sizes.erase(it);
    }
}

TTF_Font* FontAt(int px) {
    px = std::clamp(px, kMinPx, kMaxPx);
    FontState& s = State();
    LetIdleGo(s);
    if (auto it = s.sizes.find(px); it != s.sizes.end()) {
        it->second.usedAt = Time::frameCount();
        return it->second.font;
    }
    render_backend::EnsureLibraries();
    TTF_Font* f = nullptr;
    if (!FontFile().empty()) {
        {
            std::lock_guard lock(FaceMutex());
            f = TTF_OpenFont(FontFile().c_str(), px);
        }
        if (!f)
            Log::Once(LogLevel::Error, "font:open",
                      Cat("Font could not be opened: ", FontFile(), ": ", TTF_GetError()));
    }
    s.sizes[px] = {f, Time::frameCount()};
    return f;
}

int TextWidth(TTF_Font* f, const std::string& s) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(f, s.c_str(), &w, &h);
    return w;
}

// UTF-8 continuation bytes have the form 10xxxxxx, which the mask detects. From the start of a
// three-byte character at 0 this returns 3, so a cut never lands inside a character.
size_t NextCodepoint(const std::string& s, size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

// Splits a word that is wider than the wrap width at code point boundaries.
void BreakLongWord(TTF_Font* f, const std::string& word, int wrap, std::vector<std::string>& lines,
                   std::string& current) {
    size_t i = 0;
    while (i < word.size()) {
        size_t j = NextCodepoint(word, i);
        std::string trial = current + word.substr(i, j - i);
        // After a flush, the same code point is tried again on an empty line. There it is accepted
        // even if it alone is wider than the wrap width, so the loop always moves on. The
        // unfinished tail stays in `current`, and the caller goes on filling that line.
        if (!current.empty() && TextWidth(f, trial) > wrap) {
            lines.push_back(current);
            current.clear();
            continue;
        }
        current = trial;
        i = j;
    }
}

// Fills each line greedily. With a wrap of 100, a space of 5 and words 60, 30 and 40 wide, the
// first two share a line of 95 and the third starts the next. A wrap of zero or less turns
// wrapping off.
void WrapParagraph(TTF_Font* f, const std::string& para, int wrap, std::vector<std::string>& lines) {
    if (wrap <= 0 || TextWidth(f, para) <= wrap) {
        lines.push_back(para);
        return;
    }
    std::string current;
    size_t pos = 0;
    // The bound includes size() so that a trailing space still yields its last, empty word.
    while (pos <= para.size()) {
        size_t sp = para.find(' ', pos);
        std::string word = para.substr(pos, sp == std::string::npos ? std::string::npos : sp - pos);
        std::string trial = current.empty() ? word : current + " " + word;
        if (TextWidth(f, trial) <= wrap) {
            current = trial;
        } else {
            if (!current.empty()) lines.push_back(current);
            // Must be emptied before BreakLongWord, which otherwise would join the long word to
            // the line just pushed.
            current.clear();
            if (TextWidth(f, word) > wrap) BreakLongWord(f, word, wrap, lines, current);
            else current = word;
        }
        if (sp == std::string::npos) break;
        pos = sp + 1;
    }
    lines.push_back(current);
}

}  // namespace

// Any size would do for this test; asking opens the face and keeps it for later use.
bool Font::Available() { return FontAt(16) != nullptr; }

int Font::LineHeight(int pixelSize) {
    TTF_Font* f = FontAt(pixelSize);
    // Without a font the pixel size stands in, so callers still get a usable line spacing.
    return f ? TTF_FontLineSkip(f) : pixelSize;
}

// Blank lines are kept as empty strings: empty text gives one line, and a final newline adds one
// more. The result is an empty list only when there is no face.
std::vector<std::string> Font::Layout(const std::string& utf8, int pixelSize, float wrapWidth) {
    std::vector<std::string> lines;
    TTF_Font* f = FontAt(pixelSize);
    if (!f) return lines;
    ++State().layouts;
    // Rounded just as in the cache keys of Measure and Render, so widths that share a key also
    // share a layout.
    int wrap = static_cast<int>(wrapWidth + 0.5f);
    size_t pos = 0;
    while (true) {
        size_t nl = utf8.find('\n', pos);
        std::string para = utf8.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        // Drops the carriage return of a CRLF line end, which would otherwise be measured and
        // drawn as a character.
        if (!para.empty() && para.back() == '\r') para.pop_back();
        WrapParagraph(f, para, wrap, lines);
        if (nl == std::string::npos) break;
        pos = nl + 1;
    }
    return lines;
}

Vector2 Font::Measure(const std::string& utf8, int pixelSize, float wrapWidth) {
    if (utf8.empty()) return {0, 0};
    FontState& s = State();
    std::string key = Cat(pixelSize, '|', static_cast<int>(wrapWidth + 0.5f), '|', utf8);
    if (auto it = s.measured.find(key); it != s.measured.end()) return it->second;
    TTF_Font* f = FontAt(pixelSize);
    // Returned without being stored, so a size of zero does not stay in the table once a font can
    // be opened.
    if (!f) return {0, 0};
    auto lines = Layout(utf8, pixelSize, wrapWidth);
    int w = 0;
    for (const auto& l : lines) w = std::max(w, TextWidth(f, l));
    // Line skip separates the lines, and the last one adds only its glyph height. With a skip of
    // 20 and a height of 18, three lines take 20 * 2 + 18 = 58.
    int lines_h = TTF_FontLineSkip(f) * (static_cast<int>(lines.size()) - 1) + TTF_FontHeight(f);
    Vector2 size{static_cast<float>(w), static_cast<float>(lines_h)};
    // Texts come and go (counters, timers): past the bound the table starts again.
    if (s.measured.size() >= kMaxMeasuredTexts) s.measured.clear();
    s.measured.emplace(std::move(key), size);
    return size;
}

TextImage Font::Render(const std::string& utf8, int pixelSize, float wrapWidth, TextAlignment align) {
    pixelSize = std::clamp(pixelSize, kMinPx, kMaxPx);
    FontState& s = State();
    std::string key = Cat(pixelSize, '|', static_cast<int>(wrapWidth + 0.5f), '|', static_cast<int>(align), '|', utf8);
    LetIdleGo(s);
    if (auto it = s.index.find(key); it != s.index.end()) {
        s.lru.splice(s.lru.begin(), s.lru, it->second);
        it->second->usedAt = Time::frameCount();
        return it->second->image;
    }
    TextImage img;
    TTF_Font* f = FontAt(pixelSize);
    if (!f || utf8.empty()) return img;
    auto lines = Layout(utf8, pixelSize, wrapWidth);
    Vector2 size = Measure(utf8, pixelSize, wrapWidth);
    int w = std::max(1, static_cast<int>(size.x)), h = std::max(1, static_cast<int>(size.y));
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return img;
    SDL_memset(out->pixels, 0, static_cast<size_t>(out->pitch) * h);
    int skip = TTF_FontLineSkip(f);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SDL_Surface* ls = TTF_RenderUTF8_Blended(f, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (!ls) continue;
        SDL_Surface* line = SDL_ConvertSurfaceFormat(ls, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(ls);
        if (!line) continue;
        int x0 = align == TextAlignment::Left ? 0 : align == TextAlignment::Right ? w - line->w : (w - line->w) / 2;
        int y0 = static_cast<int>(i) * skip;
        // White glyphs: merge coverage by maximum so overlapping line boxes never cut descenders
        // and colour stays straight (no blend against the transparent background).
        for (int y = 0; y < line->h; ++y) {
            int dy = y0 + y;
            if (dy < 0 || dy >= h) continue;
            const Uint8* src = static_cast<const Uint8*>(line->pixels) + y * line->pitch;
            Uint8* dst = static_cast<Uint8*>(out->pixels) + dy * out->pitch;
            for (int x = 0; x < line->w; ++x) {
                int dx = x0 + x;
                if (dx < 0 || dx >= w) continue;
                Uint8* d = dst + dx * 4;
                d[0] = d[1] = d[2] = 255;
                d[3] = std::max(d[3], src[x * 4 + 3]);
            }
        }
        SDL_FreeSurface(line);
    }
    img.texture = render_backend::TextureFromSurface(out, "text");
    img.width = w;
    img.height = h;
    s.lru.push_front({key, img, Time::frameCount()});
    s.index[key] = s.lru.begin();
    s.bytes += BytesOf(img);
    while (s.lru.size() > kMaxCachedTexts || (s.bytes > kMaxCachedBytes && s.lru.size() > 1)) DropOldest(s);
    return img;
}

void Font::ClearCache() {
    FontState& s = State();
    s.lru.clear();
    s.index.clear();
    s.bytes = 0;
    s.measured.clear();
    std::lock_guard lock(FaceMutex());
    for (auto& [px, face] : s.sizes)
        if (face.font) TTF_CloseFont(face.font);
    s.sizes.clear();
    s.searched = false;
}

int Font::cachedTextCount() { return static_cast<int>(State().lru.size()); }
// Counts the layouts actually run. Cache hits do not add to it, and ClearCache does not reset it.
long Font::layoutCount() { return State().layouts; }

}  // namespace eng
