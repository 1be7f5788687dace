#pragma once
// The sort and filter model of the batch edit task selection: the kit's proxy (preview mode, the
// name filter) and the all-tasks row's rules: hidden while a name filter is set; while it is
// ticked (and no filter is set) it is the only row shown. GUI thread only.

#include "widget/itemview/BorvProxyModel.h"

class ArchBatchEditSelectProxyModel : public BorvProxyModel
{
    Q_OBJECT
public:
    explicit ArchBatchEditSelectProxyModel(QObject *parent);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};
