/*
 * Lists one page of the history from the server, fills a table from the reply and offers clearing
 * and download. Each request goes out through Send with a member function as its callback;
 * ListCallback hands the reply to ApplyListReply, which rebuilds the rows, m_count, the page count
 * and the buttons. A mask raised with a request stays up until ApplyListReply takes it down. Three
 * flags steer the reloads after log pushes: m_listing and m_listAgain fold pushes during a request
 * into one more listing, and m_stale puts off the reload of a hidden widget until showEvent.
 */
#include "apps/actionrule/ActRuleHistWidget.h"

#include <QHeaderView>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "apps/actionrule/ActRuleUtils.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "desktop/download/DownloadInfo.h"
#include "desktop/download/FileDownloadMgr.h"
#include "skin/Skin.h"
#include "store/PrivUtils.h"
#include "storeutil/TimeStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/WidgetUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/BorvTableDelegate.h"
#include "widget/mask/BorvLoadingMask.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace ActRuleHistWidgetFile {

const QString kApi = QStringLiteral("BORV.Vantory.ActionRule");
constexpr int kCentred = Qt::AlignHCenter | Qt::AlignVCenter;
// Rows a page shows at most: the page asks for 50; a reply holding far more is cut there.
constexpr int kMaxRows = 1000;
// Shares of the widget's width, in the order of the header labels. They add up to 0.98: at 1000
// pixels the columns get 80, 300, 300, 150 and 150, and 20 pixels stay free.
const double kColumnShares[ActRuleHistWidget::kColumnCount] = {0.08, 0.3, 0.3, 0.15, 0.15};

using Member = void (ActRuleHistWidget::*)(bool, const Json::Value &, const Json::Value &,
                                           QSharedPointer<Destructible>);

// Sends one call of kApi at version 1 and has the reply delivered to member on widget. The adapter
// takes a plain member function, so ListCallback and ClearCallback must keep the signature of
// Member.
void Send(ActRuleHistWidget *widget, const QString &method, const Json::Value &params, Member member)
{
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<ActRuleHistWidget>(widget, member));
    SendWebApi(kApi, method, 1, GetAppCrvId(widget), params, QSharedPointer<Destructible>(), callback,
               nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

// The caller owns the item until it goes into a model, which then deletes it. A QStandardItem is
// editable by default, so the flag is cleared here.
QStandardItem *TextItem(const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setTextAlignment(Qt::Alignment(kCentred));
    item->setEditable(false);
    return item;
}

}  // namespace ActRuleHistWidgetFile

// Builds the widgets without sending a request; the buttons get their texts from RetranslateUi at
// the first show. The category page has to come before the table, which is its child, and before
// the hint panel and page bar, which are fetched from it.
ActRuleHistWidget::ActRuleHistWidget() : QWidget(nullptr)
{
    using namespace ActRuleHistWidgetFile;
    // The table and its empty state's hint on a category page: an empty history keeps the button
    // bar and the page bar's Refresh. The hint shows from the start, also when the first reply
    // fails.
    m_page = new BorvCategoryPage(this, false, false, true);
    m_buttonBar = new BorvButtonBar(this);
    m_model = new QStandardItemModel(0, kColumnCount, this);
    m_table = new BorvTable(m_page);
    m_page->SetGridWidget(m_table);
    m_hintPanel = m_page->GetEmptyHint();
    m_pageBar = m_page->GetPageBar();
    m_mask = new BorvLoadingMask(this, LOADING_MASK_STYLE_DIMMED);

    m_clearBtn = new BorvButton(m_buttonBar);
    m_downloadBtn = new BorvButton(m_buttonBar);
    m_buttonBar->AddButton(m_clearBtn);
    m_buttonBar->AddButton(m_downloadBtn);

    m_model->setHorizontalHeaderLabels({StrTable::LoadStr(StrTable::vtry_common_common_type),
                                        StrTable::LoadStr(StrTable::vtry_log_log_time),
                                        StrTable::LoadStr(StrTable::vtry_common_common_name),
                                        StrTable::LoadStr(StrTable::action_rule_rule_type),
                                        StrTable::LoadStr(StrTable::action_rule_action_result)});
    // Column 0 holds just the icon and keeps the header's default alignment, so the loop starts at
    // 1.
    for (int column = 1; column < kColumnCount; ++column) {
        m_model->setHeaderData(column, Qt::Horizontal, kCentred, Qt::TextAlignmentRole);
    }

    m_table->setShowGrid(false);
    m_table->setMouseTracking(true);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setContextMenuPolicy(Qt::NoContextMenu);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->horizontalHeader()->setSectionsClickable(false);
    // setItemDelegate does not take ownership; the table deletes the delegate as its parent.
    m_table->setItemDelegate(new BorvTableDelegate(m_table));
    m_table->setIconSize(QSize(24, 24));
    m_table->setModel(m_model);
    m_table->SetMouseResizable(true);

    // ListWebApi uses the same constant as limit and as the step of start. With different sizes
    // the page numbers and the requested ranges would no longer match.
    m_page->SetPageSize(kPageSize);
    m_page->ShowEmptyStyle(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_buttonBar);
    layout->addWidget(m_page, 1);

    connect(m_clearBtn, &QAbstractButton::clicked, this, &ActRuleHistWidget::SlotClear);
    connect(m_downloadBtn, &QAbstractButton::clicked, this, &ActRuleHistWidget::SlotDownload);
    // The slot needs no page number: ListWebApi reads the current page from the bar when it builds
    // the request.
    connect(m_pageBar, &BorvCategoryPageBar::SigPageBtnClicked, this, &ActRuleHistWidget::SlotRefresh);
    connect(m_hintPanel, &BorvHintPanel::SigLinkActivated, this, &ActRuleHistWidget::SigShowListTab);
    if (WebSocketNotifier *notifier = WebSocketNotifier::GetInstance()) {
        connect(notifier, &WebSocketNotifier::SigWebsocketUpdate, this, &ActRuleHistWidget::SlotWebSocketUpdate);
    }
    m_hintPanel->SetText(
        ActRuleUtils::ComposeHyperLinkText(StrTable::LoadStr(StrTable::action_rule_history_empty_hint)));
}

ActRuleHistWidget::~ActRuleHistWidget() = default;

void ActRuleHistWidget::RetranslateUi()
{
    m_clearBtn->setText(StrTable::LoadStr(StrTable::action_rule_clear));
    m_downloadBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_download));
    m_hintPanel->SetText(
        ActRuleUtils::ComposeHyperLinkText(StrTable::LoadStr(StrTable::action_rule_history_empty_hint)));
    m_pageBar->RetranslateUi();
}

QString ActRuleHistWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_ACTION_RULE, QStringLiteral("action_rule_history"));
}

QString ActRuleHistWidget::GetActResultText(int result)
{
    switch (result) {
        case 1:
            return StrTable::LoadStr(StrTable::action_rule_result_start);
        case 2:
            return StrTable::LoadStr(StrTable::action_rule_result_interrupted);
        case 3:
            return StrTable::LoadStr(StrTable::action_rule_result_failed);
        case 4:
            return StrTable::LoadStr(StrTable::action_rule_result_ignored);
        case 5:
            return StrTable::LoadStr(StrTable::action_rule_result_continue);
        default:
            // This also covers 0, which ApplyListReply passes for an entry without "actResult".
            return StrTable::LoadStr(StrTable::action_rule_result_finished);
    }
}

// An entry without a level arrives as 1 and gets the information icon. ApplyListReply uses the
// returned path as the key of its pixmap cache, so levels with the same icon share one pixmap.
QString ActRuleHistWidget::GetLevelIconPath(int level)
{
    int key = SKIN_ICON::ICON_INFO;
    if (level == 2) {
        key = SKIN_ICON::ICON_WARN;
    } else if (level == 3) {
        key = SKIN_ICON::ICON_ERROR;
    }
    return GetSkinInstance()->GetPath(SKIN_MODULE::ICON, key);
}

DownloadInfo ActRuleHistWidget::MakeDownloadInfo(int total, const QString &lang, int crvId)
{
    DownloadInfo info;
    info.m_FileType = DOWNLOAD_FILE_ACTION_RULE_HISTORY;
    info.m_FileName = QStringLiteral("wdxActHistory.html");
    // The size is derived from the entry count: 50 entries give 51200 / 5 = 10240 bytes and 3 give
    // 614, the fraction being dropped. The cast comes before the multiplication because 2097152
    // entries times 1024 no longer fit an int.
    info.m_FileSizeByte = static_cast<qint64>(total) * 1024 / 5;
    info.m_JsonParams = Json::Value(Json::objectValue);
    info.m_JsonParams["lang"] = lang.toStdString();
    info.m_CrvId = crvId;
    return info;
}

// The first show translates, loads and sizes the columns; a later one loads again if a push came
// while the widget was hidden. ApplyListReply may have set m_shown already, and then even the
// first show takes the later path.
void ActRuleHistWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown) {
        if (m_stale) {
            // Cleared before the request, so that the next show does not list again for the same
            // push.
            m_stale = false;
            ListWebApi();
        }
        return;
    }
    m_shown = true;
    RetranslateUi();
    ListWebApi();
    SetColumnWidth();
}

// Takes the width the widget has at the moment of the call and cuts each share to whole pixels: a
// width of 333 gives the first column 26, from 26.64.
void ActRuleHistWidget::SetColumnWidth()
{
    const int width = this->width();
    for (int column = 0; column < kColumnCount; ++column) {
        m_table->setColumnWidth(column,
                                static_cast<int>(width * ActRuleHistWidgetFile::kColumnShares[column]));
    }
}

// Asks for the page the bar stands on: page 0 starts at entry 0, page 2 at entry 100. m_listing is
// set before the request goes out and falls in ListCallback, so a push in between is noted instead
// of sending a second request.
void ActRuleHistWidget::ListWebApi(bool masked)
{
    Json::Value params(Json::objectValue);
    params["start"] = m_pageBar->GetCurrentPage() * kPageSize;
    params["limit"] = kPageSize;
    if (masked) {
        MaskView(true);
    }
    m_listing = true;
    ActRuleHistWidgetFile::Send(this, QStringLiteral("ListHistory"), params,
                                &ActRuleHistWidget::ListCallback);
}

void ActRuleHistWidget::SlotRefresh()
{
    ListWebApi();
}

// The order matters: m_listing falls first, the reply is applied, and m_listAgain is cleared
// before the extra request. If it stayed set, each reply would start another listing without end.
// Three pushes during one request thus lead to one further listing, also when the reply was a
// failure.
void ActRuleHistWidget::ListCallback(bool ok, const Json::Value &data, const Json::Value &,
                                     QSharedPointer<Destructible>)
{
    m_listing = false;
    ApplyListReply(ok, data);
    if (m_listAgain) {
        m_listAgain = false;
        ListWebApi(false);
    }
}

void ActRuleHistWidget::SlotWebSocketUpdate(WEBSOCKET_MSG_CMD command, const Json::Value &)
{
    // Before the first show there is nothing to bring up to date, as that show lists anyway.
    if (command != WS_CMD_LOG_UPDATE || !m_shown) {
        return;
    }
    if (!isVisible()) {
        m_stale = true;
    } else if (m_listing) {
        m_listAgain = true;
    } else {
        ListWebApi(false);
    }
}

// Rebuilds the table from one page. A failed reply leaves the earlier rows, m_count and the page
// count as they were and lowers the mask. An empty array is a valid reply: it sets m_count to 0,
// brings up the hint and disables both buttons.
void ActRuleHistWidget::ApplyListReply(bool ok, const Json::Value &data)
{
    using namespace ActRuleHistWidgetFile;
    // Rows that arrived before the first show need no load of their own.
    if (!m_shown) {
        m_shown = true;
        SetColumnWidth();
    }
    if (!ok) {
        VTRY_LOG(LOG_CATEG_ACTRULE, LOG_LEVEL_NOTICE, "Failed to get actrule list.");
        MaskView(false);
        return;
    }
    m_table->setUpdatesEnabled(false);
    m_model->removeRows(0, m_model->rowCount());
    const Json::Value &history = VTRYJson::MemberOrNull(data, "history");
    if (history.isArray()) {
        m_count = qMin(static_cast<int>(history.size()), kMaxRows);
        VTRY_LOG(LOG_CATEG_ACTRULE, LOG_LEVEL_DEBUG, "There are %d history log of action rule.", m_count);
        // One pixmap per level, not one per row.
        QMap<QString, QPixmap> icons;
        for (int row = 0; row < m_count; ++row) {
            const Json::Value &entry = history[static_cast<Json::ArrayIndex>(row)];
            const QString path = GetLevelIconPath(JsonIn(entry, "level", 1));
            if (!icons.contains(path)) {
                icons.insert(path, LoadSkinPixmap(path));
            }
            auto *icon = new QStandardItem(QIcon(icons.value(path)), QString());
            icon->setEditable(false);
            const qint64 time = JsonIn(entry, "time", 0LL);
            QList<QStandardItem *> items{icon, TextItem(GetFormatedDateTime(time, false, true, false, false)),
                                         TextItem(QString::fromStdString(JsonIn(entry, "ruleName", ""))),
                                         TextItem(ActRuleUtils::GetRuleTypeDesc(
                                             static_cast<ACTRULE_RULE_TYPE>(JsonIn(entry, "ruleType", 0)))),
                                         TextItem(GetActResultText(JsonIn(entry, "actResult", 0)))};
            m_model->insertRow(row, items);
        }
        // With no rows index(0, 0) is invalid, so no cell becomes current.
        m_table->setCurrentIndex(m_model->index(0, 0));
        // This call and SlotUpdateBtnStatus below read m_count, which therefore has to be set
        // before them.
        UpdateEmptyStyle();
        m_pageBar->UpdatePageCount(JsonIn(data, "total", 0));
        SlotUpdateBtnStatus();
    }
    MaskView(false);
    m_table->setUpdatesEnabled(true);
}

void ActRuleHistWidget::MaskView(bool on)
{
    if (on) {
        m_mask->Show(true);
    } else {
        m_mask->Hide();
    }
}

void ActRuleHistWidget::UpdateEmptyStyle()
{
    m_page->ShowEmptyStyle(m_count == 0);
}

bool ActRuleHistWidget::IsHintShown() const
{
    return m_page->GetStackIndex() == 0;
}

// m_count holds the rows of the shown page, not the total over all pages. Clearing also asks for
// administrator rights, downloading does not.
void ActRuleHistWidget::SlotUpdateBtnStatus()
{
    m_downloadBtn->setEnabled(m_count != 0);
    m_clearBtn->setEnabled(m_count != 0 && PrivUtils::IsAdmin());
}

// Nothing is sent here: the request leaves in SlotConfirmClear once Yes is clicked, so another
// answer leaves the history alone.
void ActRuleHistWidget::SlotClear()
{
    BorvMsgWidget *box =
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::action_rule_history_clear_confirm),
                                  ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &ActRuleHistWidget::SlotConfirmClear);
    }
}

// The table items keep no entry ids; the fixed list "-1" asks for the whole history. The mask
// stays up beyond the reply, until the listing that ClearCallback starts has been applied.
void ActRuleHistWidget::SlotConfirmClear()
{
    VTRY_LOG(LOG_CATEG_ACTRULE, LOG_LEVEL_DEBUG, "Send webapi to delete all action rules history.");
    MaskView(true);
    Json::Value params(Json::objectValue);
    params["idList"] = "-1";
    ActRuleHistWidgetFile::Send(this, QStringLiteral("DeleteHistory"), params,
                                &ActRuleHistWidget::ClearCallback);
}

// Both outcomes end in a new listing, whose reply lowers the mask raised by SlotConfirmClear.
// Without it the table would stay masked.
void ActRuleHistWidget::ClearCallback(bool ok, const Json::Value &data, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    if (ok) {
        ListWebApi();
        return;
    }
    VTRY_LOG(LOG_CATEG_ACTRULE, LOG_LEVEL_NOTICE, "Failed to delete action rules history.");
    // A refusal is told, and the table shows what the server kept.
    BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
    ListWebApi();
}

void ActRuleHistWidget::SlotDownload()
{
    SlotConfirmDownload();
}

// Queues the whole history, not just the shown page: the count comes from the page bar's total.
void ActRuleHistWidget::SlotConfirmDownload()
{
    if (FileDownloadMgr *manager = FileDownloadMgr::GetInstance()) {
        manager->InsertTask(
            MakeDownloadInfo(m_pageBar->GetTotalCount(), GetCurLanguage(), GetAppCrvId(this)));
    }
}
