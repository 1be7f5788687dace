/*
 * Builds the frame of a host list tab and runs its load and delete round trips, leaving the rows
 * to the subclass. SlotLoadList masks and sends "Enum"; LoadListBack passes success and failure
 * alike to OnListReply, which has to finish with EndLoad or the mask stays. A delete goes from
 * SlotDelete through the question box to DoSendDeleteWebApi, and its reply through ChangeBack into
 * a new load. InitFrame must run before the other methods, since they use the widgets it makes.
 */
#include "apps/ipspeaker/IpSpeakerHostListTab.h"

#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/itemview/BorvListDelegate.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/label/BorvIconType.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvMsgWidget.h"

namespace IpSpeakerHostListTabFile {

// The link handler in InitFrame compares the whole text, so a hint's link must carry exactly this
// target; IpSpeakerGrpRules::HintTextFor spells the same one out for itself.
const char *const kAddLink = "#Add";

QString JoinIds(const QList<int> &ids)
{
    QStringList texts;
    texts.reserve(ids.size());
    for (int id : ids) {
        texts.append(QString::number(id));
    }
    return texts.join(QLatin1Char(','));
}

}  // namespace IpSpeakerHostListTabFile

// Copies the Family, but its api and deleteKey are bare pointers: the strings must outlive the
// tab, as literals do. No widget is made here; the subclass calls InitFrame with its delegate.
IpSpeakerHostListTab::IpSpeakerHostListTab(const Family &family, QWidget *parent)
    : QWidget(parent), m_family(family)
{
}

void IpSpeakerHostListTab::InitFrame(BorvListDelegate *delegate, bool iconBorder, const QString &listName)
{
    m_buttonBar = new BorvButtonBar(this);
    m_addBtn = new BorvButton(StrTable::LoadStr(StrTable::vtry_common_common_add), m_buttonBar);
    m_deleteBtn = new BorvButton(StrTable::LoadStr(StrTable::vtry_common_common_delete), m_buttonBar);
    m_editBtn = new BorvButton(StrTable::LoadStr(StrTable::vtry_common_common_edit), m_buttonBar);
    // The state at the start, by privilege alone; from then on SlotUpdateBtnStatus sets it by the
    // subclass's rule.
    for (BorvButton *button : {m_addBtn, m_deleteBtn, m_editBtn}) {
        button->setEnabled(PrivUtils::HasMgrPriv());
        m_buttonBar->AddButton(button);
    }
    connect(m_addBtn, &QAbstractButton::clicked, this, &IpSpeakerHostListTab::SlotAdd);
    connect(m_deleteBtn, &QAbstractButton::clicked, this, &IpSpeakerHostListTab::SlotDelete);
    connect(m_editBtn, &QAbstractButton::clicked, this, &IpSpeakerHostListTab::SlotEdit);

    m_listView = new BorvMultiSelectListView(this);
    m_listView->setObjectName(listName);
    m_model = new QStandardItemModel(this);
    delegate->SetIconBorderVisible(iconBorder);
    // Set before the connect to selectionModel() below: setModel gives the view a new selection
    // model, and a connection to an earlier one would report nothing.
    m_listView->setModel(m_model);
    m_listView->SetItemDelegate(delegate);
    // A double click runs the same virtual SlotEdit as the Edit button, so whatever check an edit
    // needs belongs in the subclass's slot.
    m_listView->SetDblClickBehavior(SLOT(SlotEdit()), this);
    connect(m_listView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &IpSpeakerHostListTab::SlotUpdateBtnStatus);
    connect(delegate, &BorvListDelegate::SigCursorStyle, m_listView, &BorvListView::SlotCursorStyle);

    // The list on a category page: an empty list shows the hint in the list's place only, the
    // button bar and the page bar's Refresh stay in sight.
    m_page = new BorvCategoryPage(this, false, false, true);
    m_page->SetGridWidget(m_listView);
    m_page->ShowEmptyStyle(false);
    m_hint = m_page->GetEmptyHint();
    m_hint->SetIcon(ICON_TYPE_EXCLAMATION);
    connect(m_hint, &BorvHintPanel::SigLinkActivated, this, [this](const QString &link) {
        if (link == QLatin1String(IpSpeakerHostListTabFile::kAddLink)) {
            SlotAdd();
        }
    });
    m_pageBar = m_page->GetPageBar();
    m_page->SetPageSize(kPageSize);
    // Which button was clicked is ignored: "Enum" is sent without an offset, so each click fetches
    // the whole list again.
    connect(m_pageBar, &BorvCategoryPageBar::SigPageBtnClicked, this, [this](PAGEBAR_BUTTON) { SlotLoadList(); });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_buttonBar);
    column->addWidget(m_page, 1);
}

void IpSpeakerHostListTab::SetHintText(const QString &text)
{
    m_page->SetEmptyText(text);
}

bool IpSpeakerHostListTab::IsHintShown() const
{
    // Page 0 of the category page's stack is the hint.
    return m_page->GetStackIndex() == 0;
}

QString IpSpeakerHostListTab::GetHintText() const
{
    return m_hint->GetText();
}

QList<int> IpSpeakerHostListTab::GetSelectedIds() const
{
    QList<int> ids;
    for (const QModelIndex &index : m_listView->selectionModel()->selectedIndexes()) {
        // Reads the id from the row's data under the subclass's role; an index without that role
        // would give 0.
        ids.append(index.data(m_family.idRole).toInt());
    }
    return ids;
}

// ---- Loading -------------------------------------------------------------------------------------

void IpSpeakerHostListTab::Refresh()
{
    SlotLoadList();
}

void IpSpeakerHostListTab::SlotLoadList()
{
    emit SigMaskAll();
    // Counted before BeforeLoad and the request, so the count covers loads sent, including those
    // that fail. Calls are not merged: a second one during a load sends a second request.
    ++m_loadCount;
    BeforeLoad();
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<IpSpeakerHostListTab>(this, &IpSpeakerHostListTab::LoadListBack));
    SendWebApi(QString::fromLatin1(m_family.api), QStringLiteral("Enum"), 1, 0, Json::Value(), callback);
}

void IpSpeakerHostListTab::LoadListBack(bool success, const Json::Value &data, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    // The level is asked first so that a long reply is not turned into text when debug lines are
    // off.
    if (VTRY_LOG_ENABLED(LOG_CATEG_IPSPEAKER, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_IPSPEAKER, LOG_LEVEL_DEBUG, "LoadListBack jsonResp:%s", VTRYJson::Write(data).c_str());
    }
    if (!success) {
        VTRY_LOG(LOG_CATEG_IPSPEAKER, LOG_LEVEL_ERROR, "LoadList Failed");
    }
    OnListReply(success, data);
}

void IpSpeakerHostListTab::BeginRows()
{
    // The selection is saved by id before removeRows, which drops it along with the rows; row
    // numbers would not do, as the new list may be ordered otherwise. Painting stays off until
    // EndLoad.
    m_listView->BackupSelection(m_family.idRole);
    m_listView->setUpdatesEnabled(false);
    m_model->removeRows(0, m_model->rowCount());
}

void IpSpeakerHostListTab::ShowRows(int count)
{
    m_page->ShowEmptyStyle(count == 0);
    m_pageBar->UpdatePageCount(count);
    // Called directly because selectionChanged does not fire when the rows change and nothing was
    // or is selected.
    SlotUpdateBtnStatus();
}

// Needed after a failed load too, as SlotLoadList has masked by then. Turning painting on without
// a BeginRows before it does no harm. The page is released as well, since a subclass can reach it
// through ListPage and stop its painting.
void IpSpeakerHostListTab::EndLoad()
{
    emit SigUnmaskAll();
    m_listView->setUpdatesEnabled(true);
    m_page->setUpdatesEnabled(true);
}

// ---- Delete --------------------------------------------------------------------------------------

void IpSpeakerHostListTab::SlotDelete()
{
    // Checked here as well as on the button, because the slot is public and can be called without
    // it. It also keeps the question from being asked about no rows.
    if (!PrivUtils::HasMgrPriv() || GetSelectedIds().isEmpty()) {
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
        this, StrTable::LoadStr(StrTable::vtry_common_confirm_delete), ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box) {
        // Nothing is sent from here: the request waits for Yes, and any other answer leaves list
        // and mask as they are.
        connect(box, &BorvMsgWidget::SigYesClicked, this, &IpSpeakerHostListTab::DoSendDeleteWebApi);
        m_lastMsg = box;
    }
}

void IpSpeakerHostListTab::DoSendDeleteWebApi()
{
    emit SigMaskAll();
    Json::Value params(Json::objectValue);
    // The ids are read when Yes is clicked: rows 4 and 12 selected give "4,12".
    params[m_family.deleteKey] = IpSpeakerHostListTabFile::JoinIds(GetSelectedIds()).toStdString();
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<IpSpeakerHostListTab>(this, &IpSpeakerHostListTab::DeleteBack));
    SendWebApi(QString::fromLatin1(m_family.api), QStringLiteral("Delete"), 1, 0, params, callback);
}

void IpSpeakerHostListTab::DeleteBack(bool success, const Json::Value &data, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    ChangeBack(success, data, "Delete Back: ", LOG_LEVEL_ERROR, "Delete Failed");
}

void IpSpeakerHostListTab::ChangeBack(bool success, const Json::Value &data, const char *backLine, int failLevel,
                                      const char *failLine)
{
    if (VTRY_LOG_ENABLED(LOG_CATEG_IPSPEAKER, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_IPSPEAKER, LOG_LEVEL_DEBUG, "%sjsonResp:%s", backLine, VTRYJson::Write(data).c_str());
    }
    if (!success) {
        emit SigUnmaskAll();
        // The level comes in as a plain int and is cast back. The line goes through "%s", so a
        // percent sign in it is not taken as a format.
        VTRY_LOG(LOG_CATEG_IPSPEAKER, LOG_LEVEL(failLevel), "%s", failLine);
        m_lastMsg = BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
    }
    // On success no unmask comes before this: the load masks again, and the SigUnmaskAll of its
    // EndLoad ends both. After a refusal the mask returns for the time of the load.
    SlotLoadList();
}

QWidget *IpSpeakerHostListTab::ListPage() const
{
    return m_page;
}
