#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

/// Names one playing of a clip. 0 is none; the id of an ended sound is harmless.
using SoundId = int;

/// Plays overlapping sounds. Their state follows the frame clock, so it is the same with and without a loudspeaker.
class AudioMixer {
public:
    AudioMixer();
    ~AudioMixer();

    /// Makes sounds audible from now on; a machine without an audio device plays on silently. Call it before any clip
    /// is used.
    void OpenDevice();

    SoundId Play(const std::shared_ptr<AudioClip>& clip, float volume = 1.0f, bool loop = false);
    void Stop(SoundId sound);
    void SetVolume(SoundId sound, float volume);
    bool IsPlaying(SoundId sound) const;

    /// The names of the clips started since the last call. An audible run keeps none.
    std::vector<std::string> TakePlayed();

private:
    friend class AudioClip;

    struct Sound {
        SoundId Id = 0;
        std::shared_ptr<AudioClip> Clip;
        double End = 0.0;
        int Channel = -1;
    };

    bool Open(const char* driver);
    /// Clips decode to the format of an open device, so a silent run opens a silent one.
    void EnsureOpen();
    const Sound* Find(SoundId sound) const;

    std::vector<Sound> sounds_;
    std::vector<std::string> played_;
    SoundId lastId_ = 0;
    bool open_ = false;
    bool audible_ = false;
};

AudioMixer& Audio();

}  // namespace engine
