/*
 * Searches a row's element tree by type, to turn link clicks into SigShowProfile and to let a
 * window signal collapse expanded rows.
 */
#include "apps/dualauth/DualAuthListSignals.h"

#include "widget/itemview/ItemViewTextFnButton.h"
#include "widget/itemview/ListViewItemExpandButton.h"

void DualAuthListSignals::Setup(ItemViewElement *root)
{
    if (!root) {
        return;
    }
    for (ItemViewTextFnButton *button : root->findChildren<ItemViewTextFnButton *>()) {
        connect(button, &ItemViewButton::SigClicked, this,
                [this](const QModelIndex &index, const QVariant &) { emit SigShowProfile(index); });
    }
}

void DualAuthListSignals::SetupResetExpandStatusSignal(ItemViewElement *root, QObject *sender, const char *signal)
{
    if (!root || !sender || !signal) {
        return;
    }
    if (auto *expand = root->findChild<ListViewItemExpandButton *>()) {
        // Uses the string form of connect because the signal arrives as text; SLOT() gives the
        // slot's name in the matching form.
        QObject::connect(sender, signal, expand, SLOT(SlotCollapseAll()));
    }
}
