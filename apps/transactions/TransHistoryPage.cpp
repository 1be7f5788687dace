/*
 * Shows the transaction history as pages of rows beside a category tree and turns the buttons into
 * lock, unlock, delete, report and export requests. The tree and the store drive a load;
 * SlotUpdateEnumData then refills the model and brings the empty hint, the condition bar, the
 * masks and the buttons up to date. List requests, category actions and the check of pushed
 * records take their parameters from GetFilterParams, so they follow the same committed filter and
 * tree entry. The flags for a committed filter, a failed load and a skipped mask are set in one
 * step and used up in a later one, which makes the order of those steps matter.
 */
#include "apps/transactions/TransHistoryPage.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "apps/transactions/Player/TransDetailWin.h"
#include "apps/transactions/Player/TransactionsPlayerWidget.h"
#include "apps/transactions/TransHistoryFilter.h"
#include "apps/transactions/TransItemRoles.h"
#include "apps/transactions/TransRecord.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/Privilege.h"
#include "desktop/download/DownloadInfo.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/CmsUtil.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "store/TimeInfo.h"
#include "storeutil/TimeStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvServerInfo.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/ListReplyCut.h"
#include "webapi/WebApiErrorUtils.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/label/BorvIconType.h"
#include "widget/mask/BorvLoadingMask.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/menu/BorvRightMenuButton.h"
#include "widget/button/BorvTickButton.h"
#include "widget/window/WindowLookups.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/itemview/BorvMultiSelectListView.h"

namespace TransHistoryPageFile {

// Shared by the list store, which enumerates, and by DoActionWebApi, which locks, unlocks and
// deletes.
const char *const kApi = "BORV.Vantory.Transactions.Transaction";

Json::Value Parse(const char *text)
{
    // The callers pass literals written in this file, the category rules and the empty counts, so
    // the result of the parse is not looked at.
    Json::Value out;
    VTRYJson::Parse(text, out);
    return out;
}

// A text member, or a number written as text (tree entries hold texts; be lenient with both).
std::string TextOf(const Json::Value &object, const char *key, const std::string &fallback)
{
    const Json::Value *member = object.isObject() ? VTRYJson::FindMember(object, key) : nullptr;
    if (!member)
        return fallback;
    if (member->isString())
        return JsonText(*member);
    // A boolean is kept out, so that it takes the fallback and is not read as "1" or "0".
    if (member->isIntegral() && !member->isBool())
        return std::to_string(member->asLargestInt());
    return fallback;
}

// The leading decimal number of a text as the C library reads it (0 when none).
int LeadingInt(const std::string &text)
{
    // The sign counts and reading stops at the first character that does not fit: "12-3" gives 12,
    // "-1" gives -1, "abc" gives 0. WholeInt is the strict counterpart.
    return std::atoi(text.c_str());
}

// The bytes a report is announced with per transaction.
constexpr qint64 kReportBytesPerRow = 4096;

bool Allowed(int oper)
{
    return PrivUtils::IsOperAllow(oper);
}

bool WholeInt(const std::string &text, int &value)
{
    // Unlike LeadingInt, the whole text has to be a number: "12" succeeds, while "12a" and an
    // empty text return false and leave 0 in value.
    bool ok = false;
    value = QString::fromStdString(text).toInt(&ok, 10);
    return ok;
}

}  // namespace TransHistoryPageFile

namespace THP = TransHistoryPageFile;

// ---- Rows ------------------------------------------------------------------------------------------

TransHistoryDelegate::TransHistoryDelegate(QObject *parent) : TransPlayListDelegate(parent, kHistoryFlags) {}

bool TransHistoryDelegate::IsShowPlayBtn(const QModelIndex &) const
{
    return true;
}

QString TransHistoryDelegate::ServerText(const QModelIndex &index)
{
    // Looks up the recording server's id (TRANS_ROLE_REC_CRV_ID), not the TRANS_ROLE_CRV_ID that
    // SelectedParams sends with actions. Without a server list the name stays empty and the row
    // shows "[]".
    QString name;
    if (BorvServerList *servers = GlobalStore::GetServerList())
        name = servers->GetServerInfo(index.data(TRANS_ROLE_REC_CRV_ID).toInt()).GetName();
    return QStringLiteral("[%1]").arg(name);
}

void TransHistoryDelegate::DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    DrawTransIcon(painter, rect, index);
}

void TransHistoryDelegate::DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    DrawDate(painter, rect, index, true);
}

namespace TransHistoryPageFile {

QFont ServerFont(QFont font)
{
    // Both the drawing in DrawTitleRight and the measuring in GetRightColumnWidth use this font.
    // They have to agree, or the column would be sized for a text of another width than the one
    // painted.
    font.setWeight(QFont::Normal);
    font.setPixelSize(GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    return font;
}

}  // namespace TransHistoryPageFile

void TransHistoryDelegate::DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    // The painter is shared with the rest of the row, so the font set here must not outlast this
    // call.
    painter->save();
    painter->setFont(TransHistoryPageFile::ServerFont(painter->font()));
    DrawText(painter, rect, ServerText(index), Qt::AlignRight | Qt::AlignVCenter);
    painter->restore();
}

int TransHistoryDelegate::FitRightColumn(int left, int right, int needed)
{
    // Widens the right column to what its text needs, but to no more than half of both columns,
    // and never makes it narrower than it was. With left 300 and right 50, a need of 90 gives 90
    // and a need of 400 gives 175. With left 10 and right 50, half is only 30, so the column stays
    // at 50.
    return std::max(right, std::min(needed, (left + right) / 2));
}

int TransHistoryDelegate::GetRightColumnWidth(const QStyleOptionViewItem &option, const QModelIndex &index, int left,
                                              int right) const
{
    // The row's 15 % cut "[Local Host]" to "[Local H...": the column widens to the server's name.
    const QFontMetrics metrics(TransHistoryPageFile::ServerFont(option.font));
    return FitRightColumn(left, right, metrics.horizontalAdvance(ServerText(index)) + 2);
}

// ---- Construction -------------------------------------------------------------------------------------

TransHistoryPage::TransHistoryPage(QWidget *parent) : QWidget(parent)
{
    // The parts are built in the order of their dependencies: the button bar before the buttons
    // put on it, the filter button before its panel, and everything with a text before
    // RetranslateUi, which touches all of them without null checks.
    m_model = new QStandardItemModel(this);
    m_listView = new BorvMultiSelectListView(this);
    m_listView->setModel(m_model);
    m_delegate = new TransHistoryDelegate(this);
    m_listView->SetItemDelegate(m_delegate);
    connect(m_delegate, &TransPlayListDelegate::SigMoreClicked, this, &TransHistoryPage::SlotOpenDetail);
    // These three behaviours are connected by slot name, which is resolved at run time. Renaming
    // SlotUpdateButtonStatus or SlotOpenTransPlayer, or changing their parameters, would still
    // compile here and only fail when the page runs.
    m_listView->SetSelectedBehavior(SLOT(SlotUpdateButtonStatus()), this);
    m_listView->SetPlayBehavior(SLOT(SlotOpenTransPlayer(QModelIndex)), this);
    m_listView->SetDblClickBehavior(SLOT(SlotOpenTransPlayer(QModelIndex)), this);

    InitButtonBar();
    m_filterBtn = new BorvFilterButton(m_buttonBar);
    m_filterBtn->setCheckable(true);
    m_filterBtn->setFocusPolicy(Qt::NoFocus);
    m_filterBtn->setFixedWidth(200);
    m_buttonBar->AddRightButton(m_filterBtn);
    m_filter = new TransHistoryFilter(m_filterBtn);
    connect(m_filter, &BorvFilterWidget::SigFilterChanged, this, &TransHistoryPage::SlotFilterChanged);
    connect(m_filter, &BorvFilterWidget::SigFilterClear, this, &TransHistoryPage::SlotClearFilterResult);
    m_conditionBar = new BorvConditionBar(this);
    m_conditionBar->hide();
    connect(m_conditionBar, &BorvConditionBar::SigConditionBarClosed, this, &TransHistoryPage::SlotClearFilterResult);
    // The devices come (or go) with the Transactions add-on: the rows name theirs anew.
    if (BorvSrcList *sources = GlobalStore::GetSrcList()) {
        connect(sources, &BorvSrcList::SigPosListChanged, this, [this] {
            for (int row = 0; row < m_model->rowCount(); ++row)
                TransRecord::NameFromSources(m_model->item(row));
            m_listView->viewport()->update();
        });
    }

    // The mode entries come before the category tree because InitCategory calls UpdateModeBtn,
    // which shows, hides and checks those entries.
    InitModeBtn();
    InitCategory();

    // Covers only the list page, so it needs the m_page that InitCategory has just made. The mask
    // over the whole window is requested separately through SigShowMask.
    m_loadingMask = new BorvLoadingMask(m_page);
    m_hint = new BorvHintPanel(this);
    m_hint->SetIcon(BORV_ICON_TYPE(1));
    m_hint->hide();
    m_stack = new QStackedWidget(this);
    m_stack->addWidget(m_category);
    m_stack->addWidget(m_hint);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_buttonBar);
    column->addWidget(m_conditionBar);
    column->addWidget(m_stack, 1);

    InitContextMenu();
    RetranslateUi();
    SlotUpdateButtonStatus();
    if (WebSocketNotifier *notifier = WebSocketNotifier::GetInstance()) {
        connect(notifier, &WebSocketNotifier::SigWebsocketUpdate, this, &TransHistoryPage::SlotWebSocketUpdate,
                Qt::UniqueConnection);
    }
    if (auto *window = qobject_cast<BorvAppWindow *>(GetAppWindow(parent))) {
        // The slot is looked up by name because the window is known here only as a BorvAppWindow.
        // Asking the meta object first avoids a failed connection, with its run-time warning, on a
        // window that has no such slot.
        if (window->metaObject()->indexOfSlot("SlotUpdateMask(bool)") >= 0)
            connect(this, SIGNAL(SigShowMask(bool)), window, SLOT(SlotUpdateMask(bool)));
    }
    // Comes last because loading starts the chain of signals: by now the mask, the hint, the stack
    // and the connection to the window are in place to receive it.
    m_category->Load(false, false);
}

TransHistoryPage::~TransHistoryPage() = default;

void TransHistoryPage::InitButtonBar()
{
    m_buttonBar = new BorvButtonBar(this);
    // Makes one menu entry and ties its click to a slot. The entries are stored by scope, so that
    // UpdateActionTexts, SlotUpdateButtonStatus and the context menu can reach the same buttons
    // later.
    const auto entry = [this](void (TransHistoryPage::*slot)()) {
        auto *button = new QPushButton;
        connect(button, &QAbstractButton::clicked, this, slot);
        return button;
    };
    m_lockEntries[SCOPE_SELECTED] = entry(&TransHistoryPage::SlotLockSelected);
    m_lockEntries[SCOPE_CATEGORY] = entry(&TransHistoryPage::SlotLockCateg);
    m_lockEntries[SCOPE_ALL] = entry(&TransHistoryPage::SlotLockAll);
    m_unlockEntries[SCOPE_SELECTED] = entry(&TransHistoryPage::SlotUnlockSelected);
    m_unlockEntries[SCOPE_CATEGORY] = entry(&TransHistoryPage::SlotUnlockCateg);
    m_unlockEntries[SCOPE_ALL] = entry(&TransHistoryPage::SlotUnlockAll);
    m_deleteEntries[SCOPE_SELECTED] = entry(&TransHistoryPage::SlotDeleteSelected);
    m_deleteEntries[SCOPE_CATEGORY] = entry(&TransHistoryPage::SlotDeleteCateg);
    m_deleteEntries[SCOPE_ALL] = entry(&TransHistoryPage::SlotDeleteAll);
    m_reportEntries[SCOPE_SELECTED] = entry(&TransHistoryPage::SlotDownloadLogSelected);
    m_reportEntries[SCOPE_CATEGORY] = entry(&TransHistoryPage::SlotDownloadLogCateg);
    m_reportEntries[SCOPE_ALL] = entry(&TransHistoryPage::SlotDownloadLogAll);

    m_lockMenu = new BorvMenuButton(m_buttonBar);
    m_lockSub = new BorvRightMenuButton;
    // The menus list their entries by the plain indices 0, 1 and 2, while the entries were stored
    // under the scope names. The order selected, category, all therefore holds only while the
    // Scope values are these three indices.
    m_lockSub->UpdateBtnList({m_lockEntries[0], m_lockEntries[1], m_lockEntries[2]});
    m_unlockSub = new BorvRightMenuButton;
    m_unlockSub->UpdateBtnList({m_unlockEntries[0], m_unlockEntries[1], m_unlockEntries[2]});
    m_lockMenu->UpdateBtnList({m_lockSub, m_unlockSub});
    m_buttonBar->AddButton(m_lockMenu);
    m_deleteMenu = new BorvMenuButton(m_buttonBar);
    m_deleteMenu->UpdateBtnList({m_deleteEntries[0], m_deleteEntries[1], m_deleteEntries[2]});
    m_buttonBar->AddButton(m_deleteMenu);
    m_reportMenu = new BorvMenuButton(m_buttonBar);
    m_reportMenu->UpdateBtnList({m_reportEntries[0], m_reportEntries[1], m_reportEntries[2]});
    m_buttonBar->AddButton(m_reportMenu);
    m_downloadBtn = new BorvButton(m_buttonBar);
    connect(m_downloadBtn, &QAbstractButton::clicked, this, &TransHistoryPage::SlotDownloadRec);
    m_buttonBar->AddButton(m_downloadBtn);
}

void TransHistoryPage::InitContextMenu()
{
    // The context menu reuses the buttons of the bar, so their slots serve both places. The rights
    // for delete and lock are read here once, when the menu is built; export is added regardless,
    // and SlotDownloadRec asks for its right itself.
    if (THP::Allowed(Privilege::PRIV_OPER_CLEAR_TRANSACTIONS))
        m_listView->AddContextMenuItem(StrTable::vtry_common_common_delete, m_deleteEntries[SCOPE_SELECTED]);
    if (THP::Allowed(Privilege::PRIV_OPER_LOCK_TRANSACTIONS)) {
        m_listView->AddContextMenuItem(StrTable::vtry_common_common_lock, m_lockEntries[SCOPE_SELECTED]);
        m_listView->AddContextMenuItem(StrTable::vtry_common_common_unlock, m_unlockEntries[SCOPE_SELECTED]);
    }
    m_listView->AddContextMenuItem(StrTable::event_event_export, m_downloadBtn);
}

QAbstractButton *TransHistoryPage::GetActionButton(const QString &name) const
{
    const QHash<QString, QAbstractButton *> buttons{
        {QStringLiteral("lock"), m_lockMenu},
        {QStringLiteral("lockSub"), m_lockSub},
        {QStringLiteral("unlockSub"), m_unlockSub},
        {QStringLiteral("delete"), m_deleteMenu},
        {QStringLiteral("report"), m_reportMenu},
        {QStringLiteral("download"), m_downloadBtn},
        {QStringLiteral("lockSelected"), m_lockEntries[SCOPE_SELECTED]},
        {QStringLiteral("lockCateg"), m_lockEntries[SCOPE_CATEGORY]},
        {QStringLiteral("lockAll"), m_lockEntries[SCOPE_ALL]},
        {QStringLiteral("unlockSelected"), m_unlockEntries[SCOPE_SELECTED]},
        {QStringLiteral("unlockCateg"), m_unlockEntries[SCOPE_CATEGORY]},
        {QStringLiteral("unlockAll"), m_unlockEntries[SCOPE_ALL]},
        {QStringLiteral("deleteSelected"), m_deleteEntries[SCOPE_SELECTED]},
        {QStringLiteral("deleteCateg"), m_deleteEntries[SCOPE_CATEGORY]},
        {QStringLiteral("deleteAll"), m_deleteEntries[SCOPE_ALL]},
        {QStringLiteral("reportSelected"), m_reportEntries[SCOPE_SELECTED]},
        {QStringLiteral("reportCateg"), m_reportEntries[SCOPE_CATEGORY]},
        {QStringLiteral("reportAll"), m_reportEntries[SCOPE_ALL]},
    };
    // A name that is not in the table gives nullptr, so callers have to check. The keys are fixed
    // identifiers and do not change with the language.
    return buttons.value(name, nullptr);
}

void TransHistoryPage::UpdateActionTexts()
{
    // Asks isHidden and not isVisible: a bar that was shown counts as shown even while the page
    // around it is not on screen. The texts depend on this state, so UpdateConditionBar and
    // SlotClearFilterResult call this method again after changing the bar.
    const bool filtered = m_conditionBar && !m_conditionBar->isHidden();
    const auto text = [](QPushButton *button, StrTable::StringID id) { button->setText(StrTable::LoadStr(id)); };
    text(m_lockEntries[SCOPE_SELECTED], StrTable::event_archive_lock_selected);
    text(m_lockEntries[SCOPE_CATEGORY],
         filtered ? StrTable::event_archive_lock_filtered_category : StrTable::event_archive_lock_category);
    text(m_lockEntries[SCOPE_ALL], filtered ? StrTable::snapshot_lock_filtered : StrTable::snapshot_lock_all);
    text(m_unlockEntries[SCOPE_SELECTED], StrTable::event_archive_unlock_selected);
    text(m_unlockEntries[SCOPE_CATEGORY],
         filtered ? StrTable::event_archive_unlock_filtered_category : StrTable::event_archive_unlock_category);
    text(m_unlockEntries[SCOPE_ALL], filtered ? StrTable::snapshot_unlock_filtered : StrTable::snapshot_unlock_all);
    text(m_deleteEntries[SCOPE_SELECTED], StrTable::event_delete_selected);
    text(m_deleteEntries[SCOPE_CATEGORY],
         filtered ? StrTable::event_delete_filtered_category : StrTable::event_delete_category);
    text(m_deleteEntries[SCOPE_ALL], filtered ? StrTable::event_delete_filtered : StrTable::vtry_common_common_delete_all);
    text(m_reportEntries[SCOPE_SELECTED], StrTable::transactions_report_selected);
    text(m_reportEntries[SCOPE_CATEGORY],
         filtered ? StrTable::intercom_report_filtered_category : StrTable::transactions_report_category);
    text(m_reportEntries[SCOPE_ALL], filtered ? StrTable::intercom_report_filtered : StrTable::user_report_all_categories);
}

void TransHistoryPage::InitEnumWebapiStore()
{
    m_store.reset(new BorvWebApiStore);
    m_store->SetApi(QString::fromLatin1(THP::kApi), QStringLiteral("Enum"), 1);
    Json::Value base(Json::objectValue);
    base["start"] = 0;
    // The same page size is given to the page bar in InitCategory and multiplied into "start" by
    // EntryParams. The three have to agree, or pages would overlap or leave rows out.
    base["limit"] = kPageSize;
    m_store->SetBaseParams(base);
    m_store->SetStructure(QStringLiteral("data"), QStringLiteral("total"), QStringLiteral("id"));
    std::set<std::string> fields;
    // The field list comes from TransRecord, which also turns the records into items in
    // SlotUpdateEnumData, so what is asked for and what is read are kept in one place.
    for (const QString &field : TransRecord::Fields())
        fields.insert(field.toStdString());
    m_store->SetFields(fields);
    m_store->Setup();
    // SigBeforeLoad raises the list mask and SigLoad brings the rows; SlotUpdateEnumData takes the
    // mask down again.
    connect(m_store.data(), &BorvWebApiStore::SigBeforeLoad, this, &TransHistoryPage::SlotMaskCategPage);
    connect(m_store.data(), &BorvWebApiStore::SigLoad, this, &TransHistoryPage::SlotUpdateEnumData);
}

void TransHistoryPage::InitCategory()
{
    InitEnumWebapiStore();
    // A central-management host gets a layer of servers above the categories and starts there.
    // Other hosts have the single layer and start with the dates.
    const bool cms = CmsUtil::IsCmsHost();
    m_category = new BorvCategory(this, cms ? CATEG_SERVER_LAYER : CATEG_ONE_LAYER);
    m_category->SetWebApiStore(m_store);
    m_category->SetDelegate(this);
    m_category->SetCountMethod(QStringLiteral("CountByCategory"));
    m_category->SetCheckTotalCount(true);
    // Its server layer lists no rows: a click on a server opens that server's transactions.
    m_category->SetEnterServerOnClick(true);
    m_category->SetCurrentCateg(cms ? QStringLiteral("server") : QStringLiteral("date"));
    UpdateModeBtn();
    connect(m_category, &BorvCategory::SigBeforeLoad, this, [this] {
        // A reload caused by a push sets m_skipMask, so that the window does not flicker under the
        // user. The flag covers one load and is cleared here in either case. m_masked records that
        // a mask was requested, so that EndMask withdraws only a mask that was raised.
        if (!m_skipMask) {
            m_masked = true;
            emit SigShowMask(true);
        }
        m_skipMask = false;
    });
    // A count that failed brings no list: the mask is given back.
    connect(m_category, &BorvCategory::SigCountFailed, this, [this] { EndMask(); });
    connect(m_category, &BorvCategory::SigSetFilterSource, this, [this](int crvId) {
        // The parameters must be committed here, because GetFilterParams reads the committed ones
        // and not the panel. Otherwise the next request would still name the server chosen before.
        m_filter->SetSourceCrvId(crvId);
        m_filter->SlotUpdateCommittedParams();
    });
    connect(m_category, &BorvCategory::SigChangeCategory, this, &TransHistoryPage::SlotChangeCategLevel);
    m_page = new BorvCategoryPage(m_category, false, false, true);
    m_page->SetGridWidget(m_listView);
    m_page->SetPageSize(kPageSize);
    connect(m_page, &BorvCategoryPage::SigPageBtnClicked, this, &TransHistoryPage::SlotRefreshPage);
    m_category->SetContentWidget(m_page);
}

void TransHistoryPage::InitModeBtn()
{
    m_modeBtn = new BorvMenuButton(m_buttonBar);
    m_modeBtn->SetDropDownType(1);
    m_modeBtn->setFixedWidth(50);
    m_serverEntry = new BorvTickButton(QString());
    m_dateEntry = new BorvTickButton(QString());
    m_deviceEntry = new BorvTickButton(QString());
    m_statusEntry = new BorvTickButton(QString());
    for (BorvTickButton *entry : {m_serverEntry, m_dateEntry, m_deviceEntry, m_statusEntry}) {
        entry->setCheckable(true);
        connect(entry, &QAbstractButton::clicked, this, &TransHistoryPage::SlotChangeCurrentCateg);
    }
    m_modeBtn->UpdateBtnList({m_serverEntry, m_dateEntry, m_deviceEntry, m_statusEntry});
    m_buttonBar->AddRightButton(m_modeBtn);
}

BorvTickButton *TransHistoryPage::GetModeEntry(const QString &category) const
{
    if (category == QLatin1String("server"))
        return m_serverEntry;
    if (category == QLatin1String("date"))
        return m_dateEntry;
    if (category == QLatin1String("pos_device"))
        return m_deviceEntry;
    if (category == QLatin1String("trans_status"))
        return m_statusEntry;
    // UpdateModeBtn uses the result without a null check, so a key added to its list needs an
    // entry here as well.
    return nullptr;
}

void TransHistoryPage::UpdateModeBtn()
{
    // The server layer offers only its own entry; in the other groupings that entry is hidden and
    // the date, device and status entries are offered. The check marks are then set from the
    // tree's category, which also corrects the toggle that a click makes on a checkable button by
    // itself.
    const QString current = m_category->GetCurrentCateg();
    const bool server = current == QLatin1String("server");
    m_serverEntry->setVisible(server);
    m_dateEntry->setVisible(!server);
    m_deviceEntry->setVisible(!server);
    m_statusEntry->setVisible(!server);
    for (const char *key : {"server", "date", "pos_device", "trans_status"})
        GetModeEntry(QLatin1String(key))->setChecked(current == QLatin1String(key));
}

void TransHistoryPage::RetranslateUi()
{
    m_lockMenu->setText(StrTable::LoadStr(StrTable::vtry_common_common_lock));
    m_lockSub->setText(StrTable::LoadStr(StrTable::vtry_common_common_lock));
    m_unlockSub->setText(StrTable::LoadStr(StrTable::vtry_common_common_unlock));
    m_deleteMenu->setText(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    m_reportMenu->setText(StrTable::LoadStr(StrTable::user_generate_report));
    m_downloadBtn->setText(StrTable::LoadStr(StrTable::event_event_export));
    // These texts depend on whether the condition bar is shown, so they are chosen in their own
    // method, which can run without translating the whole page again.
    UpdateActionTexts();
    m_filterBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_search));
    m_serverEntry->setText(StrTable::LoadStr(StrTable::vtry_centralized_label_server));
    m_dateEntry->setText(StrTable::LoadStr(StrTable::event_date));
    m_deviceEntry->setText(StrTable::LoadStr(StrTable::transactions_transactions_device));
    m_statusEntry->setText(StrTable::LoadStr(StrTable::vtry_common_status));
    m_filter->RetranslateUi();
    // The words hold no link markers: they show without a link.
    m_hint->SetText(StrTable::LoadStr(StrTable::transactions_history_empty).toHtmlEscaped());
    m_page->SetEmptyStyleMsgId(StrTable::vtry_common_categ_no_items);
    m_category->RetranslateUi();
    m_page->RetranslateUi();
    m_listView->RetranslateUi();
    m_loadingMask->RetranslateUi();
    m_buttonBar->adjustSize();
}

QString TransHistoryPage::GetHintText() const
{
    return m_hint->GetText();
}

QString TransHistoryPage::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_TRANSACTIONS, QStringLiteral("transactions_history"));
}

// ---- Rules ------------------------------------------------------------------------------------------

Json::Value TransHistoryPage::CategRule(const QString &category)
{
    // The rules describe the shape of the counts, with "-1" holding the count of a whole group and
    // "*" standing for keys that are not fixed. A day splits further: 7 transactions, 3 of them in
    // the morning, come as {"-1":7,"am":3,"pm":4}. An unknown category gets a null rule.
    if (category == QLatin1String("server")) {
        return THP::Parse(R"({"type":"object","required":{"server":{"type":"object","optional":{"*":"int"}}},
            "optional":{"total":"int"}})");
    }
    if (category == QLatin1String("date")) {
        return THP::Parse(R"({"type":"object","required":{"date":{"type":"object","required":{"-1":"int"},
            "optional":{"*":{"type":"object","required":{"-1":"int","am":"int","pm":"int"}}}}},
            "optional":{"total":"int"}})");
    }
    if (category == QLatin1String("trans_status")) {
        return THP::Parse(R"({"type":"object","required":{"trans_status":{"type":"object","required":{"-1":"int"},
            "optional":{"1":"int","2":"int","3":"int"}}},"optional":{"total":"int"}})");
    }
    if (category == QLatin1String("pos_device")) {
        return THP::Parse(R"({"type":"object","required":{"pos_device":{"type":"object","required":{"-1":"int"},
            "optional":{"*":"int"}}},"optional":{"total":"int"}})");
    }
    return Json::Value();
}

Json::Value TransHistoryPage::GetJsonCategRule()
{
    // While there is no tree, the category counts as empty text, for which CategRule returns null.
    return CategRule(m_category ? m_category->GetCurrentCateg() : QString());
}

Json::Value TransHistoryPage::EmptyCateg()
{
    // Every category's "all" entry is there, the statuses' too (their rule requires it).
    return THP::Parse(R"({"server":{"-1":0},"date":{"-1":0},"pos_device":{"-1":0},
        "trans_status":{"-1":0,"1":0,"2":0,"3":0},"total":0})");
}

Json::Value TransHistoryPage::CreateEmptyCateg()
{
    return EmptyCateg();
}

bool TransHistoryPage::CategoryCompareByInt(std::string a, std::string b)
{
    // The keys are texts, so comparing them as they stand would put "10" before "9". As numbers 9
    // comes first, and "-1" comes before both.
    return THP::LeadingInt(a) < THP::LeadingInt(b);
}

bool TransHistoryPage::CategoryCompareString(std::string a, std::string b)
{
    // Sorts in descending order. The comparison is strict, so equal keys give false both ways, as
    // a sort's compare function must.
    return a > b;
}

BorvCategoryDelegate::CompareFn TransHistoryPage::CompareFor(const QString &category)
{
    // Server and status keys are numbers and are ordered as such; dates, devices and an unknown
    // category fall through to the descending text order.
    if (category == QLatin1String("server") || category == QLatin1String("trans_status"))
        return &TransHistoryPage::CategoryCompareByInt;
    return &TransHistoryPage::CategoryCompareString;
}

BorvCategoryDelegate::CompareFn TransHistoryPage::GetCompareFunc()
{
    return CompareFor(m_category ? m_category->GetCurrentCateg() : QString());
}

Json::Value TransHistoryPage::EntryParams(const QString &category, const Json::Value &committed,
                                          const Json::Value &entry, int pageIndex)
{
    // Works on a copy, so that the committed filter does not pick up the conditions of a tree
    // entry. The entry's key decides what is added: "-1", also assumed for a null entry or one
    // without a key, stands for the whole group and adds no date, status or device condition.
    Json::Value params = committed.isObject() ? committed : Json::Value(Json::objectValue);
    Json::Value conditions(Json::objectValue);
    const std::string key = THP::TextOf(entry, "entry", "-1");
    if (category == QLatin1String("server")) {
        // An entry on the server layer stands for a server, not for a condition, so its id
        // replaces the panel's server, and only the total count is requested.
        params["crvId"] = THP::LeadingInt(THP::TextOf(entry, "id", "-1"));
        params["blTotalCntOnly"] = true;
    } else if (category == QLatin1String("date") && key != "-1") {
        const long long dayStart = JsonIn(entry, "from_start", 0LL);
        const long long dayEnd = JsonIn(entry, "from_end", 0LL);
        // The entry's own bounds go into the conditions, while bounds set in the panel are
        // narrowed in place below. A panel range of 1000 to 5000 on a day of 3000 to 9000 becomes
        // 3000 to 5000. A panel range of 1000 to 2000 becomes 3000 to 2000, which no moment can
        // meet.
        conditions["filterTimeFrom"] = Json::Int64(dayStart);
        conditions["filterTimeTo"] = Json::Int64(dayEnd);
        // The overlap of the panel's range and the day or half day.
        if (HasJsonMember(params, "filterTimeFrom"))
            params["filterTimeFrom"] = Json::Int64(std::max(JsonIn(params, "filterTimeFrom", 0LL), dayStart));
        if (HasJsonMember(params, "filterTimeTo"))
            params["filterTimeTo"] = Json::Int64(std::min(JsonIn(params, "filterTimeTo", 0LL), dayEnd));
    } else if (category == QLatin1String("trans_status") && key != "-1") {
        conditions["filterStatus"] = THP::LeadingInt(key);
    } else if (category == QLatin1String("pos_device") && key != "-1") {
        int posId = 0;
        // The device id is the part of the key before its first dash: "12-3" gives 12. A key
        // without a dash is taken whole, because substr with npos runs to the end. If that part is
        // not a number, no device condition is added.
        if (THP::WholeInt(key.substr(0, key.find('-')), posId)) {
            Json::Value ids(Json::arrayValue);
            Json::Value one(Json::objectValue);
            one["pos_id"] = posId;
            ids.append(one);
            // Written as compact JSON text inside the parameters, the same form the panel uses for
            // its checked devices: [{"pos_id":12}].
            conditions["filterIds"] = VTRYJson::Write(ids, true);
        }
    }
    // Pages count from 0, so the first page starts at row 0 and the third at twice the page size.
    params["start"] = pageIndex * kPageSize;
    VTRYJson::ApplyTo(params, conditions, false);
    params["all"] = false;
    return params;
}

Json::Value TransHistoryPage::GetFilterParams(const Json::Value &entry)
{
    // Another entry starts on its first page, and so does another grouping: each grouping's
    // "all" entry has the same id, yet it is a list of its own.
    if (!entry.isNull()) {
        // The fallback "!" keeps an entry without an id apart from the real ids, "-1" included. A
        // null entry, as the "all" actions pass it, skips this block, so such an action changes
        // neither the page nor the remembered entry.
        const QString id =
            m_category->GetCurrentCateg() + QLatin1Char('/') + QString::fromStdString(THP::TextOf(entry, "id", "!"));
        if (id != m_lastEntryId) {
            m_page->SetCurrentPage(0);
            m_lastEntryId = id;
        }
    }
    // The page is read only after the block above, which may have set it back to 0. Read earlier,
    // another entry would open on the page number of the previous one.
    Json::Value params =
        EntryParams(m_category->GetCurrentCateg(), m_filter->GetFilterParams(), entry, m_page->GetCurrentPage());
    // One rule for every call of the history (the counts by day too): the zone the times are shown
    // in, without this computer's clock difference, as the report's "DownloadLog" and the
    // filter's times.
    params["timezoneOffset"] = GetTimezoneOffset(false);
    return params;
}

bool TransHistoryPage::IsItemOnDisplay(const Json::Value &params, bool onServerLayer, const Json::Value &record)
{
    if (!record.isObject())
        return false;
    // Repeats the conditions of the list request on one pushed record. The defaults differ on
    // purpose: a record without a server id reads -1 against a parameter that reads 0, so it does
    // not match by accident. On the server layer the counts of several servers are shown, so the
    // server is not compared there.
    if (!onServerLayer && JsonIn(record, "crvId", -1) != JsonIn(params, "crvId", 0))
        return false;
    // 0 means that no status condition is set. A record without a status reads -1 and so fails a
    // condition on one of the statuses 1 to 3.
    const int status = JsonIn(params, "filterStatus", 0);
    if (status != 0 && status != JsonIn(record, "status", -1))
        return false;
    const long long begin = JsonIn(record, "begin_tmstmp", 0LL);
    const long long from = JsonIn(params, "filterTimeFrom", 0LL);
    if (from > 0 && begin < from)
        return false;
    const long long to = JsonIn(params, "filterTimeTo", 0LL);
    if (to > 0 && to + kLastDaySecond < begin)
        return false;
    // The condition can be on while no device is checked; "filterIds" is then absent, the list of
    // wanted devices stays empty and the record is rejected.
    if (JsonIn(params, "filterDev", false)) {
        Json::Value wanted;
        const std::string idsText = JsonIn(params, "filterIds", "");
        if (!idsText.empty())
            VTRYJson::Parse(idsText, wanted);
        const int posId = JsonIn(record, "pos_id", 0);
        bool found = false;
        if (wanted.isArray()) {
            for (const Json::Value &element : wanted) {
                // The member has to be present: an element without "pos_id" would otherwise read 0
                // and match a record that lacks its id too, since that also reads 0.
                if (element.isObject() && HasJsonMember(element, "pos_id") && JsonIn(element, "pos_id", 0) == posId) {
                    found = true;
                    break;
                }
            }
        }
        if (!found)
            return false;
    }
    const std::string keyword = JsonIn(params, "filterKeyword", "");
    if (!keyword.empty()) {
        const Json::Value *lines = VTRYJson::FindMember(record, "content");
        if (!lines || !lines->isArray())
            return false;
        // One receipt line containing the keyword is enough, and the search is case-sensitive.
        // This is the last condition, so a hit can return true at once; a record without lines was
        // already rejected above.
        for (const Json::Value &line : *lines) {
            if (line.isObject() && JsonIn(line, "content", "").find(keyword) != std::string::npos)
                return true;
        }
        return false;
    }
    return true;
}

bool TransHistoryPage::PushTouches(const Json::Value &params, bool onServerLayer, const Json::Value &data)
{
    const Json::Value *records = data.isObject() ? VTRYJson::FindMember(data, "transactionslog") : nullptr;
    if (!records || !records->isArray())
        return false;
    for (const Json::Value &record : *records) {
        if (!record.isObject())
            continue;
        // A record marked "refresh" asks for a reload whatever the filter says. The first record
        // that counts ends the search, because a single reload covers them all.
        if (JsonIn(record, "refresh", false) || IsItemOnDisplay(params, onServerLayer, record))
            return true;
    }
    return false;
}

// ---- Loading ------------------------------------------------------------------------------------------

BorvWebApiStoreCallback *TransHistoryPage::CreateLoadCallback()
{
    // Told before the rows come: a failed load says so in the list's place.
    auto *callback = new BorvWebApiStoreCallback;
    // The flag stays set until SlotUpdateEnumData has chosen the hint from it, and is cleared
    // there. With the page as the connection's context, the lambda is no longer called once the
    // page is destroyed.
    connect(callback, &BorvWebApiStoreCallback::SigCallback, this,
            [this](const RecordPtrList &, bool success) { m_loadFailed = !success; });
    return callback;
}

void TransHistoryPage::SlotRefreshPage()
{
    m_category->Refresh();
}

void TransHistoryPage::SlotMaskCategPage(const BorvWebApiStore *)
{
    // While the window is already masked, the list's own mask would only lie beneath it. It is
    // therefore shown just for loads without a window mask, such as those caused by a push.
    const BorvAppWindow *window = GetAppWindow(this);
    if (!window || !window->IsMasking())
        m_loadingMask->Show(true);
}

void TransHistoryPage::SlotUpdateEnumData(const BorvWebApiStore *, const RecordPtrList &RecPtrList)
{
    m_totalCount = m_store->GetTotalCount();
    // Emptying the model loses the selection, so it is remembered by transaction id beforehand and
    // restored once the new rows are in. Row numbers would not do, since a reload can move a
    // transaction to another row.
    m_listView->BackupSelection(TRANS_ROLE_TRANSACTION_ID);
    m_model->removeRows(0, m_model->rowCount());
    for (const QSharedPointer<Record> &record : RecPtrList) {
        // The model takes ownership with appendRow, so the item is not deleted here.
        auto *item = new QStandardItem;
        item->setEditable(false);
        TransRecord::CvtJsonValToStdItem(item, record->data);
        m_model->appendRow(item);
    }
    m_listView->RestoreSelection();
    // On a central-management host's server layer only counts come, no rows: the list area asks
    // for a server rather than standing blank above "N item(s)", and the page bar counts the
    // rows it stands under (none), not the server chosen in the tree, so that it offers no pages
    // of a list that is not there (as it would after the conditions are closed).
    const bool serverLayer = m_category->GetCurrentCateg() == QLatin1String("server");
    // A list the server cut, or sent larger than the client reads, says so above the list; a
    // refused one shows neither the empty hint nor the failure beside its note.
    const ListReplyCut cut = m_store->GetListCut();
    m_listRefused = cut.GetState() == ListReplyCut::Refused;
    if (m_listRefused)
        m_loadFailed = false;
    m_page->ShowListCut(cut, RecPtrList.size());
    m_page->UpdatePageCount(serverLayer ? 0 : m_category->GetCurrentEntryCount());
    m_page->SetEmptyStyleMsgId(serverLayer ? StrTable::vtry_common_select_server : StrTable::vtry_common_categ_no_items);
    m_page->ShowEmptyStyle(serverLayer || (m_totalCount <= 0 && !m_listRefused));
    // The bar shows the number of results, so it has to wait for the answer to the committed
    // filter. It must also be settled before UpdateEmptyState, which takes a hidden bar as a sign
    // that no condition is set.
    if (m_filterCommitted) {
        UpdateConditionBar();
        m_filterCommitted = false;
    }
    UpdateEmptyState(RecPtrList.size());
    // Cleared only after UpdateEmptyState has used it, so that an old failure does not colour the
    // next load.
    m_loadFailed = false;
    m_loadingMask->Hide();
    EndMask();
    // Emptying and refilling the model changed the selection, so the buttons are worked out again
    // from the rows that are selected now.
    SlotUpdateButtonStatus();
}

void TransHistoryPage::EndMask()
{
    // Reached after a finished load and after a failed count. m_masked makes the signal go out
    // once for each mask raised, so a load that raised none does not take away a mask the window
    // shows for another reason.
    m_loadingMask->Hide();
    if (m_masked) {
        m_masked = false;
        emit SigShowMask(false);
    }
}

void TransHistoryPage::UpdateEmptyState(int loaded)
{
    m_hint->SetText((m_loadFailed ? StrTable::LoadStr(StrTable::vtry_common_error_system)
                                  : StrTable::LoadStr(StrTable::transactions_history_empty))
                        .toHtmlEscaped());
    // The hint replaces the tree when the load failed, or when there is nothing at all: no
    // condition, no rows and a total of 0. A search without results keeps the tree and its
    // condition bar, so the user can change it, and an empty page with a total of 30 keeps the
    // tree as well.
    const bool nothing = m_loadFailed || (!m_listRefused && m_conditionBar->isHidden() && loaded == 0 &&
                                          m_category->GetTotalCount() <= 0);
    m_stack->setCurrentWidget(nothing ? static_cast<QWidget *>(m_hint) : static_cast<QWidget *>(m_category));
    m_hint->setVisible(nothing);
}

TransDetailWin *TransHistoryPage::GetDetailWin() const
{
    return m_detail.data();
}

bool TransHistoryPage::IsHintShown() const
{
    // Asks the stack and not the hint's visibility, so the answer also holds while the page itself
    // is not on screen.
    return m_stack->currentWidget() == m_hint;
}

TransHistoryPage::ActionStates TransHistoryPage::StatesFor(int selected, int locked, bool lock, bool clear,
                                                          bool download, bool serverLayer)
{
    // Kept free of widgets, so that the rules can be followed from numbers alone. With 3 rows
    // selected, 1 of them locked, both lock and unlock are offered, since 2 rows can still be
    // locked. With 2 selected and both locked, only unlock remains. Export needs exactly one row,
    // because it produces one clip.
    ActionStates states;
    states.lockMenu = lock && selected > 0;
    states.reportMenu = download && selected > 0;
    states.deleteMenu = clear && selected > 0;
    states.lockSelected = selected - locked > 0;
    states.unlockSelected = locked > 0;
    states.download = download && selected == 1;
    states.allEntries = !serverLayer;
    return states;
}

void TransHistoryPage::SlotUpdateButtonStatus()
{
    int selected = 0;
    int locked = 0;
    if (QItemSelectionModel *selection = m_listView->selectionModel()) {
        for (const QModelIndex &index : selection->selectedRows()) {
            ++selected;
            locked += index.data(TRANS_ROLE_LOCK).toBool() ? 1 : 0;
        }
    }
    const bool serverLayer =
        m_category->GetCurrentCateg() == QLatin1String("server") && !m_category->IsInSecondLayer();
    const ActionStates states = StatesFor(selected, locked, THP::Allowed(Privilege::PRIV_OPER_LOCK_TRANSACTIONS),
                                          THP::Allowed(Privilege::PRIV_OPER_CLEAR_TRANSACTIONS),
                                          THP::Allowed(Privilege::PRIV_OPER_DOWNLOAD_TRANS_LOG), serverLayer);
    m_lockMenu->setEnabled(states.lockMenu);
    m_lockSub->setEnabled(states.lockMenu);
    m_unlockSub->setEnabled(states.lockMenu);
    m_reportMenu->setEnabled(states.reportMenu);
    m_deleteMenu->setEnabled(states.deleteMenu);
    // Deleting a selection follows the same condition as locking it: at least one selected row
    // must be unlocked.
    m_deleteEntries[SCOPE_SELECTED]->setEnabled(states.lockSelected);
    m_lockEntries[SCOPE_SELECTED]->setEnabled(states.lockSelected);
    m_unlockEntries[SCOPE_SELECTED]->setEnabled(states.unlockSelected);
    m_downloadBtn->setEnabled(states.download);
    // The "all" entries act on the transactions of one server, so they are off while the tree
    // stands on its layer of servers.
    for (QPushButton *all : {m_lockEntries[SCOPE_ALL], m_unlockEntries[SCOPE_ALL], m_deleteEntries[SCOPE_ALL],
                             m_reportEntries[SCOPE_ALL]}) {
        all->setEnabled(states.allEntries);
    }
}

// ---- Actions ------------------------------------------------------------------------------------------

Json::Value TransHistoryPage::SelectedParams(const QModelIndexList &rows)
{
    // Null, as opposed to an empty object, tells the callers that there is nothing to do. They
    // check for it before sending, so an action without a selection reaches no server.
    if (rows.isEmpty())
        return Json::Value();
    Json::Value ids(Json::arrayValue);
    for (const QModelIndex &index : rows) {
        Json::Value one(Json::objectValue);
        // A transaction is named by its device and its own id together.
        one["pos_id"] = index.data(TRANS_ROLE_POS_ID).toInt();
        one["transaction_id"] = index.data(TRANS_ROLE_TRANSACTION_ID).toInt();
        ids.append(one);
    }
    Json::Value params(Json::objectValue);
    params["filterIds"] = VTRYJson::Write(ids, true);
    // One request names one server, so the rows are taken to belong to the server of the first.
    params["crvId"] = rows.first().data(TRANS_ROLE_CRV_ID).toInt();
    return params;
}

Json::Value TransHistoryPage::GetActionSelectedParams() const
{
    QItemSelectionModel *selection = m_listView->selectionModel();
    return SelectedParams(selection ? selection->selectedRows() : QModelIndexList());
}

Json::Value TransHistoryPage::GetActionCategParams()
{
    return GetFilterParams(m_category->GetCurrentEntry());
}

Json::Value TransHistoryPage::GetActionAllParams()
{
    // With no entry, EntryParams falls back to the key "-1": the committed filter still applies,
    // but no date, status or device of the tree narrows it.
    return GetFilterParams(Json::Value());
}

Json::Value TransHistoryPage::ParamsOf(Scope scope)
{
    switch (scope) {
    case SCOPE_SELECTED:
        return GetActionSelectedParams();
    case SCOPE_CATEGORY:
        return GetActionCategParams();
    case SCOPE_ALL:
        return GetActionAllParams();
    }
    return Json::Value();
}

QString TransHistoryPage::DeleteQuestion(Scope scope, int count, bool filtered)
{
    StrTable::StringID id = StrTable::transactions_del_selected_confirm;
    if (scope == SCOPE_CATEGORY)
        id = filtered ? StrTable::transactions_del_filtered_category_confirm : StrTable::transactions_del_category_confirm;
    else if (scope == SCOPE_ALL)
        id = filtered ? StrTable::transactions_del_filtered_all_confirm : StrTable::transactions_del_all_confirm;
    // A negative count is shown as 0. For a selection the filter makes no difference to the
    // question, since the rows were picked by hand.
    return StrTable::LoadStr(id).replace(QStringLiteral("{0}"), QString::number(qMax(count, 0)));
}

void TransHistoryPage::AskDelete(Scope scope)
{
    int count = 0;
    if (scope == SCOPE_SELECTED) {
        QItemSelectionModel *selection = m_listView->selectionModel();
        // Each scope has its own count: the selected rows, the store's total for the current
        // entry, or the tree's total over all entries. Only an empty selection ends here without a
        // question.
        count = selection ? selection->selectedRows().size() : 0;
        if (count == 0)
            return;
    } else if (scope == SCOPE_CATEGORY) {
        count = m_store->GetTotalCount();
    } else {
        count = m_category->GetTotalCount();
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, DeleteQuestion(scope, count, !m_conditionBar->isHidden()),
                                                   ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (!box)
        return;
    // The scope of the moment Yes is clicked.
    connect(box, &BorvMsgWidget::SigYesClicked, this, [this, scope] {
        // The box does not block, so the selection may have changed or gone by now. Building the
        // parameters here acts on the present state, and null parameters mean that nothing is
        // sent.
        const Json::Value params = ParamsOf(scope);
        if (!params.isNull())
            DoActionWebApi(QStringLiteral("Delete"), params);
    });
}

void TransHistoryPage::SlotDeleteSelected()
{
    AskDelete(SCOPE_SELECTED);
}

void TransHistoryPage::SlotDeleteCateg()
{
    AskDelete(SCOPE_CATEGORY);
}

void TransHistoryPage::SlotDeleteAll()
{
    AskDelete(SCOPE_ALL);
}

void TransHistoryPage::SlotLockSelected()
{
    // Only the selection can be empty and give null. The parameters of the category and "all"
    // scopes are always an object, so their slots send without this check.
    const Json::Value params = GetActionSelectedParams();
    if (!params.isNull())
        DoActionWebApi(QStringLiteral("Lock"), params);
}

void TransHistoryPage::SlotLockCateg()
{
    DoActionWebApi(QStringLiteral("Lock"), GetActionCategParams());
}

void TransHistoryPage::SlotLockAll()
{
    DoActionWebApi(QStringLiteral("Lock"), GetActionAllParams());
}

void TransHistoryPage::SlotUnlockSelected()
{
    const Json::Value params = GetActionSelectedParams();
    if (!params.isNull())
        DoActionWebApi(QStringLiteral("Unlock"), params);
}

void TransHistoryPage::SlotUnlockCateg()
{
    DoActionWebApi(QStringLiteral("Unlock"), GetActionCategParams());
}

void TransHistoryPage::SlotUnlockAll()
{
    DoActionWebApi(QStringLiteral("Unlock"), GetActionAllParams());
}

void TransHistoryPage::DoActionWebApi(const QString &method, const Json::Value &params)
{
    const BorvAppWindow *window = GetAppWindow(this);
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<TransHistoryPage>(this, &TransHistoryPage::DoActionWebApiBack));
    // The request goes to the server the window is connected to, or to 0 without a window, while
    // the "crvId" inside the parameters names the server whose transactions are meant.
    m_actionRequests.Add(
        SendWebApi(QString::fromLatin1(THP::kApi), method, 1, window ? window->GetCrvId() : 0, params, callback));
}

void TransHistoryPage::DoActionWebApiBack(bool ok, const Json::Value &data, const Json::Value &,
                                          QSharedPointer<Destructible>)
{
    if (!ok)
        BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
    // Reloads after a failure too, so that the list shows what the server now holds and not what
    // the action was meant to do.
    m_category->Refresh();
}

DownloadInfo TransHistoryPage::ReportDownload(const Json::Value &params, int count)
{
    DownloadInfo info;
    info.m_FileType = DOWNLOAD_FILE_TRANSACTION_LOG;
    info.m_FileName = QStringLiteral("vtry_transactionlog.html");
    info.m_JsonParams = params.isObject() ? params : Json::Value(Json::objectValue);
    // Set here for all scopes, because the parameters of a selection do not carry it. For the
    // other scopes it repeats the value GetFilterParams has already written.
    info.m_JsonParams["timezoneOffset"] = GetTimezoneOffset(false);
    // An estimate for the download list: 25 transactions are announced as 102400 bytes. The count
    // is widened to 64 bits before multiplying, since 600000 rows already come to 2457600000
    // bytes, more than an int holds.
    info.m_FileSizeByte = qint64(qMax(count, 0)) * THP::kReportBytesPerRow;
    info.m_CrvId = JsonIn(info.m_JsonParams, "crvId", 0);
    return info;
}

void TransHistoryPage::DownloadLog(const Json::Value &params, int count)
{
    // The right is asked again at this point, whatever state the button had, and null parameters
    // from an empty selection end here as well.
    if (params.isNull() || !THP::Allowed(Privilege::PRIV_OPER_DOWNLOAD_TRANS_LOG))
        return;
    if (FileDownloadMgr *downloads = FileDownloadMgr::GetInstance())
        downloads->InsertTask(ReportDownload(params, count));
}

void TransHistoryPage::SlotDownloadLogSelected()
{
    QItemSelectionModel *selection = m_listView->selectionModel();
    DownloadLog(GetActionSelectedParams(), selection ? selection->selectedRows().size() : 0);
}

void TransHistoryPage::SlotDownloadLogCateg()
{
    DownloadLog(GetActionCategParams(), m_store->GetTotalCount());
}

void TransHistoryPage::SlotDownloadLogAll()
{
    DownloadLog(GetActionAllParams(), m_category->GetTotalCount());
}

QString TransHistoryPage::ClipFileName(const QString &device, const QString &startText, const QString &endText,
                                       int eventId)
{
    const QString startDate = startText.section(QLatin1Char(' '), 0, 0);
    const QString startTime = startText.section(QLatin1Char(' '), 1);
    const QString endTime = endText.section(QLatin1Char(' '), 1);
    // The four parts are filled in by one call, so a "%2" inside a device's name is not taken for
    // a placeholder. The end contributes only its time. Without slashes and colons, a start of
    // 09:30:00 and an end of 09:31:10 end the name with "093000-093110".
    QString name = QStringLiteral("%1-%2-%3-%4").arg(device, startDate, startTime, endTime);
    name.remove(QLatin1Char('/'));
    name.remove(QLatin1Char(':'));
    // Nothing of a device's name may change the path: separators, characters file systems
    // reserve, control characters, "..".
    QString plain;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("\\<>\"|?*").contains(c))
            continue;
        plain += c;
    }
    // Repeated until no pair is left, because one pass can leave new ones: "...." becomes ".." and
    // only then ".".
    while (plain.contains(QStringLiteral("..")))
        plain.replace(QStringLiteral(".."), QStringLiteral("."));
    plain = plain.trimmed();
    while (plain.startsWith(QLatin1Char('.')))
        plain.remove(0, 1);
    while (plain.endsWith(QLatin1Char('.')))
        plain.chop(1);
    // The times that follow the device keep the name from being a device name a system keeps
    // ("CON", "NUL", ...), whatever the device is called.
    return plain + (eventId > 0 ? QStringLiteral(".zip") : QStringLiteral(".ass"));
}

DownloadInfo TransHistoryPage::ClipDownload(const QModelIndex &row, const Json::Value &selectedParams)
{
    TimeInfo *time = GlobalStore::GetTimeInfo();
    const QString format = QStringLiteral("yyyy/MM/dd hh:mm:ss");
    // Named by the server's record as stamped (the clock difference of this computer left out),
    // as the row shows it.
    const auto text = [time, &format](int seconds) {
        // Negative times are raised to 0 before conversion. Without the time service the text is
        // empty, and the name keeps its dashes with nothing between them.
        return time ? time->GetDateTimeFromUtc(qMax(seconds, 0), false).toString(format) : QString();
    };
    const QString file = ClipFileName(row.data(TRANS_ROLE_POS_NAME).toString(),
                                      text(row.data(TRANS_ROLE_START_TIME).toInt()),
                                      text(row.data(TRANS_ROLE_STOP_TIME).toInt()),
                                      row.data(TRANS_ROLE_EVENT_ID).toInt());
    DownloadInfo info;
    info.m_FileType = DOWNLOAD_FILE_TRANSACTION_RECORDING;
    info.m_FileName = file;
    info.m_JsonParams = selectedParams.isObject() ? selectedParams : Json::Value(Json::objectValue);
    // The request carries the name without its extension. Cutting at the last dot keeps the dots
    // of a device's name, and ClipFileName always appends an extension, so there is a dot to find.
    info.m_JsonParams["fileName"] = file.left(file.lastIndexOf(QLatin1Char('.'))).toStdString();
    info.m_JsonParams["startOffset"] = row.data(TRANS_ROLE_START_OFFSET).toInt();
    info.m_JsonParams["endOffset"] = row.data(TRANS_ROLE_CUSTOM_END_TIME).toInt();
    info.m_JsonParams["displayMode"] = row.data(TRANS_ROLE_DISPLAY_MODE).toInt();
    info.m_CrvId = JsonIn(info.m_JsonParams, "crvId", 0);
    return info;
}

void TransHistoryPage::SlotDownloadRec()
{
    QItemSelectionModel *selection = m_listView->selectionModel();
    const QModelIndexList rows = selection ? selection->selectedRows() : QModelIndexList();
    // The name and the offsets come from the first row, while the parameters list the whole
    // selection. The two agree because the button is enabled only for a single selected row.
    if (rows.isEmpty() || !THP::Allowed(Privilege::PRIV_OPER_DOWNLOAD_TRANS_LOG))
        return;
    if (FileDownloadMgr *downloads = FileDownloadMgr::GetInstance())
        downloads->InsertTask(ClipDownload(rows.first(), GetActionSelectedParams()));
}

// ---- Conditions, modes, pushes ------------------------------------------------------------------------

void TransHistoryPage::SlotFilterChanged()
{
    // The server layer lists no rows, so applying a filter there first opens the server chosen in
    // the panel. The mode entries are updated after that, since the category is then no longer
    // "server".
    if (m_category->GetCurrentCateg() == QLatin1String("server")) {
        const BorvSrcInfo source = m_filter->GetCurSrcInfo();
        m_category->SlotChangeToNonServerLayer(source.id, source.name, true);
    }
    m_category->Refresh();
    UpdateModeBtn();
    // Leaves the condition bar to SlotUpdateEnumData, which knows the number of results once the
    // load has ended.
    m_filterCommitted = true;
}

void TransHistoryPage::UpdateConditionBar()
{
    m_conditionBar->SetResultNumber(m_category->GetTotalCount());
    // The bar is shown while the filter fills in its conditions, then hidden again if there were
    // none. The action texts come last because they read the bar's final state.
    m_conditionBar->show();
    m_filter->SetConditionButtons(m_conditionBar);
    m_conditionBar->setVisible(!m_conditionBar->IsEmpty());
    UpdateActionTexts();
}

void TransHistoryPage::SlotClearFilterResult()
{
    m_conditionBar->hide();
    m_conditionBar->Reset();
    // The filter is reset before the reload, since the request is built from its committed
    // parameters and would otherwise repeat the old conditions. A central-management host goes
    // back to its list of servers instead of staying in one.
    m_filter->Reset();
    if (CmsUtil::IsCmsHost())
        m_category->SlotChangeToServerLayer();
    else
        m_category->Refresh();
    UpdateActionTexts();
}

void TransHistoryPage::SlotChangeCurrentCateg()
{
    QString key;
    for (const char *name : {"server", "date", "pos_device", "trans_status"}) {
        // The four entries share this slot and are told apart by sender(). Called without a click
        // on one of them, the slot finds no key and changes nothing.
        if (sender() == GetModeEntry(QLatin1String(name)))
            key = QLatin1String(name);
    }
    if (key.isEmpty())
        return;
    m_category->SetCurrentCateg(key);
    m_category->Refresh();
    UpdateModeBtn();
}

// Goes through click() and does not call SlotChangeCurrentCateg directly, because that slot
// recognises the entry by sender(), which would otherwise not be one of the four.
void TransHistoryPage::SlotChangeCategLevel(bool blToServerLevel)
{
    (blToServerLevel ? m_serverEntry : m_dateEntry)->click();
}

void TransHistoryPage::SlotWebSocketUpdate(WEBSOCKET_MSG_CMD Cmd, const Json::Value &jsonResp)
{
    if (Cmd != WS_CMD_TRANSACTIONS_LOG_UPDATE)
        return;
    const bool onServerLayer = m_category->GetCurrentCateg() == QLatin1String("server");
    // The record is tested against the parameters of the list now on display. The entry is the
    // current one, so its id is normally unchanged and GetFilterParams leaves the page where it
    // is.
    if (!PushTouches(GetFilterParams(m_category->GetCurrentEntry()), onServerLayer, jsonResp))
        return;
    ++m_pushReloads;
    // Has to be set before Refresh, because the handler of SigBeforeLoad reads and clears it.
    m_skipMask = true;
    m_category->Refresh();
}

// ---- Opening a transaction ----------------------------------------------------------------------------

void TransHistoryPage::SlotOpenDetail(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    if (!m_detail) {
        m_detail = new TransDetailWin;
        connect(m_detail, &TransDetailWin::SigPlay, this, [this](QModelIndex &row) { SlotOpenTransPlayer(row); });
    }
    // The window is made once and reused: if it is already open, only its content changes, and it
    // is attached to the application window and shown again only when it was closed.
    m_detail->SetContent(index);
    if (!m_detail->isVisible()) {
        BorvAppWindow *app = GetAppWindow(this);
        m_detail->SetApp(app);
        m_detail->ShowAsModalWindow(app);
    }
}

void TransHistoryPage::SlotOpenTransPlayer(const QModelIndex &index)
{
    // The index can also come from the detail window, so it must belong to this page's model
    // before it is used on the list's selection.
    if (!index.isValid() || index.model() != m_model)
        return;
    if (QItemSelectionModel *selection = m_listView->selectionModel()) {
        // The player receives the list's selection model, so the opened row has to be the only one
        // selected. NoUpdate moves the current index along without touching that selection.
        selection->clearSelection();
        selection->select(index, QItemSelectionModel::Select);
        selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    }
    TransactionsPlayerWidget::OpenPlayerWin(GetAppWindow(this), this, m_listView->selectionModel());
}
