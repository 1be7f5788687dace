#pragma once
// The one rule of every editor with tabs for invalid input: a refused tab change or Save takes
// the user to the first invalid field, on its own tab, gives it the focus, shows the field's own
// reason beside it (BorvFieldReason: the range, the length, the format, the duplicate, the field
// that must be filled), and says in the window's status line what the refusal is: the general
// "Some of your settings are invalid. Please enter them again.", unless the form gives the words
// of its own refusal in the dynamic property "RefusalText" of the field or of a page holding it
// (the nearest one counts). The tab containers of the kit (BorvTabWidget, BorvLeftTabBase and
// its grouped form) and a category tree locked by its page (BorvCategoryTreeWidget) call it
// when their locked page refuses a change; an editor's Save calls
// RefuseSave with its outermost container.
//
// A field is invalid when its "Legal" property (the kit's line edits, combo boxes, text edits,
// date and multi-select fields, an item view whose choice was refused) is false; a page is
// invalid when it is a locked BorvLockable (locking a page runs its fields' checks, which
// publish "Legal"). Fields are taken in the order
// of the widget tree; an enabled field that shows with its page comes before a hidden one. A
// field's reason is its dynamic property "InvalidText" (a form that knows why it refused the
// field sets it), else the tooltip the kit's fields carry while invalid; a field without either
// shows no note, and a locked page without an invalid field is revealed with the general text.
// A field is named (NameOf) by its accessible name, else by the label that has it as buddy,
// else by the label or check box at the start of its row (grid, form or box layout of the field
// or of an ancestor close to it; an eliding label by its whole text).
//
// Pages are visited in tab order, nested containers depth first; a tab that is hidden or
// disabled, and a lazy tab whose page is not built yet, hold nothing. Revealing never asks the
// page that is left (the change is the window's own, not the user's). GUI thread only.

#include <QModelIndex>
#include <QString>

class BorvLineEdit;
class QAbstractItemView;
class QWidget;

class BorvInvalidField
{
public:
    // The first invalid field inside page; null when there is none.
    static QWidget *FirstField(QWidget *page);
    // The name the user sees beside field (no markup, no trailing colon); empty when none.
    static QString NameOf(const QWidget *field);
    // The status text for a refusal at field: the nearest "RefusalText" of the field or a page
    // holding it, else the general text (also for a null field).
    static QString Message(const QWidget *field);
    // Why field was refused, as the note beside it shows it; empty when it carries no reason.
    static QString ReasonOf(const QWidget *field);
    // Every tab on the way down to widget becomes current, a collapsed panel holding it opens,
    // scroll areas bring it into view and it takes the focus; an invalid field shows its reason
    // beside it.
    static void Reveal(QWidget *widget);
    // The first locked page under root in tab order (root itself when it is a locked page and
    // no container); null when none. currentOnly follows only the current tab of each container
    // (what a tab change asks).
    static QWidget *FirstLockedPage(QWidget *root, bool currentOnly = false);
    // A refusal: the first invalid field of the first locked page under root (or that page) is
    // revealed; returns the status text. Null root: the general text.
    static QString GoTo(QWidget *root, bool currentOnly = false);
    // A refusal page has just given (its IsLocked answered true): the current page down through
    // nested containers shows its first invalid field, without asking any page again (a page
    // may say why in a box of its own each time it is asked); returns the status text.
    static QString GoToCurrent(QWidget *page);
    // A Save under root: false when nothing is locked; else goes to the first invalid field,
    // shows its text in the status line of from's window and returns true.
    static bool RefuseSave(QWidget *root);
    // The text as a warning (5 s) in the status line of the nearest bottom bar above from that
    // holds a button (the window's own, not an empty one of a tab container); without one, in
    // the first such bar that shows inside from (the shown page's own bar, in a window whose
    // pages each have one).
    static void ShowStatus(QWidget *from, const QString &text);
    // A refusal the server gave for field (a name taken since the list was read): field is
    // marked invalid with reason, revealed with the reason beside it, and the status line of its
    // window says what the refusal is (ShowStatus).
    static void Refuse(BorvLineEdit *field, const QString &reason);
    // A choice in view that is refused (none made where one must be, or a row that may not be
    // chosen): view is marked invalid with reason, which its "Legal", "InvalidText" and
    // "RefusalText" properties carry for the rule above, until the user's next change of choice
    // in it (a selection, a tick, another current row; how its rows look is none) clears the
    // mark and the note. A page's IsLocked marks its view so; calling it again while marked
    // only takes the new reason.
    static void MarkChoice(QAbstractItemView *view, const QString &reason);
    // The mark and the note of view gone (a choice found right again).
    static void ClearChoice(QAbstractItemView *view);
    // A refused Save or Next at a choice in view: view is marked (MarkChoice), row (a row of
    // view's model that may not be chosen so, where one is named) becomes current as a click
    // makes it, ready for its fix, and scrolls into sight; view is revealed with reason beside
    // it, and the status line of its window says reason.
    static void RefuseChoice(QAbstractItemView *view, const QString &reason,
                             const QModelIndex &row = QModelIndex());
};
