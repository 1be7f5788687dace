/*
 * Builds the page's three fields on demand, hands them out by editor index and saves them in one
 * request. InitUi runs on first show, or earlier when ExportState or Save needs the widgets; most
 * other methods do nothing before it. Two kinds of stored values exist side by side: each widget's
 * committed value, used by IsDirty and the full Revert, and the state saver's snapshots, used by
 * the Revert of a single field. A successful save renews both.
 */
#include "apps/camera/editor/ioport/IoPortExtDiEdit.h"

#include <QGridLayout>
#include <QShowEvent>

#include <json/json.h>

#include "apps/camera/editor/ioport/ExtDIPortMenu.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvTriggerButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/window/WindowLookups.h"

namespace IoPortExtDiEditFile {

constexpr int kStatusLoading = 0;
constexpr int kStatusSuccess = 1;
constexpr int kStatusWarning = 2;
constexpr int kMask = 1;
constexpr int kUnmask = 2;
constexpr int kAppliedMs = 5000;
// These names serve both as keys of the state snapshot and as parameters of the save request, so
// changing one changes what is sent.
const char *const kEnable = "enableExtDI";
const char *const kDevice = "extDIDev";
const char *const kPorts = "extDIPorts";

int SkinInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::CAMERA, key);
}

}  // namespace IoPortExtDiEditFile

IoPortExtDiEdit::IoPortExtDiEdit(QWidget *parent) : BorvScrollArea(parent, true)
{
    setWidgetResizable(true);
}

// The save callback is bound to this page, so a request still under way is aborted along with it.
IoPortExtDiEdit::~IoPortExtDiEdit()
{
    if (m_saveReq > 0)
        AbortReq(m_saveReq);
}

void IoPortExtDiEdit::InitUi()
{
    // Callers need not check first: a second call neither builds another set of widgets nor emits
    // SigUiInited again.
    if (m_uiInited)
        return;
    m_content = new QWidget(viewport());
    auto *grid = new QGridLayout(m_content);
    grid->setContentsMargins(GetSkinInstance()->GetMargins(SKIN_MODULE::CAMERA, SKIN_CAMERA::GENERAL_EDIT_MARGINS));
    const int spacing = IoPortExtDiEditFile::SkinInt(SKIN_CAMERA::GENERAL_GRID_SPACING);
    grid->setHorizontalSpacing(spacing);
    grid->setVerticalSpacing(spacing);
    const int label = IoPortExtDiEditFile::SkinInt(SKIN_CAMERA::RECADVEDIT_GRID_LABEL_STRETCH);
    const int edit = IoPortExtDiEditFile::SkinInt(SKIN_CAMERA::RECADVEDIT_GRID_EDIT_STRETCH);
    const int space = IoPortExtDiEditFile::SkinInt(SKIN_CAMERA::RECADVEDIT_GRID_SPACE_STRETCH);
    // The skin's stretch numbers serve as minimum widths here. Columns 0 and 1 get no stretch, so
    // column 2, stretched further down, takes the spare width.
    grid->setColumnMinimumWidth(0, label);
    grid->setColumnMinimumWidth(1, edit);
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 0);
    // The label column's share of the whole row, for the wrapping labels: 150, 200 and 150 give
    // 150 / 500 = 0.3. The test avoids a division by zero when the skin gives no widths.
    const float fraction = label + edit + space > 0 ? float(label) / float(label + edit + space) : 0.3f;

    m_enable = new BorvCheckBox(m_content);
    m_enable->setText(StrTable::LoadStr(StrTable::camera_iomodule_enable_external_di));
    // Ignored horizontally, so a long translated text does not widen the columns it spans.
    m_enable->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
    m_moduleLabel = new BorvWrapLabel(m_content, m_content, fraction);
    m_moduleLabel->setText(LoadStrColon(StrTable::vtry_common_common_iomodule));
    m_module = new BorvComboBox(m_content);
    m_module->SetEmptyText(StrTable::LoadStr(StrTable::vtry_common_common_select));
    m_moduleInfo = new BorvInfoIcon(m_content);
    m_moduleInfo->setToolTip(QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(StrTable::camera_iomodule_select_tip)));
    m_portsLabel = new BorvWrapLabel(m_content, m_content, fraction);
    m_portsLabel->setText(LoadStrColon(StrTable::camera_iomodule_ports));
    m_portsButton = new BorvTriggerButton(m_content);
    m_portMenu = new ExtDIPortMenu(m_portsButton);

    // The boxes as wide as the other pages' fields: module names and port lists are long.
    const int field = IoPortExtDiEditFile::SkinInt(SKIN_CAMERA::DEVICEEDIT_GRID_EDIT_WIDTH);
    m_module->setMinimumWidth(field);
    m_portsButton->setMinimumWidth(field);
    grid->addWidget(m_enable, 0, 0, 1, 3);
    grid->addWidget(m_moduleLabel, 1, 0);
    grid->addWidget(m_module, 1, 1);
    grid->addWidget(m_moduleInfo, 1, 2, Qt::AlignLeft);
    grid->addWidget(m_portsLabel, 2, 0);
    grid->addWidget(m_portsButton, 2, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(3, 1);

    connect(m_enable, &QAbstractButton::toggled, this, &IoPortExtDiEdit::SlotEnableExtDI);
    connect(m_module, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &IoPortExtDiEdit::SlotIOModuleChanged);
    setWidget(m_content);
    // Set before the signal, because a slot that answers it by filling or committing the page
    // would otherwise be turned away by the m_uiInited tests.
    m_uiInited = true;
    emit SigUiInited();
}

void IoPortExtDiEdit::showEvent(QShowEvent *event)
{
    // Only the first show builds the page. The loading mask is set and cleared within this one
    // call, before the base class handles the event.
    if (!m_uiInited) {
        emit SigSetStatusWidget(IoPortExtDiEditFile::kStatusLoading, StrTable::LoadStr(StrTable::vtry_common_common_loading), IoPortExtDiEditFile::kMask, 0);
        InitUi();
        emit SigSetStatusWidget(3, QString(), IoPortExtDiEditFile::kUnmask, 0);
    }
    BorvScrollArea::showEvent(event);
}

// Before InitUi the members are null, so a known index then returns null without a journal line;
// callers have to build the page or wait for SigUiInited.
QWidget *IoPortExtDiEdit::GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant>)
{
    switch (index) {
        case EDITOR_IDX_EXT_DI_ENABLE:
            return m_enable;
        case EDITOR_IDX_EXT_DI_DEVICE:
            return m_module;
        case EDITOR_IDX_EXT_DI_PORTS:
            // The menu itself, not its button: the commands cast this widget to ExtDIPortMenuIf.
            return m_portMenu;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "unhandled camera editor index '%d'", static_cast<int>(index));
            return nullptr;
    }
}

void IoPortExtDiEdit::SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant>)
{
    if (!m_uiInited)
        return;
    switch (index) {
        case EDITOR_IDX_EXT_DI_ENABLE:
            m_enable->setVisible(visible);
            break;
        case EDITOR_IDX_EXT_DI_DEVICE:
            m_moduleLabel->setVisible(visible);
            m_module->setVisible(visible);
            break;
        case EDITOR_IDX_EXT_DI_PORTS:
            m_portsLabel->setVisible(visible);
            m_portsButton->setVisible(visible);
            break;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "unhandled camera editor index '%d'", static_cast<int>(index));
            break;
    }
}

// Unchecking only disables the other two fields. The chosen module stays in its box, and Save
// still sends its id.
void IoPortExtDiEdit::SlotEnableExtDI(bool blEnable)
{
    m_module->setEnabled(blEnable);
    m_portsButton->setEnabled(blEnable);
    emit SigExtDIStsChanged();
}

// Runs for changes made from code as well, such as a revert, so the ports menu can follow the
// module in each case.
void IoPortExtDiEdit::SlotIOModuleChanged(int)
{
    emit SigIOModualDevChanged();
}

void IoPortExtDiEdit::SaveState(QHash<QString, QVariant> &state)
{
    if (!m_uiInited)
        return;
    state[IoPortExtDiEditFile::kEnable] = m_enable->isChecked();
    state[IoPortExtDiEditFile::kDevice] = m_module->GetCurrentData(0).toInt();
    state[IoPortExtDiEditFile::kPorts] = m_portMenu->Export();
}

// The current snapshot is taken first, so that Revert by index, which reads it, goes back to the
// same values that are stored as the original.
void IoPortExtDiEdit::SaveOriginalState()
{
    if (!m_uiInited)
        return;
    SaveCurrentState();
    BorvStateSaver::SaveOriginalState();
}

QHash<QString, QVariant> IoPortExtDiEdit::ExportState()
{
    // Without the widgets SaveState would return early and the exported state would lack the three
    // keys.
    InitUi();
    return BorvStateSaver::ExportState();
}

bool IoPortExtDiEdit::IsDirty()
{
    // A page that was never built has nothing the user could have changed.
    if (!m_uiInited)
        return false;
    return m_enable->IsDirty() || m_module->IsDirty() || m_portMenu->IsDirty();
}

void IoPortExtDiEdit::Revert()
{
    if (!m_uiInited)
        return;
    m_enable->Revert();
    // A module that changes back rebuilds the menu through the select command first.
    m_module->Revert();
    // Must come last: a rebuilt menu starts with no port checked, so a mask imported before the
    // module change would be lost.
    m_portMenu->Revert();
}

void IoPortExtDiEdit::Revert(const CAMERA_EDITOR_IDX &index)
{
    if (!m_uiInited)
        return;
    // Reads the snapshot, not the widgets' committed values. A key missing from it yields false or
    // 0, and a port mask of 0 ends with every port checked, because the menu does not accept an
    // empty choice.
    const QHash<QString, QVariant> state = GetCurrentState();
    switch (index) {
        case EDITOR_IDX_EXT_DI_ENABLE:
            m_enable->setChecked(state.value(IoPortExtDiEditFile::kEnable).toBool());
            break;
        case EDITOR_IDX_EXT_DI_DEVICE:
            m_module->SelectByData(state.value(IoPortExtDiEditFile::kDevice).toInt(), -1);
            break;
        case EDITOR_IDX_EXT_DI_PORTS:
            m_portMenu->Import(state.value(IoPortExtDiEditFile::kPorts).toInt());
            break;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "unhandled camera editor index '%d'", static_cast<int>(index));
            break;
    }
}

// Renews only the widgets' own committed values. The snapshots need SaveOriginalState, which is
// why SaveBack calls both.
void IoPortExtDiEdit::CommitChange()
{
    if (!m_uiInited)
        return;
    m_enable->CommitChange();
    m_module->CommitChange();
    m_portMenu->CommitChange();
}

QString IoPortExtDiEdit::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CAMERA, QStringLiteral("io_port_external_digital_input"));
}

// Sends the three values whether or not they changed, building the page first if needed. For
// module id 12 with ports 1 and 3 checked, extDIDev is 12 and extDIPorts is 1 + 4 = 5.
void IoPortExtDiEdit::Save()
{
    InitUi();
    Json::Value params(Json::objectValue);
    params["id"] = m_camId;
    params[IoPortExtDiEditFile::kEnable] = m_enable->isChecked();
    params[IoPortExtDiEditFile::kDevice] = m_module->GetCurrentData(0).toInt();
    params[IoPortExtDiEditFile::kPorts] = m_portMenu->Export();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "External digital input save params = [%s]",
             VTRYJson::Write(params, true).c_str());
    // One request id is kept, so an earlier save is dropped before the next is sent. Otherwise its
    // reply would clear the id of the newer request, which could then no longer be aborted.
    if (m_saveReq > 0)
        AbortReq(m_saveReq);
    m_saveReq = SendWebApi(QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("Save"), 9, GetAppCrvId(this), params,
                           QSharedPointer<BorvWebApiCallback>(
                               new BorvWebApiCallbackAdapter<IoPortExtDiEdit>(this, &IoPortExtDiEdit::SaveBack)));
    emit SigSetStatusWidget(IoPortExtDiEditFile::kStatusLoading, StrTable::LoadStr(StrTable::vtry_common_common_saving), IoPortExtDiEditFile::kMask, 0);
}

void IoPortExtDiEdit::SaveBack(bool success, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    // Cleared before any signal, so IsSaving is already false for the slots and the destructor
    // does not abort a finished request.
    m_saveReq = 0;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "External digital input save callback, success = '%d'", success ? 1 : 0);
    if (!success) {
        emit SigSetStatusWidget(IoPortExtDiEditFile::kStatusWarning, StrTable::LoadStr(GetErrorStrId(GetErrorCode(data))), IoPortExtDiEditFile::kUnmask, 0);
        // Leaves before the commit, so the last committed values remain and Revert can still
        // return to them.
        return;
    }
    emit SigSetStatusWidget(IoPortExtDiEditFile::kStatusSuccess, StrTable::LoadStr(StrTable::vtry_common_setting_applied), IoPortExtDiEditFile::kUnmask,
                            IoPortExtDiEditFile::kAppliedMs);
    // Commits what the widgets hold at this moment, not the values that were sent. The mask put up
    // by Save matters for this: an edit made in between would count as saved.
    CommitChange();
    SaveOriginalState();
}
