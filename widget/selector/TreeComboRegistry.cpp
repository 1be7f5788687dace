/*
 * Holds guarded pointers to selectors and hands mouse presses to those still alive, in the order
 * they were added. Handlers may change the list meanwhile, so delivery runs over a snapshot.
 */
#include "widget/selector/TreeComboRegistry.h"

#include <QEvent>

#include "widget/selector/BorvTreeComboBox.h"

void TreeComboRegistry::Add(BorvTreeComboBox *selector)
{
    if (selector) {
        m_selectors.append(selector);
    }
}

void TreeComboRegistry::Remove(BorvTreeComboBox *selector)
{
    m_selectors.removeAll(selector);
}

void TreeComboRegistry::HandleEvent(QObject *receiver, QEvent *event)
{
    if (!event || m_selectors.isEmpty() || event->type() != QEvent::MouseButtonPress) {
        return;
    }
    // A copy: a selector that hides while the press is handed round unregisters itself.
    const QList<QPointer<BorvTreeComboBox>> selectors = m_selectors;
    for (const QPointer<BorvTreeComboBox> &selector : selectors) {
        // Tested at each step, since an earlier handler may have deleted this selector; one merely
        // unregistered meanwhile still gets the press.
        if (selector) {
            selector->HandleEvent(receiver, event);
        }
    }
    // A null QPointer equals every entry whose selector has died, so this one call sweeps them
    // out.
    m_selectors.removeAll(QPointer<BorvTreeComboBox>());
}

QList<BorvTreeComboBox *> TreeComboRegistry::Selectors() const
{
    QList<BorvTreeComboBox *> alive;
    for (const QPointer<BorvTreeComboBox> &selector : m_selectors) {
        if (selector) {
            alive.append(selector);
        }
    }
    return alive;
}
