#pragma once

#include <memory>
#include <string>

#include "engine/assets/asset.h"

struct Mix_Chunk;

namespace engine {

/// A sound in MP3 or WAV form, decoded on first use. A damaged one is logged and silent.
class AudioClip final : public Asset {
public:
    explicit AudioClip(std::string encoded) : encoded_(std::move(encoded)) {}

    /// In seconds.
    float Length() const;

private:
    friend class AudioMixer;

    Mix_Chunk* Samples() const;

    mutable std::string encoded_;
    mutable std::shared_ptr<Mix_Chunk> samples_;
    mutable bool decoded_ = false;
};

}  // namespace engine
