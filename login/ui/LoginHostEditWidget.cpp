#include "login/ui/LoginHostEditWidget.h"

#include <QHBoxLayout>

#include "login/ui/CustomPlaceholderLineEdit.h"
#include "login/ui/LoginPanelStyle.h"
#include "login/ui/LoginStateImageButton.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"

LoginHostEditWidget::LoginHostEditWidget(QWidget *parent)
    : LoginLineEditWidget(QStringLiteral("HostEditWidget"), parent),
      m_search(new LoginStateImageButton(LoginPanelStyle::SearchButtonImages(), this))
{
    // The base layout ends in a 16-px spacing; the divider and the search button take its place.
    delete m_layout->takeAt(m_layout->count() - 1);
    auto *divider = new QWidget(this);
    divider->setObjectName(QStringLiteral("DividerLineWidget"));
    divider->setFixedSize(1, 24);
    m_search->setObjectName(QStringLiteral("SearchButton"));
    m_search->setFixedSize(24, 24);
    m_layout->addSpacing(8);
    m_layout->addWidget(divider);
    m_layout->addSpacing(4);
    m_layout->addWidget(m_search);
    m_layout->addSpacing(4);
    connect(m_lineEdit, &QLineEdit::textChanged, this, &LoginHostEditWidget::SetToolTip);
    connect(m_search, &QAbstractButton::clicked, this, &LoginHostEditWidget::SigSearchCrv);
    SetToolTip(QString());
}

void LoginHostEditWidget::SetToolTip(const QString &text)
{
    m_lineEdit->setToolTip(text.isEmpty() ? StrTable::LoadStr(StrTable::login_address_placeholder) : text);
}
