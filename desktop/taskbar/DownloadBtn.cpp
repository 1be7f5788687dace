/*
 * Turns the download manager's signals into one dynamic property, which selects the style rules
 * and is what IsDownloading reads. Start and Stop change that property, the movie and the label
 * together, so they should be used rather than setting one of these alone. Stopping leaves the
 * button visible; hiding it is decided when the download list is destroyed.
 */
#include "desktop/taskbar/DownloadBtn.h"

#include <QLabel>
#include <QMovie>
#include <QStyle>

#include "core/DpiUtils.h"
#include "desktop/download/DownloadHistoryDialog.h"
#include "desktop/download/DownloadHistoryWidget.h"
#include "desktop/download/FileDownloadMgr.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/Repolish.h"

namespace DownloadBtnFile {
// Used both to set the property and to build the style selectors, which must agree on the name.
const char *const kProperty = "FileDownloading";
}  // namespace DownloadBtnFile

using namespace DownloadBtnFile;

DownloadBtn::DownloadBtn(QWidget *parent)
    : TaskbarBaseBtn(parent, 44, StrTable::edge_storage_download_list, QString(), BTN_TYPE_DOWNLOAD)
{
    setCheckable(false);
    const QString path = DpiUtils::GetImageDprReplacedPath(
        GetSkinInstance()->GetPath(SKIN_MODULE::TASKBAR, SKIN_TASKBAR::BTN_DOWNLOAD_ANIME), 0);
    m_movie = new QMovie(path, QByteArray(), this);
    m_label = new QLabel(this);
    m_label->setMovie(m_movie);
    // Loads the first frame so that its size can be read before the movie has ever run.
    m_movie->jumpToFrame(0);
    const QImage frame = m_movie->currentImage();
    // The frames of the 2x image set carry no ratio of their own: they are drawn scaled into the
    // label at their size in device-independent pixels.
    const qreal dpr = frame.devicePixelRatio() > 1.0 ? frame.devicePixelRatio() : DpiUtils::GetImageDpr();
    if (!frame.isNull()) {
        // A frame of 48 x 48 pixels at ratio 2 gives a label of 24 x 24.
        m_label->setFixedSize((QSizeF(frame.size()) / dpr).toSize());
        m_label->setScaledContents(true);
    }
    m_label->hide();
    // Set before styling: a selector asking for "false" does not match a property that does not
    // exist.
    setProperty(kProperty, false);
    ApplyStyle();
    hide();
    if (FileDownloadMgr *downloads = FileDownloadMgr::GetInstance()) {
        connect(downloads, &FileDownloadMgr::SigNewTaskCreated, this, &DownloadBtn::ShowDownloadButton);
        connect(downloads, &FileDownloadMgr::SigAllNonPausedTaskFinished, this,
                &DownloadBtn::StopDownloadButtonAnimation);
    }
}

void DownloadBtn::ApplyStyle()
{
    // The icon template applies only while nothing downloads; the animation covers the button
    // otherwise.
    QString icon = IconStyle(QStringLiteral("download"));
    // Each QPushButton in the template becomes QPushButton[FileDownloading="false"], so its rules
    // drop out while the property is true.
    icon.replace(QLatin1String("QPushButton"),
                 QStringLiteral("QPushButton[%1=\"false\"]").arg(QLatin1String(kProperty)));
    setStyleSheet(QStringLiteral("QPushButton{border: 0px; padding: 0px; outline: none;}"
                                 "QPushButton[%1=\"true\"]{background-image: none;}")
                      .arg(QLatin1String(kProperty)) +
                  icon + QStringLiteral("QLabel{border: 0px; padding: 0px; outline: none;}"));
}

bool DownloadBtn::IsDownloading() const
{
    return property(kProperty).toBool();
}

void DownloadBtn::Start()
{
    setProperty(kProperty, true);
    // Qt does not re-evaluate property selectors when a property changes; the new value shows
    // after a repolish.
    RepolishIfPolished(this);
    m_movie->start();
    m_label->show();
}

void DownloadBtn::Stop()
{
    setProperty(kProperty, false);
    RepolishIfPolished(this);
    m_movie->stop();
    m_label->hide();
}

void DownloadBtn::ShowDownloadButton()
{
    show();
    Start();
}

void DownloadBtn::StopDownloadButtonAnimation()
{
    Stop();
}

void DownloadBtn::SlotClicked(bool)
{
    if (QWidget *list = DownloadHistoryWidget::ShowAndRaise()) {
        // Showing the same list again must not add a second connection.
        connect(list, &QObject::destroyed, this, &DownloadBtn::SlotCheckToHideButton, Qt::UniqueConnection);
    }
}

void DownloadBtn::SlotCheckToHideButton()
{
    FileDownloadMgr *downloads = FileDownloadMgr::GetInstance();
    // Unfinished tasks keep the button in place, so the list can still be reached from it.
    if (!downloads || downloads->UncompletedTaskNumber() == 0) {
        hide();
    }
}

void DownloadBtn::resizeEvent(QResizeEvent *event)
{
    TaskbarBaseBtn::resizeEvent(event);
    // Centres the label: 24 px wide in a 44 px button, it starts at x = 10.
    m_label->move((width() - m_label->width()) / 2, (height() - m_label->height()) / 2);
}
