// Probe run by the client (from its own folder) before it draws its first video: makes an OpenGL
// context on the screen as the video renderer would, and prints what it got as "key=value" lines
// (VideoRoad::ParseReport reads them): "context", "shaders", "framebuffers" (1 or 0),
// "renderer" (GL_RENDERER), "accelerated" (the window system's word through
// GLX_MESA_query_renderer: 1, 0, or -1 when it says nothing), "visual" (the X visual a window
// able to hold OpenGL children gets, in hex; absent when unknown) and "error". It runs in a
// process of its own so that a software rasteriser's threads and memory end with it.
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QWindow>

#include <GL/glx.h>
#include <GL/glxext.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>

namespace {

// 1 or 0 when the X server's GLX names the current renderer accelerated or not, else -1.
int GlxAccelerated()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return -1;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        return -1;
    }
    int result = -1;
    const char *extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    if (extensions && std::strstr(extensions, "GLX_MESA_query_renderer")) {
        const auto query = reinterpret_cast<PFNGLXQUERYCURRENTRENDERERINTEGERMESAPROC>(
            glXGetProcAddressARB(reinterpret_cast<const GLubyte *>("glXQueryCurrentRendererIntegerMESA")));
        unsigned int value = 0;
        // Answers for the context current on this thread, whichever connection made it.
        if (query && query(GLX_RENDERER_ACCELERATED_MESA, &value)) {
            result = value ? 1 : 0;
        }
    }
    XCloseDisplay(display);
    return result;
}

// The visual of a top-level window made as the client's widget windows are on the OpenGL road
// (a raster surface that OpenGL children may be composed into): the one the window system's GL
// chooses for the default format. Empty off X11 or when it cannot be read.
QByteArray GlWindowVisual()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return QByteArray();
    }
    QWindow window;
    window.setSurfaceType(QSurface::RasterGLSurface);
    window.resize(16, 16);
    window.create();
    Display *display = XOpenDisplay(nullptr);
    if (!display || !window.winId()) {
        return QByteArray();
    }
    XWindowAttributes attributes;
    QByteArray visual;
    if (XGetWindowAttributes(display, Window(window.winId()), &attributes) && attributes.visual) {
        visual = "0x" + QByteArray::number(qulonglong(XVisualIDFromVisual(attributes.visual)), 16);
    }
    XCloseDisplay(display);
    return visual;
}

void Line(const char *key, const QByteArray &value)
{
    std::printf("%s=%s\n", key, value.simplified().constData());
}

}  // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QOpenGLContext context;
    if (!context.create()) {
        Line("context", "0");
        Line("error", "no OpenGL context could be made");
        return 0;
    }
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface)) {
        Line("context", "0");
        Line("error", "the OpenGL context could not be made current");
        return 0;
    }
    Line("context", "1");
    Line("shaders", QOpenGLShaderProgram::hasOpenGLShaderPrograms(&context) ? "1" : "0");
    Line("framebuffers", QOpenGLFramebufferObject::hasOpenGLFramebufferObjects() ? "1" : "0");
    const GLubyte *renderer = context.functions()->glGetString(GL_RENDERER);
    Line("renderer", renderer ? QByteArray(reinterpret_cast<const char *>(renderer)) : QByteArray());
    Line("accelerated", QByteArray::number(GlxAccelerated()));
    context.doneCurrent();
    const QByteArray visual = GlWindowVisual();
    if (!visual.isEmpty()) {
        Line("visual", visual);
    }
    std::fflush(stdout);
    return 0;
}
