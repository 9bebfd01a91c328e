// GLEW must come before any other OpenGL header.
#include <GL/glew.h>

#include "platform/OpenGLDevice.h"

namespace Vantor {

// Needs the context to be current already, as glewInit looks up entry points through it. Returns
// false when GLEW fails or when glGenerateMipmap or glUseProgram has no entry point, since
// GenerateMipmap and UseProgram below call them directly.
bool OpenGLDevice::LoadExtensions() {
    // Legacy contexts under GLX report no extension list through the core path,
    // so GLEW needs the experimental flag to find glGenerateMipmap and friends.
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) return false;
    glGetError(); // glewInit may leave a harmless GL_INVALID_ENUM behind
    return glGenerateMipmap != nullptr && glUseProgram != nullptr;
}

// Each wrapper passes its arguments unchanged to the matching fixed-function call of the current
// context.
void OpenGLDevice::Viewport(GLint x, GLint y, GLsizei w, GLsizei h) { glViewport(x, y, w, h); }
void OpenGLDevice::MatrixMode(GLenum mode) { glMatrixMode(mode); }
void OpenGLDevice::LoadIdentity() { glLoadIdentity(); }
// Ortho takes doubles as glOrtho does; Translate, Rotate and Scale use the float variants.
void OpenGLDevice::Ortho(double l, double r, double b, double t, double n, double f) { glOrtho(l, r, b, t, n, f); }
void OpenGLDevice::PushMatrix() { glPushMatrix(); }
void OpenGLDevice::PopMatrix() { glPopMatrix(); }
void OpenGLDevice::Translate(float x, float y, float z) { glTranslatef(x, y, z); }
void OpenGLDevice::Rotate(float a, float x, float y, float z) { glRotatef(a, x, y, z); }
void OpenGLDevice::Scale(float x, float y, float z) { glScalef(x, y, z); }
// `values` must hold what the driver writes for `name`, e.g. 16 floats for a matrix query.
void OpenGLDevice::GetFloat(GLenum name, float* values) { glGetFloatv(name, values); }
void OpenGLDevice::Enable(GLenum c) { glEnable(c); }
void OpenGLDevice::Disable(GLenum c) { glDisable(c); }
void OpenGLDevice::CullFace(GLenum face) { glCullFace(face); }
void OpenGLDevice::ClearColor(float r, float g, float b, float a) { glClearColor(r, g, b, a); }
void OpenGLDevice::ClearDepth(double d) { glClearDepth(d); }
void OpenGLDevice::Clear(GLbitfield mask) { glClear(mask); }
void OpenGLDevice::BlendFunc(GLenum s, GLenum d) { glBlendFunc(s, d); }
void OpenGLDevice::Begin(GLenum mode) { glBegin(mode); }
void OpenGLDevice::End() { glEnd(); }
// Alpha is always passed, so every color call sets all four components.
void OpenGLDevice::Color(float r, float g, float b, float a) { glColor4f(r, g, b, a); }
void OpenGLDevice::TexCoord(float s, float t) { glTexCoord2f(s, t); }
void OpenGLDevice::Vertex(float x, float y) { glVertex2f(x, y); }
void OpenGLDevice::Vertex(float x, float y, float z) { glVertex3f(x, y, z); }
// One name per call, written into `name`.
void OpenGLDevice::GenTexture(GLuint* name) { glGenTextures(1, name); }
// The name is taken by value and passed as a one-element array through its address.
void OpenGLDevice::DeleteTexture(GLuint name) { glDeleteTextures(1, &name); }
void OpenGLDevice::BindTexture(GLenum target, GLuint name) { glBindTexture(target, name); }
// Only integer parameters are set through this layer.
void OpenGLDevice::TexParameter(GLenum target, GLenum name, GLint value) { glTexParameteri(target, name, value); }
void OpenGLDevice::TexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei w, GLsizei h, GLenum format,
                              GLenum type, const void* pixels) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1); // alpha atlases have rows of any width
    // Border is always 0.
    glTexImage2D(target, level, internalFormat, w, h, 0, format, type, pixels);
}
void OpenGLDevice::GenerateMipmap(GLenum target) { glGenerateMipmap(target); }
void OpenGLDevice::UseProgram(GLuint program) { glUseProgram(program); }
void OpenGLDevice::Flush() { glFlush(); }
void OpenGLDevice::Finish() { glFinish(); }
void OpenGLDevice::ReadPixels(GLint x, GLint y, GLsizei w, GLsizei h, void* rgba) {
    // Packing alignment 1 keeps rows tight, so `rgba` must hold width times height times four
    // bytes, e.g. 400 for a 10 x 10 read; the setting stays in effect for later reads.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

} // namespace Vantor
