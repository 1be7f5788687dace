// Gallery section "Clip download": the download window of one recording in its three modes
// (default, clip, timeline), the last one with the range chosen and an illegal end.

#include <QGridLayout>

#include "GallerySection.h"
#include "apps/recording/BorvClipsDownloadWidget.h"
#include "apps/recording/BorvDateTimeFieldWidget.h"
#include "store/GlobalStore.h"
#include "widget/button/BorvRadioButton.h"

namespace ClipDownloadSectionFile {

// Shows the same one-hour recording (1700000000 to 1700003600) in three separate download windows
// on one grid. Recording describes it afresh for each window; the page switches the mode, ticks
// the range radio where a range is wanted, and lets Embed turn the window into a child of the
// page. The global store is initialised before the first window is created.
DownloadInfo Recording()
{
    DownloadInfo info;
    info.m_FileType = DOWNLOAD_FILE_RECORDING;
    info.m_FileName = QStringLiteral("Front door.mp4");
    info.m_JsonParams["StartTime"] = 1700000000;
    info.m_JsonParams["StopTime"] = 1700003600;
    info.m_JsonParams["FilePrefix"] = "Front door";
    return info;
}

QWidget *Embed(QWidget *window, QWidget *page)
{
    window->setParent(page);
    // Clearing the window flags keeps the window inside the page; the change hides it, so show()
    // must follow.
    window->setWindowFlags(Qt::Widget);
    window->show();
    return window;
}

QWidget *ClipDownloadPage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    grid->setSpacing(24);
    grid->addWidget(Embed(new BorvClipsDownloadWidget(Recording(), REC_EVENT_RECORDING, 0), page), 0, 0);
    auto *clip = new BorvClipsDownloadWidget(Recording(), REC_EVENT_RECORDING, 0);
    clip->SetClipMode();
    clip->GetRangeRadio()->setChecked(true);
    grid->addWidget(Embed(clip, page), 0, 1);
    auto *timeline = new BorvClipsDownloadWidget(Recording(), REC_EVENT_RECORDING, 0);
    timeline->SetTimelineMode();
    timeline->GetRangeRadio()->setChecked(true);
    // Five seconds after the recording's StartTime of 1700000000. The range check is called by
    // hand afterwards, so it judges this end and not the earlier one.
    timeline->GetEndField()->SetTimestamp(1700000005);
    timeline->SlotValidTmRange();
    grid->addWidget(Embed(timeline, page), 1, 0);
    return page;
}

}  // namespace ClipDownloadSectionFile

static const GallerySection kClipDownload(QStringLiteral("Clip download"), &ClipDownloadSectionFile::ClipDownloadPage);
