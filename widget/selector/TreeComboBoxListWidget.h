#pragma once
// The floating pop-up list of a tree combo box. Its parent is the main dialog, so that it floats
// above every app window; it remembers the selector that owns it, and ReparentToComboBox() gives
// it back to that selector (the main dialog does so when it is destroyed first, so that the list
// dies with its selector). GUI thread only.

#include <QListWidget>
#include <QPointer>

class TreeComboBoxListWidget : public QListWidget
{
    Q_OBJECT
public:
    TreeComboBoxListWidget(QWidget *parent, QWidget *owner);

    QWidget *GetOwner() const { return m_owner; }
    // The owner selector becomes the parent again (nothing when the owner is gone).
    void ReparentToComboBox();
    // Hides and gives back to their selectors every list among the children of mainDialog.
    static void ReparentAllToComboBox(QWidget *mainDialog);

private:
    QPointer<QWidget> m_owner;
};
