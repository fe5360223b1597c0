#pragma once

#include "engine/audio/audio.h"
#include "framework/architecture/pool.h"

namespace Tovrin::Framework {

/// Plays one clip and counts its passes.
class AudioPlayer final : public IPoolable {
public:
    using Listener = std::function<void(AudioPlayer&)>;

    void Play(std::shared_ptr<AudioClip> clip, float volume, bool loop, Listener onFinish);
    void SetVolume(float volume) const { Audio().SetVolume(sound_, volume); }
    /// Silences it without calling the finish listener.
    void Stop();
    bool IsPlaying() const { return clip_ != nullptr; }
    int PlayCount() const { return playCount_; }

    /// Once the clip has played out, calls the finish listener and stops unless it loops.
    void Step();
    void OnRecycled() override { Stop(); }

private:
    std::shared_ptr<AudioClip> clip_;
    Listener onFinish_;
    SoundId sound_ = 0;
    double passEnd_ = 0;
    int playCount_ = 0;
    bool loop_ = false;
};

/// Keeps the sounds that are playing, makes them follow the settings, and pools their players when they end.
class AudioManager final : public MonoSingleton<AudioManager> {
public:
    std::shared_ptr<AudioPlayer> Play(std::shared_ptr<AudioClip> clip, bool loop, AudioPlayer::Listener onFinish);
    int PlayingCount() const { return static_cast<int>(playing_.size()); }

    AudioPlayer MusicPlayer;

private:
    void OnSingletonInit() override;
    void Update() override;
    void OnSoundSwitch(bool on);
    void OnSoundVolume(float volume);
    void RecycleStopped();

    std::vector<std::shared_ptr<AudioPlayer>> playing_;
};

}  // namespace Tovrin::Framework
