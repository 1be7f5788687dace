#pragma once
// How this process draws video. Two roads: OpenGL, where pictures stay in YUV and a shader
// converts and scales them, and the CPU, where libswscale converts each picture on its decoding
// thread straight to the size of the cell that shows it and the cell only copies it. OpenGL is
// the road where its renderer is a real graphics device; on a software rasteriser (Mesa's
// llvmpipe and its kin, which spend several cores on what the CPU road does in one), where no
// usable OpenGL exists, or when the user chose it in the client settings ("VideoRenderMode": 0
// automatic, 1 OpenGL, 2 CPU), the CPU draws.
//
// The renderer is found out by the probe program beside the client ("glprobe"), in a process of
// its own: a software rasteriser started in this process would keep its threads and some 50 MB
// until the process ends, whatever road is then taken. Forced OpenGL still needs the probe to
// find a usable context (it is then used whatever renderer it is); the CPU mode asks nothing,
// and neither do the offscreen and minimal platforms, which have no OpenGL. Without the probe
// program the CPU draws.
//
// The client decides before its application object exists: StartEarly() starts the probe as the
// program begins (unless a usable renderer found at an earlier start on this machine, as it still
// looks, is kept in the client settings: then no probe runs), DecideBeforeApplication() takes its
// report just before the application object is made and, on the CPU road, makes every top-level
// window a plain raster one (Qt::AA_ForceRasterWidgets): Qt otherwise makes each window able to
// hold OpenGL children, which loads the OpenGL driver into the process at the first window (a
// software rasteriser's weighs some 50 MB). In that run OpenGL cannot draw any more: a mode changed
// to it later takes effect at the next start. On the OpenGL road the windows stay able to hold
// OpenGL children, but on X11 the driver is not loaded for them: Qt's GLX integration loads it to
// choose each such window's visual, which the probe found out (the "visual" of its report) and
// ApplicationArguments() hands to the application object ("-visual"), so that the driver comes
// with the first OpenGL context, that of the first video shown. Every top-level window then gets
// that visual, an opaque one: the client makes no translucent top-level window. Programs that skip these two
// (tests, galleries) find out on first use: Prepare() starts the probe on a worker thread and returns at once
// (the first video cell calls it); Get() gives the decision, waiting for the probe when it is still running.
//
// The decision is logged in the journal (category gpu) and SigDecided is emitted on the GUI
// thread whenever one is made. Reconsider() decides again from the stored mode, reusing what the
// probe found (the settings dialog calls it when the user changes the mode; streams and cells
// opened afterwards follow it). Any thread.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class VideoRoad : public QObject
{
    Q_OBJECT
public:
    enum Road
    {
        ROAD_CPU = 0,
        ROAD_OPENGL = 1,
    };
    enum Mode
    {
        MODE_AUTO = 0,
        MODE_OPENGL = 1,
        MODE_CPU = 2,
    };
    // Why a road was taken; the settings dialog words it.
    enum Reason
    {
        REASON_DEVICE = 0,      // automatic: the renderer is a graphics device
        REASON_SOFTWARE = 1,    // automatic: the renderer is a software rasteriser
        REASON_NO_OPENGL = 2,   // no usable OpenGL (no context, shaders or framebuffers; no probe)
        REASON_CHOSEN_GL = 3,   // the user chose OpenGL and it works
        REASON_CHOSEN_CPU = 4,  // the user chose the CPU
        REASON_NEXT_START = 5,  // OpenGL would draw, but this run's windows are raster only
    };
    // What the probe found of the OpenGL renderer.
    struct Renderer
    {
        bool usable = false;   // a context with shader programs and framebuffer objects
        QString name;          // GL_RENDERER
        int accelerated = -1;  // the window system's word (GLX_MESA_query_renderer): 1, 0, -1 unknown
        QString error;         // why nothing usable was found
        QString visual;        // the X visual of a window able to hold OpenGL children ("0x..."), or empty
    };
    struct Decision
    {
        Road road = ROAD_CPU;
        Mode mode = MODE_AUTO;
        Reason reason = REASON_NO_OPENGL;
        Renderer renderer;
    };

    static constexpr const char *kModeKey = "VideoRenderMode";
    static constexpr const char *kProbeProgram = "glprobe";
    static constexpr int kProbeTimeoutMs = 15000;
    // A usable renderer the early probe found is kept in the client settings with what the
    // machine looked like (MachineKey); a later start on the same machine takes it instead of
    // running the probe again.
    static constexpr const char *kProbeMachineKey = "VideoRoadProbeMachine";
    static constexpr const char *kProbeReportKey = "VideoRoadProbeReport";
    static constexpr int kMaxReportBytes = 4096;

    // The process-wide instance, made on first use.
    static VideoRoad *Instance();

    static void StartEarly();
    static void DecideBeforeApplication();
    // Whether this run's windows are raster only (OpenGL cannot draw until the next start).
    bool IsRasterOnly() const;
    // The platform arguments the application object is made with, after DecideBeforeApplication:
    // on the OpenGL road on X11, the visual the probe found for windows that hold OpenGL children
    // ("-visual", id); else none.
    static QStringList ApplicationArguments();

    void Prepare();
    Decision Get();
    bool IsDecided() const;
    // Whether this run took the renderer kept from an earlier start rather than probing.
    bool TookKeptAnswer() const;
    void Reconsider();

    // The stored mode (anything else than 1 and 2 is automatic).
    static Mode StoredMode();
    // The road for a mode and what the probe found (in a run whose windows are raster only,
    // the CPU whatever they say).
    static Decision Choose(Mode mode, const Renderer &renderer, bool rasterOnly = false);
    // Whether GL_RENDERER names a software rasteriser.
    static bool IsSoftwareName(const QString &renderer);
    // The probe program's report: "key=value" lines "context", "shaders", "framebuffers" (1 or
    // 0), "renderer", "accelerated" (1, 0 or -1), "visual" (hex, "0x..."; anything else is left
    // out) and "error"; unknown lines are skipped.
    static Renderer ParseReport(const QByteArray &report);
    // The journal's line for a decision.
    static QString Describe(const Decision &decision);

    // What the machine looks like to the probe: the session's display, the variables that steer
    // the OpenGL libraries, the graphics devices, the OpenGL libraries' and drivers' sizes and
    // times, the probe program's. A few dozen file lookups.
    static QString MachineKey();
    // Where the probe program is looked for: beside this program, else in "bin" beside its
    // folder (test and benchmark programs of a build tree); empty when it is in neither.
    static QString ProbeProgramPath();

    // Replaces the renderer probe of the automatic mode and the check of the forced OpenGL mode
    // (tests, benchmarks) and forgets the decision; null restores both.
    static void SetProbe(std::function<Renderer()> probe);

signals:
    void SigDecided();

private:
    VideoRoad();
    class Private;
    Private *d;
};
