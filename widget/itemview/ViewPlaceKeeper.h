#pragma once
// Keeps a list's place across a reload whose rows go in by turns: Take, before the old rows go,
// notes the row at the top of the view (by the value of an id role), how far the view has
// scrolled past that row's top, and the scroll value. Follow, after each turn's rows, looks for
// that row among the rows just put in and, once found, puts it back at the top as far past it
// as before; a row that cannot reach the top yet (too few rows below it) is put back again at
// the next turn. Finish, after the last turn, sets the old scroll value (as far as the list now
// goes) when the row never came back, and forgets the place. The view's model holds the rows;
// rows only go in at its end between Take and Finish, and a Follow from row 0 means the model
// was emptied (a newer load replacing one still going in keeps the place taken before it).
// GUI thread only.

#include <QPointer>
#include <QVariant>

class QAbstractItemView;

class ViewPlaceKeeper
{
public:
    ViewPlaceKeeper(QAbstractItemView *view, int idRole, int idColumn = 0);

    void Take();
    // Rows from first to the model's end have just gone in.
    void Follow(int first);
    void Finish();

    // A place taken and not yet given back or given up.
    bool IsHeld() const { return m_held; }

private:
    void PlaceTop();

    QPointer<QAbstractItemView> m_view;
    int m_idRole;
    int m_idColumn;
    bool m_held = false;
    QVariant m_topId;
    int m_topOffset = 0;
    int m_topValue = 0;
    // The top row's place in the new rows, once found.
    int m_topRow = -1;
};
