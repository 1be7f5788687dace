#pragma once
// What a list says about its rows for the standard list row: per model index the row's id
// (under which its expanded state is kept), icon and icon colours, title, status, description,
// right-hand texts and the key-value lines of its expand area, plus an optional extra element
// under those lines. The getters wrap the operations in functions that are never empty, so a
// source without, say, a description still gets a description element that paints nothing.
// Called on the GUI thread.

#include <QColor>
#include <QPixmap>
#include <QSharedPointer>
#include <functional>

#include "widget/itemview/TextElement.h"

class ItemViewElement;
class QModelIndex;

class BorvListViewRowSource
{
public:
    virtual ~BorvListViewRowSource() = default;

    virtual QString Id(const QModelIndex &index) const = 0;
    virtual QPixmap Icon(const QModelIndex &index) const = 0;
    // Invalid for none.
    virtual QColor IconBackgroundColor(const QModelIndex &index) const = 0;
    virtual QColor IconBorderColor(const QModelIndex &index) const = 0;
    virtual TextElementPtr Title(const QModelIndex &index) const = 0;
    virtual TextElementPtr TitleStatus(const QModelIndex &) const { return {}; }
    virtual TextElementPtr Desc(const QModelIndex &) const { return {}; }
    virtual TextElementPtr RightTitle(const QModelIndex &) const { return {}; }
    virtual TextElementPtr RightDesc(const QModelIndex &) const { return {}; }
    virtual int ExpListTextItemCount() const = 0;
    virtual TextElementPtr ExpListKeyText(const QModelIndex &index, int line) const = 0;
    virtual TextElementPtr ExpListValueText(const QModelIndex &index, int line) const = 0;
    // Owned by the tree it is put in once built.
    virtual ItemViewElement *ExpListExtraComponent() const { return nullptr; }
    virtual std::function<QPixmap(const QModelIndex &)> IconGetter() const;
    virtual TextGetter TitleStatusGetter() const;
    virtual TextGetter DescGetter() const;
    virtual TextGetter RightTitleGetter() const;
    virtual TextGetter RightDescGetter() const;

    TextGetter TitleGetter() const;
};
