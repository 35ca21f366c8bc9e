/*
 * Logs GL calls by name and arguments, and for each draw call also stores a copy of its vertices
 * with the state it was made under. To do so it follows a small part of the GL state: texture,
 * colour, blending and array pointers. That state is followed even while recording is off, so a
 * draw recorded later still shows the right values. With mForward set, calls also go on to that
 * table; without it, the queries and name generators answer from here.
 */
#include "NuzoAppFramework/graphics/RecordingGlCalls.h"

#include <algorithm>

namespace Nuzo {

namespace {

// Lets an address share the argument list with the numbers. Null becomes 0, and addresses up to 2
// to the power 53 convert exactly.
double Pointer(const void* pointer) { return static_cast<double>(reinterpret_cast<uintptr_t>(pointer)); }

} // namespace

// Empties just the two logs. The followed state stays, so a texture bound before this call is
// still reported by the next draw.
void RecordingGlCalls::ClearRecords() {
    calls.clear();
    draws.clear();
}

// Compares the whole name, including the gl prefix: "glBindTexture" matches, "BindTexture" does
// not.
int RecordingGlCalls::Count(std::string_view name) const {
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](RecordedCall const& call) { return call.name == name; }));
}

// Returns copies in the order of the calls, which remain usable after ClearRecords.
std::vector<RecordedCall> RecordingGlCalls::CallsNamed(std::string_view name) const {
    std::vector<RecordedCall> named;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(named),
                 [&](RecordedCall const& call) { return call.name == name; });
    return named;
}

// The recording switch is tested here for the call log; DrawArrays tests it again for its own log.
void RecordingGlCalls::Record(const char* name, std::initializer_list<double> args) {
    if (recording)
        calls.push_back(RecordedCall{name, args});
}

// Stands in for GL when there is no mForward. Textures and framebuffers draw on the same counter,
// so a texture and a framebuffer made here do not share a number.
void RecordingGlCalls::GenerateNames(GLsizei n, GLuint* names) {
    for (GLsizei i = 0; i < n; ++i)
        names[i] = mNextName++;
}

void RecordingGlCalls::Enable(GLenum cap) {
    Record("glEnable", {double(cap)});
    // Other capabilities are logged but not followed, since a recorded draw has no use for them.
    if (cap == GL_TEXTURE_2D)
        mTexture2D = true;
    if (mForward)
        mForward->Enable(cap);
}

void RecordingGlCalls::Disable(GLenum cap) {
    Record("glDisable", {double(cap)});
    if (cap == GL_TEXTURE_2D)
        mTexture2D = false;
    if (mForward)
        mForward->Disable(cap);
}

void RecordingGlCalls::EnableClientState(GLenum array) {
    Record("glEnableClientState", {double(array)});
    // These two arrays decide what DrawArrays stores: whether per-vertex colours are copied, and
    // whether the draw counts as textured.
    if (array == GL_COLOR_ARRAY)
        mColorArray = true;
    if (array == GL_TEXTURE_COORD_ARRAY)
        mTexCoordArray = true;
    if (mForward)
        mForward->EnableClientState(array);
}

void RecordingGlCalls::DisableClientState(GLenum array) {
    Record("glDisableClientState", {double(array)});
    if (array == GL_COLOR_ARRAY)
        mColorArray = false;
    if (array == GL_TEXTURE_COORD_ARRAY)
        mTexCoordArray = false;
    if (mForward)
        mForward->DisableClientState(array);
}

void RecordingGlCalls::Color4ub(GLubyte r, GLubyte g, GLubyte b, GLubyte a) {
    Record("glColor4ub", {double(r), double(g), double(b), double(a)});
    // Red goes in the lowest byte: 0x11, 0x22, 0x33, 0xFF become 0xFF332211. The cast comes before
    // the shift because an alpha of 128 or more would overflow a signed int.
    mColor = uint32_t(a) << 24 | uint32_t(b) << 16 | uint32_t(g) << 8 | r;
    if (mForward)
        mForward->Color4ub(r, g, b, a);
}

void RecordingGlCalls::BlendFunc(GLenum sfactor, GLenum dfactor) {
    Record("glBlendFunc", {double(sfactor), double(dfactor)});
    mBlendSource = sfactor;
    mBlendDest = dfactor;
    if (mForward)
        mForward->BlendFunc(sfactor, dfactor);
}

void RecordingGlCalls::VertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) {
    Record("glVertexPointer", {double(size), double(type), double(stride), Pointer(pointer)});
    // The array is taken to hold BatchVertex records, whatever size, type and stride say, so
    // callers must pass that layout. Nothing is read until DrawArrays.
    mVertexPointer = static_cast<const BatchVertex*>(pointer);
    if (mForward)
        mForward->VertexPointer(size, type, stride, pointer);
}

void RecordingGlCalls::ColorPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) {
    Record("glColorPointer", {double(size), double(type), double(stride), Pointer(pointer)});
    // Taken as one packed 32-bit colour per vertex, with no gaps.
    mColorPointer = static_cast<const uint32_t*>(pointer);
    if (mForward)
        mForward->ColorPointer(size, type, stride, pointer);
}

void RecordingGlCalls::TexCoordPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) {
    Record("glTexCoordPointer", {double(size), double(type), double(stride), Pointer(pointer)});
    if (mForward)
        mForward->TexCoordPointer(size, type, stride, pointer);
}

void RecordingGlCalls::DrawArrays(GLenum mode, GLint first, GLsizei count) {
    Record("glDrawArrays", {double(mode), double(first), double(count)});
    // The data is copied now because the caller may refill its arrays as soon as the draw returns.
    if (recording) {
        RecordedDraw draw;
        draw.mode = mode;
        draw.count = count;
        draw.colorArray = mColorArray;
        // Both are needed: texturing switched on, and an array of texture coordinates to sample
        // with.
        draw.textured = mTexture2D && mTexCoordArray;
        draw.color = mColor;
        draw.texture = mBoundTexture;
        draw.blendSource = mBlendSource;
        draw.blendDest = mBlendDest;
        // The pointer is to the start of the array, so first is added: first 3 and count 6 copy
        // elements 3 to 8.
        if (mVertexPointer != nullptr)
            draw.vertices.assign(mVertexPointer + first, mVertexPointer + first + count);
        // With the colour array off, colors gets nothing and the draw's single color applies to
        // all its vertices.
        if (mColorArray && mColorPointer != nullptr)
            draw.colors.assign(mColorPointer + first, mColorPointer + first + count);
        draws.push_back(std::move(draw));
    }
    if (mForward)
        mForward->DrawArrays(mode, first, count);
}

void RecordingGlCalls::MatrixMode(GLenum mode) {
    Record("glMatrixMode", {double(mode)});
    if (mForward)
        mForward->MatrixMode(mode);
}

void RecordingGlCalls::LoadIdentity() {
    Record("glLoadIdentity", {});
    if (mForward)
        mForward->LoadIdentity();
}

void RecordingGlCalls::Scalef(GLfloat x, GLfloat y, GLfloat z) {
    // A float widens to double without a cast inside braces; the integer arguments elsewhere need
    // double() because that conversion counts as narrowing.
    Record("glScalef", {x, y, z});
    if (mForward)
        mForward->Scalef(x, y, z);
}

void RecordingGlCalls::Translatef(GLfloat x, GLfloat y, GLfloat z) {
    Record("glTranslatef", {x, y, z});
    if (mForward)
        mForward->Translatef(x, y, z);
}

void RecordingGlCalls::Rotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
    Record("glRotatef", {angle, x, y, z});
    if (mForward)
        mForward->Rotatef(angle, x, y, z);
}

void RecordingGlCalls::Orthof(GLfloat left, GLfloat right, GLfloat bottom, GLfloat top, GLfloat zNear,
                              GLfloat zFar) {
    Record("glOrthof", {left, right, bottom, top, zNear, zFar});
    if (mForward)
        mForward->Orthof(left, right, bottom, top, zNear, zFar);
}

void RecordingGlCalls::Viewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    Record("glViewport", {double(x), double(y), double(width), double(height)});
    if (mForward)
        mForward->Viewport(x, y, width, height);
}

void RecordingGlCalls::ClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    Record("glClearColor", {r, g, b, a});
    if (mForward)
        mForward->ClearColor(r, g, b, a);
}

void RecordingGlCalls::Clear(GLbitfield mask) {
    Record("glClear", {double(mask)});
    if (mForward)
        mForward->Clear(mask);
}

void RecordingGlCalls::Flush() {
    Record("glFlush", {});
    if (mForward)
        mForward->Flush();
}

void RecordingGlCalls::Finish() {
    Record("glFinish", {});
    if (mForward)
        mForward->Finish();
}

const GLubyte* RecordingGlCalls::GetString(GLenum name) {
    Record("glGetString", {double(name)});
    if (mForward)
        return mForward->GetString(name);
    // The pointer leads into the extensions string itself, so changing that string may invalidate
    // it. Names other than GL_EXTENSIONS give null.
    return name == GL_EXTENSIONS ? reinterpret_cast<const GLubyte*>(extensions.c_str()) : nullptr;
}

void RecordingGlCalls::GetIntegerv(GLenum name, GLint* params) {
    Record("glGetIntegerv", {double(name)});
    // A real context knows the true values, so its answer is preferred to the followed state.
    if (mForward) {
        mForward->GetIntegerv(name, params);
        return;
    }
    // MemoryImage::Create reads this binding and restores it at its end. The 4 below is GL's
    // initial unpack alignment.
    if (name == GL_TEXTURE_BINDING_2D)
        *params = static_cast<GLint>(mBoundTexture);
    else if (name == GL_UNPACK_ALIGNMENT)
        *params = 4;
    else
        *params = 0;
}

void RecordingGlCalls::PixelStorei(GLenum name, GLint param) {
    Record("glPixelStorei", {double(name), double(param)});
    if (mForward)
        mForward->PixelStorei(name, param);
}

void RecordingGlCalls::GenTextures(GLsizei n, GLuint* textures) {
    if (mForward)
        mForward->GenTextures(n, textures);
    else
        GenerateNames(n, textures);
    // Logged after the names exist, so that the first of them can be an argument. With n of 0 the
    // array is not read.
    Record("glGenTextures", {double(n), n > 0 ? double(textures[0]) : 0.0});
}

void RecordingGlCalls::DeleteTextures(GLsizei n, const GLuint* textures) {
    Record("glDeleteTextures", {double(n), n > 0 ? double(textures[0]) : 0.0});
    // GL itself falls back to texture 0 when the bound texture is deleted, so later draws must not
    // report the old name.
    for (GLsizei i = 0; i < n; ++i)
        if (textures[i] == mBoundTexture)
            mBoundTexture = 0;
    if (mForward)
        mForward->DeleteTextures(n, textures);
}

void RecordingGlCalls::BindTexture(GLenum target, GLuint texture) {
    Record("glBindTexture", {double(target), double(texture)});
    mBoundTexture = texture;
    if (mForward)
        mForward->BindTexture(target, texture);
}

void RecordingGlCalls::TexParameteri(GLenum target, GLenum name, GLint param) {
    Record("glTexParameteri", {double(target), double(name), double(param)});
    if (mForward)
        mForward->TexParameteri(target, name, param);
}

void RecordingGlCalls::TexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                                  GLint border, GLenum format, GLenum type, const void* pixels) {
    // The pixels are logged by address, not copied. A last argument of 0 marks a texture created
    // without contents, as MemoryImage::Create does.
    Record("glTexImage2D", {double(target), double(level), double(internalFormat), double(width), double(height),
                            double(border), double(format), double(type), Pointer(pixels)});
    if (mForward)
        mForward->TexImage2D(target, level, internalFormat, width, height, border, format, type, pixels);
}

void RecordingGlCalls::TexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width,
                                     GLsizei height, GLenum format, GLenum type, const void* pixels) {
    Record("glTexSubImage2D", {double(target), double(level), double(xoffset), double(yoffset), double(width),
                               double(height), double(format), double(type), Pointer(pixels)});
    if (mForward)
        mForward->TexSubImage2D(target, level, xoffset, yoffset, width, height, format, type, pixels);
}

void RecordingGlCalls::GenFramebuffersOES(GLsizei n, GLuint* framebuffers) {
    if (mForward)
        mForward->GenFramebuffersOES(n, framebuffers);
    else
        GenerateNames(n, framebuffers);
    // As with textures, the log entry must follow the generation to hold the first name.
    Record("glGenFramebuffersOES", {double(n), n > 0 ? double(framebuffers[0]) : 0.0});
}

void RecordingGlCalls::DeleteFramebuffersOES(GLsizei n, const GLuint* framebuffers) {
    Record("glDeleteFramebuffersOES", {double(n), n > 0 ? double(framebuffers[0]) : 0.0});
    if (mForward)
        mForward->DeleteFramebuffersOES(n, framebuffers);
}

void RecordingGlCalls::BindFramebufferOES(GLenum target, GLuint framebuffer) {
    // The bound framebuffer is not stored with the draws; which target a draw went to follows from
    // the order of entries in calls.
    Record("glBindFramebufferOES", {double(target), double(framebuffer)});
    if (mForward)
        mForward->BindFramebufferOES(target, framebuffer);
}

void RecordingGlCalls::FramebufferTexture2DOES(GLenum target, GLenum attachment, GLenum textarget, GLuint texture,
                                               GLint level) {
    Record("glFramebufferTexture2DOES",
           {double(target), double(attachment), double(textarget), double(texture), double(level)});
    if (mForward)
        mForward->FramebufferTexture2DOES(target, attachment, textarget, texture, level);
}

GLenum RecordingGlCalls::CheckFramebufferStatusOES(GLenum target) {
    Record("glCheckFramebufferStatusOES", {double(target)});
    // Without mForward every target counts as complete, so MemoryImage::Create runs through
    // without its diagnostic.
    return mForward ? mForward->CheckFramebufferStatusOES(target) : GL_FRAMEBUFFER_COMPLETE_OES;
}

} // namespace Nuzo
