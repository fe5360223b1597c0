/*
 * Plays sounds on pooled players. Each frame the manager steps the players it has started, which
 * tell the end of a pass by the clock, and then returns the stopped ones to the pool. A player
 * counts as playing while it holds a clip, so dropping the clip is what marks it for recycling.
 */
#include "framework/audio/audio_manager.h"

#include "engine/core/time.h"
#include "framework/audio/audio_kit.h"

namespace Tovrin::Framework {
namespace {

constexpr int kMaxIdlePlayers = 10;

SafeObjectPool<AudioPlayer>& Players() {
    return SafeObjectPool<AudioPlayer>::Instance();
}

}  // namespace

void AudioPlayer::Play(std::shared_ptr<AudioClip> clip, float volume, bool loop, Listener onFinish) {
    Stop();
    clip_ = std::move(clip);
    loop_ = loop;
    onFinish_ = std::move(onFinish);
    playCount_ = 0;
    passEnd_ = Time().Now + clip_->Length();
    sound_ = Audio().Play(clip_, volume, loop);
}

void AudioPlayer::Stop() {
    if (sound_) Audio().Stop(std::exchange(sound_, 0));
    clip_ = nullptr;
    onFinish_ = nullptr;
}

void AudioPlayer::Step() {
    // A 2 second clip started at 10 ends its pass at the first step after 12. If that step comes
    // at 12.1, a looping clip next ends after 14.1.
    if (!IsPlaying() || Time().Now <= passEnd_) return;
    ++playCount_;
    passEnd_ = Time().Now + clip_->Length();
    // Copied because Stop clears the member. Stopping comes before the call, so a listener may
    // start this player again and RecycleStopped then keeps it.
    const Listener onFinish = onFinish_;
    if (!loop_) Stop();
    if (onFinish) onFinish(*this);
}

void AudioManager::OnSingletonInit() {
    Players().Init(kMaxIdlePlayers, 1);
    AudioKit::Settings().IsSoundOn.Bind(this, &AudioManager::OnSoundSwitch);
    AudioKit::Settings().SoundVolume.Bind(this, &AudioManager::OnSoundVolume);
}

std::shared_ptr<AudioPlayer> AudioManager::Play(std::shared_ptr<AudioClip> clip, bool loop,
                                                AudioPlayer::Listener onFinish) {
    auto player = playing_.emplace_back(Players().Allocate());
    player->Play(std::move(clip), AudioKit::Settings().SoundVolume, loop, std::move(onFinish));
    return player;
}

void AudioManager::Update() {
    // Walks a copy, because a finish listener may call Play, which appends to the list.
    for (const auto& player : std::vector(playing_)) player->Step();
    RecycleStopped();
}

void AudioManager::OnSoundSwitch(bool on) {
    if (on) return;
    for (const auto& player : playing_) player->Stop();
    RecycleStopped();
}

void AudioManager::OnSoundVolume(float volume) {
    for (const auto& player : playing_) player->SetVolume(volume);
}

void AudioManager::RecycleStopped() {
    std::erase_if(playing_, [](const std::shared_ptr<AudioPlayer>& player) {
        if (player->IsPlaying()) return false;
        Players().Recycle(player);
        return true;
    });
}

}  // namespace Tovrin::Framework
