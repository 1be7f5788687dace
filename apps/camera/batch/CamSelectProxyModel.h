#pragma once
// The filter model of the batch edit camera tree (CamSelectTable). Besides the group table's
// rules (a row with children shows while a child shows; preview mode shows only ticked rows) it
// applies the vendor/model and keyword filter of CamBatchFilterParams to the leaves: while a
// filter is set, all-cameras nodes are hidden, camera groups show only without a vendor/model
// condition and with the keyword in their name, cameras show when their device's vendor (and
// model, unless the filter's model is empty) are equal and their name holds the keyword (letter
// case ignored). Neither sorts nor filters dynamically. GUI thread only.

#include "player/camera/CamBatchFilterParams.h"
#include "widget/itemview/BorvGroupProxyModel.h"

class CamSelectTable;

class CamSelectProxyModel : public BorvGroupProxyModel
{
    Q_OBJECT
public:
    explicit CamSelectProxyModel(CamSelectTable *table);

    // Re-filters only when the parameters differ from the stored ones.
    void UpdateBatchFilterParams(const CamBatchFilterParams &params);
    const CamBatchFilterParams &GetBatchFilterParams() const { return m_params; }

protected:
    bool FilterAcceptsLeaf(const int &sourceRow, const QModelIndex &sourceParent) const override;
    virtual bool FilterAcceptsCamGroup(const QModelIndex &index) const;
    virtual bool FilterAcceptsCam(const QModelIndex &index) const;

private:
    CamBatchFilterParams m_params;
    CamSelectTable *m_table = nullptr;
};
