/*
 * Shows the camera group bound to a layout and lets a drag bind or unbind it. The form holds the
 * bound id; both drop slots write it there and then call UpdateLayoutAndText, which looks the
 * group up, keeps a copy in m_Group and picks a page of the stack. An overlay outside the stack
 * covers the pages, so presses, wheel turns and tool tip requests reach the display first, and it
 * passes them to the tree or the preview. Incoming drags must carry the scope id given to
 * SetDragScopeId.
 */
#include "apps/liveview/layouteditor/GroupLayoutDisplayWidget.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QToolTip>
#include <QTreeWidgetItem>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "apps/liveview/layouteditor/GroupPreviewWidget.h"
#include "apps/liveview/layouteditor/GrpCamListTreeWidget.h"
#include "apps/liveview/layouteditor/GrpLayoutDragHoverWidget.h"
#include "apps/liveview/layouteditor/LayoutForm.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/EmapUtils.h"
#include "widget/interface/DragDropManagerIf.h"
#include "widget/window/MainDialogBase.h"
#include "widget/WidgetUtils.h"
#include "widget/srctree/BorvSrcItem.h"
#include "widget/srctree/BorvSrcListWidget.h"

namespace GroupLayoutDisplayWidgetFile {

const char kFromSrcList[] = "DragFromSrcList";
const char kScopeId[] = "DragScopeId";

// Null while there is no main dialog, so each caller tests the result; the drag then goes on
// without its label.
DragDropManagerIf *Manager()
{
    MainDialogBase *main = GetMainDialog();
    return main ? main->GetDragDropManagerIf() : nullptr;
}

// The values are stack indexes and must follow the order of the addWidget calls in Init; a page
// inserted there without a change here would make the display show the wrong one.
enum PAGE : int
{
    PAGE_TREE = 0,
    PAGE_PREVIEW = 1,
    PAGE_EMPTY = 2,
};

}  // namespace GroupLayoutDisplayWidgetFile

GroupLayoutDisplayWidget::GroupLayoutDisplayWidget(LayoutForm *form, QWidget *parent)
    : LayoutDisplayBaseWidget(form, parent), m_Group(QString())
{
    setCursor(GetCursor(CURSOR_POINTING_HAND));
    setAcceptDrops(true);
    Init();
}

void GroupLayoutDisplayWidget::Init()
{
    setAcceptDrops(true);
    m_pStack = new QStackedWidget(this);
    InitGrpCamListWidget();
    InitPreviewWidget();
    InitEmptyWidget();
    InitDragHoverWidget();
    m_pStack->addWidget(m_pTree);
    m_pStack->addWidget(m_pPreview);
    m_pStack->addWidget(m_pEmpty);
    m_pStack->setCurrentWidget(m_pTree);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_pStack, 1);
    // The overlay is in neither the stack nor the box layout: raise puts it above the pages, and
    // resizeEvent keeps it at the display's size.
    m_pOverlay->raise();
}

void GroupLayoutDisplayWidget::InitGrpCamListWidget()
{
    m_pTree = new GrpCamListTreeWidget(this);
    m_pTree->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Mouse events the tree leaves unhandled stop here; otherwise they would travel up to the
    // display, whose mousePressEvent hands presses back to the tree.
    m_pTree->setAttribute(Qt::WA_NoMousePropagation);
}

void GroupLayoutDisplayWidget::InitPreviewWidget()
{
    m_pPreview = new GroupPreviewWidget(this, m_pLayoutForm ? m_pLayoutForm->GetSrcListWidget() : nullptr);
}

void GroupLayoutDisplayWidget::InitEmptyWidget()
{
    m_pEmpty = new QLabel(this);
    m_pEmpty->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pEmpty->setObjectName(QStringLiteral("EmptyWidget"));
}

void GroupLayoutDisplayWidget::InitDragHoverWidget()
{
    m_pOverlay = new GrpLayoutDragHoverWidget(this);
    m_pOverlay->installEventFilter(this);
}

bool GroupLayoutDisplayWidget::IsPreviewEnabled() const
{
    return m_pLayoutForm && m_pLayoutForm->IsPreviewMode();
}

// Clears the rows and shows a blank page: the label in preview mode, the emptied tree in edit
// mode. m_Group and the form's group id stay as they are.
void GroupLayoutDisplayWidget::SetEmptyLayout()
{
    using namespace GroupLayoutDisplayWidgetFile;
    m_pTree->clear();
    m_pStack->setCurrentIndex(IsPreviewEnabled() ? PAGE_EMPTY : PAGE_TREE);
}

void GroupLayoutDisplayWidget::UpdateLayoutAndText()
{
    using namespace GroupLayoutDisplayWidgetFile;
    m_pTree->clear();
    const int groupId = m_pLayoutForm->GetCamGrpId();
    const QMap<int, BorvSrcInfo> &groups = GlobalStore::GetSrcList()->GetGroupSrcMap();
    const auto found = groups.constFind(groupId);
    // An id missing from the map gives an empty record, so the cameras of the group shown before
    // do not linger. This comes ahead of the early returns because StartDragOut reads m_Group in
    // both modes.
    m_Group = found != groups.constEnd() ? found.value() : BorvSrcInfo(QString());
    if (groupId < 1) {
        SetEmptyLayout();
        return;
    }
    if (IsPreviewEnabled()) {
        m_pStack->setCurrentIndex(PAGE_PREVIEW);
        m_pPreview->UpdateUi(m_pLayoutForm->GetAppFixedRatio(), m_Group, &m_pLayoutForm->GetCamPreviewMap());
        return;
    }
    m_pStack->setCurrentIndex(PAGE_TREE);
    // The row is built detached and handed over by addTopLevelItem, after which the tree owns it
    // and its child rows. setExpanded comes last because it has no effect on an item outside a
    // tree.
    auto *groupRow = new QTreeWidgetItem;
    groupRow->setData(COL_NAME, Qt::EditRole, m_Group.name);
    groupRow->setData(COL_TYPE, Qt::EditRole, int(EMAP_ITEM_CAM_GROUP));
    // A group's set keeps its server in id and the group's own id in subId.
    groupRow->setData(COL_CRV_ID, Qt::EditRole, m_Group.id);
    groupRow->setData(COL_ITEM_ID, Qt::EditRole, m_Group.subId);
    const BorvSrcListWidget *sources = m_pLayoutForm->GetSrcListWidget();
    for (const BorvDevInfo &camera : m_Group.cameras) {
        auto *row = new QTreeWidgetItem(groupRow);
        row->setData(COL_NAME, Qt::EditRole, camera.name);
        row->setData(COL_TYPE, Qt::EditRole, int(EMAP_ITEM_CAMERA));
        row->setData(COL_CRV_ID, Qt::EditRole, camera.crvId);
        row->setData(COL_ITEM_ID, Qt::EditRole, camera.id);
        row->setData(COL_ID_ON_REC_SERVER, Qt::EditRole, camera.idOnRec);
        row->setData(COL_DEVICE_TYPE, Qt::EditRole,
                     sources ? sources->GetItemDeviceType(BorvSrcItem(EMAP_ITEM_CAMERA, camera.crvId, camera.id)) : 0);
        row->setData(COL_STATUS, Qt::EditRole, camera.camStatus);
    }
    m_pTree->addTopLevelItem(groupRow);
    groupRow->setExpanded(true);
}

void GroupLayoutDisplayWidget::SlotDropFromSrcList()
{
    BorvSrcListWidget *sources = m_pLayoutForm->GetSrcListWidget();
    if (!sources) {
        return;
    }
    // Only a camera-group row binds; other selected rows (cameras, servers) are passed over.
    const QTreeWidgetItem *groupRow = nullptr;
    for (const QTreeWidgetItem *item : sources->GetSelectedItems()) {
        if (item && item->data(COL_TYPE, Qt::EditRole).toInt() == EMAP_ITEM_CAM_GROUP) {
            groupRow = item;
            break;
        }
    }
    if (!groupRow) {
        return;
    }
    m_pLayoutForm->ChannelListRef().clear();
    // The new id must be in the form before UpdateLayoutAndText, which reads it back from there.
    // An item id that is no number becomes 0 and so leads to the empty layout.
    m_pLayoutForm->SetCamGrpId(groupRow->data(COL_ITEM_ID, Qt::EditRole).toInt());
    m_pLayoutForm->FilterSrcList();
    UpdateLayoutAndText();
    if (IsPreviewEnabled()) {
        m_pLayoutForm->GetAllPreviewOnCurLayout();
    }
}

// Id 0 stands for no group: UpdateLayoutAndText treats ids below 1 as unbound and ends in
// SetEmptyLayout.
void GroupLayoutDisplayWidget::SlotDropToSrcList()
{
    m_pLayoutForm->SetCamGrpId(0);
    m_pLayoutForm->FilterSrcList();
    UpdateLayoutAndText();
}

// ---- Mouse ----

void GroupLayoutDisplayWidget::resizeEvent(QResizeEvent *event)
{
    LayoutDisplayBaseWidget::resizeEvent(event);
    m_pOverlay->resize(size());
}

void GroupLayoutDisplayWidget::wheelEvent(QWheelEvent *event)
{
    m_pTree->UpdateWheelEvent(event);
}

void GroupLayoutDisplayWidget::mousePressEvent(QMouseEvent *event)
{
    LayoutDisplayBaseWidget::mousePressEvent(event);
    // On the other two pages the tree is hidden, and a press must not act on its rows.
    if (m_pStack->currentWidget() == m_pTree) {
        // The tree's viewport takes the point in its own coordinates.
        const QPoint local = m_pTree->viewport()->mapFrom(this, event->pos());
        QMouseEvent mapped(event->type(), local, event->windowPos(), event->screenPos(), event->button(),
                           event->buttons(), event->modifiers());
        m_pTree->UpdateMousePressEvent(&mapped);
    }
}

void GroupLayoutDisplayWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() != Qt::NoButton) {
        StartDragOut();
    }
}

void GroupLayoutDisplayWidget::StartDragOut()
{
    using namespace GroupLayoutDisplayWidgetFile;
    if (m_pLayoutForm->GetCamGrpId() <= 0 || m_Group.cameras.isEmpty()) {
        return;
    }
    // The data lacks kFromSrcList, so the display accepts this drag while it hovers but dropEvent
    // refuses it; dropping the group back on its own display changes nothing.
    auto *mime = new QMimeData;
    mime->setData(QString::fromLatin1(kScopeId), m_DragScopeId);
    mime->setData(QStringLiteral("DragFromLayoutDisplay"), QByteArray());
    mime->setData(QStringLiteral("ItemName"), m_Group.name.toUtf8());
    mime->setData(QStringLiteral("ItemType"), QByteArray::number(int(EMAP_ITEM_CAM_GROUP)));
    mime->setData(QStringLiteral("ItemCrvId"), "0");
    mime->setData(QStringLiteral("ItemId"), QByteArray::number(m_pLayoutForm->GetCamGrpId()));
    mime->setData(QStringLiteral("ItemSelectedCount"), "1");
    // exec runs an event loop in which the display or the drag may be deleted. The guarded
    // pointers turn null then, and after the drag members are touched only while self is set.
    const QPointer<GroupLayoutDisplayWidget> self(this);
    const QPointer<QDrag> drag(new QDrag(this));
    drag->setMimeData(mime);
    drag->setPixmap(
        LoadSkinPixmap(GetSkinInstance()->GetPath(SKIN_MODULE::BORV_SRC_LIST, SKIN_BORV_SRC_LIST::STW_DRAG_CURSOR)));
    drag->setDragCursor(GetCursor(CURSOR_POINTING_HAND).pixmap(), Qt::MoveAction);
    if (DragDropManagerIf *manager = Manager()) {
        manager->CreateDragLabel(1);
    }
    QObject *target = nullptr;
    const Qt::DropAction action = RunDrag(drag, target);
    // Unbinding needs a completed move onto another widget of this client. A cancelled drag
    // returns no move action, and a drop in another program leaves target null.
    if (self) {
        // A drag that lands nowhere leaves the bound group as it was.
        if (action == Qt::MoveAction && target && target != this && qobject_cast<QWidget *>(target)) {
            SlotDropToSrcList();
        }
    }
    // Fetched again because the main dialog may have gone during the drag. This stands outside the
    // self test, so the label is removed even when the display was deleted.
    if (DragDropManagerIf *manager = Manager()) {
        manager->DeleteDragItem();
    }
}

Qt::DropAction GroupLayoutDisplayWidget::RunDrag(QDrag *drag, QObject *&target)
{
    const QPointer<QDrag> guard(drag);
    const Qt::DropAction action = drag->exec(Qt::MoveAction);
    // The drag may be gone by the time exec returns, so its target is read through the guard and
    // is null in that case.
    target = guard ? guard->target() : nullptr;
    return action;
}

bool GroupLayoutDisplayWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pOverlay && event->type() == QEvent::ToolTip && IsPreviewEnabled()) {
        auto *help = static_cast<QHelpEvent *>(event);
        // The preview maps the global point to its own cells; an empty tip, as over a gap between
        // cells, hides the one still on screen.
        const QString tip = m_pPreview->GetGridToolTipByPos(help->globalPos());
        if (!tip.isEmpty()) {
            QToolTip::showText(help->globalPos(), tip, m_pOverlay);
        } else {
            QToolTip::hideText();
        }
    }
    return LayoutDisplayBaseWidget::eventFilter(watched, event);
}

// ---- Drops ----

bool GroupLayoutDisplayWidget::IsOwnScope(const QMimeData *mime) const
{
    return mime && mime->data(QString::fromLatin1(GroupLayoutDisplayWidgetFile::kScopeId)) == m_DragScopeId;
}

void GroupLayoutDisplayWidget::dragEnterEvent(QDragEnterEvent *event)
{
    // Entry checks just the scope; where the drag came from is checked in dropEvent. The hover
    // frame set below has to be cleared by dragLeaveEvent or dropEvent.
    if (!IsOwnScope(event->mimeData())) {
        event->ignore();
        return;
    }
    m_pOverlay->SetDragHover(true);
    if (DragDropManagerIf *manager = GroupLayoutDisplayWidgetFile::Manager()) {
        manager->SetDragItemValid(true);
    }
    event->accept();
}

void GroupLayoutDisplayWidget::dragMoveEvent(QDragMoveEvent *event)
{
    if (!IsOwnScope(event->mimeData())) {
        event->ignore();
        return;
    }
    if (DragDropManagerIf *manager = GroupLayoutDisplayWidgetFile::Manager()) {
        manager->MoveDragItem(this, event->pos());
    }
    event->accept();
}

void GroupLayoutDisplayWidget::dragLeaveEvent(QDragLeaveEvent *event)
{
    LayoutDisplayBaseWidget::dragLeaveEvent(event);
    m_pOverlay->SetDragHover(false);
}

void GroupLayoutDisplayWidget::dropEvent(QDropEvent *event)
{
    if (!IsOwnScope(event->mimeData())) {
        event->ignore();
        return;
    }
    if (event->mimeData()->hasFormat(QString::fromLatin1(GroupLayoutDisplayWidgetFile::kFromSrcList))) {
        // The action is fixed to a move before accept, so the source's exec reports a move
        // whatever action was proposed.
        event->setDropAction(Qt::MoveAction);
        event->accept();
        SlotDropFromSrcList();
    } else {
        event->ignore();
    }
    // Qt sends no leave event after a drop, so the frame is cleared here, for a refused source as
    // well.
    m_pOverlay->SetDragHover(false);
}
