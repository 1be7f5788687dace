#pragma once
// The filter model of the batch edit's cardholder tree (CardholderSelectTable). Besides the group
// table's rules (a row with children shows while a child shows; preview mode shows only ticked
// rows) it applies the department, title, access-rule and keyword conditions of
// CardholderBatchFilterParams to the cardholder rows. While a condition is in use the "All
// cardholders" rows are hidden; a cardholder shows when its department and title are among the
// chosen ones, one of its access rules (its rule names split at ",") is among the chosen ones,
// and one of twelve of its fields holds the keyword (letter case ignored); the texts are compared
// exactly. Neither sorts nor filters dynamically. GUI thread only.

#include <QList>

#include "apps/door/CardholderTab/Batch/CardholderBatchFilterParams.h"
#include "widget/itemview/BorvGroupProxyModel.h"

class CardholderSelectProxyModel : public BorvGroupProxyModel
{
    Q_OBJECT
public:
    explicit CardholderSelectProxyModel(QObject *parent);

    // The roles searched for the keyword, in the order searched.
    static const QList<int> &FilterRoleList();

    // Re-filters only when the parameters differ from the stored ones.
    void UpdateBatchFilterParams(const CardholderBatchFilterParams &params);
    const CardholderBatchFilterParams &GetBatchFilterParams() const { return m_params; }

protected:
    bool FilterAcceptsLeaf(const int &sourceRow, const QModelIndex &sourceParent) const override;
    virtual bool FilterAcceptsCardholder(const QModelIndex &index) const;
    bool IsContainKeyword(const QModelIndex &index) const;

private:
    CardholderBatchFilterParams m_params;
};
