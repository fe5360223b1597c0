#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/math.h"
#include "engine/core/workers.h"
#include "engine/graphics/texels.h"

namespace engine {

class Sprite;

/// The widths of the four edges that keep their size when a picture is sliced, in design pixels.
struct Border {
    float Left = 0.0f;
    float Top = 0.0f;
    float Right = 0.0f;
    float Bottom = 0.0f;
};

/// A picture. It stays encoded until its pixels are needed, and needs no GL context. Its texels for the GPU are made
/// on a worker thread once someone asks for them ahead, and kept only until they are taken.
/// A damaged one logs an error that names it, once, and is transparent; so does, with a warning, one too large to show.
class Texture final : public Asset, public std::enable_shared_from_this<Texture> {
public:
    /// From a PNG or JPEG file, and its ".meta" sidecar if it has one: {"density": 2, "border": [l, t, r, b]}.
    explicit Texture(std::string encoded, std::string_view meta = {});
    explicit Texture(Bitmap pixels);

    /// Decodes it to find out, unless its texels are being made: then it waits for them, and keeps them.
    bool IsValid() const;
    /// In texels. A file's is the size that its header states, so asking decodes nothing.
    Vec2 PixelSize() const;
    /// In design pixels.
    Vec2 Size() const { return PixelSize() / Density; }
    /// A fresh copy; the decoded form is not kept.
    Bitmap Pixels() const;
    /// Starts making its texels on a worker thread, unless they are made or being made already.
    void Prepare() const;
    /// Prepares it for a frame that is yet to come: the renderer has it made and sends it to the GPU in frames with
    /// time to spare, a few at a time.
    void PrepareAhead();
    /// Starts making its texels after those that a frame waits for, unless they are made or being made already.
    void PrepareLater() const;
    /// Whether its texels are being made or wait to be taken.
    bool IsPreparing() const;
    /// The pictures asked for ahead that no renderer has taken yet.
    static std::vector<std::weak_ptr<Texture>> TakePreparedAhead();
    /// Whether TakeTexels would answer at once.
    bool IsPrepared() const;
    /// The texels of what it shows now: those that a worker made, waited for when they are not ready, else made here.
    Texels TakeTexels() const;

    /// A picture that came as a sound PNG and was never edited keeps its own bytes.
    std::string EncodePng() const;
    /// The file's bytes, for decoding on another thread; none for a picture made from a bitmap or edited since.
    std::shared_ptr<const std::string> Encoded() const;

    /// Gives a texture that was made from a bitmap for changing.
    Bitmap& Edit();
    /// Grows with every edit.
    int Version() const { return version_; }

    /// Texels per design pixel.
    float Density = 1.0f;
    Border Edges;
    bool Mipmapped = true;

private:
    friend class Sprite;

    void ReadMeta(std::string_view meta);
    void StartPreparing(Workers::Urgency urgency) const;
    /// Learns from the texels that a worker made whether it is sound, and keeps them to be taken.
    void SettlePrepared() const;
    /// Still only its file's bytes, which a worker may decode.
    bool IsEncoded() const;
    /// A file that states a size beyond what can be shown is taken as damaged before anything decodes it; any other
    /// has the size that it states.
    void RefuseOversized() const;

    /// Shared with the worker that decodes it, which may outlive the texture.
    std::shared_ptr<const std::string> encoded_;
    Bitmap pixels_;
    int version_ = 0;
    mutable std::optional<Vec2> pixelSize_;
    mutable std::optional<bool> valid_;
    mutable bool sizeChecked_ = false;
    mutable std::future<Texels> preparing_;
    mutable bool preparingMipmapped_ = false;
    std::weak_ptr<Sprite> sprite_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
