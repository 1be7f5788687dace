#pragma once
// The main dialog's list of shown tree combo boxes. Entries are guarded: a selector that died
// without unregistering is dropped at the next press. HandleEvent hands a mouse press to every
// listed selector (BorvTreeComboBox::HandleEvent), which closes a pop-up that the press missed.
// GUI thread only.

#include <QList>
#include <QPointer>

class BorvTreeComboBox;
class QEvent;
class QObject;

class TreeComboRegistry
{
public:
    // Appends a guarded entry (a selector shown twice is listed twice, and asked twice).
    void Add(BorvTreeComboBox *selector);
    // Removes every entry of the selector.
    void Remove(BorvTreeComboBox *selector);
    // Mouse-button presses only; any other event returns at once.
    void HandleEvent(QObject *receiver, QEvent *event);
    // The listed selectors that still exist.
    QList<BorvTreeComboBox *> Selectors() const;

private:
    QList<QPointer<BorvTreeComboBox>> m_selectors;
};
