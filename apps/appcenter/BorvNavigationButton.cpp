#include "apps/appcenter/BorvNavigationButton.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace BorvNavigationButtonFile {
constexpr int kButtonWidth = 36;
constexpr int kButtonHeight = 32;
}  // namespace BorvNavigationButtonFile

BorvNavigationButton::BorvNavigationButton(QWidget *parent)
    : QWidget(parent)
{
    using namespace BorvNavigationButtonFile;
    m_backBtn = new QToolButton(this);
    m_backBtn->setObjectName(QStringLiteral("backButton"));
    m_backBtn->setArrowType(Qt::LeftArrow);
    m_forwardBtn = new QToolButton(this);
    m_forwardBtn->setObjectName(QStringLiteral("forwardButton"));
    m_forwardBtn->setArrowType(Qt::RightArrow);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (QToolButton *button : {m_backBtn, m_forwardBtn}) {
        button->setFixedSize(kButtonWidth, kButtonHeight);
        button->setEnabled(false);
        row->addWidget(button);
    }
    connect(m_backBtn, &QToolButton::clicked, this, &BorvNavigationButton::SlotHistoryBackward);
    connect(m_forwardBtn, &QToolButton::clicked, this, &BorvNavigationButton::SlotHistoryForward);
}

void BorvNavigationButton::EnterNewPage(const QVariant &entry)
{
    if (m_navigating || entry == m_current) {
        return;
    }
    m_forward.clear();
    if (m_current.isValid()) {
        m_back.prepend(m_current);
    }
    m_current = entry;
    UpdateBtnStatus();
}

void BorvNavigationButton::SlotHistoryBackward()
{
    if (m_back.isEmpty()) {
        return;
    }
    if (m_current.isValid()) {
        m_forward.prepend(m_current);
    }
    m_current = m_back.takeFirst();
    m_navigating = true;
    emit SigBackwardClicked(m_current);
    m_navigating = false;
    UpdateBtnStatus();
}

void BorvNavigationButton::SlotHistoryForward()
{
    if (m_forward.isEmpty()) {
        return;
    }
    if (m_current.isValid()) {
        m_back.prepend(m_current);
    }
    m_current = m_forward.takeFirst();
    m_navigating = true;
    emit SigForwardClicked(m_current);
    m_navigating = false;
    UpdateBtnStatus();
}

void BorvNavigationButton::UpdateBtnStatus()
{
    m_backBtn->setEnabled(!m_back.isEmpty());
    m_forwardBtn->setEnabled(!m_forward.isEmpty());
}

void BorvNavigationButton::ClearHistory()
{
    m_back.clear();
    m_forward.clear();
    m_current = QVariant();
}
