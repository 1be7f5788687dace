/*
 * Builds the window around one label and a bottom bar, and keeps the grabbed image untouched as
 * the source for both display and saving. Each resize of the label comes through the event filter,
 * which scales a fresh pixmap from that image. Save writes the full-size image rather than the
 * scaled pixmap; Cancel and the window's close button just close.
 */
#include "desktop/ImageMsgWidget.h"

#include <QEvent>
#include <QLabel>
#include <QtMath>

#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/window/BorvBottomBar.h"

ImageMsgWidget::ImageMsgWidget(const QImage &picture, const QString &filePath)
    : BorvBaseWindow(WINDOW_MARGIN_NORMAL, nullptr), m_image(picture), m_filePath(filePath)
{
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::SNAPSHOT, SKIN_SNAPSHOT::SCREENSHOT_WIN_MIN_SIZE));
    setAttribute(Qt::WA_DeleteOnClose);
    SetTitle(StrTable::LoadStr(StrTable::vtry_common_common_snapshot));
    SetWindowFlag(GetWindowFlag() | WINDOW_FLAG_SCREEN_MASK | WINDOW_FLAG_FIXED_POS, true);

    m_picture = new QLabel(GetContent());
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setStyleSheet(QStringLiteral("QLabel{border: 1px solid #000000; background-color: #000000;}"));
    m_picture->setMinimumSize(1, 1);
    // With the Ignored policy and the 1 x 1 minimum, the pixmap's size has no say in the layout.
    // Otherwise each scaled pixmap would raise the label's minimum size and the window could not
    // be made smaller again.
    m_picture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_picture->installEventFilter(this);
    AddSpacing(12);
    AddContent(m_picture);
    AddSpacing(12);
    m_bottomBar = new BorvBottomBar(this);
    m_bottomBar->AddRight(BOTTOM_BTN_CANCEL);
    m_bottomBar->AddRight(BOTTOM_BTN_SAVE);
    BorvBaseButton *cancel = m_bottomBar->GetButton(BOTTOM_BTN_CANCEL);
    BorvBaseButton *save = m_bottomBar->GetButton(BOTTOM_BTN_SAVE);
    AddBottom(m_bottomBar);
    connect(save, &QPushButton::clicked, this, &ImageMsgWidget::SlotSave);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
}

bool ImageMsgWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_picture && event->type() == QEvent::Resize && !m_image.isNull()) {
        // The target is in device pixels: a 400 x 300 label at ratio 2 gives 800 x 600, into which
        // a 1920 x 1080 picture fits as 800 x 450.
        const qreal ratio = m_image.devicePixelRatio();
        const QSize target(qRound(m_picture->width() * ratio), qRound(m_picture->height() * ratio));
        m_picture->setPixmap(
            QPixmap::fromImage(m_image.scaled(target, Qt::KeepAspectRatio, Qt::FastTransformation)));
    }
    return BorvBaseWindow::eventFilter(watched, event);
}

void ImageMsgWidget::showEvent(QShowEvent *event)
{
    BorvBaseWindow::showEvent(event);
    SetFocus(true);
}

void ImageMsgWidget::SlotSave()
{
    // The window closes only after a successful write, as closing also deletes it and the picture
    // with it.
    if (m_image.save(m_filePath, "PNG")) {
        close();
        return;
    }
    m_bottomBar->SlotShowWarning(StrTable::LoadStr(StrTable::vtry_common_save_file_failed), 5000);
}
