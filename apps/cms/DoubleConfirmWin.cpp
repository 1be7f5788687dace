/*
 * Holds OK back until the acknowledgement has stayed ticked for a whole countdown. The check box's
 * toggled signal drives SlotStartTimer, which starts or cancels the count; the timer drives
 * SlotUpdateOkBtn, which lowers m_counter, redraws the button text and at zero enables OK. The
 * counter, the timer and the button's enabled state describe one condition, so a change to one has
 * to keep the other two in step.
 */
#include "apps/cms/DoubleConfirmWin.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/mixin/BorvListener.h"

DoubleConfirmWin::DoubleConfirmWin()
{
    m_timer = new QTimer(this);
    m_timer->setInterval(kTickMs);
    connect(m_timer, &QTimer::timeout, this, &DoubleConfirmWin::SlotUpdateOkBtn);
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(644, 269);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    Init();
}

void DoubleConfirmWin::Init()
{
    SetTitle(StrTable::LoadStr(StrTable::cms_switch_failover_mode));
    auto *content = new QWidget(GetContent());
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnMinimumWidth(0, 30);
    grid->setColumnMinimumWidth(1, 500);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
    auto *warn = new QLabel(StrTable::LoadStr(StrTable::cms_switch_failover_warn), content);
    warn->setWordWrap(true);
    m_check = new BorvCheckBox(content);
    m_ack = new QLabel(StrTable::LoadStr(StrTable::cms_switch_failover_ack), content);
    m_ack->setWordWrap(true);
    m_ack->setStyleSheet(
        QStringLiteral("color: %1;")
            .arg(GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_RED_COLOR).name()));
    auto *listener = new BorvListener(m_ack);
    // Toggles the box only; the countdown follows from the box's own toggled signal, so a press on
    // the text and one on the box take the same path.
    connect(listener, &BorvListener::SigMouseLeftPressed, m_check, [this] { m_check->toggle(); });
    grid->addWidget(warn, 0, 0, 1, -1);
    grid->addWidget(m_check, 1, 0);
    grid->addWidget(m_ack, 1, 1, 1, -1);
    AddContent(content);
    connect(m_check, &QAbstractButton::toggled, this, &DoubleConfirmWin::SlotStartTimer);
    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_OK);
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &QWidget::close);
    // The signal goes out before close(), because WA_DeleteOnClose makes closing delete the
    // window.
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, [this] {
        emit SigOkClicked();
        close();
    });
    GetButton(BOTTOM_BTN_OK)->setEnabled(false);
    // Zero is set for this one call so that the button reads plain OK at first; the counter then
    // holds 5 until the box is ticked.
    m_counter = 0;
    UpdateOkBtnCounter();
    m_counter = kCountDown;
}

void DoubleConfirmWin::UpdateOkBtnCounter()
{
    const QString ok = StrTable::LoadStr(StrTable::vtry_common_common_ok);
    GetButton(BOTTOM_BTN_OK)->setText(m_counter < 1 ? ok : QStringLiteral("%1 (%2)").arg(ok).arg(m_counter));
}

void DoubleConfirmWin::SlotStartTimer(bool blStart)
{
    if (blStart) {
        m_counter = kCountDown;
        UpdateOkBtnCounter();
        m_timer->start();
        return;
    }
    // Also reached when the box is unticked after the count has finished: OK locks again and the
    // next tick starts a full count.
    GetButton(BOTTOM_BTN_OK)->setEnabled(false);
    m_counter = 0;
    UpdateOkBtnCounter();
    m_timer->stop();
}

void DoubleConfirmWin::SlotUpdateOkBtn()
{
    // Lowered before the text is redrawn: the first timeout, 1000 ms after ticking, shows 4, and
    // the fifth reaches 0 and unlocks OK.
    --m_counter;
    UpdateOkBtnCounter();
    if (m_counter <= 0) {
        GetButton(BOTTOM_BTN_OK)->setEnabled(true);
        m_timer->stop();
    }
}
