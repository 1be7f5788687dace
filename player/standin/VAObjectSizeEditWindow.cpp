#include "player/standin/VAObjectSizeEditWindow.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

#include "player/osd/BorvOsdVideoAnalysisPanel.h"
#include "widget/VAUtils.h"

VAObjectSizeEditWindow::VAObjectSizeEditWindow(BorvOsdVideoAnalysisPanel *panel, QWidget *parent)
    : QWidget(parent), m_panel(panel), m_spin(new QDoubleSpinBox(this)), m_label(new QLabel(this))
{
    m_spin->setRange(0.2, 25.0);
    m_spin->setDecimals(1);
    m_spin->setSingleStep(0.1);
    m_spin->setValue(25.0);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_spin);
    layout->addWidget(m_label);
    connect(m_spin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &VAObjectSizeEditWindow::HandOver);
    if (m_panel) {
        connect(m_panel, &BorvOsdVideoAnalysisPanel::SigObjectSizeChanged, this,
                &VAObjectSizeEditWindow::SlotObjectSizeChanged);
    }
    m_label->setText(VAUtils::GetPercentString(m_spin->value(), QStringLiteral("%")));
}

void VAObjectSizeEditWindow::StartEdit(double percent)
{
    if (m_panel) {
        m_panel->ShowObjectSizeEdit();
    }
    {
        const QSignalBlocker block(m_spin);
        m_spin->setValue(percent);
    }
    HandOver(m_spin->value());
}

void VAObjectSizeEditWindow::HandOver(double percent)
{
    m_label->setText(VAUtils::GetPercentString(percent, QStringLiteral("%")));
    if (m_panel) {
        const QSignalBlocker block(m_panel);
        m_panel->SlotSetObjectSize(percent);
    }
}

void VAObjectSizeEditWindow::SlotObjectSizeChanged(double percent)
{
    const QSignalBlocker block(m_spin);
    m_spin->setValue(percent);
    m_label->setText(VAUtils::GetPercentString(percent, QStringLiteral("%")));
}

double VAObjectSizeEditWindow::GetObjectSize() const
{
    return m_spin->value();
}

QString VAObjectSizeEditWindow::GetShownText() const
{
    return m_label->text();
}
