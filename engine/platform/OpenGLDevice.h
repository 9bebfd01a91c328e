/*
 * Declares the device that passes each GLDevice call straight to the driver of the context current
 * on the calling thread. It holds no state of its own, so every call needs a current context, and
 * LoadExtensions must succeed before GenerateMipmap or UseProgram are called, as their entry
 * points come from GLEW.
 */
#pragma once

#include "platform/GLDevice.h"

namespace Vantor {

// Forwards every call to the OpenGL driver of the current context.
class OpenGLDevice : public GLDevice {
public:
    // Returns false if GLEW cannot start or a needed entry point is missing.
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
    // Creates one texture name per call.
    void GenTexture(GLuint* name) override;
    void DeleteTexture(GLuint name) override;
    void BindTexture(GLenum target, GLuint name) override;
    void TexParameter(GLenum target, GLenum name, GLint value) override;
    // Sets unpack alignment to 1 before each upload.
    void TexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLenum format,
                    GLenum type, const void* pixels) override;
    void GenerateMipmap(GLenum target) override;
    void UseProgram(GLuint program) override;
    void Flush() override;
    void Finish() override;
    // Reads RGBA unsigned bytes with pack alignment 1, so the buffer needs width times height
    // times four bytes.
    void ReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, void* rgba) override;
};

} // namespace Vantor
