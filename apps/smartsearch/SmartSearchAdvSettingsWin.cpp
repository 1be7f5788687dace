/*
 * Moves a settings record into form fields and back. SetData fills the fields, CommitChange reads
 * them into m_settings and commits each one, and IsDirty asks the same eight fields. The
 * constructor's order matters: InitUi creates the widgets that the later steps use, RetranslateUi
 * fills the interval list that SetData selects from, and InitSignals connects the check boxes
 * before SetData ticks them, so that the fields behind them become enabled. SlotOk commits and
 * then hands out m_settings, while SlotLeave leaves the record as it was.
 */
#include "apps/smartsearch/SmartSearchAdvSettingsWin.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "apps/smartsearch/SSRecModeField.h"
#include "apps/smartsearch/ScheduleWidget.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvTimeField.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/window/BorvMsgWidget.h"

namespace SmartSearchAdvSettingsWinFile {

constexpr int kContentMinWidth = 640;
constexpr int kDateWidth = 180;
constexpr int kTimeWidth = 90;
// The date and time widths together, 180 + 90. Fields of this width add the grid spacing, so they
// end flush with the time field above them.
constexpr int kWideWidth = 270;
constexpr int kEndTimeStep = 15;

}  // namespace SmartSearchAdvSettingsWinFile

using namespace SmartSearchAdvSettingsWinFile;

SmartSearchAdvSettingsWin::SmartSearchAdvSettingsWin(const SSAdvSettings &settings)
{
    // Closing also deletes the window, so it has to be created with new, and a pointer to it must
    // not be used after it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    InitUi();
    RetranslateUi();
    InitSignals();
    SetData(settings);
    // The schedule grid and its legend set the least width.
    setFixedSize(kWidth, kHeight);
    KeepContentWhole();
}

void SmartSearchAdvSettingsWin::InitUi()
{
    Skin *skin = GetSkinInstance();
    const QMargins margins = skin->GetMargins(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_MARGINS);
    const int spacing = skin->GetInt(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_SPACING);

    m_settingsPanel = new BorvFieldSet(GetContent());
    auto *settingsBody = new QWidget(m_settingsPanel);
    settingsBody->setMinimumWidth(kContentMinWidth);
    auto *grid = new QGridLayout(settingsBody);
    grid->setContentsMargins(margins);
    grid->setSpacing(spacing);
    grid->setColumnMinimumWidth(0, 124);
    grid->setColumnMinimumWidth(1, kDateWidth);
    grid->setColumnMinimumWidth(2, kTimeWidth);

    m_endTimeCheck = new BorvCheckBox(settingsBody);
    m_endDate = new BorvDateField(settingsBody);
    m_endDate->setFixedWidth(kDateWidth);
    // The fields behind the check boxes start disabled because toggled fires only on a change: a
    // box that SetData leaves unticked sends no signal that could disable its field.
    m_endDate->setEnabled(false);
    m_endTime = new BorvTimeField(settingsBody);
    m_endTime->setFixedWidth(kTimeWidth);
    m_endTime->setEnabled(false);
    // The time list steps by 15 minutes.
    m_endTime->SetIncrement(TIME_FIELD_MINUTE, kEndTimeStep);
    m_endTime->SetTimeFormat("H:i");
    grid->addWidget(m_endTimeCheck, 0, 0);
    grid->addWidget(m_endDate, 0, 1);
    grid->addWidget(m_endTime, 0, 2);

    m_intervalCheck = new BorvCheckBox(settingsBody);
    m_interval = new BorvComboBox(settingsBody);
    m_interval->setFixedWidth(kWideWidth + spacing);
    m_interval->setEnabled(false);
    grid->addWidget(m_intervalCheck, 1, 0);
    // Spans the date and time columns of the row above.
    grid->addWidget(m_interval, 1, 1, 1, 2);

    m_recModeCheck = new BorvCheckBox(settingsBody);
    m_recModes = new SSRecModeField(settingsBody);
    m_recModes->setFixedWidth(kWideWidth + spacing);
    m_recModes->setEnabled(false);
    grid->addWidget(m_recModeCheck, 2, 0);
    grid->addWidget(m_recModes, 2, 1, 1, 2);
    // The empty fourth column takes the spare width, which keeps the fields at the left.
    grid->setColumnStretch(3, 1);
    InitFldset(m_settingsPanel, settingsBody, true);

    m_slotPanel = new BorvFieldSet(GetContent());
    auto *slotBody = new QWidget(m_slotPanel);
    slotBody->setMinimumWidth(kContentMinWidth);
    auto *slotColumn = new QVBoxLayout(slotBody);
    slotColumn->setContentsMargins(margins);
    m_schedule = new ScheduleWidget(slotBody);
    slotColumn->addWidget(m_schedule);
    InitFldset(m_slotPanel, slotBody, true);

    auto *column = new QVBoxLayout(GetContent());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_settingsPanel);
    column->addWidget(m_slotPanel);
    column->addStretch(1);

    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_OK);
}

void SmartSearchAdvSettingsWin::InitSignals()
{
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &SmartSearchAdvSettingsWin::SlotLeave);
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &SmartSearchAdvSettingsWin::SlotLeave);
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &SmartSearchAdvSettingsWin::SlotOk);
    // One box governs two fields here, so a lambda replaces the direct connection to setEnabled
    // used for the other two.
    connect(m_endTimeCheck, &QAbstractButton::toggled, this, [this](bool checked) {
        m_endDate->setEnabled(checked);
        m_endTime->setEnabled(checked);
    });
    connect(m_intervalCheck, &QAbstractButton::toggled, m_interval, &QWidget::setEnabled);
    connect(m_recModeCheck, &QAbstractButton::toggled, m_recModes, &QWidget::setEnabled);
}

void SmartSearchAdvSettingsWin::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::smartsearch_advanced_settings));
    m_settingsPanel->SetTitle(StrTable::LoadStr(StrTable::vtry_common_setting));
    m_slotPanel->SetTitle(StrTable::LoadStr(StrTable::smartsearch_assigned_time_slot));
    m_endTimeCheck->setText(StrTable::LoadStr(StrTable::smartsearch_specify_end_time));
    m_intervalCheck->setText(StrTable::LoadStr(StrTable::smartsearch_specify_interval));
    m_recModeCheck->setText(StrTable::LoadStr(StrTable::smartsearch_specify_rec_modes));
    // Read before InitIntervalContent clears the list. Selecting by value afterwards keeps the
    // user's choice when the entry texts change language.
    const int interval = m_interval->GetCurrentData(m_settings.interval).toInt();
    InitIntervalContent();
    m_interval->SelectByData(interval, 0);
}

void SmartSearchAdvSettingsWin::InitIntervalContent()
{
    const QString seconds = StrTable::LoadStr(StrTable::vtry_common_common_second);
    m_interval->clear();
    // Each entry's data is its number of seconds, with 0 standing for all frames. The values 0 to
    // 10 equal the row numbers, so row 0 is the all-frames entry.
    m_interval->addItem(StrTable::LoadStr(StrTable::smartsearch_all_frames), 0);
    m_interval->addItem(QStringLiteral("1 ") + seconds + QStringLiteral(" (") +
                            StrTable::LoadStr(StrTable::vtry_common_default) + QStringLiteral(")"),
                        1);
    for (int n = 2; n <= 10; ++n) {
        m_interval->addItem(QString::number(n) + QLatin1Char(' ') + seconds, n);
    }
}

void SmartSearchAdvSettingsWin::SetData(const SSAdvSettings &settings)
{
    // Ticking a box here runs the connections of InitSignals, which enable the fields that belong
    // to it.
    m_endTimeCheck->setChecked(settings.specifyEndTime);
    m_intervalCheck->setChecked(settings.specifyInterval);
    m_recModeCheck->setChecked(settings.specifyRecModes);
    m_endDate->SetDate(settings.endDate);
    m_endTime->SelectByData(settings.endTime, m_endTime->currentIndex());
    m_interval->SelectByData(settings.interval, m_interval->currentIndex());
    // An empty list keeps the entries as they are: the field may not be empty.
    m_recModes->SetSelectedActionList(settings.recModes);
    m_schedule->Import(settings.schedule);
    // Fills m_settings from the fields and not from the argument, so GetData returns what the
    // fields took: for an empty recModes that is the list the field kept.
    CommitChange();
}

void SmartSearchAdvSettingsWin::CommitChange()
{
    m_settings.specifyEndTime = m_endTimeCheck->isChecked();
    m_settings.specifyInterval = m_intervalCheck->isChecked();
    m_settings.specifyRecModes = m_recModeCheck->isChecked();
    m_settings.endDate = m_endDate->GetDate();
    m_settings.endTime = m_endTime->GetCurrentTimeInSec();
    m_settings.interval = m_interval->GetCurrentData(1).toInt();
    m_settings.recModes = m_recModes->GetSelectedActionList();
    m_settings.schedule = m_schedule->Export();
    // The list names its element type because the pointers are of different classes and are
    // converted to their common base. IsDirty walks the same fields; a new field belongs in both
    // lists, and its value in the assignments above.
    for (BorvRevertable *field : std::initializer_list<BorvRevertable *>{
             m_endTimeCheck, m_intervalCheck, m_recModeCheck, m_endDate, m_endTime, m_interval, m_recModes,
             m_schedule}) {
        field->CommitChange();
    }
}

bool SmartSearchAdvSettingsWin::IsDirty()
{
    for (BorvRevertable *field : std::initializer_list<BorvRevertable *>{
             m_endTimeCheck, m_intervalCheck, m_recModeCheck, m_endDate, m_endTime, m_interval, m_recModes,
             m_schedule}) {
        // One changed field is enough, so the walk ends at the first.
        if (field->IsDirty()) {
            return true;
        }
    }
    return false;
}

void SmartSearchAdvSettingsWin::SlotLeave()
{
    if (!IsDirty()) {
        close();
        return;
    }
    // Without a box nothing is connected and the window stays open with its changes.
    if (BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_CONFIRM_LEAVE)) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, [this] {
            // Queued, so that the window closes, and is deleted, only after the box has finished
            // handling its click.
            QMetaObject::invokeMethod(this, "close", Qt::QueuedConnection);
        });
    }
}

void SmartSearchAdvSettingsWin::SlotOk()
{
    // Must come before the signal, as m_settings still holds the values of the last commit until
    // then.
    CommitChange();
    // Passes a reference to the member, so the signal goes out before close() starts the window's
    // deletion.
    emit SigApplyAdvSettings(m_settings);
    close();
}
