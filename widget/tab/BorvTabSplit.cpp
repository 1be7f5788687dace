/*
 * Lays out a caption label and draws the line under it through a style sheet, which works only
 * together with the paintEvent below.
 */
#include "widget/tab/BorvTabSplit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>

BorvTabSplit::BorvTabSplit(QWidget *parent, StrTable::StringID textId) : QWidget(parent), m_textId(textId)
{
    m_label = new QLabel(this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_label);
    setStyleSheet(
        QStringLiteral("BorvTabSplit{border-bottom: 1px; border-style: solid; border-color: #D4D4D4;}"));
    m_label->setStyleSheet(QStringLiteral("QLabel{color: #808080; font-weight: bold; border: 0px;}"));
    setMinimumHeight(28);
    RetranslateUi();
}

void BorvTabSplit::RetranslateUi()
{
    // With an id of -1 the label is left as it is, so no string is looked up.
    if (m_textId != -1) {
        m_label->setText(StrTable::LoadStr(m_textId));
    }
}

void BorvTabSplit::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A plain QWidget subclass does not draw its style sheet's border or background by itself;
    // without this call the line would be missing.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
