#include "login/ui/LoginImageRead.h"

#include <QFile>
#include <QPainter>
#include <QThreadPool>
#include <QtMath>

#include <atomic>
#include <future>

#include "core/ImageFileRead.h"
#include "platform/CpuAway.h"

namespace LoginImageReadFile {
// The "@Nx" file for a pixel ratio, and its ratio (1 when there is none).
QString AtNxPath(const QString &path, qreal pixelRatio, qreal *fileRatio)
{
    *fileRatio = 1.0;
    if (pixelRatio <= 1.0) {
        return path;
    }
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const int at = dot < 0 ? path.size() : dot;
    QString atNx = path;
    atNx.insert(at, QLatin1String("@2x"));
    for (int n = qMin(qCeil(pixelRatio), 9); n > 1; --n) {
        atNx[at + 1] = QLatin1Char(char('0' + n));
        if (QFile::exists(atNx)) {
            *fileRatio = n;
            return atNx;
        }
    }
    return path;
}
}  // namespace LoginImageReadFile

struct LoginImageRead::State
{
    State(const QString &imagePath, qreal pixelRatio, const QColor &underColor)
        : under(underColor), image(done.get_future())
    {
        path = LoginImageReadFile::AtNxPath(imagePath, pixelRatio, &ratio);
    }
    QImage Read() const
    {
        QImage read = ImageFileRead::Read(path);
        if (under.isValid() && !read.isNull()) {
            // Blended once here as a painter would blend it on the colour, pixel for pixel.
            QImage laid(read.size(), QImage::Format_RGB32);
            laid.setDevicePixelRatio(read.devicePixelRatio());
            laid.fill(under.rgb());
            QPainter painter(&laid);
            painter.drawImage(QPointF(0, 0), read);
            painter.end();
            read = laid;
        }
        read.setDevicePixelRatio(ratio);
        return read;
    }
    // True for the one reader that takes the read: the pool thread or Take.
    bool Claim() { return !claimed.exchange(true); }

    QString path;
    qreal ratio = 1.0;
    QColor under;
    std::atomic<bool> claimed{false};
    std::promise<QImage> done;
    std::future<QImage> image;
};

LoginImageRead::LoginImageRead(const QString &path, qreal pixelRatio, const QColor &under)
    : m_state(std::make_shared<State>(path, pixelRatio, under))
{
    std::shared_ptr<State> state = m_state;
    const int starterCpu = CpuAway::Here();
    QThreadPool::globalInstance()->start([state, starterCpu] {
        CpuAway away(starterCpu);
        if (state->Claim()) {
            state->done.set_value(state->Read());
        }
    });
}

LoginImageRead::~LoginImageRead() = default;

QImage LoginImageRead::Take()
{
    return m_state->Claim() ? m_state->Read() : m_state->image.get();
}
