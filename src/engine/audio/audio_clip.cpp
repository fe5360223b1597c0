/*
 * Decodes a sound once, on first need, to the format of the open audio device, and derives its
 * length from the decoded bytes.
 */
#include "engine/audio/audio_clip.h"

#include <SDL_mixer.h>

#include <utility>

#include "engine/audio/audio.h"
#include "engine/core/log.h"

namespace engine {

float AudioClip::Length() const {
    const Mix_Chunk* samples = Samples();
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (!samples || !Mix_QuerySpec(&rate, &format, &channels)) return 0.0f;
    // At 44100 Hz, stereo and 16 bits this is 176400, so 88200 bytes last half a second.
    const int bytesPerSecond = rate * channels * SDL_AUDIO_BITSIZE(format) / 8;
    return static_cast<float>(samples->alen) / static_cast<float>(bytesPerSecond);
}

Mix_Chunk* AudioClip::Samples() const {
    // The flag is set before decoding, so a damaged clip is logged once and not tried again.
    if (!std::exchange(decoded_, true)) {
        Audio().EnsureOpen();
        const std::string encoded = std::move(encoded_);
        SDL_RWops* source = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
        samples_.reset(Mix_LoadWAV_RW(source, SDL_TRUE), Mix_FreeChunk);
        if (!samples_) Log::Error("Cannot decode the sound {}: {}", Name, Mix_GetError());
    }
    return samples_.get();
}

}  // namespace engine
