#pragma once

#include <cstdint>
#include <optional>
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

/// Why the bytes of a file of this name are not of the kind that its extension names, or nothing when they are: a
/// picture whose header its decoder reads, within the size rule and, for a JPEG, the rule of scans; a template,
/// configuration or description that parses; a sound that begins as one. Other files may hold anything. Reads no more
/// than the headers and the texts.
std::optional<std::string> WhyNotOfItsKind(std::string_view name, std::string_view bytes);
/// What decoding a file of this name would cost, in texels decoded (see DecodingCost): nothing for one that is not a
/// picture, or that is no picture of its kind.
std::uint64_t DecodingCostOf(std::string_view name, std::string_view bytes);

/// Paths are compared in this form.
std::string FoldCase(std::string_view path);
std::string_view WithoutExtension(std::string_view path);

}  // namespace engine
