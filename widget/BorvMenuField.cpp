/*
 * Keeps a set of checkable menu entries and turns their state into button text, an id list or an
 * OR of bit ids. A user's click reaches OnEntryToggled, which enforces the no-empty rule,
 * refreshes the text and emits SigActionToggled; the list and flag setters block the entries'
 * signals and refresh the text themselves. m_actions holds the entries sorted by id, m_idOrder the
 * order they were added in, and m_committedIds the choice that IsDirty compares with and Revert
 * restores.
 */
#include "widget/BorvMenuField.h"

#include <QFontMetrics>

#include "skin/Skin.h"
#include "widget/BorvAction.h"
#include "widget/BorvContextMenu.h"
#include "widget/BorvSignalBlocker.h"

BorvMenuField::BorvMenuField(QWidget *parent) : BorvTriggerButton(parent)
{
    setCheckable(true);
    m_menu = new BorvContextMenu(this, ITEM_FILL_WIDTH);
    m_allAction = new BorvAction(m_menu->GetItemColumn(), StrTable::camera_all_modes, true);
    m_noneAction = new BorvAction(m_menu->GetItemColumn(), StrTable::vtry_common_common_none, true);
    // Neither closes the menu: the user sees the entries change.
    connect(m_allAction, &QAbstractButton::clicked, this, [this]() {
        // Each entry that changes emits toggled, so one click can emit SigActionToggled several
        // times.
        for (BorvAction *action : qAsConst(m_actions)) {
            action->setChecked(true);
        }
        UpdateText();
    });
    connect(m_noneAction, &QAbstractButton::clicked, this, [this]() {
        // With no-empty set this ends with everything chosen again: of entries 1, 2 and 4,
        // unchecking 4 last leaves none, and OnEntryToggled then checks them all.
        for (BorvAction *action : qAsConst(m_actions)) {
            action->setChecked(false);
        }
        UpdateText();
    });
    m_menu->AddWidget(m_allAction);
    m_menu->AddWidget(m_noneAction);
    m_menu->AddSeparator();
    connect(this, &QAbstractButton::toggled, this, &BorvMenuField::SetMenuVisible);
    UpdateText();
}

void BorvMenuField::SetMenuVisible(bool visible)
{
    m_menu->setVisible(visible);
    if (!visible) {
        emit SigMenuHiden();
    }
}

void BorvMenuField::AddAction(int id, BorvAction *action, bool notFlag)
{
    if (!action) {
        return;
    }
    action->setCheckable(true);
    // Checked before the connection is made, so a newly added entry reports no toggle.
    action->setChecked(true);
    action->SetCheckBoxVisible(true);
    connect(action, &QAbstractButton::toggled, this, &BorvMenuField::OnEntryToggled, Qt::UniqueConnection);
    m_menu->AddWidget(action);
    m_actions.insert(id, action);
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
    BorvAction *action = m_actions.take(id);
    if (!action) {
        return;
    }
    m_menu->RemoveWidget(action);
    m_idOrder.removeAll(id);
    m_nonFlagIds.removeAll(id);
    // Dropped from the committed choice too, so removing an entry does not by itself make the
    // field dirty.
    m_committedIds.removeAll(id);
    UpdateText();
}

bool BorvMenuField::HasAction(int id) const
{
    return m_actions.contains(id);
}

BorvAction *BorvMenuField::GetAction(int id) const
{
    return m_actions.value(id);
}

void BorvMenuField::SetActionVisible(int id, bool visible)
{
    BorvAction *action = m_actions.value(id);
    if (!action) {
        return;
    }
    action->SetExplicitVisible(visible);
    action->UpdateVisible();
    UpdateText();
}

bool BorvMenuField::IsShown(const BorvAction *action) const
{
    // The explicit flag is asked because isVisible() is false for a child of a hidden window, as
    // the entries are while the menu is closed.
    return action->IsExplicitVisible();
}

void BorvMenuField::OnEntryToggled(bool checked)
{
    // Unchecking the last shown entry chooses all of them, hidden ones included, rather than just
    // putting that one back.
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
        BorvAction *action = m_actions.value(id);
        if (!action || !IsShown(action)) {
            continue;
        }
        ++shown;
        if (action->isChecked()) {
            names.append(action->GetText());
        }
    }
    // Tested first: with no entry shown, names.size() and shown are both 0, which would otherwise
    // read as everything chosen.
    if (names.isEmpty()) {
        SetText(m_noneAction->GetText());
    } else if (names.size() == shown) {
        SetText(m_allAction->GetText());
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
    // The cut fits the width at the time of the call; a padding wider than the field counts as no
    // room, not as a negative width.
    const QString elided = fontMetrics().elidedText(text, Qt::ElideRight, qMax(0, width() - padding));
    QPushButton::setText(elided);
    setToolTip(text);
}

bool BorvMenuField::IsAnyVisibleActionSelected() const
{
    for (BorvAction *action : m_actions) {
        if (IsShown(action) && action->isChecked()) {
            return true;
        }
    }
    return false;
}

// QMap iterates by ascending key, so equal choices give equal lists and IsDirty can compare them
// directly.
QList<int> BorvMenuField::GetSelectedActionList() const
{
    QList<int> ids;
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        if (IsShown(it.value()) && it.value()->isChecked()) {
            ids.append(it.key());
        }
    }
    return ids;
}

void BorvMenuField::SetAllChecked(bool checked, bool hiddenToo)
{
    for (BorvAction *action : qAsConst(m_actions)) {
        if (hiddenToo || IsShown(action)) {
            action->setChecked(checked);
        }
    }
}

// Hidden entries are checked as well but left out of the returned list. The text is not refreshed
// here; OnEntryToggled and Reset do that afterwards.
QList<int> BorvMenuField::SelectAllActions()
{
    QList<QObject *> entries;
    for (BorvAction *action : qAsConst(m_actions)) {
        entries.append(action);
    }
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
    QList<QObject *> entries;
    for (BorvAction *action : qAsConst(m_actions)) {
        entries.append(action);
    }
    {
        BorvSignalBlocker blocker(entries);
        for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
            it.value()->setChecked(ids.contains(it.key()));
        }
    }
    // The blocked toggles did not reach OnEntryToggled, so the text is refreshed here.
    UpdateText();
}

// With 1 and 4 chosen out of 1, 2 and 4 the result is 5. A non-flag id such as 3 would set the
// bits of 1 and 2, so it is left out.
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
    for (int id : m_actions.keys()) {
        const bool isNonFlag = m_nonFlagIds.contains(id);
        // One shared bit is enough: flags 5 choose ids 1 and 4, and would also choose an id 6
        // because of bit 4.
        if ((!isNonFlag && (id & flags) != 0) || (isNonFlag && nonFlagIds.contains(id))) {
            ids.append(id);
        }
    }
    SetSelectedActionList(ids);
}

void BorvMenuField::SetAllActionVisible(bool visible)
{
    m_allAction->SetExplicitVisible(visible);
    m_allAction->UpdateVisible();
}

void BorvMenuField::SetAllActionStringId(StrTable::StringID id)
{
    m_allAction->SetStringId(id);
    m_allAction->RetranslateUi();
    // The field may be showing the All entry's text at this moment.
    UpdateText();
}

void BorvMenuField::SetNoneActionVisible(bool visible)
{
    m_noneAction->SetExplicitVisible(visible);
    m_noneAction->UpdateVisible();
}

void BorvMenuField::SetNoEmpty(bool noEmpty)
{
    m_noEmpty = noEmpty;
}

void BorvMenuField::Update()
{
    if (m_noEmpty || !IsAnyVisibleActionSelected()) {
        // Signals are not blocked here: each entry that changes goes through OnEntryToggled, which
        // refreshes the text and emits SigActionToggled.
        SetAllChecked(true, false);
    }
}

void BorvMenuField::RetranslateUi()
{
    m_allAction->RetranslateUi();
    m_noneAction->RetranslateUi();
    for (BorvAction *action : qAsConst(m_actions)) {
        action->RetranslateUi();
    }
    // Last, because the text is put together from the entries' translated names.
    UpdateText();
}

void BorvMenuField::Reset()
{
    // m_committedIds is left alone, so the field can be dirty after a reset until CommitChange
    // runs.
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

// Also true when no entry is shown.
bool BorvMenuField::IsDefault()
{
    for (BorvAction *action : qAsConst(m_actions)) {
        if (IsShown(action) && !action->isChecked()) {
            return false;
        }
    }
    return true;
}

void BorvMenuField::CommitChange()
{
    m_committedIds = GetSelectedActionList();
}
