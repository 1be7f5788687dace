#pragma once
// Assembles the element tree of the standard list row from a row source: an icon box, a left
// column of title (with status) and description, an optional right column of two right-aligned
// texts, an expand button column (an empty one of the same width when the rows have nothing to
// expand, so text columns line up), and under the row an expand area of wrapped key-value lines
// and an optional extra element. Every step is a virtual create operation, so a list's own
// builder replaces single steps and inherits the rest. The builder is needed only until
// BuildDelegate returns: the tree keeps copies of the getters, which share the source.
// GUI thread only.

#include <QList>
#include <QPair>
#include <QSharedPointer>
#include <functional>

#include "widget/itemview/TextElement.h"

class BorvListView;
class BorvListViewRowSource;
class ItemViewElement;
class ItemViewHorizontalLayout;
class ItemViewVerticalLayout;
class StandardListViewDelegate;

class StandardListViewDelegateBuilder
{
public:
    StandardListViewDelegateBuilder() = default;
    virtual ~StandardListViewDelegateBuilder();

    void SetRowSource(QSharedPointer<BorvListViewRowSource> source);
    // A new delegate for the view with a freshly built tree, for the caller to install.
    StandardListViewDelegate *BuildDelegate(BorvListView *view) const;
    bool HasExpandArea() const;

    virtual ItemViewElement *CreateItemElement() const;
    virtual ItemViewElement *CreateBasicArea(ItemViewElement *parent) const;
    virtual void CreateIcon(ItemViewHorizontalLayout *layout) const;
    virtual void CreateLeftColumn(ItemViewHorizontalLayout *layout) const;
    virtual ItemViewElement *CreateTitle(ItemViewElement *parent) const;
    virtual ItemViewElement *CreateDesc(ItemViewElement *parent) const;
    virtual void CreateRightColumn(ItemViewHorizontalLayout *layout) const;
    virtual ItemViewElement *CreateRightTitle(ItemViewElement *parent) const;
    virtual ItemViewElement *CreateRightDesc(ItemViewElement *parent) const;
    virtual void CreateExpandButton(ItemViewHorizontalLayout *layout) const;
    virtual ItemViewElement *CreateExpandArea(ItemViewElement *parent) const;
    virtual void CreateExpandAreaText(ItemViewVerticalLayout *layout) const;
    virtual ItemViewElement *CreateText(ItemViewElement *parent, TextGetter getter, int height,
                                        Qt::Alignment alignment) const;

protected:
    std::function<QString(const QModelIndex &)> m_idGetter;
    std::function<QPixmap(const QModelIndex &)> m_iconGetter;
    std::function<QColor(const QModelIndex &)> m_iconBackgroundGetter;
    std::function<QColor(const QModelIndex &)> m_iconBorderGetter;
    TextGetter m_titleGetter;
    TextGetter m_titleStatusGetter;
    TextGetter m_descGetter;
    TextGetter m_rightTitleGetter;
    TextGetter m_rightDescGetter;
    QList<QPair<TextGetter, TextGetter>> m_expListTextGetters;
    // The source's extra element goes into the first tree built; every later tree asks the
    // source for one of its own (an element belongs to one tree). Deleted if never built.
    QSharedPointer<BorvListViewRowSource> m_source;
    mutable ItemViewElement *m_extraComponent = nullptr;
    bool m_hasExtraComponent = false;
};
