// The look of the server selection and of the dual-authentication panel with the style sheet:
// their fixed sizes, the filter box at the right end of the tab bar, the credential area keeping
// the panel's height while hidden, the invalid-input status. With VANTORY_SCREENSHOT_DIR set the
// test also saves what it rendered there (run it under Xvfb at scale 1 and 2 to look at them).
// The server selection's search tab searches the LAN as it opens: it asks a loopback responder on
// a port of this run's own, so that other test programs searching at once are not disturbed.

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "LanResponder.h"
#include "login/CrvSearchThread.h"
#include "login/RelaySettings.h"
#include "login/dualauth/DualAuthDialog.h"
#include "login/dualauth/DualAuthInitHelper.h"
#include "login/dualauth/DualAuthPanel.h"
#include "login/history/BorvLoginInfo.h"
#include "login/history/HistoryManager.h"
#include "login/ui/select/HistoryTab.h"
#include "login/ui/select/ServerSelectionDialog.h"
#include "login/ui/select/ServerSelectionWidget.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/filter/BorvTabFilterTextBar.h"
#include "widget/itemview/BorvTable.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvBottomBar.h"

namespace {
void Save(QWidget *widget, const QString &name)
{
    const QByteArray dir = qgetenv("VANTORY_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        QVERIFY(
            widget->window()->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name + ".png"));
}
}  // namespace

class tst_LoginScreens : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    LanResponder m_lan;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           m_dir.filePath(QStringLiteral("s")));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("s")));
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
        QVERIFY(InitKitTestEnv(true));
        GlobalStore::InitGlobalStore();
        QSettings relay(RelaySettings::kOrganisation, RelaySettings::kApplication);
        relay.setValue(RelaySettings::kLanDestinationKey, QStringLiteral("127.0.0.1"));
        relay.sync();
        QVERIFY(m_lan.Start("[]"));
        CrvSearchThread::CreateInstance();
        HistoryManager::CreateInstance();
        HistoryManager::GetInstance()->Init();
        const struct
        {
            const char *server, *host;
            int port;
            const char *user, *farlink;
            bool https, save;
        } logins[] = {{"Warehouse", "192.168.10.20", 5000, "guard", "", false, false},
                      {"", "127.0.0.1", 7000, "op", "My-NAS", false, true},
                      {"Head Office", "office.example.com", 5001, "admin", "", true, true}};
        for (const auto &l : logins) {
            BorvLoginInfo login;
            login.SetHost(QLatin1String(l.host));
            login.SetPortNumber(l.port);
            login.SetUserPasswd(QLatin1String(l.user), QStringLiteral("pw"));
            login.SetFarlinkId(QLatin1String(l.farlink));
            login.SetHttps(l.https);
            HistoryManager::GetInstance()->CommitLoginInfo(QLatin1String(l.server), login, l.save);
        }
    }

    void cleanupTestCase()
    {
        HistoryManager::FreeInstance();
        CrvSearchThread::FreeInstance();
        m_lan.Stop();
    }

    void serverSelection()
    {
        auto *dialog = new ServerSelectionDialog(nullptr);
        ServerSelectionWidget *widget = dialog->GetWidget();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QCOMPARE(widget->size(), QSize(800, 600));
        // The filter box sits at the right end of the tab bar row.
        BorvTabFilterTextBar *filter = widget->GetFilterBar();
        QCOMPARE(filter->geometry().right(), widget->GetTabWidget()->geometry().right());
        QCOMPARE(filter->y(), widget->GetTabWidget()->y());
        widget->GetHistoryTab()->GetTable()->selectRow(0);
        emit widget->GetHistoryTab()->GetTable()->SigSelected();
        QVERIFY(widget->GetBottomBar()->GetButton(BOTTOM_BTN_OK)->isEnabled());
        Save(dialog, QStringLiteral("selection-history"));
        widget->GetTabWidget()->setCurrentIndex(1);
        QVERIFY(!widget->GetBottomBar()->GetStatusWidget()->isHidden());
        QCoreApplication::processEvents();  // the new tab's layout, before the picture
        Save(dialog, QStringLiteral("selection-search"));
        // The tab's search asked this run's responder, not the usual port.
        QVERIFY(!m_lan.WaitForQueries(10000).isEmpty());
        delete dialog;
    }

    void dualAuthDialog()
    {
        DualAuthInitHelper helper(nullptr);
        auto *dialog = new DualAuthDialog(nullptr, &helper);
        DualAuthPanel *panel = dialog->GetPanel();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QCOMPARE(panel->width(), 510);
        const int height = panel->height();
        Save(dialog, QStringLiteral("dualauth-default"));
        panel->GetDualRadio()->setChecked(true);
        QCOMPARE(panel->height(), height);
        panel->GetBottomBar()->GetButton(BOTTOM_BTN_OK)->click();  // no supervisor account
        QVERIFY(!panel->GetBottomBar()->GetStatusWidget()->isHidden());
        QCoreApplication::processEvents();  // the status line's layout, before the picture
        Save(dialog, QStringLiteral("dualauth-invalid"));
        disconnect(panel, nullptr, &helper, nullptr);  // nothing is sent from here
        delete dialog;
    }
};

QTEST_MAIN(tst_LoginScreens)
#include "tst_LoginScreens.moc"
