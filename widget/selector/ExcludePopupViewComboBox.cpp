#include "widget/selector/ExcludePopupViewComboBox.h"

#include <QHBoxLayout>

ExcludePopupViewComboBox::ExcludePopupViewComboBox(QWidget *parent) : QComboBox(parent)
{
    m_tipWidget = new QWidget(this);
    m_tipWidget->setObjectName(QStringLiteral("TipWidget"));
    m_tipWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tipWidget);
}

void ExcludePopupViewComboBox::showPopup()
{
    emit SigHandleShowPopup();
}

void ExcludePopupViewComboBox::hidePopup()
{
    emit SigHandleHidePopup();
}

void ExcludePopupViewComboBox::setToolTip(const QString &tip)
{
    m_tipWidget->setToolTip(tip);
}
