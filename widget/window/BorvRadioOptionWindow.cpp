#include "widget/window/BorvRadioOptionWindow.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "widget/WidgetUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/scroll/BorvScrollArea.h"

BorvRadioOptionWindow::BorvRadioOptionWindow(QString title, QString description,
                                             QList<QPair<QString, QString>> options)
    : m_title(std::move(title)), m_description(std::move(description)), m_options(std::move(options))
{
    InitUi();
    InitSignal();
}

void BorvRadioOptionWindow::InitUi()
{
    SetTitle(m_title);
    auto *area = new BorvScrollArea(GetContent(), true);
    m_container = new QWidget(area->viewport());
    auto *layout = new QVBoxLayout(m_container);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(4);
    if (!m_description.isEmpty()) {
        auto *label = new BorvElideLabel(m_container);
        label->setWordWrap(true);
        label->setText(m_description);
        layout->addWidget(label);
        layout->addSpacing(4);
    }
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    for (int i = 0; i < m_options.size(); ++i) {
        auto *row = new QWidget(m_container);
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(4);
        auto *radio = new BorvRadioButton(m_options[i].first, row);
        m_group->addButton(radio, i);
        rowLayout->addWidget(radio);
        if (!m_options[i].second.isEmpty()) {
            auto *info = new BorvInfoIcon(row);
            // Choices and hints come from imported records: shown as text, never as markup.
            info->setToolTip(PlainToolTip(m_options[i].second));
            rowLayout->addWidget(info);
        }
        rowLayout->addStretch(1);
        layout->addWidget(row);
        if (i == 0) {
            radio->setChecked(true);
        }
    }
    layout->addStretch(1);
    area->setWidget(m_container);
    AddContent(area);
    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_OK);
}

void BorvRadioOptionWindow::InitSignal()
{
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &BorvRadioOptionWindow::SlotOk);
}

void BorvRadioOptionWindow::SlotOk()
{
    emit SigOptionChosen(m_group->checkedId());
}
