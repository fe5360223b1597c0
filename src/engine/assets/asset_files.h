#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/asset.h"

namespace engine {

/// The most bytes of a bundle file, several times the largest that the game ships or downloads.
inline constexpr std::uintmax_t kLargestBundleFile = 64 << 20;
/// The most bytes of any other file of content: a picture, a sound, a template, a level.
inline constexpr std::uintmax_t kLargestAssetFile = 32 << 20;

/// The file that describes a picture is named like it, with this added.
inline constexpr std::string_view kSidecarSuffix = ".meta";

/// The asset that a file of this name holds: a Texture, an AudioClip, a Template, or else a TextAsset.
AssetPtr MakeAsset(const std::string& name, std::string bytes, std::string_view sidecar);

/// Paths are compared in this form.
std::string FoldCase(std::string_view path);
std::string_view WithoutExtension(std::string_view path);

}  // namespace engine
