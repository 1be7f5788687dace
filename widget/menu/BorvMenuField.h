#pragma once
// A trigger button that opens a drop-down of checkable entries and shows the choice as its own
// text: the chosen names in the order they were added, "All Modes" when every shown entry is
// chosen, "None" when none is. Entries are keyed by int ids (bit values for owners that use the
// flags form); hidden entries do not count. It can refuse an empty choice. As a revertable it
// commits the list of chosen ids (the list is also taken as committed whenever the entries
// change); Revert restores it, Reset chooses every entry again as they were added.
// User toggles emit SigActionToggled; programmatic selection does not. GUI thread only.
//
// The drop-down and its entries are made when it first opens or is asked for (GetMenu,
// GetAction, GetAllAction, GetNoneAction). Until then the field keeps each entry's choice and
// visibility and the all and none entries' text and visibility, and names entries by their
// texts; the entries made then take that state. An entry handed over made (AddAction) makes the
// drop-down at once.

#include <QList>
#include <QMap>

#include <functional>

#include "strings/StrTable.h"
#include "widget/button/BorvTriggerButton.h"
#include "widget/mixin/BorvRevertable.h"

class BorvAction;
class BorvContextMenu;

class BorvMenuField : public BorvTriggerButton, public BorvRevertable
{
    Q_OBJECT
public:
    // Makes an entry, given the drop-down's column of entries.
    using EntryMaker = std::function<BorvAction *(QWidget *column)>;

    explicit BorvMenuField(QWidget *parent = nullptr);

    // The entry starts chosen; notFlag keeps its id out of the flags value.
    void AddAction(int id, BorvAction *action, bool notFlag = false);
    // An entry made with the drop-down, named the text of textId followed by suffix; make (by
    // default a BorvAction of that text, its tooltip always shown) returns it.
    void AddEntry(int id, StrTable::StringID textId, const QString &suffix = QString(), bool notFlag = false,
                  EntryMaker make = nullptr);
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
    // These make the drop-down when it does not exist yet.
    BorvContextMenu *GetMenu() const;
    BorvAction *GetAllAction() const;
    BorvAction *GetNoneAction() const;
    bool IsMenuMade() const { return m_menu != nullptr; }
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

protected:
    // Runs once, when the drop-down and every entry have been made.
    virtual void OnMenuMade() {}
    // The text is elided again to the new width (a field is often filled before its layout
    // gives it its width).
    void resizeEvent(QResizeEvent *event) override;

private:
    // An entry's state while it is not made; once made, the entry itself holds it.
    struct Entry
    {
        StrTable::StringID textId = StrTable::StringID(0);
        QString suffix;
        EntryMaker make;
        bool checked = true;
        bool shown = true;
        BorvAction *action = nullptr;
    };

    void MakeMenu();
    void MakeEntry(Entry &entry);
    // The entry takes the state kept for it and joins the drop-down.
    void Adopt(Entry &entry, BorvAction *action);
    void OnEntryToggled(bool checked);
    static bool IsShown(const Entry &entry);
    static bool IsChecked(const Entry &entry);
    static void SetChecked(Entry &entry, bool checked);
    static QString EntryText(const Entry &entry);
    QList<QObject *> MadeEntries() const;
    void SetAllChecked(bool checked, bool hiddenToo);

    bool m_noEmpty = false;
    // The text last set, whole.
    QString m_text;
    StrTable::StringID m_allTextId;
    bool m_allShown = true;
    bool m_noneShown = true;
    BorvAction *m_allAction = nullptr;
    BorvAction *m_noneAction = nullptr;
    BorvContextMenu *m_menu = nullptr;
    QMap<int, Entry> m_entries;
    QList<int> m_nonFlagIds;
    QList<int> m_idOrder;
    QList<int> m_committedIds;
};
