/*
 * Keeps a set of checkable entries and turns their ticks into the button's text, a list of ids or
 * a flags value. State lives in the Entry records until MakeMenu builds the actions; from then on
 * IsShown, IsChecked and SetChecked go to the action, so the other methods work the same in both
 * stages. A toggle reaches OnEntryToggled, which applies the no-empty rule, refreshes the text and
 * emits SigActionToggled. SetSelectedActionList blocks the entries' signals and refreshes the text
 * itself. m_committedIds is the baseline that Revert restores and IsDirty compares with.
 */
#include "widget/menu/BorvMenuField.h"

#include <QFontMetrics>
#include <QResizeEvent>

#include "skin/Skin.h"
#include "widget/label/ElidedTextCache.h"
#include "widget/menu/BorvAction.h"
#include "widget/menu/BorvContextMenu.h"
#include "widget/mixin/BorvSignalBlocker.h"

BorvMenuField::BorvMenuField(QWidget *parent) : BorvTriggerButton(parent), m_allTextId(StrTable::camera_all_modes)
{
    // Checked means open: toggled drives SetMenuVisible, so the button has to be checkable.
    setCheckable(true);
    connect(this, &QAbstractButton::toggled, this, &BorvMenuField::SetMenuVisible);
    UpdateText();
}

// m_menu is set before any entry is made, so a call that comes back here, such as GetMenu from an
// entry maker or from OnMenuMade, returns at once instead of building a second menu.
void BorvMenuField::MakeMenu()
{
    if (m_menu) {
        return;
    }
    m_menu = new BorvContextMenu(this, ITEM_FILL_WIDTH);
    QWidget *column = m_menu->GetItemColumn();
    m_allAction = new BorvAction(column, m_allTextId, true);
    m_noneAction = new BorvAction(column, StrTable::vtry_common_common_none, true);
    // Neither closes the menu: the user sees the entries change.
    connect(m_allAction, &QAbstractButton::clicked, this, [this]() {
        // Signals are not blocked here, so each entry whose tick changes passes through
        // OnEntryToggled and emits SigActionToggled. Hidden entries are ticked as well.
        for (Entry &entry : m_entries) {
            SetChecked(entry, true);
        }
        UpdateText();
    });
    connect(m_noneAction, &QAbstractButton::clicked, this, [this]() {
        for (Entry &entry : m_entries) {
            SetChecked(entry, false);
        }
        UpdateText();
    });
    m_menu->AddWidget(m_allAction);
    m_menu->AddWidget(m_noneAction);
    m_menu->AddSeparator();
    // Applies the visibility that was stored while the two actions did not exist.
    SetAllActionVisible(m_allShown);
    SetNoneActionVisible(m_noneShown);
    // Follows m_idOrder rather than the map, which is sorted by id: entries added as 4, then 1,
    // appear in that order.
    for (int id : qAsConst(m_idOrder)) {
        auto it = m_entries.find(id);
        if (it != m_entries.end() && !it->action) {
            MakeEntry(*it);
        }
    }
    OnMenuMade();
}

void BorvMenuField::MakeEntry(Entry &entry)
{
    QWidget *column = m_menu->GetItemColumn();
    BorvAction *action = nullptr;
    if (entry.make) {
        action = entry.make(column);
    }
    // With no maker, or one that returned null, the entry gets the default action.
    if (!action) {
        action = new BorvAction(column, entry.textId, true);
        action->AddSuffix(entry.suffix);
        action->RetranslateUi();
    }
    Adopt(entry, action);
}

// The order matters: setChecked has no effect on a button that is not checkable, and ticking
// before the connect keeps this first tick out of OnEntryToggled. Once entry.action is set, the
// action is the source of truth and entry.checked is no longer updated.
void BorvMenuField::Adopt(Entry &entry, BorvAction *action)
{
    action->setCheckable(true);
    action->setChecked(entry.checked);
    action->SetCheckBoxVisible(true);
    connect(action, &QAbstractButton::toggled, this, &BorvMenuField::OnEntryToggled, Qt::UniqueConnection);
    m_menu->AddWidget(action);
    entry.action = action;
    if (!entry.shown) {
        action->SetExplicitVisible(false);
        action->UpdateVisible();
    }
}

BorvContextMenu *BorvMenuField::GetMenu() const
{
    const_cast<BorvMenuField *>(this)->MakeMenu();
    return m_menu;
}

BorvAction *BorvMenuField::GetAllAction() const
{
    const_cast<BorvMenuField *>(this)->MakeMenu();
    return m_allAction;
}

BorvAction *BorvMenuField::GetNoneAction() const
{
    const_cast<BorvMenuField *>(this)->MakeMenu();
    return m_noneAction;
}

// Opening makes the menu if needed. Closing one that was never made builds nothing but still emits
// SigMenuHiden.
void BorvMenuField::SetMenuVisible(bool visible)
{
    if (visible) {
        GetMenu()->setVisible(true);
        return;
    }
    if (m_menu) {
        m_menu->setVisible(false);
    }
    emit SigMenuHiden();
}

void BorvMenuField::AddAction(int id, BorvAction *action, bool notFlag)
{
    if (!action) {
        return;
    }
    MakeMenu();
    Entry entry;
    entry.textId = action->GetStrId();
    // The fresh Entry is ticked by default, so the action ends up ticked whatever its state was
    // before.
    Adopt(entry, action);
    m_entries.insert(id, entry);
    if (!m_idOrder.contains(id)) {
        m_idOrder.append(id);
    }
    if (notFlag && !m_nonFlagIds.contains(id)) {
        m_nonFlagIds.append(id);
    }
    m_committedIds = GetSelectedActionList();
    UpdateText();
}

void BorvMenuField::AddEntry(int id, StrTable::StringID textId, const QString &suffix, bool notFlag, EntryMaker make)
{
    Entry entry;
    entry.textId = textId;
    entry.suffix = suffix;
    entry.make = std::move(make);
    auto it = m_entries.insert(id, entry);
    if (m_menu) {
        // Works on the value inside the map, not on the local entry, so the new action pointer is
        // kept there.
        MakeEntry(*it);
    }
    if (!m_idOrder.contains(id)) {
        m_idOrder.append(id);
    }
    if (notFlag && !m_nonFlagIds.contains(id)) {
        m_nonFlagIds.append(id);
    }
    m_committedIds = GetSelectedActionList();
    UpdateText();
}

void BorvMenuField::RemoveAction(int id)
{
    auto it = m_entries.find(id);
    if (it == m_entries.end()) {
        return;
    }
    // An action exists only once the menu does, so m_menu needs no check of its own.
    if (it->action) {
        m_menu->RemoveWidget(it->action);
    }
    m_entries.erase(it);
    m_idOrder.removeAll(id);
    m_nonFlagIds.removeAll(id);
    // Just this id leaves the baseline, so other uncommitted changes still make the field dirty.
    m_committedIds.removeAll(id);
    UpdateText();
}

bool BorvMenuField::HasAction(int id) const
{
    return m_entries.contains(id);
}

BorvAction *BorvMenuField::GetAction(int id) const
{
    // Checked first, so that asking for an unknown id does not build the menu.
    if (!m_entries.contains(id)) {
        return nullptr;
    }
    const_cast<BorvMenuField *>(this)->MakeMenu();
    return m_entries.value(id).action;
}

void BorvMenuField::SetActionVisible(int id, bool visible)
{
    auto it = m_entries.find(id);
    if (it == m_entries.end()) {
        return;
    }
    it->shown = visible;
    if (it->action) {
        it->action->SetExplicitVisible(visible);
        it->action->UpdateVisible();
    }
    UpdateText();
}

bool BorvMenuField::IsShown(const Entry &entry)
{
    return entry.action ? entry.action->IsExplicitVisible() : entry.shown;
}

bool BorvMenuField::IsChecked(const Entry &entry)
{
    return entry.action ? entry.action->isChecked() : entry.checked;
}

void BorvMenuField::SetChecked(Entry &entry, bool checked)
{
    if (entry.action) {
        entry.action->setChecked(checked);
    } else {
        entry.checked = checked;
    }
}

QString BorvMenuField::EntryText(const Entry &entry)
{
    return entry.action ? entry.action->GetText() : StrTable::LoadStr(entry.textId) + entry.suffix;
}

QList<QObject *> BorvMenuField::MadeEntries() const
{
    QList<QObject *> made;
    for (const Entry &entry : m_entries) {
        if (entry.action) {
            made.append(entry.action);
        }
    }
    return made;
}

void BorvMenuField::OnEntryToggled(bool checked)
{
    // Unticking the last shown choice ticks everything again, the sender included: with 1 ticked
    // and 2 not, unticking 1 leaves both ticked. SelectAllActions blocks the entries' signals, so
    // SigActionToggled is still emitted once for the user's click.
    if (m_noEmpty && !checked && !IsAnyVisibleActionSelected()) {
        SelectAllActions();
    }
    UpdateText();
    emit SigActionToggled();
}

void BorvMenuField::UpdateText()
{
    QStringList names;
    int shown = 0;
    for (int id : qAsConst(m_idOrder)) {
        auto it = m_entries.constFind(id);
        if (it == m_entries.cend() || !IsShown(*it)) {
            continue;
        }
        ++shown;
        if (IsChecked(*it)) {
            names.append(EntryText(*it));
        }
    }
    // The empty case comes first, so a field with no shown entries reads as none although 0 equals
    // 0 in the next test. With three entries, one of them hidden, ticking the two shown ones gives
    // the all text.
    if (names.isEmpty()) {
        SetText(m_noneAction ? m_noneAction->GetText() : StrTable::LoadStr(StrTable::vtry_common_common_none));
    } else if (names.size() == shown) {
        SetText(m_allAction ? m_allAction->GetText() : StrTable::LoadStr(m_allTextId));
    } else {
        SetText(names.join(QStringLiteral(", ")));
    }
}

void BorvMenuField::SetText(const QString &text)
{
    Skin *skin = GetSkinInstance();
    const int padding =
        skin->GetInt(SKIN_MODULE::BORV_COMBO_BOX, SKIN_BORV_COMBO_BOX::TEXT_LEFT_PADDING) +
        skin->GetInt(SKIN_MODULE::BORV_COMBO_BOX, SKIN_BORV_COMBO_BOX::TEXT_TOTAL_RIGHT_PADDING);
    // The whole text is kept because the button holds just the elided form, and resizeEvent needs
    // the original to elide it again.
    m_text = text;
    const QString elided = ElidedTextCache::Elide(this, text, qMax(0, width() - padding));
    QPushButton::setText(elided);
    setToolTip(text);
}

void BorvMenuField::resizeEvent(QResizeEvent *event)
{
    BorvTriggerButton::resizeEvent(event);
    // A change in height alone cannot alter the eliding, so it is skipped.
    if (event->size().width() != event->oldSize().width()) {
        SetText(m_text);
    }
}

bool BorvMenuField::IsAnyVisibleActionSelected() const
{
    for (const Entry &entry : m_entries) {
        if (IsShown(entry) && IsChecked(entry)) {
            return true;
        }
    }
    return false;
}

QList<int> BorvMenuField::GetSelectedActionList() const
{
    QList<int> ids;
    // The map yields ids in ascending order, which lets IsDirty compare this list with
    // m_committedIds by plain equality.
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
        if (IsShown(it.value()) && IsChecked(it.value())) {
            ids.append(it.key());
        }
    }
    return ids;
}

// Blocks no signals itself: a made entry that changes emits toggled unless the caller holds a
// blocker. With hiddenToo false, hidden entries keep their ticks.
void BorvMenuField::SetAllChecked(bool checked, bool hiddenToo)
{
    for (Entry &entry : m_entries) {
        if (hiddenToo || IsShown(entry)) {
            SetChecked(entry, checked);
        }
    }
}

// Ticks hidden entries too, but returns just the shown ids. The button's text is left alone, so
// callers follow with UpdateText.
QList<int> BorvMenuField::SelectAllActions()
{
    QList<QObject *> entries = MadeEntries();
    {
        // Called from inside an entry's toggle: the others must not report toggles of their own.
        BorvSignalBlocker blocker(entries);
        SetAllChecked(true, true);
    }
    return GetSelectedActionList();
}

void BorvMenuField::SetSelectedActionList(QList<int> ids)
{
    if (m_noEmpty && ids.isEmpty()) {
        return;
    }
    QList<QObject *> entries = MadeEntries();
    {
        BorvSignalBlocker blocker(entries);
        // Sets hidden entries as well; one whose id is not in the list loses its tick.
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            SetChecked(it.value(), ids.contains(it.key()));
        }
    }
    UpdateText();
}

// Combines ids bit by bit: chosen ids 1 and 4 give 5. Ids marked as non-flag are left out, since
// their bits could be mistaken for other entries.
int BorvMenuField::GetSelectedActionFlags() const
{
    int flags = 0;
    for (int id : GetSelectedActionList()) {
        if (!m_nonFlagIds.contains(id)) {
            flags |= id;
        }
    }
    return flags;
}

void BorvMenuField::SetSelectedActionFlags(int flags, QList<int> nonFlagIds)
{
    if (m_noEmpty && flags == 0) {
        return;
    }
    QList<int> ids;
    for (int id : m_entries.keys()) {
        const bool isNonFlag = m_nonFlagIds.contains(id);
        // A flag id is chosen when it shares at least one bit with flags: 5 picks ids 1 and 4, not
        // 2. Non-flag ids are matched by value against their own list.
        if ((!isNonFlag && (id & flags) != 0) || (isNonFlag && nonFlagIds.contains(id))) {
            ids.append(id);
        }
    }
    SetSelectedActionList(ids);
}

void BorvMenuField::SetAllActionVisible(bool visible)
{
    m_allShown = visible;
    if (m_allAction) {
        m_allAction->SetExplicitVisible(visible);
        m_allAction->UpdateVisible();
    }
}

void BorvMenuField::SetAllActionStringId(StrTable::StringID id)
{
    // Stored even without a menu, because UpdateText loads this text directly until the action
    // exists.
    m_allTextId = id;
    if (m_allAction) {
        m_allAction->SetStringId(id);
        m_allAction->RetranslateUi();
    }
    UpdateText();
}

void BorvMenuField::SetNoneActionVisible(bool visible)
{
    m_noneShown = visible;
    if (m_noneAction) {
        m_noneAction->SetExplicitVisible(visible);
        m_noneAction->UpdateVisible();
    }
}

void BorvMenuField::SetNoEmpty(bool noEmpty)
{
    m_noEmpty = noEmpty;
}

void BorvMenuField::Update()
{
    if (m_noEmpty || !IsAnyVisibleActionSelected()) {
        SetAllChecked(true, false);
    }
}

void BorvMenuField::RetranslateUi()
{
    // MakeMenu creates both actions along with the menu, so one test covers them.
    if (m_menu) {
        m_allAction->RetranslateUi();
        m_noneAction->RetranslateUi();
    }
    for (const Entry &entry : qAsConst(m_entries)) {
        if (entry.action) {
            entry.action->RetranslateUi();
        }
    }
    // Unmade entries need no work of their own: their names are loaded from the string table again
    // here.
    UpdateText();
}

void BorvMenuField::Reset()
{
    SelectAllActions();
    UpdateText();
}

void BorvMenuField::Revert()
{
    SetSelectedActionList(m_committedIds);
}

bool BorvMenuField::IsDirty()
{
    return GetSelectedActionList() != m_committedIds;
}

// Hidden entries are ignored, and a field without entries counts as default.
bool BorvMenuField::IsDefault()
{
    for (const Entry &entry : qAsConst(m_entries)) {
        if (IsShown(entry) && !IsChecked(entry)) {
            return false;
        }
    }
    return true;
}

void BorvMenuField::CommitChange()
{
    m_committedIds = GetSelectedActionList();
}
