#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/MixerLibrary.h"
#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace eng {
namespace {
// A null entry remembers a miss, so a missing sound is looked for (and logged) once.
// Per context: the clips follow the context's resource roots.
struct Clips {
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> value;
};
std::unordered_map<std::string, std::shared_ptr<AudioClip>>& Cache() { return Context::Current().Get<Clips>().value; }

uint32_t Le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// `count` bytes of `in` from `offset` (fewer at the end of the file).
std::vector<unsigned char> ReadAt(std::ifstream& in, std::streamoff offset, size_t count) {
    std::vector<unsigned char> d(count);
    in.clear();
    in.seekg(offset);
    in.read(reinterpret_cast<char*>(d.data()), static_cast<std::streamsize>(count));
    d.resize(static_cast<size_t>(std::max<std::streamsize>(0, in.gcount())));
    return d;
}

// Vorbis: the sample rate from the identification header on the first page, the sample count
// from the granule position of the last page (an Ogg page is at most 65307 bytes long).
double OggSeconds(const std::vector<unsigned char>& head, const std::vector<unsigned char>& tail) {
    const unsigned char kIdent[7] = {1, 'v', 'o', 'r', 'b', 'i', 's'};
    size_t ident = 0;
    for (size_t i = 0; i + 16 < head.size() && !ident; ++i)
        if (std::memcmp(&head[i], kIdent, 7) == 0) ident = i;
    if (!ident) return -1;
    uint32_t rate = Le32(&head[ident + 12]);
    if (rate == 0 || tail.size() < 27) return -1;
    for (size_t i = tail.size() - 27 + 1; i-- > 0;) {
        if (std::memcmp(&tail[i], "OggS", 4) != 0) continue;
        uint64_t granule = 0;
        for (int k = 7; k >= 0; --k) granule = (granule << 8) | tail[i + 6 + static_cast<size_t>(k)];
        return static_cast<double>(granule) / rate;
    }
    return -1;
}

// RIFF WAVE: the data chunk's size (no more than the file holds) over the bytes a second of the
// "fmt " chunk.
double WavSeconds(const std::vector<unsigned char>& head, std::streamoff fileSize) {
    if (head.size() < 12 || std::memcmp(&head[0], "RIFF", 4) != 0 || std::memcmp(&head[8], "WAVE", 4) != 0) return -1;
    uint32_t bytesPerSecond = 0;
    for (size_t i = 12; i + 8 <= head.size();) {
        uint32_t size = Le32(&head[i + 4]);
        if (std::memcmp(&head[i], "fmt ", 4) == 0 && i + 20 <= head.size()) bytesPerSecond = Le32(&head[i + 16]);
        if (std::memcmp(&head[i], "data", 4) == 0) {
            double held = static_cast<double>(
                std::max<std::streamoff>(0, fileSize - static_cast<std::streamoff>(i) - 8));
            return bytesPerSecond ? std::min<double>(size, held) / bytesPerSecond : -1;
        }
        i += 8 + size + (size & 1);
    }
    return -1;
}
}  // namespace

double AudioClip::FileSeconds(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return -1;
    std::streamoff size = in.tellg();
    std::vector<unsigned char> head = ReadAt(in, 0, 4096);
    if (head.size() >= 4 && std::memcmp(head.data(), "OggS", 4) == 0) {
        constexpr std::streamoff kTail = 65536;
        return OggSeconds(head, ReadAt(in, std::max<std::streamoff>(0, size - kTail), kTail));
    }
    return WavSeconds(head, size);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<AudioClip> clip;
    auto file = Resources::Resolve(path, {".ogg", ".wav"});
    if (!file) {
        Resources::ReportMissing("audio clip", path);
    } else if (double seconds = FileSeconds(*file); seconds >= 0) {
        clip.reset(new AudioClip(path, *file, static_cast<float>(seconds)));
    } else {
        Log::Once(LogLevel::Warning, "audio:decode:" + path,
                  Cat("Audio clip could not be read: ", file->string(), " (neither OGG Vorbis nor WAV)"));
    }
    cache.emplace(path, clip);
    return clip;
}

void* AudioClip::native() {
    if (native_ || decodeFailed_ || !AudioDevice::IsOpen()) return native_;
    native_ = MixerLibrary::Get().LoadWAV(file_.c_str());
    if (!native_) {
        decodeFailed_ = true;
        Log::Once(LogLevel::Warning, "audio:decode:" + name_,
                  Cat("Audio clip could not be decoded: ", file_.string(), " (", SDL_GetError(), ")"));
    }
    return native_;
}

void AudioClip::ClearCache() { Cache().clear(); }

AudioClip::~AudioClip() {
    // Safe after the device closed: the mixer then only frees the buffer.
    if (native_) MixerLibrary::Get().FreeChunk(static_cast<Mix_Chunk*>(native_));
}

}  // namespace eng
