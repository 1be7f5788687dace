/*
 * Keeps the actions of a rule as a vertical run of numbered field sets and passes page-wide
 * requests such as export, validation and change tracking on to them. The layout itself is the
 * list: the field sets and their count are read back from it, so there is no second container to
 * keep in step. The page is built on the first Init(), and before that the loops over the field
 * sets find nothing to do. A rule enters through Import, which grows the list as needed, fills it
 * by position and commits it as the unchanged state. Adding or deleting a field set marks the page
 * itself dirty, while edits inside one are tracked by that field set.
 */
#include "apps/actionrule/ActionPage.h"

#include <QVBoxLayout>

#include <json/json.h>

#include "apps/actionrule/ActRuleDelWin.h"
#include "apps/actionrule/ActRulePageMgr.h"
#include "apps/actionrule/ActionFieldSet.h"
#include "apps/actionrule/EventPage.h"
#include "core/VTRYJson.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/scroll/BorvScrollArea.h"
#include "widget/window/WindowLookups.h"

ActionPage::ActionPage(QWidget *parent, ActRulePageMgr *mgr) : QWidget(parent), m_mgr(mgr)
{
    setFocusPolicy(Qt::ClickFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ActionPage::Init()
{
    // The flag is set before the building steps, so a repeated or nested call returns at once and
    // the widgets are created a single time. InitUi has to run first because the other two steps
    // use the buttons and the list layout it creates.
    if (m_inited) {
        return;
    }
    m_inited = true;
    InitUi();
    InitContent();
    InitSignal();
}

void ActionPage::InitUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_bar = new BorvButtonBar(this);
    m_addBtn = new BorvButton(m_bar);
    m_addBtn->setObjectName(QStringLiteral("ActionAdd"));
    m_delBtn = new BorvButton(m_bar);
    m_delBtn->setObjectName(QStringLiteral("ActionDelete"));
    m_delBtn->setEnabled(false);
    m_bar->AddButton(m_addBtn);
    m_bar->AddButton(m_delBtn);
    m_scroll = new BorvScrollArea(this, true);
    m_scroll->setWidgetResizable(true);
    m_list = new QWidget(m_scroll);
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(0, 0, 0, 0);
    m_listLayout->setSpacing(0);
    // The trailing stretch keeps the field sets packed at the top. It stays the last layout item,
    // and both the insert position and GetFieldSetCount() depend on that.
    m_listLayout->addStretch(1);
    m_scroll->setWidget(m_list);
    layout->addWidget(m_bar);
    layout->addWidget(m_scroll, 1);
}

void ActionPage::InitContent()
{
    m_addBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_add));
    m_delBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    AddActionFieldSet(false);
}

void ActionPage::InitSignal()
{
    connect(m_addBtn, &QAbstractButton::clicked, this, &ActionPage::SlotAdd);
    connect(m_delBtn, &QAbstractButton::clicked, this, &ActionPage::SlotDelete);
    if (m_mgr) {
        connect(m_mgr->GetEventPage(), &EventPage::SigEventChanged, this, &ActionPage::SlotEvtTypeChanged);
    }
}

QList<ActionFieldSet *> ActionPage::GetFieldSets() const
{
    QList<ActionFieldSet *> out;
    if (!m_listLayout) {
        return out;
    }
    for (int i = 0; i < m_listLayout->count(); ++i) {
        // The stretch item has no widget, so the cast gives null and it is skipped.
        if (auto *fieldSet = qobject_cast<ActionFieldSet *>(m_listLayout->itemAt(i)->widget())) {
            out.append(fieldSet);
        }
    }
    return out;
}

int ActionPage::GetFieldSetCount() const
{
    // The stretch is counted by the layout too, so one is taken off: four items mean three field
    // sets.
    return m_listLayout ? m_listLayout->count() - 1 : 0;
}

// Appends a field set numbered one past the current count. The caller updates the buttons and the
// dirty flag. A requested reset runs before the signals are connected, so SigActionChanged from it
// does not reach the page.
ActionFieldSet *ActionPage::AddActionFieldSet(bool reset)
{
    auto *fieldSet = new ActionFieldSet(m_list, m_mgr, GetFieldSetCount() + 1);
    if (reset) {
        fieldSet->ResetContent();
    }
    // Inserting at count - 1 places the new field set after the existing ones but before the
    // stretch.
    m_listLayout->insertWidget(m_listLayout->count() - 1, fieldSet);
    connect(fieldSet, &BorvPanel::SigSizeChanged, this, &ActionPage::SlotFieldSetSizeChanged);
    connect(fieldSet, &ActionFieldSet::SigActionChanged, this, &ActionPage::SigActionChanged);
    if (m_mgr) {
        connect(fieldSet, &ActionFieldSet::SigUpdateCmbCamCapDone, m_mgr,
                &ActRulePageMgr::SigUpdateCmbCamCapDone);
    }
    return fieldSet;
}

// Adds at most one field set per call and returns false once the smaller of count and the maximum
// is reached, so a caller can repeat it step by step. With one field set and a count of 3, two
// calls add and the third returns false. The page is not marked dirty.
bool ActionPage::AddFieldSetBelow(int count)
{
    Init();
    if (GetFieldSetCount() >= qMin(count, kMaxFieldSets)) {
        return false;
    }
    AddActionFieldSet(false);
    UpdateBtnStatus();
    return true;
}

void ActionPage::UpdateBtnStatus()
{
    const int count = GetFieldSetCount();
    m_addBtn->setEnabled(count < kMaxFieldSets);
    m_delBtn->setEnabled(count > 1);
}

void ActionPage::SlotAdd()
{
    if (GetFieldSetCount() >= kMaxFieldSets) {
        return;
    }
    AddActionFieldSet(true);
    UpdateBtnStatus();
    m_dirty = true;
}

void ActionPage::SlotDelete()
{
    auto *win = new ActRuleDelWin(GetFieldSetCount(), StrTable::LoadStr(StrTable::action_rule_action));
    connect(win, &ActRuleDelWin::SigDelectAction, this, &ActionPage::SlotDelectAction);
    OpenModalWin(this, win);
}

// Takes the chosen positions as decimal texts and compares them whole with each field set's
// number, so "1" does not match 10. The rest are renumbered without gaps: deleting 2 out of 1 to 4
// turns 3 and 4 into 2 and 3.
void ActionPage::SlotDelectAction(QStringList strIdxList)
{
    const QList<ActionFieldSet *> fieldSets = GetFieldSets();
    QList<ActionFieldSet *> dropped;
    for (ActionFieldSet *fieldSet : fieldSets) {
        if (strIdxList.contains(QString::number(fieldSet->GetIdx()))) {
            dropped.append(fieldSet);
        }
    }
    // The window never sends every position; a list that would still do so keeps the last one.
    if (!fieldSets.isEmpty() && dropped.size() == fieldSets.size()) {
        dropped.removeLast();
    }
    int counter = 1;
    for (ActionFieldSet *fieldSet : fieldSets) {
        if (dropped.contains(fieldSet)) {
            // deleteLater() only destroys the widget once control is back in the event loop, so it
            // leaves the layout here; otherwise UpdateBtnStatus() below would still count it.
            m_listLayout->removeWidget(fieldSet);
            fieldSet->hide();
            fieldSet->deleteLater();
        } else {
            fieldSet->SetIdx(counter);
            ++counter;
        }
    }
    UpdateBtnStatus();
    m_dirty = true;
}

// The array follows the layout order. Without field sets the result stays a null value with no
// "actions" key.
Json::Value ActionPage::Export() const
{
    Json::Value out;
    for (ActionFieldSet *fieldSet : GetFieldSets()) {
        out["actions"].append(fieldSet->Export());
    }
    return out;
}

void ActionPage::Import(const Json::Value &rule)
{
    Init();
    const Json::Value *actions = VTRYJson::FindMember(rule, "actions");
    // A missing or non-array member counts as no actions. The size is capped while still unsigned,
    // so a huge array cannot turn negative in the cast to int.
    const int n =
        actions && actions->isArray() ? int(qMin<Json::ArrayIndex>(actions->size(), kMaxFieldSets)) : 0;
    while (GetFieldSetCount() < n) {
        AddActionFieldSet(true);
    }
    const QList<ActionFieldSet *> fieldSets = GetFieldSets();
    QString disconnected;
    bool anyDisconnected = false;
    for (int i = 0; i < n && i < fieldSets.size(); ++i) {
        const Json::Value &action = (*actions)[Json::ArrayIndex(i)];
        if (fieldSets.at(i)->Import(action)) {
            BorvServerList *servers = GlobalStore::GetServerList();
            const int crvId = JsonIn(action, "actCrvId", 0);
            // Each disconnected server overwrites the name, so a single message is shown after the
            // loop, naming the last one found.
            disconnected = servers ? servers->GetServName(crvId, true, true) : QString();
            anyDisconnected = true;
        }
    }
    if (anyDisconnected && m_mgr) {
        m_mgr->ShowServDisconnectMsg(disconnected);
    }
    // Filling the field sets and adding new ones must not count as user edits, so the loaded state
    // is committed as the new baseline.
    CommitChange();
    ValidateSelection();
    UpdateBtnStatus();
}

void ActionPage::ResetContent()
{
    // Reset may come before the page was built: it then resets the first field set too.
    Init();
    for (ActionFieldSet *fieldSet : GetFieldSets()) {
        fieldSet->ResetContent();
    }
}

void ActionPage::ResetLensAction()
{
    for (ActionFieldSet *fieldSet : GetFieldSets()) {
        if (fieldSet->IsLensAction()) {
            fieldSet->ResetContent();
        }
    }
}

void ActionPage::ValidateSelection()
{
    for (ActionFieldSet *fieldSet : GetFieldSets()) {
        fieldSet->ValidateSelection();
    }
}

void ActionPage::Clear()
{
    for (ActionFieldSet *fieldSet : GetFieldSets()) {
        fieldSet->Clear();
    }
}

bool ActionPage::IsDirty()
{
    bool dirty = m_dirty;
    for (ActionFieldSet *fieldSet : GetFieldSets()) {
        // The field set is asked first and the result so far comes second, so the short circuit
        // never skips a field set's own check. IsLocked() uses the same order.
        dirty = fieldSet->IsDirty() || dirty;
    }
    return dirty;
}

void ActionPage::CommitChange()
{
    for (ActionFieldSet *fieldSet : GetFieldSets()) {
        fieldSet->CommitChange();
    }
    m_dirty = false;
}

bool ActionPage::IsLocked()
{
    bool locked = false;
    for (ActionFieldSet *fieldSet : GetFieldSets()) {
        locked = fieldSet->IsLocked() || locked;
    }
    return locked;
}

void ActionPage::SlotEvtTypeChanged()
{
    for (ActionFieldSet *fieldSet : GetFieldSets()) {
        fieldSet->UpdateActionFromEvtChanged();
    }
}

void ActionPage::SlotRuleTypeChanged()
{
    for (ActionFieldSet *fieldSet : GetFieldSets()) {
        fieldSet->UpdateRuleTypeChanged();
    }
}

void ActionPage::SlotUpdateFldSetTitle(const Json::Value &jsonData)
{
    const Json::Value *actions = VTRYJson::FindMember(jsonData, "actions");
    // Titles are matched by position; surplus entries or field sets on either side are left alone.
    if (!actions || !actions->isArray()) {
        return;
    }
    const QList<ActionFieldSet *> fieldSets = GetFieldSets();
    for (int i = 0; i < fieldSets.size() && i < int(actions->size()); ++i) {
        fieldSets.at(i)->UpdateTitleStatus((*actions)[Json::ArrayIndex(i)]);
    }
}

void ActionPage::SlotResetInvalidCmbAdoPattern()
{
    for (ActionFieldSet *fieldSet : GetFieldSets()) {
        fieldSet->ResetInvalidCmbAdoPattern();
    }
}

void ActionPage::SlotFieldSetSizeChanged()
{
    m_list->adjustSize();
}
