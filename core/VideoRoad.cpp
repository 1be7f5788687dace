#include "core/VideoRoad.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMetaObject>
#include <QProcess>
#include <QRegularExpression>

#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "platform/ClientSettingsStore.h"

namespace VideoRoadFile {

std::function<VideoRoad::Renderer()> &ProbeOverride()
{
    static std::function<VideoRoad::Renderer()> probe;
    return probe;
}

// Starts the probe program; false, the reason in `error`, when it cannot be.
bool StartProbeProgram(QProcess &probe, QString &error)
{
    const QString program = VideoRoad::ProbeProgramPath();
    if (program.isEmpty()) {
        error = QStringLiteral("the probe program \"%1\" is missing").arg(VideoRoad::kProbeProgram);
        return false;
    }
    probe.setProcessChannelMode(QProcess::SeparateChannels);
    probe.start(program, QStringList(), QIODevice::ReadOnly);
    if (!probe.waitForStarted(VideoRoad::kProbeTimeoutMs)) {
        error = QStringLiteral("the probe program did not start: %1").arg(probe.errorString());
        return false;
    }
    return true;
}

// Waits for a started probe program and reads its report; `answer` gets the report of a
// program that ended normally (what may be kept for later starts).
VideoRoad::Renderer FinishProbeProgram(QProcess &probe, int timeoutMs, QByteArray *answer = nullptr)
{
    VideoRoad::Renderer renderer;
    if (!probe.waitForFinished(timeoutMs)) {
        probe.kill();
        probe.waitForFinished(1000);
        renderer.error = QStringLiteral("the probe program did not answer");
        return renderer;
    }
    const QByteArray report = probe.readAllStandardOutput();
    renderer = VideoRoad::ParseReport(report);
    if (probe.exitStatus() != QProcess::NormalExit && renderer.error.isEmpty()) {
        renderer.usable = false;
        renderer.error = QStringLiteral("the probe program ended abnormally");
    } else if (answer && renderer.usable && report.size() <= VideoRoad::kMaxReportBytes) {
        // Only a usable renderer is kept: a context that failed once is looked for again.
        *answer = report;
    }
    return renderer;
}

// The probe's answer kept from an earlier start, when it was found on this machine as it is now.
bool KeptAnswer(const QString &machine, VideoRoad::Renderer &renderer)
{
    const auto settings = ClientSettingsStore::Open();
    if (settings->value(QString::fromLatin1(VideoRoad::kProbeMachineKey)).toString() != machine) {
        return false;
    }
    const QByteArray report = settings->value(QString::fromLatin1(VideoRoad::kProbeReportKey)).toByteArray();
    if (report.isEmpty() || report.size() > VideoRoad::kMaxReportBytes) {
        return false;
    }
    renderer = VideoRoad::ParseReport(report);
    return true;
}

void KeepAnswer(const QString &machine, const QByteArray &report)
{
    const auto settings = ClientSettingsStore::Open();
    settings->setValue(QString::fromLatin1(VideoRoad::kProbeMachineKey), machine);
    settings->setValue(QString::fromLatin1(VideoRoad::kProbeReportKey), report);
}

// Runs the probe program and reads its report.
VideoRoad::Renderer RunProbeProgram()
{
    QProcess probe;
    VideoRoad::Renderer renderer;
    if (!StartProbeProgram(probe, renderer.error)) {
        return renderer;
    }
    return FinishProbeProgram(probe, VideoRoad::kProbeTimeoutMs);
}

// The platform the application object will take: its environment's choice.
bool PlatformHasNoGl(const QString &platform)
{
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

// What the early probe may take before the application object goes ahead without it.
constexpr int kEarlyWaitMs = 5000;

}  // namespace VideoRoadFile

class VideoRoad::Private
{
public:
    std::mutex lock;
    // The probe started as the program began (StartEarly), until DecideBeforeApplication.
    std::unique_ptr<QProcess> early;
    QString earlyError;
    // What the machine looks like to the probe (MachineKey) when StartEarly ran, and whether the
    // answer kept from an earlier start on it was taken instead of running the probe.
    QString machine;
    bool kept = false;
    Renderer keptRenderer;
    bool rasterOnly = false;
    std::condition_variable done;
    bool started = false;
    bool decided = false;
    bool probed = false;
    Renderer renderer;
    Decision decision;
    std::thread worker;
};

VideoRoad::VideoRoad() : d(new Private)
{
}

VideoRoad *VideoRoad::Instance()
{
    // Made once and never freed: a probe may still run on its worker when the process ends.
    static VideoRoad *instance = [] {
        auto *road = new VideoRoad();
        if (QCoreApplication *app = QCoreApplication::instance()) {
            road->moveToThread(app->thread());
        }
        // At the process's end the worker of a finished probe is joined; one still probing is
        // let go, so that the end never waits for a probe.
        std::atexit([] {
            VideoRoad *road = Instance();
            std::unique_lock<std::mutex> locker(road->d->lock);
            const bool finished = road->d->decided;
            locker.unlock();
            if (road->d->worker.joinable()) {
                if (finished) {
                    road->d->worker.join();
                } else {
                    road->d->worker.detach();
                }
            }
        });
        return road;
    }();
    return instance;
}

VideoRoad::Mode VideoRoad::StoredMode()
{
    const int mode =
        ClientSettingsStore::Open()->value(QString::fromLatin1(kModeKey), int(MODE_AUTO)).toInt();
    return mode == MODE_OPENGL ? MODE_OPENGL : mode == MODE_CPU ? MODE_CPU : MODE_AUTO;
}

void VideoRoad::Prepare()
{
    std::lock_guard<std::mutex> locker(d->lock);
    if (d->started) {
        return;
    }
    d->started = true;
    const Mode mode = StoredMode();
    const QString platform = QGuiApplication::platformName();
    // A probe put in by a test or benchmark answers for any platform.
    const bool noGl =
        !VideoRoadFile::ProbeOverride() && (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ||
                                            VideoRoadFile::PlatformHasNoGl(platform));
    if (mode == MODE_CPU || noGl) {
        // Nothing to find out: the decision is made here, on the caller's thread.
        if (noGl) {
            d->renderer = Renderer();
            d->renderer.error = QStringLiteral("the \"%1\" platform has no OpenGL").arg(platform);
            d->probed = true;
        }
        d->decision = Choose(mode, d->renderer, d->rasterOnly);
        d->decided = true;
        d->done.notify_all();
        VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_NOTICE, "%s", qPrintable(Describe(d->decision)));
        QMetaObject::invokeMethod(this, &VideoRoad::SigDecided, Qt::QueuedConnection);
        return;
    }
    d->worker = std::thread([this] {
        const Renderer renderer = VideoRoadFile::ProbeOverride() ? VideoRoadFile::ProbeOverride()()
                                                                 : VideoRoadFile::RunProbeProgram();
        // The mode as it is now: the user may have changed it while the probe ran.
        const Mode now = StoredMode();
        {
            std::lock_guard<std::mutex> locker(d->lock);
            d->renderer = renderer;
            d->probed = true;
            d->decision = Choose(now, renderer, d->rasterOnly);
            d->decided = true;
            VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_NOTICE, "%s", qPrintable(Describe(d->decision)));
        }
        d->done.notify_all();
        QMetaObject::invokeMethod(this, &VideoRoad::SigDecided, Qt::QueuedConnection);
    });
}

VideoRoad::Decision VideoRoad::Get()
{
    Prepare();
    std::unique_lock<std::mutex> locker(d->lock);
    d->done.wait(locker, [this] { return d->decided; });
    return d->decision;
}

void VideoRoad::StartEarly()
{
    VideoRoad *road = Instance();
    std::lock_guard<std::mutex> locker(road->d->lock);
    // The platform first: where it has no OpenGL, neither the stored mode nor what the machine
    // looks like matters, and the client settings are left unread.
    if (road->d->started || road->d->early ||
        VideoRoadFile::PlatformHasNoGl(qEnvironmentVariable("QT_QPA_PLATFORM")) || StoredMode() == MODE_CPU) {
        return;
    }
    road->d->machine = MachineKey();
    if (VideoRoadFile::KeptAnswer(road->d->machine, road->d->keptRenderer)) {
        road->d->kept = true;
        return;
    }
    road->d->early.reset(new QProcess());
    if (!VideoRoadFile::StartProbeProgram(*road->d->early, road->d->earlyError)) {
        road->d->early.reset();
    }
}

void VideoRoad::DecideBeforeApplication()
{
    VideoRoad *road = Instance();
    std::unique_lock<std::mutex> locker(road->d->lock);
    if (road->d->started) {
        return;
    }
    const Mode mode = StoredMode();
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    Renderer renderer;
    if (VideoRoadFile::PlatformHasNoGl(platform)) {
        renderer.error = QStringLiteral("the \"%1\" platform has no OpenGL").arg(platform);
    } else if (road->d->kept) {
        renderer = road->d->keptRenderer;
    } else if (road->d->early) {
        QByteArray answer;
        renderer = VideoRoadFile::FinishProbeProgram(*road->d->early, VideoRoadFile::kEarlyWaitMs, &answer);
        if (!answer.isEmpty()) {
            VideoRoadFile::KeepAnswer(road->d->machine, answer);
        }
    } else if (mode != MODE_CPU) {
        renderer.error = road->d->earlyError.isEmpty() ? QStringLiteral("the probe program did not run")
                                                       : road->d->earlyError;
    }
    road->d->early.reset();
    road->d->renderer = renderer;
    road->d->probed = mode != MODE_CPU;
    road->d->decision = Choose(mode, renderer);
    road->d->started = true;
    road->d->decided = true;
    if (road->d->decision.road == ROAD_CPU) {
        QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, true);
        road->d->rasterOnly = true;
    }
    VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_NOTICE, "%s%s", qPrintable(Describe(road->d->decision)),
             road->d->kept ? " (the renderer as the probe found it at an earlier start on this machine)"
                           : "");
    locker.unlock();
    road->d->done.notify_all();
}

QString VideoRoad::MachineKey()
{
    QStringList parts;
    // The session and what steers the OpenGL libraries' choice of a driver.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LIBGL_ALWAYS_SOFTWARE",
                             "GALLIUM_DRIVER", "MESA_LOADER_DRIVER_OVERRIDE", "__GLX_VENDOR_LIBRARY_NAME",
                             "LIBGL_DRIVERS_PATH", "LD_LIBRARY_PATH"}) {
        parts << QString::fromLatin1(name) + QLatin1Char('=') + qEnvironmentVariable(name);
    }
    const auto stamp = [](const QFileInfo &file) {
        return file.fileName() + QLatin1Char(' ') + QString::number(file.size()) + QLatin1Char(' ') +
               QString::number(file.lastModified().toMSecsSinceEpoch());
    };
    // The graphics devices, by vendor and model.
    const QDir drm(QStringLiteral("/sys/class/drm"));
    const QStringList cards = drm.entryList({QStringLiteral("card*"), QStringLiteral("renderD*")},
                                            QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &card : cards) {
        QString line = card;
        for (const char *field : {"vendor", "device"}) {
            QFile file(drm.filePath(card + QStringLiteral("/device/") + QLatin1String(field)));
            if (file.open(QIODevice::ReadOnly)) {
                line += QLatin1Char(' ') + QString::fromLatin1(file.read(16).trimmed());
            }
        }
        parts << line;
    }
    // The OpenGL libraries and drivers a context would load, by size and time (an installed or
    // updated driver changes them), and the probe program itself.
    for (const QString &folder : {QStringLiteral("/usr/lib/x86_64-linux-gnu"), QStringLiteral("/usr/lib64"),
                                  QStringLiteral("/usr/lib"), QStringLiteral("/usr/local/lib")}) {
        const QDir dir(folder);
        if (!dir.exists()) {
            continue;
        }
        const QStringList libraries = {QStringLiteral("libGL.so*"), QStringLiteral("libGLX*.so*"),
                                       QStringLiteral("libEGL*.so*")};
        for (const QFileInfo &file : dir.entryInfoList(libraries, QDir::Files, QDir::Name)) {
            parts << stamp(file);
        }
        const QFileInfo drivers(dir.filePath(QStringLiteral("dri")));
        if (drivers.isDir()) {
            parts << folder + QLatin1Char(' ') + stamp(drivers);
        }
    }
    const QString probe = ProbeProgramPath();
    if (!probe.isEmpty()) {
        parts << stamp(QFileInfo(probe));
    }
    return parts.join(QLatin1Char('\n'));
}

QStringList VideoRoad::ApplicationArguments()
{
    VideoRoad *road = Instance();
    std::lock_guard<std::mutex> locker(road->d->lock);
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!road->d->decided || road->d->rasterOnly || road->d->decision.road != ROAD_OPENGL ||
        road->d->decision.renderer.visual.isEmpty() ||
        (!platform.isEmpty() && platform != QLatin1String("xcb"))) {
        return QStringList();
    }
    return {QStringLiteral("-visual"), road->d->decision.renderer.visual};
}

bool VideoRoad::IsRasterOnly() const
{
    std::lock_guard<std::mutex> locker(d->lock);
    return d->rasterOnly;
}

bool VideoRoad::TookKeptAnswer() const
{
    std::lock_guard<std::mutex> locker(d->lock);
    return d->kept;
}

bool VideoRoad::IsDecided() const
{
    std::lock_guard<std::mutex> locker(d->lock);
    return d->decided;
}

void VideoRoad::Reconsider()
{
    std::unique_lock<std::mutex> locker(d->lock);
    if (!d->started) {
        return;
    }
    const Mode mode = StoredMode();
    if (!d->probed && mode != MODE_CPU) {
        // Never probed (the CPU was chosen until now): find out from scratch.
        if (!d->decided) {
            return;
        }
        d->started = false;
        d->decided = false;
        locker.unlock();
        if (d->worker.joinable()) {
            d->worker.join();
        }
        Prepare();
        return;
    }
    d->decision = Choose(mode, d->renderer, d->rasterOnly);
    d->decided = true;
    VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_NOTICE, "%s", qPrintable(Describe(d->decision)));
    locker.unlock();
    d->done.notify_all();
    QMetaObject::invokeMethod(this, &VideoRoad::SigDecided, Qt::QueuedConnection);
}

VideoRoad::Decision VideoRoad::Choose(Mode mode, const Renderer &renderer, bool rasterOnly)
{
    Decision decision;
    decision.mode = mode;
    decision.renderer = renderer;
    if (mode == MODE_CPU) {
        decision.road = ROAD_CPU;
        decision.reason = REASON_CHOSEN_CPU;
    } else if (!renderer.usable) {
        decision.road = ROAD_CPU;
        decision.reason = REASON_NO_OPENGL;
    } else if (mode == MODE_OPENGL) {
        decision.road = ROAD_OPENGL;
        decision.reason = REASON_CHOSEN_GL;
    } else {
        // The window system's word first; a renderer it says nothing of is judged by its name.
        const bool software =
            renderer.accelerated == 0 || (renderer.accelerated < 0 && IsSoftwareName(renderer.name));
        decision.road = software ? ROAD_CPU : ROAD_OPENGL;
        decision.reason = software ? REASON_SOFTWARE : REASON_DEVICE;
    }
    if (rasterOnly && decision.road == ROAD_OPENGL) {
        decision.road = ROAD_CPU;
        decision.reason = REASON_NEXT_START;
    }
    return decision;
}

bool VideoRoad::IsSoftwareName(const QString &renderer)
{
    // Mesa's rasterisers (llvmpipe, softpipe, the old swrast "Software Rasterizer", lavapipe
    // under zink), Google's SwiftShader and Windows' basic render driver (under D3D12 in WSL).
    static const QRegularExpression software(
        QStringLiteral("llvmpipe|softpipe|software rasterizer|\\bswrast\\b|lavapipe|swiftshader|"
                       "basic render driver"),
        QRegularExpression::CaseInsensitiveOption);
    return renderer.trimmed().isEmpty() || software.match(renderer).hasMatch();
}

VideoRoad::Renderer VideoRoad::ParseReport(const QByteArray &report)
{
    Renderer renderer;
    bool context = false;
    bool shaders = false;
    bool framebuffers = false;
    for (const QByteArray &line : report.split('\n')) {
        const int equals = line.indexOf('=');
        if (equals <= 0) {
            continue;
        }
        const QByteArray key = line.left(equals).trimmed();
        const QString value = QString::fromUtf8(line.mid(equals + 1)).trimmed();
        if (key == "context") {
            context = value == QLatin1String("1");
        } else if (key == "shaders") {
            shaders = value == QLatin1String("1");
        } else if (key == "framebuffers") {
            framebuffers = value == QLatin1String("1");
        } else if (key == "renderer") {
            renderer.name = value.left(200);
        } else if (key == "accelerated") {
            renderer.accelerated = value == QLatin1String("1") ? 1 : value == QLatin1String("0") ? 0 : -1;
        } else if (key == "visual") {
            static const QRegularExpression id(QStringLiteral("^0x[0-9a-fA-F]{1,8}$"));
            renderer.visual = id.match(value).hasMatch() ? value.toLower() : QString();
        } else if (key == "error") {
            renderer.error = value.left(200);
        }
    }
    renderer.usable = context && shaders && framebuffers;
    if (!renderer.usable && renderer.error.isEmpty()) {
        renderer.error =
            !context ? QStringLiteral("no OpenGL context could be made")
                     : QStringLiteral("the OpenGL context has no shader programs or framebuffer objects");
    }
    return renderer;
}

QString VideoRoad::Describe(const Decision &decision)
{
    const QString name =
        decision.renderer.name.isEmpty() ? QStringLiteral("unknown") : decision.renderer.name;
    switch (decision.reason) {
        case REASON_DEVICE:
            return QStringLiteral("Video drawn with OpenGL: renderer [%1] is a graphics device").arg(name);
        case REASON_SOFTWARE:
            return QStringLiteral("Video drawn by the CPU: OpenGL renderer [%1] is a software rasteriser")
                .arg(name);
        case REASON_CHOSEN_GL:
            return QStringLiteral("Video drawn with OpenGL, as the client settings ask: renderer [%1]")
                .arg(name);
        case REASON_CHOSEN_CPU:
            return QStringLiteral("Video drawn by the CPU, as the client settings ask");
        case REASON_NEXT_START:
            return QStringLiteral(
                       "Video drawn by the CPU until the client starts again: renderer [%1] would draw "
                       "with OpenGL, this run's windows are raster only")
                .arg(name);
        case REASON_NO_OPENGL:
        default:
            return QStringLiteral("Video drawn by the CPU: no usable OpenGL (%1)")
                .arg(decision.renderer.error.isEmpty() ? QStringLiteral("unknown") : decision.renderer.error);
    }
}

QString VideoRoad::ProbeProgramPath()
{
    // Before the application object: the running program's own folder.
    const QString folder =
        QCoreApplication::instance()
            ? QCoreApplication::applicationDirPath()
            : QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
    for (const QString &candidate : {folder + QLatin1Char('/') + QLatin1String(kProbeProgram),
                                     folder + QStringLiteral("/../bin/") + QLatin1String(kProbeProgram)}) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.isExecutable()) {
            return info.absoluteFilePath();
        }
    }
    return QString();
}

void VideoRoad::SetProbe(std::function<Renderer()> probe)
{
    VideoRoad *road = Instance();
    std::unique_lock<std::mutex> locker(road->d->lock);
    // A probe still running finishes first: its report would land after the reset.
    while (road->d->started && !road->d->decided) {
        road->d->done.wait(locker);
    }
    locker.unlock();
    if (road->d->worker.joinable()) {
        road->d->worker.join();
    }
    locker.lock();
    VideoRoadFile::ProbeOverride() = std::move(probe);
    road->d->started = false;
    road->d->decided = false;
    road->d->probed = false;
    road->d->renderer = Renderer();
    road->d->decision = Decision();
}
