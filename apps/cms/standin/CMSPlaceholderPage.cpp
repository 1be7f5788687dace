/*
 * Fills a tab page with one centred, wrapping label; the constructor ends with RetranslateUi,
 * which only resets the text and so can be called again.
 */
#include "apps/cms/standin/CMSPlaceholderPage.h"

#include <QBoxLayout>
#include <QLabel>

#include "strings/StrTable.h"

CMSPlaceholderPage::CMSPlaceholderPage(QWidget *parent, const QString &name) : QWidget(parent)
{
    setObjectName(name);
    m_label = new QLabel(this);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    RetranslateUi();
}

void CMSPlaceholderPage::RetranslateUi()
{
    m_label->setText(StrTable::LoadStr(StrTable::cms_page_coming));
}
