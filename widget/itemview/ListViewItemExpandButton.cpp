#include "widget/itemview/ListViewItemExpandButton.h"

#include <QAbstractItemModel>

#include "skin/Skin.h"
#include "widget/WidgetUtils.h"
#include "widget/itemview/ItemViewUtils.h"

ListViewItemExpandButton::ListViewItemExpandButton(ItemViewElement *parent,
                                                   std::function<QString(const QModelIndex &)> idGetter)
    : ItemViewImageButton(
          parent,
          QSize(GetSkinInstance()->GetInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXP_BTN_TRIGGER_WIDTH),
                GetSkinInstance()->GetInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXP_BTN_TRIGGER_HEIGHT)),
          GetSkinInstance()->GetPath(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXP_BTN_ARG)),
      m_idGetter(std::move(idGetter))
{
}

bool ListViewItemExpandButton::IsExpanded(const QModelIndex &index) const
{
    return m_idGetter && m_expanded.contains(m_idGetter(index));
}

void ListViewItemExpandButton::CollapseInvisibleRows()
{
    if (!m_model || !m_idGetter) {
        return;
    }
    QSet<QString> present;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        present.insert(m_idGetter(m_model->index(row, 0)));
    }
    m_expanded.intersect(present);
}

void ListViewItemExpandButton::ButtonClicked(const QModelIndex &index)
{
    const QString id = m_idGetter ? m_idGetter(index) : QString();
    const bool expand = !m_expanded.contains(id);
    if (expand) {
        m_expanded.insert(id);
    } else {
        m_expanded.remove(id);
    }
    emit SigExpand(expand, index);
    PropagateEvent(EVENT_RELAYOUT, index);
}

QPixmap ListViewItemExpandButton::GetImage(const QModelIndex &index) const
{
    const QString direction = IsExpanded(index) ? QStringLiteral("up") : QStringLiteral("down");
    return LoadSkinPixmap(GetPattern().arg(direction, GetPostFix(GetStatus(index))));
}
