#include "login/ui/LoginLineEditWidget.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "login/ui/CustomPlaceholderLineEdit.h"
#include "login/ui/LoginImage.h"
#include "login/ui/LoginPanelStyle.h"

LoginLineEditWidget::LoginLineEditWidget(const QString &objectName, QWidget *parent)
    : QWidget(parent),
      m_layout(new QHBoxLayout(this)),
      m_icon(new LoginImage(LoginPanelStyle::FieldIconPath(objectName), this)),
      m_lineEdit(new CustomPlaceholderLineEdit(this))
{
    setObjectName(objectName);
    setFixedSize(275, 36);
    setProperty("Hover", false);
    m_icon->setObjectName(QStringLiteral("IconLabel"));
    m_icon->setFixedSize(24, 24);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->setAlignment(Qt::AlignVCenter);
    m_layout->addSpacing(8);
    m_layout->addWidget(m_icon);
    m_layout->addSpacing(8);
    m_layout->addWidget(m_lineEdit, 1);
    m_layout->addSpacing(16);
}

void LoginLineEditWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void LoginLineEditWidget::enterEvent(QEvent *event)
{
    if (isEnabled()) {
        SetHover(true);
    }
    QWidget::enterEvent(event);
}

void LoginLineEditWidget::leaveEvent(QEvent *event)
{
    SetHover(false);
    QWidget::leaveEvent(event);
}

void LoginLineEditWidget::SetHover(bool hover)
{
    setProperty("Hover", hover);
    style()->unpolish(this);
    style()->polish(this);
    update();
}
