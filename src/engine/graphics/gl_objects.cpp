#include "engine/graphics/gl_objects.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <tuple>

namespace engine::gl {
namespace {

void Attach(GLuint program, GLenum kind, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    const std::array parts{"#version 300 es\nprecision highp float;\n", source.c_str()};
    glShaderSource(shader, parts.size(), parts.data(), nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);
}

Bitmap UpsideDown(const Bitmap& bitmap) {
    Bitmap flipped = Bitmap::Blank(bitmap.Width, bitmap.Height);
    for (int y = 0; y < bitmap.Height; ++y)
        std::copy(bitmap.At(0, y), bitmap.At(bitmap.Width, y), flipped.At(0, bitmap.Height - 1 - y));
    return flipped;
}

/// The next smaller level of a mipmap chain, each texel sampled linearly at its centre as a GL blit would. Made here,
/// because a software renderer makes each level with a draw that waits for all its threads.
constexpr int kWeightBits = 8;
constexpr int kWeightOne = 1 << kWeightBits;

Bitmap HalfSize(const Bitmap& level) {
    Bitmap half = Bitmap::Blank(std::max(level.Width / 2, 1), std::max(level.Height / 2, 1));
    const auto taps = [](int to, int toSize, int fromSize) {
        const float centre =
            (static_cast<float>(to) + 0.5f) * static_cast<float>(fromSize) / static_cast<float>(toSize) - 0.5f;
        const float low = std::floor(centre);
        const int first = std::clamp(static_cast<int>(low), 0, fromSize - 1);
        return std::tuple{first, std::min(first + 1, fromSize - 1),
                          static_cast<int>(std::lround((centre - low) * kWeightOne))};
    };
    const auto lerp = [](int from, int to, int weight) {
        return from + (((to - from) * weight + kWeightOne / 2) >> kWeightBits);
    };
    for (int y = 0; y < half.Height; ++y) {
        const auto [top, bottom, down] = taps(y, half.Height, level.Height);
        for (int x = 0; x < half.Width; ++x) {
            const auto [left, right, across] = taps(x, half.Width, level.Width);
            std::uint8_t* texel = half.At(x, y);
            for (int channel = 0; channel < Bitmap::kChannels; ++channel) {
                const auto at = [&](int column, int row) { return int{level.At(column, row)[channel]}; };
                const int upper = lerp(at(left, top), at(right, top), across);
                const int lower = lerp(at(left, bottom), at(right, bottom), across);
                texel[channel] = static_cast<std::uint8_t>(lerp(upper, lower, down));
            }
        }
    }
    return half;
}

}  // namespace

Program::Program(const std::string& vertexSource, const std::string& fragmentSource) : id_(glCreateProgram()) {
    Attach(id_, GL_VERTEX_SHADER, vertexSource);
    Attach(id_, GL_FRAGMENT_SHADER, fragmentSource);
    glLinkProgram(id_);
    GLint linked = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &linked);
    if (linked) return;
    std::array<char, 512> message{};
    glGetProgramInfoLog(id_, message.size(), nullptr, message.data());
    glDeleteProgram(id_);
    throw std::runtime_error(std::string("OpenGL ES 3 cannot run the shaders: ") + message.data());
}

Image::Image() {
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void Image::Upload(const Bitmap& bitmap, bool mipmapped) {
    Bitmap texels = UpsideDown(bitmap);
    const int pitch = texels.Width * Bitmap::kChannels;
    // SDL knows only this format; all that matters is that alpha is the fourth byte.
    SDL_PremultiplyAlpha(texels.Width, texels.Height, SDL_PIXELFORMAT_BGRA32, texels.Pixels.data(), pitch,
                         SDL_PIXELFORMAT_BGRA32, texels.Pixels.data(), pitch);
    glBindTexture(GL_TEXTURE_2D, id_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texels.Width, texels.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texels.Pixels.data());
    if (!mipmapped) return;
    for (int level = 1; texels.Width > 1 || texels.Height > 1; ++level) {
        texels = HalfSize(texels);
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, texels.Width, texels.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texels.Pixels.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}

void Target::Bind(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width, height);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    glBindTexture(GL_TEXTURE_2D, image_.Id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, image_.Id(), 0);
}

Bitmap Target::Read() const {
    Bitmap pixels = Bitmap::Blank(width_, height_);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.Pixels.data());
    return UpsideDown(pixels);
}

}  // namespace engine::gl
