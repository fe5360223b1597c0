#pragma once

#include <string_view>

#include "framework/architecture/persisted_property.h"

namespace Tovrin::Framework {

class AudioPlayer;

/// The player's sound switches and volumes.
class AudioKitSettings {
public:
    AudioKitSettings();

    PlayerPrefsBooleanProperty IsSoundOn{"KEY_AUDIO_MANAGER_SOUND_ON", true};
    PlayerPrefsBooleanProperty IsMusicOn{"KEY_AUDIO_MANAGER_MUSIC_ON", true};
    PlayerPrefsBooleanProperty IsVoiceOn{"KEY_AUDIO_MANAGER_VOICE_ON", true};
    /// The one switch that the game shows: on when all three are, and it sets all three.
    CustomProperty<bool> IsOn;
    PlayerPrefsFloatProperty SoundVolume{"KEY_AUDIO_MANAGER_SOUND_VOLUME", 1.0f};
    PlayerPrefsFloatProperty MusicVolume{"KEY_AUDIO_MANAGER_MUSIC_VOLUME", 1.0f};
    PlayerPrefsFloatProperty VoiceVolume{"KEY_AUDIO_MANAGER_VOICE_VOLUME", 1.0f};
};

namespace AudioKit {

AudioKitSettings& Settings();

/// Plays a clip of the resource cache; any number of sounds may overlap. Null when the sound switch is off or the clip
/// is not in the cache. `onFinish` runs each time the clip has played out.
std::shared_ptr<AudioPlayer> PlaySound(std::string_view soundName, bool loop = false,
                                       std::function<void(AudioPlayer&)> onFinish = {});

void StopMusic();

}  // namespace AudioKit
}  // namespace Tovrin::Framework
