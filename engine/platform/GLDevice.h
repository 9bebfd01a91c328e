#pragma once

#include <GL/gl.h>

namespace Vantor {

// Every OpenGL call the engine and the game make goes through this thin layer.
// The real device forwards to the driver; the headless one lets logic run with
// no context at all and lets tests count state changes. Keep it a plain mirror
// of the fixed-function calls used: no batching or caching here (Graphics does
// the texture and blend caching on top).
class GLDevice {
public:
    virtual ~GLDevice() = default;

    // Loads extension entry points (GLEW on the real device). False ends the game.
    virtual bool LoadExtensions() = 0;

    virtual void Viewport(GLint x, GLint y, GLsizei width, GLsizei height) = 0;
    virtual void MatrixMode(GLenum mode) = 0;
    virtual void LoadIdentity() = 0;
    virtual void Ortho(double left, double right, double bottom, double top, double zNear, double zFar) = 0;
    virtual void PushMatrix() = 0;
    virtual void PopMatrix() = 0;
    virtual void Translate(float x, float y, float z) = 0;
    virtual void Rotate(float degrees, float x, float y, float z) = 0;
    virtual void Scale(float x, float y, float z) = 0;
    virtual void GetFloat(GLenum name, float* values) = 0;

    virtual void Enable(GLenum capability) = 0;
    virtual void Disable(GLenum capability) = 0;
    virtual void CullFace(GLenum face) = 0;
    virtual void ClearColor(float r, float g, float b, float a) = 0;
    virtual void ClearDepth(double depth) = 0;
    virtual void Clear(GLbitfield mask) = 0;
    virtual void BlendFunc(GLenum source, GLenum destination) = 0;

    virtual void Begin(GLenum mode) = 0;
    virtual void End() = 0;
    virtual void Color(float r, float g, float b, float a) = 0;
    virtual void TexCoord(float s, float t) = 0;
    virtual void Vertex(float x, float y) = 0;
    virtual void Vertex(float x, float y, float z) = 0;

    virtual void GenTexture(GLuint* name) = 0;
    virtual void DeleteTexture(GLuint name) = 0;
    virtual void BindTexture(GLenum target, GLuint name) = 0;
    virtual void TexParameter(GLenum target, GLenum name, GLint value) = 0;
    virtual void TexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                            GLenum format, GLenum type, const void* pixels) = 0;
    virtual void GenerateMipmap(GLenum target) = 0;
    virtual void UseProgram(GLuint program) = 0;

    virtual void Flush() = 0;
    virtual void Finish() = 0;
    // Reads back RGBA bytes of the current read buffer (tests and screenshots).
    virtual void ReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, void* rgba) = 0;
};

} // namespace Vantor
