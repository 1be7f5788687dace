/*
 * Shows and edits the two display flags of one application beside the live player it borrows from
 * the page. OpenAcapLvEdit fills in the index, kind and camera; showing the window then takes over
 * the player and requests the flags. The check boxes hold both the edited and the clean state: a
 * load or an accepted save commits them, a refused save reverts them, and saving and closing both
 * look at the difference. The ids of running requests are kept so that a repeat or the destructor
 * can abort them.
 */
#include "apps/camera/detection/EventDetectionAcapLvEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "apps/camera/detection/DetectValueParser.h"
#include "apps/camera/detection/EventDetectionAcap.h"
#include "apps/camera/detection/EventDetectionPlayerWidget.h"
#include "apps/camera/webapi/AcapDataSyncer.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "player/AcapDetectionRegion.h"
#include "skin/Skin.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApi.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/label/BorvFootnoteLabel.h"
#include "widget/window/BorvMsgWidget.h"

namespace EventDetectionAcapLvEditFile {

const QString kAreaKinds = QStringLiteral("include_area,detected_area");
const QString kLineKinds = QStringLiteral("monitor_line,detected_line");
const QString kEventApi = QStringLiteral("BORV.Vantory.Camera.Event");
// At most this many records of an "AppEnum" reply are looked at.
constexpr Json::ArrayIndex kMaxAppRecords = 1024;

}  // namespace EventDetectionAcapLvEditFile

// Returns the window without showing it. The setters have to run before it is shown, because
// showEvent sends the load request with the camera and server ids and hands the index to the
// player.
EventDetectionAcapLvEdit *EventDetectionAcapLvEdit::OpenAcapLvEdit(EventDetectionAcap *page,
                                                                   EventDetectionPlayerWidget *player, int appIdx,
                                                                   int selectionType, QString title,
                                                                   sMediaInfo mediaInfo)
{
    auto *win = new EventDetectionAcapLvEdit(page, player);
    win->SetAppIdx(appIdx);
    win->SetSelectionType(selectionType);
    win->SetTitle(title);
    win->SetMediaInfo(std::move(mediaInfo));
    return win;
}

// Compares the whole text, so both the order and the comma count: "include_area,detected_area"
// gives SELECTION_AREA, while the same two words swapped, one word alone or an empty text give
// SELECTION_NONE.
int EventDetectionAcapLvEdit::StrToSelectionType(QString text)
{
    using namespace EventDetectionAcapLvEditFile;
    if (text == kAreaKinds)
        return SELECTION_AREA;
    if (text == kLineKinds)
        return SELECTION_LINE;
    return SELECTION_NONE;
}

EventDetectionAcapLvEdit::EventDetectionAcapLvEdit(EventDetectionAcap *page, EventDetectionPlayerWidget *player)
    : BorvViewContainer(this), m_player(player), m_page(page)
{
    // close() therefore ends the object's life; a pointer kept to this window does not outlast it.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::EVENT_DETECTION_ACAP_CROSSLINE_WIN_SIZE));
    // The order matters: RegSignal connects the buttons that InitUi adds, and RetranslateUi writes
    // to its widgets. The kind is still SELECTION_NONE here, so the boxes have no text until
    // SetSelectionType is called.
    InitUi();
    RegSignal();
    RetranslateUi();
}

EventDetectionAcapLvEdit::~EventDetectionAcapLvEdit()
{
    // The request callbacks point to this object, so a request still running is aborted before the
    // object goes.
    if (m_pendingLoad > 0)
        AbortReq(m_pendingLoad);
    if (m_pendingSave > 0)
        AbortReq(m_pendingSave);
    // The player goes back to the page, hidden; a page of the tab takes it into its layout again
    // (and the tab shows it then).
    if (m_player && m_page && isAncestorOf(m_player)) {
        m_player->setParent(m_page);
        m_player->hide();
    }
}

void EventDetectionAcapLvEdit::InitUi()
{
    m_main = new QWidget(GetContent());
    auto *grid = new QGridLayout(m_main);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto *left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    m_fieldSet = new BorvFieldSet(m_main);
    m_fieldSet->setFixedWidth(
        GetSkinInstance()->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::EVENT_DETECTION_ACAP_CROSSLINE_LEFT_COMP_W));
    // Made in the field set's body, where it is shown; kept as wide as the field set, so that the
    // title and the box texts have the field set's width.
    auto *boxes = new QWidget(m_fieldSet->GetBodyWidget());
    auto *boxLayout = new QVBoxLayout(boxes);
    boxLayout->setContentsMargins(0, 8, 0, 0);
    boxLayout->setSpacing(4);
    m_firstCheck = new BorvCheckBox(boxes);
    m_secondCheck = new BorvCheckBox(boxes);
    boxLayout->addWidget(m_firstCheck);
    boxLayout->addWidget(m_secondCheck);
    boxLayout->addStretch(1);
    InitFldset(m_fieldSet, boxes, true);
    left->addWidget(m_fieldSet);
    left->addStretch(1);
    row->addLayout(left);
    m_playerContainer = new QWidget(m_main);
    m_playerLayout = new QVBoxLayout(m_playerContainer);
    m_playerLayout->setContentsMargins(0, 32, 0, 17);
    m_playerLayout->setSpacing(0);
    row->addWidget(m_playerContainer, 1);
    grid->addLayout(row, 0, 0);
    // The empty middle row takes all spare height, which keeps the footnote at the bottom.
    grid->setRowStretch(1, 1);
    m_footnote = new BorvFootnoteLabel(m_main);
    m_footnote->setTextFormat(Qt::RichText);
    grid->addWidget(m_footnote, 2, 0);
    // The link's target is ignored: activating any link in the footnote starts the sync.
    connect(m_footnote, &QLabel::linkActivated, this, [this](const QString &) { SlotSyncDisplayArea(); });
    AddContent(m_main);
    AddRightBtn(BOTTOM_BTN_CLOSE);
    AddRightBtn(BOTTOM_BTN_SAVE);
}

void EventDetectionAcapLvEdit::RegSignal()
{
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &EventDetectionAcapLvEdit::SlotClose);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QPushButton::clicked, this, &EventDetectionAcapLvEdit::SlotClose);
    connect(GetButton(BOTTOM_BTN_SAVE), &QPushButton::clicked, this, &EventDetectionAcapLvEdit::SlotSave);
}

// Runs from the constructor and again from SetSelectionType, so it must only set texts and stay
// repeatable. The two boxes keep their flag bits whatever the kind; only their wording changes.
void EventDetectionAcapLvEdit::RetranslateUi()
{
    m_fieldSet->SetTitle(StrTable::LoadStr(StrTable::action_rule_action));
    switch (m_selectionType) {
    case SELECTION_AREA:
        m_firstCheck->setText(StrTable::LoadStr(StrTable::event_detection_acap_show_included_area));
        m_secondCheck->setText(StrTable::LoadStr(StrTable::event_detection_acap_show_detected_area));
        break;
    case SELECTION_LINE:
        m_firstCheck->setText(StrTable::LoadStr(StrTable::event_detection_acap_show_monitored_line));
        m_secondCheck->setText(StrTable::LoadStr(StrTable::event_detection_acap_show_detected_line));
        break;
    default:
        m_firstCheck->setText(QString());
        m_secondCheck->setText(QString());
        break;
    }
    QString text = FillHyperText(
        StrTable::LoadStr(StrTable::event_detection_acap_sync_footnote), QStringLiteral("#SYNC_DISPLAY_AREA"),
        GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR).name(),
        QStringLiteral("{0}"), QStringLiteral("{1}"), 0);
    // The {2} placeholder is filled after the link has been built from {0} and {1}.
    text.replace(QStringLiteral("{2}"), StrTable::LoadStr(StrTable::event_detection_acap_axis_web_ui));
    m_footnote->SetFootnote(text);
}

void EventDetectionAcapLvEdit::SetSelectionType(int type)
{
    m_selectionType = type;
    RetranslateUi();
}

// The index is stored even when the player is gone, since loading and saving read it from here.
void EventDetectionAcapLvEdit::SetAppIdx(int appIdx)
{
    m_appIdx = appIdx;
    if (m_player)
        m_player->SetAcapAppIdx(appIdx);
}

bool EventDetectionAcapLvEdit::IsDirty() const
{
    return m_firstCheck->IsDirty() || m_secondCheck->IsDirty();
}

void EventDetectionAcapLvEdit::Revert()
{
    m_firstCheck->Revert();
    m_secondCheck->Revert();
}

// Makes the present state of the boxes the clean one, which IsDirty compares with and Revert
// returns to.
void EventDetectionAcapLvEdit::Commit()
{
    m_firstCheck->CommitChange();
    m_secondCheck->CommitChange();
}

// The first box is bit 0 and the second bit 1: only the second checked gives 0 | 2 = 2, both give
// 1 | 2 = 3. GetAppEnumBack takes the value apart with the same bits, so the two must change
// together.
int EventDetectionAcapLvEdit::CurrentFlag() const
{
    return (m_firstCheck->isChecked() ? 1 : 0) | (m_secondCheck->isChecked() ? 2 : 0);
}

void EventDetectionAcapLvEdit::UpdateViewZOrder(int zorder)
{
    // The player is held by a QPointer, which turns null if the widget is deleted while this
    // window is open.
    if (m_player)
        m_player->UpdateViewZOrder(zorder);
}

void EventDetectionAcapLvEdit::UpdateViewFocus(bool focus)
{
    if (m_player)
        m_player->UpdateViewFocus(focus);
}

void EventDetectionAcapLvEdit::showEvent(QShowEvent *event)
{
    // The player is taken over before its z-order is set, one above that of the window.
    ObtainPlayer();
    GetAppEnum();
    UpdateViewZOrder(GetZorder() + 1);
    BorvWindow::showEvent(event);
}

void EventDetectionAcapLvEdit::ObtainPlayer()
{
    if (!m_player)
        return;
    // Inserting into the layout also makes the container the player's parent, which the
    // destructor's ancestor test relies on. A player already in place is not inserted again.
    if (m_player->parentWidget() != m_playerContainer)
        m_playerLayout->insertWidget(0, m_player, 1);
    // Qt hides a widget when its parent changes, so it has to be shown explicitly.
    m_player->show();
    m_player->SetDetectParam(DET_MODE_APP, DET_SRC_SERVER);
    m_player->SetAcapAppIdx(m_appIdx);
    m_player->StartLevelBar();
}

void EventDetectionAcapLvEdit::GetAppEnum()
{
    using namespace EventDetectionAcapLvEditFile;
    Json::Value params(Json::objectValue);
    params["camId"] = m_mediaInfo.cameraId;
    // Aborting the earlier request leaves at most one load whose reply can set the boxes. The
    // request names only the camera; the application is picked out of the reply by its index.
    if (m_pendingLoad > 0)
        AbortReq(m_pendingLoad);
    m_pendingLoad = SendWebApi(kEventApi, QStringLiteral("AppEnum"), 1, m_mediaInfo.serverId, params,
                               QSharedPointer<Destructible>(),
                               QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<EventDetectionAcapLvEdit>(
                                   this, &EventDetectionAcapLvEdit::GetAppEnumBack)),
                               nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void EventDetectionAcapLvEdit::GetAppEnumBack(bool success, const Json::Value &data, const Json::Value &,
                                              QSharedPointer<Destructible>)
{
    using namespace EventDetectionAcapLvEditFile;
    // Cleared first, on failure too, so that the destructor does not abort a request that has
    // already ended.
    m_pendingLoad = 0;
    // After a failed load the boxes and their clean state stay as they were.
    if (!success) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Load show area flag failed");
        return;
    }
    const Json::Value &apps = VTRYJson::MemberOrNull(data, "AppParam");
    if (apps.isArray()) {
        const Json::ArrayIndex count = std::min(apps.size(), kMaxAppRecords);
        for (Json::ArrayIndex k = 0; k < count; ++k) {
            const Json::Value &app = apps[k];
            // A record of another type, or an index of another type, is no match.
            if (!app.isObject() || JsonIn(app, "idx", 0) != m_appIdx)
                continue;
            const int flag = JsonIn(app, "showAreaFlag", 0);
            // A flag of 2 leaves the first box unchecked (2 & 1 = 0) and checks the second (2 & 2
            // = 2). The first matching record ends the search.
            m_firstCheck->setChecked(flag & 1);
            m_secondCheck->setChecked(flag & 2);
            break;
        }
    }
    // Without this, boxes just set from the server would count as user changes and closing would
    // ask for confirmation. If no record matched, the boxes are committed as they stand.
    Commit();
}

void EventDetectionAcapLvEdit::SlotSave()
{
    // An unchanged window sends nothing and only tells the user so.
    if (!IsDirty()) {
        SlotShowWarning(StrTable::LoadStr(StrTable::vtry_common_setting_nochange), 5000);
        return;
    }
    // The mask and the loading text stay until SaveAppShowAreaBack removes them, on success and on
    // failure alike.
    SlotMask(false);
    SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_common_saving));
    SaveAppShowArea();
}

void EventDetectionAcapLvEdit::SaveAppShowArea()
{
    using namespace EventDetectionAcapLvEditFile;
    Json::Value app(Json::objectValue);
    app["idx"] = m_appIdx;
    app["showAreaFlag"] = CurrentFlag();
    Json::Value params(Json::objectValue);
    // append turns the new, null member into an array, so the single application is sent as a list
    // of one: index 3 with only the first box checked gives [{"idx": 3, "showAreaFlag": 1}].
    params["AppData"].append(app);
    params["camId"] = m_mediaInfo.cameraId;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Send acap save area api, params = '%s'",
             VTRYJson::Write(params).c_str());
    if (m_pendingSave > 0)
        AbortReq(m_pendingSave);
    m_pendingSave = SendWebApi(kEventApi, QStringLiteral("AppLiveViewParamSave"), 1, m_mediaInfo.serverId, params,
                               QSharedPointer<Destructible>(),
                               QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<EventDetectionAcapLvEdit>(
                                   this, &EventDetectionAcapLvEdit::SaveAppShowAreaBack)),
                               nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void EventDetectionAcapLvEdit::SaveAppShowAreaBack(bool success, const Json::Value &data, const Json::Value &,
                                                   QSharedPointer<Destructible>)
{
    m_pendingSave = 0;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Save callback, success = '%d', response = '%s'", int(success),
             VTRYJson::WriteRedacted(data).c_str());
    // The status is cleared before the result is handled; done afterwards, it would wipe the
    // warning of a failed save.
    SlotUnmask();
    SlotClearStatus();
    if (success) {
        // Commits the boxes as they are when the reply arrives, not the flag that was sent, so
        // they have to stay unchanged during the save for the clean state to match the server's.
        Commit();
        return;
    }
    // The boxes return to the last loaded or accepted values, so the user has to make the choice
    // again before another save.
    Revert();
    SlotShowWarning(GetErrorMsg(data), 5000);
}

// The title bar's close signal and the Close button both come here, so neither skips the question
// about unsaved changes.
void EventDetectionAcapLvEdit::SlotClose()
{
    if (!IsDirty()) {
        close();
        return;
    }
    // Yes is connected to close() and not to this slot, which would find the boxes still dirty and
    // ask again. Without a box, or with another answer, the window stays open.
    if (BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_CONFIRM_LEAVE))
        connect(box, &BorvMsgWidget::SigYesClicked, this, &QWidget::close);
}

void EventDetectionAcapLvEdit::SlotSyncDisplayArea()
{
    // Made on first use and kept as a child of the window. Connecting only here keeps repeated
    // clicks on the link from running the slots several times per sync, and doing so before the
    // call lets SigBeforeSync be received.
    if (!m_syncer) {
        m_syncer = new AcapDataSyncer(this);
        connect(m_syncer, &AcapDataSyncer::SigBeforeSync, this, &EventDetectionAcapLvEdit::SlotDisplayAreaBeforeSync);
        connect(m_syncer, &AcapDataSyncer::SigSynced, this, &EventDetectionAcapLvEdit::SlotDisplayAreaSynced);
    }
    m_syncer->SyncDisplayData(m_mediaInfo.serverId, m_mediaInfo.cameraId);
}

void EventDetectionAcapLvEdit::SlotDisplayAreaBeforeSync()
{
    SlotShowLoading(StrTable::LoadStr(StrTable::event_detection_acap_syncing));
}

// An empty message means success and just removes the loading text; otherwise the message replaces
// it as a warning. The flags are not loaded again, so unsaved changes of the boxes survive a sync.
void EventDetectionAcapLvEdit::SlotDisplayAreaSynced(const QString &strErrorMessage)
{
    if (strErrorMessage.isEmpty())
        SlotClearStatus();
    else
        SlotShowWarning(strErrorMessage, 5000);
}
