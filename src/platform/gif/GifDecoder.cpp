#include "platform/gif/GifDecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace eng {

namespace {

struct Input {
    const std::string* bytes;
    size_t pos = 0;
};

int Read(GifFileType* gif, GifByteType* buf, int length) {
    auto* in = static_cast<Input*>(gif->UserData);
    const size_t n = std::min<size_t>(length, in->bytes->size() - in->pos);
    std::memcpy(buf, in->bytes->data() + in->pos, n);
    in->pos += n;
    return static_cast<int>(n);
}

std::string GifError(int code) {
    const char* text = GifErrorString(code);
    return text ? text : Cat("giflib error ", code);
}

void ReadExtensions(const ExtensionBlock* blocks, int count, GifDecoded& out) {
    // A long comment comes as one comment block and continuation blocks after it.
    bool inComment = false;
    for (int e = 0; e < count; ++e) {
        const ExtensionBlock& b = blocks[e];
        if (b.Function != CONTINUE_EXT_FUNC_CODE) inComment = b.Function == COMMENT_EXT_FUNC_CODE;
        if (inComment) out.comment.append(reinterpret_cast<const char*>(b.Bytes), b.ByteCount);
        if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
            std::memcmp(b.Bytes, "NETSCAPE2.0", 11) == 0)
            out.loops = true;
    }
}

// Draws frame `i` over `canvas` (RGB, screen size) with its own or the global colours.
void Draw(const GifFileType* gif, int i, std::vector<uint8_t>& canvas) {
    const SavedImage& img = gif->SavedImages[i];
    GraphicsControlBlock gcb{};
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(const_cast<GifFileType*>(gif), i, &gcb);
    const ColorMapObject* map = img.ImageDesc.ColorMap ? img.ImageDesc.ColorMap : gif->SColorMap;
    if (!map) return;
    const GifImageDesc& d = img.ImageDesc;
    for (int y = 0; y < d.Height; ++y)
        for (int x = 0; x < d.Width; ++x) {
            const int cx = d.Left + x, cy = d.Top + y;
            if (cx < 0 || cy < 0 || cx >= gif->SWidth || cy >= gif->SHeight) continue;
            const int idx = img.RasterBits[static_cast<size_t>(y) * d.Width + x];
            if (idx == gcb.TransparentColor || idx >= map->ColorCount) continue;
            uint8_t* p = &canvas[(static_cast<size_t>(cy) * gif->SWidth + cx) * 3];
            p[0] = map->Colors[idx].Red;
            p[1] = map->Colors[idx].Green;
            p[2] = map->Colors[idx].Blue;
        }
}

int DelayOf(GifFileType* gif, int i) {
    GraphicsControlBlock gcb{};
    return DGifSavedExtensionToGCB(gif, i, &gcb) == GIF_OK ? gcb.DelayTime : 0;
}

}  // namespace

bool GifDecoder::Decode(const std::string& bytes, GifDecoded& out, std::string& error) {
    Input in{&bytes};
    int err = 0;
    GifFileType* gif = DGifOpen(&in, Read, &err);
    if (!gif) {
        error = Cat("not a GIF: ", GifError(err));
        return false;
    }
    // The picture's size comes from the file: a damaged or foreign one must not make the
    // preview allocate gigabytes. Checked before the frames are read, and again on their number.
    if (gif->SWidth > kMaxSide || gif->SHeight > kMaxSide) {
        error = Cat("GIF too large to show: ", gif->SWidth, " x ", gif->SHeight);
        DGifCloseFile(gif, nullptr);
        return false;
    }
    if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1 || gif->SWidth < 1 || gif->SHeight < 1) {
        error = Cat("GIF could not be read: ", GifError(gif->Error));
        DGifCloseFile(gif, nullptr);
        return false;
    }
    const size_t frameBytes = static_cast<size_t>(gif->SWidth) * gif->SHeight * 3;
    if (frameBytes * static_cast<size_t>(gif->ImageCount) > kMaxDecodedBytes) {
        error = Cat("GIF too large to show: ", gif->ImageCount, " frames of ", gif->SWidth, " x ", gif->SHeight);
        DGifCloseFile(gif, nullptr);
        return false;
    }
    out = GifDecoded{};
    out.paletteColours = gif->SColorMap ? gif->SColorMap->ColorCount : 0;
    out.frames = std::make_unique<GifRecording>(gif->SWidth, gif->SHeight, gif->ImageCount);
    std::vector<uint8_t> canvas(static_cast<size_t>(gif->SWidth) * gif->SHeight * 3, 0);
    double t = 0;
    for (int i = 0; i < gif->ImageCount; ++i) {
        ReadExtensions(gif->SavedImages[i].ExtensionBlocks, gif->SavedImages[i].ExtensionBlockCount, out);
        // Our files never restore or clear between frames; other disposal modes are shown as
        // "keep", which is what most of them look like for a still background.
        Draw(gif, i, canvas);
        std::memcpy(out.frames->AddFrame(t), canvas.data(), canvas.size());
        t += DelayOf(gif, i) / 100.0;
    }
    out.frames->SetEndTime(t);
    ReadExtensions(gif->ExtensionBlocks, gif->ExtensionBlockCount, out);  // those after the last frame
    DGifCloseFile(gif, nullptr);
    return true;
}

bool GifDecoder::DecodeFile(const std::string& path, GifDecoded& out, std::string& error) {
    auto bytes = ReadFile(path);
    if (!bytes) {
        error = Cat("cannot read ", path);
        return false;
    }
    return Decode(*bytes, out, error);
}

}  // namespace eng
