/*
 * Turns mouse and drag events over the preview into two signals, one for a left press and one for
 * an accepted drop, and leaves the sequence itself untouched. Drag enter, move and drop first
 * compare the scope id in the mime data with the one set here. The frame's dynamic property is the
 * single record of the highlight: entering sets it, leaving or an accepted drop clears it.
 */
#include "apps/liveview/layouteditor/SeqViewPreviewSenseArea.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>

#include "widget/interface/DragDropManagerIf.h"
#include "widget/window/MainDialogBase.h"

namespace SeqViewPreviewSenseAreaFile {

const char kProperty[] = "LayoutBlueBorderWidget";
// The application style sheet selects the frame by this name (and the property).
const char kFrameName[] = "SeqViewPreviewFrame";

// Gives null when there is no main dialog, so callers test the result; dragging then works without
// the manager's feedback.
DragDropManagerIf *Manager()
{
    MainDialogBase *main = GetMainDialog();
    return main ? main->GetDragDropManagerIf() : nullptr;
}

}  // namespace SeqViewPreviewSenseAreaFile

SeqViewPreviewSenseArea::SeqViewPreviewSenseArea(QWidget *parent) : QWidget(parent)
{
    Init();
}

void SeqViewPreviewSenseArea::Init()
{
    setAcceptDrops(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pBorder = new QWidget(this);
    m_pBorder->setObjectName(QLatin1String(SeqViewPreviewSenseAreaFile::kFrameName));
    // A plain QWidget paints its style sheet background and border only with this attribute.
    m_pBorder->setAttribute(Qt::WA_StyledBackground);
    // The frame fills the area, so without this it would be the widget under the pointer instead
    // of the area.
    m_pBorder->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(m_pBorder);
    SetBlueBorderStyle(false);
}

// Qt does not re-evaluate property selectors when a dynamic property changes; unpolish and polish
// make the style sheet match again, and update repaints the frame.
void SeqViewPreviewSenseArea::SetBlueBorderStyle(bool on)
{
    m_pBorder->setProperty(SeqViewPreviewSenseAreaFile::kProperty, on);
    m_pBorder->style()->unpolish(m_pBorder);
    m_pBorder->style()->polish(m_pBorder);
    m_pBorder->update();
}

bool SeqViewPreviewSenseArea::IsBlueBorderStyle() const
{
    return m_pBorder->property(SeqViewPreviewSenseAreaFile::kProperty).toBool();
}

bool SeqViewPreviewSenseArea::IsOwnScope(const QMimeData *mime) const
{
    return mime && mime->data(QStringLiteral("DragScopeId")) == m_DragScopeId;
}

void SeqViewPreviewSenseArea::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        emit SigDragItem();
    }
    QWidget::mousePressEvent(event);
}

// A QWidget subclass with its own paintEvent has to draw PE_Widget itself for style sheet rules to
// show.
void SeqViewPreviewSenseArea::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

// The scope alone decides here; the source-tree format is checked at the drop. Accepting the enter
// event is what makes Qt deliver the later move and drop events.
void SeqViewPreviewSenseArea::dragEnterEvent(QDragEnterEvent *event)
{
    if (!IsOwnScope(event->mimeData())) {
        event->ignore();
        return;
    }
    SetBlueBorderStyle(true);
    if (DragDropManagerIf *manager = SeqViewPreviewSenseAreaFile::Manager()) {
        manager->SetDragItemValid(true);
    }
    event->accept();
}

void SeqViewPreviewSenseArea::dragMoveEvent(QDragMoveEvent *event)
{
    if (!IsOwnScope(event->mimeData())) {
        event->ignore();
        return;
    }
    if (DragDropManagerIf *manager = SeqViewPreviewSenseAreaFile::Manager()) {
        manager->MoveDragItem(this, event->pos());
    }
    event->accept();
}

void SeqViewPreviewSenseArea::dragLeaveEvent(QDragLeaveEvent *event)
{
    SetBlueBorderStyle(false);
    event->accept();
}

void SeqViewPreviewSenseArea::dropEvent(QDropEvent *event)
{
    if (!IsOwnScope(event->mimeData()) || !event->mimeData()->hasFormat(QStringLiteral("DragFromSrcList"))) {
        event->ignore();
        return;
    }
    // Qt sends no leave event after a drop, so the frame has to be cleared here.
    SetBlueBorderStyle(false);
    // Set before accept so that the drag's exec reports a move to its source. The signal follows
    // last, when the event is already settled.
    event->setDropAction(Qt::MoveAction);
    event->accept();
    emit SigItemDrop();
}
