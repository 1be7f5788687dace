#include "widget/window/BorvSingleChkMsgBox.h"

#include <QMouseEvent>
#include <QGridLayout>

#include "skin/Skin.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/mixin/BorvListener.h"

BorvSingleChkMsgBox::BorvSingleChkMsgBox(const QString &title, const QString &message,
                                         const QString &checkText, BTN_TYPE buttons, bool checked)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::BORV_SINGLE_CHK_MSG_BOX,
                                              SKIN_BORV_SINGLE_CHK_MSG_BOX::WIN_SIZE));
    SetTitle(title);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);

    QWidget *content = GetContent();
    auto *messageLabel = new BorvWrapLabel(content, BorvWrapLabel::POLICY_FULL_WIDTH);
    auto *checkLabel = new BorvWrapLabel(content, BorvWrapLabel::POLICY_FULL_WIDTH);
    m_checkText = checkLabel;
    m_checkBox = new BorvCheckBox(content);
    auto *listener = new BorvListener(checkLabel);
    connect(listener, &BorvListener::SigMouseLeftPressed, m_checkBox, [this] { m_checkBox->click(); });

    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(messageLabel, 0, 0, 1, -1);
    grid->addWidget(m_checkBox, 1, 0);
    grid->addWidget(checkLabel, 1, 1, 1, -1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
    grid->setColumnMinimumWidth(0, 24);
    grid->setColumnMinimumWidth(1, 300);

    messageLabel->setText(message);
    checkLabel->setText(checkText);
    if (buttons == CHK_BTNS_CONFIRM || buttons == CHK_BTNS_OK_WHEN_CHECKED) {
        checkLabel->setStyleSheet(
            QStringLiteral("color: ") +
            GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_RED_COLOR).name() +
            QStringLiteral(";"));
    }
    m_checkBox->setChecked(checked);

    if (buttons == CHK_BTNS_CONFIRM) {
        AddRightBtn(BOTTOM_BTN_NO);
        AddRightBtn(BOTTOM_BTN_YES);
        BorvBaseButton *yes = GetButton(BOTTOM_BTN_YES);
        yes->setEnabled(checked);
        connect(m_checkBox, &QAbstractButton::clicked, yes,
                [this, yes] { yes->setEnabled(m_checkBox->isChecked()); });
        connect(yes, &QAbstractButton::clicked, this, [this] {
            emit SigConfirm();
            SlotMask(false);
            SlotShowStatus(STATUS_SAVING);
        });
        connect(GetButton(BOTTOM_BTN_NO), &QAbstractButton::clicked, this, &QWidget::close);
        return;
    }
    AddRightBtn(BOTTOM_BTN_OK);
    BorvBaseButton *ok = GetButton(BOTTOM_BTN_OK);
    if (buttons == CHK_BTNS_OK_WHEN_CHECKED) {
        ok->setEnabled(checked);
        connect(m_checkBox, &QAbstractButton::clicked, ok,
                [this, ok] { ok->setEnabled(m_checkBox->isChecked()); });
    }
    connect(ok, &QAbstractButton::clicked, this, [this] {
        emit SigOk(m_checkBox->isChecked());
        close();
    });
}

BorvCheckBox *BorvSingleChkMsgBox::GetCheckBox() const
{
    return m_checkBox;
}

QWidget *BorvSingleChkMsgBox::GetCheckTextLabel() const
{
    return m_checkText;
}
