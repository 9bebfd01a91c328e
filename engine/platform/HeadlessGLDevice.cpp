/*
 * Implements the recording device. Every call except TexCoord adds one to its counter in `calls`,
 * and calls that set state copy their last arguments into the public fields (viewport, blend
 * function, color, bound texture) for tests to read. TexCoord, Color and BindTexture feed each
 * Vertex, which, when `recordVertices` is set, stores position, texture coordinate, color and
 * texture in `vertices`. No driver is touched: texture names come from a counter, matrix queries
 * return identity and pixel reads return zeros.
 */
#include "platform/HeadlessGLDevice.h"

#include <cstring>

namespace Vantor {

// Only counts and vertices are reset; blend, color, bound texture, viewport and the texture-name
// counter keep their values and still apply to vertices after the reset.
void HeadlessGLDevice::ClearRecord() {
    for (int& c : calls) c = 0;
    vertices.clear();
}

// Always succeeds, so a headless run never stops for want of extensions.
bool HeadlessGLDevice::LoadExtensions() { return true; }
void HeadlessGLDevice::Viewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    ++calls[VIEWPORT];
    viewport[0] = x;
    viewport[1] = y;
    viewport[2] = width;
    viewport[3] = height;
}
void HeadlessGLDevice::MatrixMode(GLenum) { ++calls[MATRIX_MODE]; }
void HeadlessGLDevice::LoadIdentity() { ++calls[LOAD_IDENTITY]; }
void HeadlessGLDevice::Ortho(double, double, double, double, double, double) { ++calls[ORTHO]; }
void HeadlessGLDevice::PushMatrix() { ++calls[PUSH_MATRIX]; }
void HeadlessGLDevice::PopMatrix() { ++calls[POP_MATRIX]; }
void HeadlessGLDevice::Translate(float, float, float) { ++calls[TRANSLATE]; }
void HeadlessGLDevice::Rotate(float, float, float, float) { ++calls[ROTATE]; }
void HeadlessGLDevice::Scale(float, float, float) { ++calls[SCALE]; }
void HeadlessGLDevice::GetFloat(GLenum, float* values) {
    ++calls[GET_FLOAT];
    // Identity for matrix queries; nothing else is asked of a headless device.
    static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Sixteen floats are written whatever `name` is, so `values` must have room for 16.
    std::memcpy(values, identity, sizeof identity);
}
void HeadlessGLDevice::Enable(GLenum) { ++calls[ENABLE]; }
void HeadlessGLDevice::Disable(GLenum) { ++calls[DISABLE]; }
void HeadlessGLDevice::CullFace(GLenum) { ++calls[CULL_FACE]; }
void HeadlessGLDevice::ClearColor(float, float, float, float) { ++calls[CLEAR_COLOR]; }
void HeadlessGLDevice::ClearDepth(double) { ++calls[CLEAR_DEPTH]; }
void HeadlessGLDevice::Clear(GLbitfield) { ++calls[CLEAR]; }
void HeadlessGLDevice::BlendFunc(GLenum s, GLenum d) {
    ++calls[BLEND_FUNC];
    blendSource = s;
    blendDestination = d;
}
void HeadlessGLDevice::Begin(GLenum) { ++calls[BEGIN]; }
void HeadlessGLDevice::End() { ++calls[END]; }
void HeadlessGLDevice::Color(float r, float g, float b, float a) {
    ++calls[COLOR];
    color[0] = r;
    color[1] = g;
    color[2] = b;
    color[3] = a;
}
// Not counted, as Call has no entry for it; only stored for the next Vertex to record.
void HeadlessGLDevice::TexCoord(float s, float t) {
    texCoord[0] = s;
    texCoord[1] = t;
}
// Counted whether or not recording is on; a recorded vertex takes the latest texture coordinate,
// color and bound texture.
void HeadlessGLDevice::Vertex(float x, float y) {
    ++calls[VERTEX];
    if (recordVertices)
        vertices.push_back({x, y, texCoord[0], texCoord[1], color[0], color[1], color[2], color[3], boundTexture});
}
// The z value is dropped and the call is counted once, as VERTEX, through the 2D overload.
void HeadlessGLDevice::Vertex(float x, float y, float) { Vertex(x, y); }
// Names start at 1 and rise by one per call; DeleteTexture does not return them, so none is
// reused.
void HeadlessGLDevice::GenTexture(GLuint* name) {
    ++calls[GEN_TEXTURE];
    *name = nextTexture++;
}
void HeadlessGLDevice::DeleteTexture(GLuint) { ++calls[DELETE_TEXTURE]; }
// The target is ignored, so binds to any target share `boundTexture`.
void HeadlessGLDevice::BindTexture(GLenum, GLuint name) {
    ++calls[BIND_TEXTURE];
    boundTexture = name;
}
void HeadlessGLDevice::TexParameter(GLenum, GLenum, GLint) { ++calls[TEX_PARAMETER]; }
void HeadlessGLDevice::TexImage2D(GLenum, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*) {
    ++calls[TEX_IMAGE_2D];
}
void HeadlessGLDevice::GenerateMipmap(GLenum) { ++calls[GENERATE_MIPMAP]; }
void HeadlessGLDevice::UseProgram(GLuint) { ++calls[USE_PROGRAM]; }
void HeadlessGLDevice::Flush() { ++calls[FLUSH]; }
void HeadlessGLDevice::Finish() { ++calls[FINISH]; }
void HeadlessGLDevice::ReadPixels(GLint, GLint, GLsizei w, GLsizei h, void* rgba) {
    ++calls[READ_PIXELS];
    // Fills width times height times four bytes with zero, e.g. a 2 x 3 read clears 24 bytes; the
    // buffer must be at least that large.
    std::memset(rgba, 0, static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
}

} // namespace Vantor
