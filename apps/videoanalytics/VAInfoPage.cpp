/*
 * Builds the form for an analytics task's general settings and carries them between the widgets
 * and the task's JSON. InitComponent fills the camera and type choices on the first show, or
 * earlier if called, and Import selects among them by data, so they must be filled before Import
 * can match anything. Import also keeps part of the record in m_imported, which Export combines
 * with what the widgets show. The recording checkbox governs both time choices, and switching it
 * off puts back their last committed values, so the order of commits matters.
 */
#include "apps/videoanalytics/VAInfoPage.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "apps/videoanalytics/VATaskFormRules.h"
#include "core/VTRYJson.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/analytics/VATaskData.h"
#include "widget/analytics/VAUtils.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace VAInfoPageFile {

constexpr int kNameMaxLength = 64;
// In seconds. Each number becomes both an entry's text and its data, which is how Import finds the
// row for a stored time such as 15.
const int kPreRecTimes[] = {5, 10, 15, 20, 25, 30};
const int kPostRecTimes[] = {5, 10, 15, 20, 25, 30, 60, 90, 120};

// Column 0 takes labels and column 1 fields, both with minimum widths. Only column 2 stretches, so
// spare width goes to the right of the fields.
QGridLayout *FieldGrid(QWidget *body)
{
    auto *grid = new QGridLayout(body);
    grid->setContentsMargins(0, 8, 0, 0);
    grid->setVerticalSpacing(4);
    grid->setHorizontalSpacing(10);
    grid->setColumnMinimumWidth(0, 343);
    grid->setColumnMinimumWidth(1, 233);
    grid->setColumnStretch(2, 1);
    return grid;
}

// Looks a camera up by the id its combo row carries. For server 0 the id is the second argument,
// for other servers the third, matching the choice between id and idOnRec in InitComponent; change
// both together. Without a source list the result is a default-constructed info.
BorvDevInfo Camera(int crvId, int id)
{
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    if (!sources) {
        return BorvDevInfo();
    }
    return crvId == 0 ? sources->GetCamInfo(0, id, 0, 0) : sources->GetCamInfo(crvId, 0, id, 0);
}

// The fallback is an empty QVariant, which converts to 0. A 0 therefore does not tell a missing
// selection from a real value, and callers that care test currentIndex as well.
int ComboInt(const BorvComboBox *combo)
{
    return combo->GetCurrentData(QVariant()).toInt();
}

}  // namespace VAInfoPageFile

// Creates the widgets and the fixed time lists, but leaves cameras and types to InitComponent,
// which needs the server of the surrounding app window.
VAInfoPage::VAInfoPage(QWidget *parent, bool wizard) : QWidget(parent), m_wizard(wizard)
{
    using namespace VAInfoPageFile;
    m_infoSet = new BorvFieldSet(this);
    m_infoSet->SetAnimationEnabled(false);
    m_infoSet->SetTitle(StrTable::LoadStr(StrTable::video_analytics_information));
    auto *infoBody = new QWidget(m_infoSet->GetBodyWidget());
    QGridLayout *grid = FieldGrid(infoBody);
    m_nameEdit = new BorvLineEdit(infoBody, VTYPE_NAME, false, kNameMaxLength);
    m_cameraCmb = new BorvComboBox(infoBody);
    m_typeCmb = new BorvComboBox(infoBody);
    grid->addWidget(new BorvElideLabel(LoadStrColon(StrTable::vtry_common_common_name), infoBody), 0, 0);
    grid->addWidget(m_nameEdit, 0, 1);
    grid->addWidget(new BorvElideLabel(LoadStrColon(StrTable::camera_video_source), infoBody), 1, 0);
    grid->addWidget(m_cameraCmb, 1, 1);
    grid->addWidget(new BorvElideLabel(LoadStrColon(StrTable::video_analytics_rule), infoBody), 2, 0);
    grid->addWidget(m_typeCmb, 2, 1);
    InitFldset(m_infoSet, infoBody, true);
    m_cameraCmb->SetEmptyText(StrTable::LoadStr(StrTable::action_rule_no_avaliable_device));
    // Index -1 is the state without a selection, so a missing camera counts as invalid just as an
    // MxPEG row does.
    m_cameraCmb->SetInvalidIndex(-1, true);

    m_recordSet = new BorvFieldSet(this);
    m_recordSet->SetAnimationEnabled(false);
    m_recordSet->SetTitle(StrTable::LoadStr(StrTable::vtry_common_common_event));
    auto *recordBody = new QWidget(m_recordSet->GetBodyWidget());
    grid = FieldGrid(recordBody);
    auto *desc = new BorvElideLabel(StrTable::LoadStr(StrTable::video_analytics_detection_results_desc_2), recordBody);
    desc->setWordWrap(true);
    m_recordChk =
        new BorvCheckBox(StrTable::LoadStr(StrTable::video_analytics_detection_results_recording), recordBody);
    m_preRecCmb = new BorvComboBox(recordBody);
    m_preRecInfo = new BorvInfoIcon(recordBody);
    m_preRecInfo->setToolTip(
        QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(StrTable::camera_camera_prerecording_time_tip)));
    m_postRecCmb = new BorvComboBox(recordBody);
    for (int seconds : kPreRecTimes) {
        m_preRecCmb->addItem(QString::number(seconds), seconds);
    }
    for (int seconds : kPostRecTimes) {
        m_postRecCmb->addItem(QString::number(seconds), seconds);
    }
    grid->addWidget(desc, 0, 0, 1, 3);
    grid->addWidget(m_recordChk, 1, 0, 1, 3);
    grid->addWidget(new BorvElideLabel(StrTable::LoadStr(StrTable::recording_prerecording_time_before_event), recordBody),
                    2, 0);
    grid->addWidget(m_preRecCmb, 2, 1);
    grid->addWidget(m_preRecInfo, 2, 2, Qt::AlignLeft);
    grid->addWidget(
        new BorvElideLabel(StrTable::LoadStr(StrTable::recording_postrecording_time_after_event), recordBody), 3, 0);
    grid->addWidget(m_postRecCmb, 3, 1);
    InitFldset(m_recordSet, recordBody, true);
    // The description wraps: the set's height follows its width.
    m_recordSet->EnabledHfwSupport();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_infoSet);
    layout->addWidget(m_recordSet);
    layout->addStretch(1);

    AddRevertable(m_nameEdit);
    AddRevertable(m_cameraCmb);
    AddRevertable(m_typeCmb);
    AddRevertable(m_recordChk);
    AddRevertable(m_preRecCmb);
    AddRevertable(m_postRecCmb);
    connect(m_recordChk, &QAbstractButton::toggled, this, &VAInfoPage::SlotEnableRecordSetting);
}

int VAInfoPage::CrvId() const
{
    return GetAppCrvId(this);
}

// The choices are filled before the base class handles the event, so the page has them when it
// first appears.
void VAInfoPage::showEvent(QShowEvent *event)
{
    InitComponent();
    QWidget::showEvent(event);
}

void VAInfoPage::InitComponent()
{
    // Later calls return here, so entries are not added twice. Cameras that join the source list
    // afterwards are not picked up.
    if (m_initialized) {
        return;
    }
    m_initialized = true;
    const int crvId = CrvId();
    if (const BorvSrcList *sources = GlobalStore::GetSrcList()) {
        const BorvSrcInfo source = sources->GetServSrcInfo(crvId);
        for (const BorvDevInfo &camera : source.cameras) {
            m_cameraCmb->addItem(camera.name, crvId == 0 ? camera.id : camera.idOnRec);
            if (camera.IsMxpegCodec()) {
                // count() - 1 is the row just added. An MxPEG camera stays in the list but is
                // marked as an invalid choice.
                m_cameraCmb->SetInvalidIndex(m_cameraCmb->count() - 1, false);
            }
        }
    }
    // Chosen after the loop because it depends on the result: an empty list reports that no device
    // is available, a filled one that the codec is not supported.
    m_cameraCmb->SetErrorText(StrTable::LoadStr(m_cameraCmb->count() == 0 ? StrTable::action_rule_no_avaliable_device
                                                                          : StrTable::vtry_common_not_support_mxpeg));
    for (const QPair<int, QString> &type : VAUtils::GetAnalyticsTypeIdPairPairList()) {
        m_typeCmb->addItem(type.second, type.first);
    }
    // The wizard has no record to import, so the type is preset here, once its entries exist, and
    // names are checked for task id 0. Otherwise Import supplies the values and the id.
    if (m_wizard) {
        Reset();
        InitUniqueNameList(0);
    } else {
        m_cameraCmb->setEnabled(false);
        m_typeCmb->setEnabled(false);
    }
    m_cameraCmb->ValidateValue();
}

void VAInfoPage::InitUniqueNameList(int taskId)
{
    // Without a task store the name field keeps whatever list of taken names it had.
    if (const VATaskData *tasks = VAUtils::GetAppStore(this)) {
        m_nameEdit->SetUniqueTextList(tasks->GetUniqueNameList(taskId), true);
    }
}

void VAInfoPage::Import(const Json::Value &task)
{
    const VATaskFormRules::Info info = VATaskFormRules::ReadInfo(task);
    InitUniqueNameList(info.id);
    m_nameEdit->setText(info.name);
    // A camera id or type that matches no row leaves the combo at index -1 instead of keeping the
    // previous task's choice.
    m_cameraCmb->SelectByData(info.cameraId, -1);
    m_typeCmb->SelectByData(info.analyzeType, -1);
    m_recordChk->setChecked(info.recording);
    m_preRecCmb->SelectByData(info.preRecTime, -1);
    m_postRecCmb->SelectByData(info.postRecTime, -1);
    // Committed before the switch is followed: with recording off it puts the committed times
    // back, which must be the record's own and not those of the page before.
    CommitChange();
    // Called directly because setChecked emits toggled only on a change. On a fresh page the box
    // is unchecked and the combos are enabled; importing a task with recording off would otherwise
    // leave them enabled.
    SlotEnableRecordSetting();
    CommitChange();
    // Replaced on each import, so Export works with the times of the task loaded last.
    m_imported = VATaskFormRules::KeptInfo(task);
}

Json::Value VAInfoPage::Export() const
{
    using VAInfoPageFile::ComboInt;
    VATaskFormRules::InfoShown shown;
    shown.name = m_nameEdit->text();
    shown.cameraId = ComboInt(m_cameraCmb);
    // Sent beside the value because ComboInt gives 0 for an empty selection. A stored time of 7
    // seconds, for example, matches no row, so its chosen flag is false and WriteInfo can turn to
    // m_imported.
    shown.cameraChosen = m_cameraCmb->currentIndex() != -1;
    shown.analyzeType = ComboInt(m_typeCmb);
    shown.typeChosen = m_typeCmb->currentIndex() != -1;
    shown.recording = m_recordChk->isChecked();
    shown.preRecTime = ComboInt(m_preRecCmb);
    shown.preChosen = m_preRecCmb->currentIndex() != -1;
    shown.postRecTime = ComboInt(m_postRecCmb);
    shown.postChosen = m_postRecCmb->currentIndex() != -1;
    return VATaskFormRules::WriteInfo(shown, m_imported);
}

void VAInfoPage::Validate()
{
    m_nameEdit->Validate();
    m_cameraCmb->ValidateValue();
}

bool VAInfoPage::IsValid()
{
    Validate();
    const bool valid = m_nameEdit->IsLegal() && m_cameraCmb->IsLegal();
    // The codec is looked up again instead of relying on the row marks, so a camera switched to
    // MxPEG after the list was filled is still refused. The index test keeps the 0 of an empty
    // selection from being looked up as a camera id.
    if (m_cameraCmb->currentIndex() != -1 && VAInfoPageFile::Camera(CrvId(), GetCamera()).IsMxpegCodec()) {
        m_cameraCmb->SetStatus(false);
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_not_support_mxpeg), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return false;
    }
    return valid;
}

// Needs the type entries to be present, which is why InitComponent adds them before calling this.
void VAInfoPage::Reset()
{
    m_typeCmb->SelectByData(int(IVA_TYPE_DEEP_MOTION), -1);
}

QString VAInfoPage::GetName() const
{
    return m_nameEdit->text();
}

int VAInfoPage::GetCamera() const
{
    return VAInfoPageFile::ComboInt(m_cameraCmb);
}

int VAInfoPage::GetAnalyzeType() const
{
    return VAInfoPageFile::ComboInt(m_typeCmb);
}

void VAInfoPage::SlotEnableRecordSetting()
{
    const bool on = m_recordChk->isChecked();
    m_preRecCmb->setEnabled(on);
    m_postRecCmb->setEnabled(on);
    // Unsaved edits of the times are dropped with the switch: with 10 committed and 30 selected,
    // unchecking the box shows 10 again.
    if (!on) {
        m_preRecCmb->Revert();
        m_postRecCmb->Revert();
    }
}
