#pragma once
// A row filter of the group filter model: Accept tells whether the row of an index (a cell of
// the source model) passes. Filters are shared by pointer between their owner, which may change
// their settings (and then asks the model to filter again), and the model. GUI thread only.

class QModelIndex;

class BorvGroupCustomFilter
{
public:
    virtual ~BorvGroupCustomFilter() = default;
    virtual bool Accept(const QModelIndex &index) = 0;
};
