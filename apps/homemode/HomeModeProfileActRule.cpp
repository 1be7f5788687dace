/*
 * Shows the action rules of the window's server in a two-column table with a tick for each, and
 * saves which of them the home-mode record lists. A store update for that server starts a rule
 * list request; its reply is kept in m_rules, and UpdateTable joins it with the record's
 * "actrules" text. Row 0 stands for all rules under the id -1, and its tick governs the rows
 * below. m_loaded keeps the ticks as last filled in, keyed by rule id, and both the dirty check
 * and the revert compare against it. A successful save reloads the store, whose update signal then
 * ends the save and refills the table.
 */
#include "apps/homemode/HomeModeProfileActRule.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "apps/actionrule/ActRuleUtils.h"
#include "apps/actionrule/ActRuleWidget.h"
#include "apps/homemode/ProfileActRuleDelegate.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/Privilege.h"
#include "store/GlobalStore.h"
#include "store/HomeModeInfo.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/WidgetUtils.h"
#include "widget/itemview/BorvCheckBoxDelegateHelper.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/BorvMultiSelectTable.h"
#include "widget/mask/BorvDisableMask.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/WindowLookups.h"

namespace HomeModeProfileActRuleFile {
const char kHomeApi[] = "BORV.Vantory.HomeMode";
const char kRuleApi[] = "BORV.Vantory.ActionRule";
constexpr int kStatusMs = 5000;
constexpr int kRowHeight = 66;

// The tick lives in the display role, the same role InitUi gives the delegate for its check box. A
// row without a cell in column 1 counts as not ticked.
bool CellChecked(const QStandardItemModel *model, int row)
{
    const QStandardItem *cell = model->item(row, 1);
    return cell && cell->data(Qt::DisplayRole).toBool();
}
}  // namespace HomeModeProfileActRuleFile

HomeModeProfileActRule::HomeModeProfileActRule(QWidget *parent) : QWidget(parent)
{
    // Must come before the connections below, because it creates m_delegate, which two of them
    // use.
    InitUi();
    if (HomeModeInfo *home = GlobalStore::GetHomeModeInfo()) {
        connect(home, &HomeModeInfo::SigInfoUpdated, this, &HomeModeProfileActRule::SlotUpdateUi);
    }
    connect(m_delegate->GetCheckBoxHelper(), &BorvCheckBoxDelegateHelper::SigToggled, this,
            &HomeModeProfileActRule::SlotUpdateEnableColumn);
    connect(m_delegate, &ProfileActRuleDelegate::SigTextLinkClicked, this,
            &HomeModeProfileActRule::SlotLaunchActRuleApp);
}

HomeModeProfileActRule::~HomeModeProfileActRule()
{
    // An id of 0 means no request is running: the callbacks set it back to 0 when a reply arrives,
    // so only requests still open are aborted.
    for (int id : {m_saveReqId, m_listReqId}) {
        if (id != 0) {
            AbortReq(id);
        }
    }
}

void HomeModeProfileActRule::InitUi()
{
    using namespace HomeModeProfileActRuleFile;
    m_table = new BorvMultiSelectTable(this);
    m_table->setObjectName(QStringLiteral("HomeModeActRuleTable"));
    // The table is the model's parent, so the model goes away with it.
    m_model = new QStandardItemModel(0, 2, m_table);
    m_delegate = new ProfileActRuleDelegate(m_table, m_table);
    m_delegate->SetCheckBoxRole(Qt::DisplayRole);
    m_model->setHeaderData(0, Qt::Horizontal, StrTable::LoadStr(StrTable::action_rule_action_rule), Qt::DisplayRole);
    m_model->setHeaderData(0, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    m_model->setHeaderData(1, Qt::Horizontal, StrTable::LoadStr(StrTable::vtry_common_common_enable), Qt::DisplayRole);
    m_model->setHeaderData(1, Qt::Horizontal, int(BORV_MARKER_CHECKBOX_COLUMN), BORV_ROLE_CHECKBOX_COLUMN);
    m_model->setHeaderData(1, Qt::Horizontal, true, BORV_ROLE_CHECK_ALL_HIDDEN);
    m_table->SetCustomCursorControl(true);
    m_table->setMouseTracking(true);
    // Ticks change through the delegate's check box helper, not through an item editor.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setContextMenuPolicy(Qt::NoContextMenu);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setShowGrid(false);
    m_table->setItemDelegate(m_delegate);
    m_table->setModel(m_model);
    m_table->SetMouseResizable(false);
    m_table->SetColumnStretch(0, 8);
    m_table->SetColumnStretch(1, 2);
    m_table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    new BorvDisableMask(m_table);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_table);
}

// Splits the stored text into ids and reports whether it means all rules. "3,7" gives the parts
// "3" and "7" with all false; "-1" alone sets all. "-1,3" has two parts, so all stays false and
// the parts are matched as plain ids. An empty text gives one empty part, which matches no rule.
QStringList HomeModeProfileActRule::ReadActRules(const QString &text, bool *all)
{
    const QStringList parts = text.split(QLatin1Char(','), Qt::KeepEmptyParts, Qt::CaseSensitive);
    *all = parts.size() == 1 && parts.first() == QLatin1String("-1");
    return parts;
}

// Entries that aren't objects are skipped and don't count towards kMaxRules. A missing or
// non-array "actRule" gives an empty array, so callers can iterate the result without a check.
Json::Value HomeModeProfileActRule::ReadRules(const Json::Value &data)
{
    Json::Value rules(Json::arrayValue);
    const Json::Value &list = VTRYJson::MemberOrNull(data, "actRule");
    if (!list.isArray()) {
        return rules;
    }
    for (Json::ArrayIndex i = 0; i < list.size() && rules.size() < Json::ArrayIndex(kMaxRules); ++i) {
        if (list[i].isObject()) {
            rules.append(list[i]);
        }
    }
    return rules;
}

void HomeModeProfileActRule::SlotUpdateUi(int CrvId)
{
    using namespace HomeModeProfileActRuleFile;
    // The store signals for every server it holds; only the one this window belongs to matters
    // here.
    if (CrvId != GetAppCrvId(this)) {
        return;
    }
    // The success message waits for the reloaded record, not for the save's own reply. This has to
    // run before m_saving is cleared below.
    if (m_bar && m_saving) {
        m_bar->SlotShowSuccess(StrTable::LoadStr(StrTable::vtry_common_setting_applied), kStatusMs);
    }
    m_saving = false;
    // Drop the previous list request before its id is overwritten; otherwise the destructor could
    // no longer abort it.
    if (m_listReqId != 0) {
        AbortReq(m_listReqId);
    }
    Json::Value params(Json::objectValue);
    params["start"] = 0;
    params["limit"] = 0;
    m_listReqId = SendWebApi(QString::fromLatin1(kRuleApi), QStringLiteral("List"), 3, CrvId, params,
                             QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<HomeModeProfileActRule>(
                                 this, &HomeModeProfileActRule::ListCallback)));
}

void HomeModeProfileActRule::ListCallback(bool ok, const Json::Value &data, const Json::Value &,
                                          QSharedPointer<Destructible>)
{
    // Cleared on failure too, so a finished request is not aborted later. After a failure the
    // earlier rules and rows stay as they are.
    m_listReqId = 0;
    if (!ok) {
        VTRY_LOG(LOG_CATEG_HOME_MODE, LOG_LEVEL_ERROR, "Fail to get action list, errmsg: %s",
                 GetErrorMsg(data).toUtf8().constData());
        return;
    }
    m_rules = ReadRules(data);
    UpdateTable();
}

// Takes the same path as a reply from the server, including the reset of m_listReqId.
void HomeModeProfileActRule::ApplyListReply(bool ok, const Json::Value &data)
{
    ListCallback(ok, data, Json::Value(), QSharedPointer<Destructible>());
}

// Rebuilds every row from m_rules and the store's record, so ticks not yet saved are replaced by
// the stored ones. m_loaded is refilled in the same pass and must stay in step with the rows,
// since IsDirty and Revert look ids up in it.
void HomeModeProfileActRule::UpdateTable()
{
    HomeModeInfo *home = GlobalStore::GetHomeModeInfo();
    // Without a store the record is a null value, "actrules" falls back to its default, and no
    // rule is ticked.
    const Json::Value info = home ? home->GetJson(GetAppCrvId(this)) : Json::Value();
    bool all = false;
    const QStringList parts = ReadActRules(QString::fromStdString(JsonIn(info, "actrules", "")), &all);
    m_table->setUpdatesEnabled(false);
    m_model->removeRows(0, m_model->rowCount());
    m_loaded.clear();
    auto *allItem = new QStandardItem(StrTable::LoadStr(StrTable::notification_all_action_rules));
    allItem->setData(-1, PROFILE_ACTRULE_ROLE_ID);
    allItem->setData(0, PROFILE_ACTRULE_ROLE_STATUS);
    auto *allCell = new QStandardItem;
    allCell->setData(all, Qt::DisplayRole);
    // The cell for all rules is never disabled, otherwise the choice could not be taken back.
    allCell->setData(false, BORV_ROLE_CELL_DISABLED);
    m_model->appendRow({allItem, allCell});
    m_loaded.insert(-1, all);
    for (const Json::Value &rule : m_rules) {
        const int id = JsonIn(rule, "ruleId", 0);
        const int type = JsonIn(rule, "ruleType", 0);
        // Whole ids are compared as text, so rule 1 is not ticked by a stored "12".
        const bool enabled = all || parts.contains(QString::number(id));
        auto *item = new QStandardItem(QString::fromStdString(JsonIn(rule, "name", "")));
        item->setData(id, PROFILE_ACTRULE_ROLE_ID);
        item->setData(type, PROFILE_ACTRULE_ROLE_TYPE);
        item->setData(int(ActRuleUtils::GetDispStatus(rule, false)), PROFILE_ACTRULE_ROLE_STATUS);
        item->setData(ActRuleUtils::GetRuleTypeDesc(ACTRULE_RULE_TYPE(type)), PROFILE_ACTRULE_ROLE_TYPE_TEXT);
        auto *cell = new QStandardItem;
        cell->setData(enabled, Qt::DisplayRole);
        // While all rules are chosen, the single rows are ticked but locked.
        cell->setData(all, BORV_ROLE_CELL_DISABLED);
        m_model->appendRow({item, cell});
        m_loaded.insert(id, enabled);
    }
    m_table->setUpdatesEnabled(true);
    // Set on each rebuild, so the table follows the editing privilege as it is at that time.
    m_table->setEnabled(PrivUtils::IsOperAllow(Privilege::PRIV_OPER_EDIT_HOME_MODE));
    m_table->viewport()->update();
}

// Copies the tick of row 0 to all rows below and locks them while it is set. Unticking it clears
// them instead of bringing back earlier ticks: with 3 and 7 ticked, switching all on and off again
// leaves neither.
void HomeModeProfileActRule::SlotUpdateEnableColumn(QModelIndex Index)
{
    if (m_model->rowCount() < 2 || Index.row() != 0 || Index.column() != 1) {
        return;
    }
    const bool all = HomeModeProfileActRuleFile::CellChecked(m_model, 0);
    for (int row = 1; row < m_model->rowCount(); ++row) {
        m_model->item(row, 1)->setData(all, Qt::DisplayRole);
        m_model->item(row, 1)->setData(all, BORV_ROLE_CELL_DISABLED);
    }
    m_table->viewport()->update();
}

// The reverse of ReadActRules: "-1" when row 0 is ticked, else the ticked ids joined by commas,
// such as "3,7", or an empty string when nothing is ticked. Row 0 is left out of the loop, so -1
// never mixes with rule ids.
QString HomeModeProfileActRule::GetActRules() const
{
    using HomeModeProfileActRuleFile::CellChecked;
    const bool all = CellChecked(m_model, 0);
    if (all) {
        return QStringLiteral("-1");
    }
    QStringList ids;
    for (int row = 1; row < m_model->rowCount(); ++row) {
        if (CellChecked(m_model, row)) {
            ids << QString::number(m_model->item(row, 0)->data(PROFILE_ACTRULE_ROLE_ID).toInt());
        }
    }
    return ids.join(QLatin1Char(','));
}

// Compares ticks, not the text to be saved. If all rules were loaded and the user unticks row 0,
// then ticks every rule singly, row 0 still differs and the page is dirty. Before the first fill
// there are no rows, so it is clean.
bool HomeModeProfileActRule::IsDirty()
{
    using HomeModeProfileActRuleFile::CellChecked;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const int id = m_model->item(row, 0)->data(PROFILE_ACTRULE_ROLE_ID).toInt();
        if (CellChecked(m_model, row) != m_loaded.value(id, false)) {
            return true;
        }
    }
    return false;
}

void HomeModeProfileActRule::Revert()
{
    const bool all = m_loaded.value(-1, false);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const int id = m_model->item(row, 0)->data(PROFILE_ACTRULE_ROLE_ID).toInt();
        m_model->item(row, 1)->setData(m_loaded.value(id, false), Qt::DisplayRole);
        // The locks have to be restored with the ticks, because toggling row 0 changes both.
        m_model->item(row, 1)->setData(row == 0 ? false : all, BORV_ROLE_CELL_DISABLED);
    }
}

void HomeModeProfileActRule::Save()
{
    using namespace HomeModeProfileActRuleFile;
    // One save at a time: the flag stays set past a successful reply, until the store's update
    // arrives.
    if (m_saving) {
        return;
    }
    if (!IsDirty()) {
        if (m_bar) {
            m_bar->SlotShowWarning(StrTable::LoadStr(StrTable::vtry_common_setting_nochange), kStatusMs);
        }
        return;
    }
    Json::Value params(Json::objectValue);
    params["save_action_rule"] = true;
    params["actrules"] = GetActRules().toStdString();
    m_saving = true;
    if (m_bar) {
        m_bar->SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_common_saving));
    }
    m_saveReqId = SendWebApi(QString::fromLatin1(kHomeApi), QStringLiteral("SaveSysSetting"), 1, GetAppCrvId(this),
                             params,
                             QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<HomeModeProfileActRule>(
                                 this, &HomeModeProfileActRule::SaveCallback)));
}

void HomeModeProfileActRule::SaveCallback(bool ok, const Json::Value &data, const Json::Value &,
                                          QSharedPointer<Destructible>)
{
    // The request is over either way, so the destructor must not abort it.
    m_saveReqId = 0;
    if (!ok) {
        // The edits stay, and the status line says why (the saving flag goes: no later update
        // of the server reads as this save's success).
        m_saving = false;
        const QString message = GetErrorMsg(data);
        VTRY_LOG(LOG_CATEG_HOME_MODE, LOG_LEVEL_ERROR, "Fail to save, errmsg: %s", message.toUtf8().constData());
        if (m_bar) {
            m_bar->SlotShowWarning(message);
        }
        return;
    }
    // On success m_saving is left set on purpose of the flow: the reload makes the store signal,
    // and SlotUpdateUi then shows the success message and clears the flag.
    if (HomeModeInfo *home = GlobalStore::GetHomeModeInfo()) {
        home->Load(GetAppCrvId(this));
    }
}

void HomeModeProfileActRule::SlotLaunchActRuleApp(const QString &strRuleName)
{
    BorvBaseWindow *window = LaunchApp(APP_ACTION_RULE, GetAppCrvId(this), this);
    // The cast gives null when no window was opened or it is of another type; then no rule is
    // selected. The rule is passed on by its name, not its id.
    if (auto *app = qobject_cast<ActRuleWidget *>(window)) {
        app->DelaySelectListTabRule(strRuleName);
    }
}
