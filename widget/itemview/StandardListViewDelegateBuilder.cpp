#include "widget/itemview/StandardListViewDelegateBuilder.h"

#include <utility>

#include "skin/Skin.h"
#include "widget/itemview/BorvListViewRowSource.h"
#include "widget/itemview/ItemViewElementMargins.h"
#include "widget/itemview/ItemViewHorizontalLayout.h"
#include "widget/itemview/ItemViewStackLayout.h"
#include "widget/itemview/ItemViewText.h"
#include "widget/itemview/ItemViewVerticalLayout.h"
#include "widget/itemview/ItemViewWrapText.h"
#include "widget/itemview/ListViewItem.h"
#include "widget/itemview/ListViewItemBackground.h"
#include "widget/itemview/ListViewItemExpandButton.h"
#include "widget/itemview/ListViewItemIcon.h"
#include "widget/itemview/ListViewTitle.h"
#include "widget/itemview/StandardListViewDelegate.h"

namespace StandardListViewDelegateBuilderImpl {

// The icon column: the margins plus the icon width of the client skin.
constexpr int kIconColumnWidth = 84;
constexpr int kTextLineHeight = 22;

QMargins Margins(int key)
{
    return GetSkinInstance()->GetMargins(SKIN_MODULE::ITEM_DELEGATE, key);
}

// Binds a source getter to the source's lifetime.
template <typename Result>
std::function<Result(const QModelIndex &)> Keep(const QSharedPointer<BorvListViewRowSource> &source,
                                                std::function<Result(const QModelIndex &)> getter)
{
    return [source, getter](const QModelIndex &index) { return getter(index); };
}

}  // namespace StandardListViewDelegateBuilderImpl

using namespace StandardListViewDelegateBuilderImpl;

StandardListViewDelegateBuilder::~StandardListViewDelegateBuilder()
{
    delete m_extraComponent;
}

void StandardListViewDelegateBuilder::SetRowSource(QSharedPointer<BorvListViewRowSource> source)
{
    if (!source) {
        return;
    }
    const BorvListViewRowSource *s = source.data();
    m_idGetter = [source](const QModelIndex &index) { return source->Id(index); };
    m_iconGetter = Keep(source, s->IconGetter());
    m_iconBackgroundGetter = [source](const QModelIndex &index) {
        return source->IconBackgroundColor(index);
    };
    m_iconBorderGetter = [source](const QModelIndex &index) { return source->IconBorderColor(index); };
    m_titleGetter = Keep(source, s->TitleGetter());
    m_titleStatusGetter = Keep(source, s->TitleStatusGetter());
    m_descGetter = Keep(source, s->DescGetter());
    m_rightTitleGetter = Keep(source, s->RightTitleGetter());
    m_rightDescGetter = Keep(source, s->RightDescGetter());
    m_expListTextGetters.clear();
    for (int line = 0; line < s->ExpListTextItemCount(); ++line) {
        m_expListTextGetters.append(qMakePair(TextGetter([source, line](const QModelIndex &index) {
                                                  return source->ExpListKeyText(index, line);
                                              }),
                                              TextGetter([source, line](const QModelIndex &index) {
                                                  return source->ExpListValueText(index, line);
                                              })));
    }
    delete m_extraComponent;
    m_source = source;
    m_extraComponent = s->ExpListExtraComponent();
    m_hasExtraComponent = m_extraComponent != nullptr;
}

StandardListViewDelegate *StandardListViewDelegateBuilder::BuildDelegate(BorvListView *view) const
{
    ItemViewElement *root = CreateItemElement();
    auto *delegate = new StandardListViewDelegate(view, root);
    root->setParent(delegate);
    return delegate;
}

bool StandardListViewDelegateBuilder::HasExpandArea() const
{
    return !m_expListTextGetters.isEmpty() || m_hasExtraComponent;
}

ItemViewElement *StandardListViewDelegateBuilder::CreateItemElement() const
{
    auto *root = new ItemViewStackLayout(nullptr);
    auto *background = new ListViewItemBackground(root);
    auto *item = new ListViewItem(root, CreateBasicArea(root));
    root->AddElement(background);
    root->AddElement(item);
    item->SetExpandArea(CreateExpandArea(item));
    return root;
}

ItemViewElement *StandardListViewDelegateBuilder::CreateBasicArea(ItemViewElement *parent) const
{
    auto *layout = new ItemViewHorizontalLayout(parent);
    CreateIcon(layout);
    CreateLeftColumn(layout);
    CreateRightColumn(layout);
    CreateExpandButton(layout);
    return layout;
}

void StandardListViewDelegateBuilder::CreateIcon(ItemViewHorizontalLayout *layout) const
{
    if (!m_iconGetter) {
        return;
    }
    auto *icon = new ListViewItemIcon(nullptr);
    icon->SetIconSource(m_iconGetter);
    icon->SetBackgroundRule(m_iconBackgroundGetter);
    icon->SetBorderRule(m_iconBorderGetter);
    icon->SetMaxSize(GetSkinInstance()->GetSize(SKIN_MODULE::ITEM_DELEGATE, SKIN_ITEM_DELEGATE::ICON_SIZE));
    layout->AddElement(new ItemViewElementMargins(layout, icon, Margins(SKIN_ITEM_DELEGATE::ICON_MARGIN)),
                       kIconColumnWidth, false);
}

void StandardListViewDelegateBuilder::CreateLeftColumn(ItemViewHorizontalLayout *layout) const
{
    auto *column = new ItemViewVerticalLayout(nullptr);
    column->AddElement(CreateTitle(column));
    column->AddStretch(1);
    column->AddElement(CreateDesc(column));
    layout->AddElement(
        new ItemViewElementMargins(layout, column, Margins(SKIN_ITEM_DELEGATE::ELEMENT_MARGIN)), 7, true);
}

ItemViewElement *StandardListViewDelegateBuilder::CreateTitle(ItemViewElement *parent) const
{
    if (!m_titleGetter) {
        return nullptr;
    }
    return new ListViewTitle(parent, m_titleGetter, m_titleStatusGetter, kTextLineHeight);
}

ItemViewElement *StandardListViewDelegateBuilder::CreateDesc(ItemViewElement *parent) const
{
    return CreateText(parent, m_descGetter, kTextLineHeight, Qt::AlignLeft | Qt::AlignVCenter);
}

void StandardListViewDelegateBuilder::CreateRightColumn(ItemViewHorizontalLayout *layout) const
{
    auto *column = new ItemViewVerticalLayout(nullptr);
    ItemViewElement *title = CreateRightTitle(column);
    ItemViewElement *desc = CreateRightDesc(column);
    if (!title && !desc) {
        column->deleteLater();
        return;
    }
    column->AddElement(title);
    column->AddStretch(1);
    column->AddElement(desc);
    layout->AddElement(
        new ItemViewElementMargins(layout, column, Margins(SKIN_ITEM_DELEGATE::ELEMENT_MARGIN)), 3, true);
}

ItemViewElement *StandardListViewDelegateBuilder::CreateRightTitle(ItemViewElement *parent) const
{
    return CreateText(parent, m_rightTitleGetter, kTextLineHeight, Qt::AlignRight | Qt::AlignVCenter);
}

ItemViewElement *StandardListViewDelegateBuilder::CreateRightDesc(ItemViewElement *parent) const
{
    return CreateText(parent, m_rightDescGetter, kTextLineHeight, Qt::AlignRight | Qt::AlignVCenter);
}

void StandardListViewDelegateBuilder::CreateExpandButton(ItemViewHorizontalLayout *layout) const
{
    const int width =
        GetSkinInstance()->GetInt(SKIN_MODULE::ITEM_DELEGATE, SKIN_ITEM_DELEGATE::EXPAND_BUTTON_SPACING);
    if (HasExpandArea()) {
        layout->AddElement(new ListViewItemExpandButton(layout, m_idGetter), width, false);
    } else {
        layout->AddSpacing(width);
    }
}

ItemViewElement *StandardListViewDelegateBuilder::CreateExpandArea(ItemViewElement *parent) const
{
    if (!HasExpandArea()) {
        return nullptr;
    }
    auto *area = new ItemViewVerticalLayout(nullptr);
    CreateExpandAreaText(area);
    ItemViewElement *extra = std::exchange(m_extraComponent, nullptr);
    if (!extra && m_hasExtraComponent) {
        extra = m_source->ExpListExtraComponent();
    }
    area->AddElement(extra);
    return new ItemViewElementMargins(parent, area, Margins(SKIN_ITEM_DELEGATE::ELEMENT_MARGIN_EXPAND_AREA));
}

void StandardListViewDelegateBuilder::CreateExpandAreaText(ItemViewVerticalLayout *layout) const
{
    const int lineHeight =
        GetSkinInstance()->GetInt(SKIN_MODULE::ITEM_DELEGATE, SKIN_ITEM_DELEGATE::VIEW_TEXT_LINE_HEIGHT);
    for (const auto &pair : m_expListTextGetters) {
        auto *line = new ItemViewHorizontalLayout(layout);
        line->AddElement(new ItemViewWrapText(line, pair.first, lineHeight, Qt::AlignLeft | Qt::AlignVCenter),
                         1, true);
        line->AddElement(
            new ItemViewWrapText(line, pair.second, lineHeight, Qt::AlignLeft | Qt::AlignVCenter), 2, true);
        layout->AddElement(line);
    }
}

ItemViewElement *StandardListViewDelegateBuilder::CreateText(ItemViewElement *parent, TextGetter getter,
                                                             int height, Qt::Alignment alignment) const
{
    if (!getter) {
        return nullptr;
    }
    return new ItemViewText(parent, std::move(getter), height, alignment);
}
