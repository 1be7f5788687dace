#include "desktop/mainmenu/MainMenuTip.h"

#include <QMouseEvent>

#include "desktop/mainmenu/MainMenu.h"
#include "desktop/tutorial/DesktopTutorialLabel.h"
#include "strings/StrTable.h"
#include "widget/mixin/BorvListener.h"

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
    QPoint pos = m_owner->GetTipPos();
    m_callout->SetCustom(pos, StrTable::LoadStr(StrTable::desktop_mainmenu_tip_title),
                         StrTable::LoadStr(StrTable::desktop_mainmenu_tip_text), true);
    // The tip takes the first click anywhere on the panel, so its callout must be seen: when the
    // icons run below the panel or end at its foot, it is lifted to sit whole on the foot.
    const int overflow = m_callout->geometry().bottom() - rect().bottom();
    if (overflow > 0) {
        pos.setY(qMax(DesktopTutorialLabel::ArrowOverhang(), pos.y() - overflow));
        m_callout->SetMainPartPos(pos);
    }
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
