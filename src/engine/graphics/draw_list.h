#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/graphics/texture.h"

namespace engine {

class Camera;
class Drawable;
class Material;

/// The whole of a texture. Like every rectangle it has y upwards: Min is the picture's bottom left corner.
inline const Rect kWholeTexture{Vec2{0.0f}, Vec2{1.0f}};

/// A rectangle of whole pixels of a screen, from its bottom left corner; Max is one past the last pixel.
struct PixelArea {
    glm::ivec2 Min{0};
    glm::ivec2 Max{0};
    bool IsEmpty() const { return !(Min.x < Max.x && Min.y < Max.y); }
    bool operator==(const PixelArea&) const = default;
};

/// What a quad is filled with. Without a texture it is plain colour.
struct Paint {
    /// A tint as a material shows it; the material may be null.
    static Paint Of(TexturePtr texture, Color tint, const Material* material);

    TexturePtr Picture;
    Color Tint = kWhite;
    bool Additive = false;
};

/// One frame as textured quads, back to front. It needs no GL, and two equal lists give the same picture.
/// Positions are in view space, which runs from -1 to 1 across the screen.
class DrawList {
public:
    struct Vertex {
        Vec2 Position;
        Vec2 Uv;
        /// Premultiplied.
        Color Tint;
    };

    struct Mask {
        /// Null for a plain rectangle.
        TexturePtr Shape;
        Affine ViewToShape;
        bool Invert = false;
        bool operator==(const Mask&) const = default;
    };

    /// What the quads of a batch have in common.
    struct State {
        TexturePtr Picture;
        int PictureVersion = 0;
        std::optional<Rect> Clip;
        std::optional<Mask> Masked;
        bool operator==(const State&) const = default;
    };

    /// A run of quads, four vertices each, that is drawn in one call.
    struct Batch {
        State Shared;
        std::size_t FirstQuad = 0;
        std::size_t QuadCount = 0;
        bool operator==(const Batch&) const = default;
    };

    /// An order to draw a run of batches into a texture and blur it.
    struct Blur {
        TexturePtr Output;
        std::size_t FirstBatch = 0;
        std::size_t EndBatch = 0;
        int DownSample = 0;
        int Iterations = 0;
        float Spread = 0.0f;
        bool operator==(const Blur&) const = default;
    };

    /// Replaces the contents by what the cameras see now, on a screen of that many pixels.
    void Record(Vec2 pixelSize);

    // For Drawable::Draw. Areas are in the drawable's node's own space; group alpha, clips and masks are applied.

    void AddQuad(const Paint& paint, const Rect& area, const Rect& uv = kWholeTexture, const Affine& placement = {});
    /// Keeps the picture's border at its size, given in units per design pixel, and stretches the rest.
    void AddSliced(const Paint& paint, const Rect& area, float unitsPerPixel, const Affine& placement = {});
    /// How many pixels of the screen one unit of that space covers.
    float PixelsPerUnit() const;

    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<Batch>& Batches() const { return batches_; }
    const std::vector<Blur>& Blurs() const { return blurs_; }
    bool operator==(const DrawList& other) const;

    /// The pixels of a screen of that size that can differ between the frame drawn from the earlier list and this
    /// one; everything outside looks the same in both. Nothing when the whole screen has to be drawn again, as when
    /// a camera blurs what it sees.
    std::optional<PixelArea> ChangedSince(const DrawList& earlier, glm::ivec2 pixels) const;

private:
    void RecordCamera(const Camera& camera, const std::vector<Drawable*>& order);
    void RecordDrawable(Drawable& drawable, const Affine& worldToView);
    void CountQuad(const TexturePtr& picture);

    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<Blur> blurs_;

    Vec2 pixelSize_{0.0f};
    /// Batches before this one are closed.
    std::size_t firstOpenBatch_ = 0;
    Affine localToView_;
    float alpha_ = 1.0f;
    State state_;
};

}  // namespace engine
