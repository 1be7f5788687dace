/*
 * Shows the server's rules one page at a time and sends the changes the user makes to them.
 * SlotSendListWebApi asks for a page, ListCallback notes whether the reply was cut or refused, and
 * ApplyListReply rebuilds the rows. Delete, enable and disable send the action ids of the selected
 * rows and end in a new listing, whether they succeed or fail, so the rows show what the server
 * holds. m_listData keeps the last list for the wizard and the editor; an open editor receives
 * each new one through SigUpdateEditorUi.
 */
#include "apps/actionrule/ActRuleListWidget.h"

#include <algorithm>

#include <QItemSelectionModel>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

#include "apps/actionrule/ActRuleDesc.h"
#include "apps/actionrule/ActRuleListDelegate.h"
#include "apps/actionrule/ActRuleUtils.h"
#include "apps/actionrule/ActRuleEditor.h"
#include "apps/actionrule/ActRuleWizard.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/mask/BorvLoadingMask.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/label/ListCutNote.h"
#include "widget/window/WindowLookups.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/itemview/BorvListView.h"

// Travels with a request as its owner object and comes back in the callback. EnableCallback serves
// two methods and reads from it which one failed.
class WebApiMethodHolder : public Destructible
{
public:
    explicit WebApiMethodHolder(const QString &method) : m_method(method) {}
    const QString &GetMethod() const { return m_method; }

private:
    QString m_method;
};

namespace ActRuleListWidgetFile {

const QString kApi = QStringLiteral("BORV.Vantory.ActionRule");
constexpr int kMaxRows = ActRuleListWidget::kMaxRows;

using Member = void (ActRuleListWidget::*)(bool, const Json::Value &, const Json::Value &,
                                           QSharedPointer<Destructible>);

// The version depends on the method: List is called at 3, the others at 1. The owner is optional
// and reaches the member as its last argument.
void Send(ActRuleListWidget *widget, const QString &method, int version, const Json::Value &params,
          Member member, QSharedPointer<Destructible> owner = QSharedPointer<Destructible>())
{
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<ActRuleListWidget>(widget, member));
    SendWebApi(kApi, method, version, GetAppCrvId(widget), params, owner, callback, nullptr,
               BorvWebApi::REDIRECT_NONE, false, false);
}

}  // namespace ActRuleListWidgetFile

// m_listData starts as null, which is what a wizard opened before the first reply would get.
ActRuleListWidget::ActRuleListWidget(QWidget *parent) : QWidget(parent), m_listData(Json::nullValue)
{
    m_buttonBar = new BorvButtonBar(this);
    m_model = new QStandardItemModel(0, 1, this);
    m_mask = new BorvLoadingMask(this, LOADING_MASK_STYLE_DIMMED);
    // The list and its empty state's hint on a category page: an empty list keeps the button bar
    // and the page bar's Refresh. The list paints from the start: under the loading mask the
    // empty list shows until the first reply.
    m_page = new BorvCategoryPage(this, false, false, true);
    m_listView = new BorvListView(m_page);
    m_delegate = new ActRuleListDelegate(m_listView);
    m_page->SetGridWidget(m_listView);
    m_page->ShowEmptyStyle(false);
    m_hintPanel = m_page->GetEmptyHint();
    m_pageBar = m_page->GetPageBar();

    m_addBtn = new BorvButton(m_buttonBar);
    m_deleteBtn = new BorvButton(m_buttonBar);
    m_editBtn = new BorvButton(m_buttonBar);
    m_menuBtn = new BorvMenuButton(m_buttonBar);
    m_enableBtn = new QPushButton;
    m_disableBtn = new QPushButton;
    m_menuBtn->UpdateBtnList({m_enableBtn, m_disableBtn});
    m_buttonBar->AddButton(m_addBtn);
    m_buttonBar->AddButton(m_deleteBtn);
    m_buttonBar->AddButton(m_editBtn);
    m_buttonBar->AddButton(m_menuBtn);

    m_listView->setModel(m_model);
    m_listView->SetItemDelegate(m_delegate);
    m_listView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // SLOT() turns these slots into strings that are looked up at run time. A renamed slot or a
    // changed parameter still compiles, but the click or key then no longer reaches it.
    m_listView->SetSelectedBehavior(SLOT(SlotSelected()), this);
    m_listView->SetExpListBehavior(SLOT(SlotToggleExpList(QModelIndex)), this);
    m_listView->SetDblClickBehavior(SLOT(SlotEdit()), this);
    // No row is selected yet; SlotUpdateBtnStatus enables Edit for an administrator once exactly
    // one is.
    m_editBtn->setEnabled(false);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_edit, SLOT(SlotEdit()), m_editBtn, this);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_enable, SLOT(SlotEnable()), m_enableBtn,
                                   this);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_disable, SLOT(SlotDisable()), m_disableBtn,
                                   this);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_delete, SLOT(SlotDelete()), m_deleteBtn,
                                   this);

    // SlotSendListWebApi uses the same constant for start and limit, so that the page bar and the
    // requests agree on where a page begins.
    m_page->SetPageSize(kPageSize);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_buttonBar);
    m_cutNote = new ListCutNote(this);
    layout->addWidget(m_cutNote);
    layout->addWidget(m_page, 1);

    connect(m_addBtn, &QAbstractButton::clicked, this, &ActRuleListWidget::SlotAdd);
    connect(m_deleteBtn, &QAbstractButton::clicked, this, &ActRuleListWidget::SlotDelete);
    connect(m_editBtn, &QAbstractButton::clicked, this, &ActRuleListWidget::SlotEdit);
    connect(m_enableBtn, &QAbstractButton::clicked, this, &ActRuleListWidget::SlotEnable);
    connect(m_disableBtn, &QAbstractButton::clicked, this, &ActRuleListWidget::SlotDisable);
    // setModel gives the view a new selection model, so this connection has to come after it; made
    // earlier it would miss the selections.
    connect(m_listView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ActRuleListWidget::SlotUpdateBtnStatus);
    connect(m_pageBar, &BorvCategoryPageBar::SigPageBtnClicked, this, &ActRuleListWidget::SlotRefresh);
    connect(m_hintPanel, &BorvHintPanel::SigLinkActivated, this, &ActRuleListWidget::SlotAdd);
}

ActRuleListWidget::~ActRuleListWidget() = default;

void ActRuleListWidget::RetranslateUi()
{
    m_addBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_add));
    m_deleteBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    m_editBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_edit));
    m_menuBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_enable));
    m_enableBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_enable));
    m_disableBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_disable));
    m_hintPanel->SetText(
        ActRuleUtils::ComposeHyperLinkText(StrTable::LoadStr(StrTable::action_rule_list_empty_hint)));
    m_pageBar->RetranslateUi();
    m_listView->RetranslateUi();
}

BorvBaseWindow *ActRuleListWidget::GetLastEditor() const
{
    return m_editor.data();
}

BorvBaseWindow *ActRuleListWidget::GetLastWizard() const
{
    return m_wizard.data();
}

bool ActRuleListWidget::HasData() const
{
    return m_model->rowCount() > 0;
}

// Selects the first rule with exactly this name, case included, and scrolls to it. The old
// selection is cleared first, so an unknown name leaves nothing selected.
void ActRuleListWidget::SelectRule(const QString &name)
{
    QItemSelectionModel *selection = m_listView->selectionModel();
    selection->clearSelection();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row, 0);
        if (index.data(ACTRULE_ROLE_NAME).toString() == name) {
            selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
            m_listView->scrollTo(index, QAbstractItemView::EnsureVisible);
            return;
        }
    }
}

void ActRuleListWidget::MaskView(bool on)
{
    if (on) {
        m_mask->Show(true);
    } else {
        m_mask->Hide();
    }
}

// Works from m_count and from the state of m_cutNote, so ApplyListReply sets both before the call.
// For an administrator it also switches Delete and Edit by the row count, without looking at the
// selection.
void ActRuleListWidget::UpdateEmptyStyle()
{
    if (PrivUtils::IsAdmin()) {
        SetBtnBarEnable(m_count > 0);
    }
    // A refused load's note says why no rule shows: the invitation to add one does not stand
    // beside it.
    const bool refused = m_cutNote->GetCut().GetState() == ListReplyCut::Refused;
    m_page->ShowEmptyStyle(!(m_count > 0 || refused));
}

bool ActRuleListWidget::IsHintShown() const
{
    return m_page->GetStackIndex() == 0;
}

void ActRuleListWidget::SetBtnBarEnable(bool enable)
{
    m_deleteBtn->setEnabled(enable);
    m_editBtn->setEnabled(enable);
}

QString ActRuleListWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_ACTION_RULE, QStringLiteral("action_rule_list"));
}

// The width at which expanded texts wrap. A visible scroll bar is taken off first: a list 400 wide
// with a bar of 10 is measured as 390, from which the content column is derived.
int ActRuleListWidget::ContentWidth() const
{
    const QScrollBar *bar = m_listView->verticalScrollBar();
    const int barWidth = bar && bar->isVisible() ? bar->width() : 0;
    return ActRuleUtils::GetExpListContentWidth(m_listView->width() - barWidth);
}

// Joins the ids of a rule's actions: actions 4 and 7 give "4,7", and an action without an id
// counts as 0. The string serves twice, as the idList of requests and as the key by which a
// selection is found again after a reload.
QString ActRuleListWidget::GetIdList(const Json::Value &rule)
{
    const Json::Value &actions = VTRYJson::MemberOrNull(rule, "actions");
    if (!actions.isArray()) {
        VTRY_LOG(LOG_CATEG_ACTRULE, LOG_LEVEL_NOTICE, "Failed to get id list of action rule.");
        return QString();
    }
    QStringList ids;
    for (const Json::Value &action : actions) {
        ids << QString::number(JsonIn(action, "id", 0));
    }
    return ids.join(QLatin1Char(','));
}

// Builds one row with the roles the delegate reads; the caller owns it until it is inserted into a
// model. A contentWidth of 0 leaves ACTRULE_ROLE_TEXT_HEIGHT unset, and SlotToggleExpList measures
// it when the row is expanded.
QStandardItem *ActRuleListWidget::NewRuleItem(int appCrvId, const Json::Value &rule, int contentWidth)
{
    auto *item = new QStandardItem;
    const auto type = static_cast<ACTRULE_RULE_TYPE>(JsonIn(rule, "ruleType", 0));
    const ACTRULE_DISP_STATUS status = ActRuleUtils::GetDispStatus(rule, false);
    // Only the first characters of a name past what a server stores: a name of megabytes costs
    // its size many times over in the row's texts and their layout.
    const Json::Value *name = VTRYJson::FindMember(rule, "name");
    // Stays empty when the name is missing or is not a string.
    QString nameText;
    if (name && name->isString()) {
        const char *begin = nullptr;
        const char *end = nullptr;
        name->getString(&begin, &end);
        // At most four bytes a character: the cut never reads past the value.
        const size_t bytes = std::min<size_t>(size_t(end - begin), size_t(kMaxNameChars) * 4);
        // The byte cut may split a character, but that one lies past the limit: for a limit of 10,
        // the 40 bytes hold at least 10 whole characters before it, and left() drops the rest.
        nameText = QString::fromUtf8(begin, int(bytes)).left(kMaxNameChars);
    }
    item->setData(nameText, ACTRULE_ROLE_NAME);
    item->setData(static_cast<int>(type), ACTRULE_ROLE_RULE_TYPE);
    item->setData(static_cast<int>(status), ACTRULE_ROLE_DISP_STATUS);
    item->setData(GetIdList(rule), ACTRULE_ROLE_ID_LIST);
    item->setData(ActRuleUtils::GetRuleTypeDesc(type), ACTRULE_ROLE_RULE_TYPE_TEXT);
    item->setData(GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::SECONDARY_TEXT_COLOR),
                  ACTRULE_ROLE_DESC_COLOR);
    item->setData(ActRuleDesc::GetEvtDesc(appCrvId, type, status, rule), ACTRULE_ROLE_EVT_DESC);
    item->setData(ActRuleDesc::GetActDesc(type, status, rule), ACTRULE_ROLE_ACT_DESC);
    item->setData(ActRuleDesc::GetActTypeDesc(status, JsonIn(rule, "actType", 0)),
                  ACTRULE_ROLE_ACT_TYPE_DESC);
    item->setData(JsonIn(rule, "status", 0), ACTRULE_ROLE_STATUS);
    item->setData(QString::fromStdString(JsonIn(rule, "actSchedule", "")), ACTRULE_ROLE_SCHEDULE);
    // Comes last, because the measuring reads the rule type and the descriptions back from the
    // item.
    if (contentWidth > 0) {
        item->setData(ActRuleListDelegate::CalcContentTextHeight(contentWidth, item),
                      ACTRULE_ROLE_TEXT_HEIGHT);
    }
    return item;
}

// A rule can stand for several actions, so each row adds its whole list: rows with "4,7" and "9"
// give "4,7,9". The model has one column, hence one index per selected row.
QString ActRuleListWidget::SelectedIdList() const
{
    QStringList ids;
    for (const QModelIndex &index : m_listView->selectionModel()->selectedIndexes()) {
        ids << index.data(ACTRULE_ROLE_ID_LIST).toString();
    }
    return ids.join(QLatin1Char(','));
}

// Loads once, at the first show, unless ApplyListReply has run before it. The zero timer lets the
// show event finish before the request is built and the mask raised; with this widget as its
// context the call is dropped if the widget is destroyed first.
void ActRuleListWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown) {
        return;
    }
    RetranslateUi();
    QTimer::singleShot(0, this, &ActRuleListWidget::SlotSendListWebApi);
    m_shown = true;
}

void ActRuleListWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only an expanded row's height depends on its texts: those are measured again now, the
    // others when they are expanded.
    const int width = ContentWidth();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStandardItem *item = m_model->item(row);
        if (item->data(ACTRULE_ROLE_EXPANDED).toBool()) {
            item->setData(ActRuleListDelegate::CalcContentTextHeight(width, item), ACTRULE_ROLE_TEXT_HEIGHT);
        } else {
            // An invalid value marks the height as unknown, which SlotToggleExpList checks for. A
            // kept height would belong to the old width and could leave the row too short or too
            // tall.
            item->setData(QVariant(), ACTRULE_ROLE_TEXT_HEIGHT);
        }
    }
}

// The range follows from the page bar: page 0 starts at 0, page 2 at 2 * kPageSize. The mask goes
// up with each listing and comes down in ApplyListReply, whatever the outcome.
void ActRuleListWidget::SlotSendListWebApi()
{
    Json::Value params(Json::objectValue);
    params["start"] = m_pageBar->GetCurrentPage() * kPageSize;
    params["limit"] = kPageSize;
    MaskView(true);
    ActRuleListWidgetFile::Send(this, QStringLiteral("List"), 3, params, &ActRuleListWidget::ListCallback);
}

void ActRuleListWidget::SlotRefresh()
{
    SlotSendListWebApi();
}

// The cut is noted right before ApplyListReply, which reads and resets it. A direct call of
// ApplyListReply therefore works with an empty cut.
void ActRuleListWidget::ListCallback(bool ok, const Json::Value &data, const Json::Value &,
                                     QSharedPointer<Destructible>)
{
    m_loadCut = ListReplyCut::OfDelivering(ok);
    ApplyListReply(ok, data);
}

// Tells how many pixels the list lacks to show each title whole. Titles that need 220 and 190
// pixels in rectangles of 180 fall short by 40 and 10, so the result is 40; it is 0 when all fit
// or there are no rows.
int ActRuleListWidget::TitleShortfall() const
{
    QStyleOptionViewItem option;
    // A height of 1 will do, because just the width of the title rectangle is used.
    option.rect = QRect(0, 0, m_listView->viewport()->width(), 1);
    int shortfall = 0;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row, 0);
        const int need = ActRuleListDelegate::TitleWidth(index, m_listView->font());
        shortfall = qMax(shortfall, need - m_delegate->GetTitleRect(option, index).width());
    }
    return shortfall;
}

// Handles three outcomes. A plain failure keeps the earlier rows and m_listData and empties the
// note; a refused reply counts as an empty list with a note; a good one replaces the rows. All
// three end by telling an open editor and lowering the mask.
void ActRuleListWidget::ApplyListReply(bool ok, const Json::Value &data)
{
    // Rows that arrived before the first show need no load of their own.
    m_shown = true;
    const ListReplyCut cut = m_loadCut;
    // Reset at once, so that this reply's cut is not taken for that of a later one.
    m_loadCut = ListReplyCut();
    const bool refused = !ok && cut.GetState() == ListReplyCut::Refused;
    if (!ok && !refused) {
        VTRY_LOG(LOG_CATEG_ACTRULE, LOG_LEVEL_NOTICE, "Failed to get actrule list.");
        m_cutNote->Show(ListReplyCut(), 0);
    } else {
        // A refused list (more rules than the client reads) shows none of the rows before.
        m_listData = refused ? Json::Value(Json::arrayValue) : VTRYJson::MemberOrNull(data, "actRule");
        // The selection has to be saved before the rows go, since removing them clears it. The id
        // list identifies a rule across the reload even if its row has moved.
        m_listView->BackupSelection(ACTRULE_ROLE_ID_LIST);
        m_listView->setUpdatesEnabled(false);
        m_model->removeRows(0, m_model->rowCount());
        if (m_listData.isArray()) {
            // Entries past kMaxRows get no row, while m_listData still holds them for the wizard
            // and the editor.
            m_count = qMin(static_cast<int>(m_listData.size()), ActRuleListWidgetFile::kMaxRows);
            // A server that sent more than the page asked for, or more than the list keeps, is told.
            m_cutNote->Show(refused ? cut : cut.KeptOf(m_listData.size(), size_t(m_count)), m_count);
            const int appCrvId = GetAppCrvId(this);
            QList<QStandardItem *> items;
            items.reserve(m_count);
            // The rows come collapsed: their text heights are measured when they are expanded.
            for (int i = 0; i < m_count; ++i) {
                items << NewRuleItem(appCrvId, m_listData[static_cast<Json::ArrayIndex>(i)], 0);
            }
            // One insertion: the view lays out once, not once per row.
            auto *root = m_model->invisibleRootItem();
            root->insertRows(0, items);
            // Needs the new rows in place, as the saved selection is looked up among them.
            m_listView->RestoreSelection();
            // Goes before SlotUpdateBtnStatus: this call switches Delete and Edit by the row
            // count, the later one by the selection. In reverse order an administrator would find
            // both enabled with nothing selected.
            UpdateEmptyStyle();
            m_pageBar->UpdatePageCount(refused ? 0 : JsonIn(data, "total", 0));
            SlotUpdateBtnStatus();
        } else {
            m_cutNote->Show(ListReplyCut(), 0);
        }
    }
    // Sent after a failure too, then with the list as it was before.
    emit SigUpdateEditorUi(m_listData);
    MaskView(false);
    m_listView->setUpdatesEnabled(true);
}

// The wizard works from the current list. A successful save leads to a new listing instead of a
// row added here, so the new rule appears as the server reports it.
void ActRuleListWidget::SlotAdd()
{
    auto *wizard = new ActRuleWizard(m_listData);
    m_wizard = wizard;
    connect(wizard, &ActRuleWizard::SigSaveSuccess, this, &ActRuleListWidget::SlotRefresh);
    OpenModalWin(this, wizard);
}

// Double-click and context menu reach this slot as well as the button, so the number of selected
// rows is checked here and not left to the button's state. With none or several selected, no
// editor opens.
void ActRuleListWidget::SlotEdit()
{
    const QModelIndexList rows = m_listView->selectionModel()->selectedIndexes();
    if (rows.size() != 1) {
        VTRY_LOG(LOG_CATEG_ACTRULE, LOG_LEVEL_DEBUG,
                 "Should not open editor when more than one item selected");
        return;
    }
    auto *editor = new ActRuleEditor(m_listData, rows.first().data(ACTRULE_ROLE_NAME).toString());
    m_editor = editor;
    connect(editor, &ActRuleEditor::SigSaveSuccess, this, &ActRuleListWidget::SlotRefresh);
    // Keeps an open editor in step: each reply applied while it is open passes its list on.
    connect(this, &ActRuleListWidget::SigUpdateEditorUi, editor, &ActRuleEditor::SlotUpdateUi);
    OpenModalWin(this, editor);
}

void ActRuleListWidget::SlotDelete()
{
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
        this, StrTable::LoadStr(StrTable::action_rule_delete_confirm), ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &ActRuleListWidget::SlotConfirmDelete);
    }
}

// The selection is read when Yes is clicked, not when the question was asked. The mask raised here
// stays up through the listing that follows the reply.
void ActRuleListWidget::SlotConfirmDelete()
{
    const QString ids = SelectedIdList();
    VTRY_LOG(LOG_CATEG_ACTRULE, LOG_LEVEL_DEBUG, "Send webapi to delete %s action rules.",
             qUtf8Printable(ids));
    Json::Value params(Json::objectValue);
    params["idList"] = ids.toStdString();
    MaskView(true);
    ActRuleListWidgetFile::Send(this, QStringLiteral("Delete"), 1, params,
                                &ActRuleListWidget::DeleteCallback);
}

// Shows the error text of the reply and lists again. The reply to that listing lowers the mask
// raised by the failed request; without the reload the list would stay masked.
void ActRuleListWidget::ShowFailure(const Json::Value &reply)
{
    BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(reply), ICON_TYPE_NONE, MSG_BTNS_OK);
    SlotSendListWebApi();
}

void ActRuleListWidget::DeleteCallback(bool ok, const Json::Value &data, const Json::Value &,
                                       QSharedPointer<Destructible>)
{
    if (ok) {
        SlotSendListWebApi();
        return;
    }
    VTRY_LOG(LOG_CATEG_ACTRULE, LOG_LEVEL_NOTICE, "Failed to delete action rules.");
    // A refusal is told, and the list shows what the server kept.
    ShowFailure(data);
}

void ActRuleListWidget::SlotEnable()
{
    SendEnableWebApi(true);
}

void ActRuleListWidget::SlotDisable()
{
    SendEnableWebApi(false);
}

// Both directions share this path and differ in the method name. The name also travels as the
// owner, because the two requests come back to the same callback.
void ActRuleListWidget::SendEnableWebApi(bool enable)
{
    const QString method = enable ? QStringLiteral("Enable") : QStringLiteral("Disable");
    Json::Value params(Json::objectValue);
    params["idList"] = SelectedIdList().toStdString();
    MaskView(true);
    ActRuleListWidgetFile::Send(this, method, 1, params, &ActRuleListWidget::EnableCallback,
                                QSharedPointer<Destructible>(new WebApiMethodHolder(method)));
}

void ActRuleListWidget::EnableCallback(bool ok, const Json::Value &data, const Json::Value &params,
                                       QSharedPointer<Destructible> owner)
{
    if (ok) {
        SlotSendListWebApi();
        return;
    }
    VTRY_LOG(LOG_CATEG_ACTRULE, LOG_LEVEL_DEBUG, "Failed to enable action rules%s",
             VTRYJson::WriteRedacted(params).c_str());
    // The cast gives null for an empty owner or one of another type, and the log line then names
    // no method.
    const auto *holder = dynamic_cast<const WebApiMethodHolder *>(owner.data());
    VTRY_LOG(LOG_CATEG_ACTRULE, LOG_LEVEL_NOTICE, "Error code = '%d'. (%s)", GetErrorCodeInt(data),
             holder ? qUtf8Printable(holder->GetMethod()) : "");
    ShowFailure(data);
}

void ActRuleListWidget::SlotSelected()
{
    SlotUpdateBtnStatus();
}

// Sets the buttons from the selected rows. Delete needs at least one row and Edit exactly one,
// both for administrators. Enable needs a disabled rule among the rows and Disable one in another
// status, be it normal or invalid: with one disabled and one normal rule both are on, while Edit
// is off.
void ActRuleListWidget::SlotUpdateBtnStatus()
{
    const QModelIndexList rows = m_listView->selectionModel()->selectedIndexes();
    const int n = rows.size();
    if (n == 0) {
        m_deleteBtn->setEnabled(false);
    } else {
        PrivUtils::SetEnableByAdmin(m_deleteBtn, true);
    }
    if (n == 1) {
        PrivUtils::SetEnableByAdmin(m_editBtn, true);
    } else {
        m_editBtn->setEnabled(false);
    }
    m_menuBtn->setEnabled(n > 0);
    bool anyDisabled = false;
    bool anyOther = false;
    for (const QModelIndex &index : rows) {
        if (index.data(ACTRULE_ROLE_DISP_STATUS).toInt() == ACTRULE_DISP_STATUS_DISABLED) {
            anyDisabled = true;
        } else {
            anyOther = true;
        }
    }
    m_enableBtn->setEnabled(anyDisabled);
    m_disableBtn->setEnabled(anyOther);
}

void ActRuleListWidget::SlotToggleExpList(QModelIndex Index)
{
    QStandardItem *item = m_model->itemFromIndex(Index);
    // An invalid index, or one of another model, yields no item.
    if (!item) {
        return;
    }
    const bool expand = !item->data(ACTRULE_ROLE_EXPANDED).toBool();
    // Measured before the row is marked expanded, because sizeHint adds the stored height from
    // then on. A height that is still valid is used again; resizeEvent clears those of collapsed
    // rows.
    if (expand && !item->data(ACTRULE_ROLE_TEXT_HEIGHT).isValid()) {
        item->setData(ActRuleListDelegate::CalcContentTextHeight(ContentWidth(), item),
                      ACTRULE_ROLE_TEXT_HEIGHT);
    }
    item->setData(expand, ACTRULE_ROLE_EXPANDED);
    m_listView->UpdateExpList();
}
