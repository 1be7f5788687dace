/*
 * Lays out a set of buttons beside a progress indicator and switches both together as the state
 * changes. The constructor only makes empty rows; SetButtons() creates the buttons and calls
 * Relayout(), which empties the rows and fills them again according to the layout type.
 * SetSyncState() then works on the existing widgets without a new layout pass of its own. The
 * indicator and the message label are created on first request, so state calls and layout may come
 * in either order. In a balanced row a spacer copies the indicator's width to the other side of
 * the buttons.
 */
#include "widget/progress/BorvSyncPanel.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "widget/button/BorvButton.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/mixin/BorvListener.h"
#include "widget/progress/BorvSyncingWidget.h"

namespace BorvSyncPanelFile {
// Equal to the icon size in BorvSyncingWidget, so the indicator's place in the row fits the icon
// alone.
constexpr int kIndicatorSize = 28;

int WidgetSpacing()
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_SYNCING_PANEL, SKIN_BORV_SYNCING_PANEL::SYNC_WIDGET_SPACING);
}
}  // namespace BorvSyncPanelFile

// m_firstRow exists for two rows only and stays null otherwise. SYNC_LAYOUT_NONE gets the single
// row too, but Relayout() leaves it empty.
BorvSyncPanel::BorvSyncPanel(QWidget *parent, const LAYOUT_TYPE &type) : QWidget(parent), m_type(type)
{
    if (type == SYNC_LAYOUT_TWO_ROWS) {
        m_mainLayout = new QVBoxLayout(this);
        m_mainLayout->setContentsMargins(0, 0, 0, 0);
        m_firstRow = new QHBoxLayout();
        m_firstRow->setContentsMargins(0, 0, 0, 0);
        m_layout = new QHBoxLayout();
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_mainLayout->addLayout(m_firstRow);
        m_mainLayout->addLayout(m_layout);
    } else {
        m_layout = new QHBoxLayout(this);
        m_layout->setContentsMargins(0, 0, 0, 0);
    }
}

// A spacer is no QObject and has no parent. While it is in the row the layout frees it, so
// deleting it here as well would free it twice.
BorvSyncPanel::~BorvSyncPanel()
{
    if (!m_spacerInLayout) {
        delete m_balanceSpacer;
    }
}

// Pointers from an earlier GetButton() become stale once the event loop deletes the old buttons;
// fetch them again and connect the new ones. The old buttons are hidden at once because they live
// on until then.
void BorvSyncPanel::SetButtons(const QMap<int, QString> &buttons, const bool &balanced)
{
    for (BorvButton *button : qAsConst(m_buttons)) {
        // Later: the buttons may be replaced from a slot of one of them.
        button->hide();
        button->deleteLater();
    }
    m_buttons.clear();
    m_balanced = balanced;
    for (auto it = buttons.constBegin(); it != buttons.constEnd(); ++it) {
        auto *button = new BorvButton(it.value(), this);
        // A button keeps the width of its text: the message beside it (a check's result) must not
        // take from it or give to it, and balanced buttons sit centred only at their own width.
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        m_buttons.insert(it.key(), button);
    }
    Relayout();
}

// Returns null for an unknown id.
BorvButton *BorvSyncPanel::GetButton(const int &id) const
{
    return m_buttons.value(id, nullptr);
}

void BorvSyncPanel::SetButtonEnabled(const bool &enabled)
{
    for (BorvButton *button : qAsConst(m_buttons)) {
        button->setEnabled(enabled);
    }
}

// The state starts as SYNC_IDLE, so setting that on a new panel does nothing. Idle and cleared
// have the same effect but count as different states. An unknown state is stored and logged, with
// buttons and indicator left as they were.
void BorvSyncPanel::SetSyncState(SYNC_STATE state)
{
    if (state == m_state) {
        return;
    }
    m_state = state;
    const bool twoRows = m_type == SYNC_LAYOUT_TWO_ROWS;
    switch (state) {
        case SYNC_IDLE:
        case SYNC_CLEARED:
            SetButtonEnabled(true);
            GetSyncingWidget()->SetStatusClear();
            // In two rows the whole indicator is hidden, so the message after it moves up to the
            // buttons. In one row it keeps its 28 pixels even when empty, and the buttons do not
            // shift.
            if (twoRows) {
                GetSyncingWidget()->hide();
            }
            break;
        case SYNC_SYNCING:
            SetButtonEnabled(false);
            GetSyncingWidget()->SetStatusSync();
            if (twoRows) {
                GetSyncingWidget()->show();
                // An earlier result must not stand beside a running action. No state shows the
                // label again; that is done through GetMessageLabel().
                GetMessageLabel()->hide();
            }
            break;
        case SYNC_SUCCESS:
            SetButtonEnabled(true);
            GetSyncingWidget()->SetStatusSuccess();
            if (twoRows) {
                GetSyncingWidget()->show();
            }
            break;
        default:
            VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING, "Unhandled syncing state '%d'", static_cast<int>(state));
            break;
    }
}

BorvSyncPanel::SYNC_STATE BorvSyncPanel::GetSyncState() const
{
    return m_state;
}

BorvSyncingWidget *BorvSyncPanel::GetSyncingWidget()
{
    if (!m_syncing) {
        m_syncing = new BorvSyncingWidget(this, nullptr);
        m_syncing->setFixedSize(BorvSyncPanelFile::kIndicatorSize, BorvSyncPanelFile::kIndicatorSize);
    }
    return m_syncing;
}

BorvElideLabel *BorvSyncPanel::GetMessageLabel()
{
    if (!m_message) {
        m_message = new BorvElideLabel(this);
    }
    return m_message;
}

// Uses size hints rather than current widths, so the result is meaningful before the panel has
// been laid out.
QHash<int, int> BorvSyncPanel::GetButtonWidthHash() const
{
    QHash<int, int> widths;
    for (auto it = m_buttons.constBegin(); it != m_buttons.constEnd(); ++it) {
        widths.insert(it.key(), it.value()->sizeHint().width());
    }
    return widths;
}

QHBoxLayout *BorvSyncPanel::GetButtonRow() const
{
    return m_layout;
}

QHBoxLayout *BorvSyncPanel::GetFirstRow() const
{
    return m_firstRow;
}

// takeAt() passes the item to the caller, hence the delete. The balance spacer is kept for the
// next layout, and clearing the flag makes the destructor responsible for it.
void BorvSyncPanel::TakeItems(QHBoxLayout *row)
{
    while (QLayoutItem *item = row->takeAt(0)) {
        if (item == m_balanceSpacer) {
            m_spacerInLayout = false;
        } else {
            // Widget items free only their wrapper; stretches and spacings go.
            delete item;
        }
    }
}

// Both rows are emptied first, as a widget or the spacer must not be added while its old item is
// still in a row.
void BorvSyncPanel::Relayout()
{
    if (!m_layout) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "m_pLayout is nullptr");
        return;
    }
    TakeItems(m_layout);
    if (m_firstRow) {
        TakeItems(m_firstRow);
    }
    const int spacing = BorvSyncPanelFile::WidgetSpacing();
    switch (m_type) {
        case SYNC_LAYOUT_TWO_ROWS: {
            if (!m_firstRow) {
                VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "m_pFirstRowLayout is nullptr");
                return;
            }
            bool first = true;
            for (BorvButton *button : qAsConst(m_buttons)) {
                // Only the button with the lowest id is tested: a text of 30 characters moves it
                // to the first row, one of 29 does not. Later buttons go to the second row
                // whatever their length.
                if (first && button->GetCompleteText().size() > kLongFirstButtonText) {
                    m_firstRow->addWidget(button);
                    m_firstRow->addStretch();
                } else {
                    m_layout->addWidget(button);
                }
                first = false;
            }
            m_layout->addWidget(GetSyncingWidget());
            m_layout->addWidget(GetMessageLabel());
            m_layout->addStretch();
            break;
        }
        case SYNC_LAYOUT_ONE_ROW: {
            if (m_balanced) {
                // Spacer and listener are made once and reused, so repeated SetButtons() calls do
                // not pile up connections.
                if (!m_balanceSpacer) {
                    m_balanceSpacer = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
                    auto *listener = new BorvListener(GetSyncingWidget());
                    connect(listener, &BorvListener::SigResizeListened, this, &BorvSyncPanel::SlotSyncSpacerSize);
                }
                // The row becomes stretch, spacer, spacing, buttons, spacing, indicator, stretch.
                // With a spacing of 8 and an indicator of 28 there are 36 pixels on each side,
                // which centres the buttons. Unbalanced, the leading part is left out and the
                // buttons start at the row's edge.
                m_layout->addStretch();
                m_layout->addItem(m_balanceSpacer);
                // From here the layout owns the spacer; the flag has to change together with
                // addItem().
                m_spacerInLayout = true;
                m_layout->addSpacing(spacing);
            }
            for (BorvButton *button : qAsConst(m_buttons)) {
                m_layout->addWidget(button);
            }
            m_layout->addSpacing(spacing);
            m_layout->addWidget(GetSyncingWidget());
            m_layout->addStretch();
            // Sizes the spacer now, as the listener reports only later resizes.
            SlotSyncSpacerSize();
            break;
        }
        case SYNC_LAYOUT_NONE:
            break;
        default:
            VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Unhandled layout type in sync panel, update layout abort");
            break;
    }
}

// Does nothing until a balanced layout has created the spacer. A layout does not notice
// changeSize() on an item it already holds, so without invalidate() the old width would stay in
// use.
void BorvSyncPanel::SlotSyncSpacerSize()
{
    if (!m_balanceSpacer || !m_syncing) {
        return;
    }
    m_balanceSpacer->changeSize(m_syncing->width(), height(), QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_layout->invalidate();
}
