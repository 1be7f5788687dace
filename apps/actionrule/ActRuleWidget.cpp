/*
 * Joins the rule list, history and advanced pages into one tabbed window. The list page is made
 * with the window, while the other two come from callbacks the tab widget runs on demand, so
 * m_history and m_advanced are null until then. The list's SigUpdateEditorUi signal drives both
 * the one-time widening to the row titles and a selection that had to wait for rows. For a nonzero
 * server id the window stays masked until the add-on reply arrives, which is then kept in the
 * object store for GetRecServiceMap to find.
 */
#include "apps/actionrule/ActRuleWidget.h"

#include <QStandardItemModel>
#include <QLayout>
#include <QStackedWidget>

#include "apps/actionrule/ActRuleAdvWidget.h"
#include "apps/actionrule/ActRuleHistWidget.h"
#include "apps/actionrule/ActRuleListWidget.h"
#include "apps/actionrule/RecServiceMap.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppDefs.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/itemview/BorvListView.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvMsgWidget.h"

namespace ActRuleWidgetFile {
// What a window widened for its titles leaves free at the desktop's right edge, as the cascade.
constexpr int kDesktopMargin = 10;
}  // namespace ActRuleWidgetFile

ActRuleWidget::ActRuleWidget(int crvId, ScreenBaseIf *screen)
    : BorvAppWindow(APP_ACTION_RULE, crvId, screen, WINDOW_MARGIN_NORMAL)
{
    FitOpeningToRows();
    m_pTabWidget = new BorvTabWidget(GetContent());
    InitPages();
    RetranslateUi();
    // This connection is made before a delayed selection can add its own, so on the first reply
    // the widening runs before ProcSelectListTabRule drops the connections of this signal.
    connect(m_list, &ActRuleListWidget::SigUpdateEditorUi, this, [this] { FitTitlesOnce(); });
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        connect(signaler, &AppSignaler::SigCamAppListUpdate, m_list, &ActRuleListWidget::SlotRefresh);
    }
    // Server 0 sends no request and gets no mask. RecServiceBack lifts this mask whether the
    // request succeeded or failed.
    if (crvId != 0) {
        SendRecServiceWebApi();
        SlotMask(false);
    }
}

ActRuleWidget::~ActRuleWidget() = default;

QSize ActRuleWidget::GetOpeningSize(const QRect &desktop)
{
    // Asked only when the user gave the window no size of theirs.
    m_fitTitles = true;
    return BorvAppWindow::GetOpeningSize(desktop);
}

// The flag is spent at the first list with rows; an empty list leaves it armed for a later reply.
// Once spent it stays so, even if the window was maximized or needed no widening.
void ActRuleWidget::FitTitlesOnce()
{
    if (!m_fitTitles || !m_list || m_list->GetModel()->rowCount() == 0) {
        return;
    }
    m_fitTitles = false;
    // Applies pending geometry changes before the shortfall is asked for.
    if (layout()) {
        layout()->activate();
    }
    const int shortfall = m_list->TitleShortfall();
    ScreenBaseIf *screen = GetScreen();
    if (shortfall <= 0 || !screen || IsMaximized()) {
        return;
    }
    // The window keeps its place and the cascade's margin from the desktop's right edge.
    const QRect desktop = screen->GetDesktopRect();
    // QRect::right() is left + width - 1, hence the + 1. On a desktop 1920 wide starting at 0, a
    // window at x 200 has 1919 + 1 - 10 - 200 = 1710 of room.
    const int room = desktop.right() + 1 - ActRuleWidgetFile::kDesktopMargin - x();
    const int wanted = qMin(width() + shortfall, room);
    // Widens but does not shrink: width 900 with a shortfall of 120 becomes 1020 if the room
    // allows, while a window already wider than its room keeps its width.
    if (wanted > width()) {
        resize(wanted, height());
    }
}

void ActRuleWidget::InitPages()
{
    QWidget *pages = m_pTabWidget->GetTabWidgetContent();
    m_list = new ActRuleListWidget(pages);
    m_pTabWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The tabs must be added in the order of TAB_INDEX, whose values serve as tab indexes
    // elsewhere. Their titles stay empty until RetranslateUi sets them.
    m_pTabWidget->AddTab(m_list, QString());
    // The history and advanced tabs are built when first shown or asked for: most openings only
    // look at the list. Each loads its own data once built (the history when first shown).
    m_pTabWidget->AddLazyTab([this](QWidget *) { return BuildHistoryTab(); }, QString());
    m_pTabWidget->AddLazyTab([this](QWidget *parent) { return BuildAdvancedTab(parent); }, QString());
    m_pTabWidget->EnableDirtyCheck(true);
    GetContentLayout()->addWidget(m_pTabWidget);
    setMinimumSize(
        GetSkinInstance()->GetSize(SKIN_MODULE::BORV_WINDOW, SKIN_BORV_WINDOW::WINDOW_DEFAULT_SIZE_SMALL));
}

QWidget *ActRuleWidget::BuildHistoryTab()
{
    m_history = new ActRuleHistWidget;
    m_history->RetranslateUi();
    connect(m_history, &ActRuleHistWidget::SigShowListTab, this, &ActRuleWidget::SlotShowListTab);
    return m_history;
}

QWidget *ActRuleWidget::BuildAdvancedTab(QWidget *parent)
{
    m_advanced = new ActRuleAdvWidget(parent);
    m_advanced->RetranslateUi();
    return m_advanced;
}

// GetPage is called for its side effect: it has the tab widget run BuildHistoryTab if that has not
// happened, which sets m_history. Reading the member before that call could give null.
ActRuleHistWidget *ActRuleWidget::GetHistoryTab()
{
    m_pTabWidget->GetPage(TAB_HISTORY);
    return m_history;
}

ActRuleAdvWidget *ActRuleWidget::GetAdvancedTab()
{
    m_pTabWidget->GetPage(TAB_ADVANCED);
    return m_advanced;
}

void ActRuleWidget::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::action_rule_action_rule));
    m_pTabWidget->setTabText(TAB_LIST, StrTable::LoadStr(StrTable::vtry_common_list));
    m_pTabWidget->setTabText(TAB_HISTORY, StrTable::LoadStr(StrTable::action_rule_rule_history));
    m_pTabWidget->setTabText(TAB_ADVANCED, StrTable::LoadStr(StrTable::vtry_common_advanced));
    m_list->RetranslateUi();
    // A tab not built yet takes the texts when it is built.
    if (m_history) {
        m_history->RetranslateUi();
    }
    if (m_advanced) {
        m_advanced->RetranslateUi();
    }
    BorvAppWindow::RetranslateUi();
}

QString ActRuleWidget::GetHelpIndex()
{
    return m_pTabWidget->GetHelpIndex();
}

RecServiceMap *ActRuleWidget::GetRecServiceMap() const
{
    return qobject_cast<RecServiceMap *>(GetStore(QString::fromLatin1(RecServiceMap::StoreName())));
}

void ActRuleWidget::SendRecServiceWebApi()
{
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<ActRuleWidget>(this, &ActRuleWidget::RecServiceBack));
    SendWebApi(QStringLiteral("BORV.Vantory.AddOns"), QStringLiteral("List"), 1, GetCrvId(), Json::Value(),
               QSharedPointer<Destructible>(), callback, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

// Unmasks before looking at the reply, so a failed or malformed one still leaves a usable window,
// only without a map. The map is stored after it has been filled.
void ActRuleWidget::RecServiceBack(bool ok, const Json::Value &data, const Json::Value &,
                                   QSharedPointer<Destructible>)
{
    SlotUnmask();
    if (!ok) {
        VTRY_LOG(LOG_CATEG_ACTRULE, LOG_LEVEL_ERROR, "Failed to list rec addons status");
        return;
    }
    const Json::Value &list = VTRYJson::MemberOrNull(data, "list");
    if (!list.isArray()) {
        VTRY_LOG(LOG_CATEG_ACTRULE, LOG_LEVEL_ERROR, "Wrong jsonResp format");
        return;
    }
    auto *map = new RecServiceMap(this);
    map->Fill(list);
    SetStore(QString::fromLatin1(RecServiceMap::StoreName()), map);
}

// The lambda keeps its own copy of the name for the later reply. It runs once because
// ProcSelectListTabRule drops the connection as its first step.
void ActRuleWidget::DelaySelectListTabRule(const QString &ruleName)
{
    if (m_list->HasData()) {
        ProcSelectListTabRule(ruleName);
        return;
    }
    connect(m_list, &ActRuleListWidget::SigUpdateEditorUi, this,
            [this, ruleName](const Json::Value &) { ProcSelectListTabRule(ruleName); });
}

void ActRuleWidget::ProcSelectListTabRule(const QString &ruleName)
{
    // Ends a pending delayed selection (and the tie of an open editor to the list's replies).
    disconnect(m_list, &ActRuleListWidget::SigUpdateEditorUi, nullptr, nullptr);
    // The advanced tab is current only once it is built.
    if (m_pTabWidget->currentIndex() == TAB_ADVANCED && m_advanced && m_advanced->IsDirty()) {
        BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_CONFIRM_LEAVE);
        if (box) {
            // The edits are undone before the tab changes, since the tab widget has its own dirty
            // check turned on. Without a Yes the request lapses: the delayed connection is already
            // gone.
            connect(box, &BorvMsgWidget::SigYesClicked, this, [this, ruleName] {
                m_advanced->Revert();
                SelectRuleNow(ruleName);
            });
        }
        return;
    }
    SelectRuleNow(ruleName);
}

void ActRuleWidget::SelectRuleNow(const QString &ruleName)
{
    m_pTabWidget->setCurrentIndex(TAB_LIST);
    m_list->SelectRule(ruleName);
}

void ActRuleWidget::SlotShowListTab()
{
    m_pTabWidget->setCurrentIndex(TAB_LIST);
}

void ActRuleWidget::SlotSelectRule(const QString &strRuleName)
{
    SelectRuleNow(strRuleName);
}
