/*
 * Stacks a bold title label over an empty content widget, which callers fill through
 * GetContentWidget.
 */
#include "widget/standin/BorvPanel.h"

#include <QLabel>
#include <QVBoxLayout>

BorvPanel::BorvPanel(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(4);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("BorvPanelTitle"));
    // Markup characters in a title are shown as they are.
    m_title->setTextFormat(Qt::PlainText);
    QFont bold = m_title->font();
    bold.setWeight(QFont::Bold);
    m_title->setFont(bold);
    column->addWidget(m_title);
    m_content = new QWidget(this);
    column->addWidget(m_content);
}

void BorvPanel::SetTitle(const QString &title)
{
    m_title->setText(title);
}

QString BorvPanel::GetTitle() const
{
    return m_title->text();
}

void BorvPanel::EnableAutoWidth(bool on)
{
    // The height is fixed to the size hint either way. On, the width prefers the hint; off, the
    // panel claims spare width.
    setSizePolicy(on ? QSizePolicy::Preferred : QSizePolicy::Expanding, QSizePolicy::Fixed);
}
