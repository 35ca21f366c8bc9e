#pragma once
// A table of GL calls that records every call the renderer makes, and for each
// glDrawArrays what GL would read: the vertices, the colour array when it is
// on, the current colour, texture and blend function. It forwards every call
// to another table when given one (a real GL under a headless surface), and
// otherwise answers queries itself: names counting up from 1, a complete
// framebuffer and a settable extension string.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "NuzoAppFramework/graphics/GlCalls.h"
#include "NuzoAppFramework/graphics/VertexBatch.h"

namespace Nuzo {

struct RecordedCall {
    std::string name; // the GL function's name, e.g. "glDrawArrays"
    std::vector<double> args;
};

struct RecordedDraw {
    GLenum mode = 0;
    int count = 0;
    bool colorArray = false;
    bool textured = false; // GL_TEXTURE_2D and the texture-coordinate array on
    uint32_t color = 0xFFFFFFFF; // glColor4ub's bytes, red lowest
    GLuint texture = 0;
    GLenum blendSource = GL_ONE;
    GLenum blendDest = GL_ZERO;
    std::vector<BatchVertex> vertices;
    std::vector<uint32_t> colors; // only with the colour array on
};

class RecordingGlCalls : public GlCalls {
public:
    explicit RecordingGlCalls(GlCalls* forwardTo = nullptr) : mForward(forwardTo) {}

    // Forgets the recorded calls and draws (the tracked GL state stays).
    void ClearRecords();
    // How many calls of that name were recorded.
    int Count(std::string_view name) const;
    // The recorded calls of that name, in order.
    std::vector<RecordedCall> CallsNamed(std::string_view name) const;

    std::vector<RecordedCall> calls;
    std::vector<RecordedDraw> draws;
    // What glGetString(GL_EXTENSIONS) answers when not forwarding.
    std::string extensions = "GL_OES_framebuffer_object GL_OES_blend_subtract";
    // Turns recording off (for benchmarks that only need a GL that does nothing).
    bool recording = true;

    void Enable(GLenum cap) override;
    void Disable(GLenum cap) override;
    void EnableClientState(GLenum array) override;
    void DisableClientState(GLenum array) override;
    void Color4ub(GLubyte r, GLubyte g, GLubyte b, GLubyte a) override;
    void BlendFunc(GLenum sfactor, GLenum dfactor) override;
    void VertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) override;
    void ColorPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) override;
    void TexCoordPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) override;
    void DrawArrays(GLenum mode, GLint first, GLsizei count) override;
    void MatrixMode(GLenum mode) override;
    void LoadIdentity() override;
    void Scalef(GLfloat x, GLfloat y, GLfloat z) override;
    void Translatef(GLfloat x, GLfloat y, GLfloat z) override;
    void Rotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) override;
    void Orthof(GLfloat left, GLfloat right, GLfloat bottom, GLfloat top, GLfloat zNear, GLfloat zFar) override;
    void Viewport(GLint x, GLint y, GLsizei width, GLsizei height) override;
    void ClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) override;
    void Clear(GLbitfield mask) override;
    void Flush() override;
    void Finish() override;
    const GLubyte* GetString(GLenum name) override;
    void GetIntegerv(GLenum name, GLint* params) override;
    void PixelStorei(GLenum name, GLint param) override;
    void GenTextures(GLsizei n, GLuint* textures) override;
    void DeleteTextures(GLsizei n, const GLuint* textures) override;
    void BindTexture(GLenum target, GLuint texture) override;
    void TexParameteri(GLenum target, GLenum name, GLint param) override;
    void TexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                    GLenum format, GLenum type, const void* pixels) override;
    void TexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height,
                       GLenum format, GLenum type, const void* pixels) override;
    void GenFramebuffersOES(GLsizei n, GLuint* framebuffers) override;
    void DeleteFramebuffersOES(GLsizei n, const GLuint* framebuffers) override;
    void BindFramebufferOES(GLenum target, GLuint framebuffer) override;
    void FramebufferTexture2DOES(GLenum target, GLenum attachment, GLenum textarget, GLuint texture,
                                 GLint level) override;
    GLenum CheckFramebufferStatusOES(GLenum target) override;

private:
    void Record(const char* name, std::initializer_list<double> args);
    void GenerateNames(GLsizei n, GLuint* names);

    GlCalls* mForward;
    GLuint mNextName = 1;
    // Tracked GL state, for the draw records.
    const BatchVertex* mVertexPointer = nullptr;
    const uint32_t* mColorPointer = nullptr;
    bool mColorArray = false;
    bool mTexCoordArray = false;
    bool mTexture2D = false;
    uint32_t mColor = 0xFFFFFFFF;
    GLuint mBoundTexture = 0;
    GLenum mBlendSource = GL_ONE;
    GLenum mBlendDest = GL_ZERO;
};

} // namespace Nuzo
