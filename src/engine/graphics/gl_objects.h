#pragma once

#include <GLES3/gl3.h>

#include <string>

#include "engine/graphics/texels.h"

/// Owners of the GL objects that the renderer uses.
namespace engine::gl {

class Program {
public:
    /// Throws std::runtime_error with the compiler's message.
    Program(const std::string& vertexSource, const std::string& fragmentSource);
    Program(const Program&) = delete;
    ~Program() { glDeleteProgram(id_); }

    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_;
};

/// A texture of premultiplied colours, bottom row first.
class Image {
public:
    Image();
    Image(const Image&) = delete;
    ~Image() { glDeleteTextures(1, &id_); }

    /// Replaces the whole picture, with as many levels as it brings. A picture of another size or level count
    /// gets a new id.
    void Upload(const Texels& texels);
    /// Makes room for a picture of this size and number of levels, as Upload does, without sending any texels.
    void Reserve(int width, int height, int levels);
    /// Sends rows of one level, counted from the bottom, into the room reserved.
    void UploadRows(int level, const Bitmap& texels, int firstRow, int rows);
    GLuint Id() const { return id_; }

private:
    struct Storage {
        int Width = 0;
        int Height = 0;
        int Levels = 0;
        bool operator==(const Storage&) const = default;
    };

    void Create();

    GLuint id_ = 0;
    Storage storage_;
};

/// A texture to draw into.
class Target {
public:
    Target() { glGenFramebuffers(1, &framebuffer_); }
    Target(const Target&) = delete;
    ~Target() { glDeleteFramebuffers(1, &framebuffer_); }

    /// Sends drawing here, at this size.
    void Bind(int width, int height);
    /// The pixels, while it is bound.
    Bitmap Read() const;
    GLuint TextureId() const { return image_.Id(); }

private:
    Image image_;
    GLuint framebuffer_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine::gl
