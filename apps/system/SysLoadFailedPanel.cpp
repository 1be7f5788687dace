/*
 * Centres a message above a retry button and passes the button's click on as SigRetry.
 * RetranslateUi reloads just the button's label, so after a language change the owner must call
 * SetMessage too.
 */
#include "apps/system/SysLoadFailedPanel.h"

#include <QLabel>
#include <QVBoxLayout>

#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButton.h"

SysLoadFailedPanel::SysLoadFailedPanel(const QString &message, QWidget *parent) : QWidget(parent)
{
    m_message = new QLabel(message, this);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    // Keeps markup characters in the message literal; by default QLabel guesses whether a text is
    // rich.
    m_message->setTextFormat(Qt::PlainText);
    m_retry = new BorvButton(StrTable::LoadStr(StrTable::system_load_retry), this);
    auto *layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(m_message);
    layout->addSpacing(GetSkinInstance()->GetInt(SKIN_MODULE::SYSTEM, SKIN_SYSTEM::STORAGE_CAP_PADDING));
    layout->addWidget(m_retry, 0, Qt::AlignHCenter);
    // With the 1 above, 300 spare pixels split into 100 over the block and 200 under it.
    layout->addStretch(2);
    connect(m_retry, &BorvButton::clicked, this, &SysLoadFailedPanel::SigRetry);
}

void SysLoadFailedPanel::SetMessage(const QString &message)
{
    m_message->setText(message);
}

QString SysLoadFailedPanel::GetMessage() const
{
    return m_message->text();
}

void SysLoadFailedPanel::RetranslateUi()
{
    m_retry->setText(StrTable::LoadStr(StrTable::system_load_retry));
}
