#include "desktop/mainmenu/MainMenuTip.h"

#include <QMouseEvent>

#include "desktop/mainmenu/MainMenu.h"
#include "desktop/tutorial/DesktopTutorialLabel.h"
#include "strings/StrTable.h"
#include "widget/BorvListener.h"

MainMenuTip::MainMenuTip(MainMenu *owner) : QWidget(owner), m_owner(owner)
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_callout = new DesktopTutorialLabel(this);
    RegCloseSig();
    Relayout();
}

void MainMenuTip::Relayout()
{
    setFixedSize(m_owner->size());
    m_callout->SetCustom(m_owner->GetTipPos(), StrTable::LoadStr(StrTable::desktop_mainmenu_tip_title),
                         StrTable::LoadStr(StrTable::desktop_mainmenu_tip_text), true);
    show();
    raise();
}

void MainMenuTip::RegCloseSig()
{
    for (QWidget *widget : {static_cast<QWidget *>(this), static_cast<QWidget *>(m_callout)}) {
        auto *listener = new BorvListener(widget);
        connect(
            listener, &BorvListener::SigMouseLeftPressed, this,
            [this, listener](QWidget *, QMouseEvent *) {
                listener->SetInterceptEvent(true);
                deleteLater();
            },
            Qt::DirectConnection);
    }
}
