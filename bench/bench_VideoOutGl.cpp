// Drawing with OpenGL: the process's CPU per painted frame (the GUI thread and Mesa's software
// rasteriser, whose threads run on the CPU under Xvfb) for a 1920x1080 YUV picture in 640x360
// and 1920x1080 video-out widgets, enhancement off and on (every stage), beside a bare
// QOpenGLWidget that uploads the same planes and draws them with a plain YUV shader. Each
// round shows the other of two pictures (so the planes are uploaded every time), asks for a
// repaint the way the client's repaint timer does (update, then the event loop paints and
// composes the window) and waits for OpenGL to finish. Every round must paint the OpenGL widget
// once (counted by its paint events), else the case fails: a repaint() of the window alone
// composes the last picture without drawing a new one. Both the process's CPU (the GUI thread
// with Mesa's rasteriser threads) and the GUI thread's own are reported. The program starts its
// own Xvfb.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLWidget>

#include <cstdio>
#include <map>
#include <string>

#include "core/VideoRoad.h"
#include "media/FfmpegLib.h"
#include "media/GpuImgYuv.h"
#include "player/BorvVideoOutGl.h"
#include "player/BorvVideoOutWidget.h"
#include "tests/common/XvfbDisplay.h"

namespace {

const QSize kPicture(1920, 1080);

// Shows the window and waits until the X server has mapped and exposed it: painting an
// unexposed window costs nothing and would measure nothing.
void ShowExposed(QWidget *window)
{
    window->show();
    QElapsedTimer timer;
    timer.start();
    while ((!window->windowHandle() || !window->windowHandle()->isExposed()) && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
}

double CpuSeconds(int who = RUSAGE_SELF)
{
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Counts the paint events of the widget it watches.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

struct Figures
{
    double processMs = 0;  // process CPU per painted frame
    double threadMs = 0;   // GUI-thread CPU per painted frame
};

// Runs the rounds: show the next picture, repaint as the client does, wait for OpenGL. A round
// that paints the OpenGL widget other than once fails the case.
template <typename Show, typename Finish>
bool Rounds(benchmark::State &state, QWidget *painted, Show show, Finish finish, Figures &figures)
{
    PaintCounter counter;
    painted->installEventFilter(&counter);
    int round = 0;
    double process = 0;
    double thread = 0;
    for (auto _ : state) {
        const int before = counter.paints;
        const double startProcess = CpuSeconds();
        const double startThread = CpuSeconds(RUSAGE_THREAD);
        show(round++);
        QCoreApplication::processEvents();
        finish();
        const double spentThread = CpuSeconds(RUSAGE_THREAD) - startThread;
        const double spent = CpuSeconds() - startProcess;
        if (counter.paints != before + 1) {
            state.SkipWithError("a round did not paint the OpenGL widget exactly once");
            break;
        }
        process += spent;
        thread += spentThread;
        state.SetIterationTime(spent);
    }
    painted->removeEventFilter(&counter);
    if (state.iterations() == 0 || counter.paints != round) {
        return false;
    }
    figures.processMs = process * 1000 / state.iterations();
    figures.threadMs = thread * 1000 / state.iterations();
    state.counters["gui_thread_ms"] = figures.threadMs;
    return true;
}

// A 4:2:0 picture of three planes with a pattern that changes with `seed`.
QSharedPointer<GpuImgYuv> Picture(int seed)
{
    const int w = kPicture.width();
    const int h = kPicture.height();
    const int size = w * h * 3 / 2;
    auto *data = static_cast<uint8_t *>(FfmpegLib::av_malloc(size));
    AVFrame *frame = FfmpegLib::av_frame_alloc();
    frame->buf[0] = FfmpegLib::av_buffer_create(
        data, size, [](void *, uint8_t *bytes) { FfmpegLib::av_free(bytes); }, nullptr, 0);
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = w;
    frame->height = h;
    frame->data[0] = data;
    frame->data[1] = data + w * h;
    frame->data[2] = frame->data[1] + w * h / 4;
    frame->linesize[0] = w;
    frame->linesize[1] = w / 2;
    frame->linesize[2] = w / 2;
    for (int i = 0; i < size; ++i)
        data[i] = static_cast<uint8_t>(((i % w) / 8 + (i / w) / 8 + seed * 40) % 220 + 16);
    QSharedPointer<GpuImgYuv> image(new GpuImgYuv());
    image->Set(frame);
    FfmpegLib::av_frame_free(&frame);
    return image;
}

// The reference: uploads the planes of its picture and converts them in one plain shader.
class BareYuvWidget : public QOpenGLWidget, protected QOpenGLFunctions
{
public:
    QSharedPointer<GpuImgYuv> image;
    void Finish()
    {
        makeCurrent();
        glFinish();
        doneCurrent();
    }

protected:
    void initializeGL() override
    {
        initializeOpenGLFunctions();
        m_program.addShaderFromSourceCode(QOpenGLShader::Vertex,
                                          "attribute vec2 pos; varying vec2 tc;"
                                          "void main() { gl_Position = vec4(pos, 0.0, 1.0);"
                                          " tc = vec2(pos.x + 1.0, 1.0 - pos.y) * 0.5; }");
        m_program.addShaderFromSourceCode(
            QOpenGLShader::Fragment,
            "varying vec2 tc; uniform sampler2D y; uniform sampler2D u; uniform sampler2D v;"
            "void main() { vec3 c = vec3(texture2D(y, tc).r - 0.0625, texture2D(u, tc).r - 0.5, texture2D(v, tc).r - 0.5);"
            " gl_FragColor = vec4(mat3(1.164, 1.164, 1.164, 0.0, -0.392, 2.017, 1.596, -0.813, 0.0) * c, 1.0); }");
        m_program.bindAttributeLocation("pos", 0);
        m_program.link();
        m_program.bind();
        m_program.setUniformValue("y", 0);
        m_program.setUniformValue("u", 1);
        m_program.setUniformValue("v", 2);
        glGenTextures(3, m_textures);
        for (GLuint t : m_textures) {
            glBindTexture(GL_TEXTURE_2D, t);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
    }
    void paintGL() override
    {
        const int w = image->GetSize().width();
        const int h = image->GetSize().height();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (int i = 0; i < 3; ++i) {
            glActiveTexture(GL_TEXTURE0 + i);
            glBindTexture(GL_TEXTURE_2D, m_textures[i]);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, i ? w / 2 : w, i ? h / 2 : h, 0, GL_LUMINANCE,
                         GL_UNSIGNED_BYTE, image->Plane(i));
        }
        m_program.bind();
        static const GLfloat kQuad[8] = {-1, -1, -1, 1, 1, 1, 1, -1};
        glViewport(0, 0, width() * devicePixelRatio(), height() * devicePixelRatio());
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, kQuad);
        glEnableVertexAttribArray(0);
        glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    }

private:
    QOpenGLShaderProgram m_program;
    GLuint m_textures[3] = {};
};

QSharedPointer<GpuImgYuv> g_pictures[2];
// CPU ms per painted frame, by case.
std::map<std::string, Figures> g_msPerFrame;

void BM_RendererDraw(benchmark::State &state)
{
    const QSize size(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)) * 9 / 16);
    const bool enhance = state.range(1) != 0;
    BorvVideoOutWidget widget(nullptr);
    widget.resize(size);
    if (enhance) {
        widget.SetBrightness(2);
        widget.SetContrast(2);
        widget.SetSaturation(3);
        widget.SetSharpness(2);
    }
    // The first picture for the renderer makes it.
    QSharedPointer<VideoFrameQt> frame(new VideoFrameQt());
    frame->m_gpuImg = g_pictures[0];
    frame->m_valid = true;
    widget.SlotUpdateRawVideoFrame(frame);
    auto *gl = dynamic_cast<BorvVideoOutGl *>(widget.GetGpuRenderer());
    if (!gl) {
        state.SkipWithError("no OpenGL");
        return;
    }
    gl->SetVisible(true);
    ShowExposed(&widget);
    Figures figures;
    // SetStillImage asks the renderer for a repaint, as a new picture does.
    if (Rounds(
            state, gl, [gl](int round) { gl->SetStillImage(g_pictures[round % 2]); },
            [gl] {
                gl->makeCurrent();
                gl->context()->functions()->glFinish();
                gl->doneCurrent();
            },
            figures)) {
        g_msPerFrame[std::to_string(size.width()) + (enhance ? " on" : " off")] = figures;
    }
}
BENCHMARK(BM_RendererDraw)
    ->Args({640, 0})
    ->Args({640, 1})
    ->Args({1920, 0})
    ->Args({1920, 1})
    ->Iterations(40)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_BareYuvDrawReference(benchmark::State &state)
{
    const QSize size(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)) * 9 / 16);
    BareYuvWidget widget;
    widget.image = g_pictures[0];
    widget.resize(size);
    ShowExposed(&widget);
    Figures figures;
    if (Rounds(
            state, &widget,
            [&widget](int round) {
                widget.image = g_pictures[round % 2];
                widget.update();
            },
            [&widget] { widget.Finish(); }, figures)) {
        g_msPerFrame[std::to_string(size.width()) + " bare"] = figures;
    }
}
BENCHMARK(BM_BareYuvDrawReference)->Arg(640)->Arg(1920)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    XvfbDisplay display;
    if (!display.Start(QSize(2000, 1200))) {
        std::fprintf(stderr, "bench_VideoOutGl: Xvfb could not be started\n");
        return 1;
    }
    QApplication app(argc, argv);
    // The OpenGL road on this Xvfb's software rasteriser, which the client would not take itself.
    VideoRoad::SetProbe([] {
        VideoRoad::Renderer renderer;
        renderer.usable = true;
        renderer.accelerated = 1;
        return renderer;
    });
    // Decided before the first picture, as in the client, where the road is chosen before any
    // video: a widget whose picture comes while the probe still runs waits for the answer.
    VideoRoad::Instance()->Get();
    g_pictures[0] = Picture(0);
    g_pictures[1] = Picture(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const char *width : {"640", "1920"}) {
        const Figures bare = g_msPerFrame[std::string(width) + " bare"];
        for (const char *enh : {" off", " on"}) {
            const Figures project = g_msPerFrame[width + std::string(enh)];
            if (bare.processMs > 0 && project.processMs > 0 && bare.threadMs > 0)
                std::printf("ratio renderer %s-wide, enhancement%s / bare YUV widget = %.2f process CPU "
                            "(%.2f / %.2f ms per painted frame), %.2f GUI thread (%.2f / %.2f ms)\n",
                            width, enh, project.processMs / bare.processMs, project.processMs, bare.processMs,
                            project.threadMs / bare.threadMs, project.threadMs, bare.threadMs);
        }
    }
    g_pictures[0].reset();
    g_pictures[1].reset();
    return 0;
}
