#include "login/ui/LoginLogo.h"

#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QThreadPool>

#include <atomic>
#include <future>

// Who reads the image: the pool thread, or the first paint if it comes before the pool thread
// has begun.
struct LoginLogo::Read
{
    explicit Read(QString imagePath) : path(std::move(imagePath)), image(done.get_future()) {}
    // True once a reader has taken the read.
    bool Claim() { return !claimed.exchange(true); }

    const QString path;
    std::atomic<bool> claimed{false};
    std::promise<QImage> done;
    std::future<QImage> image;
};

LoginLogo::LoginLogo(const QString &imagePath, QWidget *parent)
    : QWidget(parent), m_read(std::make_shared<Read>(imagePath))
{
    std::shared_ptr<Read> read = m_read;
    QThreadPool::globalInstance()->start([read] {
        if (read->Claim()) {
            read->done.set_value(QImageReader(read->path).read());
        }
    });
}

LoginLogo::~LoginLogo() = default;

void LoginLogo::paintEvent(QPaintEvent *)
{
    if (m_read) {
        const QImage image = m_read->Claim() ? QImageReader(m_read->path).read() : m_read->image.get();
        m_read.reset();
        m_icon = QIcon(QPixmap::fromImage(image));
    }
    QPainter painter(this);
    m_icon.paint(&painter, rect(), Qt::AlignCenter);
}
