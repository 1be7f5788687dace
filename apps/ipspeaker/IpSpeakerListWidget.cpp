/*
 * Shows the speakers of one category entry, keeps the rows up to date and sends the user's
 * commands. A load runs two requests side by side, the category's counts and the list itself;
 * SlotLoad waits for the counts, then either updates the rows in place or has them rebuilt a step
 * at a time. Snapshots follow through a queue, a limited number of requests and a decoding thread,
 * and find their row again by id. m_itemById points into m_model, so the two have to be emptied
 * together. Commands and server notices do not edit rows; they refresh the category, which starts
 * the same load again.
 */
#include "apps/ipspeaker/IpSpeakerListWidget.h"

#include <QCoreApplication>
#include <QImage>
#include <QItemSelectionModel>
#include <QNetworkReply>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>

#include "apps/camera/list/SnapShotUtils.h"
#include "apps/ipspeaker/IpSpeakerDefs.h"
#include "apps/ipspeaker/IpSpeakerAddWizard.h"
#include "apps/ipspeaker/IpSpeakerListDelegate.h"
#include "apps/ipspeaker/IpSpeakerListEditorWin.h"
#include "apps/ipspeaker/IpSpeakerUtils.h"
#include "core/BoundedImage.h"
#include "core/JournalSender.h"
#include "core/JsonMemberIndex.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/ListReplyCut.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/label/BorvIconType.h"
#include "widget/menu/BorvMenuButton.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/itemview/RowsByTurns.h"

namespace IpSpeakerListWidgetFile {

const char *const kApi = "BORV.Vantory.IPSpeaker";
// The link target written into the hint text by HintTextFor and recognised by the hint's link
// handler in InitListArea; the two have to agree.
const char *const kAddLink = "#Add";

// GetCompareFunc hands this out as a plain function pointer.
bool StatusCategCompare(std::string a, std::string b)
{
    return IpSpeakerRules::StatusCategCompare(std::move(a), std::move(b));
}

}  // namespace IpSpeakerListWidgetFile

IpSpeakerListWidget::IpSpeakerListWidget(QWidget *parent) : QWidget(parent)
{
    // Nothing is painted until a load has something to show; SlotLoad, SlotFillStep and FinishFill
    // turn updates on again when they end a load or show its first rows.
    setUpdatesEnabled(false);
    m_snapshotTimer = new QTimer(this);
    // Interval 0 fires once per turn of the event loop, so the timer must not run idle:
    // SlotSnapshotStep stops it when nothing can be sent.
    m_snapshotTimer->setInterval(0);
    connect(m_snapshotTimer, &QTimer::timeout, this, &IpSpeakerListWidget::SlotSnapshotStep);
    // The helper calls back for each further turn of a fill; the first turn is run directly by
    // RebuildModel.
    m_turns = std::make_unique<RowsByTurns>(this, kFillStepRows, [this] { SlotFillStep(); });
    m_store.reset(new BorvWebApiStore);
    m_store->SetApi(QString::fromLatin1(IpSpeakerListWidgetFile::kApi), QStringLiteral("Enum"), 1);
    m_store->SetStructure(QStringLiteral("ipSpeakers"), QStringLiteral("total"), QStringLiteral("id"));
    m_store->SetFields(IpSpeakerRules::Fields());
    m_store->SetCheckTotalProperty(false);
    m_store->SetMaxRecords(IpSpeakerRules::kMaxSpeakers);
    // The reply has to stay in the store: SlotLoad tells a failed load from an empty list by
    // whether a reply is there.
    m_store->SetDropWebResponse(false);
    m_store->Setup();
    connect(m_store.data(), &BorvWebApiStore::SigLoad, this, &IpSpeakerListWidget::SlotLoad);

    InitButtonBar();
    InitListArea();
    // The refusal may come with the counts, before SlotLoad has run, so the rows are emptied and
    // the mask lifted from here as well.
    connect(m_category, &BorvCategory::SigCountRefused, this, [this] {
        ShowRefused();
        emit SigUnmaskAll();
    });
    // Needs the buttons of InitButtonBar and the view of InitListArea, so it comes after both.
    InitContextMenu();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_buttonBar);
    column->addWidget(m_stack->parentWidget(), 1);
    RetranslateUi();
    SendVendorModel();
    // Started last, when the widgets and connections that the load's signals reach are in place.
    m_category->Load(false, false);
    if (WebSocketNotifier *notifier = WebSocketNotifier::GetInstance()) {
        connect(notifier, &WebSocketNotifier::SigWebsocketUpdate, this,
                &IpSpeakerListWidget::SlotWebsocketUpdate);
    }
}

IpSpeakerListWidget::~IpSpeakerListWidget()
{
    // Running snapshot requests end here, without a receiver.
    for (QNetworkReply *reply : qAsConst(m_snapshotReplies)) {
        // Disconnected before the abort, because abort() emits finished(): SlotLoadSnapshot would
        // run in the middle of this loop and remove entries from the hash being walked.
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        reply->deleteLater();
    }
    m_snapshotReplies.clear();
}

// ---- Building ------------------------------------------------------------------------------------

void IpSpeakerListWidget::InitButtonBar()
{
    const IpSpeakerRules::Privileges privileges = IpSpeakerRules::CurrentPrivileges();
    m_buttonBar = new BorvButtonBar(this);
    m_addBtn = new BorvButton(m_buttonBar);
    connect(m_addBtn, &QAbstractButton::clicked, this, &IpSpeakerListWidget::SlotAdd);
    m_buttonBar->AddButton(m_addBtn);
    m_deleteBtn = new BorvButton(m_buttonBar);
    connect(m_deleteBtn, &QAbstractButton::clicked, this, &IpSpeakerListWidget::SlotDelete);
    m_buttonBar->AddButton(m_deleteBtn);
    m_editBtn = new BorvButton(m_buttonBar);
    connect(m_editBtn, &QAbstractButton::clicked, this, &IpSpeakerListWidget::SlotEdit);
    m_buttonBar->AddButton(m_editBtn);
    m_enableMenu = new BorvMenuButton(m_buttonBar);
    m_enableEntry = new QPushButton;
    m_disableEntry = new QPushButton;
    connect(m_enableEntry, &QAbstractButton::clicked, this, &IpSpeakerListWidget::SlotEnable);
    connect(m_disableEntry, &QAbstractButton::clicked, this, &IpSpeakerListWidget::SlotDisable);
    m_enableMenu->UpdateBtnList({m_enableEntry, m_disableEntry});
    m_buttonBar->AddButton(m_enableMenu);
    // A first state from the privileges alone, before there is a selection. SlotUpdateBtnStatus
    // later sets the other buttons from the selected rows too, but leaves m_addBtn as it is set
    // here.
    m_addBtn->setEnabled(privileges.addDelete);
    m_deleteBtn->setEnabled(privileges.addDelete);
    m_editBtn->setEnabled(privileges.edit);
    m_enableMenu->setEnabled(privileges.enable);
}

void IpSpeakerListWidget::InitListArea()
{
    // The list and its hint are made in the widget that holds them: moved there later, each
    // would be styled again.
    auto *area = new QWidget(this);
    m_stack = new QStackedLayout(area);
    m_category = new BorvCategory(area, CATEG_ONE_LAYER);
    m_category->SetWebApiStore(m_store);
    m_category->SetDelegate(this);
    m_category->SetCountMethod(QStringLiteral("CountByCategory"));
    m_category->SetCurrentCateg(QString::fromLatin1(IpSpeakerRules::kStatusCateg));
    // The "Enum" request carries no category filter: it goes beside the counts, not after them.
    m_category->SetCheckTotalCount(false);
    // Each load starts with no counts and no parked list, so records left waiting by an earlier
    // load cannot be shown with the new counts.
    connect(m_category, &BorvCategory::SigBeforeLoad, this, [this] {
        m_countsIn = false;
        m_listWaits = false;
        m_waitingRecords.clear();
    });
    // If the list came in first, it is played through SlotLoad again now that m_countsIn lets it
    // pass. The records are swapped out first, which leaves nothing parked behind.
    connect(m_category, &BorvCategory::SigCountsApplied, this, [this] {
        m_countsIn = true;
        if (m_listWaits) {
            m_listWaits = false;
            RecordPtrList records;
            records.swap(m_waitingRecords);
            SlotLoad(m_store.data(), std::move(records));
        }
    });
    // Counts that failed show nothing of the list, as when the list waited for them.
    connect(m_category, &BorvCategory::SigCountFailed, this, [this] {
        m_listWaits = false;
        m_waitingRecords.clear();
    });

    m_listView = new BorvMultiSelectListView(this);
    m_listView->setObjectName(QStringLiteral("IpSpeakerList"));
    m_model = new QStandardItemModel(this);
    m_delegate = new IpSpeakerListDelegate(this);
    // No frame around the icon area: the placeholders are pale and would sit in a grey box.
    m_delegate->SetIconBorderVisible(false);
    m_listView->setModel(m_model);
    m_listView->SetItemDelegate(m_delegate);
    m_listView->SetPlayBehavior(SLOT(SlotPlay(QModelIndex)), this);
    connect(m_listView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &IpSpeakerListWidget::SlotUpdateBtnStatus);
    // Rows the user chooses while the rows still go in are the choice: the one saved before
    // the fill is no longer made.
    connect(m_listView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // m_choosing is true while this widget changes the selection itself. Without that test the
        // fill's own selecting would wipe the choice it is still restoring.
        if (!m_choosing && IsFilling()) {
            m_fillChosen.clear();
        }
    });
    m_listView->SetDblClickBehavior(SLOT(SlotEdit()), this);
    m_listView->SetExpListBehavior(SLOT(SlotExpandBtnClicked(QModelIndex)), this);
    connect(m_delegate, &BorvListDelegate::SigCursorStyle, m_listView, &BorvListView::SlotCursorStyle);

    m_hint = new BorvHintPanel(area);
    m_hint->SetIcon(ICON_TYPE_EXCLAMATION);
    connect(m_hint, &BorvHintPanel::SigLinkActivated, this, [this](const QString &link) {
        if (link == QLatin1String(IpSpeakerListWidgetFile::kAddLink)) {
            SlotAdd();
        }
    });

    m_page = new BorvCategoryPage(m_category, false, false, true);
    m_page->SetButtonBarVisible(false);
    m_page->ShowEmptyStyle(false);
    // Whichever page button was clicked, the list is refreshed; the mask goes up here and comes
    // off when the load ends.
    connect(m_page, &BorvCategoryPage::SigPageBtnClicked, this, [this](PAGEBAR_BUTTON) {
        m_category->Refresh();
        emit SigMaskAll();
    });
    m_page->SetGridWidget(m_listView);
    m_category->SetContentWidget(m_page);
    m_stack->addWidget(m_category);
    m_stack->addWidget(m_hint);
    m_stack->setCurrentWidget(m_category);
}

void IpSpeakerListWidget::InitContextMenu()
{
    // The entries are paired with the button bar's own buttons and menu entries, whose enabled
    // states SlotUpdateBtnStatus sets.
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_edit, m_editBtn);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_enable, m_enableEntry);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_disable, m_disableEntry);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_delete, m_deleteBtn);
}

void IpSpeakerListWidget::RetranslateUi()
{
    m_addBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_add));
    m_deleteBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    m_editBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_edit));
    m_enableMenu->setText(StrTable::LoadStr(StrTable::vtry_common_common_enable));
    m_enableEntry->setText(StrTable::LoadStr(StrTable::vtry_common_common_enable));
    m_disableEntry->setText(StrTable::LoadStr(StrTable::vtry_common_common_disable));
    m_category->RetranslateUi();
    m_page->RetranslateUi();
    m_listView->RetranslateUi();
    // The hint's text depends on the state of the load, so it is worked out again instead of being
    // set here.
    UpdateHint();
}

QString IpSpeakerListWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_IP_SPEAKER, QStringLiteral("ipspeaker_settings"));
}

// ---- Category frame ------------------------------------------------------------------------------

BorvWebApiStoreCallback *IpSpeakerListWidget::CreateLoadCallback()
{
    // No callback is needed, since results arrive through the store's SigLoad.
    return nullptr;
}

Json::Value IpSpeakerListWidget::GetFilterParams(const Json::Value &)
{
    // An empty filter: the server sends speakers of all entries, and SetItemData drops those that
    // do not belong to the current one.
    return Json::Value();
}

Json::Value IpSpeakerListWidget::GetJsonCategRule()
{
    return IpSpeakerRules::GetJsonCategRule();
}

Json::Value IpSpeakerListWidget::CreateEmptyCateg()
{
    return IpSpeakerRules::CreateEmptyCateg();
}

BorvCategoryDelegate::CompareFn IpSpeakerListWidget::GetCompareFunc()
{
    return &IpSpeakerListWidgetFile::StatusCategCompare;
}

// ---- Loading -------------------------------------------------------------------------------------

void IpSpeakerListWidget::SlotLoad(const BorvWebApiStore *store, RecordPtrList Records)
{
    // The current entry and the total count used below belong to the category, so a list that is
    // faster than the counts is parked. A second early list takes the place of the first, which is
    // freed with `Records` on return.
    if (!m_countsIn) {
        m_listWaits = true;
        m_waitingRecords.swap(Records);
        return;
    }
    // A failed load (no reply kept) changes no row.
    m_loadFailed = store && Records.isEmpty() && store->GetWebResponse().isNull();
    const ListReplyCut cut = store ? store->GetListCut() : ListReplyCut();
    // A refusal is treated as one kind of failure, so m_loadFailed is true for it as well.
    m_loadRefused = m_loadFailed && cut.GetState() == ListReplyCut::Refused;
    if (m_loadFailed) {
        VTRY_LOG(LOG_CATEG_IPSPEAKER, LOG_LEVEL_ERROR, "Load IP speaker list failed.");
        // A refused list empties the rows. Another failure keeps them and shows a message box, but
        // not before the first good load: until then UpdateHint puts the error in the list's
        // place.
        if (m_loadRefused) {
            ShowRefused();
        } else if (m_everLoaded) {
            ShowMessage(BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system),
                                                  ICON_TYPE_NONE, MSG_BTNS_OK));
        }
        UpdateHint();
        setUpdatesEnabled(true);
        emit SigUnmaskAll();
        return;
    }
    m_everLoaded = true;
    m_fillCut = cut;
    // The entry is a number kept as a string; a missing or unreadable one becomes 0.
    const int entry = QString::fromStdString(JsonIn(m_category->GetCurrentEntry(), "entry", "0")).toInt();
    // In-place updating needs the same entry, a finished fill and as many records as rows. With an
    // entry that takes 4 of 10 records, 10 differs from 4 and each refresh rebuilds.
    if (entry != m_loadedEntry || IsFilling() || Records.size() != m_model->rowCount()) {
        // The same entry's rows shown again (a refresh) stay on the screen until the new ones
        // are all in; another entry's first rows show at once.
        const bool hold = entry == m_loadedEntry && m_model->rowCount() > 0;
        // Set before the rebuild, because SetItemData filters the records by it.
        m_loadedEntry = entry;
        emit SigMaskAll();
        RebuildModel(Records, hold);
        return;  // the fill ends the load
    }
    m_listView->BackupSelection(IPSPK_ROLE_ID);
    for (const QSharedPointer<Record> &record : qAsConst(Records)) {
        QStandardItem *item = m_itemById.value(JsonIn(record->data, "id", 0));
        // The count can match while the speakers differ, as when one was deleted and another
        // added. An id without a row shows this, and the whole list is built anew with the old
        // rows held on the screen.
        if (!item) {
            RebuildModel(Records, true);
            return;
        }
        SetItemData(item, record->data);
    }
    m_choosing = true;
    m_listView->RestoreSelection();
    // Done after RestoreSelection, so that a speaker asked for by ManualSelect wins over the old
    // selection. It is cleared once found and otherwise waits for a later load.
    if (m_pendingSelect != 0 && m_itemById.contains(m_pendingSelect)) {
        m_listView->setCurrentIndex(m_itemById.value(m_pendingSelect)->index());
        m_pendingSelect = 0;
    }
    m_choosing = false;
    ShowRows();
    setUpdatesEnabled(true);
    emit SigUnmaskAll();
}

// The common end of an update, of a fill and of the first step of a fill that is not held. The
// buttons are worked out again even if the selection is the same, since a selected row's status
// may have changed.
void IpSpeakerListWidget::ShowRows()
{
    SlotUpdateBtnStatus();
    UpdateHint();
    m_page->UpdatePageCount(m_model->rowCount());
    m_page->ShowListCut(m_fillCut, m_model->rowCount());
    m_page->ShowEmptyStyle(m_model->rowCount() == 0);
}

void IpSpeakerListWidget::ShowRefused()
{
    // None of the server's list is shown, and the note above the list (or the list's place,
    // before any was shown) says why.
    m_loadFailed = true;
    m_loadRefused = true;
    // Stopped before the rows go, so that no later turn puts rows of the old records back.
    StopFill();
    // Removing the rows deletes their items; the pointers in m_itemById are dead from here on and
    // are dropped at once.
    m_model->removeRows(0, m_model->rowCount());
    m_itemById.clear();
    m_fillCut = ListReplyCut::RefusedList();
    m_page->UpdatePageCount(0);
    m_page->ShowListCut(ListReplyCut::RefusedList(), 0);
    SlotUpdateBtnStatus();
    UpdateHint();
}

void IpSpeakerListWidget::RebuildModel(const RecordPtrList &records, bool hold)
{
    const bool wasFilling = IsFilling();
    // Selection and scroll position are saved only from a complete list. Rows half filled in would
    // give a partial choice and a place that means nothing.
    if (!wasFilling) {
        m_fillChosen.clear();
        for (const IpSpeakerRules::Row &row : SelectedRows()) {
            m_fillChosen.insert(row.id);
        }
        m_fillScroll = m_listView->verticalScrollBar()->value();
    }
    // An older fill still going in gives way; what it was to choose, and the place it was to
    // come back to, stay those saved before it.
    hold = hold || (wasFilling && m_fillHeld);
    StopFill();
    // Removing selected rows changes the selection; the flag marks this as the widget's own doing,
    // so the choice just saved is not cleared.
    m_choosing = true;
    m_model->removeRows(0, m_model->rowCount());
    m_choosing = false;
    m_itemById.clear();
    m_itemById.reserve(records.size());
    // The list is kept as a member because later turns read from it after this call has returned.
    m_fillRecords = records;
    m_turns->Start(m_fillRecords.size());
    // With no records there is nothing to wait for, so the view is not held.
    m_fillHeld = hold && !records.isEmpty();
    if (m_fillHeld) {
        m_listView->setUpdatesEnabled(false);
    }
    // The first step runs at once, so the list is not left empty until the next turn of the event
    // loop.
    SlotFillStep();
}

void IpSpeakerListWidget::SlotFillStep()
{
    // A position in m_fillRecords, not a row number: records of other entries are passed over, so
    // the rows may be fewer.
    int next = m_turns->Next();
    const bool first = next == 0;
    // Filled before they go in, and put in together: a row inserted alone is laid out alone. A
    // turn is kFillStepRows rows made, records that make none aside.
    QList<QStandardItem *> items;
    items.reserve(qMin(kFillStepRows, m_fillRecords.size() - next));
    // Counts rows made, not records read. With a step of 3, and one of the next four records
    // belonging to another entry, four records are read, three rows are made and `next` moves on
    // by 4.
    while (next < m_fillRecords.size() && items.size() < kFillStepRows) {
        const QSharedPointer<Record> &record = m_fillRecords.at(next++);
        auto *item = new QStandardItem;
        if (SetItemData(item, record->data)) {
            items.append(item);
        } else {
            // Nothing else points to the item: SetItemData returns false before it enters it in
            // m_itemById.
            delete item;
        }
    }
    // The new position is stored before the rows go in, and IsFilling below compares it with the
    // number of records.
    m_turns->NextTurn(next);
    // From here the model owns the items.
    m_model->invisibleRootItem()->appendRows(items);
    m_choosing = true;
    if (!m_fillChosen.isEmpty()) {
        for (QStandardItem *item : qAsConst(items)) {
            if (m_fillChosen.contains(item->data(IPSPK_ROLE_ID).toInt())) {
                // Adds to the selection without clearing it, so several chosen rows can come back
                // over several steps.
                m_listView->selectionModel()->select(item->index(), QItemSelectionModel::Select);
            }
        }
    }
    if (m_pendingSelect != 0 && m_itemById.contains(m_pendingSelect)) {
        m_listView->setCurrentIndex(m_itemById.value(m_pendingSelect)->index());
        m_pendingSelect = 0;
        // The speaker asked for replaces the saved choice; otherwise later steps would select the
        // old rows beside it.
        m_fillChosen.clear();
    }
    // With nothing to choose, the first row is the current one from the first rows on.
    if (first && m_fillChosen.isEmpty() && !m_listView->selectionModel()->hasSelection() &&
        m_model->rowCount() > 0) {
        m_listView->setCurrentIndex(m_model->index(0, 0));
    }
    m_choosing = false;
    if (!IsFilling()) {
        FinishFill();
        return;
    }
    // A fill that is not held shows its first rows now and lets the user work while the others go
    // in. A held one shows nothing until FinishFill.
    if (first && !m_fillHeld) {
        ShowRows();
        setUpdatesEnabled(true);
        emit SigUnmaskAll();
    }
}

bool IpSpeakerListWidget::IsFilling() const
{
    // With 500 records and the next at 200 the fill is under way; at 500 it is over.
    return m_turns && m_turns->Next() < m_turns->Count();
}

// Ends a fill whether or not it is complete. m_fillChosen and m_fillScroll are left alone, because
// RebuildModel calls this after saving them and FinishFill still needs them. A second call does no
// harm to the view, as m_fillHeld is false by then.
void IpSpeakerListWidget::StopFill()
{
    m_turns->Stop();
    m_fillRecords.clear();
    if (m_fillHeld) {
        m_fillHeld = false;
        m_listView->setUpdatesEnabled(true);
    }
}

void IpSpeakerListWidget::FinishFill()
{
    // Read first, since StopFill resets it.
    const bool held = m_fillHeld;
    StopFill();
    m_choosing = true;
    // The saved rows may all have gone from the server's list; the first row then becomes the
    // current one.
    if (!m_listView->selectionModel()->hasSelection() && m_model->rowCount() > 0) {
        m_listView->setCurrentIndex(m_model->index(0, 0));
    }
    m_choosing = false;
    m_fillChosen.clear();
    if (held) {
        // The rows laid out, the place the user had comes back.
        m_listView->doItemsLayout();
        // A scroll bar limits its value to its range, so this has to follow the layout. In a list
        // that has become shorter the position ends at the new maximum.
        m_listView->verticalScrollBar()->setValue(m_fillScroll);
    }
    ShowRows();
    setUpdatesEnabled(true);
    emit SigUnmaskAll();
}

bool IpSpeakerListWidget::SetItemData(QStandardItem *item, const Json::Value &record)
{
    // Tested first, so that a large list does not write each record out as JSON when the level is
    // off.
    if (VTRY_LOG_ENABLED(LOG_CATEG_IPSPEAKER, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_IPSPEAKER, LOG_LEVEL_DEBUG, "jsonData:[%s]",
                 VTRYJson::Write(IpSpeakerRules::RecordForLog(record), false).c_str());
    }
    // The record's members found once; each role is then a hash lookup.
    const JsonMemberIndex members(record);
    // -1 turns the filter off. A record of another entry is turned down before the item or the map
    // is touched, which SlotFillStep relies on when it deletes the item.
    if (m_loadedEntry != -1 && IpSpeakerRules::EntryOf(members) != m_loadedEntry) {
        return false;
    }
    IpSpeakerRules::FillItem(item, members);
    const int id = JsonIn(members, "id", 0);
    const int cameraId = JsonIn(members, "pairedCamId", 0);
    // The condition on the row matches the one under which IconKindOf looks at the camera, so no
    // picture is asked for a row that would not show it.
    if (JsonIn(members, "status", 0) == 0 && JsonIn(members, "pairedCamEnabled", false) && cameraId > 0) {
        // A speaker is in the queue, being fetched or being decoded; in each case a picture is
        // already on its way, and frequent refreshes do not pile up requests.
        if (!m_snapshotReplies.contains(id) && !m_snapshotQueued.contains(id) &&
            !m_snapshotDecoding.contains(id)) {
            // Asked on the next turns of the event loop, a few at a time: a step of the fill
            // puts hundreds of rows in, and each request costs as much as several rows.
            m_snapshotQueued.insert(id);
            m_snapshotQueue.append({id, JsonIn(members, "ownerCrvId", 0), cameraId});
            m_snapshotTimer->start();
        }
    } else {
        // Drops the old picture, so that it does not come back when the row later shows its camera
        // again.
        item->setData(QPixmap(), IPSPK_ROLE_SNAPSHOT);
    }
    m_itemById.insert(id, item);
    return true;
}

// Sends snapshot requests from the front of the queue, bounded by how many go out per turn and how
// many run at once. The queue is checked again here because rows may have gone since they were
// queued.
void IpSpeakerListWidget::SlotSnapshotStep()
{
    int sent = 0;
    while (!m_snapshotQueue.isEmpty() && sent < kSnapshotsPerStep &&
           GetSnapshotsRunning() < kSnapshotsRunning) {
        const SnapshotAsk ask = m_snapshotQueue.takeFirst();
        // Taken out of the set together with the queue entry, or SetItemData would never queue
        // this speaker again.
        m_snapshotQueued.remove(ask.id);
        if (!m_itemById.contains(ask.id) || m_snapshotReplies.contains(ask.id) ||
            m_snapshotDecoding.contains(ask.id)) {
            continue;  // the row has gone, or its picture is on the way
        }
        ++sent;
        QNetworkReply *reply = SnapShotUtils::GetSnapshotReply(ask.crvId, ask.cameraId, kMaxSnapshotBytes);
        // No request could be made: the row keeps what it shows, and a later update of the row may
        // queue it again.
        if (!reply) {
            continue;
        }
        connect(reply, &QNetworkReply::finished, this, &IpSpeakerListWidget::SlotLoadSnapshot);
        m_snapshotReplies.insert(ask.id, reply);
    }
    // The next go out as the running ones end.
    if (m_snapshotQueue.isEmpty() || GetSnapshotsRunning() >= kSnapshotsRunning) {
        m_snapshotTimer->stop();
    }
}

void IpSpeakerListWidget::SlotLoadSnapshot()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply) {
        return;
    }
    const int id = m_snapshotReplies.key(reply, 0);
    // key() gives 0 both for an unknown reply and for a speaker with id 0, so the map is asked
    // too. A reply that is not listed is just disposed of.
    if (id == 0 && !m_snapshotReplies.contains(0)) {
        reply->deleteLater();
        return;
    }
    m_snapshotReplies.remove(id);
    // A failed or oversized reply is dropped, and the row keeps the picture it has.
    if (reply->error() == QNetworkReply::NoError && reply->bytesAvailable() <= kMaxSnapshotBytes) {
        // Read at the row's size on a pool thread; the row, if it is still listed, takes it here.
        const Skin *skin = GetSkinInstance();
        const QSize thumbnail(skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::SNAPSHOT_WIDTH),
                              skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::SNAPSHOT_HEIGHT));
        const QByteArray bytes = reply->read(kMaxSnapshotBytes);
        // Marked before the decoding starts, as the reply has already left m_snapshotReplies and
        // the speaker would otherwise count as idle.
        m_snapshotDecoding.insert(id);
        QPointer<IpSpeakerListWidget> self(this);
        // The pool thread copies the QPointer but does not use the widget. The result is posted to
        // the application object, which outlives the widget, and the pointer is tested there on
        // the GUI thread.
        QThreadPool::globalInstance()->start([self, id, bytes, thumbnail] {
            QImage image;
            // A picture that cannot be decoded leaves `image` null. It is posted all the same, so
            // that SetSnapshot takes the id out of m_snapshotDecoding.
            BoundedImage::DecodeScaled(bytes, BoundedImage::kDefaultMaxPixels, thumbnail, image);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, id, image] {
                    if (self) {
                        self->SetSnapshot(id, image);
                    }
                },
                Qt::QueuedConnection);
        });
    }
    reply->deleteLater();
    // A finished request may have made room for the next one, even when this reply was of no use.
    if (!m_snapshotQueue.isEmpty()) {
        m_snapshotTimer->start();
    }
}

// Runs on the GUI thread, where a QPixmap may be made. The row is found by id and not by a kept
// pointer, since the model may have been rebuilt during the decoding.
void IpSpeakerListWidget::SetSnapshot(int id, const QImage &image)
{
    // Removed whatever the result; an id left here would block further snapshots of this speaker.
    m_snapshotDecoding.remove(id);
    QStandardItem *item = m_itemById.value(id);
    if (!image.isNull() && item) {
        const QPixmap pixmap = QPixmap::fromImage(image);
        if (!pixmap.isNull()) {
            item->setData(pixmap, IPSPK_ROLE_SNAPSHOT);
        }
    }
    if (!m_snapshotQueue.isEmpty()) {
        m_snapshotTimer->start();
    }
}

// Selects a speaker now if its entry is the one shown, where an id without a row is ignored. For
// another entry the id is kept in m_pendingSelect, and the load started here selects it when its
// row goes in.
void IpSpeakerListWidget::ManualSelect(int id, const QString &entry)
{
    const QString current = QString::fromStdString(JsonIn(m_category->GetCurrentEntry(), "entry", ""));
    if (current == entry) {
        if (m_itemById.contains(id)) {
            m_listView->setCurrentIndex(m_itemById.value(id)->index());
            SlotUpdateBtnStatus();
        }
        return;
    }
    m_pendingSelect = id;
    // Set before the load, which is to open this entry.
    m_category->SetPreSelectedEntryId(entry);
    m_category->Load(false, false);
}

void IpSpeakerListWidget::SendVendorModel()
{
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<IpSpeakerListWidget>(this, &IpSpeakerListWidget::VendorModelBack));
    SendWebApi(QString::fromLatin1(IpSpeakerListWidgetFile::kApi), QStringLiteral("EnumVendorModel"), 1, 0,
               Json::Value(), callback);
}

void IpSpeakerListWidget::VendorModelBack(bool success, const Json::Value &data, const Json::Value &,
                                          QSharedPointer<Destructible>)
{
    // On failure the vendor lists stay as they are; the speaker list does not depend on them.
    if (!success) {
        VTRY_LOG(LOG_CATEG_IPSPEAKER, LOG_LEVEL_ERROR, "Load vendor enum failed.");
        return;
    }
    if (VTRY_LOG_ENABLED(LOG_CATEG_IPSPEAKER, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_IPSPEAKER, LOG_LEVEL_DEBUG, "Vendor Enum: %s",
                 VTRYJson::Write(data, false).c_str());
    }
    for (const QPair<QString, QString> &pair : IpSpeakerRules::ReadVendorModels(data)) {
        // The pairs add up, so a second request would list each one twice. m_vendors takes just
        // the first half of a pair.
        m_vendorModels.append(pair);
        m_vendors.insert(pair.first);
    }
}

QString IpSpeakerListWidget::HintTextFor(bool mayAdd)
{
    // Without the right to add, the text has no link to click.
    if (!mayAdd) {
        return StrTable::LoadStr(StrTable::action_rule_no_avaliable_device);
    }
    return FillHyperText(StrTable::LoadStr(StrTable::ip_speaker_ip_speaker_no_device_tip),
                         QString::fromLatin1(IpSpeakerListWidgetFile::kAddLink),
                         GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR).name(),
                         QStringLiteral("{0}"), QStringLiteral("{1}"), 1);
}

void IpSpeakerListWidget::UpdateHint()
{
    m_hint->SetText(HintTextFor(IpSpeakerRules::CurrentPrivileges().addDelete));
    // Before the first good load the error stands in for the usual text, with the refusal's own
    // note if the list was refused.
    if (!m_everLoaded && m_loadFailed) {
        m_hint->SetText(m_loadRefused ? ListReplyCut::RefusedList().Note(0)
                                      : StrTable::LoadStr(StrTable::vtry_common_error_system));
    }
    // After a load the category's total decides, not the number of rows: an empty entry leaves the
    // category visible as long as other entries have speakers. Before it, only a failure brings up
    // the hint.
    const bool none = m_everLoaded ? m_category->GetTotalCount() == 0 : m_loadFailed;
    // The cast gives both branches one pointer type, which the conditional operator needs.
    m_stack->setCurrentWidget(none ? static_cast<QWidget *>(m_hint) : m_category);
}

bool IpSpeakerListWidget::IsHintShown() const
{
    return m_stack->currentWidget() == m_hint;
}

QString IpSpeakerListWidget::GetHintText() const
{
    return m_hint->GetText();
}

void IpSpeakerListWidget::SlotWebsocketUpdate(WEBSOCKET_MSG_CMD cmd, Json::Value)
{
    // The message's content is not used; the whole list is asked for again.
    if (cmd == WS_CMD_IP_SPEAKER_UPDATE) {
        m_category->Refresh();
    }
}

// ---- Selection and buttons -----------------------------------------------------------------------

QModelIndexList IpSpeakerListWidget::SelectedIndexes() const
{
    QModelIndexList valid;
    // Qt gives these in no fixed order, so the first one need not be the topmost row.
    for (const QModelIndex &index : m_listView->selectionModel()->selectedIndexes()) {
        if (index.isValid()) {
            valid.append(index);
        }
    }
    return valid;
}

QList<IpSpeakerRules::Row> IpSpeakerListWidget::SelectedRows() const
{
    QList<IpSpeakerRules::Row> rows;
    for (const QModelIndex &index : SelectedIndexes()) {
        rows.append(IpSpeakerRules::RowOf(index));
    }
    return rows;
}

QList<int> IpSpeakerListWidget::GetSelectedIds() const
{
    QList<int> ids;
    for (const IpSpeakerRules::Row &row : SelectedRows()) {
        ids.append(row.id);
    }
    return ids;
}

QModelIndex IpSpeakerListWidget::IndexOfId(int id) const
{
    QStandardItem *item = m_itemById.value(id);
    return item ? item->index() : QModelIndex();
}

// Selects only among rows already in the list and returns false for others; unlike ManualSelect it
// starts no load.
bool IpSpeakerListWidget::SelectSpeaker(int id)
{
    const QModelIndex index = IndexOfId(id);
    if (!index.isValid()) {
        return false;
    }
    m_listView->setCurrentIndex(index);
    return true;
}

void IpSpeakerListWidget::SlotUpdateBtnStatus()
{
    const IpSpeakerRules::ButtonStates states =
        IpSpeakerRules::ButtonRule(SelectedRows(), IpSpeakerRules::CurrentPrivileges());
    m_deleteBtn->setEnabled(states.del);
    m_editBtn->setEnabled(states.edit);
    m_enableMenu->setEnabled(states.enableMenu);
    m_enableEntry->setEnabled(states.enable);
    m_disableEntry->setEnabled(states.disable);
}

Json::Value IpSpeakerListWidget::GetCurRowPageJsonData() const
{
    const QModelIndexList selected = SelectedIndexes();
    return selected.isEmpty() ? Json::Value() : IpSpeakerRules::EditorData(selected.first());
}

// ---- Commands ------------------------------------------------------------------------------------

void IpSpeakerListWidget::ShowMessage(BorvMsgWidget *box)
{
    // A null box leaves the earlier message in place.
    if (box) {
        m_lastMsg = box;
    }
}

BorvMsgWidget *IpSpeakerListWidget::GetLastMessage() const
{
    return m_lastMsg.data();
}

BorvBaseWindow *IpSpeakerListWidget::GetLastEditor() const
{
    return m_lastEditor.data();
}

void IpSpeakerListWidget::SlotAdd()
{
    // Checked here too, because the hint's link calls this without going through the button's
    // enabled state.
    if (!IpSpeakerRules::CurrentPrivileges().addDelete) {
        return;
    }
    auto *window = new IpSpeakerAddWizard(Json::Value());
    connect(window, &IpSpeakerAddWizard::SigSaveSuccess, this, [this] { m_category->Refresh(); });
    m_lastEditor = window;
    OpenModalWin(this, window);
}

void IpSpeakerListWidget::SlotEdit()
{
    const QModelIndexList selected = SelectedIndexes();
    const QList<IpSpeakerRules::Row> rows = SelectedRows();
    // rows.first() below needs at least one row, so IsEditable must refuse an empty selection.
    if (!IpSpeakerRules::IsEditable(rows)) {
        return;
    }
    // Comes before the privilege and button checks, so a double click on such a row explains
    // itself even where the edit button is disabled.
    if (rows.first().status == IPSPK_STATUS_SERVER_DISCONNECTED) {
        ShowMessage(
            BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::ip_speaker_server_disconn_suggestion),
                                      ICON_TYPE_NONE, MSG_BTNS_OK));
        return;
    }
    // A double click reaches this without the button, so the button's state is asked for as well.
    if (!IpSpeakerRules::CurrentPrivileges().edit || !m_editBtn->isEnabled()) {
        return;
    }
    const QModelIndex row = selected.first();
    auto *window = new IpSpeakerListEditorWin(IpSpeakerRules::EditorData(row),
                                              row.data(IPSPK_ROLE_OWNER_CRV_ID).toInt(),
                                              row.data(IPSPK_ROLE_NAME).toString());
    connect(window, &IpSpeakerListEditorWin::SigSaveSuccess, this, [this] { m_category->Refresh(); });
    m_lastEditor = window;
    OpenModalWin(this, window);
}

void IpSpeakerListWidget::SlotEnable()
{
    if (IpSpeakerRules::CurrentPrivileges().enable) {
        DoSendWebApi(QStringLiteral("Enable"));
    }
}

void IpSpeakerListWidget::SlotDisable()
{
    if (IpSpeakerRules::CurrentPrivileges().enable) {
        DoSendWebApi(QStringLiteral("Disable"));
    }
}

void IpSpeakerListWidget::SlotDelete()
{
    if (!IpSpeakerRules::CurrentPrivileges().addDelete) {
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
        this, StrTable::LoadStr(StrTable::vtry_common_confirm_delete), ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box) {
        // The ids are collected when Yes is clicked, from the rows selected at that moment, not
        // when the box opens.
        connect(box, &BorvMsgWidget::SigYesClicked, this, [this] { DoSendWebApi(QStringLiteral("Delete")); });
    }
    ShowMessage(box);
}

void IpSpeakerListWidget::DoSendWebApi(QString strMethod)
{
    Json::Value params(Json::objectValue);
    // ChosenIds gets the method's name along with the rows, so which ids are sent can depend on
    // the command. They travel as one string.
    params["ipSpeakerIds"] = IpSpeakerRules::ChosenIds(strMethod, SelectedRows()).toStdString();
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<IpSpeakerListWidget>(this, &IpSpeakerListWidget::CommandBack));
    SendWebApi(QString::fromLatin1(IpSpeakerListWidgetFile::kApi), strMethod, 1, 0, params, callback);
    // Refreshed at once without waiting for the answer; CommandBack refreshes again when the
    // command has succeeded.
    m_category->Refresh();
}

void IpSpeakerListWidget::CommandBack(bool success, const Json::Value &data, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    if (!success) {
        VTRY_LOG(LOG_CATEG_IPSPEAKER, LOG_LEVEL_ERROR, "SendWebApi Error:%s", VTRYJson::Write(data).c_str());
        m_lastMsg = BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    m_category->Refresh();
}

void IpSpeakerListWidget::SlotPlay(QModelIndex Index)
{
    // The status is read again, because the row may have changed since its play button was
    // painted.
    if (Index.isValid() && Index.data(IPSPK_ROLE_STATUS).toInt() == IPSPK_STATUS_NORMAL) {
        IpSpeakerUtils::OpenSpeakerPreviewWin(this, Index.data(IPSPK_ROLE_ID).toInt());
    }
}

void IpSpeakerListWidget::SlotExpandBtnClicked(QModelIndex Index)
{
    if (!Index.isValid()) {
        return;
    }
    // The open state lives in the row's role, where IsShowExpList and sizeHint read it; the view
    // is then told, as the row's height has changed.
    m_model->setData(Index, !Index.data(IPSPK_ROLE_EXPANDED).toBool(), IPSPK_ROLE_EXPANDED);
    m_listView->UpdateExpList();
}
