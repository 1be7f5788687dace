/*
 * Lists a camera's patrols and edits one at a time. Requests go through Send, which keeps a single
 * one in flight, and a successful save or delete leads back to RefreshAppPatrol, so the list shows
 * what the server holds. m_patrols is the loaded list, m_saved a copy of the record being edited,
 * and comparing the fields with m_saved tells whether there is something to save. m_default means
 * the list has to be loaded at the next showing. Selecting a row fills the fields through
 * SetControlWidget and SetPatrolList, and Revert empties them again.
 */
#include "apps/ptz/PtzAppPatrol.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSet>
#include <QStandardItem>
#include <QVBoxLayout>

#include <json/json.h>

#include "apps/ptz/PatrolListEditWidget.h"
#include "apps/ptz/PatrolListViewDelegate.h"
#include "apps/ptz/PtzAppMain.h"
#include "apps/ptz/PtzReplyReader.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "player/preview/PreviewPlayerParam.h"
#include "player/preview/PreviewPlayerWidget.h"
#include "skin/Skin.h"
#include "store/BorvSortInfo.h"
#include "store/sMediaInfo.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvAddDelGridPanel.h"
#include "widget/itemview/BorvAddDelListView.h"
#include "widget/keyboard/KeyboardEnableType.h"
#include "widget/window/BorvMsgWidget.h"

namespace PtzAppPatrolFile {

const char kApi[] = "BORV.Vantory.PTZ.Patrol";
// Item data roles for sorting. GenItem stores id and name under them in addition to the roles used
// for lookup.
const int kRoleSortId = 1466;
const int kRoleSortName = 1467;
const int kWarnMs = 5000;

}  // namespace PtzAppPatrolFile

// m_media points into the window, so later changes to the camera's description are seen here
// without a copy. The order of the calls matters: RetranslateUi and Reset both use widgets that
// InitUi creates.
PtzAppPatrol::PtzAppPatrol(QWidget *parent, PtzAppMain *window)
    : QWidget(parent), m_window(window), m_media(window->GetCamMediaInfo())
{
    InitUi();
    RetranslateUi();
    Reset();
}

PtzAppPatrol::~PtzAppPatrol()
{
    AbortReq(m_req);
}

// Gives 5 to 120 seconds in steps of 5, which is 24 values, then five longer ones up to 900, so 29
// in all. A stored time outside this list, such as 7, has no entry to select.
QList<int> PtzAppPatrol::StayTimes()
{
    QList<int> out;
    for (int seconds = 5; seconds <= 120; seconds += 5) {
        out << seconds;
    }
    out << 180 << 240 << 300 << 600 << 900;
    return out;
}

void PtzAppPatrol::GenStayTimeCmbItem(BorvComboBox *box)
{
    box->setMaxVisibleItems(10);
    for (int seconds : StayTimes()) {
        box->addItem(QString::number(seconds), seconds);
    }
}

// index is the patrol's place in m_patrols and is kept in the item because sorting can give the
// row another place. It holds only as long as m_patrols is unchanged, so the rows are rebuilt
// whenever the list is reloaded.
QStandardItem *PtzAppPatrol::GenItem(const PtzPatrolInfo &info, int index)
{
    using namespace PtzAppPatrolFile;
    const Skin *skin = GetSkinInstance();
    auto *item = new QStandardItem(info.name);
    item->setToolTip(info.name);
    item->setForeground(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    item->setSizeHint(QSize(0, skin->GetInt(SKIN_MODULE::BORV_ADD_DEL_GRID_PANEL,
                                            SKIN_BORV_ADD_DEL_GRID_PANEL::LIST_ITEM_HEIGHT)));
    item->setData(index, kRoleIndex);
    item->setData(info.id, kRolePatrolId);
    item->setData(info.id, kRoleSortId);
    item->setData(info.name, kRoleSortName);
    return item;
}

void PtzAppPatrol::InitUi()
{
    const Skin *skin = GetSkinInstance();
    m_panel = new BorvAddDelGridPanel(this, true, QStringLiteral("patrol"));
    m_panel->setFixedWidth(240);
    m_panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_panel->SetBtnEnabled(true, false, true);
    // Several rows can be selected so that they can be deleted together; editing needs exactly
    // one, see SlotItemSelected.
    m_panel->GetListView()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_delegate = new PatrolListViewDelegate(m_panel);
    m_panel->SetListViewDelegate(m_delegate);

    auto *fields = new QWidget(this);
    fields->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    fields->setStyleSheet(
        QStringLiteral("QLabel{color: %1; font-size: %2px;}")
            .arg(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR).name())
            .arg(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL)));
    auto *grid = new QGridLayout(fields);
    grid->setContentsMargins(12, 0, 12, 0);
    grid->setColumnMinimumWidth(0, skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::PATROL_LABEL_WIDTH));
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    m_nameLabel = new QLabel(fields);
    m_intervalLabel = new QLabel(fields);
    m_speedLabel = new QLabel(fields);
    m_nameEdit = new BorvLineEdit(fields, VTYPE_NAME, false);
    m_nameEdit->SetValidateOnFocusOut(true);
    m_intervalBox = new BorvComboBox(fields);
    GenStayTimeCmbItem(m_intervalBox);
    m_speedBox = new BorvComboBox(fields);
    PtzAppMain::GenSpeedCmbItem(m_speedBox);
    grid->addWidget(m_nameLabel, 0, 0);
    grid->addWidget(m_nameEdit, 0, 1);
    grid->addWidget(m_intervalLabel, 1, 0);
    grid->addWidget(m_intervalBox, 1, 1);
    grid->addWidget(m_speedLabel, 2, 0);
    grid->addWidget(m_speedBox, 2, 1);

    m_editor = new PatrolListEditWidget(this);
    m_editor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(7);
    column->addWidget(fields, 0);
    column->addWidget(m_editor, 1);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(m_panel);
    row->addLayout(column);

    connect(m_panel, &BorvAddDelGridPanel::SigSelectionChanged, this, &PtzAppPatrol::SlotItemSelected);
    connect(m_panel, &BorvAddDelGridPanel::SigAddBtnClicked, this, &PtzAppPatrol::SlotAddPatrol);
    connect(m_panel, &BorvAddDelGridPanel::SigDelBtnClicked, this, &PtzAppPatrol::SlotDelPatrol);
    // Playing starts from the delegate inside a row, not from the selection, so it works on a
    // patrol that is not being edited.
    connect(m_delegate, &PatrolListViewDelegate::SigPlay, this, &PtzAppPatrol::SlotPlayPatrol);
}

void PtzAppPatrol::RetranslateUi()
{
    m_nameLabel->setText(StrTable::LoadStr(StrTable::vtry_common_common_name) + QLatin1Char(':'));
    m_intervalLabel->setText(StrTable::LoadStr(StrTable::liveview_liveview_layout_interval) +
                             QStringLiteral(" (") + StrTable::LoadStr(StrTable::vtry_common_common_second) +
                             QStringLiteral("):"));
    m_speedLabel->setText(StrTable::LoadStr(StrTable::camera_speed) + QLatin1Char(':'));
    m_nameEdit->SetKbdType(KBD_TYPE_NAME);
    m_panel->RetranslateUi();
    m_editor->RetranslateUi();
}

void PtzAppPatrol::SetSortInfo(const BorvSortInfo &info)
{
    m_panel->SetSortRole(info.GetRole());
    m_panel->SetSortOrder(info.GetOrder());
}

QString PtzAppPatrol::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CAMERA, QStringLiteral("PTZ"), QStringLiteral("patrol"));
}

void PtzAppPatrol::MaskWindow(bool mask)
{
    if (mask) {
        m_window->SlotMask(true);
    } else {
        m_window->SlotUnmask();
    }
}

// Aborts the request in flight before sending the next, so a new call also drops the reply of a
// running save. Each callback sets m_req back to 0 first, which is how SlotUpdatePresetList can
// tell that nothing is pending. Requests go to the camera's own server, m_media->serverId.
void PtzAppPatrol::Send(const QString &method, const Json::Value &params,
                        void (PtzAppPatrol::*back)(bool, const Json::Value &, const Json::Value &,
                                                   QSharedPointer<Destructible>))
{
    AbortReq(m_req);
    m_req = 0;
    m_req = SendWebApi(
        QLatin1String(PtzAppPatrolFile::kApi), method, 1, m_media->serverId, params,
        QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<PtzAppPatrol>(this, back)));
}

// Loads only while m_default is set, so switching back to this page normally reuses the list. The
// focus signal is sent on every showing and takes the focus from the video cell.
void PtzAppPatrol::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_default) {
        MaskWindow(true);
        RefreshAppPatrol();
    }
    emit SigSetViewFocus(false);
}

// Leaving the page discards the selection and any unsaved edits; the loaded list stays.
void PtzAppPatrol::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    Revert();
}

void PtzAppPatrol::RefreshAppPatrol()
{
    emit SigShowStatus(STATUS_LOADING);
    Revert();
    Json::Value params(Json::objectValue);
    params["camId"] = m_media->cameraId;
    Send(QStringLiteral("Enum"), params, &PtzAppPatrol::LoadPatrolBack);
}

// Three outcomes: a success replaces list and rows, a refusal empties both, and any other failure
// keeps what was there. Only a success clears m_default, so after a failed first load the next
// showing asks again. All three end by emptying the fields, clearing the status and lifting the
// mask.
void PtzAppPatrol::LoadPatrolBack(bool success, const Json::Value &data, const Json::Value &,
                                  QSharedPointer<Destructible>)
{
    m_req = 0;
    const ListReplyCut parsed = ListReplyCut::OfDelivering(success);
    if (success) {
        // The records are read before the rows are built, since each row stores an index into this
        // list.
        m_patrols = PtzReplyReader::ReadPatrols(data, m_media->serverId, m_media->cameraId);
        m_panel->ShowListCut(PtzReplyReader::ListCut(parsed, data, "patrol", m_patrols.size(),
                                                     PtzReplyReader::kMaxPatrols),
                             m_patrols.size());
        m_panel->Clear();
        QList<QStandardItem *> rows;
        for (int i = 0; i < m_patrols.size(); ++i) {
            rows << GenItem(m_patrols.at(i), i);
        }
        m_panel->GetListView()->AppendItems(rows);
        m_panel->UpdateItemCnt(m_patrols.size());
        m_default = false;
    } else if (parsed.GetState() == ListReplyCut::Refused) {
        m_patrols.clear();
        m_panel->Clear();
        m_panel->UpdateItemCnt(0);
        m_panel->ShowListCut(parsed, 0);
    }
    Revert();
    emit SigClearStatus();
    MaskWindow(false);
}

// The editor takes the new presets in every case. The patrols are asked for again only if they
// were loaded and one of them visits a position that is no longer listed; a preset that was merely
// renamed does not cause a reload.
void PtzAppPatrol::SlotUpdatePresetList(const QList<PtzPresetInfo> &InfoList)
{
    m_editor->UpdateAllPresetList(InfoList);
    if (m_default || !VisitsMissingPreset(m_patrols, InfoList)) {
        return;
    }
    // The server took the deleted presets out of the patrols (and dropped those left too short):
    // the loaded ones are stale, so they are asked again, now when the page shows, else at its
    // next showing.
    m_default = true;
    // With a request pending nothing is sent here, because Send would abort it, and it may be a
    // save. m_default is already set, so a hidden page reloads when it is next shown.
    if (isVisible() && m_req == 0) {
        MaskWindow(true);
        RefreshAppPatrol();
    }
}

// Compares by position only. With patrols visiting 1 and 4 and presets listed at 1, 2 and 3,
// position 4 is missing and the result is true. Without patrols, or with patrols that have no
// visits, it is false.
bool PtzAppPatrol::VisitsMissingPreset(const QList<PtzPatrolInfo> &patrols, const QList<PtzPresetInfo> &presets)
{
    QSet<int> listed;
    for (const PtzPresetInfo &preset : presets) {
        listed.insert(preset.position);
    }
    for (const PtzPatrolInfo &patrol : patrols) {
        for (const PtzPresetInfo &visit : patrol.presets) {
            if (!listed.contains(visit.position)) {
                return true;
            }
        }
    }
    return false;
}

// Fills the fields from m_patrols.at(index) and copies that record to m_saved, the base for the
// later comparison. An index out of range, -1 by convention, gives a blank record: disabled when
// nothing can be edited, enabled for a new patrol. The speed box also needs a camera that supports
// preset speed.
void PtzAppPatrol::SetControlWidget(bool enable, int index)
{
    m_nameEdit->setEnabled(enable);
    m_intervalBox->setEnabled(enable);
    m_speedBox->setEnabled(enable && m_media->presetSpeed);
    if (index < 0 || index >= m_patrols.size()) {
        m_saved.Reset();
        m_saved.presets.clear();
    } else {
        m_saved = m_patrols.at(index);
    }
    // Collects the names that are taken, leaving out the edited patrol's own so that keeping its
    // name is no conflict. With A, B and C loaded, index 1 gives A and C, while -1 for a new
    // patrol gives all three.
    QStringList others;
    for (int i = 0; i < m_patrols.size(); ++i) {
        if (i != index) {
            others << m_patrols.at(i).name;
        }
    }
    m_nameEdit->SetUniqueTextList(others, true);
    m_nameEdit->setText(m_saved.name);
    // Sets the field's status back after the text has changed, so a warning raised for the
    // previous record does not stay on this one.
    m_nameEdit->SetStatus(true, QString(), false);
    const int interval = m_intervalBox->findData(m_saved.stayTime);
    if (interval >= 0) {
        m_intervalBox->setCurrentIndex(interval);
    } else {
        // Shows no choice instead of a wrong one when the stored time is not among the entries.
        m_intervalBox->ClearSelection();
    }
    if (m_media->presetSpeed) {
        const int speed = m_speedBox->findData(m_saved.speed);
        if (speed >= 0) {
            m_speedBox->setCurrentIndex(speed);
        } else {
            m_speedBox->ClearSelection();
        }
    } else {
        m_speedBox->ClearSelection();
    }
}

// clearAll also empties the editor's stock of available presets, which only Reset asks for. The
// other callers pass false, because that stock comes from the preset page through
// SlotUpdatePresetList and is not fetched here.
void PtzAppPatrol::SetPatrolList(bool clearAll, bool selectable, int index)
{
    if (clearAll) {
        m_editor->ClearAllPreset();
    } else {
        m_editor->ClearAllPresetSelection();
    }
    m_editor->SetSelectionMode(selectable ? QAbstractItemView::ExtendedSelection
                                          : QAbstractItemView::NoSelection);
    if (index < 0 || index >= m_patrols.size()) {
        m_saved.presets.clear();
        m_editor->ClearIncludedPreset();
    } else {
        // The same presets go to m_saved and to the editor, so a freshly selected patrol has no
        // difference in its visits.
        m_saved.presets = m_patrols.at(index).presets;
        m_editor->UpdateIncludedPresetList(m_saved.presets);
    }
}

// One selected row is opened for editing. With none or several the index is -1 and the fields are
// blank and disabled, but Delete stays available for any selection that is not empty.
void PtzAppPatrol::SlotItemSelected()
{
    const QModelIndexList selected = m_panel->GetSelectionIndexList();
    const bool single = selected.size() == 1;
    const int index = single ? selected.first().data(kRoleIndex).toInt() : -1;
    m_panel->SetBtnEnabled(true, !selected.isEmpty(), true);
    SetControlWidget(single, index);
    SetPatrolList(false, single, index);
}

void PtzAppPatrol::SlotAddPatrol()
{
    m_panel->SetBtnEnabled(false, false, true);
    m_panel->ClearSelection();
    // Comes after the selection is cleared, because SlotItemSelected would disable the fields for
    // an empty selection.
    SetControlWidget(true, -1);
    m_nameEdit->setFocus();
    m_editor->SetSelectionMode(QAbstractItemView::ExtendedSelection);
    m_editor->ClearIncludedPreset();
    m_saved.presets.clear();
}

// Takes the id from m_saved, as no field shows it. For a new patrol it is the id that Reset leaves
// in the record, and BuildSaveParams sends it along.
PtzPatrolInfo PtzAppPatrol::GetEditedRecord() const
{
    PtzPatrolInfo edited;
    edited.id = m_saved.id;
    edited.name = m_nameEdit->text();
    edited.stayTime = m_intervalBox->GetCurrentData(0).toInt();
    edited.speed = m_speedBox->GetCurrentData(3).toInt();
    edited.presets = m_editor->GetIncludedPresetList();
    return edited;
}

// Before the list is loaded there is no record to compare with, so the page counts as unchanged
// while m_default is set.
bool PtzAppPatrol::IsDirty()
{
    if (m_default) {
        return false;
    }
    return GetEditedRecord() != m_saved;
}

// The checks run from name to change to number of visits, and the first that fails ends the save
// with its own message. A disabled name field is not validated, since then no patrol is open. The
// mask goes up only after the checks, so none of the early returns has to lift it.
void PtzAppPatrol::SavePatrol()
{
    if (m_nameEdit->isEnabled() && m_nameEdit->Validate() != REASON_NONE) {
        BorvInvalidField::Reveal(m_nameEdit);
        emit SigShowStatus(STATUS_WARN_FORM_INVALID);
        return;
    }
    if (!IsDirty()) {
        emit SigShowStatus(STATUS_WARN_NO_CHANGE);
        return;
    }
    if (m_editor->GetIncludedRowCnt() < kMinPresets) {
        BorvMsgWidget::ShowMsgBox(this,
                                  StrTable::LoadStr(StrTable::camera_ptz_patrol_min_presets)
                                      .replace(QStringLiteral("{0}"), QString::number(kMinPresets)),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    MaskWindow(true);
    emit SigShowStatus(STATUS_SAVING);
    const Json::Value params = BuildSaveParams();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Sending save patrol webapi, params = '%s'",
             VTRYJson::Write(params, true).c_str());
    Send(QStringLiteral("Save"), params, &PtzAppPatrol::SetPatrolBack);
}

Json::Value PtzAppPatrol::BuildSaveParams() const
{
    const PtzPatrolInfo edited = GetEditedRecord();
    Json::Value params(Json::objectValue);
    params["camId"] = m_media->cameraId;
    params["id"] = edited.id;
    params["name"] = edited.name.toStdString();
    params["stayTime"] = edited.stayTime;
    params["speed"] = edited.speed;
    params["presetList"] = PtzReplyReader::PresetListToJson(edited.presets);
    return params;
}

// Serves both Save and Delete. On success the mask stays up while the list is loaded again, and
// LoadPatrolBack lifts it. On failure the edits are dropped and the warning signal lifts the mask
// itself through its third argument, 2.
void PtzAppPatrol::SetPatrolBack(bool success, const Json::Value &data, const Json::Value &,
                                 QSharedPointer<Destructible>)
{
    m_req = 0;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Save callback, success = '%d', response = '%s'",
             success ? 1 : 0, VTRYJson::Write(data, true).c_str());
    emit SigClearStatus();
    if (success) {
        RefreshAppPatrol();
    } else {
        Revert();
        emit SigSetStatusWidget(2, GetErrorMsg(data), 2, PtzAppPatrolFile::kWarnMs);
    }
}

void PtzAppPatrol::SlotDelPatrol()
{
    BorvMsgWidget *box =
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::camera_ptz_del_patrol_confirm),
                                  ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &PtzAppPatrol::SlotConfirmDelPatrol);
    }
}

// Runs only after Yes and reads the selection at that moment. The ids are joined into one string,
// so patrols 3 and 7 go out as "3,7" in a single request.
void PtzAppPatrol::SlotConfirmDelPatrol()
{
    MaskWindow(true);
    emit SigShowStatus(STATUS_SAVING);
    QStringList ids;
    for (QStandardItem *item : m_panel->GetSelectedItemList()) {
        ids << QString::number(item->data(kRolePatrolId).toInt());
    }
    Json::Value params(Json::objectValue);
    params["camId"] = m_media->cameraId;
    params["patrolId"] = ids.join(QLatin1Char(',')).toStdString();
    Send(QStringLiteral("Delete"), params, &PtzAppPatrol::SetPatrolBack);
}

// PatrolIdx is a row of the sorted view and is turned into an index of m_patrols through
// kRoleIndex. The row has to be checked as well as the index: a row that does not exist has no
// data, which reads as 0 and would pass as the first patrol.
void PtzAppPatrol::SlotPlayPatrol(int PatrolIdx)
{
    const QAbstractItemModel *model = m_panel->GetListView()->model();
    const int index = model->index(PatrolIdx, 0).data(kRoleIndex).toInt();
    if (PatrolIdx < 0 || PatrolIdx >= model->rowCount() || index < 0 || index >= m_patrols.size()) {
        return;
    }
    const PtzPatrolInfo &patrol = m_patrols.at(index);
    PreviewPlayerParam param;
    param.type = PREVIEW_PLAYER_PATROL;
    // The same camera has two ids here: the one the window was opened with and the one used
    // together with m_media->serverId. The player takes both.
    param.camIdOnHost = m_window->GetCamId();
    param.camIdOnRec = m_media->cameraId;
    param.camServerId = static_cast<unsigned>(m_media->serverId);
    param.name = patrol.name;
    param.isPatrol = true;
    param.patrol = patrol;
    PreviewPlayerWidget::OpenPreviewerWin(m_window, param);
}

// Returns the page to its idle state, with nothing selected, blank disabled fields and Add
// available. Unlike Reset it keeps the loaded patrols and the editor's presets.
void PtzAppPatrol::Revert()
{
    m_panel->ClearSelection();
    m_panel->SetBtnEnabled(true, false, true);
    SetControlWidget(false, -1);
    SetPatrolList(false, false, -1);
}

void PtzAppPatrol::Reset()
{
    m_saved.Reset();
    m_saved.presets.clear();
    m_patrols.clear();
    m_panel->Clear();
    m_panel->UpdateItemCnt(0);
    m_panel->SetBtnEnabled(true, false, true);
    // Runs after m_patrols has been emptied, so the list of taken names handed to the name field
    // is empty too.
    SetControlWidget(false, -1);
    SetPatrolList(true, false, -1);
    // Makes the first showing of the page load the patrols.
    m_default = true;
}
