#include "engine/graphics/renderer.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <map>

#include "engine/graphics/draw_list.h"
#include "engine/graphics/gl_objects.h"

namespace engine {
namespace {

constexpr const char* kQuadVertexShader = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uvIn;
layout(location = 2) in vec4 tintIn;
uniform mat3x2 viewToShape;
out vec2 uv;
out vec2 shapeUv;
out vec4 tint;
void main() {
    uv = uvIn;
    tint = tintIn;
    shapeUv = viewToShape * vec3(position, 1.0);
    gl_Position = vec4(position, 0.0, 1.0);
})";

// The bias favours the finer mipmap, which keeps reduced pictures crisp.
constexpr const char* kQuadFragmentShader = R"(
uniform sampler2D picture;
uniform sampler2D shape;
uniform bool invert;
in vec2 uv;
in vec2 shapeUv;
in vec4 tint;
out vec4 color;
void main() {
    color = texture(picture, uv, -0.5) * tint;
#ifdef MASKED
    float cover = texture(shape, shapeUv).a * float(shapeUv == clamp(shapeUv, 0.0, 1.0));
    color *= invert ? 1.0 - cover : cover;
#endif
})";

constexpr const char* kScreenVertexShader = R"(
out vec2 uv;
void main() {
    uv = vec2(gl_VertexID & 1, gl_VertexID >> 1);
    gl_Position = vec4(uv * 2.0 - 1.0, 0.0, 1.0);
})";

constexpr const char* kBlurFragmentShader = R"(
uniform sampler2D picture;
uniform vec2 stride;
in vec2 uv;
out vec4 color;
vec4 pair(float steps) { return texture(picture, uv + stride * steps) + texture(picture, uv - stride * steps); }
void main() { color = pair(0.0) * 0.12 + pair(1.0) * 0.2 + pair(2.0) * 0.12 + pair(3.0) * 0.06; })";

/// Sending pictures costs a software renderer about as much as drawing them; a frame sends about one screen's worth
/// at most, and a larger picture is sent over as many frames as it needs.
constexpr std::size_t kBytesSentPerFrame = 720 * 1280 * 4;
/// The pictures for frames to come that may be made or wait to be sent at once: enough to keep the workers busy.
constexpr std::size_t kPicturesMadeAhead = 4;

constexpr std::array<GLuint, 6> kQuadIndices{0, 1, 2, 0, 2, 3};
constexpr GLuint kQuadVertices = 4;

void SetAttribute(GLuint location, int floats, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, sizeof(DrawList::Vertex),
                          reinterpret_cast<void*>(offset));
}

/// Limits drawing to the batch's clip, and to the part of the frame being drawn again; false when they do not meet.
bool SetClip(const std::optional<Rect>& clip, const Viewport& viewport, const std::optional<PixelArea>& redrawn) {
    if (!clip && !redrawn) {
        glDisable(GL_SCISSOR_TEST);
        return true;
    }
    PixelArea area = redrawn.value_or(PixelArea{{0, 0}, {viewport.Width, viewport.Height}});
    if (clip) {
        const auto pixel = [&](Vec2 view) {
            return glm::ivec2(glm::round((view + 1.0f) * 0.5f * Vec2(viewport.Width, viewport.Height)));
        };
        area = {glm::max(area.Min, pixel(clip->Min)), glm::min(area.Max, pixel(clip->Max))};
    }
    if (area.IsEmpty()) return false;
    const glm::ivec2 size = area.Max - area.Min;
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.X + area.Min.x, viewport.Y + area.Min.y, size.x, size.y);
    return true;
}

}  // namespace

/// Holds the GL side of the renderer and turns draw lists into GL calls.
class Renderer::Painter {
public:
    Painter() {
        white_.Upload(PrepareTexels({1, 1, std::vector<std::uint8_t>(Bitmap::kChannels, UINT8_MAX)}, false));
        glGenBuffers(buffers_.size(), buffers_.data());
        masked_.Use();
        glUniform1i(masked_.Uniform("shape"), 1);
    }
    ~Painter() { glDeleteBuffers(buffers_.size(), buffers_.data()); }

    /// Into the target, whole.
    void Show(const DrawList& list, const Viewport& viewport, gl::Target& target) {
        Prepare(list, viewport);
        target.Bind(viewport.Width, viewport.Height);
        DrawBatches(list, 0, list.Batches().size(), {0, 0, viewport.Width, viewport.Height}, nullptr);
    }

    /// Into the window, black outside the viewport. The frame is kept between calls, so when only some pixels
    /// changed since the last one, only those are drawn again before the frame is copied into the window.
    void Present(const DrawList& list, const Viewport& viewport, const std::optional<PixelArea>& changed) {
        Prepare(list, viewport);
        const Viewport whole{0, 0, viewport.Width, viewport.Height};
        frame_.Bind(whole.Width, whole.Height);
        if (!changed || !changed->IsEmpty()) DrawBatches(list, 0, list.Batches().size(), whole, nullptr, changed);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glBlitFramebuffer(0, 0, whole.Width, whole.Height, viewport.X, viewport.Y, viewport.X + viewport.Width,
                          viewport.Y + viewport.Height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    /// Starts the workers on every picture that the list shows and the GPU lacks, and sends those that are ready, up
    /// to a frame's share of bytes; true once all of them are sent.
    bool SendReadyPictures(const DrawList& list) {
        bool sentAll = true;
        ForEachPicture(list, [&](const TexturePtr& picture) {
            if (IsSent(picture)) return;
            if (!IsSending(picture)) picture->Prepare();
            if (!IsReadyToSend(picture) || sentThisFrame_ >= kBytesSentPerFrame) {
                sentAll = false;
                return;
            }
            sentThisFrame_ += Send(picture, kBytesSentPerFrame - sentThisFrame_);
            sentAll = sentAll && IsSent(picture);
        });
        return sentAll;
    }

    /// Sends the pictures prepared for frames to come that are ready, with what is left of this frame's share, and
    /// has the next ones made, so that only a few of them wait in memory to be sent.
    void SendPicturesAhead() {
        for (const std::weak_ptr<Texture>& ahead : Texture::TakePreparedAhead()) aheadOfFrames_.push_back(ahead);
        std::size_t unsent = 0;
        std::erase_if(aheadOfFrames_, [&](const std::weak_ptr<Texture>& ahead) {
            const TexturePtr picture = ahead.lock();
            if (!picture || IsSent(picture)) return true;
            if (!IsSending(picture) && !picture->IsPreparing()) {
                if (unsent >= kPicturesMadeAhead) return false;
                picture->PrepareLater();
            }
            if (!IsReadyToSend(picture) || sentThisFrame_ >= kBytesSentPerFrame) {
                ++unsent;
                return false;
            }
            sentThisFrame_ += Send(picture, kBytesSentPerFrame - sentThisFrame_);
            if (IsSent(picture)) return true;
            ++unsent;
            return false;
        });
        sentThisFrame_ = 0;
    }

    DrawList Current;
    DrawList Shown;
    /// Where the kept frame was last shown; nothing before the first frame.
    std::optional<Viewport> ShownIn;
    bool Holding = false;

private:
    struct Upload {
        std::weak_ptr<Texture> Source;
        gl::Image Image;
        int Version = -1;
        /// For the output of a blur: the result, and the half-way picture.
        std::unique_ptr<std::array<gl::Target, 2>> Blurred;
        /// A picture sent in parts: its texels, the version they show, and the level and row that go next.
        Texels Sending;
        int SendingVersion = -1;
        std::size_t NextLevel = 0;
        int NextRow = 0;
    };

    /// Pictures, quads and blurs: all that the frame's batches draw from.
    void Prepare(const DrawList& list, const Viewport& viewport) {
        std::erase_if(uploads_, [](const auto& upload) { return upload.second.Source.expired(); });
        UploadPictures(list);
        SendQuads(list);
        for (const DrawList::Blur& blur : list.Blurs()) RenderBlur(list, blur, viewport);
    }

    Upload& UploadOf(const TexturePtr& texture) {
        Upload& upload = uploads_[texture.get()];
        upload.Source = texture;
        return upload;
    }

    GLuint IdOf(const TexturePtr& texture) {
        if (!texture) return white_.Id();
        Upload& upload = UploadOf(texture);
        if (upload.Blurred) return upload.Blurred->front().TextureId();
        if (upload.Version != texture->Version()) Send(texture);
        return upload.Image.Id();
    }

    bool IsSent(const TexturePtr& texture) const {
        const auto upload = uploads_.find(texture.get());
        return upload != uploads_.end() && upload->second.Version == texture->Version();
    }

    /// Whether part of the picture as it is now has been sent, and the rest waits for frames to come.
    bool IsSending(const TexturePtr& texture) const {
        const auto upload = uploads_.find(texture.get());
        return upload != uploads_.end() && !upload->second.Sending.Levels.empty() &&
               upload->second.SendingVersion == texture->Version();
    }

    bool IsReadyToSend(const TexturePtr& texture) const { return IsSending(texture) || texture->IsPrepared(); }

    /// Sends the picture, or as many of its rows as the bytes allowed, and at least one, going on where the last
    /// call stopped; returns the bytes sent.
    std::size_t Send(const TexturePtr& texture, std::size_t allowed = SIZE_MAX) {
        Upload& upload = UploadOf(texture);
        Texels& texels = upload.Sending;
        if (texels.Levels.empty() || upload.SendingVersion != texture->Version()) {
            texels = texture->TakeTexels();
            upload.SendingVersion = texture->Version();
            upload.NextLevel = 0;
            upload.NextRow = 0;
            const Bitmap& full = texels.Levels.front();
            upload.Image.Reserve(full.Width, full.Height, static_cast<int>(texels.Levels.size()));
        }
        std::size_t bytes = 0;
        while (upload.NextLevel < texels.Levels.size() && bytes < allowed) {
            const Bitmap& level = texels.Levels[upload.NextLevel];
            const std::size_t rowBytes = static_cast<std::size_t>(level.Width) * Bitmap::kChannels;
            const int rows = std::clamp(static_cast<int>(std::min<std::size_t>((allowed - bytes) / rowBytes, INT_MAX)),
                                        1, level.Height - upload.NextRow);
            upload.Image.UploadRows(static_cast<int>(upload.NextLevel), level, upload.NextRow, rows);
            bytes += rows * rowBytes;
            upload.NextRow += rows;
            if (upload.NextRow < level.Height) continue;
            ++upload.NextLevel;
            upload.NextRow = 0;
        }
        if (upload.NextLevel < texels.Levels.size()) return bytes;
        upload.Version = texture->Version();
        texels = {};
        return bytes;
    }

    /// Sends new and edited pictures before anything is drawn: a picture sent between draws makes a software
    /// renderer finish all the drawing queued so far, once for each picture.
    void UploadPictures(const DrawList& list) {
        ForEachPicture(list, [&](const TexturePtr& picture) {
            if (!IsSent(picture) && !IsSending(picture)) picture->Prepare();
        });
        ForEachPicture(list, [&](const TexturePtr& picture) { IdOf(picture); });
    }

    /// The pictures of the list that are sent as they are, without those that a blur makes.
    template <class Action>
    static void ForEachPicture(const DrawList& list, Action action) {
        const auto isBlurred = [&](const TexturePtr& picture) {
            return std::ranges::any_of(list.Blurs(),
                                       [&](const DrawList::Blur& blur) { return blur.Output == picture; });
        };
        for (const DrawList::Batch& batch : list.Batches()) {
            const DrawList::State& state = batch.Shared;
            if (state.Picture && !isBlurred(state.Picture)) action(state.Picture);
            if (state.Masked && state.Masked->Shape && !isBlurred(state.Masked->Shape)) action(state.Masked->Shape);
        }
    }

    void SendQuads(const DrawList& list) {
        using Vertex = DrawList::Vertex;
        glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
        glBufferData(GL_ARRAY_BUFFER, list.Vertices().size() * sizeof(Vertex), list.Vertices().data(), GL_STREAM_DRAW);
        SetAttribute(0, 2, offsetof(Vertex, Position));
        SetAttribute(1, 2, offsetof(Vertex, Uv));
        SetAttribute(2, 4, offsetof(Vertex, Tint));

        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
        if (list.Vertices().size() <= indexedVertices_) return;
        indexedVertices_ = list.Vertices().size() * 2;
        std::vector<GLuint> indices;
        for (GLuint first = 0; first < indexedVertices_; first += kQuadVertices) {
            for (const GLuint corner : kQuadIndices) indices.push_back(first + corner);
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(GLuint), indices.data(), GL_STATIC_DRAW);
    }

    void UseMask(const DrawList::Mask& mask) {
        const Affine& map = mask.ViewToShape;
        const std::array matrix{map.X.x, map.X.y, map.Y.x, map.Y.y, map.Origin.x, map.Origin.y};
        masked_.Use();
        glUniformMatrix3x2fv(masked_.Uniform("viewToShape"), 1, GL_FALSE, matrix.data());
        glUniform1i(masked_.Uniform("invert"), mask.Invert);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, IdOf(mask.Shape));
        glActiveTexture(GL_TEXTURE0);
    }

    /// Draws the batches over black, all of them or only where the area says.
    void DrawBatches(const DrawList& list, std::size_t first, std::size_t end, const Viewport& viewport,
                     const TexturePtr& leftOut, const std::optional<PixelArea>& area = std::nullopt) {
        glViewport(viewport.X, viewport.Y, viewport.Width, viewport.Height);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        SetClip(std::nullopt, viewport, area);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        for (std::size_t i = first; i < end; ++i) {
            const auto& [state, firstQuad, quadCount] = list.Batches()[i];
            if (leftOut && state.Picture == leftOut) continue;
            if (!SetClip(state.Clip, viewport, area)) continue;
            state.Masked ? UseMask(*state.Masked) : plain_.Use();
            glBindTexture(GL_TEXTURE_2D, IdOf(state.Picture));
            glDrawElements(GL_TRIANGLES, quadCount * kQuadIndices.size(), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(firstQuad * sizeof(kQuadIndices)));
        }
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
    }

    void RenderBlur(const DrawList& list, const DrawList::Blur& blur, const Viewport& screen) {
        const auto showsIt = [&](const DrawList::Batch& batch) { return batch.Shared.Picture == blur.Output; };
        if (std::ranges::none_of(list.Batches(), showsIt)) return;
        auto& targets = UploadOf(blur.Output).Blurred;
        if (!targets) targets = std::make_unique<std::array<gl::Target, 2>>();
        auto& [result, halfWay] = *targets;
        const int divisor = 1 << blur.DownSample;
        const Viewport small{0, 0, std::max(screen.Width / divisor, 1), std::max(screen.Height / divisor, 1)};
        result.Bind(small.Width, small.Height);
        DrawBatches(list, blur.FirstBatch, blur.EndBatch, small, blur.Output);

        blur_.Use();
        const auto pass = [&](const gl::Target& from, gl::Target& to, Vec2 texels) {
            const Vec2 stride = texels / Vec2(small.Width, small.Height);
            to.Bind(small.Width, small.Height);
            glBindTexture(GL_TEXTURE_2D, from.TextureId());
            glUniform2f(blur_.Uniform("stride"), stride.x, stride.y);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, kQuadVertices);
        };
        for (int i = 0; i < blur.Iterations; ++i) {
            const float texels = blur.Spread / static_cast<float>(divisor) + static_cast<float>(i);
            pass(result, halfWay, {texels, 0.0f});
            pass(halfWay, result, {0.0f, texels});
        }
    }

    gl::Program plain_{kQuadVertexShader, kQuadFragmentShader};
    gl::Program masked_{kQuadVertexShader, std::string("#define MASKED\n") + kQuadFragmentShader};
    gl::Program blur_{kScreenVertexShader, kBlurFragmentShader};
    gl::Image white_;
    /// The frame last shown in the window, as big as its viewport.
    gl::Target frame_;
    /// Vertices and indices.
    std::array<GLuint, 2> buffers_{};
    std::size_t indexedVertices_ = 0;
    std::map<const Texture*, Upload> uploads_;
    std::vector<std::weak_ptr<Texture>> aheadOfFrames_;
    std::size_t sentThisFrame_ = 0;
};

Renderer::Renderer() : painter_(std::make_unique<Painter>()) {}

Renderer::~Renderer() = default;

bool Renderer::Draw(const Viewport& viewport, bool force) {
    Painter& painter = *painter_;
    painter.Current.Record(Vec2(viewport.Width, viewport.Height));
    // A frame whose pictures are still being decoded, or sent, waits for them, and the last one stays on the screen
    // meanwhile.
    const bool sameView = viewport == painter.ShownIn;
    const bool unchanged = sameView && painter.Current == painter.Shown;
    const bool ready = force || unchanged || painter.SendReadyPictures(painter.Current);
    painter.SendPicturesAhead();
    painter.Holding = !ready;
    if (!force && (unchanged || !ready)) return false;
    std::optional<PixelArea> changed;
    if (!force && sameView)
        changed = painter.Current.ChangedSince(painter.Shown, glm::ivec2(viewport.Width, viewport.Height));
    std::swap(painter.Current, painter.Shown);
    painter.ShownIn = viewport;
    painter.Present(painter.Shown, viewport, changed);
    return true;
}

bool Renderer::IsHolding() const {
    return painter_->Holding;
}

Bitmap Renderer::Capture(int width, int height) {
    gl::Target target;
    painter_->Current.Record(Vec2(width, height));
    painter_->Show(painter_->Current, {0, 0, width, height}, target);
    return target.Read();
}

}  // namespace engine
