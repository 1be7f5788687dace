/*
 * A button that owns a pop-up frame and opens it below itself on a click. UpdateBtnList empties
 * the frame's layout and fills it with the given buttons and separator lines; each button also
 * hides the pop-up when clicked.
 */
#include "widget/standin/BorvMenuButton.h"

#include <QFrame>
#include <QVBoxLayout>

// Qt::Popup makes the frame a window of its own that closes on a click outside, while this button
// still owns it as its parent.
BorvMenuButton::BorvMenuButton(QWidget *parent) : QPushButton(parent), m_menu(new QFrame(this, Qt::Popup))
{
    m_menu->setObjectName(QStringLiteral("MenuButtonPopup"));
    m_menu->setStyleSheet(
        QStringLiteral("QFrame#MenuButtonPopup{background: #FFFFFF; border: 1px solid #C7C7C7;}"));
    auto *layout = new QVBoxLayout(m_menu);
    layout->setContentsMargins(1, 4, 1, 4);
    layout->setSpacing(0);
    setText(QStringLiteral("\u2195"));
    connect(this, &QPushButton::clicked, this, &BorvMenuButton::ShowMenu);
}

void BorvMenuButton::UpdateBtnList(const QList<QPushButton *> &buttons)
{
    QLayout *layout = m_menu->layout();
    while (QLayoutItem *item = layout->takeAt(0)) {
        // m_entries still lists the previous buttons here, which is how they are told from
        // separators and spared. It may be cleared only after this loop.
        if (item->widget() && !m_entries.contains(qobject_cast<QPushButton *>(item->widget()))) {
            delete item->widget();
        }
        // takeAt hands over ownership of the layout item, which is separate from its widget.
        delete item;
    }
    m_entries.clear();
    for (QPushButton *button : buttons) {
        if (!button) {
            auto *line = new QFrame(m_menu);
            line->setFixedHeight(1);
            line->setStyleSheet(QStringLiteral("background: #D4D4D4;"));
            layout->addWidget(line);
            continue;
        }
        button->setParent(m_menu);
        button->setMinimumHeight(28);
        layout->addWidget(button);
        m_entries.append(button);
        // Unique, so a button that comes back in a later list is not connected twice.
        connect(button, &QPushButton::clicked, m_menu, &QWidget::hide, Qt::UniqueConnection);
    }
}

void BorvMenuButton::ShowMenu()
{
    m_menu->adjustSize();
    m_menu->setMinimumWidth(160);
    m_menu->move(mapToGlobal(QPoint(0, height())));
    m_menu->show();
}
