/*
 * Shows the server's client connections in a desktop panel, four rows at a time, and lets the user
 * end one after a confirmation. The store's load signal is the one way into the list: it drops the
 * old rows, builds new ones and then sets which rows and arrows are active. The constructor, a
 * client push over the web socket and the answer to a kill request start such a load. The first
 * visible row, the row list and the id-to-account map are rebuilt together, so they describe the
 * same load. A kill runs from a row's signal through a question box, which carries the session id,
 * to a web request of which one may be pending.
 */
#include "desktop/miniwidget/ClientStatusMiniWidget.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/DpiUtils.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/miniwidget/ClientStatusRow.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/ClientStatusStore.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/WidgetUtils.h"
#include "widget/window/BorvBaseWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/MainDialogBase.h"

namespace ClientStatusMiniWidgetLocal {
// Rows shown at once; UpdateVisibleRows and UpdateArrows must both use it, or the arrows would
// disagree with the rows on view.
constexpr int kVisibleRows = 4;

// Starts in the middle of a rule: Style() opens the BorvAutoElideLabel block and writes its font
// size, and the first line here adds the colour and closes the block. The object names in the
// selectors must match those set in code, such as UpArrow and DownArrow, or the buttons lose their
// images.
const char kStyleTail[] =
    "color: #36434D;}"
    "QWidget#RowSeparator{padding: 0px; border-image: url(:/Desktop/images/%x/bt_split_normal.png);}"
    "QPushButton#KillSession{border: none; background-position: center; background-repeat: no-repeat;"
    " background-image: url(:/Desktop/images/%x/bt_kill_connect_normal.png);}"
    "QPushButton#KillSession:hover:!pressed{background-image: url(:/Desktop/images/%x/bt_kill_connect_hover.png);}"
    "QPushButton#KillSession:pressed{background-image: url(:/Desktop/images/%x/bt_kill_connect_pressed.png);}"
    "QPushButton#UpArrow{border: none; background-repeat: no-repeat;"
    " background-image: url(:/Desktop/images/%x/bt_pager_up_normal.png);}"
    "QPushButton#UpArrow:hover:!pressed{background-image: url(:/Desktop/images/%x/bt_pager_up_hover.png);}"
    "QPushButton#UpArrow:pressed{background-image: url(:/Desktop/images/%x/bt_pager_up_pressed.png);}"
    "QPushButton#UpArrow:disabled{background-image: url(:/Desktop/images/%x/bt_pager_up_disabled.png);}"
    "QPushButton#DownArrow{border: none; background-repeat: no-repeat;"
    " background-image: url(:/Desktop/images/%x/bt_pager_down_normal.png);}"
    "QPushButton#DownArrow:hover:!pressed{background-image: url(:/Desktop/images/%x/bt_pager_down_hover.png);}"
    "QPushButton#DownArrow:pressed{background-image: url(:/Desktop/images/%x/bt_pager_down_pressed.png);}"
    "QPushButton#DownArrow:disabled{background-image: url(:/Desktop/images/%x/bt_pager_down_disabled.png);}";

QString Style()
{
    const QString style =
        QStringLiteral("DesktopMiniWidget{border: 1px solid #AFB9C3; background: #ECF3FB;}BorvAutoElideLabel {"
                       "font-size: ") +
        GetSkinInstance()->GetString(SKIN_MODULE::DESKTOP_MINI_WIDGET,
                                     SKIN_DESKTOP_MINI_WIDGET::CLIENT_STATUS_ROW_LABEL_FONT_SIZE) +
        QStringLiteral("px; ") + QLatin1String(kStyleTail);
    // The substitution runs on the joined sheet, so the %x markers in the image paths must still
    // be in place up to here.
    return DpiUtils::GetImageDprReplacedPath(style, 0);
}
}  // namespace ClientStatusMiniWidgetLocal

using namespace ClientStatusMiniWidgetLocal;

ClientStatusMiniWidget::ClientStatusMiniWidget(QWidget *parent)
    : DesktopMiniWidget(parent, QStringLiteral(":/Desktop/images/%x/icon_client_management.png"), ClientStatusMiniWidgetLocal::Style())
{
    SetHeaderTitle(StrTable::LoadStr(StrTable::vtry_client_client_management));

    m_body = new QWidget(this);
    m_bodyLayout = new QHBoxLayout(m_body);
    m_bodyLayout->setContentsMargins(5, 0, 5, 0);
    m_bodyLayout->setSpacing(0);
    m_list = new QWidget(m_body);
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(0, 0, 0, 0);
    m_listLayout->setSpacing(0);
    // The stretch stays the last item of the list layout and keeps the rows at the top. AddRow and
    // UpdateArrows count on it being there: the number of rows is count() - 1.
    m_listLayout->addStretch();
    m_arrowPanel = new QWidget(m_body);
    m_arrowLayout = new QVBoxLayout(m_arrowPanel);
    m_arrowLayout->setContentsMargins(0, 0, 0, 0);
    m_arrowLayout->setSpacing(0);
    m_upArrow = new QPushButton(m_arrowPanel);
    m_upArrow->setObjectName(QStringLiteral("UpArrow"));
    m_upArrow->setFixedSize(24, 24);
    m_downArrow = new QPushButton(m_arrowPanel);
    m_downArrow->setObjectName(QStringLiteral("DownArrow"));
    m_downArrow->setFixedSize(24, 24);
    m_arrowLayout->addWidget(m_upArrow);
    m_arrowLayout->addStretch();
    m_arrowLayout->addWidget(m_downArrow);
    m_bodyLayout->addWidget(m_list);
    m_bodyLayout->addStretch();
    m_bodyLayout->addWidget(m_arrowPanel);
    connect(m_upArrow, &QPushButton::clicked, this, &ClientStatusMiniWidget::SlotShowListUpward);
    connect(m_downArrow, &QPushButton::clicked, this, &ClientStatusMiniWidget::SlotShowListDownward);
    GetFrameLayout()->addWidget(m_body);
    // With no rows yet the layout holds just the stretch, so both arrows start out disabled.
    UpdateArrows();

    m_store = ClientStatusStore::CreateStore(0, this);
    // Connected before the Load() at the end, so that the first result cannot arrive unheard.
    connect(m_store, &BorvWebApiStore::SigLoad, this, &ClientStatusMiniWidget::SlotClientStoreLoaded);
    // Without a notifier the widget still works, but server-side changes then don't reload the
    // list by themselves.
    if (WebSocketNotifier *notifier = WebSocketNotifier::GetInstance()) {
        connect(notifier, &WebSocketNotifier::SigWebsocketUpdate, this, &ClientStatusMiniWidget::SlotWebSocketUpdate);
    }
    // Loaded now, and again at each change the server pushes: the showing that follows (the
    // panel makes its widgets as it shows) would only ask for the list a second time.
    Load();
    MarkLoaded();
}

// The height comes from the skin and not from the rows, so a long list doesn't stretch the panel;
// the arrows reach the rest.
QSize ClientStatusMiniWidget::sizeHint() const
{
    return QSize(DesktopMiniWidget::sizeHint().width(),
                 GetSkinInstance()->GetInt(SKIN_MODULE::DESKTOP_MINI_WIDGET,
                                           SKIN_DESKTOP_MINI_WIDGET::CLIENT_STATUS_FIXED_HEIGHT));
}

void ClientStatusMiniWidget::Load()
{
    m_store->Load(Json::Value(), nullptr);
}

// Rebuilds the list from scratch on each load rather than comparing it with the old one, which
// also takes the view back to the first row.
void ClientStatusMiniWidget::SlotClientStoreLoaded(const BorvWebApiStore *, RecordPtrList Records)
{
    VTRY_LOG(LOG_CATEG_CLIENT, LOG_LEVEL_DEBUG, "Client store loaded");
    while (QLayoutItem *item = m_listLayout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // deleteLater() leaves the row alive until the event loop runs; hidden at once, it
            // can't show among the new rows in the meantime.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt() hands over the layout item, and deleting it doesn't delete the widget it refers
        // to. The stretch has no widget, so this is all it needs.
        delete item;
    }
    // These pointers refer to rows now due for deletion, so they must go before anything walks the
    // list again.
    m_rows.clear();
    m_accounts.clear();
    m_viewRowStart = 0;
    // Put back before the rows, because AddRow inserts in front of the last item.
    m_listLayout->addStretch();
    for (const QSharedPointer<Record> &record : Records) {
        const Json::Value &data = record->data;
        const long long loginTime = JsonIn(data, "client_login_time", 0LL);
        // Keeps the plain account name beside the row, whose text is a display form;
        // SlotConfirmKillSession compares this one with the signed-in user.
        m_accounts.insert(JsonIn(data, "id", 0), QString::fromStdString(JsonIn(data, "user", "")));
        AddRow(JsonIn(data, "id", 0), ClientStatusStore::GetUserNameDisplayText(data),
               QString::fromStdString(JsonIn(data, "ip", "")), ClientStatusStore::GetClientTypeDisplayText(data),
               QDateTime::fromMSecsSinceEpoch(loginTime / 1000));
    }
    // Needed after the loop, since AddRow doesn't decide whether its row is on view.
    UpdateVisibleRows();
    UpdateArrows();
}

void ClientStatusMiniWidget::AddRow(int id, const QString &user, const QString &ip, const QString &type,
                                    const QDateTime &loginTime)
{
    // Checked first so that the string conversions below aren't done for a message nobody logs.
    if (VTRY_LOG_ENABLED(LOG_CATEG_CLIENT, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_CLIENT, LOG_LEVEL_DEBUG,
                 "Add row to connected client widget, user = [%s], ip = [%s], type = [%s], login time = [%s]",
                 user.toUtf8().constData(), ip.toUtf8().constData(), type.toUtf8().constData(),
                 loginTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8().constData());
    }
    auto *row = new ClientStatusRow(m_list, id, user, ip, type, loginTime);
    connect(row, &ClientStatusRow::SigRemove, this, &ClientStatusMiniWidget::SlotConfirmKillSession);
    // Inserts just before the stretch, keeping the records' order: with two rows the count is 3
    // and the new row goes to index 2.
    m_listLayout->insertWidget(m_listLayout->count() - 1, row);
    m_rows.append(row);
}

void ClientStatusMiniWidget::UpdateVisibleRows()
{
    for (int i = 0; i < m_rows.size(); ++i) {
        // With a start of 1, rows 1 to 4 are shown and row 0 and those from 5 on are hidden.
        m_rows.at(i)->setVisible(i >= m_viewRowStart && i <= m_viewRowStart + kVisibleRows - 1);
    }
}

void ClientStatusMiniWidget::UpdateArrows()
{
    const bool up = m_viewRowStart > 0;
    // True while a row lies below the view. With six rows, starts 0 and 1 allow a step down (6 >
    // 4, 6 > 5), and start 2 doesn't (6 > 6), as row 5 is then visible.
    const bool down = m_listLayout->count() - 1 > m_viewRowStart + kVisibleRows;
    m_upArrow->setEnabled(up);
    m_downArrow->setEnabled(down);
    VTRY_LOG(LOG_CATEG_CLIENT, LOG_LEVEL_DEBUG, "Up arrow enable = [%d], down arrow enable = [%d]", up, down);
}

void ClientStatusMiniWidget::SlotShowListUpward()
{
    VTRY_LOG(LOG_CATEG_CLIENT, LOG_LEVEL_DEBUG, "Show upward, view row start = [%d]", m_viewRowStart);
    // The up arrow is disabled at row 0, so a click doesn't normally get here; the start is held
    // at 0 if it does.
    if (m_viewRowStart - 1 < 0) {
        m_viewRowStart = 0;
        VTRY_LOG(LOG_CATEG_CLIENT, LOG_LEVEL_ERROR, "Invalid view row start = [%d], layout count = [%d]",
                 m_viewRowStart, m_listLayout->count());
    } else {
        --m_viewRowStart;
    }
    UpdateVisibleRows();
    UpdateArrows();
}

void ClientStatusMiniWidget::SlotShowListDownward()
{
    VTRY_LOG(LOG_CATEG_CLIENT, LOG_LEVEL_DEBUG, "Show downward, view row start = [%d]", m_viewRowStart);
    ++m_viewRowStart;
    if (m_viewRowStart >= m_listLayout->count()) {
        m_viewRowStart = qMax(0, m_listLayout->count() - 2);
        VTRY_LOG(LOG_CATEG_CLIENT, LOG_LEVEL_ERROR, "Invalid view row start = [%d], layout count = [%d]",
                 m_viewRowStart, m_listLayout->count());
    }
    UpdateVisibleRows();
    UpdateArrows();
}

void ClientStatusMiniWidget::SlotConfirmKillSession(int Id, QString strUser)
{
    // Ending a connection ends every connection of that login on the server: always asked,
    // naming whose connections go. The session's account decides whether they are the signed-in
    // user's own, not the row's text, which marks a dual-authorisation session.
    QString text;
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    // An id no longer in the map, for instance after a reload, falls back to the name the row
    // sent. Without global info the question names the user instead of calling the connection the
    // user's own.
    if (info && m_accounts.value(Id, strUser) == info->GetUserName()) {
        text = StrTable::LoadStr(StrTable::vtry_client_kill_own_connection);
    } else {
        QString type;
        for (const ClientStatusRow *row : qAsConst(m_rows)) {
            if (row->GetId() == Id) {
                type = row->GetTypeText();
                break;
            }
        }
        // Names and types come from the server's data; escaped, a "<" in them shows as a character
        // instead of being read as markup.
        text = StrTable::LoadStr(StrTable::vtry_client_kill_connection_of)
                   .replace(QLatin1String("{0}"), strUser.toHtmlEscaped())
                   .replace(QLatin1String("{1}"), type.toHtmlEscaped());
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMaskMsgBox(GetMainDialog(), text, ICON_TYPE_QUESTION, MSG_BTNS_YES_NO,
                                                       SCREEN_MASK_PRIORITY(2));
    if (!box) {
        return;
    }
    // The id travels with the box, so the answer still concerns the chosen session if the list is
    // rebuilt while the question is open.
    box->SetCustomData(Id);
    // Connected directly so that SlotKillSession sees the box as its sender.
    connect(box, SIGNAL(SigYesClicked()), this, SLOT(SlotKillSession()));
}

void ClientStatusMiniWidget::SlotKillSession(int Id)
{
    // When a message box is the sender, its stored id replaces the argument; otherwise the
    // argument counts. Data that isn't a number becomes -1, which is turned away below.
    if (auto *box = qobject_cast<BorvMsgWidget *>(sender())) {
        bool ok = false;
        Id = box->GetCustomData().toInt(&ok);
        if (!ok) {
            Id = -1;
        }
    }
    if (Id == -1) {
        VTRY_LOG(LOG_CATEG_CLIENT, LOG_LEVEL_DEBUG, "Wrong input Id=[%d].", Id);
        return;
    }
    // A non-zero request id marks a kill still under way; a second one is dropped, not queued.
    if (m_killReqId != 0) {
        VTRY_LOG(LOG_CATEG_CLIENT, LOG_LEVEL_DEBUG, "Another kill operation is ongoing, do nothing");
        return;
    }
    Json::Value params(Json::objectValue);
    // The id goes out as text, so 42 is sent as "42".
    params["idList"] = std::to_string(Id);
    params["blKillSameLoginInfoSess"] = true;
    VTRY_LOG(LOG_CATEG_CLIENT, LOG_LEVEL_DEBUG, "Sending kill session web api, params = [%s]",
             VTRYJson::Write(params).c_str());
    m_killReqId = SendWebApi(QStringLiteral("BORV.Vantory.Info"), QStringLiteral("KillSession"), 1, 0, params,
                             QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<ClientStatusMiniWidget>(
                                 this, &ClientStatusMiniWidget::KillBack)));
}

void ClientStatusMiniWidget::KillBack(bool success, const Json::Value &data, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    VTRY_LOG(LOG_CATEG_CLIENT, LOG_LEVEL_DEBUG, "Kill session callback, success = [%d], response = [%s]", success,
             VTRYJson::WriteRedacted(data).c_str());
    // Cleared on success and failure alike, or each later kill would be refused as still ongoing.
    m_killReqId = 0;
    if (!success) {
        VTRY_LOG(LOG_CATEG_CLIENT, LOG_LEVEL_WARNING, "Kill session failed");
        BorvMsgWidget::ShowErrorMsgBox(GetMainDialog(), data);
    }
    // Also reloads after a failure, so the list shows what the server now reports.
    Load();
}

void ClientStatusMiniWidget::SlotWebSocketUpdate(WEBSOCKET_MSG_CMD CmdType, Json::Value)
{
    if (CmdType == WS_CMD_CLIENT_UPDATE) {
        Load();
    }
}

void ClientStatusMiniWidget::SlotCreateMainApp()
{
    BorvBaseWindow *window = LaunchApp(APP_CLIENT, 0);
    if (!window) {
        return;
    }
    // The app's window lies in a layer above this one: it is asked for its client list tab by
    // name.
    if (window->metaObject()->indexOfMethod("ShowClientListTab()") >= 0) {
        QMetaObject::invokeMethod(window, "ShowClientListTab");
    }
}
