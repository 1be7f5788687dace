#include "widget/window/BorvRadioMsgWidget.h"

#include <QVBoxLayout>

#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/label/BorvWrapLabel.h"

BorvRadioMsgWidget *BorvRadioMsgWidget::CreateRadioMsgBox(const QString &title, const QString &text,
                                                          const QStringList &options, QObject *receiver,
                                                          const char *okSlot, const char *cancelSlot,
                                                          QWidget *extra)
{
    auto *window = new BorvRadioMsgWidget();
    auto *container = new QWidget(window->GetContent());
    window->AddContent(container);
    window->SetTitle(title);
    if (QLayout *bodyLayout = window->GetBody()->layout()) {
        bodyLayout->setContentsMargins(20, 0, 20, 0);
    }
    container->setStyleSheet(
        QStringLiteral("QWidget{margin: 0px; border: 0px; padding: 0px; outline: none;}"));
    container->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->setAlignment(Qt::AlignTop);
    if (!text.isEmpty()) {
        auto *label = new BorvWrapLabel(container, BorvWrapLabel::POLICY_FULL_WIDTH);
        label->setText(text);
        layout->addWidget(label);
    }
    // One parent: the radios exclude each other without a group.
    for (const QString &option : options) {
        auto *radio = new BorvRadioButton(option, container);
        radio->setFixedHeight(22);
        window->m_radios.append(radio);
        layout->addWidget(radio);
    }
    if (extra != nullptr) {
        layout->addWidget(extra);
    }
    window->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    window->AddRightBtn(BOTTOM_BTN_CANCEL);
    window->AddRightBtn(BOTTOM_BTN_OK);
    if (receiver != nullptr) {
        if (cancelSlot != nullptr) {
            connect(window, SIGNAL(SigCloseClicked()), receiver, cancelSlot);
            connect(window->GetButton(BOTTOM_BTN_CANCEL), SIGNAL(clicked()), receiver, cancelSlot);
        }
        if (okSlot != nullptr) {
            connect(window->GetButton(BOTTOM_BTN_OK), SIGNAL(clicked()), receiver, okSlot);
        }
    }
    window->resize(window->sizeHint());
    window->hide();
    return window;
}

int BorvRadioMsgWidget::CheckedIndex() const
{
    for (int i = 0; i < m_radios.size(); ++i) {
        if (m_radios.at(i)->isChecked()) {
            return i;
        }
    }
    return -1;
}

void BorvRadioMsgWidget::SetCheckedIndex(int index)
{
    if (index < 0 || index >= m_radios.size()) {
        return;
    }
    m_radios.at(index)->setChecked(true);
}

void BorvRadioMsgWidget::SetCustomData(const QVariant &data)
{
    m_customData = data;
}

QVariant BorvRadioMsgWidget::CustomData() const
{
    return m_customData;
}
