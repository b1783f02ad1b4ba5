#include "platform/gif/GifEncoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/core/Log.h"
#include "platform/gif/GifPalette.h"

namespace eng {

namespace {

constexpr int kSampledFrames = 48;  // frames the palette is chosen from, spread over the shot
constexpr int kSampleStep = 3;      // every third pixel of those
constexpr int kDitherAmplitude = 12;

// 4x4 Bayer thresholds, 0..15.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

std::string GifError(int code) {
    const char* text = GifErrorString(code);  // null for codes it does not know
    return text ? text : Cat("giflib error ", code);
}

// giflib takes a returned count other than `length` as a failed write, so the full length is
// reported once the bytes are appended.
int Append(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

GifPalette ChoosePalette(const GifRecording& rec, int colours) {
    std::vector<uint8_t> samples;
    const int n = rec.count();
    const int frames = std::min(n, kSampledFrames);
    const size_t pixels = static_cast<size_t>(rec.width()) * rec.height();
    samples.reserve(frames * (pixels / kSampleStep + 1) * 3);
    for (int f = 0; f < frames; ++f) {
        // Spreads the picks evenly from the first frame to the last: with 100 frames, f = 0, 1, 47
        // read frames 0, 2, 99. A single frame is handled apart, since the divisor would be zero.
        const uint8_t* px = rec.frame(frames > 1 ? f * (n - 1) / (frames - 1) : 0);
        // Offset by frame so the sampled columns differ from frame to frame.
        for (size_t i = f % kSampleStep; i < pixels; i += kSampleStep)
            samples.insert(samples.end(), px + 3 * i, px + 3 * i + 3);
    }
    return GifPalette::MedianCut(samples, colours);
}

void Quantise(const uint8_t* rgb, int w, int h, bool dither, GifPalette& palette, std::vector<uint8_t>& out) {
    out.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = rgb + (static_cast<size_t>(y) * w + x) * 3;
            // Maps thresholds 0..15 to offsets of -5..5 that sum to zero over the 4x4 tile, so
            // average brightness holds: threshold 12 gives 9 * 12 / 32 = 3. The offset depends on
            // position alone, so a still pixel gets the same index in each frame.
            const int o = dither ? (kBayer[y & 3][x & 3] * 2 - 15) * kDitherAmplitude / 32 : 0;
            out[static_cast<size_t>(y) * w + x] = palette.Nearest(p[0] + o, p[1] + o, p[2] + o);
        }
}

struct Changed {
    int x0, y0, x1, y1;  // inclusive; x1 < x0 when nothing changed
};

Changed ChangedArea(const std::vector<uint8_t>& now, const std::vector<uint8_t>& shown, int w, int h) {
    // Starts inside out, so the first differing row sets all the bounds and an untouched result
    // still reads as "nothing changed".
    Changed c{w, h, -1, -1};
    for (int y = 0; y < h; ++y) {
        const uint8_t* a = now.data() + static_cast<size_t>(y) * w;
        const uint8_t* b = shown.data() + static_cast<size_t>(y) * w;
        // Besides saving time, this guarantees a difference in the row, which is what stops the
        // two unbounded scans below.
        if (std::memcmp(a, b, w) == 0) continue;
        int l = 0, r = w - 1;
        while (a[l] == b[l]) ++l;
        while (a[r] == b[r]) --r;
        c.x0 = std::min(c.x0, l);
        c.x1 = std::max(c.x1, r);
        c.y0 = std::min(c.y0, y);
        c.y1 = y;
    }
    return c;
}

// Owns the giflib handle. The destructor releases it when Encode returns early; after Close it
// finds null and does nothing.
class Writer {
public:
    Writer(std::string& out, std::string& error) : out_(out), error_(error) {}
    ~Writer() {
        if (gif_) EGifCloseFile(gif_, nullptr);
    }

    bool Open(int w, int h, const GifPalette& palette) {
        int err = 0;
        gif_ = EGifOpen(&out_, Append, &err);
        if (!gif_) return Fail(err);
        // Extensions need the GIF89 format, and the version goes out with the screen descriptor,
        // so it must be chosen before that call.
        EGifSetGifVersion(gif_, true);
        GifColorType colours[256] = {};
        for (int i = 0; i < palette.size(); ++i)
            colours[i] = {palette.colour(i).r, palette.colour(i).g, palette.colour(i).b};
        // The table is padded with black to 256 entries because giflib accepts only powers of two.
        // This also keeps the transparent index 255 inside the table when the palette has fewer
        // colours.
        ColorMapObject* map = GifMakeMapObject(256, colours);
        if (!map) return Fail(E_GIF_ERR_NOT_ENOUGH_MEM);
        const bool ok = EGifPutScreenDesc(gif_, w, h, 8, 0, map) == GIF_OK;
        GifFreeMapObject(map);
        return ok || Fail(gif_->Error);
    }

    bool Loop() {
        static const GifByteType kApp[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
        // Sub-block id 1, then a 16-bit repeat count, low byte first; zero means repeat without
        // end.
        static const GifByteType kForever[] = {1, 0, 0};
        return (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
                EGifPutExtensionBlock(gif_, sizeof kApp, kApp) == GIF_OK &&
                EGifPutExtensionBlock(gif_, sizeof kForever, kForever) == GIF_OK &&
                EGifPutExtensionTrailer(gif_) == GIF_OK) ||
               Fail(gif_->Error);
    }

    bool Comment(const std::string& text) {
        return text.empty() || EGifPutComment(gif_, text.c_str()) == GIF_OK || Fail(gif_->Error);
    }

    // `indices` is a whole picture with `stride` pixels a row; `c` selects the part written, with
    // both corners included, hence the + 1 in the sizes.
    bool Frame(const uint8_t* indices, int stride, const Changed& c, int delayCs, bool transparent) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSE_DO_NOT;  // later frames draw over this one
        gcb.DelayTime = delayCs;
        gcb.TransparentColor = transparent ? GifEncoder::kTransparentIndex : NO_TRANSPARENT_COLOR;
        GifByteType ext[4];
        const size_t len = EGifGCBToExtension(&gcb, ext);
        const int w = c.x1 - c.x0 + 1, h = c.y1 - c.y0 + 1;
        if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(len), ext) != GIF_OK ||
            EGifPutImageDesc(gif_, c.x0, c.y0, w, h, false, nullptr) != GIF_OK)
            return Fail(gif_->Error);
        // Exactly h lines of w pixels must follow the image descriptor, as giflib counts them off
        // against the declared size.
        for (int y = c.y0; y <= c.y1; ++y) {
            auto* row = const_cast<GifPixelType*>(indices + static_cast<size_t>(y) * stride + c.x0);
            if (EGifPutLine(gif_, row, w) != GIF_OK) return Fail(gif_->Error);
        }
        return true;
    }

    bool Close() {
        int err = 0;
        GifFileType* g = gif_;
        // Dropped before closing, because EGifCloseFile frees the handle and the destructor must
        // not close it again. The error comes back through `err` for the same reason.
        gif_ = nullptr;
        return EGifCloseFile(g, &err) == GIF_OK || Fail(err);
    }

private:
    bool Fail(int code) {
        error_ = Cat("GIF could not be encoded: ", GifError(code));
        return false;
    }
    std::string& out_;
    std::string& error_;
    GifFileType* gif_ = nullptr;
};

}  // namespace

struct GifEncoding::Impl {
    std::shared_ptr<const GifRecording> rec;
    GifEncodeOptions options;
    std::string out, error;
    Writer gif{out, error};
    GifPalette palette;
    std::vector<uint8_t> now, shown, packet;
    int next = -1;  // the next frame; -1 before the head is written
    bool finished = false, ok = false;

    bool Begin() {
        if (rec->empty()) {
            error = "GIF could not be encoded: the recording holds no frame";
            return false;
        }
        // One index stays free for "unchanged" when there is more than one frame.
        palette = ChoosePalette(*rec, rec->count() > 1 ? GifEncoder::kTransparentIndex : 256);
        packet.assign(static_cast<size_t>(rec->width()) * rec->height(), 0);
        return gif.Open(rec->width(), rec->height(), palette) && (!options.loop || gif.Loop()) &&
               gif.Comment(options.comment);
    }

    bool Frame(int i) {
        const int w = rec->width(), h = rec->height();
        Quantise(rec->frame(i), w, h, options.dither, palette, now);
        if (i == 0) {
            if (!gif.Frame(now.data(), w, {0, 0, w - 1, h - 1}, rec->delayCs(i), false)) return false;
            shown = now;
            return true;
        }
        Changed c = ChangedArea(now, shown, w, h);
        if (c.x1 < c.x0) c = {0, 0, 0, 0};  // nothing moved: one transparent pixel keeps the timing
        for (int y = c.y0; y <= c.y1; ++y)
            for (int x = c.x0; x <= c.x1; ++x) {
                const size_t k = static_cast<size_t>(y) * w + x;
                packet[k] = now[k] == shown[k] ? GifEncoder::kTransparentIndex : now[k];
            }
        if (!gif.Frame(packet.data(), w, c, rec->delayCs(i), true)) return false;
        shown.swap(now);
        return true;
    }

    void End(bool good) {
        finished = true;
        ok = good && gif.Close();
        if (!ok) out.clear();
    }
};

GifEncoding::GifEncoding(std::shared_ptr<const GifRecording> rec, GifEncodeOptions options)
    : impl_(std::make_unique<Impl>()) {
    impl_->rec = std::move(rec);
    impl_->options = std::move(options);
}

GifEncoding::~GifEncoding() = default;

bool GifEncoding::Step(int frames) {
    Impl& m = *impl_;
    if (m.finished) return false;
    if (m.next < 0) {
        if (!m.Begin()) {
            m.End(false);
            return false;
        }
        m.next = 0;
    }
    for (int n = 0; n < frames && m.next < m.rec->count(); ++n, ++m.next)
        if (!m.Frame(m.next)) {
            m.End(false);
            return false;
        }
    if (m.next < m.rec->count()) return true;
    m.End(true);
    return false;
}

bool GifEncoding::finished() const { return impl_->finished; }
bool GifEncoding::ok() const { return impl_->ok; }
const std::string& GifEncoding::error() const { return impl_->error; }
std::string GifEncoding::TakeBytes() { return std::move(impl_->out); }
GifEncodeStats GifEncoding::stats() const { return {impl_->rec->count(), impl_->palette.size(), impl_->out.size()}; }

bool GifEncoder::Encode(const GifRecording& rec, const GifEncodeOptions& options, std::string& out, std::string& error,
                        GifEncodeStats* stats) {
    out.clear();
    // Not shared: the recording outlives this call.
    GifEncoding encoding(std::shared_ptr<const GifRecording>(&rec, [](const GifRecording*) {}), options);
    while (encoding.Step(rec.count())) {}
    if (!encoding.ok()) {
        error = encoding.error();
        return false;
    }
    if (stats) *stats = encoding.stats();
    out = encoding.TakeBytes();
    return true;
}

}  // namespace eng
