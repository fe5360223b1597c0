/*
 * Turns what the cameras see into batches of quads, and finds where two such frames differ. Record
 * takes the cameras in depth order, and RecordDrawable sets localToView_, alpha_ and state_ for
 * one drawable before it calls Draw. Draw calls back into AddQuad or AddSliced, which read those
 * members, so these calls make sense only from within Draw. AddQuad drops quads that cannot show,
 * and CountQuad either extends the last batch or opens a new one.
 */
#include "engine/graphics/draw_list.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "engine/core/fault.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/camera_blur.h"
#include "engine/ui/image.h"

namespace engine {
namespace {

const Rect kScreen{Vec2{-1.0f}, Vec2{1.0f}};
constexpr int kQuadCorners = 4;

/// Takes the unit square to the rectangle.
Affine Spanning(const Rect& area) {
    return {{area.Size().x, 0.0f}, {0.0f, area.Size().y}, area.Min};
}

std::array<Vec2, 4> Corners(const Rect& area) {
    return {area.Min, Vec2{area.Max.x, area.Min.y}, area.Max, Vec2{area.Min.x, area.Max.y}};
}

// The upright box around the mapped rectangle, which is larger than a turned one: a 2 by 2 square
// turned by 45 degrees gets a box about 2.83 wide. A turned RectClip therefore clips to its box.
Rect BoundsOf(const Rect& area, const Affine& map) {
    const Vec2 center = map.Point(area.Center());
    const Vec2 reach = (glm::abs(map.X * area.Size().x) + glm::abs(map.Y * area.Size().y)) * 0.5f;
    return {center - reach, center + reach};
}

Rect Overlap(const Rect& a, const Rect& b) {
    // Rectangles that do not meet give a Min beyond Max, which IsEmpty recognises.
    return {glm::max(a.Min, b.Min), glm::min(a.Max, b.Max)};
}

bool IsEmpty(const Rect& area) {
    // Negated as a whole, so that a NaN coordinate counts as empty too.
    return !(area.Min.x < area.Max.x && area.Min.y < area.Max.y);
}

template <class T>
const T* GetLive(const Node& node) {
    const T* component = node.Get<T>();
    return component && component->IsLive() ? component : nullptr;
}

/// Nothing when the mask has no area at the moment.
std::optional<DrawList::Mask> Place(const SoftMask& mask, const Affine& worldToView) {
    const Node* area = mask.CurrentArea();
    if (!area) return std::nullopt;
    // Read from right to left: unit square, area, world, view. The inverse stored below takes a
    // view position to 0 to 1 across the mask.
    const Affine shapeToView = worldToView * area->World() * Spanning(area->GetRect());
    if (shapeToView.Determinant() == 0.0f) return std::nullopt;
    const auto* image = area->Get<Image>();
    // The mask's own shape comes first, then the sprite of an Image on the area's node. With
    // neither, the mask is a plain rectangle.
    const SpritePtr& shape = !mask.Shape && image ? image->Sprite : mask.Shape;
    return DrawList::Mask{shape ? shape->GetTexture() : nullptr, shapeToView.Inverse(), mask.Invert};
}

/// The state of each quad, in drawing order.
std::vector<const DrawList::State*> StatesOfQuads(const DrawList& list) {
    std::vector<const DrawList::State*> states(list.Vertices().size() / kQuadCorners, nullptr);
    for (const DrawList::Batch& batch : list.Batches()) {
        // These pointers lead into the list's own batches, so the list must outlive the result and
        // stay unchanged.
        std::fill_n(states.begin() + static_cast<std::ptrdiff_t>(batch.FirstQuad), batch.QuadCount, &batch.Shared);
    }
    return states;
}

/// The pixels that a quad can touch, with one to spare on each side for rounding and filtering.
PixelArea PixelsOf(const DrawList::Vertex* corners, glm::ivec2 pixels) {
    Vec2 low{std::numeric_limits<float>::max()};
    Vec2 high{std::numeric_limits<float>::lowest()};
    for (int i = 0; i < kQuadCorners; ++i) {
        low = glm::min(low, corners[i].Position);
        high = glm::max(high, corners[i].Position);
    }
    const Vec2 scale = Vec2(pixels) * 0.5f;
    // View space from -1 to 1 becomes 0 to the pixel count. On a screen 100 pixels wide, a quad
    // from -0.5 to 0.5 covers 25 to 75 and yields 24 to 76.
    const glm::ivec2 min = glm::ivec2(glm::floor((low + 1.0f) * scale)) - 1;
    const glm::ivec2 max = glm::ivec2(glm::ceil((high + 1.0f) * scale)) + 1;
    return {glm::clamp(min, glm::ivec2(0), pixels), glm::clamp(max, glm::ivec2(0), pixels)};
}

PixelArea Union(const PixelArea& a, const PixelArea& b) {
    // An empty area has to be skipped, since its corner at (0, 0) would stretch the result to the
    // corner of the screen.
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    return {glm::min(a.Min, b.Min), glm::max(a.Max, b.Max)};
}

}  // namespace

Paint Paint::Of(TexturePtr texture, Color tint, const Material* material) {
    return {std::move(texture), material ? material->Shade(tint) : tint, material && material->Additive};
}

void DrawList::Record(Vec2 pixelSize) {
    vertices_.clear();
    batches_.clear();
    blurs_.clear();
    pixelSize_ = pixelSize;
    const std::vector<Camera*> cameras = Camera::All();
    std::vector<Layer> layers;
    for (const Camera* camera : cameras) layers.push_back(camera->Draws);
    const std::vector<std::vector<Drawable*>> orders = DrawOrders(layers);
    for (std::size_t i = 0; i < cameras.size(); ++i) RecordCamera(*cameras[i], orders[i]);
    // Last of all, because drawing text edits the glyph pages.
    for (Batch& batch : batches_)
        batch.Shared.PictureVersion = batch.Shared.Picture ? batch.Shared.Picture->Version() : 0;
}

void DrawList::RecordCamera(const Camera& camera, const std::vector<Drawable*>& order) {
    // Closes the batches of the camera before, so that no batch holds quads of two cameras and a
    // blur can name its camera's quads as a range of whole batches.
    firstOpenBatch_ = batches_.size();
    // The inverse takes the view to the unit square, and kScreen takes that to -1 to 1. With a
    // view from -6.4 to 6.4, a height of 3.2 becomes 0.75 and then 0.5.
    const Affine worldToView = Spanning(kScreen) * Spanning(camera.View()).Inverse();
    for (Drawable* drawable : order) Guarded("Draw", [&] { RecordDrawable(*drawable, worldToView); });
    if (const auto* blur = GetLive<CameraBlur>(camera.GetNode())) {
        blurs_.push_back({blur->Output(), firstOpenBatch_, batches_.size(), blur->DownSampleNum, blur->BlurIterations,
                          blur->BlurSpreadSize});
    }
}

void DrawList::RecordDrawable(Drawable& drawable, const Affine& worldToView) {
    const Node& own = drawable.GetNode();
    const auto* image = dynamic_cast<const Image*>(&drawable);
    localToView_ = worldToView * own.World();
    alpha_ = 1.0f;
    state_ = {};
    const SoftMask* mask = nullptr;
    for (const Node* node = &own; node; node = node->Parent()) {
        if (const auto* group = GetLive<CanvasGroup>(*node)) alpha_ *= glm::clamp(group->Alpha, 0.0f, 1.0f);
        // An image that is not maskable ignores the masks and clips of its ancestors, but still
        // takes their group alpha and whatever sits on its own node.
        if (node != &own && image && !image->Maskable) continue;
        // The nearest live mask wins and those further up are ignored, whereas clips intersect and
        // group alphas multiply.
        if (!mask) mask = GetLive<SoftMask>(*node);
        if (GetLive<RectClip>(*node))
            state_.Clip =
                Overlap(state_.Clip.value_or(kScreen), BoundsOf(node->GetRect(), worldToView * node->World()));
    }
    if (mask) state_.Masked = Place(*mask, worldToView);
    // A mask without an area hides everything, or nothing when it is inverted.
    const bool maskedOut = mask && !state_.Masked && !mask->Invert;
    if (alpha_ > 0.0f && !maskedOut && localToView_.Determinant() != 0.0f) drawable.Draw(*this);
}

void DrawList::AddQuad(const Paint& paint, const Rect& area, const Rect& uv, const Affine& placement) {
    const float alpha = std::min(paint.Tint.a, 1.0f) * alpha_;
    const Affine toView = localToView_ * placement;
    if (alpha <= 0.0f || IsEmpty(area) || IsEmpty(Overlap(BoundsOf(area, toView), state_.Clip.value_or(kScreen))))
        return;

    Color tint = paint.Tint * alpha;
    // The colour is premultiplied, so an alpha of 0 covers nothing of what lies behind and the
    // colour is just added. Additive is not part of State, so additive and ordinary quads can
    // share a batch.
    tint.a = paint.Additive ? 0.0f : alpha;
    const auto positions = Corners(area);
    const auto uvs = Corners(uv);
    // Has to come before the vertices are added, because a new batch takes its first quad from the
    // present vertex count.
    CountQuad(paint.Picture);
    for (std::size_t i = 0; i < positions.size(); ++i) vertices_.push_back({toView.Point(positions[i]), uvs[i], tint});
}

void DrawList::CountQuad(const TexturePtr& picture) {
    state_.Picture = picture;
    // PictureVersion is still 0 on both sides while recording, so a run is split by a change of
    // picture, clip or mask.
    if (batches_.size() == firstOpenBatch_ || batches_.back().Shared != state_)
        batches_.push_back({state_, vertices_.size() / 4, 0});
    ++batches_.back().QuadCount;
}

// The paint must have a picture, as its border and size are read from it.
void DrawList::AddSliced(const Paint& paint, const Rect& area, float unitsPerPixel, const Affine& placement) {
    const Border& edges = paint.Picture->Edges;
    const Vec2 low{edges.Left, edges.Bottom};
    const Vec2 high{edges.Right, edges.Top};
    if (low + high == Vec2{0.0f}) return AddQuad(paint, area, kWholeTexture, placement);

    // Borders that do not fit shrink alike on both axes, which keeps corners round.
    float scale = unitsPerPixel;
    for (const int axis : {0, 1}) {
        // Borders of 20 and 20 on an area 30 wide, at 1 unit per pixel, give a scale of 0.75: each
        // takes 15, and AddQuad drops the empty middle.
        if (const float both = low[axis] + high[axis]; both > 0.0f) scale = std::min(scale, area.Size()[axis] / both);
    }
    const Vec2 size = paint.Picture->Size();
    const std::array cuts{area.Min, area.Min + low * scale, area.Max - high * scale, area.Max};
    const std::array uvs{Vec2{0.0f}, low / size, 1.0f - high / size, Vec2{1.0f}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const auto cell = [&](const std::array<Vec2, 4>& at) {
                return Rect{{at[column].x, at[row].y}, {at[column + 1].x, at[row + 1].y}};
            };
            AddQuad(paint, cell(cuts), cell(uvs), placement);
        }
    }
}

float DrawList::PixelsPerUnit() const {
    // View space is 2 wide, hence the half: a unit that spans 0.1 of it on a screen 1920 wide
    // covers 96 pixels. The axis with more pixels decides.
    return std::max(glm::length(localToView_.X * pixelSize_), glm::length(localToView_.Y * pixelSize_)) * 0.5f;
}

bool DrawList::operator==(const DrawList& other) const {
    // Equal batches hold equally many quads, so the comparison of the vertices cannot run past the
    // end of the other list.
    return batches_ == other.batches_ && blurs_ == other.blurs_ &&
           (vertices_.empty() ||
            std::memcmp(vertices_.data(), other.vertices_.data(), vertices_.size() * sizeof(Vertex)) == 0);
}

std::optional<PixelArea> DrawList::ChangedSince(const DrawList& earlier, glm::ivec2 pixels) const {
    if (!blurs_.empty() || !earlier.blurs_.empty()) return std::nullopt;
    // The quads that both lists open and end with are drawn alike, so only the pixels of the quads between can differ.
    const std::vector<const State*> before = StatesOfQuads(earlier);
    const std::vector<const State*> now = StatesOfQuads(*this);
    const auto same = [&](std::size_t quadBefore, std::size_t quadNow) {
        // States are compared quad by quad, so a batch that merely moved or was split does not
        // count as a change. An edited picture does, through its version.
        return *before[quadBefore] == *now[quadNow] &&
               std::memcmp(&earlier.vertices_[quadBefore * kQuadCorners], &vertices_[quadNow * kQuadCorners],
                           kQuadCorners * sizeof(Vertex)) == 0;
    };
    // Bounding both runs by the shorter list keeps a quad from counting as opening and ending at
    // once. From A B C to A X B C, one quad opens and two end, which leaves X alone.
    const std::size_t shorter = std::min(before.size(), now.size());
    std::size_t opening = 0;
    while (opening < shorter && same(opening, opening)) ++opening;
    std::size_t ending = 0;
    while (opening + ending < shorter && same(before.size() - 1 - ending, now.size() - 1 - ending)) ++ending;

    // Takes in the quads of both lists, since a quad that moved or went away must also be cleared
    // from its old place. Lists that match throughout give an empty area, not a missing one.
    PixelArea changed;
    for (std::size_t quad = opening; quad + ending < before.size(); ++quad)
        changed = Union(changed, PixelsOf(&earlier.vertices_[quad * kQuadCorners], pixels));
    for (std::size_t quad = opening; quad + ending < now.size(); ++quad)
        changed = Union(changed, PixelsOf(&vertices_[quad * kQuadCorners], pixels));
    return changed;
}

}  // namespace engine
