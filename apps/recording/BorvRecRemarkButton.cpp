/*
 * Shows the labels and description of the selected recording in a menu and saves changes through
 * web requests. One request loads the label list; UpdateFromRecording takes ids, flags and comment
 * from the selected index; a save sends both flag sets with the comment and adopts them once the
 * reply succeeds. A changed label list is saved, then requested anew, and a label created from
 * this menu is then put on the recording. The menu rows are made late, so what they should show is
 * recorded in m_rows and replayed by MakeRows.
 */
#include "apps/recording/BorvRecRemarkButton.h"

#include <json/json.h>

#include <algorithm>

#include "apps/recording/BorvLabelEditWindow.h"
#include "apps/recording/BorvLabelManagementWindow.h"
#include "apps/recording/CommentEditWindow.h"
#include "apps/recording/LabelChkButton.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/menu/BorvMenu.h"
#include "widget/menu/BorvMenuSeparator.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/menu/BorvRightMenu.h"
#include "widget/menu/BorvRightMenuButton.h"
#include "widget/window/WindowLookups.h"
#include "widget/analytics/VAUtils.h"

namespace BorvRecRemarkButtonFile {

// An invalid index reads as 0, so with nothing selected the recording id becomes 0, which
// UpdateBtnStatus takes as no selection.
int RoleInt(const QModelIndex &index, int role)
{
    return index.isValid() ? index.data(role).toInt() : 0;
}

}  // namespace BorvRecRemarkButtonFile

const RecLabel &BorvRecRemarkButton::EmptyLabel()
{
    // Stands for "no label pending": its category is not the custom one, which is what
    // SlotApplyLabelAfterAddLabel tests.
    static const RecLabel empty(0, 0);
    return empty;
}

BorvRecRemarkButton::BorvRecRemarkButton(QWidget *parent, REC_EVENT_TYPE eventType, bool withComment)
    : BorvMenuButton(parent), m_eventType(eventType), m_pendingLabel(EmptyLabel()), m_withComment(withComment)
{
    qRegisterMetaType<QList<RecLabel>>();
    // Slots run in the order they are connected, so the list is requested first and the pending
    // label is applied next. SlotLoadSettingBack clears the recording ids, so the tag request has
    // to pick them up before that reply is handled.
    connect(this, &BorvRecRemarkButton::SigReloadSetting, this, &BorvRecRemarkButton::SlotLoadSetting);
    connect(this, &BorvRecRemarkButton::SigReloadSetting, this, &BorvRecRemarkButton::SlotApplyLabelAfterAddLabel);
    // Until MakeRows has run, m_apply and m_separator are null. The calls below then only set the
    // button's own text and fill m_rows.
    SetLateRows([this] { MakeRows(); });
    RetranslateUi();
    UpdateLabelBtnList();
    UpdateBtnStatus();
    SlotLoadSetting();
}

void BorvRecRemarkButton::MakeRows()
{
    if (m_withComment) {
        m_labelMenuBtn = new BorvRightMenuButton(this);
        m_descMenuBtn = new BorvRightMenuButton(this);
        m_commentEdit = new QPushButton(m_descMenuBtn);
        m_commentDelete = new QPushButton(m_descMenuBtn);
    }
    // With a description part the label rows sit in a submenu of their own, beside a second one
    // for the description; without it they go straight into this button's menu.
    QWidget *labelParent = m_withComment ? static_cast<QWidget *>(m_labelMenuBtn) : static_cast<QWidget *>(this);
    m_separator = new BorvMenuSeparator(labelParent);
    m_apply = new QPushButton(labelParent);
    m_create = new QPushButton(labelParent);
    m_manage = new QPushButton(labelParent);
    // A fixed number of check rows is made once, and FillLabelRows reuses them. Joining the
    // revertable group is what lets IsDirty, Revert and CommitChange cover them.
    for (int i = 0; i < kCheckButtons; ++i) {
        auto *check = new LabelChkButton(labelParent);
        m_checkButtons.append(check);
        AddRevertable(check);
    }
    QList<QPushButton *> labelItems;
    for (LabelChkButton *check : m_checkButtons) {
        labelItems.append(check);
    }
    labelItems << m_separator << m_apply << m_create << m_manage;
    if (m_withComment) {
        m_labelMenuBtn->UpdateBtnList(labelItems);
        m_descMenuBtn->UpdateBtnList({m_commentEdit, m_commentDelete});
        UpdateBtnList({m_labelMenuBtn, new BorvMenuSeparator(this), m_descMenuBtn});
    } else {
        UpdateBtnList(labelItems);
    }

    connect(m_apply, &QPushButton::clicked, this, [this] {
        // The save must read the ticks before the menu is hidden, because hiding it calls Revert,
        // which puts the boxes back to the last committed state.
        SlotSaveRecordTag(m_comment);
        GetMenu()->SetVisible(false);
    });
    connect(m_create, &QPushButton::clicked, this, &BorvRecRemarkButton::SlotAddLabel);
    connect(m_manage, &QPushButton::clicked, this, &BorvRecRemarkButton::SlotOpenLabelManagementWindow);
    connect(GetMenu(), &BorvFloatMenu::SigFloatMenuHide, this, [this] { Revert(); });
    for (LabelChkButton *check : m_checkButtons) {
        connect(check, &QPushButton::toggled, this, &BorvRecRemarkButton::SlotUpdateLabelFuncBtnVisible);
    }
    if (m_withComment) {
        connect(m_commentEdit, &QPushButton::clicked, this, &BorvRecRemarkButton::SlotOpenCommentEditWindow);
        connect(m_commentDelete, &QPushButton::clicked, this, [this] { SlotSaveRecordTag(QString()); });
    }
    RetranslateUi();
    // The rows show what they would have shown had they been made with the button: the labels
    // and flags of the last fill, the state of the last status update.
    FillLabelRows(m_rows.labels, m_rows.systemFlags, m_rows.customFlags);
    // The base version is called on purpose: this class's own CommitChange would work out
    // hasLabels from the current m_labels, which may have been reloaded since the last fill, and
    // would also move the menu.
    BorvRevertableGroup::CommitChange();
    ShowFuncRows(false, m_rows.hasLabels);
    ApplyStatus();
}

// In this and the following getters GetMenu() is called for its effect, not its result: the rows
// have to be made before a pointer to one can be returned.
const QList<LabelChkButton *> &BorvRecRemarkButton::GetCheckButtons() const
{
    GetMenu();
    return m_checkButtons;
}

QPushButton *BorvRecRemarkButton::GetApplyButton() const
{
    GetMenu();
    return m_apply;
}

QPushButton *BorvRecRemarkButton::GetCreateButton() const
{
    GetMenu();
    return m_create;
}

QPushButton *BorvRecRemarkButton::GetManageButton() const
{
    GetMenu();
    return m_manage;
}

QPushButton *BorvRecRemarkButton::GetCommentEditButton() const
{
    GetMenu();
    return m_commentEdit;
}

QPushButton *BorvRecRemarkButton::GetCommentDeleteButton() const
{
    GetMenu();
    return m_commentDelete;
}

BorvMenuSeparator *BorvRecRemarkButton::GetSeparator() const
{
    GetMenu();
    return m_separator;
}

// Runs once before the rows exist, when only the button's own text can be set, and again from
// MakeRows. The text of m_commentEdit is left to ApplyStatus, as it depends on whether there is a
// comment.
void BorvRecRemarkButton::RetranslateUi()
{
    setText(StrTable::LoadStr(m_withComment ? StrTable::event_remark : StrTable::video_analytics_event_label));
    if (!m_apply) {
        return;
    }
    m_apply->setText(StrTable::LoadStr(StrTable::vtry_common_common_apply));
    m_create->setText(StrTable::LoadStr(StrTable::vtry_common_common_create));
    m_manage->setText(StrTable::LoadStr(StrTable::event_label_management));
    if (m_withComment) {
        m_labelMenuBtn->setText(StrTable::LoadStr(StrTable::video_analytics_event_label));
        m_descMenuBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_description));
        m_commentDelete->setText(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    }
}

// The request parameters are handed back to the callback together with the reply. The callbacks
// rely on this to learn what was sent, instead of reading members that may have changed in the
// meantime.
int BorvRecRemarkButton::Send(const char *method, const Json::Value &params,
                              void (BorvRecRemarkButton::*back)(bool, const Json::Value &, const Json::Value &,
                                                                QSharedPointer<Destructible>))
{
    return SendWebApi(QStringLiteral("BORV.Vantory.Recording"), QString::fromLatin1(method), 5, GetAppCrvId(this),
                      params,
                      QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<BorvRecRemarkButton>(this, back)));
}

void BorvRecRemarkButton::ShowError(const Json::Value &reply)
{
    BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(reply), ICON_TYPE_NONE, MSG_BTNS_OK);
}

void BorvRecRemarkButton::SlotLoadSetting()
{
    Json::Value params(Json::objectValue);
    params["eventType"] = int(m_eventType);
    Send("GetLabelSetting", params, &BorvRecRemarkButton::SlotLoadSettingBack);
}

void BorvRecRemarkButton::SlotLoadSettingBack(bool blSuccess, const Json::Value &jsonResp, const Json::Value &params,
                                              QSharedPointer<Destructible>)
{
    const Json::Value *setting = VTRYJson::FindMember(jsonResp, "setting");
    // A reply without "setting" counts as a failure and leaves the old list in place, whereas a
    // "setting" that is not an array gives an empty list. In both cases the ids are reset and the
    // signal is sent.
    if (blSuccess && setting) {
        m_labels.clear();
        if (setting->isArray()) {
            for (const Json::Value &element : *setting) {
                RecLabel label(element);
                // The text of a system label is worked out here and replaces what the reply held.
                // For event types other than REC_EVENT_IVA it becomes empty, so FillLabelRows
                // gives the label no row.
                if (label.categ == RecLabel::LABEL_CATEG_SYSTEM) {
                    label.text = m_eventType == REC_EVENT_IVA ? VAUtils::Type2Str(VA_DEFAULT_LABEL_TYPE(label.type))
                                                                   : QString();
                }
                m_labels.append(label);
            }
        }
        // The management window inserts by binary search and needs the list in this order.
        std::sort(m_labels.begin(), m_labels.end());
    } else {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Load or parse label fail, event type [%d], crv id [%d]",
                 JsonIn(params, "eventType", 0), GetAppCrvId(this));
    }
    // Forgetting the recording makes the next UpdateFromRecording refill the rows from the new
    // list. An invalid index reads as 0 for the three ids, so in that case m_serverId alone has to
    // make the difference.
    m_recId = 0;
    m_serverId = kNoServerRead;
    m_archId = 0;
    emit SigLabelSettingChanged(m_labels);
}

void BorvRecRemarkButton::UpdateFromRecording(const QModelIndex &index)
{
    using namespace BorvRecRemarkButtonFile;
    const int recId = RoleInt(index, REC_ROLE_ID);
    const int serverId =
        RoleInt(index, m_eventType == REC_EVENT_RECORDING ? REC_ROLE_PLAY_CRV_ID : REC_ROLE_CRV_ID);
    const int archId = RoleInt(index, REC_ROLE_ARCH_ID);
    // For the same recording only the button states are refreshed. Refilling would throw away
    // ticks the user has set but not applied.
    if (recId == m_recId && serverId == m_serverId && archId == m_archId) {
        UpdateBtnStatus();
        return;
    }
    m_recId = recId;
    m_serverId = serverId;
    m_archId = archId;
    m_systemFlags = RoleInt(index, REC_ROLE_SYSTEM_LABEL);
    m_customFlags = RoleInt(index, REC_ROLE_CUSTOM_LABEL);
    m_comment = index.isValid() ? index.data(REC_ROLE_REMARK).toString() : QString();
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG2,
             "Select index row = [%d], Event Crv Arch = [%d %d %d] , System Label Flag [%d], Custom Label Flag [%d], "
             "Description '%s'",
             index.row(), m_recId, m_serverId, m_archId, m_systemFlags, m_customFlags, qUtf8Printable(m_comment));
    UpdateLabelBtnList();
    UpdateBtnStatus();
}

// Records the values first, so that MakeRows can repeat the fill if the rows don't exist yet. The
// commit makes the filled ticks the clean state that Revert returns to.
void BorvRecRemarkButton::UpdateLabelBtnList()
{
    m_rows.labels = m_labels;
    m_rows.systemFlags = m_systemFlags;
    m_rows.customFlags = m_customFlags;
    FillLabelRows(m_labels, m_systemFlags, m_customFlags);
    CommitChange();
}

// Labels the recording carries come first and are ticked, the others follow, each group in list
// order. With custom labels of types 1, 2, 4 and 8 and custom flags 6, the rows show 2 and 4
// ticked, then 1 and 8 unticked. If there are more labels than rows, the last ones are left out,
// so ticked labels have priority.
void BorvRecRemarkButton::FillLabelRows(const QList<RecLabel> &labels, int systemFlags, int customFlags)
{
    if (!m_separator) {
        return;
    }
    for (LabelChkButton *check : m_checkButtons) {
        check->hide();
    }
    QList<RecLabel> carried;
    QList<RecLabel> others;
    for (const RecLabel &label : labels) {
        // A label with nothing to call it (a system label this event type gives no name) is
        // no row, as a disabled one is not: its bit stays as the recording holds it.
        if (!label.enabled || label.text.isEmpty()) {
            continue;
        }
        const int flags = label.categ == RecLabel::LABEL_CATEG_SYSTEM ? systemFlags : customFlags;
        (flags & label.type ? carried : others).append(label);
    }
    int next = 0;
    for (const QList<RecLabel> *group : {&carried, &others}) {
        for (const RecLabel &label : *group) {
            if (next >= m_checkButtons.size()) {
                break;
            }
            LabelChkButton *check = m_checkButtons[next++];
            // Without the block each setChecked could emit toggled and run
            // SlotUpdateLabelFuncBtnVisible in the middle of the fill, before the new ticks are
            // committed.
            QSignalBlocker block(check);
            check->Update(label);
            check->setChecked(group == &carried);
        }
    }
    m_separator->setVisible(next > 0);
}

// The state is stored before it is applied, since ApplyStatus does nothing until the rows are made
// and MakeRows then calls it again.
void BorvRecRemarkButton::UpdateBtnStatus()
{
    m_rows.selected = m_recId != 0;
    m_rows.createAllowed = RecUtils::GetCustomLabelCnt(m_labels) < RecLabel::kMaxCustomLabels;
    m_rows.comment = m_comment;
    ApplyStatus();
}

void BorvRecRemarkButton::ApplyStatus()
{
    if (!m_apply) {
        return;
    }
    const bool selected = m_rows.selected;
    for (LabelChkButton *check : m_checkButtons) {
        check->setEnabled(selected);
    }
    m_apply->setEnabled(selected);
    // Creating needs a selected recording as well as room for another custom label, because the
    // new label is put on that recording at once. The enabled state of m_manage is not touched
    // here.
    m_create->setEnabled(selected && m_rows.createAllowed);
    if (m_withComment) {
        m_commentEdit->setText(StrTable::LoadStr(m_rows.comment.isEmpty() ? StrTable::vtry_common_common_add
                                                                          : StrTable::vtry_common_common_edit));
        m_commentEdit->setEnabled(selected);
        m_commentDelete->setEnabled(selected && !m_rows.comment.isEmpty());
    }
}

// The label state is recorded even without rows. Once they exist, showing or hiding some changes
// the menu's height, so the menu that holds them, the submenu or the button's own, has its
// position adjusted.
void BorvRecRemarkButton::SlotUpdateLabelFuncBtnVisible()
{
    m_rows.hasLabels = !m_labels.isEmpty();
    if (!m_apply) {
        return;
    }
    ShowFuncRows(IsDirty(), m_rows.hasLabels);
    if (m_withComment) {
        if (BorvRightMenu *menu = m_labelMenuBtn->GetMenu()) {
            menu->AdjustPos();
        }
    } else if (BorvMenu *menu = GetMenu()) {
        menu->AdjustPos();
    }
}

// Unapplied ticks leave only Apply visible, so a label can't be created or managed over them. With
// clean ticks Create returns, and Manage too if there are labels.
void BorvRecRemarkButton::ShowFuncRows(bool dirty, bool hasLabels)
{
    m_apply->setVisible(dirty);
    m_create->setVisible(!dirty);
    m_manage->setVisible(!dirty && hasLabels);
}

// The boxes are restored first, because the slot asks IsDirty to choose between Apply and the
// other rows.
void BorvRecRemarkButton::Revert()
{
    BorvRevertableGroup::Revert();
    SlotUpdateLabelFuncBtnVisible();
}

void BorvRecRemarkButton::CommitChange()
{
    BorvRevertableGroup::CommitChange();
    SlotUpdateLabelFuncBtnVisible();
}

// Starts from the flags the recording has and changes only the bits of shown rows. With flags 5,
// row 1 unticked and row 2 ticked, 5 loses bit 1 and gains bit 2, giving 6; bit 4, which has no
// row, is kept. With no rows made the flags come back unchanged.
int BorvRecRemarkButton::GetBtnCheckedFlag(QList<LabelChkButton *> &buttons, int flags, int categ)
{
    for (LabelChkButton *check : buttons) {
        // isHidden() tells whether the row itself was hidden. isVisible() would also be false
        // while the menu is closed, and the ticks would then be ignored.
        if (check->isHidden() || check->GetCateg() != categ) {
            continue;
        }
        if (check->isChecked()) {
            flags |= check->GetType();
        } else {
            flags &= ~check->GetType();
        }
    }
    return flags;
}

// Labels and comment are sent together, so a caller changing only the labels must pass the present
// comment; an empty string clears it. The mask is lifted in SlotSaveRecordTagBack, on success and
// on failure.
void BorvRecRemarkButton::SlotSaveRecordTag(const QString &strNewComment)
{
    emit SigMask(true);
    Json::Value params(Json::objectValue);
    params["id"] = m_recId;
    params["crvId"] = m_serverId;
    params["archId"] = m_archId;
    params["eventType"] = int(m_eventType);
    params["systemLabel"] = GetBtnCheckedFlag(m_checkButtons, m_systemFlags, RecLabel::LABEL_CATEG_SYSTEM);
    params["customLabel"] = GetBtnCheckedFlag(m_checkButtons, m_customFlags, RecLabel::LABEL_CATEG_CUSTOM);
    params["comment"] = strNewComment.toStdString();
    Send("SaveTag", params, &BorvRecRemarkButton::SlotSaveRecordTagBack);
}

void BorvRecRemarkButton::SlotSaveRecordTagBack(bool blSuccess, const Json::Value &jsonResp,
                                                const Json::Value &params, QSharedPointer<Destructible>)
{
    emit SigUnmask();
    if (!blSuccess) {
        Revert();
        ShowError(jsonResp);
        return;
    }
    // The new state is read from the parameters that were sent, and only after success. Refilling
    // then moves newly ticked labels to the top and commits them.
    m_systemFlags = JsonIn(params, "systemLabel", 0);
    m_customFlags = JsonIn(params, "customLabel", 0);
    m_comment = QString::fromStdString(JsonIn(params, "comment", ""));
    UpdateLabelBtnList();
    UpdateBtnStatus();
    emit SigRecordTagChanged(params);
}

// Sends the complete list, not a difference. DeletedLabelFlag travels along as "customLabel" so
// that the reply handler still knows which types were removed; 0 means none.
void BorvRecRemarkButton::SlotSaveSetting(const QList<RecLabel> &NewLabelData, int DeletedLabelFlag)
{
    emit SigMask(true);
    Json::Value params(Json::objectValue);
    params["eventType"] = int(m_eventType);
    Json::Value setting(Json::arrayValue);
    for (const RecLabel &label : NewLabelData) {
        setting.append(label.ToJson());
    }
    params["setting"] = setting;
    params["customLabel"] = DeletedLabelFlag;
    Send("SetLabelSetting", params, &BorvRecRemarkButton::SlotSaveSettingBack);
}

void BorvRecRemarkButton::SlotSaveSettingBack(bool blSuccess, const Json::Value &jsonResp, const Json::Value &params,
                                              QSharedPointer<Destructible>)
{
    emit SigUnmask();
    if (!blSuccess) {
        ShowError(jsonResp);
        // Drops the label that could not be saved, or a later reload would put it on a recording.
        m_pendingLabel = EmptyLabel();
        return;
    }
    // The recordings lose the deleted labels only once the settings no longer hold them.
    if (JsonIn(params, "customLabel", 0) > 0) {
        // The same parameters serve again: their "customLabel" is the mask of deleted types.
        Send("DeleteLabel", params, &BorvRecRemarkButton::SlotDeleteLabelBack);
    }
    emit SigReloadSetting();
}

// A failure is only reported. The settings were saved before this request, so the labels stay out
// of the list.
void BorvRecRemarkButton::SlotDeleteLabelBack(bool blSuccess, const Json::Value &jsonResp, const Json::Value &,
                                              QSharedPointer<Destructible>)
{
    if (!blSuccess) {
        ShowError(jsonResp);
    }
}

void BorvRecRemarkButton::SlotAddLabel()
{
    const int type = RecUtils::GetAvailCustLabelType(m_labels);
    if (type == 0) {
        return;
    }
    auto *editor = new BorvLabelEditWindow(nullptr, RecLabel(RecLabel::LABEL_CATEG_CUSTOM, type), m_labels);
    connect(editor, &BorvLabelEditWindow::SigSave, this, &BorvRecRemarkButton::SlotCreateLabel);
    OpenModalWin(this, editor);
}

void BorvRecRemarkButton::SlotCreateLabel(const RecLabel &label)
{
    // Must be set before the save, as it is what SlotApplyLabelAfterAddLabel looks for after the
    // reload signal. The label is appended to a copy, so m_labels stays as it was if the save
    // fails.
    m_pendingLabel = label;
    QList<RecLabel> copy = m_labels;
    copy.append(label);
    SlotSaveSetting(copy, 0);
}

void BorvRecRemarkButton::SlotApplyLabelAfterAddLabel()
{
    if (m_pendingLabel.categ != RecLabel::LABEL_CATEG_CUSTOM) {
        return;
    }
    // The new type has no row yet, so GetBtnCheckedFlag leaves its bit set and the save carries
    // it. With flags 3 and a new type 4, "customLabel" is sent as 7 if the shown ticks are
    // unchanged.
    m_customFlags |= m_pendingLabel.type;
    SlotSaveRecordTag(m_comment);
    m_pendingLabel = EmptyLabel();
}

void BorvRecRemarkButton::SlotOpenLabelManagementWindow()
{
    // The window gets the Enable column only for REC_EVENT_IVA. It may emit several times while
    // open, and each emission becomes a separate save of the whole list.
    auto *window = new BorvLabelManagementWindow(nullptr, m_labels, m_eventType == REC_EVENT_IVA);
    connect(window, &BorvLabelManagementWindow::SigSaveLabelSetting, this, &BorvRecRemarkButton::SlotSaveSetting);
    OpenModalWin(this, window);
}

void BorvRecRemarkButton::SlotOpenCommentEditWindow()
{
    auto *window = new CommentEditWindow(nullptr, m_comment);
    // The edited text goes straight to the tag save, which sends the current label flags with it.
    connect(window, &CommentEditWindow::SigSave, this, &BorvRecRemarkButton::SlotSaveRecordTag);
    OpenModalWin(this, window);
}
