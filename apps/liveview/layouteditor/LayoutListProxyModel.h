#pragma once
// The sorting proxy of the layout editor's list: the pinned row (the automatic layout, named
// "auto") stays on top in both orders; names compare as the layout helpers order layout names,
// and rows of one type are ordered by name; creation order (the id) compares as plain values.
// GUI thread only.

#include "widget/itemview/BorvAddDelListViewModel.h"

class LayoutListProxyModel : public BorvAddDelListViewModel
{
    Q_OBJECT
public:
    explicit LayoutListProxyModel(QObject *parent = nullptr);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};
