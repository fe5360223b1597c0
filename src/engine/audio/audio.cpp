#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/engine.h"

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kStereo = 2;
constexpr int kBufferSamples = 512;
/// A silent device only gives clips a format to decode to. Its mixing thread wakes once a buffer and, as the device
/// closes, sleeps two buffers more before it ends, so the buffer is long enough to leave the thread mostly asleep and
/// short enough that the game does not linger for it after its window has closed.
constexpr int kSilentBufferSamples = 1024;
constexpr int kChannels = 32;
constexpr int kFreeChannel = -1;
constexpr int kForever = -1;

}  // namespace

AudioMixer::AudioMixer() {
    Engine::Current().FrameBegan.Add(
        [this] { std::erase_if(sounds_, [](const Sound& sound) { return sound.End <= Time().UnscaledNow; }); });
}

AudioMixer::~AudioMixer() {
    if (!open_) return;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioMixer::OpenDevice() {
    if (open_) return;
    audible_ = Open(nullptr);
    if (!audible_) Log::Warning("No audio device, so the game is silent: {}", SDL_GetError());
}

void AudioMixer::EnsureOpen() {
    if (!open_) Open("dummy");
}

bool AudioMixer::Open(const char* driver) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    const int samples = driver ? kSilentBufferSamples : kBufferSamples;
    open_ = Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kStereo, samples, nullptr, 0) == 0;
    if (open_) {
        Mix_AllocateChannels(kChannels);
    } else {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return open_;
}

SoundId AudioMixer::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    if (!clip) return 0;
    const double end = loop ? std::numeric_limits<double>::infinity() : Time().UnscaledNow + clip->Length();
    Sound sound{++lastId_, clip, end};
    if (!audible_) {
        played_.push_back(clip->Name);
    } else if (Mix_Chunk* samples = clip->Samples()) {
        sound.Channel = Mix_PlayChannel(kFreeChannel, samples, loop ? kForever : 0);
        // The device may have finished an older sound on this channel before the frame clock did.
        for (Sound& older : sounds_) {
            if (older.Channel == sound.Channel) older.Channel = -1;
        }
    }
    sounds_.push_back(sound);
    SetVolume(sound.Id, volume);
    return sound.Id;
}

void AudioMixer::Stop(SoundId id) {
    if (const Sound* sound = Find(id); sound && sound->Channel >= 0) Mix_HaltChannel(sound->Channel);
    std::erase_if(sounds_, [id](const Sound& sound) { return sound.Id == id; });
}

void AudioMixer::SetVolume(SoundId id, float volume) {
    if (const Sound* sound = Find(id); sound && sound->Channel >= 0)
        Mix_Volume(sound->Channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool AudioMixer::IsPlaying(SoundId id) const {
    return Find(id) != nullptr;
}

std::vector<std::string> AudioMixer::TakePlayed() {
    return std::exchange(played_, {});
}

const AudioMixer::Sound* AudioMixer::Find(SoundId id) const {
    const auto found = std::ranges::find(sounds_, id, &Sound::Id);
    return found == sounds_.end() ? nullptr : &*found;
}

AudioMixer& Audio() {
    return Global<AudioMixer>();
}

}  // namespace engine
