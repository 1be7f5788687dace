/*
 * Keeps a list of widgets shown above a dimming layer on the main dialog. Insert, remove, filter
 * and destruction change the list, then call Restack, which shows or hides the layer, recentres
 * widgets and rebuilds the stacking order, and then emit SigScreenMaskUpdated. An event filter on
 * the dialog repeats Restack on resize. The list works without a mask too, but then nothing is
 * restacked. GetInstance gives null before CreateInstance and after FreeInstance.
 */
#include "widget/standin/BorvScreenMaskMgr.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

#include "widget/BorvLoadingWidget.h"
#include "widget/MainDialogBase.h"

BorvScreenMaskMgr *BorvScreenMaskMgr::s_instance = nullptr;

namespace BorvScreenMaskMgrFile {

// The dimmed layer; it swallows the mouse so that nothing beneath it can be reached.
class MaskLayer : public QWidget
{
public:
    explicit MaskLayer(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("ScreenMask"));
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // An alpha of 110 out of 255 is about 43 percent black, so the dialog stays visible
        // beneath.
        painter.fillRect(rect(), QColor(0, 0, 0, 110));
    }
    // The empty body leaves the event accepted; the base version would ignore it and Qt would pass
    // it on to the dialog.
    void mousePressEvent(QMouseEvent *) override {}
    void mouseReleaseEvent(QMouseEvent *) override {}
};

}  // namespace BorvScreenMaskMgrFile

void BorvScreenMaskMgr::CreateInstance()
{
    if (!s_instance) {
        s_instance = new BorvScreenMaskMgr();
    }
}

BorvScreenMaskMgr *BorvScreenMaskMgr::GetInstance()
{
    return s_instance;
}

void BorvScreenMaskMgr::FreeInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

BorvScreenMaskMgr::~BorvScreenMaskMgr()
{
    DeleteScreenMask();
}

void BorvScreenMaskMgr::CreateScreenMask()
{
    MainDialogBase *dialog = GetMainDialog();
    // A second call keeps the existing mask.
    if (m_mask || !dialog) {
        return;
    }
    m_mask = new BorvScreenMaskMgrFile::MaskLayer(dialog);
    m_mask->setGeometry(dialog->rect());
    // Stays hidden until Restack finds a live registered widget.
    m_mask->hide();
    dialog->installEventFilter(this);
}

void BorvScreenMaskMgr::DeleteScreenMask()
{
    if (m_mask) {
        if (QWidget *dialog = m_mask->parentWidget()) {
            dialog->removeEventFilter(this);
        }
        // m_mask is a QPointer, so it turns null here, and also when the dialog is destroyed and
        // takes the mask with it.
        delete m_mask;
    }
}

void BorvScreenMaskMgr::InsertMaskWidget(QWidget *widget, SCREEN_MASK_PRIORITY priority, bool closeOnFilter,
                                         bool centred)
{
    if (!widget) {
        return;
    }
    // Keeps one entry per widget. Inserting it again moves it to the end, making it the newest of
    // its priority, and emits the update signal twice, once from the removal.
    RemoveMaskWidget(widget);
    m_entries.append({widget, priority, closeOnFilter, centred});
    connect(widget, &QObject::destroyed, this, &BorvScreenMaskMgr::Forget, Qt::UniqueConnection);
    Restack();
    emit SigScreenMaskUpdated();
}

void BorvScreenMaskMgr::RemoveMaskWidget(QWidget *widget)
{
    if (!widget) {
        return;
    }
    const int before = m_entries.size();
    // Runs backwards so that removeAt does not shift entries still to be visited.
    for (int i = m_entries.size() - 1; i >= 0; --i) {
        if (m_entries.at(i).widget == widget) {
            m_entries.removeAt(i);
        }
    }
    // An unregistered widget causes no signal. The widget itself is neither hidden nor closed.
    if (m_entries.size() != before) {
        disconnect(widget, &QObject::destroyed, this, &BorvScreenMaskMgr::Forget);
        Restack();
        emit SigScreenMaskUpdated();
    }
}

QWidget *BorvScreenMaskMgr::InsertLoadingMaskWidget(const QString &text, SCREEN_MASK_PRIORITY priority)
{
    // The parent has to be the dialog itself, since Restack centres only its direct children.
    QWidget *parent = m_mask ? m_mask->parentWidget() : GetMainDialog();
    auto *loading = new BorvLoadingWidget(parent);
    // Filtering closes the notice and so deletes it; the returned pointer is then no longer valid.
    loading->setAttribute(Qt::WA_DeleteOnClose);
    loading->SetText(text);
    loading->adjustSize();
    loading->show();
    InsertMaskWidget(loading, priority, true, true);
    return loading;
}

void BorvScreenMaskMgr::FilterMaskWidget(SCREEN_MASK_PRIORITY priority)
{
    QList<Entry> filtered;
    for (int i = m_entries.size() - 1; i >= 0; --i) {
        // With priorities 1, 3, 2 registered, filtering at 2 takes out the last and the first and
        // leaves 3.
        if (m_entries.at(i).priority <= priority) {
            filtered.append(m_entries.takeAt(i));
        }
    }
    // The entries have already left m_entries, so code run by hiding or closing a widget can call
    // back into the manager without disturbing this loop.
    for (const Entry &entry : filtered) {
        // Closing an earlier widget may have destroyed this one.
        if (entry.widget) {
            // Otherwise a widget deleted by its close would also run Forget, with one more restack
            // and signal.
            disconnect(entry.widget, &QObject::destroyed, this, &BorvScreenMaskMgr::Forget);
            entry.widget->hide();
            if (entry.closeOnFilter) {
                entry.widget->close();
            }
        }
    }
    Restack();
    emit SigScreenMaskUpdated();
}

QMultiMap<SCREEN_MASK_PRIORITY, QWidget *> BorvScreenMaskMgr::GetMaskWidgetInfoMap() const
{
    QMultiMap<SCREEN_MASK_PRIORITY, QWidget *> map;
    for (const Entry &entry : m_entries) {
        if (entry.widget) {
            map.insert(entry.priority, entry.widget);
        }
    }
    return map;
}

bool BorvScreenMaskMgr::eventFilter(QObject *watched, QEvent *event)
{
    if (m_mask && watched == m_mask->parentWidget() && event->type() == QEvent::Resize) {
        Restack();
    }
    // The resize is only observed; the dialog still gets the event.
    return QObject::eventFilter(watched, event);
}

void BorvScreenMaskMgr::Forget(QObject *widget)
{
    for (int i = m_entries.size() - 1; i >= 0; --i) {
        // The QPointer may already be null when destroyed is emitted, so null entries go too. The
        // argument is only compared, as the widget is partly torn down.
        if (m_entries.at(i).widget.isNull() || m_entries.at(i).widget == widget) {
            m_entries.removeAt(i);
        }
    }
    Restack();
    emit SigScreenMaskUpdated();
}

void BorvScreenMaskMgr::Restack()
{
    if (!m_mask) {
        return;
    }
    QWidget *dialog = m_mask->parentWidget();
    m_mask->setGeometry(dialog->rect());
    bool any = false;
    for (const Entry &entry : m_entries) {
        any = any || entry.widget;
    }
    m_mask->setVisible(any);
    if (!any) {
        return;
    }
    // The mask goes up before the widgets; raised after them it would cover them.
    m_mask->raise();
    // Lower priorities first, so that the most urgent widgets end on top.
    QList<Entry> ordered = m_entries;
    // Stable, so equal priorities keep insertion order. A(2), B(1), C(2) are raised as B, A, C,
    // leaving C on top.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Entry &a, const Entry &b) { return a.priority < b.priority; });
    for (const Entry &entry : ordered) {
        if (!entry.widget) {
            continue;
        }
        // move() takes parent coordinates, so this position is right only for direct children of
        // the dialog.
        if (entry.centred && entry.widget->parentWidget() == dialog) {
            entry.widget->move(dialog->rect().center() - entry.widget->rect().center());
        }
        entry.widget->raise();
    }
}
