// The client settings dialog: each page's fill, read and save, the enabling rules, the zoom
// entries, the channel-count bounds, the restart questions and the one save per change; the
// video drawing mode saved and followed by the road at once, and the words for how video is
// drawn for each decision.

#include <QtTest>

#include <QAbstractButton>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>

#include "core/VideoRoad.h"
#include "desktop/AppSignaler.h"
#include "desktop/ClientSettings.h"
#include "desktop/clientsettings/ClientSettingsDialog.h"
#include "desktop/clientsettings/DownloadTab.h"
#include "desktop/clientsettings/GeneralTab.h"
#include "desktop/GpuDeviceStatus.h"
#include "desktop/clientsettings/HwAccTab.h"
#include "desktop/clientsettings/ProxyTab.h"
#include "platform/ClientSettingsStore.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/window/BorvDialogMsgBox.h"
#include "widget/input/BorvLangComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/tab/BorvTabWidget.h"

// The rows share one settings store, one AppSignaler and one VideoRoad. init() puts the store back
// before each row and cleanup() closes left-over questions, so a test that changes other shared
// state has to undo that itself.
class TestClientSettingsDialog : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;

    static QList<BorvDialogMsgBox *> Questions() { return VisibleWidgets<BorvDialogMsgBox>(); }
    // Hiding comes first because deleteLater() does not delete at once; a hidden box is already
    // out of Questions(), which collects visible widgets only.
    static void CloseQuestions()
    {
        for (BorvDialogMsgBox *box : Questions()) {
            box->hide();
            box->deleteLater();
        }
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        // The store is redirected before the kit environment and the first dialog are set up, so
        // nothing they read or write touches the settings of the user running the tests.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.filePath(QStringLiteral("settings")));
        QVERIFY(InitKitTestEnv());
        // Needed before the tests that attach a QSignalSpy to AppSignaler::GetInstance().
        AppSignaler::CreateInstance();
    }
    // The tests compare against what is set here: an empty name, proxy type 0 and the English
    // texts. Several expected strings are written out in English, so another language would fail
    // them.
    void init()
    {
        ClientSettings settings;
        settings.Reset();
        settings.SetName(QString());
        settings.SetLanguage(QStringLiteral("enu"));
        settings.Save();
        // A scale factor left in the environment must not reach a later row.
        qunsetenv("QT_SCALE_FACTOR");
    }
    // QVERIFY and QCOMPARE return from the test function when they fail, so boxes are closed here
    // and not at the end of each test. Otherwise one failure would falsify the box count of the
    // next row.
    void cleanup() { CloseQuestions(); }

    void tabsAndTexts()
    {
        ClientSettingsDialog dialog(nullptr);
        QCOMPARE(dialog.size(), QSize(600, 360));
        QCOMPARE(dialog.windowTitle(), StrTable::LoadStr(StrTable::vtry_client_setting_title));
        QCOMPARE(dialog.GetTabWidget()->count(), 4);
        // Other tests open the GPU page by this index, so moving the tab means changing them too.
        QCOMPARE(dialog.GetTabWidget()->tabText(3), StrTable::LoadStr(StrTable::vtry_client_setting_tab_gpu));
        // With this attribute a closed dialog deletes itself. A test that closes its dialog
        // therefore has to create it with new, as closingKeepsTheChanges() does; the others keep
        // theirs on the stack and never close it.
        QVERIFY(dialog.testAttribute(Qt::WA_DeleteOnClose));
    }

    void normalUiLanguages_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("normal");
        QTest::newRow("enu") << "enu" << true;
        QTest::newRow("tha") << "tha" << true;
        QTest::newRow("ger") << "ger" << false;
        // The code is compared with its case, so "ENU" does not count although "enu" does.
        QTest::newRow("case") << "ENU" << false;
    }
    void normalUiLanguages()
    {
        QFETCH(QString, code);
        QFETCH(bool, normal);
        QCOMPARE(ClientSettingsDialog::IsNormalUiLanguage(code), normal);
    }

    // Value 0 is the default entry and n stands for n times 100 %. In the rows a zoom is offered
    // when zoom times ratio lies between 1 and 2: at ratio 0.5 the values 2, 3 and 4 give 1.0, 1.5
    // and 2.0, while at ratio 1.5 the value 2 would give 3.0 and is left out. An empty QSize
    // applies no screen limit.
    void zoomEntries_data()
    {
        QTest::addColumn<double>("dpr");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QList<int>>("values");
        QTest::newRow("ratio 1") << 1.0 << QSize() << QList<int>{0, 1, 2};
        QTest::newRow("ratio 2") << 2.0 << QSize() << QList<int>{0, 1};
        QTest::newRow("ratio 1.5") << 1.5 << QSize() << QList<int>{0, 1};
        QTest::newRow("ratio 0.5") << 0.5 << QSize() << QList<int>{0, 2, 3, 4};
        // 1 times 3.0 is above 2, but the first zoom is kept so that the list never holds the
        // default entry alone.
        QTest::newRow("ratio 3: the first one alone") << 3.0 << QSize() << QList<int>{0, 1};
        // 200 % leaves 960x540 of a full-HD screen: less than the client needs.
        QTest::newRow("1920x1080 holds 100 % only") << 1.0 << QSize(1920, 1080) << QList<int>{0, 1};
        QTest::newRow("3840x2160 holds 200 %") << 1.0 << QSize(3840, 2160) << QList<int>{0, 1, 2};
        // Divided by 2 this screen leaves 1280x660, which is still enough, so the lower bound is
        // inclusive.
        QTest::newRow("2560x1320 holds exactly 200 %") << 1.0 << QSize(2560, 1320) << QList<int>{0, 1, 2};
        QTest::newRow("the first zoom stays on a small screen")
            << 1.0 << QSize(1024, 600) << QList<int>{0, 1};
    }
    void zoomEntries()
    {
        QFETCH(double, dpr);
        QFETCH(QSize, screen);
        QFETCH(QList<int>, values);
        const auto entries = GeneralTab::ZoomEntries(dpr, screen);
        QList<int> got;
        for (const auto &entry : entries) {
            got << entry.second;
        }
        QCOMPARE(got, values);
        QCOMPARE(entries.first().first, StrTable::LoadStr(StrTable::vtry_client_setting_zoom_default));
        // The label comes from the value and not from the position: at ratio 0.5 the second entry
        // has the value 2 and must read "200%".
        if (entries.size() > 1) {
            QCOMPARE(entries[1].first, QStringLiteral("%1%").arg(values[1] * 100));
        }
    }

    // Every page shows the stored values, and what a page reads back is what was stored.
    void fillAndReadBack()
    {
        // The values are chosen to differ from what init() leaves, so a field the dialog failed to
        // fill would show up in the checks below.
        ClientSettings stored;
        stored.SetName(QStringLiteral("Front desk"));
        stored.SetRememberPassword(true);
        stored.SetAutoLogin(true);
        stored.SetHideVntIcon(true);
        stored.SetDownloadLocation(QStringLiteral("/tmp/downloads"));
        stored.SetClearDownload(true);
        stored.SetProxyType(2);
        stored.SetProxyIp(QStringLiteral("10.0.0.9"));
        stored.SetProxyPort(3128);
        stored.SetProxyAuthEnabled(true);
        stored.SetProxyAuthUserName(QStringLiteral("proxyuser"));
        stored.SetProxyAuthPasswd(QStringLiteral("proxy-secret"));
        stored.SetAutoBalance(false);
        stored.SetMaxGpuDecoderNum(12);
        stored.SetLowestResolution(921600);
        stored.Save();
        ClientSettingsDialog dialog(nullptr);
        QCOMPARE(dialog.GetGeneralTab()->GetNameEdit()->text(), QStringLiteral("Front desk"));
        QVERIFY(dialog.GetGeneralTab()->GetAutoLoginBox()->isChecked());
        QVERIFY(dialog.GetGeneralTab()->GetHideLogoBox()->isChecked());
        QCOMPARE(dialog.GetDownloadTab()->GetLocationEdit()->text(), QStringLiteral("/tmp/downloads"));
        QVERIFY(dialog.GetDownloadTab()->GetLocationEdit()->isReadOnly());
        QVERIFY(dialog.GetProxyTab()->GetManual()->isChecked());
        QCOMPARE(dialog.GetProxyTab()->GetPortEdit()->text(), QStringLiteral("3128"));
        QCOMPARE(dialog.GetProxyTab()->GetPasswordEdit()->echoMode(), QLineEdit::Password);
        QCOMPARE(dialog.GetHwAccTab()->GetChannelEdit()->text(), QStringLiteral("12"));
        // The item data is compared and not the index, as the stored setting is the number behind
        // the entry.
        QCOMPARE(dialog.GetHwAccTab()->GetResolutionBox()->currentData().toInt(), 921600);
        QVERIFY(dialog.GetHwAccTab()->GetManualRadio()->isChecked());
        // Filling saved nothing; reading the pages gives the store back.
        ClientSettings read;
        // The four pages write into the same object one after the other, so each may touch only
        // its own values. A page that alters a value while reading it, or overwrites one of
        // another page, breaks the comparison with the store.
        dialog.GetGeneralTab()->GetSettingsFromFields(read);
        dialog.GetDownloadTab()->GetSettingsFromFields(read);
        dialog.GetProxyTab()->GetSettingsFromFields(read);
        dialog.GetHwAccTab()->GetSettingsFromFields(read);
        QVERIFY(read == ClientSettings());
    }

    // Filling the pages again (other values than shown) is no change: no page signals one, so
    // the dialog saves nothing and the video views hear of no label switch.
    void refillIsSilent()
    {
        // This object is never saved; it is only handed to the pages. The last check relies on
        // that: the store must still hold proxy type 0.
        ClientSettings other;
        other.SetName(QStringLiteral("Front desk"));
        other.SetDownloadLocation(QStringLiteral("/tmp/downloads"));
        other.SetClearDownload(true);
        other.SetProxyType(2);
        other.SetProxyIp(QStringLiteral("10.0.0.9"));
        other.SetProxyPort(3128);
        other.SetProxyAuthEnabled(true);
        other.SetProxyAuthUserName(QStringLiteral("proxyuser"));
        // Negating the current value makes sure the box really toggles, whatever the default is.
        // The label switch below is set the same way.
        other.SetEnableGpuDecoder(!other.IsEnableGpuDecoder());
        other.SetAutoBalance(false);
        other.SetMaxGpuDecoderNum(12);
        other.SetLowestResolution(921600);
        other.SetShowHwLabel(!other.IsShowHwLabel());
        ClientSettingsDialog dialog(nullptr);
        QSignalSpy saved(&dialog, &ClientSettingsDialog::SigSettingsChanged);
        QSignalSpy label(AppSignaler::GetInstance(), &AppSignaler::SigShowHwAccIcon);
        const QList<ClientSettingsTab *> tabs{dialog.GetGeneralTab(), dialog.GetDownloadTab(), dialog.GetProxyTab(),
                                              dialog.GetHwAccTab()};
        for (ClientSettingsTab *tab : tabs) {
            // A spy of its own for each page, so a signal is charged to the page being filled,
            // whose class name the failure message gives.
            QSignalSpy changed(tab, &ClientSettingsTab::SigSettingsChanged);
            tab->SetSettingsToFields(other);
            QVERIFY2(changed.isEmpty(), tab->metaObject()->className());
        }
        // Shows that the fill took effect and the silence is not that of a page which did nothing.
        // The port field must be enabled as well, so the enabling rules have to run even though no
        // change is signalled.
        QVERIFY(dialog.GetProxyTab()->GetManual()->isChecked());
        QVERIFY(dialog.GetProxyTab()->GetPortEdit()->isEnabled());
        QVERIFY(dialog.GetHwAccTab()->GetManualRadio()->isChecked());
        QCOMPARE(saved.count(), 0);
        QCOMPARE(label.count(), 0);
        QCOMPARE(ClientSettings().GetProxyType(), 0);
    }

    // Each change saves once, through the dialog's signal; an unchanged read saves nothing.
    void changesSave_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("hide logo") << "hideLogo";
        QTest::newRow("run at startup") << "startup";
        QTest::newRow("clear downloads") << "clear";
        QTest::newRow("proxy address keystroke") << "address";
        QTest::newRow("auto-detect") << "auto";
        QTest::newRow("resolution") << "resolution";
        QTest::newRow("download folder") << "folder";
    }
    // Each branch must leave exactly one signal in the spy, so signals from preparing steps are
    // taken out before the common check at the end.
    void changesSave()
    {
        QFETCH(QString, change);
        ClientSettingsDialog dialog(nullptr);
        QSignalSpy saved(&dialog, &ClientSettingsDialog::SigSettingsChanged);
        if (change == QLatin1String("hideLogo")) {
            dialog.GetGeneralTab()->GetHideLogoBox()->click();
            QVERIFY(ClientSettings().IsHideVntIcon());
        } else if (change == QLatin1String("startup")) {
            dialog.GetGeneralTab()->GetStartupBox()->click();
            QVERIFY(ClientSettings().IsRunOnStartup());
            // The second click turns the setting off again and saves once more. Of the two signals
            // one is removed, which leaves the single one expected below.
            dialog.GetGeneralTab()->GetStartupBox()->click();
            saved.removeFirst();
        } else if (change == QLatin1String("clear")) {
            dialog.GetDownloadTab()->GetClearBox()->click();
            QVERIFY(ClientSettings().IsClearDownload());
        } else if (change == QLatin1String("address")) {
            // The address field is disabled while there is no proxy, so a key press would not
            // reach it. Choosing the manual proxy saves too, hence the cleared spy.
            dialog.GetProxyTab()->GetManual()->click();
            saved.clear();
            QTest::keyClick(dialog.GetProxyTab()->GetAddressEdit(), Qt::Key_1);
            QCOMPARE(ClientSettings().GetProxyIp(), QStringLiteral("1"));
        } else if (change == QLatin1String("auto")) {
            dialog.GetProxyTab()->GetAutoDetect()->click();
            QCOMPARE(ClientSettings().GetProxyType(), 1);
        } else if (change == QLatin1String("resolution")) {
            // Index 2 is the entry with the value 480000; the order is fixed by
            // resolutionEntries().
            dialog.GetHwAccTab()->GetResolutionBox()->setCurrentIndex(2);
            QCOMPARE(ClientSettings().GetLowestResolution(), 480000);
        } else if (change == QLatin1String("folder")) {
            // The slot is called directly, so no folder chooser has to be opened and answered.
            dialog.GetDownloadTab()->SlotUpdateLocatText(QStringLiteral("/tmp/elsewhere"));
            QCOMPARE(ClientSettings().GetDownloadLocation(), QStringLiteral("/tmp/elsewhere"));
        }
        QCOMPARE(saved.count(), 1);
        // Nothing has changed since the last save, so this call must not signal again.
        dialog.SlotSaveSettings();
        QCOMPARE(saved.count(), 1);
    }

    // Changes are saved as they are made, so the window has no OK or Cancel (every button it
    // shows belongs to a page), and closing it, by its frame or by Escape, keeps them.
    void closingKeepsTheChanges_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("closed by its frame") << false;
        QTest::newRow("Escape") << true;
    }
    void closingKeepsTheChanges()
    {
        QFETCH(bool, escape);
        // Created with new because closing deletes it; the QPointer turns null at that moment and
        // so tells when it is gone.
        auto *dialog = new ClientSettingsDialog(nullptr);
        QPointer<ClientSettingsDialog> alive(dialog);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // A button placed on the dialog itself, outside the tab widget, would fail here, and the
        // message shows its text.
        for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
            QVERIFY2(dialog->GetTabWidget()->isAncestorOf(button), qPrintable(button->text()));
        }
        dialog->GetGeneralTab()->GetHideLogoBox()->click();
        dialog->GetDownloadTab()->GetClearBox()->click();
        QVERIFY(ClientSettings().IsHideVntIcon());
        if (escape) {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
            dialog->close();
        }
        // The deletion happens in the event loop some time after the close, so the test has to
        // wait for it. The settings are read only afterwards, when nothing the dialog does on its
        // way out can still change them.
        QTRY_VERIFY(alive.isNull());
        QVERIFY(ClientSettings().IsHideVntIcon());
        QVERIFY(ClientSettings().IsClearDownload());
    }

    // Values another part of the client wrote meanwhile survive a save of the dialog.
    void othersWritesSurvive()
    {
        // The order matters: the dialog exists before the history is written, so whatever it
        // loaded when it was created lacks it. If a save wrote back that old copy, the history
        // would be lost; it may change only what the pages own.
        ClientSettingsDialog dialog(nullptr);
        ClientSettings elsewhere;
        elsewhere.SetLoginHistory(QStringLiteral("[{\"host\":\"a\"}]"));
        elsewhere.Save();
        dialog.GetGeneralTab()->GetHideLogoBox()->click();
        QCOMPARE(ClientSettings().GetLoginHistory(), QStringLiteral("[{\"host\":\"a\"}]"));
        QVERIFY(ClientSettings().IsHideVntIcon());
    }

    // Unchecking "Remember password" unchecks and disables automatic sign-in, in one save.
    void rememberPasswordRulesAutoLogin()
    {
        ClientSettings stored;
        stored.SetRememberPassword(true);
        stored.SetAutoLogin(true);
        stored.Save();
        ClientSettingsDialog dialog(nullptr);
        QSignalSpy saved(&dialog, &ClientSettingsDialog::SigSettingsChanged);
        GeneralTab *tab = dialog.GetGeneralTab();
        QVERIFY(tab->GetAutoLoginBox()->isEnabled());
        // One click changes two boxes. Unticking automatic sign-in from within that click must not
        // signal by itself, or the count below would be 2.
        tab->GetRememberBox()->click();
        QVERIFY(!tab->GetAutoLoginBox()->isEnabled());
        QVERIFY(!tab->GetAutoLoginBox()->isChecked());
        QCOMPARE(saved.count(), 1);
        QVERIFY(!ClientSettings().IsAutoLogin());
        QVERIFY(!ClientSettings().IsRememberPassword());
        // Ticking it again only enables the other box. The earlier tick does not come back, so
        // automatic sign-in has to be chosen anew.
        tab->GetRememberBox()->click();
        QVERIFY(tab->GetAutoLoginBox()->isEnabled());
        QVERIFY(!tab->GetAutoLoginBox()->isChecked());
    }

    // The name saves 500 ms after the last legal keystroke and then asks for the server's update;
    // an illegal name starts nothing.
    void nameSavedAfterPause()
    {
        ClientSettingsDialog dialog(nullptr);
        QSignalSpy named(&dialog, &ClientSettingsDialog::SigNameChanged);
        GeneralTab *tab = dialog.GetGeneralTab();
        tab->GetNameEdit()->setText(QStringLiteral("Lobby"));
        // The name is still unsaved while the timer runs, which the empty name read from the store
        // confirms.
        QVERIFY(tab->GetNameTimer()->isActive());
        QCOMPARE(tab->GetNameTimer()->interval(), 500);
        QCOMPARE(ClientSettings().GetName(), QString());
        // The limit is ten times the interval, so a slow machine does not fail the test; wait()
        // returns as soon as the signal arrives.
        QVERIFY(named.wait(5000));
        QCOMPARE(ClientSettings().GetName(), QStringLiteral("Lobby"));
        // An empty name counts as illegal, so changing the text to it must not start the timer
        // again.
        tab->GetNameEdit()->setText(QString());
        QVERIFY(!tab->GetNameTimer()->isActive());
    }

    // Language and zoom ask about a restart only when they differ from the running ones, and
    // save in any case.
    void restartQuestions_data()
    {
        // The index is used for the zoom rows only; the language row passes -1 and looks for its
        // entry itself.
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("question");
        QTest::newRow("zoom 100%") << "zoom" << 1 << false;
        QTest::newRow("zoom 200%") << "zoom" << 2 << true;
        QTest::newRow("another language") << "language" << -1 << true;
    }
    void restartQuestions()
    {
        QFETCH(QString, field);
        QFETCH(int, index);
        QFETCH(bool, question);
        ClientSettingsDialog dialog(nullptr);
        QSignalSpy saved(&dialog, &ClientSettingsDialog::SigSettingsChanged);
        GeneralTab *tab = dialog.GetGeneralTab();
        if (field == QLatin1String("zoom")) {
            // A screen with a higher ratio, or one too small, may offer only the default and 100
            // %. The 200 % row then has nothing to select and is skipped instead of failing.
            if (tab->GetZoomBox()->count() <= index) {
                QSKIP("this screen's ratio offers no such entry");
            }
            tab->GetZoomBox()->setCurrentIndex(index);
            // Index and value agree for the usual list 0, 1, 2: index 2 is 200 % and is stored as
            // 2.0.
            QCOMPARE(ClientSettings().GetDisplayZoom(), float(index));
        } else {
            BorvLangComboBox *box = tab->GetLanguageBox();
            const QString running = ClientSettings().GetLanguage();
            int other = -1;
            for (int i = 0; i < box->count() && other < 0; ++i) {
                // Takes the first entry with another code than the running one. An entry without a
                // code is passed over, as it names no particular language.
                if (box->itemData(i).toString() != running && !box->itemData(i).toString().isEmpty()) {
                    other = i;
                }
            }
            QVERIFY(other >= 0);
            box->setCurrentIndex(other);
        }
        // The save is counted before the question is answered, so it does not depend on a Yes.
        QCOMPARE(saved.count(), 1);
        const QList<BorvDialogMsgBox *> boxes = Questions();
        QCOMPARE(boxes.size(), question ? 1 : 0);
        if (question) {
            QSignalSpy restart(&dialog, &ClientSettingsDialog::SigRestartRequested);
            // Emitting the signal stands for a click on Yes. The dialog only passes the wish on as
            // SigRestartRequested, so nothing is restarted in the test.
            emit boxes.first()->SigYesClicked();
            QCOMPARE(restart.count(), 1);
        }
    }

    // Type 0 is no proxy, 1 auto-detect and 2 manual. Address and port need type 2, the
    // authentication box needs any type but 0, and user and password need that box both enabled
    // and ticked. The first row shows the last point: authentication is stored as on, yet with no
    // proxy its fields stay disabled.
    void proxyEnabling_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("auth");
        QTest::addColumn<bool>("addressOn");
        QTest::addColumn<bool>("authBoxOn");
        QTest::addColumn<bool>("userOn");
        QTest::newRow("no proxy") << 0 << true << false << false << false;
        QTest::newRow("auto-detect") << 1 << false << false << true << false;
        QTest::newRow("auto-detect, authenticated") << 1 << true << false << true << true;
        QTest::newRow("manual") << 2 << false << true << true << false;
        QTest::newRow("manual, authenticated") << 2 << true << true << true << true;
    }
    void proxyEnabling()
    {
        QFETCH(int, type);
        QFETCH(bool, auth);
        QFETCH(bool, addressOn);
        QFETCH(bool, authBoxOn);
        QFETCH(bool, userOn);
        ClientSettings stored;
        stored.SetProxyType(type);
        stored.SetProxyAuthEnabled(auth);
        stored.SetProxyIp(QStringLiteral("0.0.0.0"));
        stored.Save();
        ClientSettingsDialog dialog(nullptr);
        ProxyTab *tab = dialog.GetProxyTab();
        QCOMPARE(tab->GetAddressEdit()->text(), QString());
        QCOMPARE(tab->GetPortEdit()->text(), QString());
        QCOMPARE(tab->GetAddressEdit()->isEnabled(), addressOn);
        QCOMPARE(tab->GetPortEdit()->isEnabled(), addressOn);
        QCOMPARE(tab->GetAuthBox()->isEnabled(), authBoxOn);
        QCOMPARE(tab->GetUserEdit()->isEnabled(), userOn);
        QCOMPARE(tab->GetPasswordEdit()->isEnabled(), userOn);
    }

    // A port that is no number is stored as 0; the empty address stays empty.
    void proxyPortAsTyped()
    {
        ClientSettingsDialog dialog(nullptr);
        ProxyTab *tab = dialog.GetProxyTab();
        tab->GetManual()->click();
        tab->GetPortEdit()->setText(QStringLiteral("80"));
        QCOMPARE(ClientSettings().GetProxyPort(), 80);
        // Clearing the field has to overwrite the 80 saved just before; it must not be skipped as
        // invalid input.
        tab->GetPortEdit()->setText(QString());
        QCOMPARE(ClientSettings().GetProxyPort(), 0);
        QCOMPARE(ClientSettings().GetProxyIp(), QString());
    }

    // The range is 1 to 500 with both ends allowed. A value outside it is not moved to the nearer
    // end but replaced by 16: 501 becomes 16, not 500, and so does an empty field.
    void channelCountBounds_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::newRow("0") << "0" << 16;
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("500") << "500" << 500;
        QTest::newRow("501") << "501" << 16;
        QTest::newRow("empty") << "" << 16;
    }
    void channelCountBounds()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        ClientSettingsDialog dialog(nullptr);
        HwAccTab *tab = dialog.GetHwAccTab();
        tab->GetChannelEdit()->setText(typed);
        // The save is requested outright, so the result does not depend on when the field itself
        // reports a change.
        dialog.SlotSaveSettings();
        QCOMPARE(ClientSettings().GetMaxGpuDecoderNum(), stored);
    }

    // With the GPU device unavailable the switch and everything under it is disabled, and the
    // note shows the device's text, linked to the help address set, else to the maker's page.
    void gpuUnavailable_data()
    {
        // An empty address and one with the javascript scheme both fall back to the default link,
        // so such a text from the store never becomes a clickable link in the note.
        QTest::addColumn<QString>("helpUrl");
        QTest::addColumn<QString>("linked");
        const QString maker = QString::fromLatin1(HwAccTab::kHelpUrlDefault);
        QTest::newRow("no help address") << "" << maker;
        QTest::newRow("help address") << "https://help.example/gpu" << "https://help.example/gpu";
        QTest::newRow("script address") << "javascript:alert(1)" << maker;
    }
    void gpuUnavailable()
    {
        QFETCH(QString, helpUrl);
        QFETCH(QString, linked);
        // Written in every row, the empty text included, so an address from an earlier row cannot
        // linger.
        ClientSettingsStore::Open()->setValue(QString::fromLatin1(HwAccTab::kHelpUrlKey), helpUrl);
        ClientSettings stored;
        // With these two values the switch and the manual fields would be usable on a working
        // device, so their being disabled below comes from the device and not from the settings.
        stored.SetEnableGpuDecoder(true);
        stored.SetAutoBalance(false);
        stored.Save();
        ClientSettingsDialog dialog(nullptr);
        HwAccTab *tab = dialog.GetHwAccTab();
        // No GpuDeviceStatus is installed in this test; the tab has to treat that as an
        // unavailable device.
        QVERIFY(!tab->GetEnableBox()->isEnabled());
        QVERIFY(!tab->GetAutoRadio()->isEnabled());
        QVERIFY(!tab->GetLabelBox()->isEnabled());
        QVERIFY(!tab->GetChannelEdit()->isEnabled());
        QVERIFY(!tab->GetResolutionBox()->isEnabled());
        QVERIFY(tab->GetNote()->text().startsWith(QLatin1Char('*')));
        // Never a lone marker, nor a blank adapter name.
        QVERIFY(tab->GetNote()->text().size() > 20);
        QCOMPARE(tab->GetDescription()->text(), QStringLiteral("Graphics adapter: Undetectable"));
        QVERIFY2(tab->GetNote()->text().contains(QStringLiteral("<a href=\"%1\"").arg(linked)),
                 qPrintable(tab->GetNote()->text()));
        QVERIFY(tab->GetNote()->text().contains(QStringLiteral("</a>")));
        // The placeholder of the text must have been replaced by the link or removed, never shown
        // to the user.
        QVERIFY(!tab->GetNote()->text().contains(QStringLiteral("{0}")));
    }

    // The red note of an unavailable device shows whole, its longest texts too: every line of
    // it inside the tab (the last lines were cut).
    void gpuUnavailableNoteShowsWhole_data()
    {
        QTest::addColumn<int>("textId");
        QTest::newRow("unavailable") << int(StrTable::vtry_client_setting_gpu_unavailable);
        QTest::newRow("no library") << int(StrTable::vtry_client_setting_gpu_no_library);
        QTest::newRow("unsupported") << int(StrTable::vtry_client_setting_gpu_unsupported);
    }
    void gpuUnavailableNoteShowsWhole()
    {
        QFETCH(int, textId);
        // Plays a device that is never available and reports the text of the current row.
        struct Status : GpuDeviceStatus
        {
            bool IsAvailable() const override { return false; }
            QString GetGpuName() const override { return QStringLiteral("Integrated graphics adapter of the board"); }
            int GetErrorMsgId() const override { return id; }
            int id = 0;
        } status;
        status.id = textId;
        // Only a pointer to the local object is handed over, so it has to be taken back with
        // Install(nullptr) before this function ends.
        GpuDeviceStatus::Install(&status);
        ClientSettingsStore::Open()->setValue(QString::fromLatin1(HwAccTab::kHelpUrlKey),
                                              QStringLiteral("https://help.example/gpu"));
        {
            ClientSettingsDialog dialog(nullptr);
            // The page has to be the current one of a shown dialog; only then has the layout given
            // the note its real width and height.
            dialog.GetTabWidget()->setCurrentIndex(3);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            HwAccTab *tab = dialog.GetHwAccTab();
            QLabel *note = tab->GetNote();
            QVERIFY(note->isVisible());
            QVERIFY(note->width() > 0);
            // This is the height the wrapped text needs at the width the note really got. A
            // smaller actual height means that lines are cut off.
            const int needed = note->heightForWidth(note->width());
            // The second way to lose lines: a note that is tall enough but reaches past the bottom
            // of the tab. Its rectangle is mapped to the tab's coordinates to test that.
            const QRect inTab(note->mapTo(tab, QPoint(0, 0)), note->size());
            // Taken back before the two checks, since a failing check returns at once and would
            // skip the call at the end.
            GpuDeviceStatus::Install(nullptr);
            QVERIFY2(note->height() >= needed, qPrintable(QStringLiteral("%1 < %2").arg(note->height()).arg(needed)));
            QVERIFY2(tab->rect().contains(inTab), qPrintable(QStringLiteral("note bottom %1, tab height %2")
                                                                 .arg(inTab.bottom())
                                                                 .arg(tab->height())));
        }
        GpuDeviceStatus::Install(nullptr);
    }

    // The label switch reaches open video views at once.
    void labelSwitchForwarded()
    {
        ClientSettingsDialog dialog(nullptr);
        QSignalSpy shown(AppSignaler::GetInstance(), &AppSignaler::SigShowHwAccIcon);
        // setChecked() signals only when the state changes, so the single signal expected here
        // relies on the label being off after init().
        dialog.GetHwAccTab()->GetLabelBox()->setChecked(true);
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.first().first().toBool(), true);
        QVERIFY(ClientSettings().IsShowHwLabel());
    }

    void renderModeSavedAndFollowed()
    {
        // A fixed answer replaces the look at the real graphics, so the texts and decisions below
        // are the same on every machine. It describes a renderer that works but is not
        // accelerated, and has to be set before the dialog is made.
        VideoRoad::SetProbe([] {
            VideoRoad::Renderer renderer;
            renderer.usable = true;
            renderer.accelerated = 0;
            renderer.name = QStringLiteral("llvmpipe (LLVM 15.0.6, 256 bits)");
            return renderer;
        });
        ClientSettingsDialog dialog(nullptr);
        HwAccTab *tab = dialog.GetHwAccTab();
        QCOMPARE(tab->GetRenderModeBox()->count(), 3);
        QCOMPARE(tab->GetRenderModeBox()->currentData().toInt(), int(VideoRoad::MODE_AUTO));
        // The decision may arrive later than the dialog's construction, so the test waits for it
        // before it reads the text about the renderer.
        QTRY_VERIFY(VideoRoad::Instance()->IsDecided());
        QTRY_VERIFY2(tab->GetRenderState()->text().contains(
                         QLatin1String("llvmpipe (LLVM 15.0.6, 256 bits), a software")),
                     qPrintable(tab->GetRenderState()->text()));
        // With VANTORY_SCREENSHOT_DIR set, the page is kept as client-settings-gpu.png.
        const QString folder = qEnvironmentVariable("VANTORY_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            dialog.GetTabWidget()->setCurrentIndex(3);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QVERIFY(dialog.grab().save(folder + QStringLiteral("/client-settings-gpu.png")));
        }
        QSignalSpy saved(&dialog, &ClientSettingsDialog::SigSettingsChanged);
        // The entry is found by its mode and not by its position, so the order of the list does
        // not matter here.
        tab->GetRenderModeBox()->setCurrentIndex(
            tab->GetRenderModeBox()->findData(int(VideoRoad::MODE_OPENGL)));
        QCOMPARE(saved.count(), 1);
        QCOMPARE(ClientSettings().GetVideoRenderMode(), int(VideoRoad::MODE_OPENGL));
        // The road follows at once, from what the probe found (streams opened from now on).
        QCOMPARE(VideoRoad::Instance()->Get().road, VideoRoad::ROAD_OPENGL);
        QTRY_COMPARE(tab->GetRenderState()->text(),
                     QStringLiteral("Video is drawn with OpenGL on llvmpipe (LLVM 15.0.6, 256 bits)."));
        tab->GetRenderModeBox()->setCurrentIndex(tab->GetRenderModeBox()->findData(int(VideoRoad::MODE_CPU)));
        // The reason tells a choice made by the user from a decision for the CPU that was drawn
        // from the probe, and the page has its own text for it.
        QCOMPARE(VideoRoad::Instance()->Get().reason, VideoRoad::REASON_CHOSEN_CPU);
        QTRY_COMPARE(tab->GetRenderState()->text(),
                     StrTable::LoadStr(StrTable::vtry_client_setting_gpu_render_now_chosen));
        // Reopened, the dialog shows the stored mode.
        ClientSettingsDialog again(nullptr);
        QCOMPARE(again.GetHwAccTab()->GetRenderModeBox()->currentData().toInt(), int(VideoRoad::MODE_CPU));
        // The probe and the road belong to the whole process and outlive this test, so the mode is
        // put back to automatic and the probe is removed.
        ClientSettings reset;
        reset.SetVideoRenderMode(VideoRoad::MODE_AUTO);
        reset.Save();
        VideoRoad::SetProbe(nullptr);
    }

    // The order counts as much as the values, as changesSave() selects by index. Every value but
    // the leading 0 is a number of pixels in rising order: the entry labelled 720p has 1280 times
    // 720, which is 921600.
    void resolutionEntries()
    {
        const auto entries = HwAccTab::ResolutionEntries();
        QList<int> values;
        for (const auto &entry : entries) {
            values << entry.second;
        }
        QCOMPARE(values, (QList<int>{0, 307200, 480000, 786432, 921600, 2073600}));
        QCOMPARE(entries[4].first, QStringLiteral("720p included and above"));
    }
};

// The class is declared in a .cpp file, so the moc output included below supplies its meta-object;
// without it the program would not link.
QTEST_MAIN(TestClientSettingsDialog)
#include "tst_ClientSettingsDialog.moc"
