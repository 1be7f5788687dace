#include "apps/appcenter/ImagePreviewWidget.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

#include "apps/appcenter/PointButton.h"
#include "apps/appcenter/ScreenshotGetter.h"
#include "core/DpiUtils.h"
#include "core/JournalSender.h"
#include "desktop/ImageGetter.h"
#include "strings/StrTable.h"

ImagePreviewWidget::ImagePreviewWidget(QWidget *parent) : QWidget(parent)
{
    setMinimumWidth(529);
    setFixedHeight(364);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    SetBackgroundColor(QStringLiteral("#E3E3E3"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 16, 0, 16);
    column->setSpacing(14);
    m_picture = new QLabel(this);
    m_picture->setFixedSize(kPictureWidth, kPictureHeight);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setWordWrap(true);
    column->addWidget(m_picture, 0, Qt::AlignHCenter);
    auto *rowLine = new QHBoxLayout();
    rowLine->setContentsMargins(0, 0, 0, 0);
    rowLine->addStretch();
    m_row = new QWidget(this);
    m_row->setFixedHeight(9);
    m_rowLayout = new QHBoxLayout(m_row);
    m_rowLayout->setContentsMargins(8, 0, 8, 0);
    m_rowLayout->setSpacing(8);
    rowLine->addWidget(m_row);
    rowLine->addStretch();
    column->addLayout(rowLine);
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    m_getter = new ScreenshotGetter(this);
    connect(m_group, QOverload<int>::of(&QButtonGroup::buttonClicked), this, &ImagePreviewWidget::SlotShowImage);
    connect(m_getter, &ScreenshotGetter::SigImageLoaded, this, &ImagePreviewWidget::SlotImageReady);
}

QString ImagePreviewWidget::ScreenshotUrl(const QString &path, int imageDpr)
{
    QString relative = path;
    relative.replace(QStringLiteral("{0}"), QString::number(imageDpr) + QLatin1Char('x'));
    return ImageGetter::GetPathPrefix(0) + QStringLiteral("/webman/3rdparty/Vantory/modules/AppCenter/") + relative;
}

void ImagePreviewWidget::AddImage(const QString &path)
{
    const int id = m_getter->GetImage(ScreenshotUrl(path, DpiUtils::GetImageDpr()));
    auto *point = new PointButton(m_row);
    point->hide();
    if (PointButton *old = m_pending.value(id)) {
        old->deleteLater();
    }
    m_pending.insert(id, point);
}

void ImagePreviewWidget::AddImage(const QStringList &paths)
{
    for (const QString &path : paths) {
        AddImage(path);
    }
}

void ImagePreviewWidget::RemoveAllImages()
{
    m_picture->setPixmap(QPixmap());
    m_picture->setText(QString());
    for (QAbstractButton *button : m_group->buttons()) {
        m_group->removeButton(button);
        m_rowLayout->removeWidget(button);
        button->hide();
        button->deleteLater();
    }
    // Late pictures of the add-on shown before are dropped: their points go with them and a
    // new getter takes the next fetches (the old one aborts its replies as it goes).
    for (PointButton *point : qAsConst(m_pending)) {
        point->deleteLater();
    }
    m_pending.clear();
    if (m_getter) {
        m_getter->deleteLater();
        m_getter->disconnect(this);
    }
    m_getter = new ScreenshotGetter(this);
    connect(m_getter, &ScreenshotGetter::SigImageLoaded, this, &ImagePreviewWidget::SlotImageReady);
}

void ImagePreviewWidget::SetBackgroundColor(const QString &colour)
{
    setStyleSheet(QStringLiteral("ImagePreviewWidget {background-color: %1;}").arg(colour));
}

QList<PointButton *> ImagePreviewWidget::GetPoints() const
{
    QList<PointButton *> points;
    for (int i = 0; i < m_rowLayout->count(); ++i) {
        if (auto *point = qobject_cast<PointButton *>(m_rowLayout->itemAt(i)->widget())) {
            points << point;
        }
    }
    return points;
}

void ImagePreviewWidget::SlotImageReady(int Req, QImage &Image)
{
    PointButton *point = m_pending.take(Req);
    if (!point) {
        VTRY_LOG(LOG_CATEG_ADDONS, LOG_LEVEL_ERROR, "point not existed");
        return;
    }
    const bool first = m_group->buttons().isEmpty();
    point->SetImage(Image);
    point->show();
    m_group->addButton(point);
    m_rowLayout->addWidget(point);
    if (first) {
        point->click();
    }
}

void ImagePreviewWidget::SlotShowImage(int BtnId)
{
    auto *point = qobject_cast<PointButton *>(m_group->button(BtnId));
    if (!point) {
        return;
    }
    const QImage image = point->GetImage();
    if (image.isNull()) {
        // A picture that did not come says so in its place, not as an empty frame.
        m_picture->setPixmap(QPixmap());
        m_picture->setText(StrTable::LoadStr(StrTable::appcenter_screenshot_unavailable));
        return;
    }
    m_picture->setText(QString());
    // Stretched over the whole area, in device pixels so that a 2x picture stays sharp.
    const qreal dpr = m_picture->devicePixelRatioF();
    QPixmap pixmap = QPixmap::fromImage(
        image.scaled(m_picture->size() * dpr, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    pixmap.setDevicePixelRatio(dpr);
    m_picture->setPixmap(pixmap);
}

void ImagePreviewWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
