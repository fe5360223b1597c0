/*
 * Chooses by a file name's extension which asset its bytes become, and checks whether the bytes
 * fit that extension. Each of these paths takes the extension, dot included, as what
 * WithoutExtension cuts off. The comparisons are with lower-case text, so a name should go through
 * FoldCase first: ".PNG" would count as an unknown kind, which becomes a TextAsset and passes the
 * check.
 */
#include "engine/assets/asset_files.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/json_reader.h"
#include "engine/graphics/picture_header.h"
#include "engine/graphics/texture.h"
#include "engine/scene/template.h"

namespace engine {
namespace {

bool IsPicture(std::string_view extension) {
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

/// Texts that the game parses as JSON: templates, configurations, a picture's description, a material.
bool IsJson(std::string_view extension) {
    return extension == ".prefab" || extension == ".json" || extension == kSidecarSuffix || extension == ".mat";
}

/// Odd bytes are no picture, whatever the header reader makes of them.
std::optional<DeclaredSize> HeaderSize(std::string_view bytes) {
    try {
        return DeclaredPictureSize(bytes);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

/// An MP3 starts with its tag or with a frame's sync bits; a WAV file with its RIFF header.
bool BeginsAsSound(std::string_view extension, std::string_view bytes) {
    constexpr std::size_t kWaveTypeAt = 8;
    // The type is looked for at byte 8, and the min keeps substr from throwing on shorter input: 5
    // bytes leave an empty view, which fails the test.
    if (extension == ".wav")
        return bytes.starts_with("RIFF") && bytes.substr(std::min(kWaveTypeAt, bytes.size())).starts_with("WAVE");
    constexpr unsigned char kSync = 0xFF, kSyncRest = 0xE0;
    // The casts matter where char is signed, since 0xFF would then compare as -1. The mask tests
    // the top three bits: 0xFB passes and 0x1B does not.
    return bytes.starts_with("ID3") || (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == kSync &&
                                        (static_cast<unsigned char>(bytes[1]) & kSyncRest) == kSyncRest);
}

// Only a picture uses the sidecar. JSON and material files fall through to TextAsset together with
// unknown extensions.
AssetPtr MakeOfKind(std::string_view extension, std::string bytes, std::string_view sidecar) {
    if (IsPicture(extension)) return std::make_shared<Texture>(std::move(bytes), sidecar);
    if (extension == ".mp3" || extension == ".wav") return std::make_shared<AudioClip>(std::move(bytes));
    if (extension == ".prefab") return std::make_shared<Template>(std::move(bytes));
    return std::make_shared<TextAsset>(std::move(bytes));
}

}  // namespace

AssetPtr MakeAsset(const std::string& name, std::string bytes, std::string_view sidecar) {
    // The extension is a temporary string that lives until this statement ends, so MakeOfKind must
    // not keep the view.
    AssetPtr asset = MakeOfKind(name.substr(WithoutExtension(name).size()), std::move(bytes), sidecar);
    asset->Name = name;
    return asset;
}

std::optional<std::string> WhyNotOfItsKind(std::string_view name, std::string_view bytes) {
    const std::string_view extension = name.substr(WithoutExtension(name).size());
    if (IsPicture(extension)) {
        const std::optional<DeclaredSize> size = HeaderSize(bytes);
        if (!size) return "it is not a picture";
        const auto [width, height] = *size;
        if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide)
            return fmt::format("it is {} x {} pixels, and a side may have 1 to {}", width, height, kMaxPictureSide);
        // Comes after the size test, so a picture with a side out of range is refused before its
        // cost is asked for.
        if (!DecodingCost(bytes)) return fmt::format("it has more than {} scans", kMaxJpegScans);
    } else if (IsJson(extension)) {
        try {
            (void)ParseJson(bytes);
        } catch (const std::exception&) {
            return "it is not JSON within the depth rule";
        }
    } else if ((extension == ".mp3" || extension == ".wav") && !BeginsAsSound(extension, bytes)) {
        return "it is not a sound";
    }
    // Reached by files that passed their test and by those whose extension has none.
    return std::nullopt;
}

std::uint64_t DecodingCostOf(std::string_view name, std::string_view bytes) {
    // An unreadable header ends here with 0, before DecodingCost sees the bytes. A picture for
    // which that gives no value also counts as 0.
    if (!IsPicture(name.substr(WithoutExtension(name).size())) || !HeaderSize(bytes)) return 0;
    return DecodingCost(bytes).value_or(0);
}

std::string FoldCase(std::string_view path) {
    std::string folded(path);
    for (char& letter : folded) {
        // Changes ASCII letters only, whatever the locale, so the length stays the same and the
        // bytes of other UTF-8 characters are kept.
        if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
    }
    return folded;
}

std::string_view WithoutExtension(std::string_view path) {
    // Searching for either sign keeps a dot in a folder's name from counting: "a.b/c" stays whole,
    // while "a/c.tar.gz" loses just ".gz". The result is a view into the argument and lives no
    // longer than its text.
    const std::size_t last = path.find_last_of("./");
    return last != std::string_view::npos && path[last] == '.' ? path.substr(0, last) : path;
}

}  // namespace engine
