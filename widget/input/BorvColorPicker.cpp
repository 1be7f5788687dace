/*
 * Builds a grid of swatches and keeps the checked button and m_currentColor in step. Clicks come
 * in through SlotColorClicked and a new choice is announced, while colours from outside come in
 * through SlotSelectColor and are not. CommitChange stores the current colour and Revert selects
 * the stored one again.
 */
#include "widget/input/BorvColorPicker.h"

#include <QGridLayout>

#include "core/JournalSender.h"
#include "widget/button/ColorButton.h"

BorvColorPicker::BorvColorPicker(QWidget *parent, int itemSize, int spacing, int columns, int rows,
                                 bool checkMark, const QStringList &colors)
    : QWidget(parent), m_itemSize(itemSize), m_spacing(spacing), m_columns(columns), m_rows(rows)
{
    InitUi(checkMark, colors);
}

void BorvColorPicker::InitUi(bool checkMark, const QStringList &colors)
{
    // 8 columns by 5 rows need exactly 40 colours; with a shorter list colors.at below would run
    // out of range. After the return m_buttons is empty, so the slots have no swatch to work on.
    if (m_columns * m_rows != colors.size()) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR,
                 "Color Size is different from Icon Number, Colors = [%d], [Row, Col] = [%d, %d]",
                 colors.size(), m_rows, m_columns);
        return;
    }
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(m_spacing);
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_columns; ++c) {
            // The list is read row by row: with 8 columns, row 2 and column 1 take index 17.
            auto *button = new ColorButton(this, colors.at(r * m_columns + c), m_itemSize, checkMark);
            m_buttons.append(button);
            grid->addWidget(button, r, c);
            connect(button, &QPushButton::clicked, this, &BorvColorPicker::SlotColorClicked);
        }
    }
}

QString BorvColorPicker::GetColor() const
{
    return m_currentColor;
}

const QList<ColorButton *> &BorvColorPicker::GetButtons() const
{
    return m_buttons;
}

void BorvColorPicker::SlotColorClicked(bool blToggeld)
{
    auto *clicked = qobject_cast<ColorButton *>(sender());
    if (!clicked) {
        return;
    }
    QList<ColorButton *> others;
    for (ColorButton *button : qAsConst(m_buttons)) {
        if (button != clicked && button->isChecked()) {
            others.append(button);
        }
    }
    // blToggeld is the state after the click. False with another swatch still checked means this
    // one was merely unchecked, so the current colour stays and only the closing is asked for.
    if (!others.isEmpty() && !blToggeld) {
        emit SigHideMenu();
        return;
    }
    if (others.isEmpty() && !blToggeld) {
        // The chosen swatch clicked again stays chosen.
        clicked->setChecked(true);
    } else {
        for (ColorButton *button : qAsConst(others)) {
            button->setChecked(false);
        }
        // A direct connection may lead back into SlotSelectColor before this returns, so the other
        // swatches are unchecked first.
        emit SigColorChanged(clicked->GetColor());
    }
    m_currentColor = clicked->GetColor();
    emit SigHideMenu();
}

void BorvColorPicker::SlotSelectColor(const QString &strColor)
{
    const QString upper = strColor.toUpper();
    // "#ff6300" matches a swatch of "#FF6300"; a half-typed "#FF63" matches none in the palette,
    // yet still becomes the current colour. setChecked does not emit clicked, so SlotColorClicked
    // is not entered.
    for (ColorButton *button : qAsConst(m_buttons)) {
        button->setChecked(button->GetColor() == upper);
    }
    m_currentColor = upper;
}

void BorvColorPicker::Reset()
{
}

void BorvColorPicker::Revert()
{
    // Through the swatches, so that the chosen swatch is the committed colour again.
    SlotSelectColor(m_committedColor);
}

bool BorvColorPicker::IsDirty()
{
    return m_committedColor != m_currentColor;
}

bool BorvColorPicker::IsDefault()
{
    return false;
}

void BorvColorPicker::CommitChange()
{
    m_committedColor = m_currentColor;
}
