/*
 * Keeps the desktop's list of server notifications in step with the server's queue and raises
 * pop-ups for some of them. TaskQueueMgr delivers full replies and web socket pushes to
 * SlotCheckUpdateDone, which merges them into m_rows, a map ordered by message key, and m_unread,
 * the keys not read yet. UpdateTaskList then either marks the messages read on the server, when
 * the panel is visible, or reports the unread count as a badge. Reading and clearing are web API
 * requests whose ids sit in m_readReq and m_clearReq, where 0 means none is running. The single
 * instance registers itself with several global hooks and must take itself out again when
 * destroyed.
 */
#include "desktop/notify/NotificationCenter.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/WindowMgr.h"
#include "desktop/notify/IntercomAnimatedPanel.h"
#include "desktop/notify/TaskQueueAnimatedPanel.h"
#include "desktop/notify/msglist/TaskQueueMessageWidget.h"
#include "desktop/notify/settings/TaskQueueAdvancedWidget.h"
#include "desktop/taskqueue/TaskBasePanel.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/intercom/IntercomUtils.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/shadow/BorvWidgetShadow.h"
#include "widget/window/BorvBaseWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/MainDialogBase.h"

namespace NotificationCenterFile {
const int kPopupMs = 5000;

int DesktopInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::DESKTOP, key);
}

// Group and key must both match: a message of group 2 with any other log key gets no pop-up.
bool NeedsPopup(const TaskQueueMsg &msg)
{
    return (msg.grpType == 2 && msg.logKey == QLatin1String("msg_cam_restart")) ||
           (msg.grpType == 29 && msg.logKey == QLatin1String("live_broadcast_conn_lost_since_rtmp"));
}

// The reading flag separates the two uses: ClearUnreadList passes true to mark the queue as read,
// SlotClearAll passes false.
Json::Value ListParams(bool reading)
{
    Json::Value params;
    params["isReading"] = reading;
    params["nonRecMode"] = false;
    return params;
}
}  // namespace NotificationCenterFile

NotificationCenter *NotificationCenter::s_instance = nullptr;

// Installed only after the constructor has returned, so nobody reaches a half-built centre through
// TaskQueueIf. During construction s_instance is still null.
NotificationCenter *NotificationCenter::GetInstance()
{
    if (!s_instance) {
        s_instance = new NotificationCenter();
        TaskQueueIf::Install(s_instance);
    }
    return s_instance;
}

// The interface is withdrawn before the deletion, so no caller can get the centre while it is
// being destroyed.
void NotificationCenter::FreeInstance()
{
    if (s_instance) {
        TaskQueueIf::Install(nullptr);
        delete s_instance;
        s_instance = nullptr;
    }
}

NotificationCenter::NotificationCenter() : TaskbarFloatPanel(nullptr, nullptr)
{
    setObjectName(QStringLiteral("NotificationCenter"));
    hide();
    // The probe may be asked before GetInstance has stored the pointer, hence the null test in it.
    TaskWorker::SetReadingProbe([] { return s_instance && s_instance->isVisible(); });
    WebSocketNotifier::SetPanelHandler(&NotificationCenter::ShowAnimatedPanel);
    InitUi();
    RegSignal();
    // Has to come last: it needs the widgets of InitUi, and the signal it emits reaches
    // TaskQueueMgr only through the connection made in RegSignal. That signal triggers the first
    // query.
    RetranslateUi();
}

NotificationCenter::~NotificationCenter()
{
    // The panel may go with the main dialog, its parent, before FreeInstance.
    if (s_instance == this) {
        s_instance = nullptr;
        TaskQueueIf::Install(nullptr);
    }
    // Both hooks are global and outlive the panel, so they are reset with it.
    TaskWorker::SetReadingProbe(nullptr);
    WebSocketNotifier::SetPanelHandler(nullptr);
    // The running requests hold callbacks bound to this object, so they are aborted before it is
    // gone.
    if (m_readReq) {
        AbortReq(m_readReq);
    }
    if (m_clearReq) {
        AbortReq(m_clearReq);
    }
}

void NotificationCenter::SetScreen(ScreenBaseIf *screen)
{
    // The base stores the screen first, because SlotResize takes the height from GetScreen().
    TaskbarFloatPanel::SetScreen(screen);
    SlotResize();
}

// The callback is dropped together with context; the returned connection lets the caller end it
// earlier.
QMetaObject::Connection NotificationCenter::ConnectBadge(QObject *context, std::function<void(int)> onBadge)
{
    return connect(this, &NotificationCenter::SigUpdateTaskQueueBadge, context, std::move(onBadge));
}

void NotificationCenter::InitUi()
{
    using namespace NotificationCenterFile;
    Skin *skin = GetSkinInstance();
    const int width = DesktopInt(SKIN_DESKTOP::TASK_QUEUE_WIDTH);
    const int margin = DesktopInt(SKIN_DESKTOP::TASK_QUEUE_MARGIN);
    setFixedWidth(width);
    setStyleSheet(QStringLiteral("#NotificationCenter{background:%1;}")
                      .arg(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::BORV_BACKGROUND_COLOR).name()));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(margin, 0, margin, 0);
    layout->setSpacing(0);

    auto *head = new QWidget(this);
    head->setFixedHeight(DesktopInt(SKIN_DESKTOP::TASK_QUEUE_HEADER_HEIGHT));
    head->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *headLayout = new QHBoxLayout(head);
    headLayout->setContentsMargins(0, 0, 0, 0);
    m_title = new QLabel(head);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet(
        QStringLiteral("QLabel{font-weight:bold;font-size:%1px;color:%2;border-bottom:1px solid %3;}")
            .arg(DesktopInt(SKIN_DESKTOP::TASK_QUEUE_TITLE_FONT_SIZE))
            .arg(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR).name(),
                 skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::BORDER_BOTTOM_COLOR).name()));
    headLayout->addWidget(m_title, 1);
    m_option = new QPushButton(head);
    // The skin gives the option button's icon as a size ("16, 16").
    m_option->setFixedSize(skin->GetSize(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::TASK_QUEUE_ICON_SIZE));
    // The skin's path is a template: its "%1" is replaced by the button's name, here "options",
    // giving one image per button state.
    auto image = [skin](int key) {
        return skin->GetPath(SKIN_MODULE::BORV_WINDOW_HEADER, key)
            .replace(QStringLiteral("%1"), QStringLiteral("options"));
    };
    m_option->setStyleSheet(
        QStringLiteral(
            "QPushButton{border-image:url(%1);}QPushButton:hover:!pressed{border-image:url(%2);}"
            "QPushButton:pressed{border-image:url(%3);}QPushButton[FocusApp=false]{border-image:url(%4);}")
            .arg(image(SKIN_BORV_WINDOW_HEADER::BTN_ARG_NORMAL),
                 image(SKIN_BORV_WINDOW_HEADER::BTN_ARG_HOVER),
                 image(SKIN_BORV_WINDOW_HEADER::BTN_ARG_PRESSED),
                 image(SKIN_BORV_WINDOW_HEADER::BTN_ARG_DISABLED)));
    headLayout->addWidget(m_option);
    layout->addWidget(head);

    auto *holder = new QWidget(this);
    // A stack of two pages, the empty text and the scrolled rows, of which one is visible.
    // ShowEmptyPage and UpdateTaskList switch between them.
    m_listStack = new QStackedLayout(holder);
    m_emptyLabel = new QLabel(holder);
    m_emptyLabel->setAlignment(Qt::AlignCenter);
    m_emptyLabel->setStyleSheet(QStringLiteral("QLabel{background:transparent;font-size:%1px;}")
                                    .arg(DesktopInt(SKIN_DESKTOP::TASK_QUEUE_CONTENT_FONT_SIZE)));
    m_scroll = new QScrollArea(holder);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(m_scroll);
    content->setStyleSheet(QStringLiteral("background:transparent;"));
    m_rowLayout = new QVBoxLayout(content);
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(0);
    m_rowLayout->setAlignment(Qt::AlignTop);
    // The stretch alone takes the room below the rows: they expand too, and with a stretch of
    // no weight a few rows shared the panel's height with it.
    m_rowLayout->addStretch(1);
    m_scroll->setWidget(content);
    m_listStack->addWidget(m_emptyLabel);
    m_listStack->addWidget(m_scroll);
    layout->addWidget(holder, 1);

    auto *bottom = new QWidget(this);
    // The layout's side margins are taken off the fixed panel width: 320 with margins of 10 leaves
    // 300.
    bottom->setFixedSize(width - 2 * margin, DesktopInt(SKIN_DESKTOP::TASK_QUEUE_BOTTOM_AREA_HEIGHT));
    auto *bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(6, 0, 6, 0);
    bottomLayout->setSpacing(0);
    m_showAll = new QPushButton(bottom);
    m_showAll->setObjectName(QStringLiteral("BlueButton"));
    m_clearAll = new QPushButton(bottom);
    bottomLayout->addWidget(m_showAll);
    bottomLayout->addStretch();
    bottomLayout->addWidget(m_clearAll);
    layout->addWidget(bottom);
    new BorvWidgetShadow(this);
    // There are no rows yet, so the panel starts on the empty text.
    ShowEmptyPage();
}

void NotificationCenter::RegSignal()
{
    connect(m_option, &QPushButton::clicked, this, &NotificationCenter::SlotOption);
    connect(m_showAll, &QPushButton::clicked, this, &NotificationCenter::SlotShowAll);
    connect(m_clearAll, &QPushButton::clicked, this, &NotificationCenter::SlotClearAll);
    // The manager and the main dialog may each be absent; their connections are then skipped and
    // not made up for later.
    if (TaskQueueMgr *tasks = TaskQueueMgr::GetInstance()) {
        // SigAfterClearAll doubles as the request for a fresh query, which is why RetranslateUi
        // emits it as well.
        connect(this, &NotificationCenter::SigAfterClearAll, tasks, &TaskQueueMgr::SlotForceQuery);
        connect(tasks, &TaskQueueMgr::SigGetTaskQueueMsg, this, &NotificationCenter::SlotCheckUpdateDone);
    }
    if (MainDialogBase *dialog = GetMainDialog()) {
        connect(dialog, &MainDialogBase::SigSignInDone, this, &NotificationCenter::SlotUpdatePrivilege);
        connect(dialog, &MainDialogBase::SigSignOut, this, &NotificationCenter::SlotSignOut);
        connect(dialog, &MainDialogBase::SigResized, this, &NotificationCenter::SlotResize);
    }
}

void NotificationCenter::RetranslateUi()
{
    // Nothing to translate until InitUi has made the widgets.
    if (!m_title) {
        return;
    }
    m_title->setText(StrTable::LoadStr(StrTable::taskqueue_desktop_notification));
    m_showAll->setText(StrTable::LoadStr(StrTable::notification_show_all));
    m_clearAll->setText(StrTable::LoadStr(StrTable::taskqueue_clear_all));
    m_emptyLabel->setText(StrTable::LoadStr(StrTable::taskqueue_empty_text));
    // The rows are rebuilt in the new language by the query that follows.
    RemoveAll();
    ShowEmptyPage();
    emit SigAfterClearAll();
}

// Accepts or refuses a reply as a whole: one malformed message is enough to reject it. Reading an
// absent member of a const Json::Value gives null, which fails the type tests, so missing fields
// are caught too. isObject() comes first because members may be read from objects only.
bool NotificationCenter::IsValidReply(const Json::Value &reply)
{
    if (!reply.isObject() || !reply["blCMSLosthost"].isBool() || !reply["localCamCnt"].isInt() ||
        !reply["nonRecMode"].isBool() || !reply["recServerMask"].isBool() || !reply["msgqueue"].isArray()) {
        return false;
    }
    for (const Json::Value &msg : reply["msgqueue"]) {
        // id and time are tested with isIntegral(), which admits 64-bit numbers; isInt() would
        // refuse values beyond 32 bits.
        if (!msg.isObject() || !msg["crvId"].isInt() || !msg["id"].isIntegral() ||
            !msg["logKey"].isString() || !msg["time"].isIntegral() || !msg["hasRead"].isBool()) {
            return false;
        }
    }
    return true;
}

// Merges one delivery into the list. A push carries news and only adds or updates rows; a full
// reply also removes what the server has dropped. A delivery that fails its check returns early
// and leaves the list as it was.
void NotificationCenter::SlotCheckUpdateDone(JsonValuePtr jsonResp, bool blUseWebSocket)
{
    if (!jsonResp) {
        return;
    }
    const Json::Value &reply = *jsonResp;
    if (blUseWebSocket) {
        if (!reply.isObject() || !reply["msgqueue"].isArray()) {
            return;
        }
    } else if (!IsValidReply(reply)) {
        VTRY_LOG(LOG_CATEG_TASKQUEUE, LOG_LEVEL_ERROR, "Failed to validate categ data: [%s]",
                 Json::FastWriter().write(reply).c_str());
        return;
    }
    const Json::Value &queue = reply["msgqueue"];
    if (!blUseWebSocket) {
        // A reply holds the server's whole queue: the rows it no longer lists go before anything
        // is added, so that they never count towards the full list.
        QSet<TaskQueueMsgKey> listed;
        for (const Json::Value &message : queue) {
            listed.insert(TaskQueueMsg::FromJson(message).Key());
        }
        // Works on a copy of the keys, because RemoveSingleTask changes the map during the loop.
        const QList<TaskQueueMsgKey> keys = m_rows.keys();
        for (const TaskQueueMsgKey &key : keys) {
            if (!listed.contains(key)) {
                RemoveSingleTask(key);
            }
        }
    }
    bool added = false;
    // Runs from the last entry to the first. The size is cast to a signed int, so an empty queue
    // starts at -1 and the loop is skipped.
    for (int i = int(queue.size()) - 1; i >= 0; --i) {
        const TaskQueueMsg msg = TaskQueueMsg::FromJson(queue[i]);
        const TaskQueueMsgKey key = msg.Key();
        if (TaskBasePanel *row = m_rows.value(key)) {
            // A known message can turn from unread to read, for instance after it was read in
            // another client, but never back.
            if (!row->GetTaskInfo().blHasRead && msg.hasRead) {
                row->SetTaskInfoRead(true);
                m_unread.remove(key);
            }
            continue;
        }
        // With the list full and 500 as its smallest key, a new message with key 400 is skipped,
        // while 600 is inserted and the list trimmed afterwards.
        if (m_rows.size() >= kMaxRows && key < m_rows.firstKey()) {
            continue;  // older than every kept row: trimming would drop it at once
        }
        TaskBaseInfo info;
        info.Type = msg.grpType;
        info.Msg = msg.ContentText();
        info.Time = msg.time;
        info.TaskId = key.ToString();
        info.blHasRead = msg.hasRead;
        info.ServerId = msg.crvId;
        InsertTask(key, info);
        // Full replies raise no pop-up, otherwise the first query after a start would announce old
        // messages again.
        if (blUseWebSocket && NotificationCenterFile::NeedsPopup(msg)) {
            NotifyAnimatedPanel(&info, NotificationCenterFile::kPopupMs);
        }
        added = true;
    }
    // Keep the newest: the smallest keys go first.
    while (m_rows.size() > kMaxRows) {
        RemoveSingleTask(m_rows.firstKey());
    }
    // Called once after the whole batch, so the badge and the visible page reflect the final list.
    UpdateTaskList();
    if (added) {
        // Sent once per delivery, however many rows were added.
        emit SigNewTask();
    }
}

// The key must not be in the map yet; SlotCheckUpdateDone has tested that. info is handed to the
// row, and an unread message also enters m_unread.
void NotificationCenter::InsertTask(const TaskQueueMsgKey &key, TaskBaseInfo &info)
{
    // Rows stand in descending key order.
    const int index = int(std::distance(m_rows.upperBound(key), m_rows.end()));
    auto *row = new TaskBasePanel(info, m_scroll->widget());
    m_rowLayout->insertWidget(index, row);
    m_rows.insert(key, row);
    if (!info.blHasRead) {
        m_unread.insert(key);
    }
}

void NotificationCenter::RemoveSingleTask(const TaskQueueMsgKey &key)
{
    if (TaskBasePanel *row = m_rows.take(key)) {
        // The row leaves the layout and the screen at once, while the object itself is freed later
        // by the event loop. Events still being handled for it can therefore finish.
        m_rowLayout->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    m_unread.remove(key);
}

void NotificationCenter::RemoveAll()
{
    const QList<TaskQueueMsgKey> keys = m_rows.keys();
    for (const TaskQueueMsgKey &key : keys) {
        RemoveSingleTask(key);
    }
    m_unread.clear();
}

// Reads the order from the layout and not from the map, so the result is what the user sees from
// top to bottom.
QList<TaskQueueMsgKey> NotificationCenter::GetRowKeys() const
{
    QList<TaskQueueMsgKey> keys;
    for (int i = 0; i < m_rowLayout->count(); ++i) {
        // The stretch at the end is a layout item without a widget; the null pointer makes the
        // inner loop skip it.
        QWidget *widget = m_rowLayout->itemAt(i)->widget();
        for (auto it = m_rows.cbegin(); widget && it != m_rows.cend(); ++it) {
            if (it.value() == widget) {
                keys << it.key();
            }
        }
    }
    return keys;
}

void NotificationCenter::UpdateTaskList()
{
    // While the panel is open the user sees the messages, so they are reported as read. The badge
    // then changes when the server has confirmed it.
    if (isVisible()) {
        ClearUnreadList();
    } else {
        emit SigUpdateTaskQueueBadge(m_unread.size());
    }
    if (m_rows.isEmpty()) {
        ShowEmptyPage();
    } else {
        m_listStack->setCurrentWidget(m_scroll);
    }
}

void NotificationCenter::ShowEmptyPage()
{
    m_listStack->setCurrentWidget(m_emptyLabel);
}

void NotificationCenter::ClearUnreadList()
{
    // Nothing is sent without unread messages, and no second request starts while one is running.
    if (m_unread.isEmpty() || m_readReq) {
        return;
    }
    m_readReq =
        SendWebApi(QStringLiteral("BORV.Vantory.TaskQueue"), QStringLiteral("List"), 1, 0,
                   NotificationCenterFile::ListParams(true),
                   QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<NotificationCenter>(
                       this, &NotificationCenter::SetEventReadCallback)));
}

void NotificationCenter::SetEventReadCallback(bool ok, const Json::Value &, const Json::Value &,
                                              QSharedPointer<Destructible>)
{
    // Reset before the outcome is tested, or a failure would block further attempts. After a
    // failure m_unread is kept, and the next opening or delivery tries again.
    m_readReq = 0;
    if (!ok) {
        VTRY_LOG(LOG_CATEG_TASKQUEUE, LOG_LEVEL_WARNING, "Failed to set event read to true");
        return;
    }
    m_unread.clear();
    emit SigUpdateTaskQueueBadge(0);
}

void NotificationCenter::showEvent(QShowEvent *event)
{
    // Opening the panel counts as reading its messages.
    ClearUnreadList();
    TaskbarFloatPanel::showEvent(event);
}

void NotificationCenter::SlotClearAll(bool)
{
    // The panel closes even when an earlier clear is still running. The rows stay until the server
    // has confirmed.
    SetVisible(false);
    if (m_clearReq) {
        return;
    }
    m_clearReq =
        SendWebApi(QStringLiteral("BORV.Vantory.TaskQueue"), QStringLiteral("Clear"), 1, 0,
                   NotificationCenterFile::ListParams(false),
                   QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<NotificationCenter>(
                       this, &NotificationCenter::ClearCallback)));
}

void NotificationCenter::ClearCallback(bool ok, const Json::Value &data, const Json::Value &,
                                       QSharedPointer<Destructible>)
{
    m_clearReq = 0;
    if (!ok) {
        // The server still holds the messages: keep showing them and say why.
        BorvMsgWidget::ShowErrorMsgBox(GetMainDialog(), data);
        return;
    }
    if (TaskQueueMgr *tasks = TaskQueueMgr::GetInstance()) {
        // A query sent before the clear could still answer with the old queue and bring the rows
        // back, so it is aborted first.
        tasks->AbortCurReq();
    }
    RemoveAll();
    ShowEmptyPage();
    emit SigUpdateTaskQueueBadge(0);
    // Asks TaskQueueMgr for a new query and refreshes a connected message list window.
    emit SigAfterClearAll();
}

void NotificationCenter::SlotShowAll(bool)
{
    SetVisible(false);
    WindowMgr *windows = WindowMgr::GetInstance();
    ScreenBaseIf *screen = GetScreen();
    if (!windows || !screen) {
        return;
    }
    // The cast gives null both when no window was created and when it is of another type.
    auto *list = qobject_cast<TaskQueueMessageWidget *>(windows->CreateApp(screen, APP_DESKTOP_NOTIFY, 0, nullptr));
    if (!list) {
        return;
    }
    // The list clears the server's queue through the centre and follows its changes.
    connect(list, &TaskQueueMessageWidget::SigClickClearAll, this, &NotificationCenter::SlotClearAll);
    connect(this, &NotificationCenter::SigAfterClearAll, list, &TaskQueueMessageWidget::SlotRefresh);
    connect(this, &NotificationCenter::SigNewTask, list, &TaskQueueMessageWidget::SlotGotNewTask);
    // Through the window manager, so that the window opens active and on top.
    list->Show(nullptr);
    list->Load(true);
}

void NotificationCenter::SlotOption(bool)
{
    SetVisible(false);
    WindowMgr *windows = WindowMgr::GetInstance();
    ScreenBaseIf *screen = GetScreen();
    if (!windows || !screen) {
        return;
    }
    auto *settings =
        qobject_cast<TaskQueueAdvancedWidget *>(windows->CreateApp(screen, APP_DESKTOP_NOTIFY_SETTING, 0, nullptr));
    // The connection and the calls below need a window of the expected type; otherwise the click
    // ends with the panel closed.
    if (!settings) {
        return;
    }
    // Changed settings change what the server queues: read the queue again at once.
    if (TaskQueueMgr *queue = TaskQueueMgr::GetInstance()) {
        connect(settings, &TaskQueueAdvancedWidget::SigSettingChanged, queue, &TaskQueueMgr::SlotForceQuery);
    }
    settings->Show(nullptr);
    settings->Load();
}

// Runs when a sign-in is done, since the rights depend on the user. Settings and clearing are open
// to administrators only; showing the full list is not restricted here.
void NotificationCenter::SlotUpdatePrivilege()
{
    const bool admin = PrivUtils::IsAdmin();
    m_option->setEnabled(admin);
    m_clearAll->setEnabled(admin);
}

// Empties the local list and badge, so the next user does not see the previous one's messages.
// Nothing is sent, and the server's queue stays as it is.
void NotificationCenter::SlotSignOut()
{
    RemoveAll();
    ShowEmptyPage();
    emit SigUpdateTaskQueueBadge(0);
}

void NotificationCenter::SlotResize()
{
    ScreenBaseIf *screen = GetScreen();
    if (!screen) {
        return;
    }
    int height = screen->GetDesktopRect().height();
    // In this mode the window's own header takes part of the desktop's height, so the panel gets
    // that much less: 1040 with a header of 40 leaves 1000.
    if (GlobalStore::GetGlobalInfo()->IsStandaloneAppMode()) {
        height -= GetSkinInstance()->GetInt(SKIN_MODULE::BORV_WINDOW_HEADER, SKIN_BORV_WINDOW_HEADER::HEIGHT);
    }
    // Skips an unusable height, as when the desktop has no size yet, and avoids a needless new
    // layout when nothing changed.
    if (height > 0 && height != this->height()) {
        setFixedHeight(height);
    }
}

void NotificationCenter::NotifyAnimatedPanel(const TaskBaseInfo *info, const int &ms)
{
    // With the centre open the new row is already in view, so no pop-up is raised.
    if (!info || (s_instance && s_instance->isVisible())) {
        return;
    }
    // No pointer is kept, because the pop-up deletes itself.
    new TaskQueueAnimatedPanel(GetTaskTitle(info->Type), info->Msg, ms);
}

void NotificationCenter::ShowAnimatedPanel(WEBSOCKET_MSG_CMD cmd, const Json::Value &data)
{
    if (cmd != WS_CMD_INTERCOM_LOG_UPDATE) {
        return;
    }
    // Each pair holds the server id first and the camera id second; several calls in one message
    // give several pop-ups.
    for (const QPair<int, int> &call : IntercomUtils::NeedShowAnimatedPanel(data)) {
        const BorvDevInfo camera = GlobalStore::GetSrcList()->GetCamInfo(call.first, 0, call.second, 0);
        // The camera's own setting decides whether its calls are announced.
        if (!camera.callingNotify) {
            continue;
        }
        // Loaded anew for each call, as the pop-up takes a modifiable string and fills in the
        // camera's name itself.
        QString text = StrTable::LoadStr(StrTable::vtry_notification_doorbell_calling_msg);
        // The setting is in seconds and the pop-up expects milliseconds: 15 becomes 15000.
        new IntercomAnimatedPanel(call.first, call.second, text, camera.callingNotifyDuration * 1000);
    }
}
