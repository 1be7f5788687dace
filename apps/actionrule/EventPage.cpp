/*
 * Edits the events of a rule and turns them, with the two rule-wide settings, into JSON and back.
 * The content layout is itself the list of field sets: no other container holds them, so counting,
 * walking, exporting and renumbering all read it. The widgets exist only after Init, which Import,
 * ResetContent and AddFieldSetBelow run themselves. Unsaved changes are gathered from both combo
 * boxes, the field sets and one flag for added or deleted sets; CommitChange makes the present
 * state the new baseline.
 */
#include "apps/actionrule/EventPage.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "apps/actionrule/ActRulePageMgr.h"
#include "apps/actionrule/EventFieldSet.h"
#include "apps/actionrule/ActRuleDelWin.h"
#include "apps/actionrule/ActionPage.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/input/BorvComboBox.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/scroll/BorvScrollArea.h"
#include "widget/window/WindowLookups.h"

namespace EventPageFile {
// Minimum widths of the five grid columns: labels sit in column 0 and combo boxes in column 2,
// with 3-pixel gaps between, so a combo box starts at 191 + 3 = 194 or further right.
const int kColumnWidths[] = {191, 3, 426, 3, 40};
const int kIntervals[] = {5, 10, 15, 20, 25, 30, 60, 90, 120, 180, 300};
// Has to be one of kIntervals, because the combo box is searched for it by item data.
const int kDefaultInterval = 10;
// The settings panel and the stretch around the field sets in the content layout.
const int kFixedItems = 2;
}  // namespace EventPageFile

EventPage::EventPage(QWidget *parent, ActRulePageMgr *manager) : QWidget(parent), m_mgr(manager)
{
    setFocusPolicy(Qt::ClickFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

EventPage::~EventPage() = default;

void EventPage::Init()
{
    // A second run would stack another layout, another first field set and duplicate connections
    // on the page.
    if (m_built) {
        return;
    }
    // Set before the build steps, because InitContent ends in CommitChange, which does nothing
    // while this is false.
    m_built = true;
    InitUi();
    InitContent();
    InitSignal();
}

void EventPage::InitUi()
{
    using namespace EventPageFile;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_buttonBar = new BorvButtonBar(this);
    m_btnAdd = new BorvButton(m_buttonBar);
    m_btnDelete = new BorvButton(m_buttonBar);
    m_buttonBar->AddButton(m_btnAdd);
    m_buttonBar->AddButton(m_btnDelete);
    layout->addWidget(m_buttonBar);

    m_scroll = new BorvScrollArea(this);
    m_content = new QWidget;
    m_contentLayout = new QVBoxLayout(m_content);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    m_contentLayout->setSpacing(0);

    m_settings = new BorvFieldSet(m_content);
    m_settings->SetTitle(StrTable::LoadStr(StrTable::vtry_common_setting));
    auto *grid = new QWidget;
    auto *gridLayout = new QGridLayout(grid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setHorizontalSpacing(0);
    gridLayout->setVerticalSpacing(
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_SPACING));
    for (int column = 0; column < 5; ++column) {
        gridLayout->setColumnMinimumWidth(column, kColumnWidths[column]);
    }
    gridLayout->setColumnStretch(4, 1);
    m_cmbLogic = new BorvComboBox(grid);
    m_cmbInterval = new BorvComboBox(grid);
    gridLayout->addWidget(new BorvElideLabel(LoadStrColon(StrTable::action_rule_logical_operator), grid), 0, 0);
    gridLayout->addWidget(m_cmbLogic, 0, 2);
    gridLayout->addWidget(new BorvElideLabel(LoadStrColon(StrTable::liveview_liveview_layout_interval), grid), 1, 0);
    gridLayout->addWidget(m_cmbInterval, 1, 2);
    InitFldset(m_settings, grid, true);

    m_contentLayout->addWidget(m_settings);
    // The stretch has to stay the last item: AddEventFieldSet inserts just before it, and
    // kFixedItems counts it together with the settings panel.
    m_contentLayout->addStretch(1);
    m_scroll->setWidget(m_content);
    m_scroll->setWidgetResizable(true);
    layout->addWidget(m_scroll, 1);
}

void EventPage::InitContent()
{
    m_btnAdd->setText(StrTable::LoadStr(StrTable::vtry_common_common_add));
    m_btnDelete->setText(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    // The operator texts are the server's own words, never translated.
    m_cmbLogic->addItem(QStringLiteral("AND"), 0);
    m_cmbLogic->addItem(QStringLiteral("OR"), 1);
    m_cmbLogic->setCurrentIndex(0);
    // Each number is both the shown text and the item data, which is what Import looks up and
    // Export writes.
    for (int interval : EventPageFile::kIntervals) {
        m_cmbInterval->addItem(QString::number(interval), interval);
    }
    m_cmbInterval->SelectByData(EventPageFile::kDefaultInterval, 0);
    AddEventFieldSet(false);
    UpdateButtons();
    // Comes last so that the defaults chosen above and the first field set count as unchanged.
    CommitChange();
}

void EventPage::InitSignal()
{
    connect(m_btnAdd, &QAbstractButton::clicked, this, &EventPage::SlotAdd);
    connect(m_btnDelete, &QAbstractButton::clicked, this, &EventPage::SlotDelete);
    if (m_mgr) {
        connect(m_mgr->GetActionPage(), &ActionPage::SigActionChanged, this, &EventPage::SlotActTypeChanged);
    }
}

// Walks the layout and keeps what casts to EventFieldSet, which drops the settings panel and the
// stretch, an item without a widget. The result is a snapshot, so callers may change the layout
// while looping over it. Before Init it is empty.
QList<EventFieldSet *> EventPage::GetEventFieldSets() const
{
    QList<EventFieldSet *> sets;
    if (!m_contentLayout) {
        return sets;
    }
    for (int i = 0; i < m_contentLayout->count(); ++i) {
        QLayoutItem *item = m_contentLayout->itemAt(i);
        if (auto *set = item && item->widget() ? qobject_cast<EventFieldSet *>(item->widget()) : nullptr) {
            sets << set;
        }
    }
    return sets;
}

// Derived from the layout on each call: settings panel, two field sets and stretch make 4 items,
// so 4 - 2 = 2. Before Init it is 0.
int EventPage::GetEventFieldSetCount() const
{
    return m_contentLayout ? m_contentLayout->count() - EventPageFile::kFixedItems : 0;
}

EventFieldSet *EventPage::AddEventFieldSet(bool reset)
{
    // The new set takes the next number, worked out before it enters the layout; afterwards the
    // count would already include it.
    auto *set = new EventFieldSet(m_content, m_mgr, GetEventFieldSetCount() + 1);
    if (reset) {
        set->ResetContent();
    }
    // With the settings panel, one field set and the stretch, count() is 3, so the new set goes in
    // at index 2 and the stretch moves to 3.
    m_contentLayout->insertWidget(m_contentLayout->count() - 1, set);
    connect(set, &BorvPanel::SigSizeChanged, this, &EventPage::SlotFieldSetSizeChanged);
    // Signal to signal: a change in one field set leaves the page as the page's own
    // SigEventChanged.
    connect(set, &EventFieldSet::SigEventChanged, this, &EventPage::SigEventChanged);
    if (m_mgr) {
        connect(set, &EventFieldSet::SigUpdateCmbCamCapDone, m_mgr, &ActRulePageMgr::SigUpdateCmbCamCapDone);
        connect(set, &EventFieldSet::SigTextCopyDone, m_mgr, &ActRulePageMgr::SigTextCopyDone);
    }
    return set;
}

// Adds at most one set a call, so a caller can repeat it until it returns false. With count 3 on a
// new page, which already holds one set, two calls add and the third returns false. The page is
// not marked as changed here, unlike in SlotAdd.
bool EventPage::AddFieldSetBelow(int count)
{
    Init();
    // qMin takes references, and kMaxFieldSets has only its in-class initialiser; int() makes a
    // temporary to bind to, so the constant needs no definition of its own.
    if (GetEventFieldSetCount() >= qMin(count, int(kMaxFieldSets))) {
        return false;
    }
    AddEventFieldSet(false);
    UpdateButtons();
    return true;
}

// Has to run after each change in the number of field sets, since nothing watches the layout. An
// operator needs two events to join, hence the same limit for the combo box as for deleting.
void EventPage::UpdateButtons()
{
    const int count = GetEventFieldSetCount();
    m_btnAdd->setEnabled(count < kMaxFieldSets);
    m_btnDelete->setEnabled(count > 1);
    m_cmbLogic->setEnabled(count > 1);
}

void EventPage::SlotAdd()
{
    // The slot is public, so the limit is checked here as well as through the disabled button.
    if (GetEventFieldSetCount() >= kMaxFieldSets) {
        return;
    }
    AddEventFieldSet(true);
    UpdateButtons();
    m_addedOrDeleted = true;
}

// Deletes nothing itself: the window reports the chosen numbers through its signal, and
// SlotDeleteEvent acts on them.
void EventPage::SlotDelete()
{
    auto *win = new ActRuleDelWin(GetEventFieldSetCount(), StrTable::LoadStr(StrTable::action_rule_event));
    connect(win, &ActRuleDelWin::SigDelectAction, this, &EventPage::SlotDeleteEvent);
    OpenModalWin(this, win);
}

void EventPage::SlotDeleteEvent(QStringList numbers)
{
    const QList<EventFieldSet *> sets = GetEventFieldSets();
    // At least one field set stays: a list naming every one deletes nothing.
    int kept = 0;
    for (EventFieldSet *set : sets) {
        kept += numbers.contains(QString::number(set->GetIdx())) ? 0 : 1;
    }
    if (kept == 0) {
        return;
    }
    // Sets that stay are numbered in page order without gaps. With sets 1, 2, 3 and the list "2",
    // set 1 keeps its number and set 3 becomes 2. Each set's old number is compared before it gets
    // its new one, so renumbering cannot affect the match.
    int next = 1;
    for (EventFieldSet *set : sets) {
        if (numbers.contains(QString::number(set->GetIdx()))) {
            m_contentLayout->removeWidget(set);
            // deleteLater waits for the event loop; without hiding, the set would stay painted at
            // its old place until then. Leaving the layout at once already keeps it out of the
            // count that UpdateButtons takes.
            set->hide();
            set->deleteLater();
        } else {
            set->SetIdx(next++);
        }
    }
    UpdateButtons();
    m_addedOrDeleted = true;
}

void EventPage::SlotFieldSetSizeChanged()
{
    m_content->adjustSize();
}

void EventPage::SlotUpdateFldSetTitle(const Json::Value &rule)
{
    const Json::Value &events = VTRYJson::MemberOrNull(rule, "events");
    if (!events.isArray()) {
        return;
    }
    const QList<EventFieldSet *> sets = GetEventFieldSets();
    // Events and field sets are paired by position; whichever list is longer, its surplus is left
    // alone.
    for (int i = 0; i < sets.size() && Json::ArrayIndex(i) < events.size(); ++i) {
        sets[i]->UpdateTitleStatus(events[Json::ArrayIndex(i)]);
    }
}

void EventPage::SlotActTypeChanged()
{
    for (EventFieldSet *set : GetEventFieldSets()) {
        set->UpdateSourceFromActChanged();
    }
}

Json::Value EventPage::Export() const
{
    Json::Value out(Json::objectValue);
    // A combo box without a selection, or not built yet, is written as 0.
    out["multiEvtSetting"] = m_cmbLogic && m_cmbLogic->currentIndex() >= 0 ? m_cmbLogic->currentData().toInt() : 0;
    out["evtMinIntvl"] =
        m_cmbInterval && m_cmbInterval->currentIndex() >= 0 ? m_cmbInterval->currentData().toInt() : 0;
    // Assigned before the loop so that the member is an array even when there is no field set to
    // append.
    out["events"] = Json::Value(Json::arrayValue);
    for (EventFieldSet *set : GetEventFieldSets()) {
        out["events"].append(set->Export());
    }
    return out;
}

void EventPage::Import(const Json::Value &rule)
{
    Init();
    const int logic = JsonIn(rule, "multiEvtSetting", 0);
    const int interval = JsonIn(rule, "evtMinIntvl", 0);
    // An unknown value clears the selection instead of leaving the previous rule's choice in
    // place. An interval of 45, for example, is not in the list, so nothing is selected.
    if (m_cmbLogic->findData(logic) >= 0) {
        m_cmbLogic->SelectByData(logic, -1);
    } else {
        m_cmbLogic->setCurrentIndex(-1);
    }
    if (m_cmbInterval->findData(interval) >= 0) {
        m_cmbInterval->SelectByData(interval, -1);
    } else {
        m_cmbInterval->setCurrentIndex(-1);
    }
    const Json::Value &events = VTRYJson::MemberOrNull(rule, "events");
    // Events past the fifth are not read: with seven in the rule, count is 5. Anything but an
    // array gives 0.
    const int count = events.isArray() ? int(qMin<Json::ArrayIndex>(events.size(), kMaxFieldSets)) : 0;
    while (GetEventFieldSetCount() < count) {
        AddEventFieldSet(true);
    }
    const QList<EventFieldSet *> sets = GetEventFieldSets();
    QString disconnected;
    BorvServerList *servers = GlobalStore::GetServerList();
    for (int i = 0; i < count; ++i) {
        const Json::Value &entry = events[Json::ArrayIndex(i)];
        // The position is used up all the same, so later events still go to the field set of their
        // own index.
        if (!entry.isObject()) {
            continue;
        }
        if (sets[i]->Import(entry) && servers) {
            // A later hit overwrites the name, so one import shows at most one message, naming the
            // last server found.
            disconnected = servers->GetServName(JsonIn(entry, "evtCrvId", 0), true, true);
        }
    }
    if (!disconnected.isEmpty() && m_mgr) {
        m_mgr->ShowServDisconnectMsg(disconnected);
    }
    // Committing before validating makes the imported values the baseline, so a selection that
    // validation changes is measured against the rule as it was read.
    CommitChange();
    ValidateSelection();
    UpdateButtons();
}

// Covers the field sets only; their number, the operator and the interval stay as they are.
void EventPage::ResetContent()
{
    Init();
    for (EventFieldSet *set : GetEventFieldSets()) {
        set->ResetContent();
    }
}

void EventPage::ValidateSelection()
{
    for (EventFieldSet *set : GetEventFieldSets()) {
        // A set still waiting for its import is passed over, as its selection may not be final
        // yet.
        if (!set->IsImportPending()) {
            set->ValidateSelection();
        }
    }
}

bool EventPage::IsDirty()
{
    // The m_built test also guards the combo box pointers below, which are null before Init. Rule
    // type 1 is a scheduled rule.
    if (!m_built || (m_mgr && m_mgr->GetInfoRuleType() == 1)) {
        return false;
    }
    // The flag is needed because a deleted set can no longer report a change, and those left may
    // be unchanged.
    if (m_cmbLogic->IsDirty() || m_cmbInterval->IsDirty() || m_addedOrDeleted) {
        return true;
    }
    for (EventFieldSet *set : GetEventFieldSets()) {
        if (set->IsDirty()) {
            return true;
        }
    }
    return false;
}

void EventPage::CommitChange()
{
    if (!m_built) {
        return;
    }
    m_cmbLogic->CommitChange();
    m_cmbInterval->CommitChange();
    for (EventFieldSet *set : GetEventFieldSets()) {
        set->CommitChange();
    }
    m_addedOrDeleted = false;
}

bool EventPage::IsLocked()
{
    // A scheduled rule has no events: its hidden page never holds the rule back.
    if (m_mgr && m_mgr->GetInfoRuleType() == 1) {
        return false;
    }
    // One locked field set locks the whole page; before Init the list is empty and the page is not
    // locked.
    for (EventFieldSet *set : GetEventFieldSets()) {
        if (set->IsLocked()) {
            return true;
        }
    }
    return false;
}

void EventPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
}
