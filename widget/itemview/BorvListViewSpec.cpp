/*
 * Wraps the spec's per-row operations in lambdas that hold the spec's pointer and nothing else.
 * The operation runs at each call of the function, not when the getter is called, so the spec has
 * to exist for as long as a function may be invoked.
 */
#include "widget/itemview/BorvListViewSpec.h"

// The getters call back into the spec; the builder keeps the spec alive beside them.

std::function<QPixmap(const QModelIndex &)> BorvListViewSpec::IconGetter() const
{
    return [this](const QModelIndex &index) { return Icon(index); };
}

TextGetter BorvListViewSpec::TitleStatusGetter() const
{
    return [this](const QModelIndex &index) { return TitleStatus(index); };
}

TextGetter BorvListViewSpec::DescGetter() const
{
    return [this](const QModelIndex &index) { return Desc(index); };
}

TextGetter BorvListViewSpec::RightTitleGetter() const
{
    return [this](const QModelIndex &index) { return RightTitle(index); };
}

TextGetter BorvListViewSpec::RightDescGetter() const
{
    return [this](const QModelIndex &index) { return RightDesc(index); };
}

TextGetter BorvListViewSpec::TitleGetter() const
{
    return [this](const QModelIndex &index) { return Title(index); };
}
