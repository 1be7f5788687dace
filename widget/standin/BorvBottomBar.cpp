/*
 * Lays out one row: a warning label, a stretch, then the buttons. Buttons are made on first
 * request, cached by id and hidden until AddRight puts them in the row. A warning stays until the
 * single-shot timer clears the label.
 */
#include "widget/standin/BorvBottomBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "strings/StrTable.h"

BorvBottomBar::BorvBottomBar(QWidget *parent) : QWidget(parent)
{
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(20, 10, 20, 10);
    m_warning = new QLabel(this);
    m_warning->setObjectName(QStringLiteral("BottomBarWarning"));
    m_warning->setStyleSheet(QStringLiteral("color: #E64C3C;"));
    m_warning->setTextFormat(Qt::PlainText);
    m_row->addWidget(m_warning);
    m_row->addStretch(1);
    // Label and stretch are in the row by now, so this is 2 and stays 2. Adding Cancel and then
    // Save puts Save at index 2 and pushes Cancel to 3, the right edge.
    m_rightStart = m_row->count();
    m_warningTimer = new QTimer(this);
    m_warningTimer->setSingleShot(true);
    connect(m_warningTimer, &QTimer::timeout, m_warning, &QLabel::clear);
}

QPushButton *BorvBottomBar::GetButton(BOTTOM_BUTTON_ID id)
{
    // A reference into the hash: operator[] inserts a null entry for a new id, and the assignment
    // below fills that entry.
    QPushButton *&button = m_buttons[id];
    if (!button) {
        button =
            new QPushButton(id == BOTTOM_BTN_SAVE ? StrTable::LoadStr(StrTable::vtry_common_common_save)
                                                  : StrTable::LoadStr(StrTable::vtry_common_common_cancel),
                            this);
        button->setMinimumWidth(88);
        button->hide();
    }
    return button;
}

QPushButton *BorvBottomBar::AddRight(BOTTOM_BUTTON_ID id)
{
    QPushButton *button = GetButton(id);
    m_row->insertWidget(m_rightStart, button);
    button->show();
    return button;
}

QString BorvBottomBar::GetWarningText() const
{
    return m_warning->text();
}

void BorvBottomBar::SlotShowWarning(const QString &text, int milliseconds)
{
    m_warning->setText(text);
    // Starting a running timer restarts it, so a new warning gets its full time instead of the
    // rest of the previous one's.
    m_warningTimer->start(milliseconds);
}
