#pragma once
// Reads an animated GIF back into full RGB frames (each frame drawn over what the previous
// ones left, as a viewer shows it), with its delays and comment: the preview widget plays
// saved files with it, and tests check what the encoder wrote.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/gif/GifRecording.h"

namespace eng {

struct GifDecoded {
    std::unique_ptr<GifRecording> frames;  // times rebuilt from the delays
    std::string comment;                   // comment extensions, joined
    bool loops = false;                    // has the looping application extension
    int paletteColours = 0;                // size of the global colour table
};

class GifDecoder {
public:
    /// Largest picture side, and most bytes of decoded frames, a file may ask for; larger
    /// ones are refused (the game's own files are 320 x 180, a few hundred frames).
    static constexpr int kMaxSide = 2048;
    static constexpr size_t kMaxDecodedBytes = size_t{256} << 20;
    /// Decodes `bytes`; false with `error` set when they are not a readable GIF.
    static bool Decode(const std::string& bytes, GifDecoded& out, std::string& error);
    /// Decodes the file at `path`.
    static bool DecodeFile(const std::string& path, GifDecoded& out, std::string& error);
};

}  // namespace eng
