// Rasterises the SVG art into atlases (PNG + JSON of sprite rectangles) and single textures.
//
// Usage: bake_art <manifest> <svg-root> <out-dir>
//
// Manifest lines (blank lines and '#' comments ignored):
//   scale S                                   baked pixels per reference pixel for sprites
//   sprite <Atlas> <name> <svg> [l b r t]     9-slice insets in reference pixels
//   texture <out-path> <svg> <w> <h>          one PNG of w x h pixels
//   set <S> <folder>...                       the same art again at S baked pixels per
//                                             reference pixel (S below `scale`), in Scale<S>x/:
//                                             the atlases (folder "Atlas") and the textures
//                                             under the other folders, at S / scale their size
//
// A smaller set exists so a small window does not decode, keep and filter away texels it never
// shows; the game searches the set that covers its drawable first. Big pictures earn a set,
// small textures stay single.
//
// Output is deterministic: sprites are rendered independently (in parallel), packed in a
// fixed order, and written with fixed PNG settings and no time stamps.
#include <cairo.h>
#include <librsvg/rsvg.h>
#include <png.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kPad = 2;  // extruded edge around every sprite
constexpr int kMaxAtlas = 2048;

struct Image {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;  // straight alpha
};

struct SpriteEntry {
    std::string atlas, name, svg;
    bool hasBorder = false;
    double border[4] = {0, 0, 0, 0};  // left bottom right top, reference pixels
    Image img;
    int x = 0, y = 0;
};

struct TextureEntry {
    std::string out, svg;
    int w = 0, h = 0;
    Image img;
};

// A smaller bake of the same art: its own copies of the sprites and of the chosen textures.
struct ScaleSet {
    double scale = 1;
    std::vector<std::string> folders;  // "Atlas" for the atlases, else texture folders ("Bg")
    std::vector<SpriteEntry> sprites;
    std::vector<TextureEntry> textures;

    bool Has(const std::string& folder) const {
        return std::find(folders.begin(), folders.end(), folder) != folders.end();
    }
    std::string Dir() const;
};

struct Manifest {
    double scale = 1.5;
    std::vector<SpriteEntry> sprites;
    std::vector<TextureEntry> textures;
    std::vector<ScaleSet> sets;
};

std::string Num(double v) {
    std::ostringstream o;
    o.precision(6);
    o << v;
    return o.str();
}

// The folder name is how the game learns a set's scale ("Scale1x", "Scale0.75x").
std::string ScaleSet::Dir() const { return "Scale" + Num(scale) + "x"; }

[[noreturn]] void Fail(const std::string& msg) {
    std::cerr << "bake_art: " << msg << "\n";
    std::exit(1);
}

Manifest ReadManifest(const fs::path& file) {
    std::ifstream in(file);
    if (!in) Fail("cannot read manifest " + file.string());
    Manifest m;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        auto hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream ls(line);
        std::string kind;
        if (!(ls >> kind)) continue;
        std::string where = file.string() + ":" + std::to_string(lineNo);
        if (kind == "scale") {
            if (!(ls >> m.scale) || m.scale <= 0) Fail(where + ": bad scale");
        } else if (kind == "sprite") {
            SpriteEntry s;
            if (!(ls >> s.atlas >> s.name >> s.svg)) Fail(where + ": sprite needs atlas, name, svg");
            double b[4];
            if (ls >> b[0] >> b[1] >> b[2] >> b[3]) {
                s.hasBorder = true;
                std::copy(b, b + 4, s.border);
            }
            m.sprites.push_back(std::move(s));
        } else if (kind == "set") {
            ScaleSet set;
            std::string folder;
            if (!(ls >> set.scale) || set.scale <= 0) Fail(where + ": set needs a scale");
            while (ls >> folder) set.folders.push_back(folder);
            if (set.folders.empty()) Fail(where + ": set needs the folders it bakes (Atlas, Bg, ...)");
            m.sets.push_back(std::move(set));
        } else if (kind == "texture") {
            TextureEntry t;
            if (!(ls >> t.out >> t.svg >> t.w >> t.h) || t.w <= 0 || t.h <= 0)
                Fail(where + ": texture needs out, svg, width, height");
            m.textures.push_back(std::move(t));
        } else {
            Fail(where + ": unknown entry '" + kind + "'");
        }
    }
    std::map<std::string, int> seen;
    for (auto& s : m.sprites)
        if (seen[s.name]++) Fail("sprite name used twice: " + s.name);
    // The game takes the full-size art whenever no set covers its drawable, so every set must
    // be smaller than it.
    for (auto& set : m.sets)
        if (set.scale >= m.scale) Fail(file.string() + ": a set's scale must be below the scale " + Num(m.scale));
    for (auto& set : m.sets) {
        if (set.Has("Atlas")) set.sprites = m.sprites;
        for (const auto& t : m.textures)
            if (set.Has(t.out.substr(0, t.out.find('/')))) {
                TextureEntry copy = t;
                copy.w = std::max(1, int(std::lround(t.w * set.scale / m.scale)));
                copy.h = std::max(1, int(std::lround(t.h * set.scale / m.scale)));
                set.textures.push_back(std::move(copy));
            }
    }
    return m;
}

// Straight alpha from cairo's premultiplied ARGB32, then colour bled into fully transparent
// pixels so bilinear filtering at shape edges does not pull in black.
Image FromSurface(cairo_surface_t* surf) {
    cairo_surface_flush(surf);
    Image img;
    img.w = cairo_image_surface_get_width(surf);
    img.h = cairo_image_surface_get_height(surf);
    int stride = cairo_image_surface_get_stride(surf);
    const uint8_t* data = cairo_image_surface_get_data(surf);
    img.rgba.assign(size_t(img.w) * img.h * 4, 0);
    for (int y = 0; y < img.h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < img.w; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            uint8_t* o = &img.rgba[(size_t(y) * img.w + x) * 4];
            if (a == 0) continue;
            o[0] = uint8_t(std::min<uint32_t>(255, (r * 255 + a / 2) / a));
            o[1] = uint8_t(std::min<uint32_t>(255, (g * 255 + a / 2) / a));
            o[2] = uint8_t(std::min<uint32_t>(255, (b * 255 + a / 2) / a));
            o[3] = uint8_t(a);
        }
    }
    // Bleed: a few dilation passes over transparent pixels (alpha stays 0).
    std::vector<uint8_t> filled(size_t(img.w) * img.h);
    for (size_t i = 0; i < filled.size(); ++i) filled[i] = img.rgba[i * 4 + 3] ? 1 : 0;
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<uint8_t> next = filled;
        for (int y = 0; y < img.h; ++y)
            for (int x = 0; x < img.w; ++x) {
                size_t i = size_t(y) * img.w + x;
                if (filled[i]) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= img.w || ny >= img.h) continue;
                        size_t j = size_t(ny) * img.w + nx;
                        if (!filled[j]) continue;
                        for (int c = 0; c < 3; ++c) sum[c] += img.rgba[j * 4 + c];
                        ++n;
                    }
                if (!n) continue;
                for (int c = 0; c < 3; ++c) img.rgba[i * 4 + c] = uint8_t(sum[c] / n);
                next[i] = 1;
            }
        filled.swap(next);
    }
    return img;
}

Image Render(const fs::path& svg, int w, int h, double sx, double sy) {
    GError* err = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(svg.c_str(), &err);
    if (!handle) {
        std::string msg = err ? err->message : "unknown error";
        if (err) g_error_free(err);
        Fail("cannot read " + svg.string() + ": " + msg);
    }
    rsvg_handle_set_dpi(handle, 96.0);
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surf);
    cairo_scale(cr, sx, sy);
    gdouble vw = 0, vh = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &vw, &vh)) Fail(svg.string() + ": no size");
    RsvgRectangle vp{0, 0, vw, vh};
    if (!rsvg_handle_render_document(handle, cr, &vp, &err)) {
        std::string msg = err ? err->message : "unknown error";
        Fail("cannot render " + svg.string() + ": " + msg);
    }
    cairo_destroy(cr);
    Image img = FromSurface(surf);
    cairo_surface_destroy(surf);
    g_object_unref(handle);
    return img;
}

void SvgSize(const fs::path& svg, double& w, double& h) {
    GError* err = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(svg.c_str(), &err);
    if (!handle) Fail("cannot read " + svg.string());
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0)
        Fail(svg.string() + ": the SVG needs width and height in pixels");
    g_object_unref(handle);
}

void WritePng(const fs::path& file, const Image& img) {
    fs::create_directories(file.parent_path());
    fs::path tmp = file;
    tmp += ".tmp";
    FILE* fp = std::fopen(tmp.c_str(), "wb");
    if (!fp) Fail("cannot write " + file.string());
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) Fail("PNG encoding failed for " + file.string());
    png_init_io(png, fp);
    // Quick to decode, since the game decodes at start-up: no row filter (unfiltering Paeth and
    // average rows was half the decode) and light compression (the inflate runs faster); the
    // same pixels, files about a fifth larger than level 6 with adaptive filters.
    png_set_compression_level(png, 3);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, img.w, img.h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < img.h; ++y) png_write_row(png, const_cast<png_bytep>(&img.rgba[size_t(y) * img.w * 4]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(fp);
    fs::rename(tmp, file);
}

void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) Fail("cannot write " + file.string());
}

// Shelf packing, tallest first; returns the atlas height for the given width, or -1.
int Pack(std::vector<SpriteEntry*>& sprites, int width) {
    int x = 0, y = 0, shelf = 0;
    for (SpriteEntry* s : sprites) {
        int cw = s->img.w + 2 * kPad, ch = s->img.h + 2 * kPad;
        if (cw > width) return -1;
        if (x + cw > width) {
            y += shelf;
            x = 0;
            shelf = 0;
        }
        s->x = x + kPad;
        s->y = y + kPad;
        x += cw;
        shelf = std::max(shelf, ch);
    }
    return y + shelf;
}

void Blit(Image& dst, const SpriteEntry& s) {
    // Copy with the outermost rows and columns repeated kPad times.
    for (int y = -kPad; y < s.img.h + kPad; ++y) {
        int sy = std::clamp(y, 0, s.img.h - 1);
        for (int x = -kPad; x < s.img.w + kPad; ++x) {
            int sx = std::clamp(x, 0, s.img.w - 1);
            const uint8_t* src = &s.img.rgba[(size_t(sy) * s.img.w + sx) * 4];
            uint8_t* d = &dst.rgba[(size_t(s.y + y) * dst.w + (s.x + x)) * 4];
            std::copy(src, src + 4, d);
        }
    }
}

void BakeAtlas(const std::string& label, const std::string& name, std::vector<SpriteEntry*> sprites, double scale,
               const fs::path& outDir) {
    std::stable_sort(sprites.begin(), sprites.end(), [](auto* a, auto* b) {
        if (a->img.h != b->img.h) return a->img.h > b->img.h;
        return a->name < b->name;
    });
    int width = 0, height = -1;
    for (int w = 256; w <= kMaxAtlas; w *= 2) {
        int h = Pack(sprites, w);
        if (h >= 0 && h <= w) {
            width = w;
            height = h;
            break;
        }
    }
    if (height < 0) Fail("atlas " + name + " does not fit in 2048x2048: split it");
    height = (height + 3) / 4 * 4;
    Image atlas;
    atlas.w = width;
    atlas.h = height;
    atlas.rgba.assign(size_t(width) * height * 4, 0);
    for (auto* s : sprites) Blit(atlas, *s);
    WritePng(outDir / "Atlas" / (name + ".png"), atlas);

    std::sort(sprites.begin(), sprites.end(), [](auto* a, auto* b) { return a->name < b->name; });
    std::ostringstream js;
    js << "{\"texture\":\"Atlas/" << name << "\",\"width\":" << width << ",\"height\":" << height
       << ",\"scale\":" << Num(scale) << ",\"sprites\":[";
    for (size_t i = 0; i < sprites.size(); ++i) {
        const SpriteEntry& s = *sprites[i];
        js << (i ? ",\n" : "\n") << "{\"name\":\"" << s.name << "\",\"x\":" << s.x << ",\"y\":" << s.y
           << ",\"w\":" << s.img.w << ",\"h\":" << s.img.h;
        if (s.hasBorder) {
            js << ",\"border\":[";
            for (int k = 0; k < 4; ++k) js << (k ? "," : "") << int(std::lround(s.border[k] * scale));
            js << "]";
        }
        js << "}";
    }
    js << "\n]}\n";
    WriteText(outDir / "Atlas" / (name + ".json"), js.str());
    std::cout << "atlas " << label << name << ": " << width << "x" << height << ", " << sprites.size() << " sprites\n";
}

void WriteSet(const std::string& label, std::vector<SpriteEntry>& all, const std::vector<TextureEntry>& textures,
              double scale, const fs::path& outDir) {
    std::map<std::string, std::vector<SpriteEntry*>> atlases;
    for (auto& s : all) atlases[s.atlas].push_back(&s);
    for (auto& [name, list] : atlases) BakeAtlas(label, name, list, scale, outDir);
    for (auto& t : textures) WritePng(outDir / (t.out + ".png"), t.img);
    std::cout << label << "textures: " << textures.size() << "\n";
}

template <class F>
void ParallelFor(size_t n, F fn) {
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (size_t i; (i = next++) < n;) fn(i);
        });
    for (auto& t : pool) t.join();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: bake_art <manifest> <svg-root> <out-dir>\n";
        return 2;
    }
    fs::path manifestFile = argv[1], root = argv[2], outDir = argv[3];
    Manifest m = ReadManifest(manifestFile);

    // Every picture of every set renders side by side; packing and writing follow per set.
    std::vector<std::pair<SpriteEntry*, double>> sprites;
    std::vector<TextureEntry*> textures;
    for (auto& s : m.sprites) sprites.emplace_back(&s, m.scale);
    for (auto& t : m.textures) textures.push_back(&t);
    for (auto& set : m.sets) {
        for (auto& s : set.sprites) sprites.emplace_back(&s, set.scale);
        for (auto& t : set.textures) textures.push_back(&t);
    }
    ParallelFor(sprites.size() + textures.size(), [&](size_t i) {
        if (i < sprites.size()) {
            auto [s, scale] = sprites[i];
            double w, h;
            SvgSize(root / s->svg, w, h);
            int pw = int(std::ceil(w * scale - 1e-6)), ph = int(std::ceil(h * scale - 1e-6));
            s->img = Render(root / s->svg, pw, ph, scale, scale);
        } else {
            TextureEntry& t = *textures[i - sprites.size()];
            double w, h;
            SvgSize(root / t.svg, w, h);
            t.img = Render(root / t.svg, t.w, t.h, t.w / w, t.h / h);
        }
    });

    WriteSet("", m.sprites, m.textures, m.scale, outDir);
    for (auto& set : m.sets) WriteSet(set.Dir() + "/", set.sprites, set.textures, set.scale, outDir / set.Dir());
    return 0;
}
