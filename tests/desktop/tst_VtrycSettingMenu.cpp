// The client user menu: its entries in order with their texts, images and separators, the
// update entry's dot (kept across a retranslation, taken off again), the settings button that
// sets it, each entry's action (the same settings dialog raised, the about window asked of the
// main dialog, a new check dialog each time, the main window closed), and an offer followed
// from the menu through the check dialog and the wizard to a verified file shown in its folder,
// against the fake update service.
#include <QCloseEvent>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "desktop/notify/TaskbarBaseMenu.h"
#include "desktop/taskbar/VtrycSettingBtn.h"
#include "desktop/taskbar/VtrycSettingMenu.h"
#include "desktop/update/CheckUpdateController.h"
#include "desktop/update/CheckUpdateDialog.h"
#include "desktop/update/QueryingState.h"
#include "desktop/update/UpdateSettings.h"
#include "desktop/update/UpdateVntClientDialog.h"
#include "desktop/update/UpdateVtrycDownloadPage.h"
#include "desktop/update/UpdateVtrycWizard.h"
#include "skin/Skin.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UpdateService.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/testsupport/FakeMainDialog.h"

using TestSupport::kWaitMs;

namespace {
// The main dialog's services the menu calls, counted; its close is refused and counted.
class MenuMainDialog : public FakeMainDialog
{
public:
    MenuMainDialog() : FakeMainDialog({QRect(0, 0, 1000, 700)}, 40) {}
    QWidget *GetClientSettingsWindow() override
    {
        // The window is made on the first request and handed out again while it lives. It is a
        // child of the main dialog, so it is deleted with it, and Qt::Window keeps it a separate
        // top-level window. Nothing here shows it, so a visible window in actions() is the menu's
        // doing.
        if (!settings) {
            settings = new QWidget(this, Qt::Window);
        }
        ++settingsAsked;
        return settings;
    }
    void ShowAboutWindow() override { ++aboutShown; }
    QPointer<QWidget> settings;
    int settingsAsked = 0;
    int aboutShown = 0;
    int closeAsked = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++closeAsked;
        // Ignoring the event keeps the window open, so the tests after the quit entry can still
        // use the same main dialog.
        event->ignore();
    }
};

// Fills the name into the skin path but leaves a %x scale placeholder in place. Callers that look
// for a real file replace it with 1x or 2x first.
QString Image(int key, const QString &name)
{
    return GetSkinInstance()->GetPath(SKIN_MODULE::DESKTOP, key).replace(QStringLiteral("%1"), name);
}
}  // namespace

// Qt Test runs the slots in the order they are declared, and they share one main dialog, anchor
// and menu. Each slot must therefore leave the menu hidden, the anchor unchecked and no dialogs
// behind under the main dialog.
class TestVtrycSettingMenu : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    MenuMainDialog *m_main = nullptr;
    QPushButton *m_anchor = nullptr;
    VtrycSettingMenu *m_menu = nullptr;

    // Checking the anchor is what opens the menu. An anchor that is already checked emits no
    // toggle, so this works a second time only if the previous choice or Abort() unchecked it. A
    // failed check here returns from Open() alone, and the calling slot runs on.
    void Open()
    {
        m_anchor->setChecked(true);
        QVERIFY(m_menu->isVisible());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // The home, config and settings paths move into the temporary directory before the
        // environment and the global store are set up, so the test stays out of the user's own
        // files. QSettings::setPath has no effect on QSettings objects that already exist.
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.filePath(QStringLiteral("settings")));
        // offerFromUserMenu() expects the installer to be saved in this folder.
        QVERIFY(QDir().mkpath(m_home.filePath(QStringLiteral("Downloads"))));
        QVERIFY(InitKitTestEnv());
        GlobalStore::InitGlobalStore();
        m_main = new MenuMainDialog();
        m_main->resize(1000, 700);
        m_main->show();
        m_anchor = new QPushButton(m_main);
        m_anchor->setCheckable(true);
        m_anchor->setGeometry(900, 0, 40, 40);
        m_anchor->show();
        m_menu = new VtrycSettingMenu(m_anchor, nullptr);
    }
    void cleanupTestCase()
    {
        // The menu goes first because the anchor it was built on is a child of the main dialog and
        // is deleted with it.
        delete m_menu;
        delete m_main;
    }

    void entries()
    {
        QCOMPARE(m_menu->GetTitle()->text(), QStringLiteral("Application"));
        const QList<QPushButton *> expected{m_menu->GetOptionsButton(), m_menu->GetDownloadListButton(),
                                            m_menu->GetUpdateButton(), m_menu->GetAboutButton(),
                                            m_menu->GetQuitButton()};
        const QStringList texts{"Options", "Download List", "Check Updates", "About", "Quit"};
        const QStringList images{"bt_user_options", "bt_user_menu_download", "bt_user_menu_update", "bt_info",
                                 "bt_user_shutdown"};
        // Title, separator, then the entries with a separator between each two.
        QList<QWidget *> column;
        // Spacers and nested layouts have no widget and are skipped, so the indexes below count
        // widgets only.
        for (int i = 0; i < m_menu->layout()->count(); ++i) {
            if (QWidget *widget = m_menu->layout()->itemAt(i)->widget()) {
                column << widget;
            }
        }
        QCOMPARE(column.size(), 2 + 5 + 4);
        for (int i = 0; i < expected.size(); ++i) {
            // Entry i sits at 2 + 2 * i and the separator before it at 1 + 2 * i. Options is at 2,
            // Download List at 4 with its separator at 3, and Quit at 10, the last of the 11
            // widgets.
            QCOMPARE(column.at(2 + 2 * i), static_cast<QWidget *>(expected[i]));
            if (i > 0) {
                QCOMPARE(column.at(1 + 2 * i)->objectName(), QStringLiteral("LineSeperator"));
            }
            QCOMPARE(expected[i]->text(), texts[i]);
            QCOMPARE(expected[i]->styleSheet(), TaskbarBaseMenu::EntryStyle(images[i]));
            // Every image the menu names is in the resources.
            for (int key : {SKIN_DESKTOP::TASKBAR_BTN_NORMAL, SKIN_DESKTOP::TASKBAR_BTN_HOVER,
                            SKIN_DESKTOP::TASKBAR_BTN_PRESSED}) {
                // Equal style sheets don't prove that an image exists, since both sides could name
                // the same missing file. The path is therefore looked up as well.
                const QString path = Image(key, images[i]).replace(QStringLiteral("%x"), QStringLiteral("1x"));
                QVERIFY2(QFile::exists(path), qPrintable(path));
            }
        }
    }

    void updateDot_data()
    {
        // The steps are passed to the menu in order, and with retranslate set the signal follows
        // each one. "dot taken off" thus runs on, retranslate, off, retranslate, and would catch a
        // retranslation that brings back the old dot.
        QTest::addColumn<QList<bool>>("steps");
        QTest::addColumn<bool>("retranslate");
        QTest::addColumn<QString>("image");
        QTest::newRow("dot") << QList<bool>{true} << false << "bt_user_menu_update_dot";
        QTest::newRow("dot kept by a retranslation") << QList<bool>{true} << true << "bt_user_menu_update_dot";
        QTest::newRow("dot taken off") << QList<bool>{true, false} << true << "bt_user_menu_update";
        QTest::newRow("never a dot") << QList<bool>{false} << false << "bt_user_menu_update";
    }
    void updateDot()
    {
        QFETCH(QList<bool>, steps);
        QFETCH(bool, retranslate);
        QFETCH(QString, image);
        // A menu of its own for each row starts without a mark left by an earlier row.
        VtrycSettingMenu menu(m_anchor, nullptr);
        for (bool step : steps) {
            menu.SetHasUpdateNotification(step);
            if (retranslate) {
                emit m_main->SigRetranslateUi();
            }
        }
        const QString style = menu.GetUpdateButton()->styleSheet();
        QCOMPARE(style, TaskbarBaseMenu::EntryStyle(image));
        // The comparison above has EntryStyle on both sides. This one looks for the image path
        // itself, with its scale placeholder still unfilled.
        QVERIFY(style.contains(Image(SKIN_DESKTOP::TASKBAR_BTN_PRESSED, image)));
        QCOMPARE(menu.GetUpdateButton()->text(), QStringLiteral("Check Updates"));
        const QString path = Image(SKIN_DESKTOP::TASKBAR_BTN_NORMAL, image).replace(QStringLiteral("%x"), QStringLiteral("2x"));
        QVERIFY2(QFile::exists(path), qPrintable(path));
    }

    // The settings button follows the daily check: its own icon and the menu's entry. Its menu
    // is made when first needed, and takes the mark announced before it existed.
    void settingButton()
    {
        auto *button = new VtrycSettingBtn(m_main);
        QVERIFY(!button->GetPopup());
        button->SlotSetSettingMenuNewUpdate(true);
        QCOMPARE(button->GetIconName(), QStringLiteral("advance_dot"));
        // The first check makes the menu and shows it; unchecking hides it.
        button->setChecked(true);
        auto *menu = qobject_cast<VtrycSettingMenu *>(button->GetPopup());
        QVERIFY(menu);
        QVERIFY(menu->isVisible());
        QCOMPARE(menu->GetUpdateButton()->styleSheet(), TaskbarBaseMenu::EntryStyle("bt_user_menu_update_dot"));
        button->setChecked(false);
        QVERIFY(!menu->isVisible());
        button->setChecked(true);
        QVERIFY(menu->isVisible());
        button->setChecked(false);
        // After two rounds of opening and closing, the button must still hold the menu it made
        // first, not a second one.
        QCOMPARE(button->GetMenu(), menu);
        // Announcing the same state again must leave the dot on both the icon and the entry, now
        // that the menu exists.
        button->SlotSetSettingMenuNewUpdate(true);
        QCOMPARE(button->GetIconName(), QStringLiteral("advance_dot"));
        QCOMPARE(menu->GetUpdateButton()->styleSheet(), TaskbarBaseMenu::EntryStyle("bt_user_menu_update_dot"));
        button->SlotSetSettingMenuNewUpdate(false);
        QCOMPARE(button->GetIconName(), QStringLiteral("advance"));
        QCOMPARE(menu->GetUpdateButton()->styleSheet(), TaskbarBaseMenu::EntryStyle("bt_user_menu_update"));
        delete button;
    }

    void actions()
    {
        QWidget *first = nullptr;
        for (int round = 1; round <= 2; ++round) {
            Open();
            m_menu->GetOptionsButton()->click();
            QVERIFY(!m_menu->isVisible());
            QCOMPARE(m_main->settingsAsked, round);
            QVERIFY(m_main->settings->isVisible());
            first = first ? first : m_main->settings.data();
            // This holds trivially in round 1. A different pointer in round 2 would mean that the
            // first window had been destroyed in between.
            QCOMPARE(m_main->settings.data(), first);
        }

        Open();
        m_menu->GetAboutButton()->click();
        QVERIFY(!m_menu->isVisible());
        QCOMPARE(m_main->aboutShown, 1);

        // Two choices, two dialogs.
        for (int round = 1; round <= 2; ++round) {
            Open();
            m_menu->GetUpdateButton()->click();
            QVERIFY(!m_menu->isVisible());
        }
        const QList<CheckUpdateDialog *> checks = m_main->findChildren<CheckUpdateDialog *>();
        QCOMPARE(checks.size(), 2);
        for (CheckUpdateDialog *check : checks) {
            QVERIFY(check->isVisible());
            // offerFromUserMenu() takes the first check dialog it finds under the main dialog, so
            // these two must not be left over.
            delete check;
        }

        Open();
        m_menu->GetQuitButton()->click();
        QVERIFY(!m_menu->isVisible());
        QCOMPARE(m_main->closeAsked, 1);

        Open();
        // Abort() closes the menu without a choice. It must also uncheck the anchor, or the next
        // Open() would find the menu hidden.
        m_menu->Abort();
        QVERIFY(!m_menu->isVisible());
    }

    // From the menu to a verified file in the chosen folder, shown there and never run.
    void offerFromUserMenu()
    {
        UpdateService service;
        QVERIFY2(service.Start(), qPrintable(service.ErrorText()));
        QVERIFY(service.Configure("{\"size\": 300000}"));
        // The certificate and address must be set before the update entry is clicked, because the
        // check started there uses them.
        UpdateSettings::SetCaBundlePath(service.CertPath());
        UpdateSettings::SetServerUrl(service.Url(QStringLiteral("/update")));
        QStringList revealed;
        // The hook is static and captures a local list by reference, so it is reset at the end of
        // this slot, before the list goes out of scope.
        UpdateVtrycWizard::SetRevealFunction([&revealed](const QString &path) { revealed << path; });

        Open();
        m_menu->GetUpdateButton()->click();
        // The dialog is deleted once the offer is accepted. The QPointer turns null at that
        // moment, which the wait below relies on.
        QPointer<CheckUpdateDialog> check = m_main->findChild<CheckUpdateDialog *>();
        QVERIFY(check);
        auto *querying = static_cast<QueryingState *>(
            check->GetController()->GetState(CheckUpdateController::STATE_QUERYING));
        // Restarting the query timer with 0 makes it fire on the next pass of the event loop
        // instead of after its usual interval.
        querying->GetQueryTimer()->start(0);
        QTRY_COMPARE_WITH_TIMEOUT(check->GetController()->GetCurrentStateId(), 1, kWaitMs);
        check->GetBottomButton(BOTTOM_BTN_OK)->click();
        QTRY_VERIFY_WITH_TIMEOUT(check.isNull(), kWaitMs);
        // There is no wait here: the update dialog must already exist by the time the check dialog
        // is gone.
        QPointer<UpdateVntClientDialog> update = m_main->findChild<UpdateVntClientDialog *>();
        QVERIFY(update);
        UpdateVtrycWizard *wizard = update->GetWizard();
        wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
        auto *page = qobject_cast<UpdateVtrycDownloadPage *>(wizard->CurrentPage());
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(page->IsFinishShown(), kWaitMs);
        const QString savePath = QDir(m_home.filePath(QStringLiteral("Downloads"))).filePath(QStringLiteral("vantory-client-9.9.9-99999.deb"));
        QCOMPARE(page->GetSavePath(), QDir::toNativeSeparators(savePath));
        QFile file(savePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCryptographicHash digest(QCryptographicHash::Md5);
        // addData() reads the file to its end and returns false if reading fails. toHex() gives
        // lowercase digits, so the wizard's checksum field has to be lowercase too.
        QVERIFY(digest.addData(&file));
        QCOMPARE(QString::fromLatin1(digest.result().toHex()),
                 wizard->Field(QStringLiteral("FieldInstallerCheckSum")).toString());
        wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
        QTRY_VERIFY_WITH_TIMEOUT(update.isNull(), kWaitMs);
        // Comparing the whole list also proves that the file was shown exactly once.
        QCOMPARE(revealed, QStringList{QDir::toNativeSeparators(savePath)});
        UpdateVtrycWizard::SetRevealFunction(nullptr);
    }
};

// Widgets need a QApplication, which this macro creates. The moc include after it is needed
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestVtrycSettingMenu)
#include "tst_VtrycSettingMenu.moc"
