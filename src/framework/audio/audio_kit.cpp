/*
 * Lets a sound through only while its switch is on, and hands the cached clip to the audio manager
 * to play.
 */
#include "framework/audio/audio_kit.h"

#include "framework/audio/audio_manager.h"
#include "framework/resources/res_load.h"

namespace Tovrin::Framework {

// The combined switch keeps no value of its own: with only music off it reads false, and setting
// it true turns all three on.
AudioKitSettings::AudioKitSettings()
    : IsOn([this] { return IsSoundOn.Value() && IsMusicOn.Value() && IsVoiceOn.Value(); },
           [this](bool on) {
               IsSoundOn = on;
               IsMusicOn = on;
               IsVoiceOn = on;
           }) {}

AudioKitSettings& AudioKit::Settings() {
    return Global<AudioKitSettings>();
}

std::shared_ptr<AudioPlayer> AudioKit::PlaySound(std::string_view soundName, bool loop,
                                                 std::function<void(AudioPlayer&)> onFinish) {
    // Checked first, so that a muted call neither looks up a clip nor creates the manager.
    if (!Settings().IsSoundOn.Value()) return nullptr;
    auto clip = ResLoad::Instance().GetAssetCache<AudioClip>(soundName);
    return clip ? AudioManager::Instance().Play(std::move(clip), loop, std::move(onFinish)) : nullptr;
}

void AudioKit::StopMusic() {
    AudioManager::Instance().MusicPlayer.Stop();
}

}  // namespace Tovrin::Framework
