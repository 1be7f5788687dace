// The taskbar's personal menu: its entries, the title following the session's user name at each
// sign-in (without reopening the menu), "Personal" unchecking its button before any window is
// asked for and opening app type 18 on the menu's screen, and "Logout" asking the main dialog
// to sign out as the user's choice.
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "TestDesk.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/taskbar/OptionBtn.h"
#include "desktop/taskbar/OptionMenu.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {
class SignOutDialog : public FakeMainDialog
{
public:
    SignOutDialog() : FakeMainDialog({QRect(0, 0, 1280, 700)}, 40) {}
    void RequestSignOut(bool byUser) override { requests << byUser; }
    QList<bool> requests;
};

void SetUser(const QString &name)
{
    GlobalStore::GetSession()->SetVarData(QStringLiteral("user"), name);
}
}  // namespace

class TestOptionMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        GlobalStore::InitGlobalStore();
    }

    void entriesAndTitle()
    {
        TestDesk<SignOutDialog> desk(QSize(1280, 700));
        SetUser(QStringLiteral("alice"));
        OptionBtn button(&desk.screen);
        // The menu is made when first needed.
        QVERIFY(!button.GetPopup());
        auto *menu = button.GetMenu();
        QCOMPARE(button.GetPopup(), static_cast<QWidget *>(menu));
        QCOMPARE(menu->GetTitle()->text(), QStringLiteral("alice"));
        QCOMPARE(menu->GetOptionsButton()->text(), QStringLiteral("Personal"));
        QCOMPARE(menu->GetSignOutButton()->text(), QStringLiteral("Logout"));
        QCOMPARE(menu->GetOptionsButton()->styleSheet(), TaskbarBaseMenu::EntryStyle(QStringLiteral("bt_user_options")));
        QCOMPARE(menu->GetSignOutButton()->styleSheet(), TaskbarBaseMenu::EntryStyle(QStringLiteral("bt_user_signout")));

        // A new sign-in as another user: the title follows at once.
        SetUser(QStringLiteral("bob"));
        emit desk.dialog.SigSignInDone();
        QCOMPARE(menu->GetTitle()->text(), QStringLiteral("bob"));
    }

    void personalOpensOptions()
    {
        TestDesk<SignOutDialog> desk(QSize(1280, 700));
        OptionBtn button(&desk.screen);
        auto *menu = button.GetMenu();
        button.setChecked(true);
        bool uncheckedFirst = false;
        connect(menu, &OptionMenu::SigBtnOptionUncheck, this, [&] {
            // No app window exists yet when the button is told.
            uncheckedFirst = desk.windows->RetrieveAppListByType(APP_PERSONAL_SETTINGS).isEmpty();
        });
        menu->GetOptionsButton()->click();
        QVERIFY(uncheckedFirst);
        QVERIFY(!button.isChecked());
        const QList<BorvAppWindow *> apps = desk.windows->RetrieveAppListByType(APP_PERSONAL_SETTINGS);
        QCOMPARE(apps.size(), 1);
        QVERIFY(apps.first()->isVisible());
        QCOMPARE(apps.first()->GetScreen(), static_cast<ScreenBaseIf *>(&desk.screen));
        QVERIFY(desk.dialog.requests.isEmpty());
    }

    void uncheckedWithoutWindow()
    {
        // No window manager of the desktop: nothing opens, the button is unchecked all the same.
        SignOutDialog dialog;
        QPushButton anchor(&dialog);
        anchor.setCheckable(true);
        OptionMenu menu(&anchor, nullptr);
        QSignalSpy unchecked(&menu, &OptionMenu::SigBtnOptionUncheck);
        menu.SlotOptionClicked();
        QCOMPARE(unchecked.count(), 1);
    }

    void logout()
    {
        TestDesk<SignOutDialog> desk(QSize(1280, 700));
        OptionBtn button(&desk.screen);
        // The first check makes the menu and shows it.
        button.setChecked(true);
        auto *menu = qobject_cast<OptionMenu *>(button.GetPopup());
        QVERIFY(menu);
        QVERIFY(menu->isVisible());
        menu->GetSignOutButton()->click();
        QCOMPARE(desk.dialog.requests, QList<bool>{true});
        QVERIFY(!menu->isVisible());
    }
};

QTEST_MAIN(TestOptionMenu)
#include "tst_OptionMenu.moc"
