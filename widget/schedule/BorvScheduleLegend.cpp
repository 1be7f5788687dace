/*
 * Turns a list of schedule types into radio buttons and keeps the value of the checked one in
 * m_currentType, with -1 for none. InitUi fills m_buttons and m_buttonValueMap together; the other
 * methods only read them. A click runs SlotScheduleTypeChanged, which looks up the checked button
 * and emits, while ResetType picks a button itself and emits directly.
 */
#include "widget/schedule/BorvScheduleLegend.h"

#include <QGridLayout>
#include <QRadioButton>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "widget/schedule/BorvSchedulePicker.h"

// InitUi divides by m_columns, so it is kept at 1 or more: a request for 0 columns gives 1.
BorvScheduleLegend::BorvScheduleLegend(QWidget *parent, const QList<ScheduleInfo> &infos, int columns,
                                       bool noColumnWidths, int verticalSpacing, int horizontalSpacing)
    : QWidget(parent), m_columns(qMax(1, columns))
{
    InitUi(infos, noColumnWidths, verticalSpacing, horizontalSpacing);
}

void BorvScheduleLegend::InitUi(const QList<ScheduleInfo> &infos, bool noColumnWidths, int verticalSpacing,
                                int horizontalSpacing)
{
    const Skin *skin = GetSkinInstance();
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    // A negative spacing means the skin's value; 0 is a real spacing and is used as given.
    grid->setVerticalSpacing(
        verticalSpacing >= 0 ? verticalSpacing
                             : skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::LEGEND_GRID_VERTICAL_SPACING));
    grid->setHorizontalSpacing(
        horizontalSpacing >= 0
            ? horizontalSpacing
            : skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::LEGEND_GRID_HORIZONTAL_SPACING));
    if (!noColumnWidths) {
        const int width = skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::GENERAL_LEGEND_LABEL_WIDTH);
        for (int col = 0; col < m_columns; ++col) {
            grid->setColumnMinimumWidth(col, width);
        }
        // The empty column after the last one takes the spare width, so the buttons stay packed to
        // the left.
        grid->setColumnStretch(m_columns, 1);
    }
    for (const ScheduleInfo &info : infos) {
        if (info.color == SCHEDULE_COLOR_DISABLE) {
            continue;
        }
        auto *button = new QRadioButton(info.text, this);
        button->setCursor(Qt::PointingHandCursor);
        button->setObjectName(ScheduleDefs::ColorObjName(info.color));
        button->setFixedHeight(28);
        QPalette palette = button->palette();
        palette.setBrush(QPalette::Disabled, QPalette::Light, QColor(0, 0, 0, 0));
        button->setPalette(palette);
        connect(button, &QRadioButton::clicked, this, &BorvScheduleLegend::SlotScheduleTypeChanged);
        // Taken before the append, so skipped types leave no gap. With three columns the fifth
        // button has index 4 and lands in row 1, column 1.
        const int index = m_buttons.size();
        m_buttons.append(button);
        m_buttonValueMap.insert(button, info.value);
        grid->addWidget(button, index / m_columns, index % m_columns);
        if (info.value == -1) {
            // Keeps its grid place while hidden.
            QSizePolicy policy = button->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            button->setSizePolicy(policy);
            button->hide();
        }
    }
    ResetType();
}

void BorvScheduleLegend::Attach(BorvSchedulePicker *picker)
{
    if (!picker) {
        return;
    }
    connect(this, &BorvScheduleLegend::SigScheduleTypeChanged, picker,
            &BorvSchedulePicker::SlotSelectorChange);
    // The signal sent during construction came before this connection could exist, so the type is
    // handed over directly.
    if (m_currentType != -1) {
        picker->SlotSelectorChange(m_currentType);
    }
}

void BorvScheduleLegend::Reset()
{
    ResetType();
}

void BorvScheduleLegend::ResetType()
{
    m_currentType = -1;
    for (QRadioButton *button : qAsConst(m_buttons)) {
        if (button->isEnabled()) {
            // setChecked does not emit clicked, so SlotScheduleTypeChanged does not run here and
            // the type has to be set and reported by this method.
            button->setChecked(true);
            m_currentType = m_buttonValueMap.value(button, 0);
            break;
        }
    }
    // The picker paints with the type it was last told; tell it the one shown now.
    if (m_currentType != -1) {
        emit SigScheduleTypeChanged(m_currentType);
    }
}

void BorvScheduleLegend::UpdateCurrentType()
{
    m_currentType = -1;
    for (QRadioButton *button : qAsConst(m_buttons)) {
        if (!button->isChecked()) {
            continue;
        }
        // A second checked button is logged and the value found first stays.
        if (m_currentType != -1) {
            VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "there are more than two radio button checked");
            return;
        }
        m_currentType = m_buttonValueMap.value(button, 0);
    }
}

void BorvScheduleLegend::SlotScheduleTypeChanged()
{
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG2, "schedule type changed");
    UpdateCurrentType();
    emit SigScheduleTypeChanged(m_currentType);
}

void BorvScheduleLegend::SetScheduleType(int value)
{
    // The map is ordered by button address, not by grid place, which decides the button if two
    // share a value. click() does nothing on a disabled button; otherwise it takes the same path
    // as a user click.
    for (auto it = m_buttonValueMap.constBegin(); it != m_buttonValueMap.constEnd(); ++it) {
        if (it.value() == value) {
            it.key()->click();
            return;
        }
    }
}
