/*
 * Builds one row of controls per parameter bit and moves values between those controls and a JSON
 * task record. Construction creates the rows, fills the choices and only then connects signals.
 * After that the expected order is SetAnalyzeType, UpdateVisible, ResetOption, Import, and later
 * IsValid and Export, because visibility and ranges depend on the type. Loading runs with signals
 * blocked, then UpdateEnabledStatus brings the dependent controls in line by hand. Two snapshots
 * taken at import let Export tell an untouched control from an edited one.
 */
#include "player/osd/VAParamFieldSet.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "player/osd/VASettingForm.h"
#include "player/osd/VASettingRules.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvMultiSelectField.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/mixin/BorvSignalBlocker.h"
#include "widget/slider/SensitiveSliderWidget.h"
#include "widget/window/BorvMsgWidget.h"

namespace VAParamFieldSetFile {

constexpr int kLabelRowHeight = 24;
constexpr int kRowSpacing = 12;
constexpr int kTargetIndent = 24;
constexpr int kEditButtonSize = 24;

// One arg() call is enough for both places, since QString::arg replaces every occurrence of the
// lowest-numbered marker. The disabled rule names the same icon, so the image stays the same when
// the button is disabled.
QString EditButtonStyle()
{
    const QString icon = GetSkinInstance()->GetPath(SKIN_MODULE::USER, SKIN_USER::EDIT_ICON);
    return QStringLiteral("BorvBaseButton{background: transparent; border: 0px; border-image: url(%1);}"
                          "BorvBaseButton:disabled{border-image: url(%1);}")
        .arg(icon);
}

// The tag makes Qt treat the tip as rich text, which it word-wraps, while plain tips stay on one
// line. The text is not escaped, so markup inside it would be interpreted. Empty text stays empty
// rather than becoming an empty tag, so passing an empty reason clears a tip.
QString LinkTip(const QString &text)
{
    return text.isEmpty() ? QString() : QStringLiteral("<a>%1</a>").arg(text);
}

// Works on combos whose items carry a bool as data. An invalid QVariant converts to false, so the
// fallback given here reads as switched off.
bool ComboBool(const BorvComboBox *combo)
{
    return combo->GetCurrentData(QVariant()).toBool();
}

// The target field is set up without the "all" entry because its row offers that choice as a radio
// button. Old entries are cleared first, so a repeated call would not list the object types twice.
void SetupObjectField(BorvMultiSelectField *field, bool withAll)
{
    field->ClearModes();
    if (withAll) {
        field->MenuAddModeAll(StrTable::video_analytics_all_objects);
        field->MenuAddSeparator();
    }
    for (const QPair<int, QString> &object : VAUtils::GetTypeIdNamePairList<VA_OBJECT_TYPE>()) {
        field->MenuAddMode(object.first, object.second);
    }
    field->AllowNoSelect(true);
    field->Setup();
}

}  // namespace VAParamFieldSetFile

// The order matters: InitUi creates the widgets the other steps dereference, and InitOption fills
// them before InitSignal connects anything. No analyze type is known yet, so the type-dependent
// defaults and the duration range wait for ResetOption.
VAParamFieldSet::VAParamFieldSet(VASettingForm *form, int FldSetIdx, bool inSimulator)
    : BorvFieldSet(form), m_form(form), m_fldSetIdx(FldSetIdx), m_inSimulator(inSimulator)
{
    InitUi();
    RetranslateUi();
    InitOption();
    InitSignal();
    InitRevertableGroup();
}

// Creates a row, appends it to the content layout and records it under its bit for UpdateVisible
// and GetRow. m_content must already have its layout. The returned row has a QVBoxLayout, which
// the static_casts in InitUi rely on. Pass null for icon to get a label alone; otherwise label and
// icon share a line, with the stretch keeping the icon next to the text.
QWidget *VAParamFieldSet::AddRow(VA_ANALYZE_PARAMETER bit, BorvElideLabel **label, BorvInfoIcon **icon)
{
    auto *row = new QWidget(m_content);
    auto *rowLayout = new QVBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    *label = new BorvElideLabel(row);
    (*label)->setFixedHeight(VAParamFieldSetFile::kLabelRowHeight);
    if (icon) {
        auto *line = new QHBoxLayout();
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(4);
        *icon = new BorvInfoIcon(row);
        line->addWidget(*label);
        line->addWidget(*icon);
        line->addStretch(1);
        rowLayout->addLayout(line);
    } else {
        rowLayout->addWidget(*label);
    }
    m_content->layout()->addWidget(row);
    m_rows.append(qMakePair(int(bit), row));
    return row;
}

void VAParamFieldSet::InitUi()
{
    using namespace VAParamFieldSetFile;
    SetAnimationEnabled(false);
    m_content = new QWidget(GetBodyWidget());
    auto *layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(10, 8, 8, 8);
    layout->setSpacing(kRowSpacing);

    // The combo and the slider share one row, so the parameter bit shows or hides both, while the
    // slider's own visibility follows the selected level.
    QWidget *row = AddRow(VA_PARAM_SENSITIVITY, &m_sensitivityLbl, nullptr);
    m_sensitivityCmb = new BorvComboBox(row);
    m_slider = new SensitiveSliderWidget(row);
    m_slider->hide();
    row->layout()->addWidget(m_sensitivityCmb);
    row->layout()->addWidget(m_slider);

    row = AddRow(VA_PARAM_DETECTED_OBJECTS, &m_objectLbl, nullptr);
    m_objectMsf = new BorvMultiSelectField(row);
    row->layout()->addWidget(m_objectMsf);

    row = AddRow(VA_PARAM_DETECTED_TARGET, &m_targetLbl, &m_targetInfo);
    m_allObjectsRdo = new BorvRadioButton(row);
    m_specificRdo = new BorvRadioButton(row);
    m_targetMsf = new BorvMultiSelectField(row);
    row->layout()->addWidget(m_allObjectsRdo);
    row->layout()->addWidget(m_specificRdo);
    auto *indented = new QHBoxLayout();
    indented->setContentsMargins(kTargetIndent, 0, 0, 0);
    indented->addWidget(m_targetMsf);
    static_cast<QVBoxLayout *>(row->layout())->addLayout(indented);

    row = AddRow(VA_PARAM_CROWD, &m_crowdLbl, &m_crowdInfo);
    m_crowdCmb = new BorvComboBox(row);
    m_crowdEdit = new BorvLineEdit(row, VTYPE_NUMBER, false, 7);
    m_crowdEdit->SetIntRange(1, 1000000, true);
    m_crowdCmb->setFixedWidth(GetSkinInstance()->GetInt(SKIN_MODULE::VIDEO_ANLYSIS, SKIN_VIDEO_ANLYSIS::CMB_CROWD_WIDTH));
    m_crowdEdit->setFixedWidth(GetSkinInstance()->GetInt(SKIN_MODULE::VIDEO_ANLYSIS, SKIN_VIDEO_ANLYSIS::EDIT_CROWD_WIDTH));
    auto *crowdLine = new QHBoxLayout();
    crowdLine->setSpacing(8);
    crowdLine->addWidget(m_crowdCmb);
    crowdLine->addWidget(m_crowdEdit);
    crowdLine->addStretch(1);
    static_cast<QVBoxLayout *>(row->layout())->addLayout(crowdLine);

    row = AddRow(VA_PARAM_OBJECT_SIZE, &m_smallObjLbl, nullptr);
    m_smallObjCmb = new BorvComboBox(row);
    m_smallObjBtn = new BorvBaseButton(row);
    auto *smallLine = new QHBoxLayout();
    smallLine->setSpacing(10);
    smallLine->addWidget(m_smallObjCmb, 1);
    smallLine->addWidget(m_smallObjBtn);
    static_cast<QVBoxLayout *>(row->layout())->addLayout(smallLine);

    // This row holds the only edit for the percentage. The object size row above shows the same
    // number inside its combo text, so m_percentEdit stays the single source of the value even
    // while its own row is hidden.
    row = AddRow(VA_PARAM_HEAD_SIZE, &m_headSizeLbl, &m_headSizeInfo);
    m_percentEdit = new BorvLineEdit(row, VTYPE_DECIMAL, false, 4);
    m_percentEdit->SetFloatRange(VASettingRules::kMinPercent, VASettingRules::kMaxPercent, 1, true);
    m_headSizeBtn = new BorvBaseButton(row);
    auto *headLine = new QHBoxLayout();
    headLine->setSpacing(10);
    headLine->addWidget(m_percentEdit, 1);
    headLine->addWidget(m_headSizeBtn);
    static_cast<QVBoxLayout *>(row->layout())->addLayout(headLine);
    for (BorvBaseButton *button : {m_smallObjBtn, m_headSizeBtn}) {
        button->setFixedSize(kEditButtonSize, kEditButtonSize);
    }

    row = AddRow(VA_PARAM_IGNORE_BG_EVENTS, &m_bgEventLbl, &m_bgEventInfo);
    m_bgEventMsf = new BorvMultiSelectField(row);
    row->layout()->addWidget(m_bgEventMsf);

    row = AddRow(VA_PARAM_MIN_DURATION, &m_durationLbl, &m_durationInfo);
    m_durationEdit = new BorvLineEdit(row, VTYPE_NUMBER, false, 2);
    row->layout()->addWidget(m_durationEdit);

    row = AddRow(VA_PARAM_TAMPERING, &m_tamperingLbl, nullptr);
    m_tamperingCmb = new BorvComboBox(row);
    row->layout()->addWidget(m_tamperingCmb);

    layout->addStretch(1);
    InitFldset(this, m_content, false);
}

// Needs the widgets from InitUi. It sets labels, tips and button styles only; the texts of combo
// items and menu entries are set in InitOption.
void VAParamFieldSet::RetranslateUi()
{
    using namespace VAParamFieldSetFile;
    m_sensitivityLbl->setText(StrTable::LoadStr(StrTable::liveview_analytics_sensitivity));
    m_objectLbl->setText(StrTable::LoadStr(StrTable::video_analytics_detected_objects));
    m_targetLbl->setText(StrTable::LoadStr(StrTable::video_analytics_detected_target));
    m_targetInfo->setToolTip(StrTable::LoadStr(StrTable::video_analytics_detect_object_tip));
    m_allObjectsRdo->setText(StrTable::LoadStr(StrTable::video_analytics_all_objects));
    m_specificRdo->setText(StrTable::LoadStr(StrTable::video_analytics_specific_objects));
    m_crowdLbl->setText(StrTable::LoadStr(StrTable::video_analytics_crowded_detection));
    m_crowdInfo->setToolTip(LinkTip(StrTable::LoadStr(StrTable::video_analytics_crowed_detection_tips)));
    m_smallObjLbl->setText(StrTable::LoadStr(StrTable::video_analytics_object_size_limit));
    m_headSizeLbl->setText(
        QStringLiteral("%1 (%)").arg(StrTable::LoadStr(StrTable::video_analytics_screen_head_size)));
    m_headSizeInfo->setToolTip(StrTable::LoadStr(StrTable::video_analytics_head_size_info));
    m_bgEventLbl->setText(StrTable::LoadStr(StrTable::video_analytics_ignore_background_events));
    m_bgEventInfo->setToolTip(StrTable::LoadStr(StrTable::video_analytics_ignore_bg_events_tip));
    m_durationLbl->setText(QStringLiteral("%1 (%2)").arg(StrTable::LoadStr(StrTable::camera_minimum_duration),
                                                       StrTable::LoadStr(StrTable::vtry_common_common_second)));
    m_tamperingLbl->setText(StrTable::LoadStr(StrTable::vtry_common_trigger_tampering));
    const QString style = EditButtonStyle();
    for (BorvBaseButton *button : {m_smallObjBtn, m_headSizeBtn}) {
        button->setToolTip(StrTable::LoadStr(StrTable::vtry_common_common_edit));
        button->setStyleSheet(style);
    }
}

void VAParamFieldSet::InitOption()
{
    using namespace VAParamFieldSetFile;
    // Filling an empty combo selects its first item and emits change signals, so the fields stay
    // blocked until this function returns.
    QList<QObject *> blocked{m_sensitivityCmb, m_objectMsf, m_targetMsf,   m_crowdCmb,
                             m_smallObjCmb,    m_bgEventMsf, m_tamperingCmb};
    BorvSignalBlocker blocker(blocked);
    // The enum value is stored as item data, and reading and selecting go by that data, so the
    // order or wording of the items can change without touching import and export.
    for (VA_SENSITIVITY_TYPE level : {VA_SENSITIVITY_HIGH, VA_SENSITIVITY_MEDIUM, VA_SENSITIVITY_LOW, VA_SENSITIVITY_CUSTOM}) {
        m_sensitivityCmb->addItem(VAUtils::Type2Str<VA_SENSITIVITY_TYPE>(level), int(level));
    }
    SetupObjectField(m_objectMsf, true);
    SetupObjectField(m_targetMsf, false);
    for (BorvComboBox *combo : {m_crowdCmb, m_tamperingCmb}) {
        combo->addItem(StrTable::LoadStr(StrTable::vtry_common_common_disable), false);
        combo->addItem(StrTable::LoadStr(StrTable::vtry_common_common_activate), true);
    }
    m_smallObjCmb->addItem(StrTable::LoadStr(StrTable::vtry_common_common_disable), false);
    m_smallObjCmb->addItem(StrTable::LoadStr(StrTable::vtry_common_common_activate), true);
    m_bgEventMsf->ClearModes();
    m_bgEventMsf->MenuAddModeAll(StrTable::video_analytics_all_background_events);
    m_bgEventMsf->MenuAddModeNone(StrTable::vtry_common_common_disable);
    m_bgEventMsf->MenuAddSeparator();
    for (const QPair<int, QString> &event : VAUtils::GetTypeIdNamePairList<VA_EVENT_TYPE>()) {
        m_bgEventMsf->MenuAddMode(event.first, event.second);
    }
    m_bgEventMsf->AllowNoSelect(true);
    m_bgEventMsf->Setup();
    m_allObjectsRdo->setChecked(true);
}

// Connected after the options are filled. Code that later changes these controls must block their
// signals where a slot would do more than refresh state, above all for the tampering combo, whose
// slot may open a question.
void VAParamFieldSet::InitSignal()
{
    connect(m_sensitivityCmb, &QComboBox::currentTextChanged, this, &VAParamFieldSet::SlotCmbSensitivityChanged);
    connect(m_specificRdo, &QAbstractButton::toggled, this, &VAParamFieldSet::SlotRdoObjDetIntrustionChanged);
    connect(m_smallObjCmb, &QComboBox::currentTextChanged, this, &VAParamFieldSet::SlotCmbSmallObjectChanged);
    connect(m_crowdCmb, &QComboBox::currentTextChanged, this, &VAParamFieldSet::SlotCmbCrowdThresholdChanged);
    // Both edit buttons send the same signal because they edit the same percentage. The index
    // tells the receiver which instance was clicked.
    connect(m_smallObjBtn, &QAbstractButton::clicked, this, [this]() { emit SigObjectSizeEditClicked(m_fldSetIdx); });
    connect(m_headSizeBtn, &QAbstractButton::clicked, this, [this]() { emit SigObjectSizeEditClicked(m_fldSetIdx); });
    // Sent when the menu closes rather than on each tick, so the receiver gets the final choice
    // once. It is also sent when the rain and snow choice did not change.
    connect(m_bgEventMsf, &BorvMultiSelectField::SigFloatMenuHide, this,
            [this]() { emit SigEnableIgnoreRainSnow(m_bgEventMsf->GetSelectedModes().contains(VA_EVENT_RAIN_SNOW)); });
    connect(m_percentEdit, &QLineEdit::editingFinished, m_percentEdit, [this]() { m_percentEdit->Validate(); });
    // Unreadable text counts as 0.0, which the clamp lifts to the lower bound: an empty field
    // becomes 0.2 and 30 becomes 25. Going through SetSmallObjectPercent also refreshes the text
    // of the small-object combo.
    connect(m_percentEdit, &BorvLineEdit::SigValidated, this, [this](bool, QString) {
        bool ok = false;
        const double value = m_percentEdit->text().toDouble(&ok);
        SetSmallObjectPercent(ok ? value : 0.0);
    });
    connect(m_tamperingCmb, &QComboBox::currentTextChanged, this, &VAParamFieldSet::SlotTamperingChanged);
}

// A new input control has to be added here too, or the group will not include it when IsDirty asks
// for changes.
void VAParamFieldSet::InitRevertableGroup()
{
    AddRevertable(m_sensitivityCmb);
    AddRevertable(m_objectMsf);
    AddRevertable(m_allObjectsRdo);
    AddRevertable(m_specificRdo);
    AddRevertable(m_targetMsf);
    AddRevertable(m_slider);
    AddRevertable(m_crowdCmb);
    AddRevertable(m_crowdEdit);
    AddRevertable(m_smallObjCmb);
    AddRevertable(m_percentEdit);
    AddRevertable(m_bgEventMsf);
    AddRevertable(m_durationEdit);
    AddRevertable(m_tamperingCmb);
}

std::string VAParamFieldSet::GetKey(const char *name) const
{
    return VASettingRules::Key(m_fldSetIdx, name);
}

// Compares for equality, so pass a single bit and not a combination. An unknown bit gives null;
// ExportShown and IsValid dereference the result unchecked and therefore depend on InitUi having
// added the rows they ask for.
QWidget *VAParamFieldSet::GetRow(VA_ANALYZE_PARAMETER bit) const
{
    for (const QPair<int, QWidget *> &row : m_rows) {
        if (row.first == bit) {
            return row.second;
        }
    }
    return nullptr;
}

// Only stores the type and renews the crowd lock. Follow it with UpdateVisible for the rows and
// ResetOption for the defaults and the duration range, both of which read m_type.
// SetPPLEditDisable may leave the crowd limit enabled regardless of its combo, which
// UpdateEnabledStatus then corrects.
void VAParamFieldSet::SetAnalyzeType(IVA_ANALYZE_TYPE type, bool merged)
{
    m_type = type;
    m_merged = merged;
    SetPPLEditDisable();
}

void VAParamFieldSet::UpdateVisible()
{
    const int flags = VAUtils::GetAnalyzeParameterFlag(m_type);
    VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_DEBUG, "ParameterFlag %d", flags);
    // A row shows when its bit is set in the flags: with flags 5, rows for bits 1 and 4 show and a
    // row for bit 2 hides. Export and IsValid read this hidden state, so it must be current before
    // they run.
    for (const QPair<int, QWidget *> &row : m_rows) {
        row.second->setVisible((flags & row.first) != 0);
    }
}

// Loads the defaults of the current type and forgets the imported record, so a following Export
// gives what the controls show. Calling it after Import therefore discards the imported values.
void VAParamFieldSet::ResetOption()
{
    m_imported = Json::Value();
    m_importedShown = Json::Value();
    {
        // The inner scope ends the blocking before UpdateEnabledStatus runs. Without it, setting
        // the tampering combo could open the region question while defaults load.
        QList<QObject *> blocked{m_sensitivityCmb, m_objectMsf, m_targetMsf,  m_crowdCmb,   m_crowdEdit,
                                 m_smallObjCmb,    m_bgEventMsf, m_durationEdit, m_tamperingCmb};
        BorvSignalBlocker blocker(blocked);
        m_sensitivityCmb->SelectByData(int(VA_SENSITIVITY_MEDIUM), -1);
        QList<int> objects;
        if (m_type == IVA_TYPE_OBJECT_DETECTION || m_type == IVA_TYPE_INTRUSION) {
            objects = {VA_OBJECT_PEOPLE, VA_OBJECT_TRANSPORTATION};
        } else if (m_type == IVA_TYPE_NO_IDLE_ZONE) {
            objects = {VA_OBJECT_PEOPLE};
        }
        m_objectMsf->SetMode(objects);
        m_targetMsf->SetMode(objects);
        m_allObjectsRdo->setChecked(true);
        m_crowdCmb->SelectByData(false, -1);
        m_crowdEdit->setText(QStringLiteral("100"));
        m_smallObjCmb->SelectByData(true, -1);
        // double(0.2f) is about 0.200000003, a little above 0.2, so the clamp does not raise it.
        SetSmallObjectPercent(m_type == IVA_TYPE_PEOPLE_COUNTING_CEILING ? 2.0 : double(0.2f));
        m_bgEventMsf->SetMode(m_type == IVA_TYPE_DEEP_MOTION ? QList<int>{VA_EVENT_RAIN_SNOW, VA_EVENT_LIGHT_CHANGE}
                                                             : QList<int>());
        // This is the one place that sets the duration range, and Import leaves it alone, so a
        // type change needs ResetOption before the new record is read. The default of 10 lies in
        // both ranges, 3 to 60 and 5 to 60.
        m_durationEdit->SetIntRange(m_type == IVA_TYPE_NO_IDLE_ZONE ? 3 : 5, 60, true);
        m_durationInfo->setToolTip(m_durationEdit->GetOriToolTip());
        m_durationEdit->setText(QStringLiteral("10"));
        m_tamperingCmb->SelectByData(true, -1);
    }
    UpdateEnabledStatus();
}

// Sets every control from the record, then takes the two snapshots Export compares. The row
// visibility should already match the type, because ExportShown reads it: a small-object value of
// false is reported as true while the head size row is shown.
void VAParamFieldSet::Import(const Json::Value &task)
{
    const VASettingRules::Params params = VASettingRules::ReadParams(task, m_fldSetIdx);
    {
        // Blocked as in ResetOption, so loading a record neither asks the tampering question nor
        // reports a change to other field sets.
        QList<QObject *> blocked{m_sensitivityCmb, m_objectMsf, m_targetMsf,  m_crowdCmb,   m_crowdEdit,
                                 m_smallObjCmb,    m_bgEventMsf, m_durationEdit, m_tamperingCmb};
        BorvSignalBlocker blocker(blocked);
        // Both object fields get the same list, because which of them is in use depends on the row
        // shown. A mask of 0 stands for all objects and selects that radio button.
        const QList<int> objectList = VAUtils::GetEnumList<VA_OBJECT_TYPE>(params.objects);
        m_objectMsf->SetMode(objectList);
        m_targetMsf->SetMode(objectList);
        (params.objects != 0 ? m_specificRdo : m_allObjectsRdo)->setChecked(true);
        m_sensitivityCmb->SelectByData(params.sensitivity, -1);
        m_slider->Import(params.customValue);
        m_crowdCmb->SelectByData(params.crowd, -1);
        m_crowdEdit->setText(QString::number(params.crowdLimit));
        m_smallObjCmb->SelectByData(params.smallObject, -1);
        SetSmallObjectPercent(params.percent);
        m_bgEventMsf->SetMode(VAUtils::GetEnumList<VA_EVENT_TYPE>(params.bgEvents));
        m_durationEdit->setText(QString::number(params.duration));
        m_tamperingCmb->SelectByData(params.tampering, -1);
    }
    UpdateEnabledStatus();
    // Kept only when the member is an integer in range (anything else reads as the default,
    // which the controls then show and export).
    m_imported = VASettingRules::KeptParams(task, m_fldSetIdx);
    // Must come after the controls are set, since it records what they made of the record. A later
    // difference from this snapshot means the control was changed.
    m_importedShown = ExportShown();
}

Json::Value VAParamFieldSet::ExportShown() const
{
    VASettingRules::Params params;
    params.sensitivity = m_sensitivityCmb->GetCurrentData(QVariant()).toInt();
    params.customValue = m_slider->Export();
    QWidget *targetRow = GetRow(VA_PARAM_DETECTED_TARGET);
    // isHidden() reports the row's own flag, so the choice stays right when the field set is
    // collapsed or the window is not shown. With the target row in use and "all objects" checked,
    // params.objects keeps its initial value.
    if (targetRow->isHidden()) {
        params.objects = VAUtils::GetFlag<VA_OBJECT_TYPE>(m_objectMsf->GetSelectedModes());
    } else if (!m_allObjectsRdo->isChecked()) {
        params.objects = VAUtils::GetFlag<VA_OBJECT_TYPE>(m_targetMsf->GetSelectedModes());
    }
    params.crowd = VAParamFieldSetFile::ComboBool(m_crowdCmb);
    params.crowdLimit = m_crowdEdit->text().toInt();
    // The head size row has no on/off choice, so the limit counts as on whenever that row is
    // shown.
    params.smallObject = GetRow(VA_PARAM_HEAD_SIZE)->isHidden() ? VAParamFieldSetFile::ComboBool(m_smallObjCmb) : true;
    // The shown text read as a double: 0.2 goes out as 0.2, not as the single-precision 0.2 widened.
    params.percent = m_percentEdit->text().toDouble();
    params.bgEvents = VAUtils::GetFlag<VA_EVENT_TYPE>(m_bgEventMsf->GetSelectedModes());
    params.duration = m_durationEdit->text().toInt();
    params.tampering = VAParamFieldSetFile::ComboBool(m_tamperingCmb);
    return VASettingRules::WriteParams(params, m_fldSetIdx);
}

// PutBack receives the current values, the imported ones and what the controls showed right after
// import. For example, if the record held an object bit with no menu entry and the object choice
// is untouched, both shown values agree and the imported mask goes out with that bit. Once the
// user alters the choice, the shown mask goes out instead.
Json::Value VAParamFieldSet::Export() const
{
    return VASettingRules::PutBack(ExportShown(), m_imported, m_importedShown);
}

void VAParamFieldSet::Validate()
{
    m_percentEdit->Validate();
    m_crowdEdit->Validate();
    m_durationEdit->Validate();
}

// Validates first so that IsLegal answers for the current text. Hidden rows cannot block saving,
// as the user could not correct them.
bool VAParamFieldSet::IsValid()
{
    Validate();
    const bool crowdHidden = GetRow(VA_PARAM_CROWD)->isHidden();
    const bool durationHidden = GetRow(VA_PARAM_MIN_DURATION)->isHidden();
    const bool smallHidden = GetRow(VA_PARAM_OBJECT_SIZE)->isHidden();
    const bool headHidden = GetRow(VA_PARAM_HEAD_SIZE)->isHidden();
    VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_DEBUG,
             "[isHidden, (isEnabled), IsLegal] Crowd:[%d %d %d] Duration:[%d %d] SmallObj:[%d %d] HeadSize:[%d %d]",
             crowdHidden, m_crowdEdit->isEnabled(), m_crowdEdit->IsLegal(), durationHidden, m_durationEdit->IsLegal(),
             smallHidden, m_percentEdit->IsLegal(), headHidden, m_percentEdit->IsLegal());
    // A locked or switched-off crowd limit is skipped too: its text cannot be edited, so it must
    // not make the form invalid.
    if (!crowdHidden && m_crowdEdit->isEnabled() && !m_crowdEdit->IsLegal()) {
        return false;
    }
    if (!durationHidden && !m_durationEdit->IsLegal()) {
        return false;
    }
    // One edit serves two rows, so it counts as soon as either is shown, even when the edit itself
    // sits in the hidden one.
    if ((!smallHidden || !headHidden) && !m_percentEdit->IsLegal()) {
        return false;
    }
    return true;
}

// The slider is asked directly only while the custom level shows it; otherwise the answer comes
// from the revertable group.
bool VAParamFieldSet::IsDirty()
{
    if (!m_slider->isHidden() && m_slider->IsDirty()) {
        return true;
    }
    return BorvRevertableGroup::IsDirty();
}

double VAParamFieldSet::GetSmailObjectSizePercent() const
{
    return m_percentEdit->text().toDouble();
}

// The common path for changing the percentage from code. It clamps, writes the edit, resets its
// status to valid and then rebuilds the text of the combo item whose data is true. The edit goes
// first because the combo text is built from it. setText does not emit editingFinished, so this
// does not start another validation through that signal.
void VAParamFieldSet::SetSmallObjectPercent(double percent)
{
    percent = VASettingRules::ClampPercent(percent);
    m_percentEdit->setText(VAUtils::GetPercentString(percent, QString()));
    m_percentEdit->SetStatus(true, QString(), false);
    m_smallObjCmb->SetTextByData(
        VAUtils::GetEnableString(m_percentEdit->text() + QStringLiteral("%"), QStringLiteral(":")), true);
}

// An empty reason means editable, so the same string drives the enabled state and the tips. The
// simulator reason wins when both apply. This enables the limit edit without looking at the combo,
// so SlotCmbCrowdThresholdChanged has to run afterwards to narrow it.
void VAParamFieldSet::SetPPLEditDisable()
{
    QString reason;
    if (m_inSimulator) {
        reason = StrTable::LoadStr(StrTable::video_analytics_cannot_be_edited_in_simulator);
    } else if (m_merged) {
        reason = StrTable::LoadStr(StrTable::video_analytics_cannot_edit_people_crowded_detect_hint);
    }
    m_crowdCmb->setEnabled(reason.isEmpty());
    m_crowdEdit->setEnabled(reason.isEmpty());
    m_crowdCmb->SetDisabledTip(VAParamFieldSetFile::LinkTip(reason));
    m_crowdEdit->SetOriToolTip(VAParamFieldSetFile::LinkTip(reason));
}

// Cannot lift the lock of a merged or simulator field set. Otherwise the limit needs both
// conditions: with on true and the combo set to disable, the combo becomes usable and the edit
// stays disabled.
void VAParamFieldSet::SetCrowdDetectWidgetEnabled(bool on)
{
    if (m_merged || m_inSimulator) {
        return;
    }
    m_crowdCmb->setEnabled(on);
    m_crowdEdit->setEnabled(on && VAParamFieldSetFile::ComboBool(m_crowdCmb));
}

// Replaces the signals that were blocked while values were loaded. SetPPLEditDisable comes first
// because it enables the crowd limit outright, and the last slot then disables it again when crowd
// detection is off.
void VAParamFieldSet::UpdateEnabledStatus()
{
    SetPPLEditDisable();
    SlotCmbSensitivityChanged();
    SlotRdoObjDetIntrustionChanged();
    SlotCmbSmallObjectChanged();
    SlotCmbCrowdThresholdChanged();
}

void VAParamFieldSet::SlotCmbSensitivityChanged()
{
    // An empty QVariant converts to 0, so the index test keeps the slider hidden when nothing is
    // selected, whatever number the custom level has.
    m_slider->setVisible(m_sensitivityCmb->GetCurrentData(QVariant()).toInt() == VA_SENSITIVITY_CUSTOM &&
                         m_sensitivityCmb->currentIndex() >= 0);
}

void VAParamFieldSet::SlotRdoObjDetIntrustionChanged()
{
    m_targetMsf->setEnabled(m_specificRdo->isChecked());
}

void VAParamFieldSet::SlotCmbSmallObjectChanged()
{
    m_smallObjBtn->setEnabled(VAParamFieldSetFile::ComboBool(m_smallObjCmb));
}

void VAParamFieldSet::SlotCmbCrowdThresholdChanged()
{
    // Leaves the state set by SetPPLEditDisable, so a combo change cannot re-enable a locked
    // limit.
    if (m_merged || m_inSimulator) {
        return;
    }
    m_crowdEdit->setEnabled(VAParamFieldSetFile::ComboBool(m_crowdCmb));
}

// Changes one event and keeps the others: {light change} becomes {light change, rain/snow} when
// enabled. The contains test avoids a duplicate entry. Signals are blocked so that setting the
// field from outside does not report back.
void VAParamFieldSet::SetEnableIgnoreRainSnow(bool blEnable)
{
    BorvSignalBlocker blocker(m_bgEventMsf);
    QList<int> modes = m_bgEventMsf->GetSelectedModes();
    if (blEnable) {
        if (!modes.contains(VA_EVENT_RAIN_SNOW)) {
            modes.append(VA_EVENT_RAIN_SNOW);
        }
    } else {
        modes.removeAll(VA_EVENT_RAIN_SNOW);
    }
    m_bgEventMsf->SetMode(modes);
}

// Blocked so that the new value does not reach SlotTamperingChanged, which would ask the question
// or send SigEnableTampering again.
void VAParamFieldSet::SetEnableTampering(bool blEnable)
{
    BorvSignalBlocker blocker(m_tamperingCmb);
    m_tamperingCmb->SelectByData(blEnable, -1);
}

// Reports a tampering choice made in the combo, after a confirmation when the setting spans
// several regions. Until Yes is clicked no signal goes out, although the combo already shows the
// new choice.
void VAParamFieldSet::SlotTamperingChanged()
{
    const bool chosen = VAParamFieldSetFile::ComboBool(m_tamperingCmb);
    const bool ask = m_form && VAUtils::IsMultiRegionParam(m_type, m_form->GetRegionType(), m_form->GetRegionNumber());
    if (!ask) {
        emit SigEnableTampering(chosen);
        return;
    }
    // The answer arrives later through signals, so chosen is captured by value instead of being
    // read from the combo again. Having this as context disconnects both handlers if the field set
    // is destroyed first.
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::video_analytics_sync_region_setting_tip),
                                                   ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    connect(box, &BorvMsgWidget::SigYesClicked, this, [this, chosen]() { emit SigEnableTampering(chosen); });
    connect(box, &BorvMsgWidget::SigNoClicked, this, [this, chosen]() {
        // The combo has just two values, so the opposite of chosen is the previous one. Blocking
        // keeps this step back from asking the question again.
        BorvSignalBlocker blocker(m_tamperingCmb);
        m_tamperingCmb->SelectByData(!chosen, -1);
    });
}
