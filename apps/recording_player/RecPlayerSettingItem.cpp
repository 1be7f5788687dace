#include "apps/recording_player/RecPlayerSettingItem.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

#include "skin/CursorMgr.h"
#include "skin/Skin.h"

RecPlayerSettingItem::RecPlayerSettingItem(const QString &text, QAbstractButton *button, QWidget *parent)
    : QWidget(parent), m_button(button)
{
    if (CursorMgr *cursors = CursorMgr::GetInstance()) {
        setCursor(cursors->GetCursor(CURSOR_POINTING_HAND));
    } else {
        setCursor(Qt::PointingHandCursor);
    }
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 0, 20, 0);
    layout->setSpacing(18);
    m_label = new QLabel(text, this);
    m_label->setStyleSheet(
        QStringLiteral("QLabel{color:%1;}")
            .arg(GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR).name(QColor::HexRgb)));
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(m_label, 1);
    if (m_button) {
        m_button->setParent(this);
        m_button->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(m_button);
        connect(m_button, &QAbstractButton::clicked, this, &RecPlayerSettingItem::SigClicked);
    }
    setToolTip(text);
}

void RecPlayerSettingItem::SetText(const QString &text)
{
    m_label->setText(text);
    setToolTip(text);
}

void RecPlayerSettingItem::Click()
{
    if (m_button) {
        m_button->click();
    }
}

void RecPlayerSettingItem::SetChecked(bool checked)
{
    if (!m_button || !m_button->isCheckable() || m_button->isChecked() == checked) {
        return;
    }
    const bool blocked = m_button->blockSignals(true);
    m_button->setChecked(checked);
    m_button->blockSignals(blocked);
}

bool RecPlayerSettingItem::IsChecked() const
{
    return m_button && m_button->isChecked();
}

void RecPlayerSettingItem::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->localPos().toPoint())) {
        Click();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void RecPlayerSettingItem::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
