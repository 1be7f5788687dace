/*
 * Floating bookmark list that shows a slice of a bookmark model through a filtering proxy.
 * SetModel supplies the source rows, SetOffsetRange narrows them and sizes the view to what is
 * left, and AdjustPos then places the menu above its anchor. One single-shot timer, shared by the
 * enter and leave handlers, decides when the list goes away.
 */
#include "apps/recording_player/RecBookmarkListMenu.h"

#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "apps/recording_player/BkmSortProxyModel.h"
#include "apps/recording_player/BookmarkDelegate.h"
#include "skin/Skin.h"
#include "widget/itemview/BorvListView.h"

namespace RecBookmarkListMenuFile {
constexpr int kBorder = 1;
}  // namespace RecBookmarkListMenuFile

RecBookmarkListMenu::RecBookmarkListMenu(QWidget *anchor) : BorvFloatMenu(anchor)
{
    using namespace RecBookmarkListMenuFile;
    // A QWidget subclass needs this attribute for the style sheet's border to be painted.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral(".RecBookmarkListMenu {border:%1px solid #A5A5A5;}").arg(kBorder));
    setFixedWidth(kWidth);
    m_view = new BorvListView(this);
    m_view->setObjectName(QStringLiteral("RecBookmarkHoverList"));
    m_proxy = new BkmSortProxyModel(this);
    m_view->setModel(m_proxy);
    m_delegate = new BookmarkDelegate(m_view, 1);
    m_view->SetItemDelegate(m_delegate);
    auto *layout = new QVBoxLayout(this);
    // The one-pixel margin keeps the view from covering the border.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(m_view);
    m_hideTimer = new QTimer(this);
    m_hideTimer->setSingleShot(true);
    m_hideTimer->setInterval(kHideMs);
    connect(m_hideTimer, &QTimer::timeout, this, [this] { SetVisible(false); });
    hide();
}

void RecBookmarkListMenu::SetModel(QAbstractItemModel *model)
{
    m_proxy->setSourceModel(model);
}

void RecBookmarkListMenu::SetOffsetRange(int from, int to)
{
    // Filter first, as the height below counts the rows that pass: 2 rows give 2 * (h + 1) + 2,
    // while 5 are capped at 3 rows and the view scrolls.
    m_proxy->SetFilterTime(from, to);
    m_view->setFixedHeight(std::min(m_proxy->rowCount(), kMaxRows) * (m_delegate->GetHeight() + 1) + 2);
}

QList<QModelIndex> RecBookmarkListMenu::GetFilteredSourceIndexList() const
{
    QList<QModelIndex> list;
    const int rows = m_proxy->rowCount();
    list.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        list.append(m_proxy->mapToSource(m_proxy->index(row, 0)));
    }
    return list;
}

void RecBookmarkListMenu::StartHideTimer()
{
    m_hideTimer->start();
}

void RecBookmarkListMenu::enterEvent(QEvent *event)
{
    m_hideTimer->stop();
    BorvFloatMenu::enterEvent(event);
}

void RecBookmarkListMenu::leaveEvent(QEvent *event)
{
    StartHideTimer();
    BorvFloatMenu::leaveEvent(event);
}

void RecBookmarkListMenu::AdjustPos(const QPoint &pos)
{
    QWidget *parent = parentWidget();
    QWidget *anchor = GetAnchorWidget();
    if (!parent || !anchor) {
        return;
    }
    // Size the menu before its width and geometry are read below.
    adjustSize();
    const int border = GetSkinInstance()->GetInt(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::BORDER_WIDTH);
    const int x = std::min(pos.x() + 8, anchor->rect().right() - width() - border);
    const QPoint bottomLeft = parent->mapFromGlobal(anchor->mapToGlobal(QPoint(x, -11)));
    QRect frame = geometry();
    frame.moveBottomLeft(bottomLeft);
    setGeometry(frame);
}
