#include "apps/ipspeaker/IpSpeakerGrpEditor.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>

#include "apps/camera/picker/SelectedCamListWidget.h"
#include "apps/ipspeaker/IpSpeakerGrpRules.h"
#include "apps/ipspeaker/IpSpeakerSelectWidget.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvIconType.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindowDefs.h"

namespace IpSpeakerGrpEditorFile {

const char *const kApi = "BORV.Vantory.IPSpeaker.Group";
constexpr int kNameMax = 32;
constexpr int kDescMax = 60;

QString Colon(StrTable::StringID id)
{
    return StrTable::LoadStr(id) + QLatin1Char(':');
}

}  // namespace IpSpeakerGrpEditorFile

IpSpeakerGrpEditor::IpSpeakerGrpEditor(BorvIpSpeakerGrpInfo group, bool editMode)
    : m_group(std::move(group)), m_editMode(editMode)
{
    using namespace IpSpeakerGrpEditorFile;
    SetTitle(m_editMode ? StrTable::LoadStr(StrTable::ip_speaker_edit_speaker_group) + QStringLiteral(" - ") +
                              m_group.name
                        : StrTable::LoadStr(StrTable::ip_speaker_add_speaker_group_wizard));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(750, 600);
    SetWindowFlag(WINDOW_FLAG_MAXIMIZE, true);

    auto *content = new QWidget(GetContent());
    auto *nameLabel = new BorvWrapLabel(Colon(StrTable::vtry_common_common_name), content);
    auto *descLabel = new BorvWrapLabel(Colon(StrTable::vtry_common_common_description), content);
    auto *camLabel = new BorvWrapLabel(Colon(StrTable::ip_speaker_paired_camera), content);
    m_note = new QLabel(QStringLiteral("* ") + StrTable::LoadStr(StrTable::ip_speaker_grp_one_group_only), content);
    m_note->setWordWrap(true);
    m_name = new BorvLineEdit(content, VTYPE_NAME, false, kNameMax);
    m_name->SetUniqueTextList(GetExistGrpNameList(), true);
    m_desc = new BorvLineEdit(content, VTYPE_NAME, true, kDescMax);
    m_picker = new IpSpeakerSelectWidget(content, SRC_LIST_MODE_SPEAKER);
    m_picker->GetSelectedCamListWidget()->SetTitle(StrTable::LoadStr(StrTable::ip_speaker_included_speakers));
    m_picker->GetSelectedCamListWidget()->SetEmptyImage(
        GetSkinInstance()->GetPath(SKIN_MODULE::IP_SPEAKER, SKIN_IP_SPEAKER::ICON_GROUP_EMPTY));
    m_camera = new BorvComboBox(content);
    m_camera->setFixedWidth(300);

    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(4);
    grid->setColumnMinimumWidth(0, 200);
    grid->setColumnMinimumWidth(1, 300);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(descLabel, 1, 0);
    grid->addWidget(m_desc, 1, 1);
    grid->addWidget(camLabel, 2, 0);
    grid->addWidget(m_camera, 2, 1);
    grid->addWidget(m_picker, 3, 0, 1, 3);
    grid->addWidget(m_note, 4, 0, 1, 3);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(2, 1);
    AddContent(content);

    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_OK);
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &IpSpeakerGrpEditor::SlotCheckClose);
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &IpSpeakerGrpEditor::SlotSave);
    UpdateCamCmbContent();
    UpdateUIContent();
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &IpSpeakerGrpEditor::SlotCheckClose);
}

IpSpeakerGrpEditor::~IpSpeakerGrpEditor() = default;

void IpSpeakerGrpEditor::UpdateCamCmbContent()
{
    m_camera->clear();
    m_camera->addItem(StrTable::LoadStr(StrTable::vtry_common_common_none), 0);
    m_camera->addSeperator();
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    int count = 0;
    if (sources) {
        for (const BorvDevInfo &camera : sources->GetLocalSrc().cameras) {
            m_camera->addItem(camera.name, camera.id);
            ++count;
        }
    }
    m_camera->SetEmptyText(count == 0 ? StrTable::LoadStr(StrTable::action_rule_no_avaliable_device)
                                      : StrTable::LoadStr(StrTable::camera_conn_status_unknown));
    m_camera->SelectByData(0, 0);
    m_camera->SetInvalidIndex(-1, false);
}

void IpSpeakerGrpEditor::UpdateUIContent()
{
    m_name->setText(m_group.name);
    m_desc->setText(m_group.description);
    // A paired camera no longer listed leaves no choice, shown as invalid.
    m_camera->SelectByData(m_group.pairedCamId, -1);
    m_camera->ValidateValue();
    m_picker->UpdateSelectedList(m_group.members);
    m_picker->FilterGroupedSpeakers();
    CommitChange();
}

bool IpSpeakerGrpEditor::IsLegal() const
{
    return m_name->IsLegal() && m_desc->IsLegal();
}

void IpSpeakerGrpEditor::Validate()
{
    m_name->Validate();
    m_desc->Validate();
}

bool IpSpeakerGrpEditor::IsListDirty() const
{
    return IpSpeakerGrpRules::IsListDirty(m_baseline, m_picker->GetSelectedSpeakerList());
}

bool IpSpeakerGrpEditor::IsDirty()
{
    return m_name->IsDirty() || m_desc->IsDirty() || m_camera->IsDirty() || IsListDirty();
}

void IpSpeakerGrpEditor::CommitChange()
{
    m_name->CommitChange();
    m_desc->CommitChange();
    m_camera->CommitChange();
    m_baseline = m_picker->GetSelectedSpeakerList();
}

QStringList IpSpeakerGrpEditor::GetExistGrpNameList() const
{
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    return sources ? IpSpeakerGrpRules::OtherGroupNames(sources->GetIpSpeakerGrpInfoList(), m_editMode, m_group.name)
                   : QStringList();
}

Json::Value IpSpeakerGrpEditor::GetSaveParams() const
{
    const int camera = m_camera->currentIndex() >= 0 ? m_camera->currentData().toInt() : 0;
    return IpSpeakerGrpRules::SaveParams(m_editMode ? m_group.id : 0, m_name->text(), m_desc->text(), camera,
                                         m_picker->GetSelectedSpeakerList());
}

void IpSpeakerGrpEditor::SlotCheckClose()
{
    // Any change, added or edited, is asked about before it is dropped.
    if (!IsDirty()) {
        close();
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
        this, StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange), ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &QWidget::close);
        m_lastMsg = box;
    }
}

void IpSpeakerGrpEditor::SlotSave()
{
    if (m_editMode && !IsDirty()) {
        GetBottomBar()->SlotShowWarning(STATUS_WARN_NO_CHANGE, BorvStatusWidget::kStatusShowMs);
        return;
    }
    Validate();
    if (!IsLegal()) {
        QWidget *field = BorvInvalidField::FirstField(GetContent());
        if (field) {
            BorvInvalidField::Reveal(field);
        }
        GetBottomBar()->SlotShowWarning(BorvInvalidField::Message(field), BorvStatusWidget::kStatusShowMs);
        return;
    }
    SlotMask(false);
    GetBottomBar()->SlotShowStatus(STATUS_SAVING);
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<IpSpeakerGrpEditor>(this, &IpSpeakerGrpEditor::SaveBack));
    emit SigSaveSent();
    SendWebApi(QString::fromLatin1(IpSpeakerGrpEditorFile::kApi), QStringLiteral("Save"), 1, 0, GetSaveParams(),
               callback);
}

void IpSpeakerGrpEditor::SaveBack(bool success, const Json::Value &data, const Json::Value &,
                                  QSharedPointer<Destructible>)
{
    SlotUnmask();
    GetBottomBar()->SlotClearStatus();
    if (VTRY_LOG_ENABLED(LOG_CATEG_IPSPEAKER, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_IPSPEAKER, LOG_LEVEL_DEBUG, "JsonResp:%s", VTRYJson::Write(data).c_str());
    }
    if (!success) {
        // A failure is never taken for a save, with the server's reason or without one.
        BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
        if (box) {
            m_lastMsg = box;
        }
        return;
    }
    emit SigSaveSuccess();
    close();
}
