#pragma once

#include <memory>
#include <string>

namespace engine {

/// A piece of content: a picture, a sound, a template or a text. It lives as long as someone holds it.
class Asset {
public:
    virtual ~Asset() = default;

    /// The path it was loaded from.
    std::string Name;
};

using AssetPtr = std::shared_ptr<Asset>;

class TextAsset final : public Asset {
public:
    explicit TextAsset(std::string text) : Text(std::move(text)) {}

    std::string Text;
};

}  // namespace engine
