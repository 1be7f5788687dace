/*
 * Shows the chosen cameras under a title and turns drops, icon clicks and list removals into
 * signals for the owner. Methods that add rows hand them to the list view and end in
 * AfterRowsChanged, which picks the visible page and sorts. Removals meet in RemoveRow, which
 * changes the page when the last row goes. A drop adds nothing here: it reports a point, and the
 * receiver decides what to insert.
 */
#include "apps/camera/picker/SelectedCamListWidget.h"

#include <QDragEnterEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyleOption>
#include <QVBoxLayout>
#include <algorithm>

#include "apps/camera/picker/SelectedCamListViewDelegate.h"
#include "apps/camera/picker/SelectedCamRoles.h"
#include "skin/Skin.h"
#include "store/BorvDevInfo.h"
#include "widget/WidgetUtils.h"
#include "widget/interface/DragDropManagerIf.h"
#include "widget/itemview/BorvAddDelListView.h"
#include "widget/window/MainDialogBase.h"

namespace SelectedCamListWidgetFile {

// The strings must equal the formats the drag's origin puts into its MIME data; otherwise
// dragEnterEvent refuses the drag.
const char kFromSrcList[] = "DragFromSrcList";
const char kFromSelectedList[] = "DragFromSelectedList";
const char kScopeId[] = "DragScopeId";
const QSize kPictureSize(200, 160);

// Null while there is no main dialog, so callers test the result and the drag goes on without the
// manager.
DragDropManagerIf *Manager()
{
    MainDialogBase *main = GetMainDialog();
    return main ? main->GetDragDropManagerIf() : nullptr;
}

bool CarriesRows(const QMimeData *mime)
{
    return mime && (mime->hasFormat(QLatin1String(kFromSrcList)) || mime->hasFormat(QLatin1String(kFromSelectedList)));
}

QPixmap Picture(const QString &path)
{
    const QPixmap pixmap = LoadSkinPixmap(path);
    if (pixmap.isNull())
        return QPixmap();
    // A picture that fits keeps its own size: the skin's are icons of 16 to 48 px, which
    // stretched to the room read as a distorted blur.
    const qreal ratio = pixmap.devicePixelRatio();
    // Sizes are compared in logical pixels: 640 x 480 at ratio 2 counts as 320 x 240, too large
    // for 200 x 160. It is scaled into 400 x 320 device pixels, giving 400 x 300, which shows as
    // 200 x 150.
    const QSize logical = pixmap.size() / ratio;
    if (logical.width() <= kPictureSize.width() && logical.height() <= kPictureSize.height())
        return pixmap;
    QPixmap fitted = pixmap.scaled(kPictureSize * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    fitted.setDevicePixelRatio(ratio);
    return fitted;
}

}  // namespace SelectedCamListWidgetFile

SelectedCamListWidget::SelectedCamListWidget(QWidget *parent, bool standalone) : QWidget(parent), m_standalone(standalone)
{
    using namespace SelectedCamListWidgetFile;
    const Skin *skin = GetSkinInstance();
    setAcceptDrops(true);

    m_title = new QLabel(this);
    m_title->setFixedHeight(28);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_title->setStyleSheet(QStringLiteral("QLabel{font-size: %1px; color: %2; padding-left: %3px; background-color: %4;}")
                               .arg(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL))
                               .arg(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR).name())
                               .arg(skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::CAM_GROUP_LIST_HEADER_LEFT_PADDING))
                               .arg(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::TABLE_HEADER_BG_COLOR).name()));

    m_emptyPicture = new QLabel(this);
    m_emptyPicture->setAlignment(Qt::AlignCenter);
    m_emptyPicture->setStyleSheet(QStringLiteral("QLabel{background-color: %1;}")
                                      .arg(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::VIEW_DEFAULT_BG_COLOR).name()));
    m_emptyPicture->setPixmap(Picture(skin->GetPath(SKIN_MODULE::CAMERA, SKIN_CAMERA::THUMB_CAMERA_GROUP)));

    m_listView = new BorvAddDelListView(this, true);
    // The selector below matches this name, so the two change together. The rule is appended
    // because setStyleSheet replaces the whole text.
    m_listView->setObjectName(QStringLiteral("IncludedCameras"));
    m_listView->setStyleSheet(m_listView->styleSheet() + QStringLiteral("QListView#IncludedCameras{background-color: %1;}")
                                  .arg(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::VIEW_DEFAULT_BG_COLOR).name()));
    auto *delegate = new SelectedCamListViewDelegate(m_listView);
    m_listView->SetItemDelegate(delegate);
    m_listView->setSelectionMode(QAbstractItemView::ExtendedSelection);

    m_holder = new QStackedWidget(this);
    m_holder->addWidget(m_emptyPicture);
    m_holder->addWidget(m_listView);
    m_holder->setCurrentIndex(0);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_title);
    layout->addWidget(m_holder, 1);

    connect(delegate, &SelectedCamListViewDelegate::SigRemoveCamItem, this, &SelectedCamListWidget::SlotRemoveCamItem);
    connect(m_listView, &BorvAddDelListView::SigRemoveItems, this, &SelectedCamListWidget::SlotRemoveCamItems);
    // The string form is checked only at run time: a parent without the slot gets a warning and no
    // connection. The connection belongs to the current selection model, so it has to be made
    // again if the view is given another model.
    if (!m_standalone && parent) {
        // The picker's slot, found by name: the list does not know its parent's class.
        connect(m_listView->selectionModel(), SIGNAL(selectionChanged(QItemSelection, QItemSelection)), parent,
                SLOT(SlotUpdateBtnLeftArrow(QItemSelection, QItemSelection)));
    }
}

// Here the page switches only towards the list; the way back is left to RemoveRow and
// SetListEmpty. The sort comes last, so with auto sort on, an item need not end up at the row
// given to InsertItem or SetItem.
void SelectedCamListWidget::AfterRowsChanged()
{
    if (m_listView->GetSourceModel()->rowCount() > 0)
        m_holder->setCurrentWidget(m_listView);
    if (m_autoSort)
        m_listView->SortItems(0, Qt::AscendingOrder);
}

void SelectedCamListWidget::InsertItem(int row, QStandardItem *item)
{
    m_listView->InsertItem(row, item);
    AfterRowsChanged();
}

void SelectedCamListWidget::SetItem(int row, QStandardItem *item)
{
    m_listView->SetItem(row, item);
    AfterRowsChanged();
}

void SelectedCamListWidget::AppendItems(const QList<QStandardItem *> &items)
{
    if (items.isEmpty())
        return;
    m_listView->AppendItems(items);
    AfterRowsChanged();
}

// Emits no SigRemoveCamItems; a caller that needs the signals goes through SlotRemoveCamItems.
void SelectedCamListWidget::RemoveRow(int row)
{
    QStandardItemModel *model = m_listView->GetSourceModel();
    model->removeRow(row);
    if (model->rowCount() == 0)
        SetListEmpty(true);
}

// Standalone, both values lead to the list page. Only the page changes; the rows stay as they are.
void SelectedCamListWidget::SetListEmpty(bool empty)
{
    m_holder->setCurrentWidget(empty && !m_standalone ? static_cast<QWidget *>(m_emptyPicture) : m_listView);
}

bool SelectedCamListWidget::IsEmptyPictureShown() const
{
    return m_holder->currentWidget() == m_emptyPicture;
}

void SelectedCamListWidget::SetDragScopeId(const QByteArray &scopeId)
{
    m_scopeId = scopeId;
    m_listView->SetDragScopeId(scopeId);
}

void SelectedCamListWidget::SetTitle(const QString &title)
{
    m_title->setText(title);
}

void SelectedCamListWidget::SetItemDelegate(BorvAddDelListViewDelegate *delegate)
{
    m_listView->SetItemDelegate(delegate);
}

// Does not sort by itself: AfterRowsChanged does so at the next added row. The role is passed on
// even when enable is false.
void SelectedCamListWidget::SetAutoSortEnable(bool enable, int role)
{
    m_autoSort = enable;
    m_listView->SetSortRole(role);
}

void SelectedCamListWidget::SetEmptyImage(const QString &path)
{
    m_emptyPicture->setPixmap(SelectedCamListWidgetFile::Picture(path));
}

void SelectedCamListWidget::SlotRemoveCamItem(int Row)
{
    SlotRemoveCamItems(QList<int>{Row});
}

// Each removal moves the rows below it up by one: with rows 1 and 3, removing 1 first would turn 3
// into 2, while 3 then 1 hits both. Rows is a copy, so the caller's list keeps its order, but the
// emitted list is descending.
void SelectedCamListWidget::SlotRemoveCamItems(QList<int> Rows)
{
    if (Rows.isEmpty())
        return;
    std::sort(Rows.begin(), Rows.end(), std::greater<int>());
    QStandardItemModel *model = m_listView->GetSourceModel();
    QStringList ids;
    for (int row : Rows) {
        const QModelIndex index = model->index(row, 0);
        if (!index.isValid())
            continue;
        // The ids are read while the row still exists; after RemoveRow the index no longer stands
        // for this camera.
        ids << BorvDevInfo::GetUniqueIdString(index.data(SELECTED_CAM_ROLE_CRV_ID).toInt(),
                                              index.data(SELECTED_CAM_ROLE_CAM_ID).toInt());
        RemoveRow(row);
    }
    m_listView->clearSelection();
    emit SigRemoveCamItems(ids);
    emit SigRemoveCamItems(Rows);
}

// Qt delivers move and drop events only to a widget that accepted the enter, so a drag of another
// scope already ends here.
void SelectedCamListWidget::dragEnterEvent(QDragEnterEvent *event)
{
    using namespace SelectedCamListWidgetFile;
    const QMimeData *mime = event->mimeData();
    if (!mime || mime->data(QLatin1String(kScopeId)) != m_scopeId || !CarriesRows(mime)) {
        event->ignore();
        return;
    }
    if (DragDropManagerIf *manager = Manager())
        manager->SetDragItemValid(true);
    event->acceptProposedAction();
}

// Looks at the format only; the scope id is compared on enter and again on drop. The manager gets
// the point in this widget's coordinates, title included, unlike the points dropEvent emits.
void SelectedCamListWidget::dragMoveEvent(QDragMoveEvent *event)
{
    using namespace SelectedCamListWidgetFile;
    if (!CarriesRows(event->mimeData())) {
        event->ignore();
        return;
    }
    if (DragDropManagerIf *manager = Manager())
        manager->MoveDragItem(this, event->posF().toPoint());
    event->accept();
}

void SelectedCamListWidget::dropEvent(QDropEvent *event)
{
    using namespace SelectedCamListWidgetFile;
    const QMimeData *mime = event->mimeData();
    if (!mime || mime->data(QLatin1String(kScopeId)) != m_scopeId) {
        event->ignore();
        return;
    }
    QPoint point = event->posF().toPoint();
    // With the title 28 high, a drop at y 100 is reported as 72, and one on the title at y 10 as
    // -18.
    point.ry() -= m_title->height();
    if (mime->hasFormat(QLatin1String(kFromSrcList))) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
        emit SigItemFromSrcList(point);
        emit SigItemDrop();
    } else if (mime->hasFormat(QLatin1String(kFromSelectedList))) {
        // Refused as a move, so that the origin does not remove the rows.
        event->ignore();
        if (m_localMovable)
            emit SigItemFromLocal(point);
        emit SigItemDrop();
    } else {
        event->ignore();
    }
}

// A QWidget subclass does not draw a style sheet background by itself; drawing PE_Widget through
// the style makes it appear.
void SelectedCamListWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
