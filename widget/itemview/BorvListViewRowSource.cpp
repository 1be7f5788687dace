/*
 * Turns the row operations into functions that can be stored: each getter returns a lambda that
 * holds the source's pointer and calls the matching operation when it is invoked. The calls are
 * virtual, so a subclass's override is reached. A function must not outlive the source it came
 * from.
 */
#include "widget/itemview/BorvListViewRowSource.h"

// The getters call back into the source; the builder keeps the source alive beside them.

std::function<QPixmap(const QModelIndex &)> BorvListViewRowSource::IconGetter() const
{
    return [this](const QModelIndex &index) { return Icon(index); };
}

TextGetter BorvListViewRowSource::TitleStatusGetter() const
{
    return [this](const QModelIndex &index) { return TitleStatus(index); };
}

TextGetter BorvListViewRowSource::DescGetter() const
{
    return [this](const QModelIndex &index) { return Desc(index); };
}

TextGetter BorvListViewRowSource::RightTitleGetter() const
{
    return [this](const QModelIndex &index) { return RightTitle(index); };
}

TextGetter BorvListViewRowSource::RightDescGetter() const
{
    return [this](const QModelIndex &index) { return RightDesc(index); };
}

TextGetter BorvListViewRowSource::TitleGetter() const
{
    return [this](const QModelIndex &index) { return Title(index); };
}
