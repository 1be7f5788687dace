#include "apps/camera/batch/CamModelFilterEdit.h"

#include <initializer_list>

#include <QGridLayout>
#include <QHBoxLayout>

#include "apps/camera/capability/UpnpCapInfo.h"
#include "apps/camera/command/CamEditCmdExecutor.h"
#include "apps/camera/command/CmdChannel.h"
#include "apps/camera/command/CmdFirmware.h"
#include "apps/camera/command/CmdModel.h"
#include "apps/camera/command/CmdMount.h"
#include "apps/camera/command/CmdTv.h"
#include "apps/camera/command/CmdVendor.h"
#include "apps/camera/command/CmdVideoMode.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvEditableComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/window/BorvMsgWidget.h"

namespace CamModelFilterEditFile {

using CmdList = std::initializer_list<AbstractCamEditCmd *>;

int Skin(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::CAMERA, key);
}

}  // namespace CamModelFilterEditFile

CamModelFilterEdit::CamModelFilterEdit(QWidget *parent) : QWidget(parent)
{
    InitUi();
}

CamModelFilterEdit::~CamModelFilterEdit()
{
    // The commands go before the fields they point at.
    if (m_executor)
        m_executor->Clear();
}

void CamModelFilterEdit::InitUi()
{
    using CamModelFilterEditFile::Skin;
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    const int spacing = Skin(SKIN_CAMERA::GENERAL_GRID_SPACING);
    m_grid->setHorizontalSpacing(spacing);
    m_grid->setVerticalSpacing(spacing);
    const int labelWidth = Skin(SKIN_CAMERA::DEVICEEDIT_GRID_LABEL_WIDTH);
    const int fieldWidth = Skin(SKIN_CAMERA::DEVICEEDIT_GRID_EDIT_WIDTH);
    m_grid->setColumnMinimumWidth(0, labelWidth);
    m_grid->setColumnMinimumWidth(1, fieldWidth);
    m_grid->setColumnStretch(0, Skin(SKIN_CAMERA::CAMMODELFILTER_GRID_LABEL_STRETCH));
    m_grid->setColumnStretch(1, Skin(SKIN_CAMERA::CAMMODELFILTER_GRID_EDIT_STRETCH));
    m_grid->setColumnStretch(2, Skin(SKIN_CAMERA::CAMMODELFILTER_GRID_SPACE_STRETCH));
    const float ratio = float(labelWidth) / float(labelWidth + fieldWidth);

    auto place = [&](CAMERA_EDITOR_IDX index, int row, StrTable::StringID text, QWidget *field) {
        auto *label = new BorvWrapLabel(this, this, ratio);
        label->setText(QStringLiteral("%1:").arg(StrTable::LoadStr(text)));
        m_grid->addWidget(label, row, 0, Qt::AlignTop);
        m_grid->addWidget(field, row, 1, Qt::AlignTop);
        Row *slot = RowOf(index);
        slot->label = label;
        slot->field = field;
    };
    auto editable = [&](BorvLineEdit *&text) {
        auto *box = new BorvEditableComboBox(this);
        box->setEditable(true);
        // Format type 0, blank not allowed, no length limit: an empty brand or model is never legal.
        text = new BorvLineEdit(box, VTYPE_NONE, false, 0);
        text->setPlaceholderText(StrTable::LoadStr(StrTable::vtry_common_common_select));
        // The box lays the text field out in its own edit area.
        box->setLineEdit(text);
        return box;
    };
    m_brand = editable(m_brandText);
    place(EDITOR_IDX_BRAND, 0, StrTable::camera_camera_attr_vendor, m_brand);
    m_model = editable(m_modelText);
    place(EDITOR_IDX_MODEL, 1, StrTable::camera_camera_attr_model, m_model);
    m_firmware = new BorvComboBox(this);
    place(EDITOR_IDX_FIRMWARE, 2, StrTable::camera_camera_attr_firmware, m_firmware);
    m_videoMode = new BorvComboBox(this);
    place(EDITOR_IDX_VIDEO_MODE, 3, StrTable::camera_camera_attr_video_mode, m_videoMode);

    m_tvBox = new QWidget(this);
    m_tvBox->setFocusPolicy(Qt::NoFocus);
    auto *tvLayout = new QHBoxLayout(m_tvBox);
    tvLayout->setContentsMargins(0, 0, 0, 0);
    tvLayout->setSpacing(4);
    m_tvStandard = new BorvComboBox(m_tvBox);
    m_tvInfo = new BorvInfoIcon(m_tvBox);
    m_tvInfo->setFocusPolicy(Qt::NoFocus);
    m_tvInfo->setToolTip(QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(StrTable::camera_tv_standard_info)));
    tvLayout->addWidget(m_tvStandard, 1);
    tvLayout->addWidget(m_tvInfo, 0, Qt::AlignVCenter);
    place(EDITOR_IDX_TV_STANDARD, 4, StrTable::camera_tv_standard, m_tvBox);
    m_rows[EDITOR_IDX_TV_STANDARD - EDITOR_IDX_BRAND].field = m_tvStandard;

    m_mountType = new BorvComboBox(this);
    place(EDITOR_IDX_MOUNT_TYPE, 5, StrTable::camera_mount_type, m_mountType);
    m_channel = new BorvComboBox(this);
    place(EDITOR_IDX_CHANNEL, 6, StrTable::camera_camera_attr_channel, m_channel);

    using ChangedSignal = void (QComboBox::*)(const QString &);
    const ChangedSignal changed = &QComboBox::currentIndexChanged;
    connect(m_brand, changed, this, &CamModelFilterEdit::SlotVendorChanged);
    connect(m_model, changed, this, &CamModelFilterEdit::SlotModelChanged);
    connect(m_firmware, changed, this, &CamModelFilterEdit::SlotFirmwareChanged);
    connect(m_videoMode, changed, this, &CamModelFilterEdit::SlotVideoModeChanged);
    connect(m_mountType, changed, this, &CamModelFilterEdit::SlotMountTypeChanged);

    m_model->setEnabled(false);
    for (CAMERA_EDITOR_IDX index : {EDITOR_IDX_FIRMWARE, EDITOR_IDX_VIDEO_MODE, EDITOR_IDX_TV_STANDARD,
                                    EDITOR_IDX_MOUNT_TYPE, EDITOR_IDX_CHANNEL})
        SetEditorVisible(index, false, {});
}

CamModelFilterEdit::Row *CamModelFilterEdit::RowOf(CAMERA_EDITOR_IDX index)
{
    if (index < EDITOR_IDX_BRAND || index > EDITOR_IDX_MOUNT_TYPE)
        return nullptr;
    return &m_rows[index - EDITOR_IDX_BRAND];
}

QWidget *CamModelFilterEdit::GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant>)
{
    Row *row = RowOf(index);
    if (!row || !row->field) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled editor index '%d'", static_cast<int>(index));
        return nullptr;
    }
    return row->field;
}

void CamModelFilterEdit::SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant>)
{
    Row *row = RowOf(index);
    if (!row || !row->field) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled editor index '%d'", static_cast<int>(index));
        return;
    }
    row->label->setVisible(visible);
    row->field->setVisible(visible);
    if (index == EDITOR_IDX_TV_STANDARD) {
        m_tvBox->setVisible(visible);
        m_tvInfo->setVisible(visible);
    }
}

CamEditCmdExecutor *CamModelFilterEdit::GetCmdExecutor()
{
    if (!m_executor) {
        m_executor = new CamEditCmdExecutor(this);
        CamEditCmdParams params = m_executor->GetCmdParams();
        params.editorType = CAM_EDITOR_MODEL_FILTER;
        params.capSource = CMD_SOURCE_CAP_INFO;
        params.dpSource = CMD_SOURCE_CAP_INFO;
        m_executor->SetCmdParams(params);
    }
    return m_executor;
}

CameraVendorInfo *CamModelFilterEdit::GetVendorInfo()
{
    if (!m_vendorInfo)
        m_vendorInfo = GlobalStore::GetCamVendorInfo();
    return m_vendorInfo;
}

CameraCapInfo *CamModelFilterEdit::GetCapInfo()
{
    if (!m_capInfo) {
        auto *upnp = new UpnpCapInfo(this);
        upnp->SetCameraEdit(this);
        upnp->PreloadCap(GetVendorInfo());
        connect(upnp, &CameraCapInfo::SigRefetch, this, &CamModelFilterEdit::SlotCapRefreshed);
        m_capInfo = upnp;
    }
    return m_capInfo;
}

void CamModelFilterEdit::SetCapInfo(CameraCapInfo *info)
{
    m_capInfo = info;
    if (m_capInfo)
        m_capInfo->SetCameraEdit(this);
}

bool CamModelFilterEdit::IsLegal()
{
    m_brandText->Validate();
    m_modelText->Validate();
    return m_brand->IsLegal() && m_model->IsLegal();
}

bool CamModelFilterEdit::UpdateValidate()
{
    m_brandText->Validate();
    m_modelText->Validate();
    return m_model->IsLegal();
}

CamEditCmdParams CamModelFilterEdit::GetCmdParams()
{
    return GetCmdExecutor()->GetCmdParams();
}

QString CamModelFilterEdit::GetVendor() const
{
    return m_brand->currentData(Qt::UserRole).toString();
}

QString CamModelFilterEdit::GetModel() const
{
    return m_model->currentData(Qt::UserRole).toString();
}

QString CamModelFilterEdit::GetFirmware() const
{
    return m_firmware->currentData(Qt::UserRole).toString();
}

QString CamModelFilterEdit::GetVideoMode() const
{
    return m_videoMode->currentData(Qt::UserRole).toString();
}

QString CamModelFilterEdit::GetTvStandard() const
{
    return m_tvStandard->currentText();
}

QString CamModelFilterEdit::GetMountType() const
{
    return m_mountType->currentText();
}

QString CamModelFilterEdit::GetChannel() const
{
    return m_channel->currentText();
}

void CamModelFilterEdit::Refresh()
{
    ApplyVendorInfo();
}

void CamModelFilterEdit::ApplyVendorInfo()
{
    ClearCommands();
    for (AbstractCamEditCmd *cmd : CamModelFilterEditFile::CmdList{new CmdVendorClear, new CmdVendorLoad,
                                                                   new CmdVendorSelect(CMD_SOURCE_CAP_INFO)})
        AddCommand(cmd);
    ExecuteAll();
}

void CamModelFilterEdit::SlotVendorChanged()
{
    ClearCommands();
    for (AbstractCamEditCmd *cmd : CamModelFilterEditFile::CmdList{
             new CmdModelClear, new CmdModelLoad, new CmdModelSelect(CMD_SOURCE_CAP_INFO), new CmdModelShow})
        AddCommand(cmd);
    ExecuteAll();
    m_model->setEnabled(true);
    SlotModelChanged();
}

void CamModelFilterEdit::SlotModelChanged()
{
    ClearCommands();
    AddCommand(new CmdFirmwareClear);
    ExecuteAll();
    GetCapInfo()->Refetch();
}

void CamModelFilterEdit::SlotFirmwareChanged()
{
    m_firmwareChosen = true;
    GetCapInfo()->Refetch();
}

void CamModelFilterEdit::SlotCapRefreshed(CAMERA_CAP_REFETCH_STATE RefreshState)
{
    if (RefreshState != CAMERA_CAP_REFETCH_SUCCESS) {
        // The fields below the model keep what they hold; so do the queue and the flag.
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::camera_cam_cap_error), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return;
    }
    ClearCommands();
    if (m_firmwareChosen) {
        m_firmwareChosen = false;
    } else {
        for (AbstractCamEditCmd *cmd : CamModelFilterEditFile::CmdList{new CmdFirmwareClear, new CmdFirmwareLoad,
                                                                       new CmdFirmwareSelect, new CmdFirmwareShow})
            AddCommand(cmd);
    }
    for (AbstractCamEditCmd *cmd : CamModelFilterEditFile::CmdList{
             new CmdVideoModeClear, new CmdVideoModeLoad, new CmdVideoModeSelect, new CmdVideoModeShow, new CmdTvClear,
             new CmdTvLoad, new CmdTvSelect, new CmdTvShow, new CmdMountClear, new CmdMountLoad, new CmdMountSelect,
             new CmdMountShow, new CmdChannelClear, new CmdChannelLoad, new CmdChannelSelect, new CmdChannelShow})
        AddCommand(cmd);
    ExecuteAll();
}

void CamModelFilterEdit::SlotVideoModeChanged()
{
    ClearCommands();
    for (AbstractCamEditCmd *cmd : CamModelFilterEditFile::CmdList{new CmdTvClear, new CmdTvLoad, new CmdTvShow,
                                                                   new CmdChannelClear, new CmdChannelLoad,
                                                                   new CmdChannelShow})
        AddCommand(cmd);
    ExecuteAll();
}

void CamModelFilterEdit::SlotMountTypeChanged()
{
    ClearCommands();
    for (AbstractCamEditCmd *cmd : CamModelFilterEditFile::CmdList{new CmdChannelClear, new CmdChannelLoad,
                                                                   new CmdChannelSelect, new CmdChannelShow})
        AddCommand(cmd);
    ExecuteAll();
}
