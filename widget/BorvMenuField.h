#pragma once
// A trigger button that opens a drop-down of checkable entries and shows the choice as its own
// text: the chosen names in the order they were added, "All Modes" when every shown entry is
// chosen, "None" when none is. Entries are keyed by int ids (bit values for owners that use the
// flags form); hidden entries do not count. It can refuse an empty choice. As a revertable it
// commits the list of chosen ids (the list is also taken as committed whenever the entries
// change); Revert restores it, Reset chooses every entry again as they were added.
// User toggles emit SigActionToggled; programmatic selection does not. GUI thread only.

#include <QList>
#include <QMap>

#include "strings/StrTable.h"
#include "widget/BorvRevertable.h"
#include "widget/BorvTriggerButton.h"

class BorvAction;
class BorvContextMenu;

class BorvMenuField : public BorvTriggerButton, public BorvRevertable
{
    Q_OBJECT
public:
    explicit BorvMenuField(QWidget *parent = nullptr);

    // The entry starts chosen; notFlag keeps its id out of the flags value.
    void AddAction(int id, BorvAction *action, bool notFlag = false);
    void RemoveAction(int id);
    bool HasAction(int id) const;
    void SetActionVisible(int id, bool visible);
    BorvAction *GetAction(int id) const;

    // Ids of the shown, chosen entries, ascending.
    QList<int> GetSelectedActionList() const;
    void SetSelectedActionList(QList<int> ids);
    QList<int> SelectAllActions();
    bool IsAnyVisibleActionSelected() const;
    int GetSelectedActionFlags() const;
    void SetSelectedActionFlags(int flags, QList<int> nonFlagIds = QList<int>());

    void SetAllActionVisible(bool visible);
    void SetAllActionStringId(StrTable::StringID id);
    void SetNoneActionVisible(bool visible);
    void SetNoEmpty(bool noEmpty);
    BorvContextMenu *GetMenu() const { return m_menu; }
    BorvAction *GetAllAction() const { return m_allAction; }
    BorvAction *GetNoneAction() const { return m_noneAction; }
    // Chooses every shown entry when no-empty is set or no shown entry is chosen.
    void Update();
    void UpdateText();
    // The text elided to the field's width, the full text as tooltip.
    void SetText(const QString &text);
    void RetranslateUi();

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;

signals:
    void SigActionToggled();
    void SigMenuHiden();

public slots:
    void SetMenuVisible(bool visible);

private:
    void OnEntryToggled(bool checked);
    bool IsShown(const BorvAction *action) const;
    void SetAllChecked(bool checked, bool hiddenToo);

    bool m_noEmpty = false;
    BorvAction *m_allAction = nullptr;
    BorvAction *m_noneAction = nullptr;
    BorvContextMenu *m_menu = nullptr;
    QMap<int, BorvAction *> m_actions;
    QList<int> m_nonFlagIds;
    QList<int> m_idOrder;
    QList<int> m_committedIds;
};
