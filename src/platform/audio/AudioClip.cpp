#include "platform/audio/AudioClip.h"
#include "platform/core/Context.h"

#include <SDL_mixer.h>

#include <unordered_map>

#include "platform/audio/AudioDevice.h"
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
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<AudioClip> clip;
    auto file = Resources::Resolve(path, {".ogg", ".wav"});
    if (!file) {
        Resources::ReportMissing("audio clip", path);
    } else if (!AudioDevice::IsOpen()) {
        // No output at all: the clip exists but has no samples and no length.
        clip.reset(new AudioClip(path, nullptr, 0.0f));
    } else if (Mix_Chunk* chunk = Mix_LoadWAV(file->c_str())) {
        float seconds = static_cast<float>(chunk->alen) /
                        static_cast<float>(AudioDevice::Frequency() * AudioDevice::BytesPerFrame());
        clip.reset(new AudioClip(path, chunk, seconds));
    } else {
        Log::Once(LogLevel::Warning, "audio:decode:" + path,
                  Cat("Audio clip could not be decoded: ", file->string(), " (", Mix_GetError(), ")"));
    }
    cache.emplace(path, clip);
    return clip;
}

void AudioClip::ClearCache() { Cache().clear(); }

AudioClip::~AudioClip() {
    // Safe after the device closed: the mixer then only frees the buffer.
    if (native_) Mix_FreeChunk(static_cast<Mix_Chunk*>(native_));
}

}  // namespace eng
