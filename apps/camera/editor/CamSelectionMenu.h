#pragma once
// The shared design of the camera editor's selection menus: a pop-up of check entries below a
// checkable trigger button, whose text summarises the selection, with fixed actions ("all",
// "none" and the like) kept above the entries by a separator. The menu hangs on the trigger
// button (toggling the button opens and closes it; hiding or disabling the button hides it) and
// is always exactly as wide as the button.
//
// Summary (SlotUpdateTriggerButton): the member's group test gives a fixed text (FixedSummary:
// by default "none" when no counted entry is checked, then "all" when every counted entry is);
// else the texts of the listed entries (checked and not hidden by default), in entry order,
// joined by "," without blanks; an empty list lets the member click one of its fixed actions
// (OnEmptySummary), which sets selection and text itself. SetTriggerButtonText sets the full
// text (the button shows it elided to its width) and then emits the member's selection signal,
// every time, also for an unchanged text. That signal may carry the elided text; listeners read
// the member's Export(), never the text.
//
// The trigger button belongs to the page and may be null: no operation dereferences it then, each
// logs the member's own line instead (LogTexts). Entries are children of the menu; the entry list
// owns nothing. Members: DetectionModeMenu, DigitalInputMenu and the later pages' menus.
// GUI thread only.

#include <QList>
#include <QPointer>

#include "widget/menu/BorvContextMenu.h"

class BorvAction;
class BorvTriggerButton;

class CamSelectionMenu : public BorvContextMenu
{
    Q_OBJECT
public:
    BorvTriggerButton *GetTriggerButton() const;
    const QList<BorvAction *> &GetEntries() const { return m_entries; }

    // Sets the text and emits the selection signal; only logs without a trigger button.
    void SetTriggerButtonText(QString text);
    // Unchecks the trigger button, which closes the pop-up.
    void UncheckTriggerButton();
    // Re-applies the entries' and the fixed actions' texts; the summary stays as it is.
    virtual void RetranslateUi();

    // Whether the page (or a command) hid the entry; a hidden entry never shows in the pop-up.
    static bool IsEntryHidden(const BorvAction *entry);

public slots:
    void SlotUpdateTriggerButton();

protected:
    struct LogTexts
    {
        const char *setText = "trigger button is null";
        const char *uncheck = "trigger button is null";
        const char *update = "trigger button is null";
    };

    CamSelectionMenu(BorvTriggerButton *trigger, ITEM_POLICY policy, const LogTexts &texts);

    // A plain fixed action with its string id, added to the pop-up's column.
    BorvAction *AddFixedAction(StrTable::StringID id);
    // Appends an entry (made checkable, with its check box shown) to the column and the list;
    // with connectToggled its toggled(bool) recomputes the summary.
    void AddEntry(BorvAction *entry, bool connectToggled);
    // Takes the entry out of the list and the column (disconnected; deleted later by the menu).
    void RemoveEntry(BorvAction *entry);
    // Hides or shows the entry; withEnabled also disables a hidden entry and enables a shown one.
    void SetEntryHidden(BorvAction *entry, bool hidden, bool withEnabled);
    // Checks or unchecks every entry, hidden and disabled ones included, with their signals.
    void CheckAllEntries(bool checked);

    // Whether an entry takes part in the group tests and the exported mask.
    virtual bool IsCounted(const BorvAction *entry) const = 0;
    // Whether a checked entry's text goes into the joined summary.
    virtual bool IsListed(const BorvAction *entry) const;
    // The member's fixed summary texts; true with the text when a group test holds.
    virtual bool FixedSummary(QString &text) const;
    virtual QString NoneText() const = 0;
    virtual QString AllText() const = 0;
    // The joined list came out empty: click the member's fixed action.
    virtual void OnEmptySummary() = 0;
    virtual void EmitSelectionSignal() = 0;
    // The fixed actions the member retranslates after (or before) its entries.
    virtual QList<BorvAction *> FixedActions() const = 0;

    // No counted entry checked / every counted entry checked (both true without counted entries).
    bool IsNoneCounted() const;
    bool IsAllCounted() const;

    void showEvent(QShowEvent *event) override;

    const LogTexts m_logTexts;

private:
    QPointer<BorvTriggerButton> m_trigger;
    QList<BorvAction *> m_entries;
};
