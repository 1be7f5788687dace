/*
 * Measures the display's pixel ratios once, when the single instance is built, and uses them to
 * pick image folders and scale pixmaps. The application object must exist before CreateInstance,
 * because the constructor asks it for the ratios. Style sheets and image paths carry a placeholder
 * that is replaced by the chosen image ratio. Ratios of video-output devices live apart from the
 * instance, in a table guarded by a lock.
 */
#include "core/DpiInfo.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QFile>
#include <QGuiApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QScreen>
#include <cmath>

#include "core/JournalSender.h"

namespace DpiInfoFile {
// A local static is built on first use, so the lock and the table work whatever order global
// objects are initialised in.
QMutex &VoDevLock()
{
    static QMutex lock;
    return lock;
}
QMap<int, double> &VoDevTable()
{
    static QMap<int, double> table;
    return table;
}
// The slash belongs to the placeholder, so a "%x" without one is left alone.
const QString kPlaceholder = QStringLiteral("%x/");
}  // namespace DpiInfoFile

DpiInfo *DpiInfo::s_instance = nullptr;

void DpiInfo::CreateInstance()
{
    if (!s_instance) {
        s_instance = new DpiInfo();
    }
}

DpiInfo *DpiInfo::GetInstance()
{
    // Null before CreateInstance and again after FreeInstance.
    return s_instance;
}

void DpiInfo::FreeInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

DpiInfo::DpiInfo()
{
    // QApplication is tested first because it is also a QGuiApplication and would match the second
    // branch.
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        m_dpr = QApplication::desktop()->devicePixelRatioF();
    } else if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        m_dpr = gui->devicePixelRatio();
    }
    m_imageDpr = ImageDprForRatio(m_dpr);
    // qGuiApp would cast a plain QCoreApplication: ask what the application is.
    QScreen *screen =
        qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
    if (screen) {
        // The platform screen's own ratio: Qt's value without the scale factor we set at start-up.
        const double appliedFactor = EnvironmentScaleFactor();
        // Example: a platform ratio of 2 under QT_SCALE_FACTOR=1.5 is reported by Qt as 3, and 3 /
        // 1.5 gives back 2.
        m_screenDpr = screen->devicePixelRatio() / (appliedFactor > 0.0 ? appliedFactor : 1.0);
        // Pixel density as the platform derives it: logical DPI in steps of 96, at least 1.
        m_pixelDensity = std::max(1.0, std::round(screen->logicalDotsPerInch() / 96.0));
    }
}

// Returns 0 when the variable is unset, not a number or not positive; the constructor then divides
// by 1.
double DpiInfo::EnvironmentScaleFactor()
{
    bool ok = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok && factor > 0.0 ? factor : 0.0;
}

bool DpiInfo::IsDprInt() const
{
    return std::floor(m_dpr) == m_dpr;
}

int DpiInfo::ImageDprForRatio(double ratio)
{
    // Images come in 1x and 2x only: 1.0 gives 1, while 1.25 and 3.0 both give 2.
    return std::ceil(ratio) > 1.0 ? 2 : 1;
}

int DpiInfo::GetScaleFactor(double ratio, double density)
{
    // A ratio that is not a positive number would divide by zero below; measure as 1x.
    if (!std::isfinite(ratio) || ratio <= 0.0) {
        ratio = 1.0;
    }
    if (!std::isfinite(density)) {
        density = 1.0;
    }
    const double n = std::round(density);  // halves away from zero
    const double upper = std::floor(2.0 / ratio);
    const double lower = std::ceil(1.0 / ratio);
    // The density is held between the bounds, so ratio 1 with density 3 gives 2. The lower bound
    // is applied last and wins when the two cross: ratio 3 has upper 0 and lower 1, giving 1.
    return static_cast<int>(std::max(lower, std::min(n, upper)));
}

int DpiInfo::GetPlatformScaleFactor() const
{
    return GetScaleFactor(m_screenDpr, m_pixelDensity);
}

void DpiInfo::ReplaceDprPlaceholder(QString &path, int ratio)
{
    // Every occurrence is replaced: with ratio 2, "img/%x/a.png" becomes "img/2x/a.png".
    path.replace(DpiInfoFile::kPlaceholder, QString::number(ratio) + QStringLiteral("x/"), Qt::CaseSensitive);
}

void DpiInfo::ReplaceImageDprPath(QString &path, int ratio) const
{
    // A ratio of 0 stands for the one measured at construction.
    ReplaceDprPlaceholder(path, ratio == 0 ? m_imageDpr : ratio);
}

QString DpiInfo::GetImageDprReplacedPath(const QString &path, int ratio) const
{
    QString copy = path;
    ReplaceImageDprPath(copy, ratio);
    return copy;
}

QString DpiInfo::LoadQssStyleSheet(const QString &path) const
{
    return LoadQssStyleSheetFor(path, m_imageDpr);
}

QString DpiInfo::LoadQssStyleSheetFor(const QString &path, int imageRatio)
{
    // An unreadable file arrives here as an empty text and stays empty.
    QString text = ReadQssStyleSheet(path);
    ReplaceDprPlaceholder(text, imageRatio);
    return text;
}

QString DpiInfo::ReadQssStyleSheet(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Failed to open file \"%s\"", path.toUtf8().constData());
        return QString();
    }
    QByteArray data = file.readAll();
    file.close();
    // The text ends at the first NUL byte, as a C string would.
    const int nul = data.indexOf('\0');
    if (nul >= 0) {
        data.truncate(nul);
    }
    return QString::fromUtf8(data);
}

QPixmap DpiInfo::ScalePixmap(const QPixmap &image, QSize size)
{
    QSize target = image.size();
    // The size is in logical pixels and is multiplied by the image's own ratio: 20 x 20 at ratio 2
    // aims for 40 x 40. A negative width or height, as in a default QSize, keeps the image's size.
    if (size.width() >= 0 && size.height() >= 0) {
        const double dpr = image.devicePixelRatioF();
        target = QSize(static_cast<int>(std::lround(size.width() * dpr)),
                       static_cast<int>(std::lround(size.height() * dpr)));
    }
    if (image.isNull()) {
        return QPixmap();
    }
    // The target is a box to fit into: a 100 x 50 image aimed at 40 x 40 comes out as 40 x 20.
    return image.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QPixmap DpiInfo::GetScaledPixmap(const QString &path, QSize size) const
{
    return ScalePixmap(QPixmap(GetImageDprReplacedPath(path, 0)), size);
}

void DpiInfo::SetVoDevDpr(int device, double ratio)
{
    // The lock lets any thread set or read a ratio; a second call for the same device replaces the
    // first.
    QMutexLocker locker(&DpiInfoFile::VoDevLock());
    DpiInfoFile::VoDevTable().insert(device, ratio);
}

double DpiInfo::GetVoDevDpr(int device)
{
    QMutexLocker locker(&DpiInfoFile::VoDevLock());
    // A device with no stored ratio counts as 1.0, and asking for it adds no entry.
    return DpiInfoFile::VoDevTable().value(device, 1.0);
}
