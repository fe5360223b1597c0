/*
 * Holds a picture as file bytes or as a bitmap and settles lazily whether it is sound and how
 * large it is. The header gives the size first; after that either Pixels decodes on the calling
 * thread, or a worker makes texels that SettlePrepared or TakeTexels collects. Const methods share
 * these results through mutable members without a lock, so a texture belongs to one thread, and
 * workers get only the shared bytes. An unset valid_ means that nobody knows yet; once it is false
 * the picture acts as one transparent texel.
 */
#include "engine/graphics/texture.h"

#include <array>
#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/global.h"
#include "engine/core/json_fwd.h"
#include "engine/core/json_reader.h"
#include "engine/core/log.h"
#include "engine/graphics/picture_header.h"

namespace engine {
namespace {

/// The pictures prepared for frames to come, oldest first.
struct PreparedAhead {
    // Held weakly, so waiting here keeps no picture alive.
    std::vector<std::weak_ptr<Texture>> Pictures;
};

}  // namespace

Texture::Texture(std::string encoded, std::string_view meta)
    : encoded_(std::make_shared<const std::string>(std::move(encoded))) {
    if (!meta.empty()) ReadMeta(meta);
}

Texture::Texture(Bitmap pixels) : pixels_(std::move(pixels)), pixelSize_(Vec2(pixels_.Width, pixels_.Height)) {}

void Texture::ReadMeta(std::string_view meta) {
    try {
        const Json json = ParseJson(meta);
        const auto [left, top, right, bottom] = json.value("border", std::array<float, 4>{});
        Edges = {left, top, right, bottom};
        // Size divides by the density, so zero or less is ignored. Edges are set by now and stay
        // even when this value has the wrong type and throws.
        if (const float density = json.value("density", 1.0f); density > 0.0f) Density = density;
    } catch (const Json::exception& error) {
        Log::Error("The picture sidecar '{}' is damaged: {}", meta, error.what());
    }
}

bool Texture::IsValid() const {
    if (!valid_ && IsEncoded() && preparing_.valid()) SettlePrepared();
    // IsEncoded may itself have settled valid_ by refusing the size, and Pixels settles it
    // otherwise, so the last line finds a value.
    if (!valid_) Pixels();
    return *valid_;
}

void Texture::SettlePrepared() const {
    Texels texels = preparing_.get();
    valid_ = texels.Error.empty();
    if (!*valid_) {
        Log::Error("The picture '{}' is damaged: {}", Name, texels.Error);
        return;
    }
    pixelSize_ = Vec2(texels.Width, texels.Height);
    // get() empties the future, so the texels go into a new one that is ready at once, for
    // TakeTexels.
    std::promise<Texels> kept;
    kept.set_value(std::move(texels));
    preparing_ = kept.get_future();
}

Vec2 Texture::PixelSize() const {
    RefuseOversized();
    if (!pixelSize_) Pixels();
    return pixelSize_.value_or(Vec2{1.0f});
}

bool Texture::IsEncoded() const {
    if (!pixels_.Pixels.empty()) return false;
    RefuseOversized();
    return valid_.value_or(true);
}

void Texture::RefuseOversized() const {
    // A fitting size leaves valid_ unset, so sizeChecked_ is what stops the header from being read
    // again.
    if (valid_ || sizeChecked_ || !encoded_ || !pixels_.Pixels.empty()) return;
    sizeChecked_ = true;
    const auto size = DeclaredPictureSize(*encoded_);
    if (!size) {
        Log::Error("The picture '{}' is damaged: its size cannot be read", Name);
    } else if (size->Width <= kMaxPictureSide && size->Height <= kMaxPictureSide) {
        // What layout asks for, known without decoding anything.
        pixelSize_ =
            Vec2{static_cast<float>(std::max(size->Width, 1u)), static_cast<float>(std::max(size->Height, 1u))};
        return;
    } else {
        Log::Warning(
            "The picture '{}' is {} x {} pixels, more than the {} a side that can be shown, and is not decoded", Name,
            size->Width, size->Height, kMaxPictureSide);
    }
    valid_ = false;
    // What it shows is one transparent texel, and nobody is to size a copy by the header or decode its bytes.
    pixelSize_ = Vec2{1.0f};
}

Bitmap Texture::Pixels() const {
    RefuseOversized();
    try {
        if (valid_.value_or(true)) {
            Bitmap pixels = pixels_.Pixels.empty() ? Bitmap::Decode(*encoded_) : pixels_;
            pixelSize_ = Vec2(pixels.Width, pixels.Height);
            valid_ = true;
            return pixels;
        }
    } catch (const std::exception& error) {
        // Also memory that ran out while decoding: that picture is lost, not the game.
        Log::Error("The picture '{}' is damaged: {}", Name, error.what());
        valid_ = false;
    }
    return Bitmap::Blank(1, 1);
}

void Texture::Prepare() const {
    StartPreparing(Workers::Urgency::Now);
}

void Texture::StartPreparing(Workers::Urgency urgency) const {
    if (!IsEncoded() || preparing_.valid()) return;
    preparingMipmapped_ = Mipmapped;
    preparing_ = Workers::Shared().Submit<Texels>(
        [bytes = encoded_, mipmapped = Mipmapped] { return DecodeTexels(*bytes, mipmapped); }, urgency);
}

void Texture::PrepareAhead() {
    // A texture that no shared_ptr owns cannot be listed, as its weak pointer is expired from the
    // start.
    if (!IsEncoded() || preparing_.valid() || weak_from_this().expired()) return;
    Global<PreparedAhead>().Pictures.push_back(weak_from_this());
}

void Texture::PrepareLater() const {
    StartPreparing(Workers::Urgency::Later);
}

bool Texture::IsPreparing() const {
    return preparing_.valid();
}

std::vector<std::weak_ptr<Texture>> Texture::TakePreparedAhead() {
    return std::exchange(Global<PreparedAhead>().Pictures, {});
}

bool Texture::IsPrepared() const {
    return !IsEncoded() ||
           (preparing_.valid() && preparing_.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
}

Texels Texture::TakeTexels() const {
    if (!IsEncoded()) return PrepareTexels(Pixels(), Mipmapped);
    // Texels made before the mipmap setting changed are made again.
    if (preparingMipmapped_ != Mipmapped) preparing_ = {};
    Prepare();
    // Waits for the worker. The future is spent afterwards, so another call decodes again.
    Texels texels = preparing_.get();
    valid_ = texels.Error.empty();
    if (*valid_) {
        pixelSize_ = Vec2(texels.Width, texels.Height);
        return texels;
    }
    Log::Error("The picture '{}' is damaged: {}", Name, texels.Error);
    return PrepareTexels(Bitmap::Blank(1, 1), false);
}

std::string Texture::EncodePng() const {
    // The tests run from cheap to costly, and IsValid comes last because it may decode. A JPEG
    // fails the PNG test and is encoded anew.
    if (version_ == 0 && pixels_.Pixels.empty() && DeclaredPngSize(*encoded_) && IsValid()) return *encoded_;
    return Pixels().EncodePng();
}

std::shared_ptr<const std::string> Texture::Encoded() const {
    return IsEncoded() ? encoded_ : nullptr;
}

Bitmap& Texture::Edit() {
    // Counts the call, not the change, so writing through a reference kept from earlier goes
    // unnoticed by Version.
    ++version_;
    return pixels_;
}

}  // namespace engine
