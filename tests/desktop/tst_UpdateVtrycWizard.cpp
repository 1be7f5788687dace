// The update dialog and its wizard against the fake update service: the four paths (offer or
// not, installed or portable client) with their pages, modes, folders, save paths and button
// states, a failed query and a failed download, the close confirmation, progress with and
// without a total, and the name the client saves under (the product and version, never an
// offered name, never over a file already there, 0600, shown on the page). Nothing downloaded is
// run: the file manager is replaced by a recorder.
#include <QButtonGroup>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QPointer>
#include <QTextDocumentFragment>
#include <QUrlQuery>
#include <QtTest>

#include "desktop/ClientSettings.h"
#include "desktop/update/UpdateDownloader.h"
#include "desktop/update/UpdateSettings.h"
#include "desktop/update/UpdateVntClientDialog.h"
#include "desktop/update/UpdateVtrycDownloadPage.h"
#include "desktop/update/UpdateVtrycSelectDownloadPathPage.h"
#include "desktop/update/UpdateVtrycSelectTargetPage.h"
#include "desktop/update/UpdateVtrycWizard.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UpdateService.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvFileButton.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/progress/BorvProgressBar.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvDialogMsgBox.h"

using TestSupport::kWaitMs;

namespace {
// Every download in these tests is this long. init() tells the service to serve it, and Offer()
// hashes the same number of bytes, so the two must not drift apart.
const qint64 kSize = 50000;
// What the offer of version 9.9.9-99999 is saved as.
const char kSaved[] = "vantory-client-9.9.9-99999.deb";

// Builds the content a finished download is compared with. The bytes run 0 to 250 and start over,
// so byte 251 is 0 and byte 256 is 5. As 251 is prime, the pattern does not line up with
// power-of-two blocks, and a block lost, repeated or swapped shows up in the comparison.
QByteArray Pattern(qint64 size)
{
    // Uninitialized is fine here because the loop writes each byte before the array is returned.
    QByteArray bytes(int(size), Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i) {
        bytes[i] = char(i % 251);
    }
    return bytes;
}

// A file that cannot be opened reads as empty, so comparing a missing file with Pattern(kSize)
// fails the test instead of needing a check of its own.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Finds message boxes among the application's top-level widgets, whoever opened them. The order of
// the result is not defined, so callers check that there is one box before they take the first.
QList<BorvDialogMsgBox *> VisibleBoxes()
{
    QList<BorvDialogMsgBox *> boxes;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<BorvDialogMsgBox *>(widget);
        if (box && box->isVisible()) {
            boxes << box;
        }
    }
    return boxes;
}

// The box's text without the paragraph it is shown in.
QString BoxText(BorvDialogMsgBox *box)
{
    return QTextDocumentFragment::fromHtml(box->GetMsgWidget()->GetMsgLabel()->text()).toPlainText();
}

// The visible buttons of the wizard's bar with their enabled state, e.g. "Cancel+ OK-".
QString ButtonRow(UpdateVtrycWizard *wizard)
{
    // The row names buttons by their id and not by the label on them: the button that reads
    // "Install" still appears as OK or Finish. After sorting, the order is alphabetical and
    // independent of the layout, for example "Cancel+ Finish- Previous-".
    QStringList row;
    for (BOTTOM_BUTTON_ID id : {BOTTOM_BTN_PREVIOUS, BOTTOM_BTN_NEXT, BOTTOM_BTN_OK, BOTTOM_BTN_FINISH, BOTTOM_BTN_CANCEL}) {
        BorvBaseButton *button = wizard->GetBottomBarButton(id);
        // isHidden() asks about the button itself, where isVisible() would also be false for as
        // long as a parent window is not shown.
        if (button && !button->isHidden()) {
            // Indexed by BOTTOM_BUTTON_ID, so the position of each string has to match the enum's
            // value; the empty strings fill ids that the loop does not ask for.
            static const char *const names[] = {"Cancel", "Next", "Previous", "Finish", "", "", "", "", "OK"};
            row << QString::fromLatin1(names[id]) + (button->isEnabled() ? "+" : "-");
        }
    }
    row.sort();
    return row.join(' ');
}
}  // namespace

// The slots share one service, one main window and one temporary home. init() brings service,
// folders and recorder back to a known state before each slot and before each data row, so no case
// may count on files or requests left by another.
class TestUpdateVtrycWizard : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // Stays up for the whole run; init() resets its behaviour and its recorded requests between
    // cases.
    UpdateService m_service;
    FakeMainDialog *m_main = nullptr;
    // Paths handed to the recorder that stands in for the file manager, in the order of the calls.
    // An empty list means that nothing was shown to the user.
    QStringList m_revealed;
    // The folder that the replaced folder dialog answers with, and also the target folder of the
    // savePath() rows.
    QString m_chosenFolder;

    // The folder the path page is expected to offer by default; it lies below the temporary HOME
    // set in initTestCase().
    QString Downloads() const { return m_home.filePath(QStringLiteral("Downloads")); }

    // Makes the offer a dialog can be opened with, so that it skips the query and the target page.
    // The name ends up in the URL, while the saved file is named after the version.
    UpdateQuerier::InstallerInfo Offer(const QString &name = QStringLiteral("vantory-client.deb")) const
    {
        UpdateQuerier::InstallerInfo info;
        info.version = QStringLiteral("9.9.9-99999");
        info.name = name;
        info.url = m_service.Url(QStringLiteral("/files/") + name);
        // The checksum is the MD5 of the very bytes the service is set up to send, as lower-case
        // hex, so an undisturbed download passes the comparison.
        info.checksum =
            QString::fromLatin1(QCryptographicHash::hash(Pattern(kSize), QCryptographicHash::Md5).toHex());
        return info;
    }

    // Gives null if the page under that id is of another class; the callers use the result without
    // a check.
    static UpdateVtrycDownloadPage *DownloadPage(UpdateVtrycWizard *wizard)
    {
        return qobject_cast<UpdateVtrycDownloadPage *>(wizard->GetPage(UpdateVtrycWizard::PAGE_DOWNLOAD));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // The environment is redirected before the kit, the store and the dialogs are set up, so
        // that settings and the default download folder resolve inside the temporary directory and
        // not in the home of whoever runs the tests.
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        // QSettings::setPath() has no effect on QSettings objects that already exist, so it has to
        // come before any code that creates one.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.filePath(QStringLiteral("settings")));
        QVERIFY(QDir().mkpath(Downloads()));
        QVERIFY(InitKitTestEnv());
        GlobalStore::InitGlobalStore();
        m_main = new FakeMainDialog({QRect(0, 0, 1000, 700)}, 40);
        m_main->resize(1000, 700);
        m_main->show();
        // The service has to run before the next two lines, which pass its certificate and its
        // address on to the client's settings.
        QVERIFY2(m_service.Start(), qPrintable(m_service.ErrorText()));
        UpdateSettings::SetCaBundlePath(m_service.CertPath());
        UpdateSettings::SetServerUrl(m_service.Url(QStringLiteral("/update")));
        // Replaces the step that would open a file manager. The lambda holds this, which is why
        // cleanupTestCase() takes it out again.
        UpdateVtrycWizard::SetRevealFunction([this](const QString &path) { m_revealed << path; });
        m_chosenFolder = m_home.filePath(QStringLiteral("chosen"));
        QVERIFY(QDir().mkpath(m_chosenFolder));
        // The folder dialog answers at once with the current m_chosenFolder, so clicking a folder
        // button does not block. The file dialog answers with an empty path, as if it had been
        // cancelled.
        BorvFileButton::SetDialogFunctions([this](QWidget *, const QString &) { return m_chosenFolder; },
                                           [](QWidget *, const QString &, const QString &) { return QString(); });
    }
    void cleanupTestCase()
    {
        // Both hooks are static and would outlive this object, and the lambdas in them refer to
        // its members.
        UpdateVtrycWizard::SetRevealFunction(nullptr);
        BorvFileButton::SetDialogFunctions(nullptr, nullptr);
        delete m_main;
    }
    void init()
    {
        // Resetting comes before configuring, since the size set on the next line has to hold for
        // the case that follows.
        QVERIFY2(m_service.Reset(), qPrintable(m_service.ErrorText()));
        QVERIFY(m_service.Configure(QStringLiteral("{\"size\": %1}").arg(kSize).toUtf8()));
        m_revealed.clear();
        // Both folders are emptied, because a leftover finished file would push the next download
        // to a "(2)" name and a leftover partial file would be resumed. QDir::Files does not list
        // dangling links, so refusedName() removes its own.
        for (const QString &folder : {Downloads(), m_chosenFolder}) {
            QDir dir(folder);
            for (const QString &name : dir.entryList(QDir::Files)) {
                dir.remove(name);
            }
        }
    }
    // A box a failed step left open must not answer for the next one.
    void cleanup() { qDeleteAll(VisibleBoxes()); }

    // ---- the four paths --------------------------------------------------------------------

    void paths_data()
    {
        QTest::addColumn<bool>("offer");
        QTest::addColumn<bool>("portableClient");
        QTest::addColumn<int>("choice");  // page 0's choice, -1 when the page is not shown
        QTest::addColumn<bool>("changeFolder");
        // The expected page history in order: 0 is the choice of target, 1 the choice of folder
        // and 2 the download.
        QTest::addColumn<QList<int>>("pages");
        // 0 is installing, 1 is the portable client; compared with the field FieldDownloadMode.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("finishText");
        QTest::addColumn<QString>("downloadingRow");
        QTest::addColumn<QString>("finishedRow");

        // With an offer and an installed client there is nothing to ask, so the download page is
        // the only page and the bar has OK instead of Finish and Previous.
        QTest::newRow("offer, installed client")
            << true << false << -1 << false << QList<int>{2} << 0 << "Install" << "Cancel+ OK-" << "Cancel- OK+";
        QTest::newRow("offer, portable client") << true << true << -1 << false << QList<int>{1, 2} << 1 << "Finish"
                                                << "Cancel+ Finish- Previous-" << "Cancel- Finish+ Previous-";
        // Here and in the next row the choice is the opposite of the running client's kind, which
        // shows that the mode follows the choice and not the client.
        QTest::newRow("no offer, install chosen") << false << true << 0 << false << QList<int>{0, 2} << 0
                                                  << "Install" << "Cancel+ Finish- Previous-"
                                                  << "Cancel- Finish+ Previous-";
        QTest::newRow("no offer, portable chosen, other folder")
            << false << false << 1 << true << QList<int>{0, 1, 2} << 1 << "Finish" << "Cancel+ Finish- Previous-"
            << "Cancel- Finish+ Previous-";
    }
    // Walks one row from opening the dialog to its deletion. Pages that are not in the row's list
    // are skipped, and all rows meet again on the download page.
    void paths()
    {
        QFETCH(bool, offer);
        QFETCH(bool, portableClient);
        QFETCH(int, choice);
        QFETCH(bool, changeFolder);
        QFETCH(QList<int>, pages);
        QFETCH(int, mode);
        QFETCH(QString, finishText);
        QFETCH(QString, downloadingRow);
        QFETCH(QString, finishedRow);

        // The dialog deletes itself after closing, so a QPointer is needed both to notice that and
        // to avoid touching it afterwards.
        QPointer<UpdateVntClientDialog> dialog =
            new UpdateVntClientDialog(m_main, offer ? Offer() : UpdateQuerier::InstallerInfo(), portableClient);
        // The spy keeps its count after the dialog is gone, so the signal can still be counted at
        // the end.
        QSignalSpy cancelLogin(dialog.data(), &UpdateVntClientDialog::SigCancelLogin);
        UpdateVtrycWizard *wizard = dialog->GetWizard();
        dialog->show();
        QCOMPARE(wizard->size(), QSize(500, 300));
        QCOMPARE(wizard->GetHistory().first(), pages.first());
        if (pages.first() == 0) {
            auto *target = qobject_cast<UpdateVtrycSelectTargetPage *>(wizard->CurrentPage());
            QVERIFY(target);
            // The default is the running client's kind.
            QCOMPARE(target->GetButtonGroup()->checkedId(), portableClient ? 1 : 0);
            QCOMPARE(ButtonRow(wizard), QStringLiteral("Cancel+ Next+"));
            // Neither row that gets here picks the default: the portable client chooses 0 and the
            // installed one chooses 1, so the click really changes the selection.
            target->GetButtonGroup()->button(choice)->click();
            wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
            // No events are processed between the click and this line, so the mask has to be set
            // within the click itself. It then blocks the wizard until the reply brings the next
            // page.
            QVERIFY(wizard->IsMasking());
            QTRY_VERIFY_WITH_TIMEOUT(wizard->GetHistory().size() == 2, kWaitMs);
            QVERIFY(!wizard->IsMasking());
            // The first request is the query. The last one would not do, since in the install row
            // the download may already have sent its own.
            const QUrlQuery query(m_service.Requests().first().value(QStringLiteral("query")).toString());
            QCOMPARE(query.queryItemValue(QStringLiteral("file_type")),
                     choice == 0 ? QStringLiteral("deb") : QStringLiteral("portable"));
        }
        QString folder = Downloads();
        if (pages.contains(1)) {
            QCOMPARE(wizard->GetHistory().last(), 1);
            auto *pathPage = qobject_cast<UpdateVtrycSelectDownloadPathPage *>(wizard->CurrentPage());
            QCOMPARE(pathPage->GetLocation(), QDir::toNativeSeparators(Downloads()));
            // Previous is offered only when there is a page to go back to, which is not so when
            // the folder page is the first one.
            QCOMPARE(ButtonRow(wizard), pages.first() == 1 ? QStringLiteral("Cancel+ Next+")
                                                           : QStringLiteral("Cancel+ Next+ Previous+"));
            if (changeFolder) {
                pathPage->GetFolderButton()->click();
                folder = m_chosenFolder;
                // The page takes over the folder as soon as the dialog function returns, and the
                // button remembers it as the path to open next time.
                QCOMPARE(pathPage->GetLocation(), QDir::toNativeSeparators(m_chosenFolder));
                QCOMPARE(BorvFileButton::GetOpenPath(), m_chosenFolder);
            }
            // Leaving the folder page needs no reply from the service, so the history is complete
            // right after the click and is compared without waiting.
            wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
        }
        QCOMPARE(wizard->GetHistory(), pages);
        QCOMPARE(wizard->Field(QStringLiteral("FieldDownloadMode")).toInt(), mode);
        QCOMPARE(wizard->Field(QStringLiteral("FieldDownloadPath")).toString(), QDir::toNativeSeparators(folder));
        UpdateVtrycDownloadPage *page = DownloadPage(wizard);
        const QString savePath = QDir(folder).filePath(QString::fromLatin1(kSaved));
        // The page gives paths with native separators while QDir builds them with slashes, so each
        // expected path is converted before the comparison.
        QCOMPARE(page->GetSavePath(), QDir::toNativeSeparators(savePath));
        // The name it saves under is shown, below the text.
        QCOMPARE(page->GetDownloadLabel()->text(),
                 QStringLiteral("Downloading Borvath Vantory Client (version 9.9.9-99999). Please wait...\n") +
                     QDir::toNativeSeparators(savePath));
        // The check box decides whether the folder is opened at the end, a choice that only the
        // portable mode offers.
        QCOMPARE(page->GetOpenFolderCheck()->isHidden(), mode == 0);
        QVERIFY(wizard->IsDownloading());
        QCOMPARE(ButtonRow(wizard), downloadingRow);

        QTRY_VERIFY_WITH_TIMEOUT(page->IsFinishShown(), kWaitMs);
        QVERIFY(!wizard->IsDownloading());
        // Once the file is there, Cancel is disabled and the closing button enabled, the reverse
        // of the row seen during the download. Previous stays disabled in both.
        QCOMPARE(ButtonRow(wizard), finishedRow);
        QCOMPARE(page->GetFinishLabel()->text(),
                 QStringLiteral("Borvath Vantory Client (version 9.9.9-99999) is already downloaded.\n") +
                     QDir::toNativeSeparators(savePath));
        // The user's own, as its folder is.
        QCOMPARE(QFile::permissions(savePath) & 0x7777,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
        // The closing button is OK if the download page is the only page and Finish otherwise. Its
        // label depends on the mode instead, so "Install" can be on either.
        BorvBaseButton *finish = wizard->GetBottomBarButton(pages.size() == 1 ? BOTTOM_BTN_OK : BOTTOM_BTN_FINISH);
        QCOMPARE(finish->GetCompleteText(), finishText);
        QCOMPARE(ReadAll(savePath), Pattern(kSize));
        // The data is collected under the save path plus ".download"; after success only the final
        // name may remain.
        QVERIFY(!QFile::exists(savePath + QStringLiteral(".download")));

        finish->click();
        QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull(), kWaitMs);
        // The signal comes once on a successful finish as well, not only when the user gives up.
        QCOMPARE(cancelLogin.count(), 1);
        // Shown in its folder, never run; an installed client is told to use its package manager.
        QCOMPARE(m_revealed, QStringList{QDir::toNativeSeparators(savePath)});
        // The dialog is already deleted here, so the box with the install hint has to outlive it
        // and cannot be its child.
        const QList<BorvDialogMsgBox *> boxes = VisibleBoxes();
        QCOMPARE(boxes.size(), mode == 0 ? 1 : 0);
        if (mode == 0) {
            QVERIFY(BoxText(boxes.first()).contains(QDir::toNativeSeparators(savePath)));
            QVERIFY(BoxText(boxes.first()).contains(QStringLiteral("package manager")));
            boxes.first()->GetMsgWidget()->GetButton(MSG_BTN_OK)->click();
        }
        QVERIFY(m_main->isVisible());
    }

    // Portable mode with the check box cleared only closes.
    void portableWithoutShowing()
    {
        QPointer<UpdateVntClientDialog> dialog = new UpdateVntClientDialog(m_main, Offer(), true);
        UpdateVtrycWizard *wizard = dialog->GetWizard();
        dialog->show();
        wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
        QTRY_VERIFY_WITH_TIMEOUT(DownloadPage(wizard)->IsFinishShown(), kWaitMs);
        // Cleared after the download has finished and before Finish is clicked, so it is the state
        // at the click that counts.
        DownloadPage(wizard)->GetOpenFolderCheck()->setChecked(false);
        wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
        QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull(), kWaitMs);
        QVERIFY(m_revealed.isEmpty());
        QVERIFY(VisibleBoxes().isEmpty());
        // Not showing the folder must not cost the user the downloaded file.
        QVERIFY(QFile::exists(QDir(Downloads()).filePath(QString::fromLatin1(kSaved))));
    }

    // ---- failures ------------------------------------------------------------------------------

    void queryFailure()
    {
        // The service now answers the query with something that cannot be parsed as update
        // information.
        QVERIFY(m_service.Configure("{\"reply\": \"text\"}"));
        QPointer<UpdateVntClientDialog> dialog = new UpdateVntClientDialog(m_main, UpdateQuerier::InstallerInfo(), false);
        UpdateVtrycWizard *wizard = dialog->GetWizard();
        dialog->show();
        wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
        QTRY_COMPARE_WITH_TIMEOUT(VisibleBoxes().size(), 1, kWaitMs);
        QCOMPARE(BoxText(VisibleBoxes().first()), StrTable::LoadStr(StrTable::vtry_client_upgrade_msg_parse_update_info_error));
        // A failed query leaves the wizard on the target page with the mask lifted; otherwise the
        // user could not click Next again.
        QCOMPARE(wizard->GetHistory(), QList<int>{0});
        QVERIFY(!wizard->IsMasking());
        VisibleBoxes().first()->GetMsgWidget()->GetButton(MSG_BTN_OK)->click();
        // Another try with Next once the service answers.
        QVERIFY(m_service.Configure("{\"reply\": \"normal\"}"));
        wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
        // The extra parentheses keep the macro from splitting the list at its comma.
        QTRY_COMPARE_WITH_TIMEOUT(wizard->GetHistory(), (QList<int>{0, 2}), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(DownloadPage(wizard)->IsFinishShown(), kWaitMs);
        // The download page is done but nobody has closed the dialog, so the test deletes it; the
        // QPointer becomes null by itself.
        delete dialog;
    }

    void downloadFailure_data()
    {
        QTest::addColumn<QByteArray>("service");
        QTest::addColumn<QString>("text");
        // What came of a transfer cut off is kept, so that the next try resumes it.
        QTest::addColumn<bool>("partialKept");
        // A file that came whole but is not the published one is no connection fault.
        QTest::newRow("checksum mismatch")
            << QByteArray("{\"checksum\": \"wrong\"}")
            << QStringLiteral(
                   "The downloaded Borvath Vantory Client installer is damaged: its checksum does not "
                   "match the published one. Please download it again.")
            << false;
        // Only 1000 of the 50000 bytes arrive, so there is something worth keeping for a later
        // attempt.
        QTest::newRow("transfer cut off")
            << QByteArray("{\"cut_after\": 1000}")
            << QStringLiteral(
                   "Failed to download Borvath Vantory Client. Please check your Internet connection.")
            << true;
    }

    void downloadFailure()
    {
        QFETCH(QByteArray, service);
        QFETCH(QString, text);
        QFETCH(bool, partialKept);
        QVERIFY(m_service.Configure(service));
        // Opened without an offer, so the version, address and checksum come from the service's
        // reply, which the row has changed.
        QPointer<UpdateVntClientDialog> dialog = new UpdateVntClientDialog(m_main, UpdateQuerier::InstallerInfo(), false);
        UpdateVtrycWizard *wizard = dialog->GetWizard();
        QSignalSpy cancelLogin(dialog.data(), &UpdateVntClientDialog::SigCancelLogin);
        dialog->show();
        // Accepts the default choice, which is installing for this client; the query and then the
        // download follow without another click.
        wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
        QTRY_COMPARE_WITH_TIMEOUT(VisibleBoxes().size(), 1, kWaitMs);
        QCOMPARE(BoxText(VisibleBoxes().first()), text);
        QVERIFY(!wizard->IsDownloading());
        QVERIFY(!DownloadPage(wizard)->IsFinishShown());
        // The bar and the buttons stay as they were.
        QCOMPARE(ButtonRow(wizard), QStringLiteral("Cancel+ Finish- Previous-"));
        const QString savePath = QDir(Downloads()).filePath(QString::fromLatin1(kSaved));
        // Neither failure may leave anything under the final name, where it would look like a
        // usable package.
        QVERIFY(!QFile::exists(savePath));
        QCOMPARE(QFile::exists(savePath + QStringLiteral(".download")), partialKept);
        // Only one of the rows has a partial file; for the other, remove() just returns false,
        // which is ignored.
        QFile::remove(savePath + QStringLiteral(".download"));
        VisibleBoxes().first()->GetMsgWidget()->GetButton(MSG_BTN_OK)->click();
        // Unlike a failed query, a failed download ends the dialog once its box is answered.
        QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull(), kWaitMs);
        QCOMPARE(cancelLogin.count(), 1);
        QVERIFY(m_revealed.isEmpty());
    }

    // ---- closing -----------------------------------------------------------------------------

    void closeConfirmation_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("yes");
        QTest::newRow("close button, yes") << "close" << true;
        QTest::newRow("close button, no") << "close" << false;
        QTest::newRow("escape, yes") << "escape" << true;
        QTest::newRow("cancel button, no") << "cancel" << false;
    }
    // Tries to close the dialog during a download, answers the question, and then follows either
    // the cancelled or the continued download to its end.
    void closeConfirmation()
    {
        QFETCH(QString, how);
        QFETCH(bool, yes);
        QPointer<UpdateVntClientDialog> dialog = new UpdateVntClientDialog(m_main, Offer(), false);
        QSignalSpy cancelLogin(dialog.data(), &UpdateVntClientDialog::SigCancelLogin);
        UpdateVtrycWizard *wizard = dialog->GetWizard();
        dialog->show();
        const QString savePath = QDir(Downloads()).filePath(QString::fromLatin1(kSaved));
        // No events have run since show(), so the download starts and its partial file is created
        // synchronously, before any reply can arrive.
        QVERIFY(wizard->IsDownloading());
        QVERIFY(QFile::exists(savePath + QStringLiteral(".download")));
        if (how == QLatin1String("escape")) {
            QTest::keyClick(dialog.data(), Qt::Key_Escape);
        } else if (how == QLatin1String("cancel")) {
            wizard->GetBottomBarButton(BOTTOM_BTN_CANCEL)->click();
        } else {
            dialog->close();
        }
        // Control is back here while the question is still open, so the box does not run an event
        // loop of its own. Until it is answered the dialog must neither close nor emit its signal.
        QVERIFY(dialog->isVisible());
        QCOMPARE(VisibleBoxes().size(), 1);
        BorvDialogMsgBox *box = VisibleBoxes().first();
        QCOMPARE(BoxText(box), StrTable::LoadStr(StrTable::vtry_client_upgrade_msg_cancel_download));
        box->GetMsgWidget()->GetButton(yes ? MSG_BTN_YES : MSG_BTN_NO)->click();
        if (yes) {
            QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull(), kWaitMs);
            QCOMPARE(cancelLogin.count(), 1);
            // A download given up starts afresh next time.
            QVERIFY(!QFile::exists(savePath + QStringLiteral(".download")));
            QVERIFY(!QFile::exists(savePath));
            return;
        }
        // After No the same download carries on to the end, and the complete file shows that
        // asking did not harm it.
        QVERIFY(!dialog.isNull());
        QVERIFY(dialog->isVisible());
        QCOMPARE(cancelLogin.count(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(DownloadPage(wizard)->IsFinishShown(), kWaitMs);
        QCOMPARE(ReadAll(savePath), Pattern(kSize));
        // Once the file is there, closing asks nothing.
        dialog->close();
        QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull(), kWaitMs);
        QCOMPARE(cancelLogin.count(), 1);
        QVERIFY(m_revealed.isEmpty());
    }

    // ---- progress and names ------------------------------------------------------------------

    void progress_data()
    {
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<int>("percent");  // -1: the busy bar
        // 500 * 100 / 2000 = 25.
        QTest::newRow("a quarter") << qint64(500) << qint64(2000) << 25;
        // 1999 of 2000 is 99.95 percent. It has to show 99, since 100 would claim that the
        // download is complete.
        QTest::newRow("whole percent, rounded down") << qint64(1999) << qint64(2000) << 99;
        // 3 GiB is 3221225472, beyond the 2147483647 a 32-bit int can hold. The cast on the first
        // factor makes the whole product 64-bit.
        QTest::newRow("beyond 2 GiB") << qint64(3) * 1024 * 1024 * 1024 << qint64(4) * 1024 * 1024 * 1024 << 75;
        // A total of zero must not be divided by, so it is treated like an unknown total, which Qt
        // reports as -1.
        QTest::newRow("total zero") << qint64(500) << qint64(0) << -1;
        QTest::newRow("total unknown") << qint64(500) << qint64(-1) << -1;
    }
    void progress()
    {
        QFETCH(qint64, received);
        QFETCH(qint64, total);
        QFETCH(int, percent);
        UpdateVtrycDownloadPage page;
        // 10 is none of the expected percentages, so it marks a bar that was left alone: the busy
        // cases must still read 10 afterwards.
        page.GetProgressBar()->setValue(10);
        page.SlotUpdateDownloadProgress(received, total);
        QCOMPARE(page.IsBusyBarShown(), percent < 0);
        QCOMPARE(page.GetProgressBar()->isHidden(), percent < 0);
        QCOMPARE(page.GetProgressBar()->value(), percent < 0 ? 10 : percent);
    }

    void savePath_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QStringList>("present");  // files already in the folder
        QTest::addColumn<QString>("expected");     // below the folder; empty: refused
        // Of the offered name only its kind of package is kept.
        QTest::newRow("plain") << "vantory-client.deb" << "2.1.0-100" << QStringList() << "vantory-client-2.1.0-100.deb";
        // The last dot in this name begins ".profile", which is no kind of package, so nothing of
        // it is appended.
        QTest::newRow("parent folders") << "../../.profile" << "2.1.0" << QStringList() << "vantory-client-2.1.0";
        QTest::newRow("absolute") << "/etc/cron.d/x" << "2.1.0" << QStringList() << "vantory-client-2.1.0";
        QTest::newRow("backslashes") << "..\\..\\evil.deb" << "2.1.0" << QStringList() << "vantory-client-2.1.0.deb";
        QTest::newRow("the user's file name") << ".bashrc" << "1" << QStringList() << "vantory-client-1";
        // The two-part ending is kept whole and turned to lower case; taking only the last suffix
        // would give ".gz".
        QTest::newRow("two-part kind") << "client.TAR.GZ" << "3" << QStringList() << "vantory-client-3.tar.gz";
        // Nothing of the version but letters, digits and . - _ + ; no leading dot.
        QTest::newRow("version with separators") << "a.deb" << "../../x/1.0" << QStringList() << "vantory-client-x1.0.deb";
        // Stripping the leading dots leaves nothing of the version, and the hyphen in front of it
        // goes too.
        QTest::newRow("version of dots") << "a.deb" << ".." << QStringList() << "vantory-client.deb";
        QTest::newRow("no version") << "" << "" << QStringList() << "vantory-client";
        // 500 digits are cut to 40, so the whole name has 15 + 40 + 4 = 59 characters and stays
        // far below the usual file name limit of 255.
        QTest::newRow("long version") << "a.deb" << QString(500, QLatin1Char('7')) << QStringList()
                                      << QStringLiteral("vantory-client-") + QString(40, QLatin1Char('7')) + ".deb";
        // Never over a file that is there.
        QTest::newRow("name taken") << "a.deb" << "2" << QStringList{"vantory-client-2.deb"}
                                    << "vantory-client-2 (2).deb";
        // Counting starts at 2 and goes on until a name is free.
        QTest::newRow("two names taken") << "a.deb" << "2"
                                         << QStringList{"vantory-client-2.deb", "vantory-client-2 (2).deb"}
                                         << "vantory-client-2 (3).deb";
        // A partial file of the name is an earlier attempt, resumed under the same name.
        QTest::newRow("partial download there") << "a.deb" << "2" << QStringList{"vantory-client-2.deb.download"}
                                                << "vantory-client-2.deb";
        // The plain name and the numbers 2 to 99 make 99 taken names. The search ends there, so
        // the result is an empty path and not "(100)".
        QStringList all{"vantory-client-2.deb"};
        for (int n = 2; n <= 99; ++n) {
            all << QStringLiteral("vantory-client-2 (%1).deb").arg(n);
        }
        QTest::newRow("every name taken") << "a.deb" << "2" << all << "";
    }
    void savePath()
    {
        QFETCH(QString, name);
        QFETCH(QString, version);
        QFETCH(QStringList, present);
        QFETCH(QString, expected);
        // Empty files are enough, since only their names matter. init() has emptied the folder
        // before this row.
        for (const QString &file : present) {
            QFile made(QDir(m_chosenFolder).filePath(file));
            QVERIFY(made.open(QIODevice::WriteOnly));
        }
        // A wizard without an offer starts no download, so the fields can be set by hand as its
        // pages would set them, and the path can be read without any network traffic.
        UpdateVtrycWizard wizard(UpdateQuerier::InstallerInfo(), false);
        wizard.OnFieldChanged(QStringLiteral("FieldInstallerName"), name);
        wizard.OnFieldChanged(QStringLiteral("FieldInstallerVersion"), version);
        // The trailing "/./" must not survive: the expected path is built from the plain folder,
        // so the page has to clean what it is given.
        wizard.OnFieldChanged(QStringLiteral("FieldDownloadPath"), m_chosenFolder + QStringLiteral("/./"));
        const QString path = DownloadPage(&wizard)->GetSavePath();
        QCOMPARE(path, expected.isEmpty() ? QString() : QDir::toNativeSeparators(QDir(m_chosenFolder).filePath(expected)));
    }

    // A file of the user's in the folder under the name an offer would take stays as it was: the
    // download goes to the next free name, and that name is what the page shows and reveals.
    void existingFileKept()
    {
        const QString mine = QDir(Downloads()).filePath(QString::fromLatin1(kSaved));
        {
            // The inner block closes the file, and so writes it out, before the dialog looks at
            // the folder.
            QFile file(mine);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("the user's own");
        }
        QPointer<UpdateVntClientDialog> dialog = new UpdateVntClientDialog(m_main, Offer(), true);
        UpdateVtrycWizard *wizard = dialog->GetWizard();
        dialog->show();
        wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
        UpdateVtrycDownloadPage *page = DownloadPage(wizard);
        const QString saved = QDir(Downloads()).filePath(QStringLiteral("vantory-client-9.9.9-99999 (2).deb"));
        QCOMPARE(page->GetSavePath(), QDir::toNativeSeparators(saved));
        QTRY_VERIFY_WITH_TIMEOUT(page->IsFinishShown(), kWaitMs);
        QVERIFY(page->GetFinishLabel()->text().endsWith(QDir::toNativeSeparators(saved)));
        // Both files are read, as a download could get the right new name and still damage the old
        // file.
        QCOMPARE(ReadAll(mine), QByteArray("the user's own"));
        QCOMPARE(ReadAll(saved), Pattern(kSize));
        wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
        QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull(), kWaitMs);
        QCOMPARE(m_revealed, QStringList{QDir::toNativeSeparators(saved)});
    }

    // A file made under the save name while the download ran is not replaced either: the
    // download fails and leaves no partial file.
    void fileMadeMeanwhileKept()
    {
        // Uses the downloader without a dialog, since the moment between its start and its end has
        // to be caught exactly.
        auto *downloader = new UpdateDownloader;
        const QString path = QDir(Downloads()).filePath(QStringLiteral("late.deb"));
        downloader->SetDownloadUrl(Offer().url);
        downloader->SetExpectChecksum(Offer().checksum);
        downloader->SetSavePath(path);
        QSignalSpy finished(downloader, &UpdateDownloader::SigFinished);
        QSignalSpy failed(downloader, &UpdateDownloader::SigError);
        // Returns once the transfer has been started. Events are not processed before the file
        // below is made, so the name was free at the start and is taken by the end.
        QVERIFY(downloader->Download());
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("made meanwhile");
        }
        // Waits for either signal, so that a wrong success fails at the next line at once instead
        // of running into the timeout.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count() + failed.count(), 1, kWaitMs);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(ReadAll(path), QByteArray("made meanwhile"));
        QVERIFY(!QFile::exists(downloader->GetTmpFilePath()));
        delete downloader;
    }

    // With no free name the page ends like a failed download, without a request.
    void refusedName()
    {
        QFile::remove(QDir(Downloads()).filePath(QString::fromLatin1(kSaved)));
        // QFile::exists() follows links and returns false for one whose target is missing. The
        // name therefore counts as taken only if the search looks at the link itself, and writing
        // through such a link would create a file elsewhere.
        QVERIFY(QFile::link(QStringLiteral("/nonexistent"), QDir(Downloads()).filePath(QString::fromLatin1(kSaved))));
        // Takes the remaining 98 names, so that the link is the one place where a careless check
        // would still find room.
        for (int n = 2; n <= 99; ++n) {
            QFile file(QDir(Downloads()).filePath(QStringLiteral("vantory-client-9.9.9-99999 (%1).deb").arg(n)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QPointer<UpdateVntClientDialog> dialog = new UpdateVntClientDialog(m_main, Offer(), false);
        dialog->show();
        QTRY_COMPARE_WITH_TIMEOUT(VisibleBoxes().size(), 1, kWaitMs);
        QVERIFY(!dialog->GetWizard()->IsDownloading());
        // The name is settled before anything is sent, so the service must not have seen even the
        // start of a download.
        QVERIFY(m_service.Requests().isEmpty());
        VisibleBoxes().first()->GetMsgWidget()->GetButton(MSG_BTN_OK)->click();
        QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull(), kWaitMs);
        // Removed here because init() lists plain files only and would pass over a dangling link,
        // which would then take the name in later cases.
        QFile::remove(QDir(Downloads()).filePath(QString::fromLatin1(kSaved)));
    }
};

// Supplies main() with an application object and runs the slots in the order of their declaration.
// The include after it is needed because a class with Q_OBJECT is defined in this .cpp and its moc
// output has to be compiled along with it.
QTEST_MAIN(TestUpdateVtrycWizard)
#include "tst_UpdateVtrycWizard.moc"
