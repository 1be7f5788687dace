// Gallery section "Camera video and live view pages": the camera editor's video page with one,
// three and six streams in use (variable, constant and smart bit rates, so each control's rows
// show; an illegal bit rate marked), the advanced device page (a disabled paired speaker marked,
// the keyframe number and list), the live view page in each dynamic mode, and its event menu
// (all events, some, the intercom and application entries) opened below its button; the
// advanced live view page with multicast on, an illegal group address and equal ports marked,
// buffering on, and the source information box its first show raises for the mobile viewer
// taking its stream from the camera.

#include <QGridLayout>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>

#include "GallerySection.h"
#include "apps/camera/editor/device/DevAdvEdit.h"
#include "apps/camera/editor/device/StmProfileEdit.h"
#include "apps/camera/editor/device/VideoEdit.h"
#include "apps/camera/editor/liveview/LiveviewAdvanceEdit.h"
#include "apps/camera/editor/liveview/LiveviewEdit.h"
#include "apps/camera/editor/liveview/LiveviewEventMenu.h"
#include "player/camera/CamCapUtils.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvTriggerButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvInfoIcon.h"

namespace CameraVideoPagesSectionFile {

// Replaces whatever the box held, so it can follow a page's own setup. Each item's text is also
// its data, and current is an index into items.
void Fill(BorvComboBox *box, const QStringList &items, int current)
{
    box->clear();
    for (const QString &item : items)
        box->addItem(item, item);
    box->setCurrentIndex(current);
}

// The rows a bit-rate control shows: quality (variable), the free bit rate (constant), the
// maximum and average (smart).
void ShowStream(VideoEdit *page, int stmNo, int control)
{
    StmProfileEdit *panel = page->GetStmProfile(stmNo);
    // The order is tied to the control argument: 0, 1 and 2 select the entry here and the visible
    // rows further down.
    const QStringList controls{StrTable::LoadStr(StrTable::camera_vbr),
                               StrTable::LoadStr(StrTable::camera_cbr),
                               StrTable::LoadStr(StrTable::camera_smart_stream)};
    // Odd stream numbers show 1280x720 and even ones 1920x1080, so neighbouring streams differ.
    Fill(panel->GetResoCombo(), {QStringLiteral("1920x1080"), QStringLiteral("1280x720")}, stmNo % 2);
    Fill(panel->GetFpsCombo(), {QStringLiteral("30"), QStringLiteral("15")}, 0);
    Fill(panel->GetBitrateCtrlCombo(), controls, control);
    panel->GetQualityCombo()->addItem(CamCapUtils::MapVideoQualityName(QStringLiteral("3")),
                                      QStringLiteral("3"));
    panel->GetCbrRangeEdit()->SetIntRange(100, 8000, true);
    panel->GetCbrRangeEdit()->setText(QStringLiteral("2048"));
    panel->GetMaxBitrateEdit()->setText(QStringLiteral("6000"));
    panel->GetAvgBitrateEdit()->setText(QStringLiteral("1500"));
    // All rows that depend on the control are hidden first, then only those of the chosen one are
    // shown. The bit rate list row stays hidden for every control, as the constant case uses the
    // free range field.
    for (CAMERA_EDITOR_IDX index :
         {EDITOR_IDX_STREAM_QUALITY, EDITOR_IDX_STREAM_BITRATE_LIST, EDITOR_IDX_STREAM_BITRATE_RANGE,
          EDITOR_IDX_STREAM_MAX_BITRATE, EDITOR_IDX_STREAM_AVG_BITRATE})
        panel->SetRowVisible(index, false);
    if (control == 0)
        panel->SetRowVisible(EDITOR_IDX_STREAM_QUALITY, true);
    else if (control == 1)
        panel->SetRowVisible(EDITOR_IDX_STREAM_BITRATE_RANGE, true);
    else {
        panel->SetRowVisible(EDITOR_IDX_STREAM_MAX_BITRATE, true);
        panel->SetRowVisible(EDITOR_IDX_STREAM_AVG_BITRATE, true);
    }
    panel->show();
}

// Builds a video page for the given stream numbers, in the order in which the three profiles use
// them. The list must not be empty, because the last stream also serves the profiles beyond its
// end.
VideoEdit *Video(QWidget *parent, const QList<int> &streams, bool illegal)
{
    auto *page = new VideoEdit(parent);
    page->InitUI();
    Fill(qobject_cast<BorvComboBox *>(page->GetEditor(EDITOR_IDX_VIDEO_FORMAT, {})),
         {QStringLiteral("H.264"), QStringLiteral("H.265")}, 0);
    Fill(qobject_cast<BorvComboBox *>(page->GetEditor(EDITOR_IDX_AUDIO_FORMAT, {})), {QStringLiteral("G711")},
         0);
    page->SetEditorVisible(EDITOR_IDX_FOV, false, {});
    const CAMERA_EDITOR_IDX profiles[] = {EDITOR_IDX_STREAM_HIGH_QUALITY, EDITOR_IDX_STREAM_BALANCED,
                                          EDITOR_IDX_STREAM_LOW_BANDWIDTH};
    for (int i = 0; i < 3; ++i) {
        auto *box = qobject_cast<BorvComboBox *>(page->GetEditor(profiles[i], {}));
        for (int n : streams)
            box->addItem(CamCapUtils::MapStreamNo(n), n);
        // With one stream all three profiles select index 0; with three streams they select 0, 1
        // and 2.
        box->setCurrentIndex(qMin(i, streams.size() - 1));
    }
    // The position in the list doubles as the bit-rate control. For streams 6, 4 and 1, stream 6
    // is variable, 4 constant and 1 smart; a single stream shows only the variable control.
    for (int i = 0; i < streams.size() && i < 3; ++i)
        ShowStream(page, streams[i], i);
    if (illegal) {
        // Takes the second stream when there is one, since that is the one with the constant
        // control and its range field visible. The value exceeds the limit of 8000 and has to be
        // set after ShowStream, which writes 2048 into the same field.
        BorvLineEdit *edit = page->GetStmProfile(streams[qMin(1, streams.size() - 1)])->GetCbrRangeEdit();
        edit->setText(QStringLiteral("09000"));
        edit->Validate();
    }
    page->setMinimumSize(420, 560);
    return page;
}

// Fills the advanced device page by hand, since no camera is loaded. Each index looked up must
// name a widget of the type it is cast to.
DevAdvEdit *Advanced(QWidget *parent)
{
    auto *page = new DevAdvEdit(parent);
    page->InitUI();
    auto *list = qobject_cast<BorvComboBox *>(page->GetEditor(EDITOR_IDX_PAIRED_SPEAKER));
    list->addItem(QStringLiteral("Hall speaker"), 41);
    qobject_cast<BorvCheckBox *>(page->GetEditor(EDITOR_IDX_PAIRED_SPEAKER_ENABLE))->setChecked(true);
    // The disabled speaker's mark, as a status of 1 in the source list shows it.
    QWidget *icon = page->GetEditor(EDITOR_IDX_PAIRED_SPEAKER_STATUS);
    // The anchor tags make Qt treat the tooltip as rich text.
    icon->setToolTip(
        QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(StrTable::camera_paired_speaker_disabled)));
    icon->show();
    Fill(qobject_cast<BorvComboBox *>(page->GetEditor(EDITOR_IDX_TRANSPORT_PROTOCOL)),
         {QStringLiteral("Auto"), QStringLiteral("TCP"), QStringLiteral("UDP")}, 0);
    Fill(qobject_cast<BorvComboBox *>(page->GetEditor(EDITOR_IDX_KEEP_ALIVE)),
         {QStringLiteral("GET_PARAMETER"), QStringLiteral("OPTIONS")}, 0);
    Fill(qobject_cast<BorvComboBox *>(page->GetEditor(EDITOR_IDX_STREAM_INFO_SOURCE)),
         {QStringLiteral("SDP"), QStringLiteral("Stream")}, 0);
    Fill(qobject_cast<BorvComboBox *>(page->GetEditor(EDITOR_IDX_CODEC_OPT)),
         {QStringLiteral("Smart"), QStringLiteral("Off")}, 0);
    qobject_cast<BorvLineEdit *>(page->GetEditor(EDITOR_IDX_GOV_LENGTH))->setText(QStringLiteral("30"));
    Fill(qobject_cast<BorvComboBox *>(page->GetEditor(EDITOR_IDX_GOV_LIST)),
         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")}, 1);
    page->setMinimumSize(420, 560);
    return page;
}

// Builds the live view page in one mode: 0 disabled, 1 automatic, 2 by event, the order of the
// radio buttons below. An empty events string leaves the event menu in its initial state.
LiveviewEdit *Liveview(QWidget *parent, int mode, const QString &events)
{
    auto *page = new LiveviewEdit(nullptr, parent);
    page->InitUI();
    const CAMERA_EDITOR_IDX radios[] = {EDITOR_IDX_ADV_LIVE_DISABLE, EDITOR_IDX_ADV_LIVE_AUTO,
                                        EDITOR_IDX_ADV_LIVE_EVENT};
    qobject_cast<QRadioButton *>(page->GetEditor(radios[mode]))->setChecked(true);
    // The event button, profile and minimum duration belong to the event mode, so their enabled
    // state is set here to match the radio button.
    const bool byEvent = mode == 2;
    page->GetEventTriggerButton()->setEnabled(byEvent);
    page->GetEditor(EDITOR_IDX_ADV_LIVE_PROFILE)->setEnabled(byEvent);
    page->GetEditor(EDITOR_IDX_ADV_LIVE_MIN_DURATION)->setEnabled(byEvent);
    if (!events.isEmpty())
        page->GetEventMenu()->ImportString(events, true);
    page->setMinimumSize(420, 330);
    return page;
}

LiveviewAdvanceEdit *LiveviewAdvance(QWidget *parent)
{
    auto *page = new LiveviewAdvanceEdit(parent);
    page->InitUi();
    auto line = [page](CAMERA_EDITOR_IDX i) { return qobject_cast<BorvLineEdit *>(page->GetEditor(i)); };
    qobject_cast<BorvComboBox *>(page->GetEditor(EDITOR_IDX_MOBILE_SOURCE))->setCurrentIndex(1);
    qobject_cast<BorvCheckBox *>(page->GetEditor(EDITOR_IDX_MULTICAST_ENABLE))->setChecked(true);
    // The multicast fields are enabled explicitly, so the page does not depend on the check box
    // for this.
    for (CAMERA_EDITOR_IDX i : {EDITOR_IDX_MULTICAST_ADDRESS, EDITOR_IDX_MULTICAST_VIDEO_PORT,
                                EDITOR_IDX_MULTICAST_AUDIO_PORT})
        line(i)->setEnabled(true);
    // Just above the IPv4 multicast range, which ends at 239.255.255.255.
    line(EDITOR_IDX_MULTICAST_ADDRESS)->setText(QStringLiteral("240.1.1.1"));
    line(EDITOR_IDX_MULTICAST_VIDEO_PORT)->setText(QStringLiteral("20000"));
    // The same port as for video, to bring up the mark for equal ports.
    line(EDITOR_IDX_MULTICAST_AUDIO_PORT)->setText(QStringLiteral("20000"));
    qobject_cast<BorvCheckBox *>(page->GetEditor(EDITOR_IDX_BUFFER_ENABLE))->setChecked(true);
    qobject_cast<BorvComboBox *>(page->GetEditor(EDITOR_IDX_BUFFER_TIME))->setCurrentIndex(1);
    // Comes after all entries, so that the marks reflect the final address and both ports
    // together.
    page->UpdateValidate();
    page->setMinimumSize(420, 330);
    return page;
}

// Puts a trigger button with its event menu at the top of a cell. The button ends 40 pixels down
// and the cell is at least 480 high, which leaves space for the opened menu. An empty events
// string keeps the menu's initial choice.
QWidget *Menu(QWidget *parent, const QString &events)
{
    auto *cell = new QWidget(parent);
    cell->setMinimumSize(300, 480);
    auto *trigger = new BorvTriggerButton(cell);
    trigger->setGeometry(10, 10, 280, 30);
    AcapAppInfo vmd;
    vmd.idx = 0;
    vmd.application = QStringLiteral("VMD4");
    vmd.asEvent = true;
    AcapAppInfo other;
    other.idx = 3;
    other.application = QStringLiteral("Loitering");
    other.asEvent = true;
    auto *menu = new LiveviewEventMenu(trigger, {vmd, other}, QStringLiteral("AXIS"));
    if (!events.isEmpty())
        menu->ImportString(events, false);
    // Checking the button opens its menu. The delay lets the page be laid out first, and with the
    // button as context nothing runs if it has been destroyed by then.
    QTimer::singleShot(300, trigger, [trigger]() { trigger->setChecked(true); });
    return cell;
}

// Arranges the video and advanced device pages in the first row, the live view pages in the second
// and the event menus in the third, all inside one scroll area.
QWidget *Pages(QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    auto *root = new QWidget(area);
    auto *grid = new QGridLayout(root);
    grid->addWidget(Video(root, {1}, false), 0, 0);
    grid->addWidget(Video(root, {1, 2, 3}, true), 0, 1);
    // Stream numbers need not start at 1 or ascend; the list order decides which profile uses
    // which stream.
    grid->addWidget(Video(root, {6, 4, 1}, false), 0, 2);
    grid->addWidget(Advanced(root), 0, 3);
    grid->addWidget(Liveview(root, 0, QString()), 1, 0);
    grid->addWidget(Liveview(root, 1, QString()), 1, 1);
    // Positions 0 and 3 are chosen, and after 4 + 60 characters position 64, where the application
    // entries begin.
    grid->addWidget(
        Liveview(root, 2, QStringLiteral("1001") + QString(60, QLatin1Char('0')) + QStringLiteral("1")), 1,
        2);
    grid->addWidget(LiveviewAdvance(root), 1, 3);
    grid->addWidget(Menu(root, QString()), 2, 0);
    // Chooses position 0 and, after 1 + 15 characters, the intercom positions 16 and 17.
    grid->addWidget(Menu(root, QStringLiteral("1") + QString(15, QLatin1Char('0')) + QStringLiteral("11")), 2,
                    1);
    // Position 67 is 64 + 3, the application with idx 3 in Menu, so Loitering is the only event
    // chosen.
    grid->addWidget(Menu(root, QString(67, QLatin1Char('0')) + QStringLiteral("1")), 2, 2);
    area->setWidget(root);
    return area;
}

}  // namespace CameraVideoPagesSectionFile

static const GallerySection kCameraVideoPages(QStringLiteral("Camera video and live view pages"),
                                              &CameraVideoPagesSectionFile::Pages);
