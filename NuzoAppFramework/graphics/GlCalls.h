#pragma once
// The table of OpenGL ES 1.1 calls the renderer makes. Every GL call of the
// graphics code goes through Gl(), so a test or a benchmark can install a
// table that records the calls (and may forward them to the real GL) without
// changing the drawing path. The installed default forwards to GL ES 1.1 and
// to the OES framebuffer functions that the platform layer loaded.

#include <GLES/gl.h>
#include <GLES/glext.h>

namespace Nuzo {

class GlCalls {
public:
    virtual ~GlCalls() = default;

    // Fixed-function state.
    virtual void Enable(GLenum cap) = 0;
    virtual void Disable(GLenum cap) = 0;
    virtual void EnableClientState(GLenum array) = 0;
    virtual void DisableClientState(GLenum array) = 0;
    virtual void Color4ub(GLubyte r, GLubyte g, GLubyte b, GLubyte a) = 0;
    virtual void BlendFunc(GLenum sfactor, GLenum dfactor) = 0;

    // Client vertex arrays and drawing.
    virtual void VertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) = 0;
    virtual void ColorPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) = 0;
    virtual void TexCoordPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) = 0;
    virtual void DrawArrays(GLenum mode, GLint first, GLsizei count) = 0;

    // Matrices and viewport.
    virtual void MatrixMode(GLenum mode) = 0;
    virtual void LoadIdentity() = 0;
    virtual void Scalef(GLfloat x, GLfloat y, GLfloat z) = 0;
    virtual void Translatef(GLfloat x, GLfloat y, GLfloat z) = 0;
    virtual void Rotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) = 0;
    virtual void Orthof(GLfloat left, GLfloat right, GLfloat bottom, GLfloat top, GLfloat zNear,
                        GLfloat zFar) = 0;
    virtual void Viewport(GLint x, GLint y, GLsizei width, GLsizei height) = 0;

    // Frame buffer contents.
    virtual void ClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) = 0;
    virtual void Clear(GLbitfield mask) = 0;
    virtual void Flush() = 0;
    virtual void Finish() = 0;

    // Queries.
    virtual const GLubyte* GetString(GLenum name) = 0;
    virtual void GetIntegerv(GLenum name, GLint* params) = 0;

    // Textures.
    virtual void PixelStorei(GLenum name, GLint param) = 0;
    virtual void GenTextures(GLsizei n, GLuint* textures) = 0;
    virtual void DeleteTextures(GLsizei n, const GLuint* textures) = 0;
    virtual void BindTexture(GLenum target, GLuint texture) = 0;
    virtual void TexParameteri(GLenum target, GLenum name, GLint param) = 0;
    virtual void TexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width,
                            GLsizei height, GLint border, GLenum format, GLenum type,
                            const void* pixels) = 0;
    virtual void TexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset,
                               GLsizei width, GLsizei height, GLenum format, GLenum type,
                               const void* pixels) = 0;

    // Framebuffer objects (OES_framebuffer_object).
    virtual void GenFramebuffersOES(GLsizei n, GLuint* framebuffers) = 0;
    virtual void DeleteFramebuffersOES(GLsizei n, const GLuint* framebuffers) = 0;
    virtual void BindFramebufferOES(GLenum target, GLuint framebuffer) = 0;
    virtual void FramebufferTexture2DOES(GLenum target, GLenum attachment, GLenum textarget,
                                         GLuint texture, GLint level) = 0;
    virtual GLenum CheckFramebufferStatusOES(GLenum target) = 0;
};

// The calls in use: the installed table, or the real GL when none is installed.
GlCalls& Gl();

// Installs a table of calls (null restores the real GL) and returns the one
// that was installed before. Install before drawing starts; the table is not
// swapped while another thread draws.
GlCalls* SetGlCalls(GlCalls* calls);

// The table that forwards to GL ES 1.1 itself.
GlCalls& RealGl();

} // namespace Nuzo
