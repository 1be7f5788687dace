/*
 * Shows one centred, wrapping label whose text comes from the string table. The constructor makes
 * the label before RetranslateUi writes to it, and calling RetranslateUi again reloads the text.
 */
#include "apps/system/standin/SysStandInPage.h"

#include <QLabel>
#include <QVBoxLayout>

#include "strings/StrTable.h"

SysStandInPage::SysStandInPage(QWidget *parent) : QWidget(parent)
{
    m_label = new QLabel(this);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    // During construction this runs this class's version, even if a derived page overrides it.
    RetranslateUi();
}

void SysStandInPage::Init()
{
    m_initialised = true;
}

void SysStandInPage::RetranslateUi()
{
    m_label->setText(StrTable::LoadStr(StrTable::system_tab_not_available));
}

QString SysStandInPage::GetText() const
{
    return m_label->text();
}
