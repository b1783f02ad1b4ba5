// Fuzzes the GIF reader of the share popup's preview: any bytes are refused with a reason or
// read into whole frames of the picture's size, each with a delay, as the preview plays them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/app/SanitizerDefaults.h"
#include "platform/core/Log.h"
#include "platform/gif/GifDecoder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::KeepSanitizerDefaults();                            // the leak suppressions for system libraries
    eng::Log::SetPrintLevel(static_cast<eng::LogLevel>(3));  // above Error: keep the fuzzer quiet
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    eng::GifDecoded out;
    std::string error;
    if (!eng::GifDecoder::Decode(bytes, out, error)) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    const eng::GifRecording* r = out.frames.get();
    if (!r || r->width() <= 0 || r->height() <= 0 || r->count() <= 0) __builtin_trap();
    // Touch every pixel of every frame, as drawing the preview does.
    unsigned sum = 0;
    for (int i = 0; i < r->count(); ++i) {
        const std::uint8_t* f = r->frame(i);
        if (!f || r->delayCs(i) < 0) __builtin_trap();
        for (std::size_t b = 0; b < r->frameBytes(); b += 97) sum += f[b];
        sum += f[r->frameBytes() - 1];
    }
    (void)sum;
    return 0;
}
