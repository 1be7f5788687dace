/*
 * Shows a camera's presets as a list beside a form, and turns the user's picks, saves and
 * deletions into server requests. ListPresetBack replaces m_presets, and the rows and the position
 * choice are built from it in the same order, so both refer back to it by index. SetControlWidget
 * copies the picked entry, or a blank one, into m_shown; IsDirty then derives m_edited from the
 * fields, and BuildSaveParams reads both. A deletion runs through DelPresetBack, a chain of polls
 * and EndDelJob. Successful saves and deletions end in Refresh, whose reply also lifts the window
 * mask.
 */
#include "apps/ptz/PtzAppPreset.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSet>
#include <QStandardItem>

#include <json/json.h>

#include "apps/ptz/PresetSortProxy.h"
#include "apps/ptz/PtzAppMain.h"
#include "apps/ptz/PtzReplyReader.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "store/BorvSortInfo.h"
#include "store/sMediaInfo.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvAddDelGridPanel.h"
#include "widget/itemview/BorvAddDelListView.h"
#include "widget/keyboard/KeyboardEnableType.h"
#include "widget/window/BorvMsgWidget.h"

namespace PtzAppPresetFile {

const char kPtzApi[] = "BORV.Vantory.PTZ";
const char kPresetApi[] = "BORV.Vantory.PTZ.Preset";
const int kRoleSortId = 1466;
const int kRoleSortName = 1467;
const int kWarnMs = 5000;

}  // namespace PtzAppPresetFile

// The order matters: RetranslateUi writes to labels and to the first item of the position choice,
// both made by InitUi, and Reset clears the same widgets. m_default is left true, so the first
// show loads the list.
PtzAppPreset::PtzAppPreset(QWidget *parent, PtzAppMain *window)
    : QWidget(parent), m_window(window), m_media(window->GetCamMediaInfo())
{
    m_clock = [] { return QDateTime::currentMSecsSinceEpoch(); };
    // Single shot, so the next poll is scheduled by the reply to the last one and a slow server
    // never has timer polls piling up on it.
    m_pollTimer.setSingleShot(true);
    m_pollTimer.setInterval(kPollMs);
    connect(&m_pollTimer, &QTimer::timeout, this, &PtzAppPreset::SlotDelProgressPolling);
    InitUi();
    RetranslateUi();
    Reset();
}

PtzAppPreset::~PtzAppPreset()
{
    // The callbacks hold a pointer to this page, so whatever is still unanswered is aborted here.
    // An id is set back to 0 when its reply arrives.
    for (int id : {m_listReq, m_saveReq, m_delReq, m_delDoneReq, m_progressReq}) {
        AbortReq(id);
    }
}

// Takes effect at the next reading. The stall check subtracts two readings, so replacing the clock
// while a deletion is running compares times from different clocks.
void PtzAppPreset::SetClock(std::function<qint64()> clock)
{
    m_clock = std::move(clock);
}

void PtzAppPreset::InitUi()
{
    const Skin *skin = GetSkinInstance();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);

    m_panel = new BorvAddDelGridPanel(this, true, QStringLiteral("preset"));
    // The proxy keeps the home row first through the flag GenItem stores. Since view order can
    // therefore differ from m_presets, handlers go by kRoleIndex and not by the row number.
    m_panel->SetProxyModel(new PresetSortProxy(m_panel));
    m_panel->setFixedWidth(240);
    m_panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_panel->GetListView()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    row->addWidget(m_panel);

    auto *form = new QWidget(this);
    form->setObjectName(QStringLiteral("ControlWidget"));
    form->setAttribute(Qt::WA_StyledBackground, true);
    form->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The form's own labels only: the video cell below it draws its mask word in a label too,
    // which keeps the cells' light text on their dark background.
    form->setStyleSheet(QStringLiteral("QWidget#ControlWidget{background-color: ") +
                        skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::WIDGET_GRAY_BG_COLOR).name() +
                        QStringLiteral(";}QWidget#ControlWidget > QLabel{color: ") +
                        skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR).name() +
                        QStringLiteral("; font-size: ") +
                        QString::number(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL)) +
                        QStringLiteral("px;}"));
    row->addWidget(form);

    auto *grid = new QGridLayout(form);
    grid->setContentsMargins(14, 11, 14, 11);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    grid->setColumnMinimumWidth(0, skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::PRESET_LABEL_WIDTH));
    grid->setColumnStretch(1, 1);
    m_nameLabel = new QLabel(form);
    m_speedLabel = new QLabel(form);
    m_posLabel = new QLabel(form);
    m_nameEdit = new BorvLineEdit(form, VTYPE_NAME, false, 0);
    m_speedBox = new BorvComboBox(form);
    PtzAppMain::GenSpeedCmbItem(m_speedBox);
    m_posBox = new BorvComboBox(form);
    // The "Default" entry carries -1, the same value that stands for "no binding" in
    // m_savedHomeBind. It must stay at index 0, where RetranslateUi renames it and
    // SetControlWidget falls back to it.
    m_posBox->addItem(StrTable::LoadStr(StrTable::vtry_common_default), -1);
    grid->addWidget(m_nameLabel, 0, 0);
    grid->addWidget(m_nameEdit, 0, 1);
    grid->addWidget(m_speedLabel, 1, 0);
    grid->addWidget(m_speedBox, 1, 1);
    grid->addWidget(m_posLabel, 2, 0);
    grid->addWidget(m_posBox, 2, 1);
    grid->setRowMinimumHeight(3, 8);
    m_holder = new QLabel(form);
    // The leading dot limits the border to plain QLabel objects, so label subclasses placed inside
    // the holder do not inherit it.
    m_holder->setStyleSheet(
        QStringLiteral(".QLabel{border: 1px solid ") +
        skin->GetColor(SKIN_MODULE::CAMERA, SKIN_CAMERA::PRESET_LABEL_BORDER_COLOR).name() +
        QStringLiteral(";}"));
    m_holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    grid->addWidget(m_holder, 4, 0, 1, 2);
    // The skin's player height is a minimum only: the video takes the room the form leaves, so
    // that a camera can be aimed at a picture of a useful size.
    grid->setRowMinimumHeight(4, skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::PRESET_PLAYER_HEIGHT));
    grid->setRowStretch(4, 1);
    m_hint = new QLabel(form);
    m_hint->setWordWrap(true);
    m_hint->setStyleSheet(QStringLiteral("QLabel{color: ") +
                          skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::SECONDARY_TEXT_COLOR).name() +
                          QStringLiteral(";}"));
    grid->addWidget(m_hint, 6, 0, 1, 2);

    connect(m_panel, &BorvAddDelGridPanel::SigPressed, this, &PtzAppPreset::SlotItemSelected);
    connect(m_panel, &BorvAddDelGridPanel::SigAddBtnClicked, this, &PtzAppPreset::SlotAddPreset);
    connect(m_panel, &BorvAddDelGridPanel::SigDelBtnClicked, this, &PtzAppPreset::SlotDelPreset);
    // Connected after the first item is added, because adding to an empty combo box already
    // changes its current index.
    connect(m_posBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PtzAppPreset::SlotPosIndexChanged);
    // Queued, so the preview is attached once control is back in the event loop and not in the
    // middle of the show event.
    connect(this, &PtzAppPreset::SigAfterShowPreset, this, &PtzAppPreset::SlotPlayPreview,
            Qt::QueuedConnection);
}

void PtzAppPreset::RetranslateUi()
{
    m_nameLabel->setText(StrTable::LoadStr(StrTable::vtry_common_common_name) + QLatin1Char(':'));
    m_speedLabel->setText(StrTable::LoadStr(StrTable::camera_speed) + QLatin1Char(':'));
    m_posLabel->setText(StrTable::LoadStr(StrTable::camera_cam_param_position) + QLatin1Char(':'));
    // Just the first item is translated; the others are preset names from the server and stay as
    // loaded until the next list reply.
    m_posBox->setItemText(0, StrTable::LoadStr(StrTable::vtry_common_default));
    m_hint->setText(QStringLiteral("* ") + StrTable::LoadStr(StrTable::camera_ptz_home_hint));
    m_panel->RetranslateUi();
    m_nameEdit->SetKbdType(KBD_TYPE_NAME);
}

void PtzAppPreset::SetSortInfo(const BorvSortInfo &info)
{
    m_panel->SetSortRole(info.GetRole());
    m_panel->SetSortOrder(info.GetOrder());
}

QString PtzAppPreset::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CAMERA, QStringLiteral("PTZ"), QStringLiteral("preset_position"));
}

// Gaps are filled before the range grows: positions 0, 1 and 3 give 2, while 0, 1 and 2 give 3. An
// empty list gives 0, and duplicates do no harm because the positions are gathered in a set.
int PtzAppPreset::FirstFreePosition(const QList<PtzPresetInfo> &presets)
{
    QSet<int> used;
    for (const PtzPresetInfo &preset : presets) {
        used.insert(preset.position);
    }
    int position = 0;
    while (used.contains(position)) {
        ++position;
    }
    return position;
}

// The index stored here is valid for the m_presets the row was built from, so rows must be rebuilt
// whenever that list is replaced. The caller passes the item on to a list view or has to delete
// it.
QStandardItem *PtzAppPreset::GenItem(const PtzPresetInfo &info, int index)
{
    using namespace PtzAppPresetFile;
    const Skin *skin = GetSkinInstance();
    auto *item = new QStandardItem(info.name);
    item->setToolTip(info.name);
    item->setSizeHint(QSize(0, skin->GetInt(SKIN_MODULE::BORV_ADD_DEL_GRID_PANEL,
                                            SKIN_BORV_ADD_DEL_GRID_PANEL::LIST_ITEM_HEIGHT)));
    const bool home = info.type == 1;
    item->setForeground(home ? skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::INFO_BLUE_COLOR)
                             : skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    item->setData(home, PresetSortProxy::kRoleKeepFirst);
    item->setData(index, kRoleIndex);
    item->setData(info.position, kRolePosition);
    item->setData(info.id, kRoleSortId);
    item->setData(info.name, kRoleSortName);
    return item;
}

// ---- Showing, loading, reverting ----

void PtzAppPreset::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // m_default turns false only after a successful load, so a first load that failed is tried
    // again at the next show. Later shows keep the list they have.
    if (m_default) {
        Refresh();
    }
    emit SigAfterShowPreset();
}

void PtzAppPreset::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Leaving the page drops the selection and any unsaved input, so the page comes back with an
    // empty, disabled form.
    Revert();
}

void PtzAppPreset::SlotPlayPreview()
{
    emit SigUpdatePlayerHolder(m_holder);
    emit SigSetOsdEnabled(false);
}

void PtzAppPreset::MaskWindow(bool mask)
{
    if (mask) {
        m_window->SlotMask(true);
    } else {
        m_window->SlotUnmask();
    }
}

// Each kind of request has its own id member, passed by reference. A new request aborts the
// unanswered one of the same kind, so a late reply to the older cannot overwrite the newer;
// requests of other kinds go on undisturbed. The callback has to set the id back to 0.
int PtzAppPreset::Send(int &reqId, const QString &api, const QString &method, int version,
                       const Json::Value &params,
                       void (PtzAppPreset::*back)(bool, const Json::Value &, const Json::Value &,
                                                  QSharedPointer<Destructible>))
{
    AbortReq(reqId);
    reqId = SendWebApi(
        api, method, version, m_media->serverId, params,
        QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<PtzAppPreset>(this, back)));
    return reqId;
}

void PtzAppPreset::Refresh()
{
    emit SigShowStatus(STATUS_LOADING);
    // Clears selection and form before the list they refer to is replaced. The mask is not
    // touched: one set by a save or a deletion stays until ListPresetBack.
    Revert();
    Json::Value params(Json::objectValue);
    params["cameraId"] = m_media->cameraId;
    params["doSync"] = true;
    Send(m_listReq, QLatin1String(PtzAppPresetFile::kPtzApi), QStringLiteral("ListPreset"), 4, params,
         &PtzAppPreset::ListPresetBack);
}

void PtzAppPreset::Reset()
{
    m_homeFromCurrent = false;
    m_homeBindable = false;
    m_shown.Reset();
    m_edited.Reset();
    m_savedHomeBind = -1;
    m_editedHomeBind = -1;
    // Cleared before SetControlWidget runs, which looks for a free position in this list and so
    // finds 0 for the blank record.
    m_presets.clear();
    m_panel->Clear();
    m_panel->UpdateItemCnt(0);
    m_panel->SetBtnEnabled(true, false, true);
    SetControlWidget(false, -1);
    m_default = true;
    m_delJob = -1;
}

// Puts the page back to "nothing picked" without a request: the loaded list stays, while typed
// values are lost. It also turns Add back on after SlotAddPreset switched it off.
void PtzAppPreset::Revert()
{
    // Two independent bits, read again here because Reset clears both flags: a ptzHomeType of 6
    // sets both, 4 sets just m_homeBindable, and 1 sets neither.
    m_homeFromCurrent = (m_media->ptzHomeType & 0x2) != 0;
    m_homeBindable = (m_media->ptzHomeType & 0x4) != 0;
    m_panel->ClearSelection();
    m_panel->SetBtnEnabled(true, false, true);
    SetControlWidget(false, -1);
}

void PtzAppPreset::ListPresetBack(bool success, const Json::Value &data, const Json::Value &,
                                  QSharedPointer<Destructible>)
{
    m_listReq = 0;
    m_homeFromCurrent = (m_media->ptzHomeType & 0x2) != 0;
    m_homeBindable = (m_media->ptzHomeType & 0x4) != 0;
    const ListReplyCut parsed = ListReplyCut::OfDelivering(success);
    if (success) {
        m_presets = PtzReplyReader::ReadPresets(data, m_media->serverId, m_media->cameraId);
        m_panel->ShowListCut(PtzReplyReader::ListCut(parsed, data, "presets", m_presets.size(),
                                                     PtzReplyReader::kMaxPresets),
                             m_presets.size());
        m_panel->Clear();
        // Held until the choice is refilled. Otherwise clearing and adding would reach
        // SlotPosIndexChanged, which can move the camera.
        const QSignalBlocker block(m_posBox);
        m_posBox->clear();
        m_posBox->addItem(StrTable::LoadStr(StrTable::vtry_common_default), -1);
        QStringList names;
        QList<QStandardItem *> rows;
        rows.reserve(m_presets.size());
        for (int i = 0; i < m_presets.size(); ++i) {
            const PtzPresetInfo &info = m_presets.at(i);
            names << info.name;
            rows << GenItem(info, i);
            // Entry 0 of the list is left out of the choice and the separator takes its place in
            // the count. With three presets, index 0 is "Default", 1 the separator, 2 shows entry
            // 1 and 3 shows entry 2. With a single preset, "Default" stands alone.
            if (i == 1) {
                m_posBox->addSeperator();
            }
            if (i >= 1) {
                m_posBox->addItem(info.name, info.position);
            }
        }
        // One insertion: the sorted list sorts once.
        m_panel->GetListView()->AppendItems(rows);
        m_panel->UpdateItemCnt(m_presets.size());
        m_nameEdit->SetUniqueTextList(names, true);
        m_savedHomeBind = m_homeBindable ? PtzReplyReader::ReadHomeBindPosition(data) : -1;
        m_default = false;
    } else if (parsed.GetState() == ListReplyCut::Refused) {
        // The server's presets are more than the client reads: none of those shown before stands.
        m_presets.clear();
        m_panel->Clear();
        m_panel->UpdateItemCnt(0);
        m_panel->ShowListCut(parsed, 0);
    }
    // Runs after m_presets has its final content, because the blank record takes its position from
    // it. The signal below goes out after failures too, carrying the list as it now stands.
    Revert();
    emit SigLoadPresetDone(m_presets);
    emit SigClearStatus();
    MaskWindow(false);
}

// ---- The form ----

bool PtzAppPreset::IsDefaultOrHomePos() const
{
    // With nothing chosen the current data would be an invalid variant, which reads as 0, a
    // possible position. Hence the explicit -1.
    const int data = m_posBox->currentIndex() < 0 ? -1 : m_posBox->currentData().toInt();
    if (data == -1) {
        return true;
    }
    for (const PtzPresetInfo &preset : m_presets) {
        if (preset.type == 1 && preset.position == data) {
            return true;
        }
    }
    return false;
}

// Fills the form from m_presets, or from a blank record when index is out of range, as -1 is. Add
// is the caller that passes enabled as true; picked presets are shown read-only. The exception is
// the position choice of a home preset, which follows m_homeBindable instead.
void PtzAppPreset::SetControlWidget(bool enabled, int index)
{
    if (index < 0 || index >= m_presets.size()) {
        // The blank record keeps both ids across its reset and takes the first free position,
        // which is the one a new preset is saved under.
        const int crvId = m_shown.crvId;
        const int camId = m_shown.camId;
        m_shown.Reset();
        m_shown.crvId = crvId;
        m_shown.camId = camId;
        m_shown.position = FirstFreePosition(m_presets);
    } else {
        m_shown = m_presets.at(index);
    }
    m_nameEdit->setEnabled(enabled);
    m_nameEdit->setText(m_shown.name);
    m_nameEdit->SetStatus(true, QString(), false);

    if (m_shown.type == 1) {
        m_speedBox->hide();
        m_speedLabel->hide();
        m_posBox->show();
        m_posLabel->show();
        m_posBox->setEnabled(m_homeBindable);
        {
            // Showing the saved binding is not a choice by the user, so the slot must not run and
            // drive the camera. A binding of -1 finds "Default" itself; one that the choice does
            // not offer falls back to it.
            const QSignalBlocker block(m_posBox);
            const int found = m_posBox->findData(m_savedHomeBind);
            m_posBox->setCurrentIndex(found >= 0 ? found : 0);
        }
        m_hint->setVisible(m_homeBindable);
        // Asked after the index is set, since IsDefaultOrHomePos reads the current choice.
        emit SigSetOsdEnabled(m_homeFromCurrent && IsDefaultOrHomePos());
    } else {
        m_posBox->hide();
        m_posLabel->hide();
        m_hint->hide();
        m_speedBox->show();
        m_speedLabel->show();
        if (m_media->presetSpeed) {
            m_speedBox->setEnabled(enabled);
            // Separates the two uses of index -1: with enabled false nothing is picked and no
            // speed shows, while for a new preset the blank record's speed is preselected.
            if (index != -1 || enabled) {
                m_speedBox->SelectByData(m_shown.speed, -1);
            } else {
                m_speedBox->ClearSelection();
            }
        } else {
            m_speedBox->setEnabled(false);
            m_speedBox->ClearSelection();
        }
        emit SigSetOsdEnabled(enabled);
    }
}

void PtzAppPreset::SlotItemSelected(QModelIndex ModelIdx)
{
    const QModelIndexList selected = m_panel->GetSelectionIndexList();
    // The form follows the pressed row even when several are selected; the stored index leads to
    // the right entry however the list is sorted.
    const int row = selected.isEmpty() ? -1 : ModelIdx.data(kRoleIndex).toInt();
    bool homeSelected = false;
    for (const QModelIndex &index : selected) {
        const int i = index.data(kRoleIndex).toInt();
        if (i >= 0 && i < m_presets.size() && m_presets.at(i).type == 1) {
            homeSelected = true;
        }
    }
    // One home preset among the selected rows is enough to block deletion of the whole selection.
    m_panel->SetBtnEnabled(true, !selected.isEmpty() && !homeSelected, true);
    SetControlWidget(false, row);
    // Sent after SetControlWidget, which has just put the pressed preset into m_shown.
    emit SigExecPreset(m_shown);
}

void PtzAppPreset::SlotPosIndexChanged(int Index)
{
    // Ignores changes that are not a user's choice: an emptied box, a hidden page, or a camera
    // whose home preset cannot be bound.
    if (Index == -1 || !isVisible() || !m_posBox->isEnabled()) {
        return;
    }
    const bool defaultOrHome = IsDefaultOrHomePos();
    emit SigSetOsdEnabled(m_homeFromCurrent && defaultOrHome);
    // Index k of the choice shows list entry k - 1 (index 1 is the separator).
    if (Index > 0 && !defaultOrHome && Index - 1 < m_presets.size()) {
        emit SigExecPreset(m_presets.at(Index - 1));
    }
}

void PtzAppPreset::SlotAddPreset()
{
    // Compares rows with the camera's limit before opening the form: with a limit of 16, the
    // sixteenth preset can still be added and the seventeenth brings up the message.
    if (m_panel->GetRowCnt() < m_media->presetNum) {
        m_panel->SetBtnEnabled(false, false, true);
        m_panel->ClearSelection();
        SetControlWidget(true, -1);
        m_nameEdit->setFocus();
    } else {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::camera_ptz_preset_exceed), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
    }
}

// Besides answering, it rebuilds m_edited and m_editedHomeBind from the fields, which SavePreset
// and BuildSaveParams rely on. Before a list has loaded it returns false and leaves both as they
// were.
bool PtzAppPreset::IsDirty()
{
    if (m_default) {
        return false;
    }
    m_edited = m_shown;
    m_edited.name = m_nameEdit->text();
    m_edited.speed = m_speedBox->GetCurrentData(3).toInt();
    if (m_shown.type == 1 && m_homeBindable) {
        m_editedHomeBind = m_posBox->currentIndex() < 0 ? -1 : m_posBox->currentData().toInt();
    } else {
        // Copying the saved value makes the last comparison equal, so the binding counts as a
        // change only when a bindable home preset is shown.
        m_editedHomeBind = m_savedHomeBind;
    }
    if (m_edited.name != m_shown.name) {
        return true;
    }
    // The home preset's speed is hidden and "SetHome" carries none.
    if (m_shown.type != 1 && m_edited.speed != m_shown.speed) {
        return true;
    }
    return m_editedHomeBind != m_savedHomeBind;
}

void PtzAppPreset::SavePreset()
{
    using namespace PtzAppPresetFile;
    if (m_nameEdit->isEnabled() && m_nameEdit->Validate() != REASON_NONE) {
        BorvInvalidField::Reveal(m_nameEdit);
        emit SigShowStatus(STATUS_WARN_FORM_INVALID);
        return;
    }
    const bool dirty = IsDirty();
    // Saving home at the lens's current place makes sense with an untouched form, because moving
    // the lens changes no field. Such a save passes the "no change" test below. It needs
    // m_editedHomeBind, so IsDirty has to run first.
    const bool homeFromLens = m_shown.type == 1 && m_homeFromCurrent && m_editedHomeBind == -1;
    if (!dirty && !homeFromLens) {
        emit SigShowStatus(STATUS_WARN_NO_CHANGE);
        return;
    }
    MaskWindow(true);
    emit SigShowStatus(STATUS_SAVING);
    QString method;
    const Json::Value params = BuildSaveParams(method);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Sending save preset webapi, params = '%s'",
             VTRYJson::Write(params, true).c_str());
    Send(m_saveReq, QLatin1String(kPresetApi), method, 1, params, &PtzAppPreset::SavePresetBack);
}

void PtzAppPreset::SavePresetBack(bool success, const Json::Value &data, const Json::Value &,
                                  QSharedPointer<Destructible>)
{
    m_saveReq = 0;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Save callback, success = '%d', response = '%s'",
             success ? 1 : 0, VTRYJson::Write(data, true).c_str());
    emit SigClearStatus();
    if (success) {
        // The mask stays on through the reload, so nothing can be picked from the outdated list;
        // ListPresetBack lifts it.
        Refresh();
    } else {
        Revert();
        emit SigSetStatusWidget(2, GetErrorMsg(data), 2, PtzAppPresetFile::kWarnMs);
    }
}

Json::Value PtzAppPreset::BuildSaveParams(QString &method) const
{
    Json::Value params(Json::objectValue);
    params["cameraId"] = m_media->cameraId;
    if (m_shown.type == 1) {
        method = QStringLiteral("SetHome");
        const int bind = m_homeBindable ? m_editedHomeBind : -1;
        // "Default" is -1 on the page but 0 in the request. A binding to position 4 is sent as 4.
        params["bindPosition"] = bind == -1 ? 0 : bind;
    } else {
        method = QStringLiteral("SetPreset");
        params["position"] = m_edited.position;
        params["name"] = m_edited.name.toStdString();
        params["speed"] = m_edited.speed;
    }
    return params;
}

// ---- Deleting ----

void PtzAppPreset::SlotDelPreset()
{
    BorvMsgWidget *box =
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::camera_ptz_del_preset_confirm),
                                  ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &PtzAppPreset::SlotConfirmDelPreset);
    }
}

void PtzAppPreset::SlotConfirmDelPreset()
{
    MaskWindow(true);
    emit SigShowStatus(STATUS_SAVING);
    // Read when the user confirms, not when the question was asked. Rows without a position are
    // skipped, and selected positions 3 and 5 are sent as the single string "3,5".
    QStringList positions;
    for (const QModelIndex &index : m_panel->GetSelectionIndexList()) {
        const int position = index.data(kRolePosition).isValid() ? index.data(kRolePosition).toInt() : -1;
        if (position != -1) {
            positions << QString::number(position);
        }
    }
    Json::Value params(Json::objectValue);
    params["cameraId"] = m_media->cameraId;
    params["position"] = positions.join(QLatin1Char(',')).toStdString();
    Send(m_delReq, QLatin1String(PtzAppPresetFile::kPresetApi), QStringLiteral("DelPreset"), 1, params,
         &PtzAppPreset::DelPresetBack);
}

void PtzAppPreset::DelPresetBack(bool, const Json::Value &data, const Json::Value &,
                                 QSharedPointer<Destructible>)
{
    m_delReq = 0;
    // A refused deletion has no job: its progress request fails and ends it.
    m_delJob = PtzReplyReader::ReadDelPid(data);
    // No reported progress has been seen yet, so -1 lets a first report of 0 count as movement.
    // The time is taken before the first poll, which goes out at once without waiting for the
    // timer.
    m_lastProgress = -1;
    m_lastProgressMs = m_clock();
    SlotDelProgressPolling();
}

void PtzAppPreset::SlotDelProgressPolling()
{
    // The slot is also called directly by DelPresetBack, so a timeout still pending is cancelled
    // before the request goes out.
    m_pollTimer.stop();
    Json::Value params(Json::objectValue);
    params["pid"] = m_delJob;
    Send(m_progressReq, QLatin1String(PtzAppPresetFile::kPresetApi), QStringLiteral("GetDelProgress"), 1,
         params, &PtzAppPreset::DelProgressBack);
}

void PtzAppPreset::DelProgressBack(bool success, const Json::Value &data, const Json::Value &,
                                   QSharedPointer<Destructible>)
{
    m_progressReq = 0;
    if (!success) {
        EndDelJob(false, data);
        return;
    }
    const int progress = PtzReplyReader::ReadDelProgress(data);
    if (progress >= 100) {
        EndDelJob(true, data);
        return;
    }
    const qint64 now = m_clock();
    // Any change restarts the stall time, whatever its direction. A job that reached 40 at 5000 ms
    // and still reports 40 is polled on until a reply arrives at 35000 ms or later, which ends it
    // as failed.
    if (progress != m_lastProgress) {
        m_lastProgress = progress;
        m_lastProgressMs = now;
    } else if (now - m_lastProgressMs >= kStallMs) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Preset deletion job %d stalled at %d", m_delJob,
                 progress);
        EndDelJob(false, Json::Value());
        return;
    }
    // Started from the reply, so the polling interval comes on top of the time the server took to
    // answer.
    m_pollTimer.start();
}

// Closes the job on the server for success and failure alike. The id goes into the parameters
// before m_delJob is cleared. Success leaves the mask to the reload; failure lifts it here, as no
// list request follows.
void PtzAppPreset::EndDelJob(bool success, const Json::Value &reply)
{
    emit SigClearStatus();
    Json::Value params(Json::objectValue);
    params["pid"] = m_delJob;
    Send(m_delDoneReq, QLatin1String(PtzAppPresetFile::kPresetApi), QStringLiteral("DelProgressDone"), 1,
         params, &PtzAppPreset::DelProgressDoneBack);
    m_delJob = -1;
    if (success) {
        Refresh();
        return;
    }
    MaskWindow(false);
    // A stalled job passes a null value, so the general text is used. isObject is tested first
    // because isMember may not be called on an array or a string.
    const QString text = reply.isObject() && reply.isMember("error")
                             ? GetErrorMsg(reply)
                             : BorvStatusWidget::StatusText(STATUS_WARN_OPERATION_FAILED);
    emit SigSetStatusWidget(2, text, 2, PtzAppPresetFile::kWarnMs);
}

// Failing to close the job is reported but changes nothing on the page, as EndDelJob has already
// started the reload or shown its warning.
void PtzAppPreset::DelProgressDoneBack(bool success, const Json::Value &data, const Json::Value &,
                                       QSharedPointer<Destructible>)
{
    m_delDoneReq = 0;
    if (!success) {
        BorvMsgWidget::ShowErrorMsgBox(this, data);
    }
}
