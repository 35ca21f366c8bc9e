// The default table of GL calls: straight to OpenGL ES 1.1, and to the OES
// framebuffer functions that the platform layer loaded.
#include "NuzoAppFramework/graphics/GlCalls.h"
#include "NuzoAppFramework/shell/GlExtensions.h"

namespace Nuzo {

namespace {

// Keeps no state of its own: each method hands its arguments on unchanged. The calls act on the GL
// context that is current on the calling thread, so a thread without one cannot use this table to
// draw.
class GlesCalls final : public GlCalls {
public:
    void Enable(GLenum cap) override { glEnable(cap); }
    void Disable(GLenum cap) override { glDisable(cap); }
    void EnableClientState(GLenum array) override { glEnableClientState(array); }
    void DisableClientState(GLenum array) override { glDisableClientState(array); }
    void Color4ub(GLubyte r, GLubyte g, GLubyte b, GLubyte a) override { glColor4ub(r, g, b, a); }
    void BlendFunc(GLenum sfactor, GLenum dfactor) override { glBlendFunc(sfactor, dfactor); }

    // With no buffer object bound, GL keeps just the address given here and in the two methods
    // below. It reads the memory at DrawArrays, so the arrays must stay alive and filled until
    // then.
    void VertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) override {
        glVertexPointer(size, type, stride, pointer);
    }
    void ColorPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) override {
        glColorPointer(size, type, stride, pointer);
    }
    void TexCoordPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) override {
        glTexCoordPointer(size, type, stride, pointer);
    }
    void DrawArrays(GLenum mode, GLint first, GLsizei count) override { glDrawArrays(mode, first, count); }

    // Selects the matrix stack that the transform calls below change. Each of them multiplies the
    // current matrix, so their order matters, and LoadIdentity is what starts afresh.
    void MatrixMode(GLenum mode) override { glMatrixMode(mode); }
    void LoadIdentity() override { glLoadIdentity(); }
    void Scalef(GLfloat x, GLfloat y, GLfloat z) override { glScalef(x, y, z); }
    void Translatef(GLfloat x, GLfloat y, GLfloat z) override { glTranslatef(x, y, z); }
    void Rotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) override { glRotatef(angle, x, y, z); }
    void Orthof(GLfloat left, GLfloat right, GLfloat bottom, GLfloat top, GLfloat zNear, GLfloat zFar) override {
        glOrthof(left, right, bottom, top, zNear, zFar);
    }
    void Viewport(GLint x, GLint y, GLsizei width, GLsizei height) override { glViewport(x, y, width, height); }

    void ClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) override { glClearColor(r, g, b, a); }
    void Clear(GLbitfield mask) override { glClear(mask); }
    // Flush sends the queued commands off without waiting for them, while Finish blocks until they
    // are done.
    void Flush() override { glFlush(); }
    void Finish() override { glFinish(); }

    // The text belongs to GL and must not be freed by the caller.
    const GLubyte* GetString(GLenum name) override { return glGetString(name); }
    void GetIntegerv(GLenum name, GLint* params) override { glGetIntegerv(name, params); }

    void PixelStorei(GLenum name, GLint param) override { glPixelStorei(name, param); }
    void GenTextures(GLsizei n, GLuint* textures) override { glGenTextures(n, textures); }
    void DeleteTextures(GLsizei n, const GLuint* textures) override { glDeleteTextures(n, textures); }
    void BindTexture(GLenum target, GLuint texture) override { glBindTexture(target, texture); }
    void TexParameteri(GLenum target, GLenum name, GLint param) override { glTexParameteri(target, name, param); }
    // GL has copied the pixels by the time this returns, so the caller may free them. Null pixels
    // reserve the storage with undefined contents, which is why MemoryImage::Create clears its new
    // target.
    void TexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                    GLenum format, GLenum type, const void* pixels) override {
        glTexImage2D(target, level, internalFormat, width, height, border, format, type, pixels);
    }
    void TexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height,
                       GLenum format, GLenum type, const void* pixels) override {
        glTexSubImage2D(target, level, xoffset, yoffset, width, height, format, type, pixels);
    }

    // The OES entry points are null until the platform layer has loaded them;
    // without them there are no render targets, and nothing is called.
    void GenFramebuffersOES(GLsizei n, GLuint* framebuffers) override {
        // When nothing is called the caller's variable keeps its value. MemoryImage::Create starts
        // it at 0, so its mFrameBuffer stays 0 and ReleaseFrameBuffer later has nothing to delete.
        if (glGenFramebuffersOES != nullptr)
            glGenFramebuffersOES(n, framebuffers);
    }
    void DeleteFramebuffersOES(GLsizei n, const GLuint* framebuffers) override {
        if (glDeleteFramebuffersOES != nullptr)
            glDeleteFramebuffersOES(n, framebuffers);
    }
    void BindFramebufferOES(GLenum target, GLuint framebuffer) override {
        if (glBindFramebufferOES != nullptr)
            glBindFramebufferOES(target, framebuffer);
    }
    void FramebufferTexture2DOES(GLenum target, GLenum attachment, GLenum textarget, GLuint texture,
                                 GLint level) override {
        if (glFramebufferTexture2DOES != nullptr)
            glFramebufferTexture2DOES(target, attachment, textarget, texture, level);
    }
    GLenum CheckFramebufferStatusOES(GLenum target) override {
        // The 0 differs from GL_FRAMEBUFFER_COMPLETE_OES, so a caller that checks the status sees
        // a failure: MemoryImage::Create then prints its diagnostic.
        return glCheckFramebufferStatusOES != nullptr ? glCheckFramebufferStatusOES(target) : 0;
    }
};

} // namespace

// The table is built on the first call, and every caller gets a reference to the same object,
// which must not be deleted.
GlCalls& RealGl() {
    static GlesCalls calls;
    return calls;
}

} // namespace Nuzo
