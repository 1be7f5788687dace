/*
 * Shows one centred, wrapping label over the whole page; its text is loaded once, in the
 * constructor, and GetText reads it back from the label.
 */
#include "apps/transactions/standin/TransStandInPage.h"

#include <QLabel>
#include <QVBoxLayout>

#include "strings/StrTable.h"

TransStandInPage::TransStandInPage(QWidget *parent) : QWidget(parent)
{
    m_text = new QLabel(StrTable::LoadStr(StrTable::system_tab_not_available), this);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    auto *column = new QVBoxLayout(this);
    column->addWidget(m_text);
}

QString TransStandInPage::GetText() const
{
    return m_text->text();
}
