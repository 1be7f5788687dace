#pragma once
// Relays the clicks on the rule rows' profile links as SigShowProfile(row), and wires the app
// window's collapse-all signal to the rows' expand button. GUI thread only.

#include <QModelIndex>

#include "widget/itemview/ItemViewDelegateSignal.h"

class DualAuthListSignals : public ItemViewDelegateSignal
{
    Q_OBJECT
public:
    explicit DualAuthListSignals(QObject *parent = nullptr) : ItemViewDelegateSignal(parent) {}

    void Setup(ItemViewElement *root) override;
    // Connects signal of sender (old-style text, e.g. "2SigCollapseListView()") to the first
    // expand button under root; nothing without one.
    static void SetupResetExpandStatusSignal(ItemViewElement *root, QObject *sender, const char *signal);

signals:
    void SigShowProfile(QModelIndex Index);
};
