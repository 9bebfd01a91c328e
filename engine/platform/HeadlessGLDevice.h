/*
 * Declares the headless device as public fields that a test reads directly after driving the
 * engine: counters indexed by Call, the last blend function, bound texture, color and viewport,
 * and an optional vertex log. Count reads one counter, and ClearRecord zeroes counters and log
 * between phases of a test. Blend and color start at OpenGL's defaults (GL_ONE, GL_ZERO and opaque
 * white), so counts and checks before any call match a fresh context.
 */
#pragma once

#include "platform/GLDevice.h"

#include <vector>

namespace Vantor {

// A device with no driver behind it: runs the engine without a window and keeps
// a record of what was asked of it, so tests can count state changes (blend
// functions, texture binds) and inspect emitted vertices without a context.
class HeadlessGLDevice : public GLDevice {
public:
    // One recorded vertex: 2D position, texture coordinate, color and bound texture name at the
    // moment Vertex was called.
    struct Vertex2 {
        float x, y, s, t;
        float r, g, b, a;
        GLuint texture;
    };

    // The operations whose calls are counted.
    enum Call {
        // Each value indexes `calls`; CALL_COUNT must stay last because it sizes the array.
        // LoadExtensions and TexCoord have no entry and are never counted.
        VIEWPORT, MATRIX_MODE, LOAD_IDENTITY, ORTHO, PUSH_MATRIX, POP_MATRIX, TRANSLATE, ROTATE, SCALE,
        GET_FLOAT, ENABLE, DISABLE, CULL_FACE, CLEAR_COLOR, CLEAR_DEPTH, CLEAR, BLEND_FUNC, BEGIN, END,
        COLOR, VERTEX, GEN_TEXTURE, DELETE_TEXTURE, BIND_TEXTURE, TEX_PARAMETER, TEX_IMAGE_2D,
        GENERATE_MIPMAP, USE_PROGRAM, FLUSH, FINISH, READ_PIXELS, CALL_COUNT
    };

    // One counter per Call, all starting at zero.
    int calls[CALL_COUNT] = {};
    GLenum blendSource = GL_ONE;
    GLenum blendDestination = GL_ZERO;
    // 0 until the first BindTexture; binds to every target overwrite it.
    GLuint boundTexture = 0;
    float color[4] = {1, 1, 1, 1};
    // Zeros until Viewport is called.
    GLint viewport[4] = {0, 0, 0, 0};
    // Vertices emitted since the last ClearRecord, when `recordVertices` is set.
    bool recordVertices = false;
    // Grows by one per Vertex while recording, with no limit, until ClearRecord.
    std::vector<Vertex2> vertices;

    // `call` must be below CALL_COUNT; it is used as an index unchecked.
    int Count(Call call) const { return calls[call]; }
    void ClearRecord();

    bool LoadExtensions() override;
    void Viewport(GLint x, GLint y, GLsizei width, GLsizei height) override;
    void MatrixMode(GLenum mode) override;
    void LoadIdentity() override;
    void Ortho(double left, double right, double bottom, double top, double zNear, double zFar) override;
    void PushMatrix() override;
    void PopMatrix() override;
    void Translate(float x, float y, float z) override;
    void Rotate(float degrees, float x, float y, float z) override;
    void Scale(float x, float y, float z) override;
    void GetFloat(GLenum name, float* values) override;
    void Enable(GLenum capability) override;
    void Disable(GLenum capability) override;
    void CullFace(GLenum face) override;
    void ClearColor(float r, float g, float b, float a) override;
    void ClearDepth(double depth) override;
    void Clear(GLbitfield mask) override;
    void BlendFunc(GLenum source, GLenum destination) override;
    void Begin(GLenum mode) override;
    void End() override;
    void Color(float r, float g, float b, float a) override;
    void TexCoord(float s, float t) override;
    void Vertex(float x, float y) override;
    void Vertex(float x, float y, float z) override;
    void GenTexture(GLuint* name) override;
    void DeleteTexture(GLuint name) override;
    void BindTexture(GLenum target, GLuint name) override;
    void TexParameter(GLenum target, GLenum name, GLint value) override;
    void TexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLenum format,
                    GLenum type, const void* pixels) override;
    void GenerateMipmap(GLenum target) override;
    void UseProgram(GLuint program) override;
    void Flush() override;
    void Finish() override;
    void ReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, void* rgba) override;

private:
    // The first GenTexture returns 1, leaving 0 as no texture.
    GLuint nextTexture = 1;
    // Last coordinate given to TexCoord, starting at (0, 0).
    float texCoord[2] = {0, 0};
};

} // namespace Vantor
