/*
 * Places login windows on a screen, builds the message boxes they share and makes the text of the
 * loading animation. Both box functions return the box after showing it, without waiting for an
 * answer, so a caller can still connect its own reactions to the buttons.
 */
#include "login/ui/LoginWindowUtils.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QScreen>

#include "core/JournalSender.h"
#include "login/LoginController.h"
#include "login/connect/ConnectionMgr.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/window/BorvDialogMsgBox.h"

void LoginWindowUtils::CenterOnScreen(QWidget *window, int screen)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    // With two screens, 0 and 1 are used as given, while -1 or 2 falls back to the primary one.
    // With no screen at all the window stays where it is.
    QScreen *target =
        screen >= 0 && screen < screens.size() ? screens.at(screen) : QGuiApplication::primaryScreen();
    if (!target) {
        return;
    }
    const QRect frame = window->frameGeometry();
    // QRect::right() is left + width - 1, so the 1 is added back: left 100 and width 350 give
    // right 449, and 449 - 100 + 1 = 350.
    const QSize size(frame.right() - frame.left() + 1, frame.bottom() - frame.top() + 1);
    window->setGeometry(GetRectCenterAlign(target->geometry(), size));
}

BorvDialogMsgBox *LoginWindowUtils::ShowSslErrorBox(QWidget *parent, QObject *target, const QString &slotOk,
                                                    const QString &slotCancel)
{
    // A login that had accepted another certificate before is told that it changed.
    const auto *login = qobject_cast<const LoginController *>(target);
    // The cast gives null for a null target or one of another class, and the general certificate
    // text is then used.
    const bool changed = login && login->GetConnectionMgr() && login->GetConnectionMgr()->IsCertificateChanged();
    QString text =
        StrTable::LoadStr(changed ? StrTable::vtry_client_msg_ssl_change : StrTable::vtry_client_msg_ssl_error);
    text.replace(QStringLiteral("_CORVALE_"), QStringLiteral("Corvale"), Qt::CaseSensitive);
    auto *box = new BorvDialogMsgBox(parent, text, MSG_BTNS_CONTINUE_CANCEL, ICON_TYPE_QUESTION);
    if (target) {
        // The byte arrays are named variables so that the pointers from constData() stay valid
        // through both connects and the log call.
        const QByteArray ok = slotOk.toLatin1();
        const QByteArray cancel = slotCancel.toLatin1();
        if (!QObject::connect(box, SIGNAL(SigContinueClicked()), target, ok.constData()) ||
            !QObject::connect(box, SIGNAL(SigCancelClicked()), target, cancel.constData())) {
            VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_ERROR, "Certificate question: cannot reach [%s] / [%s]",
                     ok.constData(), cancel.constData());
        }
    }
    box->show();
    return box;
}

BorvDialogMsgBox *LoginWindowUtils::ShowErrorBox(QWidget *parent, const QString &text)
{
    // An error, not a question: the exclamation mark.
    auto *box = new BorvDialogMsgBox(parent, text, MSG_BTNS_OK, ICON_TYPE_EXCLAMATION);
    box->show();
    return box;
}

QString LoginWindowUtils::LoadingBaseText()
{
    return StrTable::LoadStr(StrTable::vtry_common_common_loading).remove(QLatin1Char('.'));
}

QString LoginWindowUtils::LoadingText(const QString &base, double value)
{
    // A value of 0.6 gives 2.4, cut to 2 dots. The end value 1.0 gives 4, which the bound holds at
    // 3.
    return base + QString(qBound(0, static_cast<int>(value * 4), 3), QLatin1Char('.'));
}
