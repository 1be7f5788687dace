// The tray icon's menu (the test platform has no tray host, so the menu object is driven):
// its entries' texts, visibility and enabled state before a sign-in, signed in to a host, after
// a sign-out and after a language change; what each entry and each kind of click on the icon asks
// of the main dialog; the icon's picture, read when the icon is first shown. And the platform helper: one
// instance, the one Linux screen, its life with the main dialog and a helper put in its place.

#include <QtTest>

#include <QAction>
#include <QCloseEvent>
#include <QMenu>

#include "common/FixedTranslator.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvSystemTrayIcon.h"
#include "desktop/LinuxHelper.h"
#include "desktop/PlatformHelper.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/testsupport/FakeMainDialog.h"

Q_DECLARE_METATYPE(QSystemTrayIcon::ActivationReason)

namespace {
// A main dialog that notes what the tray asks of it.
class TrayMain : public FakeMainDialog
{
public:
    TrayMain() : FakeMainDialog({QRect(0, 0, 1280, 700)}, 40) {}
    void ShowMainApp() override { calls << QStringLiteral("main"); }
    void ShowAboutWindow() override { calls << QStringLiteral("about"); }
    void RequestSignOut(bool byUser) override { calls << QStringLiteral("signout %1").arg(byUser); }
    bool LaunchStandaloneApp(int appType, const QString &launchParam) override
    {
        calls << QStringLiteral("standalone %1 [%2]").arg(appType).arg(launchParam);
        return true;
    }
    QWidget *GetClientSettingsWindow() override
    {
        calls << QStringLiteral("settings");
        return &settings;
    }

    QStringList calls;
    QWidget settings;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        calls << QStringLiteral("close");
        event->ignore();
    }
};

// The menu as text, one entry per line: "-" a separator, else the text, "(hidden)" and
// "(disabled)" (shown entries) where they apply, "(bold)" for a bold entry.
QString MenuText(QMenu *menu)
{
    QStringList lines;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator()) {
            lines << QStringLiteral("-");
            continue;
        }
        QString line = action->text();
        if (action->font().bold()) {
            line += QStringLiteral(" (bold)");
        }
        if (!action->isVisible()) {
            line += QStringLiteral(" (hidden)");
        }
        // A hidden action also reads as disabled.
        if (action->isVisible() && !action->isEnabled()) {
            line += QStringLiteral(" (disabled)");
        }
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

QString Menu(const QString &logout, bool signedIn)
{
    const QString standalone = signedIn ? QString() : QStringLiteral(" (hidden)");
    return QStringList{QStringLiteral("Open (bold)"),
                       QStringLiteral("-"),
                       QStringLiteral("Open [Live View]") + standalone,
                       QStringLiteral("Open [Timeline]") + standalone,
                       QStringLiteral("Open [Recording]") + standalone,
                       QStringLiteral("-"),
                       QStringLiteral("Options"),
                       QStringLiteral("Download List"),
                       QStringLiteral("-"),
                       QStringLiteral("About"),
                       QStringLiteral("-"),
                       logout + (signedIn ? QString() : QStringLiteral(" (disabled)")),
                       QStringLiteral("Quit")}
        .join(QLatin1Char('\n'));
}

QAction *Entry(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}
}  // namespace

class TestSystemTray : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        GlobalStore::InitGlobalStore();
        GlobalStore::GetServerList()->SetLocalhostConnectionInfo(QStringLiteral("192.0.2.17"), 5001,
                                                                 QString(), true);
    }

    // steps: i a sign-in, o a sign-out, l a language change.
    void menuStates_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("menu");
        QTest::newRow("before the first sign-in") << "" << Menu(QStringLiteral("Logout"), false);
        QTest::newRow("signed in") << "i" << Menu(QStringLiteral("Logout - 192.0.2.17"), true);
        QTest::newRow("signed out") << "io" << Menu(QStringLiteral("Logout"), false);
        QTest::newRow("signed in twice") << "ii" << Menu(QStringLiteral("Logout - 192.0.2.17"), true);
        QTest::newRow("language changed while signed in") << "il" << Menu(QStringLiteral("Logout"), true);
        QTest::newRow("signed out after a language change") << "ilo" << Menu(QStringLiteral("Logout"), false);
    }
    void menuStates()
    {
        QFETCH(QString, steps);
        TrayMain dialog;
        BorvSystemTrayIcon tray(&dialog);
        for (QChar step : steps) {
            if (step == QLatin1Char('i')) {
                emit dialog.SigSignInDone();
            } else if (step == QLatin1Char('o')) {
                emit dialog.SigSignOut();
            } else {
                emit dialog.SigRetranslateUi();
            }
        }
        QTEST(MenuText(tray.GetMenu()), "menu");
        QCOMPARE(tray.contextMenu(), tray.GetMenu());
        QCOMPARE(tray.toolTip(), QStringLiteral("Borvath Vantory Client"));
        QVERIFY(tray.GetMenu()->minimumWidth() >= 150);
    }

    // Start-up makes the icon whether or not it is ever shown: a hidden icon has read no
    // picture; shown, it has the client's tray picture, read once however often it is shown.
    void iconPictureWhenShown()
    {
        TrayMain dialog;
        BorvSystemTrayIcon tray(&dialog);
        QVERIFY(tray.icon().isNull());
        tray.hide();
        QVERIFY(tray.icon().isNull());
        tray.ShowInTray();
        QVERIFY(tray.isVisible());
        const QImage picture(QStringLiteral(":/SystemTray/images/tray_icon.png"));
        QVERIFY(!picture.isNull());
        QCOMPARE(tray.icon().availableSizes(), QList<QSize>{picture.size()});
        const QImage shown = tray.icon().pixmap(picture.size()).toImage();
        QCOMPARE(shown, picture.convertToFormat(shown.format()));
        const qint64 key = tray.icon().cacheKey();
        tray.hide();
        QVERIFY(!tray.isVisible());
        tray.ShowInTray();
        QCOMPARE(tray.icon().cacheKey(), key);
    }

    void retranslated()
    {
        TrayMain dialog;
        BorvSystemTrayIcon tray(&dialog);
        emit dialog.SigSignInDone();
        FixedTranslator german;
        german.texts.insert(QStringLiteral("vtry_client_tray_menu_open_app"), QStringLiteral("[{0}] öffnen"));
        german.texts.insert(QStringLiteral("vtry_common_common_logout"), QStringLiteral("Abmelden"));
        QCoreApplication::installTranslator(&german);
        emit dialog.SigRetranslateUi();
        const QString menu = MenuText(tray.GetMenu());
        emit dialog.SigSignInDone();
        const QString again = MenuText(tray.GetMenu());
        QCoreApplication::removeTranslator(&german);
        QVERIFY2(menu.contains(QStringLiteral("\n[Live View] öffnen\n")), qPrintable(menu));
        QVERIFY2(menu.contains(QStringLiteral("\nAbmelden\n")), qPrintable(menu));
        QVERIFY2(again.contains(QStringLiteral("\nAbmelden - 192.0.2.17\n")), qPrintable(again));
    }

    void entries_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("call");
        QTest::newRow("open") << "Open"
                              << "main";
        QTest::newRow("live view") << "Open [Live View]"
                                   << "standalone 0 []";
        QTest::newRow("timeline") << "Open [Timeline]"
                                  << "standalone 1 []";
        QTest::newRow("recording") << "Open [Recording]"
                                   << "standalone 3 []";
        QTest::newRow("options") << "Options"
                                 << "settings";
        QTest::newRow("about") << "About"
                               << "about";
        QTest::newRow("logout") << "Logout - 192.0.2.17"
                                << "signout 1";
        QTest::newRow("quit through the main window's close") << "Quit"
                                                              << "close";
    }
    void entries()
    {
        QFETCH(QString, entry);
        TrayMain dialog;
        dialog.show();
        BorvSystemTrayIcon tray(&dialog);
        emit dialog.SigSignInDone();
        QAction *action = Entry(tray.GetMenu(), entry);
        QVERIFY(action);
        action->trigger();
        QTEST(dialog.calls.join(QLatin1Char(',')), "call");
        if (entry == QLatin1String("Options")) {
            QVERIFY(dialog.settings.isVisible());
        }
    }

    void iconClicks_data()
    {
        QTest::addColumn<QSystemTrayIcon::ActivationReason>("reason");
        QTest::addColumn<QString>("call");
        QTest::newRow("single click") << QSystemTrayIcon::Trigger << "main";
        QTest::newRow("double click") << QSystemTrayIcon::DoubleClick << "";
        QTest::newRow("middle click") << QSystemTrayIcon::MiddleClick << "";
        QTest::newRow("context request") << QSystemTrayIcon::Context << "";
    }
    void iconClicks()
    {
        QFETCH(QSystemTrayIcon::ActivationReason, reason);
        TrayMain dialog;
        BorvSystemTrayIcon tray(&dialog);
        emit tray.activated(reason);
        QTEST(dialog.calls.join(QLatin1Char(',')), "call");
    }

    // One helper, made on first use as a child of the main dialog and gone with it; the next main
    // dialog gets a new one. A helper put in its place answers until it goes.
    void platformHelper()
    {
        QPointer<PlatformHelper> first;
        {
            TrayMain dialog;
            first = PlatformHelper::GetInstance();
            QVERIFY(first);
            QCOMPARE(PlatformHelper::GetInstance(), first.data());
            QVERIFY(qobject_cast<LinuxHelper *>(first.data()));
            QCOMPARE(first->parent(), &dialog);
            const QList<ScreenInfo> screens = first->GetScreenInfoList();
            QCOMPARE(screens.size(), 1);
            QCOMPARE(screens.first().GetId(), 0);
            QCOMPARE(screens.first().GetVoDevId(), 0);
            QCOMPARE(screens.first().GetOffset(), QPoint(0, 0));
            QCOMPARE(screens.first().GetSize(), QSize(1280, 660));
        }
        QVERIFY(!first);
        TrayMain dialog;
        PlatformHelper *second = PlatformHelper::GetInstance();
        QVERIFY(second);
        QCOMPARE(second->parent(), &dialog);
        {
            LinuxHelper other(nullptr);
            PlatformHelper::SetInstance(&other);
            QCOMPARE(PlatformHelper::GetInstance(), static_cast<PlatformHelper *>(&other));
        }
        PlatformHelper *third = PlatformHelper::GetInstance();
        QVERIFY(third);
        QCOMPARE(third->GetScreenInfoList().size(), 1);
    }
};

QTEST_MAIN(TestSystemTray)
#include "tst_SystemTray.moc"
