/*
 * Lists the events handed to the constructor in a one-column table, or shows a hint panel when
 * there are none. Each row carries the number paired with its name; clicking the row emits that
 * number through SigSwitchToTab and closes the window. The list is taken once, so later changes to
 * the caller's events do not appear in an open window.
 */
#include "apps/camera/detection/EventDetectionTriggerWin.h"

#include <QHeaderView>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>

#include "apps/camera/detection/EventDetectionTriggerWinDelegate.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/itemview/BorvMultiSelectTable.h"
#include "widget/panel/BorvHintPanel.h"

namespace EventDetectionTriggerWinFile {

constexpr int kTriggerAlignment = Qt::AlignLeft | Qt::AlignVCenter;  // 129

}  // namespace EventDetectionTriggerWinFile

EventDetectionTriggerWin::EventDetectionTriggerWin(QList<QPair<QString, int>> events) : m_events(std::move(events))
{
    // Closing destroys the window, so it has to be created with new, and a plain pointer to it
    // must not be used after close.
    setAttribute(Qt::WA_DeleteOnClose);
    // The order matters: InitSignals connects the table and the OK button that InitUI creates, and
    // InitTableContent appends to its model.
    InitUI();
    InitSignals();
    InitTableContent();
}

EventDetectionTriggerWin::~EventDetectionTriggerWin() = default;

void EventDetectionTriggerWin::InitUI()
{
    using namespace EventDetectionTriggerWinFile;
    setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::RELATED_EVENT_WIN_SIZE));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    SetTitle(StrTable::LoadStr(StrTable::camera_related_events_title));

    // The single column has to exist from the start, since setHeaderData fails for a section
    // beyond the column count.
    m_model = new QStandardItemModel(0, 1, this);
    m_model->setHeaderData(0, Qt::Horizontal, StrTable::LoadStr(StrTable::device_name), Qt::DisplayRole);
    m_model->setHeaderData(0, Qt::Horizontal, kTriggerAlignment, Qt::TextAlignmentRole);

    m_stack = new QStackedWidget(GetContent());
    m_stack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_stack->setContentsMargins(8, 15, 8, 0);
    m_table = new BorvMultiSelectTable(m_stack);
    m_table->setShowGrid(false);
    m_table->setMouseTracking(true);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->horizontalHeader()->setSectionsClickable(false);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // With only one column, this makes it fill the whole table width.
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setItemDelegate(new EventDetectionTriggerWinDelegate(m_table, m_table));
    m_table->setModel(m_model);

    m_hint = new BorvHintPanel(m_stack);
    m_hint->SetText(StrTable::LoadStr(StrTable::vtry_common_no_items));
    m_hint->SetIcon(BORV_ICON_TYPE(1));

    m_stack->addWidget(m_table);
    m_stack->addWidget(m_hint);
    // Stays hidden until InitTableContent has chosen between the table and the hint.
    m_stack->hide();
    AddContent(m_stack);
    AddRightBtn(BOTTOM_BTN_OK);
}

void EventDetectionTriggerWin::InitSignals()
{
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_OK), &QPushButton::clicked, this, &QWidget::close);
    connect(m_table, &BorvTable::SigHyperTextClicked, this, &EventDetectionTriggerWin::HandleClick);
}

void EventDetectionTriggerWin::InitTableContent()
{
    using namespace EventDetectionTriggerWinFile;
    for (const QPair<QString, int> &event : qAsConst(m_events)) {
        auto *item = new QStandardItem(event.first);
        // The number travels with the row, so two events of the same name still lead to their own
        // targets. A pair ("A", 3) shows "A" and emits 3 when clicked.
        item->setData(event.second, Qt::UserRole);
        item->setData(kTriggerAlignment, Qt::TextAlignmentRole);
        item->setEditable(false);
        m_model->appendRow(item);
    }
    // The cast gives both branches a common pointer type, which the conditional operator needs
    // here.
    m_stack->setCurrentWidget(m_events.isEmpty() ? static_cast<QWidget *>(m_hint) : m_table);
    m_stack->show();
}

void EventDetectionTriggerWin::HandleClick(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // Emitted before close(), which schedules this window's deletion, so directly connected
    // receivers run while it is still open.
    emit SigSwitchToTab(index.data(Qt::UserRole).toInt());
    close();
}
