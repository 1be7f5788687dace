#pragma once
// The layout form's display of a camera-group layout: the layout is bound to one camera group
// of the server, whose cameras are its cells whenever it is shown. In edit mode a tree shows
// the bound group and its cameras; in preview mode a grid of their snapshots. A group is bound
// by dragging it from the form's source tree onto the display (its channels are emptied: the
// form saves only the group id) and unbound by dragging it from the display back onto the tree.
//
// Contract. Only camera-group rows of the source tree are bound: a drop whose selection holds
// no camera group changes nothing, and with several groups selected the first is bound. A drag
// out of the display that lands nowhere keeps the bound group. Drops are taken only from the
// form's drag scope and only from the source tree. The overlay lies over everything and hands
// presses and wheel turns on to the tree. The group is read from the global source list at
// every refresh; an id it does not know shows an empty group. GUI thread only; a drag started
// here runs QDrag's nested event loop (RunDrag, which tests replace).

#include <QByteArray>

#include "apps/liveview/layouteditor/LayoutDisplayBaseWidget.h"
#include "store/BorvSrcInfo.h"

class GroupPreviewWidget;
class GrpCamListTreeWidget;
class GrpLayoutDragHoverWidget;
class QDrag;
class QLabel;
class QStackedWidget;

class GroupLayoutDisplayWidget : public LayoutDisplayBaseWidget
{
    Q_OBJECT
public:
    GroupLayoutDisplayWidget(LayoutForm *form, QWidget *parent);

    void SetDragScopeId(const QByteArray &scopeId) { m_DragScopeId = scopeId; }
    QByteArray GetDragScopeId() const { return m_DragScopeId; }
    bool IsPreviewEnabled() const;

    const BorvSrcInfo &GetBoundGroup() const { return m_Group; }
    GrpCamListTreeWidget *GetCamTree() const { return m_pTree; }
    GroupPreviewWidget *GetPreview() const { return m_pPreview; }
    QLabel *GetEmptyWidget() const { return m_pEmpty; }
    GrpLayoutDragHoverWidget *GetOverlay() const { return m_pOverlay; }
    QStackedWidget *GetStack() const { return m_pStack; }

    // Starts the drag of the bound group out of the display (a move with a button held).
    void StartDragOut();

public slots:
    void SetEmptyLayout() override;
    void UpdateLayoutAndText() override;
    void SlotDropFromSrcList();
    void SlotDropToSrcList();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

    // QDrag's exec with the move action; target is the widget of this client it ended on.
    virtual Qt::DropAction RunDrag(QDrag *drag, QObject *&target);

private:
    void Init();
    void InitGrpCamListWidget();
    void InitPreviewWidget();
    void InitEmptyWidget();
    void InitDragHoverWidget();
    bool IsOwnScope(const class QMimeData *mime) const;

    QByteArray m_DragScopeId;
    BorvSrcInfo m_Group;
    GrpCamListTreeWidget *m_pTree = nullptr;
    GroupPreviewWidget *m_pPreview = nullptr;
    QLabel *m_pEmpty = nullptr;
    GrpLayoutDragHoverWidget *m_pOverlay = nullptr;
    QStackedWidget *m_pStack = nullptr;
};
