/*
 * Edits the recording options of a time-lapse task: how often recordings are split, the
 * compression ratio, the frame rate, and an optional second ratio used with event detection.
 * Import fills the fields from the task's JSON and Export writes the same keys back. In between,
 * the slots recompute the hint texts, the visibility of inputs and the upper limit of the custom
 * ratio, which is the main ratio. IsLocked tells whether a field in use holds an illegal value,
 * IsDirty whether one was changed since CommitChange. Setting a line edit's text from code does
 * not emit editingFinished, so the constructor and Import call the slots themselves.
 */
#include "apps/timelapse/TimeLapseSettingPage.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "apps/timelapse/TimeLapseGeneralPage.h"
#include "apps/timelapse/TimeLapsePageMgr.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "store/BorvDevInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvMultiSelectField.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/menu/BorvMultiSelectMenu.h"
#include "widget/window/WindowLookups.h"

namespace TimeLapseSettingPageFile {

// Limits of the split interval, in minutes: GetTimeScaleText multiplies it by the ratio and
// divides by 60 to get hours.
constexpr int kMinTruncate = 1;
constexpr int kMaxTruncate = 240;
// The lower limit holds for both ratios. The upper one is fixed for the main ratio only;
// SlotUpdateReduceCompressFactor lowers the custom ratio's limit to the main ratio.
constexpr int kMinRatio = 60;
constexpr int kMaxRatio = 100000;

int Geometry(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::TIME_LAPSE, key);
}

QString RangeText(int min, int max)
{
    return StrTable::LoadStr(StrTable::time_lapse_value_range)
        .replace(QStringLiteral("{0}"), QString::number(min))
        .replace(QStringLiteral("{1}"), QString::number(max));
}

BorvLineEdit *NumberEdit(QWidget *parent, const QString &text, int min, int max)
{
    auto *edit = new BorvLineEdit(parent, VTYPE_NUMBER, false);
    edit->SetIntRange(min, max);
    edit->setText(text);
    return edit;
}

// Runs the check anew on each call and so is not a plain read: Validate may change the state of
// the edit, which is why the parameter is not const.
bool Legal(BorvLineEdit *edit)
{
    return edit->Validate() == REASON_NONE;
}

// An empty or non-numeric text gives 0, which lies below the minimum of each field and so cannot
// be confused with a legal entry.
int Number(const BorvLineEdit *edit)
{
    bool ok = false;
    const int value = edit->text().toInt(&ok);
    return ok ? value : 0;
}

// "{0}" bold number "{1}": the sentences' numbers in bold.
QString Fill(QString text, const QString &first, const QString &second)
{
    // The result is HTML, so a label that shows it must use Qt::RichText. The replacements run one
    // after another over the whole text, so the inserted values must not contain a placeholder
    // themselves; the callers pass formatted numbers or an empty string.
    return text.replace(QStringLiteral("{0}"), QStringLiteral(" <B>") + first)
        .replace(QStringLiteral("{1}"), QStringLiteral("</B> "))
        .replace(QStringLiteral("{2}"), QStringLiteral(" <B>") + second)
        .replace(QStringLiteral("{3}"), QStringLiteral("</B> "));
}

}  // namespace TimeLapseSettingPageFile

TimeLapseSettingPage::TimeLapseSettingPage(QWidget *parent, TimeLapsePageMgr *mgr) : QWidget(parent), m_mgr(mgr)
{
    // The order matters: the slots use widgets that InitUi creates, and InitSignal comes last so
    // that filling the combo boxes in InitUi does not run slots while later widgets are still
    // null.
    InitUi();
    SlotUpdateTimeScaleText();
    SlotUpdateReduceTimeFactor();
    SlotUpdateReducedTypeCmbVisibility();
    SlotUpdateReduceCompressFactor();
    InitSignal();
}

void TimeLapseSettingPage::InitUi()
{
    using namespace TimeLapseSettingPageFile;
    const int labelWidth = Geometry(SKIN_TIME_LAPSE::SETTING_FIELDSET_LABEL_WIDTH);
    const int editWidth = Geometry(SKIN_TIME_LAPSE::SETTING_FIELDSET_EDIT_WIDTH);

    m_recordingSet = new BorvFieldSet(this);
    m_recordingSet->SetTitle(StrTable::LoadStr(StrTable::camera_recording));
    auto *recording = new QWidget;
    auto *grid = new FieldSetGridLayout(recording);
    grid->setColumnMinimumWidth(0, labelWidth);
    grid->setColumnMinimumWidth(1, editWidth);
    grid->setColumnMinimumWidth(2, 30);
    grid->setColumnStretch(3, 1);
    m_truncateEdit = NumberEdit(recording, QStringLiteral("6"), kMinTruncate, kMaxTruncate);
    auto *truncateIcon = new BorvInfoIcon(recording);
    truncateIcon->setToolTip(RangeText(kMinTruncate, kMaxTruncate));
    m_ratioEdit = NumberEdit(recording, QStringLiteral("240"), kMinRatio, kMaxRatio);
    auto *ratioIcon = new BorvInfoIcon(recording);
    ratioIcon->setToolTip(RangeText(kMinRatio, kMaxRatio));
    m_fpsCombo = new BorvComboBox(recording);
    m_fpsCombo->setFixedWidth(editWidth);
    // Each entry pairs the rate shown with the code stored as "videoSmooth". The codes do not
    // follow the order of the rates, so neither the row nor the code may be used as a rate;
    // FrameRate parses the text instead.
    const QList<QPair<QString, int>> rates{{QStringLiteral("1"), 4},
                                           {QStringLiteral("10"), 0},
                                           {QStringLiteral("20"), 1},
                                           {QStringLiteral("30"), 2},
                                           {QStringLiteral("60"), 3}};
    for (const auto &rate : rates) {
        m_fpsCombo->addItem(rate.first, rate.second);
    }
    // Selects by code, not by row: code 2 is the entry "30".
    m_fpsCombo->SelectByData(2, 0);
    m_timeScaleLabel = new BorvWrapLabel(recording);
    m_timeScaleLabel->setTextFormat(Qt::RichText);
    m_timeScaleLabel->setProperty("timeLapseHint", true);
    grid->addWidget(new BorvElideLabel(LoadStrColon(StrTable::time_lapse_truncate_every), recording), 0, 0);
    grid->addWidget(m_truncateEdit, 0, 1);
    grid->addWidget(truncateIcon, 0, 2);
    grid->addWidget(new BorvElideLabel(LoadStrColon(StrTable::time_lapse_compress_ratio), recording), 1, 0);
    grid->addWidget(m_ratioEdit, 1, 1);
    grid->addWidget(ratioIcon, 1, 2);
    grid->addWidget(new BorvElideLabel(LoadStrColon(StrTable::camera_camera_attr_fps), recording), 2, 0);
    grid->addWidget(m_fpsCombo, 2, 1);
    grid->addWidget(m_timeScaleLabel, 3, 0, 1, 4);
    InitFldset(m_recordingSet, recording, true);

    m_advancedSet = new BorvFieldSet(this);
    m_advancedSet->SetTitle(StrTable::LoadStr(StrTable::vtry_common_advanced));
    auto *advanced = new QWidget;
    auto *adv = new FieldSetGridLayout(advanced);
    // Columns 0 and 1 together take the place of the label column above, so that the inputs of
    // both field sets start at the same x. With a label width of 200 and a spacing of 8, the
    // inputs start at 19 + 8 + 173 + 8 = 208, the same as 200 + 8 in the recording set.
    adv->setColumnMinimumWidth(0, qMax(0, 27 - adv->horizontalSpacing()));
    adv->setColumnMinimumWidth(1, qMax(0, labelWidth - 27));
    adv->setColumnMinimumWidth(2, editWidth);
    adv->setColumnMinimumWidth(3, 30);
    adv->setColumnStretch(4, 1);
    adv->setRowStretch(5, 1);
    m_reduceCheck = new BorvCheckBox(StrTable::LoadStr(StrTable::time_lapse_reduce_ratio), advanced);
    m_detectField = new BorvMultiSelectField(advanced);
    m_detectField->setFixedWidth(editWidth);
    InitDetectModeMsf();
    m_optionCombo = new BorvComboBox(advanced);
    m_optionCombo->setFixedWidth(editWidth);
    // Customize must stay the first entry: the slots test for row 0, while Import and Export use
    // the item data, and the two agree only in this order.
    m_optionCombo->addItem(StrTable::LoadStr(StrTable::vtry_common_common_customize), 0);
    m_optionCombo->addItem(StrTable::LoadStr(StrTable::time_lapse_original_speed), 1);
    m_optionCombo->setCurrentIndex(0);
    m_customLabel = new BorvElideLabel(LoadStrColon(StrTable::time_lapse_custom_ratio), advanced);
    m_customEdit = NumberEdit(advanced, QStringLiteral("60"), kMinRatio, kMaxRatio);
    m_customIcon = new BorvInfoIcon(advanced);
    m_customIcon->setToolTip(RangeText(kMinRatio, kMaxRatio));
    m_intervalLabel = new BorvElideLabel(advanced);
    m_intervalLabel->setTextFormat(Qt::RichText);
    m_intervalLabel->setProperty("timeLapseHint", true);
    adv->addWidget(m_reduceCheck, 0, 0, 1, 5);
    adv->addWidget(new BorvElideLabel(LoadStrColon(StrTable::time_lapse_detection), advanced), 1, 1);
    adv->addWidget(m_detectField, 1, 2);
    adv->addWidget(new BorvElideLabel(LoadStrColon(StrTable::time_lapse_compress_option), advanced), 2, 1);
    adv->addWidget(m_optionCombo, 2, 2);
    adv->addWidget(m_customLabel, 3, 1);
    adv->addWidget(m_customEdit, 3, 2);
    adv->addWidget(m_customIcon, 3, 3);
    adv->addWidget(m_intervalLabel, 4, 0, 1, 5);
    InitFldset(m_advancedSet, advanced, true);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(m_recordingSet);
    column->addWidget(m_advancedSet);
    column->addStretch(1);
}

void TimeLapseSettingPage::InitSignal()
{
    connect(m_truncateEdit, &QLineEdit::editingFinished, this, &TimeLapseSettingPage::SlotUpdateTimeScaleText);
    // The main ratio feeds two things: the time scale sentence and the upper limit of the custom
    // ratio.
    connect(m_ratioEdit, &QLineEdit::editingFinished, this, [this] {
        SlotUpdateTimeScaleText();
        SlotUpdateReduceCompressFactor();
    });
    // The frame rate enters both hint texts, the one under the main ratio and the one under the
    // custom ratio, hence two connections.
    connect(m_fpsCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TimeLapseSettingPage::SlotUpdateTimeScaleText);
    connect(m_fpsCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TimeLapseSettingPage::SlotUpdateAdvFrameIntervalText);
    connect(m_reduceCheck, &QAbstractButton::toggled, this, &TimeLapseSettingPage::SlotUpdateReduceTimeFactor);
    connect(m_reduceCheck, &QAbstractButton::toggled, this, &TimeLapseSettingPage::UpdateFrameIntervalVisibility);
    connect(m_optionCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TimeLapseSettingPage::SlotUpdateReducedTypeCmbVisibility);
    connect(m_optionCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TimeLapseSettingPage::SlotUpdateAdvFrameIntervalText);
    connect(m_customEdit, &QLineEdit::editingFinished, this, &TimeLapseSettingPage::SlotUpdateAdvFrameIntervalText);
}

void TimeLapseSettingPage::InitDetectModeMsf()
{
    // The camera comes from the general page, so the menu depends on what is chosen there at the
    // time of the call. Without a manager or a general page the id is 0.
    const int camId = m_mgr && m_mgr->GetGeneralPage() ? m_mgr->GetGeneralPage()->GetCamId() : 0;
    BorvSrcList *sources = GlobalStore::GetSrcList();
    const int server = m_mgr ? m_mgr->GetCrvId() : GetAppCrvId(this);
    const BorvDevInfo camera = sources ? sources->GetCamInfo(server, 0, camId, 0) : BorvDevInfo();
    // The menu is rebuilt from nothing, as this runs once from InitUi and again on every Import;
    // without the clearing, the entries of the previous camera would remain.
    m_detectField->ClearModes();
    m_detectField->SetEmptyText(StrTable::LoadStr(StrTable::time_lapse_detection));
    m_detectField->MenuAddModeAll(StrTable::time_lapse_all_events, StrTable::time_lapse_all_events);
    m_detectField->MenuAddSeparator();
    m_detectField->MenuAddMode(0, StrTable::camera_motion_detection);
    if (camera.IsCamHasDi()) {
        m_detectField->MenuAddMode(1, StrTable::vtry_common_trigger_digital_input);
    }
    if (camera.IsCamHasTd()) {
        m_detectField->MenuAddMode(2, StrTable::vtry_common_trigger_tampering);
    }
    if (camera.IsCamHasAd()) {
        m_detectField->MenuAddMode(3, StrTable::vtry_common_trigger_audio);
    }
    if (camera.IsCamHasPir()) {
        m_detectField->MenuAddMode(4, StrTable::vtry_common_trigger_pir);
    }
    if (camera.IsCamHasAcap()) {
        // One entry stands for all the apps that can act as an event: the loop stops at the first
        // match, so three such apps still add mode 5 once.
        for (const AcapAppInfo &app : camera.addon.apps) {
            if (app.asEvent) {
                m_detectField->MenuAddMode(5, StrTable::liveview_alert_type_adv_event);
                break;
            }
        }
    }
    m_detectField->Setup();
}

// Frames per second as a number, taken from the text of the selected entry. With nothing selected
// the text is empty and 10 is used, which also keeps the division in GetFrameIntervalText away
// from zero.
int TimeLapseSettingPage::FrameRate() const
{
    bool ok = false;
    const int rate = m_fpsCombo->currentText().toInt(&ok);
    return ok && rate > 0 ? rate : 10;
}

QString TimeLapseSettingPage::GetFrameIntervalText(float ratio) const
{
    // The recorded time between two frames is the ratio divided by the frame rate: 240 at 30
    // frames per second gives 8.0 seconds. From 60 seconds on the text switches to minutes, so
    // 3600 at 30 is 120 seconds and reads 2.0 minutes.
    float seconds = ratio / static_cast<float>(FrameRate());
    StrTable::StringID id = StrTable::time_lapse_frame_interval_sec;
    if (seconds >= 60.0f) {
        id = StrTable::time_lapse_frame_interval_min;
        seconds /= 60.0f;
    }
    return TimeLapseSettingPageFile::Fill(StrTable::LoadStr(id), QString::number(seconds, 'f', 1), QString());
}

QString TimeLapseSettingPage::GetTimeScaleText(int minutes, int ratio) const
{
    // The real time that one recording covers: 6 minutes at ratio 240 are 1440 minutes, or 24.0
    // hours. Exactly 24 still reads as hours; 6 minutes at 480 are 48 hours and read 2.0 days.
    float hours = static_cast<float>(minutes) * static_cast<float>(ratio) / 60.0f;
    StrTable::StringID id = StrTable::time_lapse_scale_hours;
    if (hours > 24.0f) {
        id = StrTable::time_lapse_scale_days;
        hours /= 24.0f;
    }
    return TimeLapseSettingPageFile::Fill(StrTable::LoadStr(id), QString::number(minutes),
                                          QString::number(hours, 'f', 1)) +
           QLatin1Char(' ') + GetFrameIntervalText(static_cast<float>(ratio));
}

void TimeLapseSettingPage::SlotUpdateTimeScaleText()
{
    using namespace TimeLapseSettingPageFile;
    // While either field is illegal the last valid sentence stays on the label, so no figure is
    // computed from an entry out of range.
    if (!Legal(m_truncateEdit) || !Legal(m_ratioEdit)) {
        return;
    }
    m_timeScaleLabel->setText(GetTimeScaleText(Number(m_truncateEdit), Number(m_ratioEdit)));
    // The label wraps, so a new text can need another height, and the field set has to be laid out
    // again.
    m_recordingSet->updateGeometry();
}

bool TimeLapseSettingPage::CustomCounts() const
{
    // Uses isHidden and not isVisible: a page that is not on screen has invisible children, yet
    // its custom ratio still counts unless it was hidden explicitly. The entry is disabled while
    // the reduce option is off.
    return !m_customEdit->isHidden() && m_customEdit->isEnabled();
}

void TimeLapseSettingPage::UpdateFrameIntervalVisibility()
{
    // The hint describes the custom ratio, so it needs the reduce option on, the customize entry
    // selected and a legal number.
    m_intervalLabel->setVisible(m_reduceCheck->isChecked() && m_optionCombo->currentIndex() == 0 &&
                                m_customEdit->IsLegal());
}

void TimeLapseSettingPage::SlotUpdateAdvFrameIntervalText()
{
    if (!TimeLapseSettingPageFile::Legal(m_customEdit)) {
        return;
    }
    m_intervalLabel->setText(GetFrameIntervalText(m_customEdit->text().toFloat()));
    UpdateFrameIntervalVisibility();
    m_advancedSet->updateGeometry();
}

void TimeLapseSettingPage::SlotUpdateReduceTimeFactor()
{
    const bool on = m_reduceCheck->isChecked();
    m_detectField->setEnabled(on);
    m_optionCombo->setEnabled(on);
    m_customEdit->setEnabled(on);
    // Checked before the visibility update, which reads IsLegal of this edit.
    m_customEdit->Validate();
    UpdateFrameIntervalVisibility();
    m_advancedSet->updateGeometry();
}

void TimeLapseSettingPage::SlotUpdateReducedTypeCmbVisibility()
{
    const bool custom = m_optionCombo->currentIndex() == 0;
    m_customLabel->setVisible(custom);
    m_customEdit->setVisible(custom);
    m_customIcon->setVisible(custom);
    // An empty entry is not checked here, but IsLocked does check it as long as it counts.
    if (CustomCounts() && !m_customEdit->text().isEmpty()) {
        m_customEdit->Validate();
    }
    m_advancedSet->updateGeometry();
}

void TimeLapseSettingPage::SlotUpdateReduceCompressFactor()
{
    using namespace TimeLapseSettingPageFile;
    // Without a valid main ratio there is no upper limit to hold the custom one against, so its
    // range is dropped and it is marked legal; IsLocked still reports the page because of the main
    // ratio.
    if (m_ratioEdit->text().isEmpty() || !Legal(m_ratioEdit)) {
        m_customEdit->RemoveIntRange();
        m_customEdit->SetOriToolTip(QString());
        m_customEdit->SetLegal(true);
        return;
    }
    const int ratio = Number(m_ratioEdit);
    // A main ratio of 240 allows custom values from 60 to 240, so 300 becomes illegal once the
    // main ratio is lowered from 400 to 240. The text already entered is therefore checked again
    // below.
    m_customEdit->SetIntRange(kMinRatio, ratio);
    m_customIcon->setToolTip(QStringLiteral("<a>%1</a>").arg(RangeText(kMinRatio, ratio) + QStringLiteral("<br/>") +
                                                             StrTable::LoadStr(StrTable::time_lapse_reduce_note)));
    if (CustomCounts() && !m_customEdit->text().isEmpty()) {
        m_customEdit->Validate();
    }
}

void TimeLapseSettingPage::Import(const Json::Value &task)
{
    // Comes first, so that the modes of this task's camera are in the menu before SetMode selects
    // among them.
    InitDetectModeMsf();
    // The key is spelled "trucateMinute" here and in Export; both must match, or the value is
    // replaced by the default of 6.
    m_truncateEdit->setText(QString::number(JsonIn(task, "trucateMinute", 6)));
    m_ratioEdit->setText(QString::number(JsonIn(task, "compressFactor", 240)));
    m_fpsCombo->SelectByData(JsonIn(task, "videoSmooth", 0), -1);
    m_reduceCheck->setChecked(JsonIn(task, "blReduceTimeFactor", false));
    m_detectField->SetMode(QString::fromStdString(JsonIn(task, "detectMode", "")));
    m_optionCombo->SelectByData(JsonIn(task, "reducedCompType", 0), -1);
    m_customEdit->setText(QString::number(JsonIn(task, "reducedCompressFactor", 240)));
    // Makes the loaded values the state that IsDirty compares with, so that loading a task does
    // not count as a change by the user.
    CommitChange();
    SlotUpdateTimeScaleText();
    SlotUpdateAdvFrameIntervalText();
    SlotUpdateReduceTimeFactor();
    SlotUpdateReducedTypeCmbVisibility();
    SlotUpdateReduceCompressFactor();
}

Json::Value TimeLapseSettingPage::Export() const
{
    using namespace TimeLapseSettingPageFile;
    Json::Value part(Json::objectValue);
    // Nothing is validated here: an empty field is written as 0. IsLocked is the check for the
    // values in use.
    part["trucateMinute"] = Number(m_truncateEdit);
    part["compressFactor"] = Number(m_ratioEdit);
    // With no entry selected the index is -1 and 0 is written, the code of the entry "10", which
    // agrees with the fallback of FrameRate.
    part["videoSmooth"] = m_fpsCombo->currentIndex() < 0 ? 0 : m_fpsCombo->currentData().toInt();
    part["blReduceTimeFactor"] = m_reduceCheck->isChecked();
    part["detectMode"] = m_detectField->GetSelectedModesNumStr().toStdString();
    part["reducedCompType"] = m_optionCombo->currentIndex() < 0 ? 0 : m_optionCombo->currentData().toInt();
    part["reducedCompressFactor"] = Number(m_customEdit);
    return part;
}

void TimeLapseSettingPage::ApplyOneTimeUi()
{
    // Call it after Import, which enables the detection, option and custom ratio inputs again when
    // the task has the reduce option on. With the custom entry disabled, CustomCounts is false, so
    // that entry affects neither IsLocked nor IsDirty.
    for (QWidget *input : std::initializer_list<QWidget *>{m_truncateEdit, m_ratioEdit, m_fpsCombo, m_reduceCheck,
                                                           m_detectField, m_optionCombo, m_customEdit}) {
        input->setEnabled(false);
    }
}

bool TimeLapseSettingPage::IsDirty()
{
    if (m_truncateEdit->IsDirty() || m_ratioEdit->IsDirty() || m_fpsCombo->IsDirty() || m_reduceCheck->IsDirty()) {
        return true;
    }
    // With the reduce option off, edits to the inputs below it do not count as changes. Switching
    // the option itself was already covered by the test above.
    if (!m_reduceCheck->isChecked()) {
        return false;
    }
    return m_detectField->IsDirty() || m_optionCombo->IsDirty() || (CustomCounts() && m_customEdit->IsDirty());
}

void TimeLapseSettingPage::CommitChange()
{
    m_truncateEdit->CommitChange();
    m_ratioEdit->CommitChange();
    m_fpsCombo->CommitChange();
    m_reduceCheck->CommitChange();
    m_detectField->CommitChange();
    m_optionCombo->CommitChange();
    m_customEdit->CommitChange();
}

bool TimeLapseSettingPage::IsLocked()
{
    using namespace TimeLapseSettingPageFile;
    // Both results are taken before the test, so that the second field is checked even when the
    // first one fails.
    const bool truncate = Legal(m_truncateEdit);
    const bool ratio = Legal(m_ratioEdit);
    if (!truncate || !ratio) {
        return true;
    }
    // A hidden or disabled custom entry is not used: its last check must not lock the page.
    if (!CustomCounts()) {
        return false;
    }
    return m_customEdit->Validate() != REASON_NONE;
}
