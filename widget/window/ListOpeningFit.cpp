#include "widget/window/ListOpeningFit.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QListView>
#include <QTableView>
#include <QTreeView>
#include <QWidget>

#include <algorithm>

#include "widget/interface/ScreenBaseIf.h"
#include "widget/window/BorvBaseWindow.h"

namespace ListOpeningFitFile {
// Grown windows are measured again: two lists above each other share what the window grew by.
constexpr int kPasses = 3;

// The view's first column that shows (a tree or table may hide its first one).
int ShownColumn(const QAbstractItemView *view)
{
    if (const auto *list = qobject_cast<const QListView *>(view)) {
        return list->modelColumn();
    }
    const QHeaderView *header = nullptr;
    if (const auto *tree = qobject_cast<const QTreeView *>(view)) {
        header = tree->header();
    }
    if (!header) {
        return 0;
    }
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical)) {
            return logical;
        }
    }
    return 0;
}

bool RowShown(const QAbstractItemView *view, int row, const QModelIndex &parent)
{
    if (const auto *tree = qobject_cast<const QTreeView *>(view)) {
        return !tree->isRowHidden(row, parent);
    }
    if (const auto *list = qobject_cast<const QListView *>(view)) {
        return !list->isRowHidden(row);
    }
    return true;
}

// The first (or last) row of `parent` that shows, -1 when none does.
int EdgeRow(const QAbstractItemView *view, const QModelIndex &parent, bool last)
{
    const int count = view->model()->rowCount(parent);
    for (int i = 0; i < count; ++i) {
        const int row = last ? count - 1 - i : i;
        if (RowShown(view, row, parent)) {
            return row;
        }
    }
    return -1;
}

// A view the window's height reaches: not bounded itself nor inside a bounded widget.
bool CanGrow(const QAbstractItemView *view, const QWidget *window)
{
    for (const QWidget *widget = view; widget && widget != window; widget = widget->parentWidget()) {
        if (widget->maximumHeight() < QWIDGETSIZE_MAX ||
            widget->sizePolicy().verticalPolicy() == QSizePolicy::Fixed) {
            return false;
        }
    }
    return true;
}
}  // namespace ListOpeningFitFile

using namespace ListOpeningFitFile;

ListOpeningFit::ListOpeningFit(BorvBaseWindow *window, int width)
    : QObject(window), m_window(window), m_width(width)
{
    window->installEventFilter(this);
}

ListOpeningFit::~ListOpeningFit() = default;

QSize ListOpeningFit::OpeningSize(const QRect &desktop)
{
    QSize size(std::max({m_width, m_window->width(), m_window->minimumWidth()}),
               std::max(m_window->height(), m_window->minimumHeight()));
    if (desktop.isValid()) {
        size = size.boundedTo(desktop.size());
    }
    m_bound = desktop.isValid() ? desktop.size() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (!m_following) {
        // The user's first press in the window ends the fit: a window does not move under
        // the pointer of someone working in it.
        qApp->installEventFilter(this);
    }
    m_following = true;
    // Lists hidden at the opening (a page that shows its list once loaded) are followed too.
    for (QAbstractItemView *view : ListsOf(m_window, false)) {
        Follow(view);
    }
    if (m_window->isVisible()) {
        Schedule();
    }
    return size;
}

void ListOpeningFit::Stop()
{
    if (m_following) {
        qApp->removeEventFilter(this);
    }
    m_following = false;
    for (QAbstractItemModel *model : qAsConst(m_models)) {
        disconnect(model, nullptr, this, nullptr);
    }
    m_models.clear();
    for (QObject *view : qAsConst(m_views)) {
        view->removeEventFilter(this);
        disconnect(view, nullptr, this, nullptr);
    }
    m_views.clear();
}

int ListOpeningFit::RowsHeight(const QAbstractItemView *view, int bound)
{
    const QAbstractItemModel *model = view ? view->model() : nullptr;
    if (!model) {
        return 0;
    }
    if (const auto *table = qobject_cast<const QTableView *>(view)) {
        return std::min(bound, table->verticalHeader()->length());
    }
    const QModelIndex root = view->rootIndex();
    const int column = ShownColumn(view);
    const int firstRow = EdgeRow(view, root, false);
    if (firstRow < 0) {
        return 0;
    }
    const QModelIndex first = model->index(firstRow, column, root);
    QModelIndex last = model->index(EdgeRow(view, root, true), column, root);
    // A tree's last row is the last of its last open group, however deep.
    if (const auto *tree = qobject_cast<const QTreeView *>(view)) {
        for (;;) {
            const QModelIndex group = last.sibling(last.row(), 0);
            const int child = tree->isExpanded(group) ? EdgeRow(view, group, true) : -1;
            if (child < 0) {
                break;
            }
            last = model->index(child, column, group);
        }
    }
    int rows = view->visualRect(last).bottom() - view->visualRect(first).top() + 1;
    if (const auto *list = qobject_cast<const QListView *>(view)) {
        rows += 2 * list->spacing();
    }
    return std::max(0, std::min(bound, rows));
}

int ListOpeningFit::FittedHeight(int windowHeight, int viewport, int rows, int bound)
{
    const int wanted = windowHeight + std::max(0, rows - viewport);
    return std::max(windowHeight, std::min(wanted, bound));
}

void ListOpeningFit::FitNow()
{
    m_scheduled = false;
    if (!m_following || !m_window || !m_window->isVisible() || m_window->IsMaximized()) {
        return;
    }
    for (int pass = 0; pass < kPasses; ++pass) {
        const int height = m_window->height();
        int wanted = height;
        for (QAbstractItemView *view : ListsOf(m_window, false)) {
            Follow(view);
        }
        for (QAbstractItemView *view : ListsOf(m_window, true)) {
            const int rows = RowsHeight(view, m_bound.height());
            wanted =
                std::max(wanted, FittedHeight(height, view->viewport()->height(), rows, m_bound.height()));
        }
        if (wanted <= height) {
            break;
        }
        QRect geometry = m_window->geometry();
        geometry.setHeight(wanted);
        // Kept on the desktop, with the margin the window manager left below it.
        if (ScreenBaseIf *screen = m_window->GetScreen()) {
            const QRect desktop = screen->GetDesktopRect();
            const int margin = std::max(0, (desktop.height() - m_bound.height()) / 2);
            const int lowest = desktop.bottom() + 1 - margin;
            if (geometry.bottom() + 1 > lowest) {
                geometry.moveTop(std::max(desktop.top(), lowest - wanted));
            }
        }
        m_window->setGeometry(geometry);
    }
    // A window as tall as the desktop can grow no more: the rows still to come (a long load
    // goes in over many turns) are not measured again, each turn of them staying its own
    // step's work alone.
    if (m_window->height() >= m_bound.height()) {
        Stop();
    }
}

bool ListOpeningFit::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // The window, or one of its lists, shows.
    if (type == QEvent::Show && m_following && (watched == m_window || m_views.contains(watched))) {
        Schedule();
    }
    // A press of the user's in the window (its header, a list, a button): the window stays
    // where it is from now on.
    if ((type == QEvent::MouseButtonPress || type == QEvent::KeyPress) && m_following && m_window &&
        watched->isWidgetType() &&
        (watched == m_window || m_window->isAncestorOf(static_cast<QWidget *>(watched)))) {
        Stop();
    }
    return QObject::eventFilter(watched, event);
}

QList<QAbstractItemView *> ListOpeningFit::ListsOf(const QWidget *window, bool shownOnly)
{
    QList<QAbstractItemView *> lists;
    if (!window) {
        return lists;
    }
    for (QAbstractItemView *view : window->findChildren<QAbstractItemView *>()) {
        if (view->window() == window->window() && (!shownOnly || view->isVisibleTo(window)) &&
            view->model() && !view->property("OpeningFitIgnored").toBool() && CanGrow(view, window)) {
            lists << view;
        }
    }
    return lists;
}

void ListOpeningFit::Follow(QAbstractItemView *view)
{
    if (!m_views.contains(view)) {
        m_views.insert(view);
        view->installEventFilter(this);
        connect(view, &QObject::destroyed, this, [this, view] { m_views.remove(view); });
    }
    QAbstractItemModel *model = view->model();
    if (!model || m_models.contains(model)) {
        return;
    }
    m_models.insert(model);
    connect(model, &QAbstractItemModel::rowsInserted, this, &ListOpeningFit::Schedule);
    connect(model, &QAbstractItemModel::modelReset, this, &ListOpeningFit::Schedule);
    connect(model, &QAbstractItemModel::layoutChanged, this, &ListOpeningFit::Schedule);
    connect(model, &QObject::destroyed, this, [this, model] { m_models.remove(model); });
}

void ListOpeningFit::Schedule()
{
    if (m_scheduled || !m_following) {
        return;
    }
    m_scheduled = true;
    QMetaObject::invokeMethod(this, &ListOpeningFit::FitNow, Qt::QueuedConnection);
}
