/*
 * Owns shader programs, textures and framebuffers, and frees them on destruction. Everything here
 * needs a current GL context, and the calls that bind a texture or framebuffer leave it bound.
 * Upload is Reserve followed by UploadRows for each level, and a caller can take the same two
 * steps to spread out the sending.
 */
#include "engine/graphics/gl_objects.h"

#include <array>
#include <stdexcept>

namespace engine::gl {
namespace {

void Attach(GLuint program, GLenum kind, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    // GLSL wants the version line first, so the sources must not bring their own. Fragment shaders
    // in ES have no default precision for floats, hence the second line.
    const std::array parts{"#version 300 es\nprecision highp float;\n", source.c_str()};
    glShaderSource(shader, parts.size(), parts.data(), nullptr);
    // The result is not queried here: a shader that fails to compile makes the link fail, which
    // the constructor reports.
    glCompileShader(shader);
    glAttachShader(program, shader);
    // The shader is only marked for deletion while it is attached, and goes when the program does.
    glDeleteShader(shader);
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
    // The destructor does not run when a constructor throws, so the program is deleted here.
    glDeleteProgram(id_);
    throw std::runtime_error(std::string("OpenGL ES 3 cannot run the shaders: ") + message.data());
}

Image::Image() {
    Create();
}

void Image::Create() {
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    // GL's default filter expects mipmaps, without which a texture of one level would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void Image::Upload(const Texels& texels) {
    if (texels.Levels.empty()) return;
    const Bitmap& full = texels.Levels.front();
    Reserve(full.Width, full.Height, static_cast<int>(texels.Levels.size()));
    for (std::size_t level = 0; level < texels.Levels.size(); ++level)
        UploadRows(static_cast<int>(level), texels.Levels[level], 0, texels.Levels[level].Height);
}

void Image::Reserve(int width, int height, int levels) {
    const Storage storage{width, height, levels};
    // Storage made once with all its levels takes each level as it comes; levels given one by one to a texture
    // without it are gathered and copied again before its first draw.
    if (storage != storage_) {
        // Storage made by glTexStorage2D cannot be resized, so a new texture takes its place, and
        // an id read earlier is no longer valid.
        if (storage_.Levels > 0) {
            glDeleteTextures(1, &id_);
            Create();
        }
        glBindTexture(GL_TEXTURE_2D, id_);
        glTexStorage2D(GL_TEXTURE_2D, storage.Levels, GL_RGBA8, storage.Width, storage.Height);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, storage.Levels > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        storage_ = storage;
    }
}

void Image::UploadRows(int level, const Bitmap& texels, int firstRow, int rows) {
    glBindTexture(GL_TEXTURE_2D, id_);
    // The first row is an offset into both the bitmap and the texture, so texels must be the whole
    // level and not just the rows to send.
    glTexSubImage2D(GL_TEXTURE_2D, level, 0, firstRow, texels.Width, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                    texels.At(0, firstRow));
}

void Target::Bind(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width, height);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    glBindTexture(GL_TEXTURE_2D, image_.Id());
    // The new contents are undefined until something is drawn. Unlike fixed storage, this can be
    // repeated at another size under the same id.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, image_.Id(), 0);
}

Bitmap Target::Read() const {
    Bitmap pixels = Bitmap::Blank(width_, height_);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.Pixels.data());
    // GL reads from the bottom row up, while a Bitmap starts at the top.
    return UpsideDown(pixels);
}

}  // namespace engine::gl
