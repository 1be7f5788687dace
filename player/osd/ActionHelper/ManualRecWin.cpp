/*
 * Asks how long a manual recording should run and turns the answer into a stop request. The start
 * time is taken once at construction; the label shows it and the chosen length counts from it. OK
 * with a length emits a delayed stop, OK with the manual choice emits nothing, and Cancel or the
 * window's close button emits an immediate stop. Each of these paths then closes the window, while
 * an invalid length keeps it open with a warning.
 */
#include "player/osd/ActionHelper/ManualRecWin.h"

#include <QDateTime>
#include <QGridLayout>

#include "core/DateTimeFormatter.h"
#include "skin/Skin.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "store/sMediaInfo.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/label/BorvWrapLabel.h"

namespace ManualRecWinFile {
// One clock override shared by all windows, empty until SetNowSource fills it. As a function-local
// static it is built on first use, whatever the order of static initialisation.
std::function<qint64()> &NowSource()
{
    static std::function<qint64()> source;
    return source;
}

int SkinInt(int key, int fallback)
{
    const Skin *skin = GetSkinInstance();
    // A missing skin and a value that is zero or negative both end in the fallback, so a width is
    // never set to nothing.
    const int value = skin ? skin->GetInt(SKIN_MODULE::BORV_OSD_PANEL, key) : 0;
    return value > 0 ? value : fallback;
}

const int kMinMinutes = 1;
const int kMaxMinutes = 240;
const int kWarningMs = 5000;
}  // namespace ManualRecWinFile

ManualRecWin::ManualRecWin(const sMediaInfo &mediaInfo) : m_mediaInfo(mediaInfo), m_startTime(NowUtc())
{
    // The window is deleted by close(), so it must be created with new and not used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    InitUi();
}

void ManualRecWin::SetNowSource(std::function<qint64()> now)
{
    // An empty function brings back the normal clock.
    ManualRecWinFile::NowSource() = std::move(now);
}

// Seconds since the epoch, from the override if one is set, then from the store's time, and from
// this computer's clock only when the store has none. The start time and the delay both use it, so
// they are measured on the same clock.
qint64 ManualRecWin::NowUtc()
{
    if (ManualRecWinFile::NowSource()) {
        return ManualRecWinFile::NowSource()();
    }
    if (const TimeInfo *time = GlobalStore::GetTimeInfo()) {
        return time->CurrentDateTime().toSecsSinceEpoch();
    }
    return QDateTime::currentSecsSinceEpoch();
}

void ManualRecWin::InitUi()
{
    if (const Skin *skin = GetSkinInstance()) {
        const QSize size = skin->GetSize(SKIN_MODULE::BORV_OSD_PANEL, SKIN_BORV_OSD_PANEL::MANUAL_REC_WIN_SIZE);
        // Without a valid skin size the window keeps its own sizing.
        if (size.isValid()) {
            setFixedSize(size);
        }
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Named after the camera (a preview's description carries no layout item name); with no name
    // known, the title alone, not a dash before nothing.
    QString title = StrTable::LoadStr(StrTable::osd_manual_rec_title);
    if (!m_mediaInfo.cameraName.isEmpty()) {
        title += QStringLiteral(" - ") + m_mediaInfo.cameraName;
    }
    SetTitle(title);

    m_content = new QWidget(GetContent());
    auto *grid = new QGridLayout(m_content);
    grid->setContentsMargins(5, 0, 0, 15);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(2);
    // The last row takes the spare height, which keeps the choices together at the top and leaves
    // room for the warning added to that row below.
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(2, 1);

    auto *startLabel = new BorvWrapLabel(m_content, this, 1.0f);
    startLabel->setText(StrTable::LoadStr(StrTable::osd_manual_rec_start_time) + QStringLiteral(": ") +
                        DateTimeFormatter::Utc2DateTimeStr(m_startTime, true));
    auto *lengthLabel = new BorvWrapLabel(m_content, this, 1.0f);
    lengthLabel->setText(LoadStrColon(StrTable::osd_manual_rec_length));
    m_customRdo = new BorvRadioButton(StrTable::LoadStr(StrTable::osd_manual_rec_custom_minute), m_content);
    // Checked before the handlers are connected, which is fine because the edit starts out enabled
    // and matches this choice.
    m_customRdo->setChecked(true);
    m_manualRdo = new BorvRadioButton(StrTable::LoadStr(StrTable::osd_manual_rec_stop_manually), m_content);
    const int rdoWidth = ManualRecWinFile::SkinInt(SKIN_BORV_OSD_PANEL::MANUAL_REC_RDO_WIDTH, 240);
    m_customRdo->setFixedWidth(rdoWidth);
    m_manualRdo->setFixedWidth(rdoWidth);
    m_minutesEdit = new BorvLineEdit(m_content, VTYPE_NUMBER, false);
    m_minutesEdit->SetIntRange(ManualRecWinFile::kMinMinutes, ManualRecWinFile::kMaxMinutes);
    m_minutesEdit->setText(QStringLiteral("5"));
    m_minutesEdit->setFixedWidth(ManualRecWinFile::SkinInt(SKIN_BORV_OSD_PANEL::MANUAL_REC_EDIT_WIDTH, 60));

    grid->addWidget(startLabel, 0, 0, 1, 3);
    grid->addWidget(lengthLabel, 1, 0, 1, 3);
    grid->addWidget(m_customRdo, 2, 0);
    grid->addWidget(m_minutesEdit, 2, 1);
    grid->addWidget(m_manualRdo, 3, 0);
    GetContentLayout()->addWidget(m_content);

    // Each handler reacts only to its own button being switched on, so the order in which the two
    // buttons report a change does not matter.
    connect(m_customRdo, &QAbstractButton::toggled, m_minutesEdit, [this](bool on) {
        if (on) {
            m_minutesEdit->setEnabled(true);
        }
    });
    connect(m_manualRdo, &QAbstractButton::toggled, m_minutesEdit, [this](bool on) {
        if (on) {
            m_minutesEdit->setEnabled(false);
        }
    });

    // Beside the two buttons of this small window the bottom bar has no room for a warning: it
    // shows under the choices instead, across the window's width, wrapped.
    m_warning = new BorvStatusWidget(m_content);
    m_warning->SetWordWrap(true);
    grid->addWidget(m_warning, 4, 0, 1, 3, Qt::AlignLeft | Qt::AlignTop);

    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_OK);
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &ManualRecWin::SlotOk);
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &ManualRecWin::SlotClose);
    // Closing from the window frame counts as Cancel and also stops the recording.
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &ManualRecWin::SlotClose);
}

// As it stands this asks for a stop at once; SlotOk adds delayTime to postpone it.
Json::Value ManualRecWin::StopParams() const
{
    Json::Value params(Json::objectValue);
    params["cameraId"] = m_mediaInfo.cameraId;
    params["action"] = "stop";
    return params;
}

void ManualRecWin::SlotOk()
{
    // No request goes out, so the recording runs on until it is stopped by hand.
    if (m_manualRdo->isChecked()) {
        close();
        return;
    }
    if (m_minutesEdit->Validate() != REASON_NONE) {
        // The order matters: the height computed below depends on both this maximum width and the
        // text that ShowWarning sets.
        m_warning->SetLabelTextMaxWidth(m_content->width() - 5);
        m_warning->ShowWarning(StrTable::LoadStr(StrTable::vtry_common_forminvalid),
                               ManualRecWinFile::kWarningMs);
        // As high as its lines need.
        BorvElideLabel *text = m_warning->GetTextLabel();
        m_warning->setMinimumHeight(text->heightForWidth(text->maximumWidth()));
        return;
    }
    const qint64 minutes = m_minutesEdit->text().toInt();
    // Time spent in the window counts towards the length. With a start at 1000 s, 5 minutes and OK
    // at 1020 s, this is 1000000 + 300000 - 1020000 = 280000 ms; OK at 1400 s gives -100000. The
    // 64-bit operands keep epoch milliseconds from overflowing.
    const qint64 delay = m_startTime * 1000 + minutes * 60000 - NowUtc() * 1000;
    Json::Value params = StopParams();
    // A length that has already run out ends the recording now; a zero or negative delay
    // would leave its meaning to the server.
    if (delay > 0) {
        // The longest choice, 240 minutes, is 14400000 ms and fits an int.
        params["delayTime"] = static_cast<int>(delay);
    }
    emit SigSendManualRecWebApi(params);
    close();
}

void ManualRecWin::SlotClose()
{
    // Sent without a delay, so cancelling ends the recording instead of leaving it running.
    emit SigSendManualRecWebApi(StopParams());
    close();
}
