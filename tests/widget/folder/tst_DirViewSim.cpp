// The server folder tree and folder dialogs: the folder-name rules, the parsing of listings
// (entries bounded by "total" and by the array), parent paths; against the simulator the share
// list of a folder chooser (writable shares only, first one selected), a folder listing under
// its share, a file listing past the limit of 1000, a created folder selected under its parent
// without a full refresh, a refused creation reported by the chooser, and OK of the new-folder
// dialog held while "create" runs.

#include <json/json.h>

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/folder/BorvDirAdder.h"
#include "widget/folder/BorvDirDialog.h"
#include "widget/folder/BorvDirLister.h"
#include "widget/folder/BorvDirView.h"
#include "widget/folder/BorvNewDirDialog.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"

namespace {

// Copies the simulator's log entries for one API method, in log order. The cases that expect
// exactly one call count from the ResetAndSignIn at their start, so a case that skips it would
// also see the calls of earlier cases.
QList<Json::Value> Calls(SimServer &sim, const char *method)
{
    QList<Json::Value> found;
    for (const Json::Value &entry : sim.Log()) {
        if (entry["api_method"].asString() == method) {
            found.append(entry);
        }
    }
    return found;
}

// Reads the display text of the direct children only, in row order, so comparing the result checks
// the order of the tree as well as its content.
QStringList ChildNames(BorvDirView &view, const QModelIndex &parent)
{
    QStringList names;
    for (int row = 0; row < view.GetModel()->rowCount(parent); ++row) {
        names << view.GetModel()->index(row, 0, parent).data().toString();
    }
    return names;
}

// The message box the code under test opened (boxes of earlier cases are gone, see DropBoxes).
BorvMsgWidget *ShownBox()
{
    // allWidgets also returns hidden widgets and promises no order. The result is therefore only
    // meaningful while at most one box exists, which is why old boxes are dropped first.
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *box = qobject_cast<BorvMsgWidget *>(widget)) {
            return box;
        }
    }
    return nullptr;
}

// Ends when a pass finds no box left, so it may be called with none open.
void DropBoxes()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (qobject_cast<BorvMsgWidget *>(widget)) {
            delete widget;
            // Deleting a box also deletes its child widgets, which leaves dangling pointers in the
            // list being walked. The search starts again on a fresh list instead of going on with
            // this one.
            return DropBoxes();
        }
    }
}

}  // namespace

// All cases share one simulator and one client session. Cases that count requests or change
// folders start with ResetAndSignIn; the file listing uses the session it finds, and the
// table-driven cases only call static functions and need no server.
class TestDirViewSim : public QObject
{
    Q_OBJECT
private slots:
    // The order matters: signing in comes last because it needs the running simulator's port and
    // writes the session into the global store, which must exist by then.
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        m_main = new FakeMainDialog({QRect(0, 0, 1280, 900)}, 28);
        m_main->show();
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        QVERIFY(ResetAndSignIn());
    }
    void cleanupTestCase()
    {
        // The client side is shut down before the simulator it talks to, and the main window goes
        // last.
        WebSocketNotifier::GetInstance()->DeActivate();
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
        delete m_main;
    }
    // Qt Test runs this after each test function and each data row, also after a failed one, so a
    // box left open cannot be taken by ShownBox for the next case's box.
    void cleanup()
    {
        DropBoxes();
    }

    // An empty "error" means the name is accepted. The expected texts come from the string table,
    // so the rows hold whatever language is loaded.
    void folderNameRules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error");
        const QString empty = StrTable::LoadStr(StrTable::share_folder_error_empty_name);
        const QString tooLong = StrTable::LoadStr(StrTable::share_folder_error_long_path);
        const QString reserved = StrTable::LoadStr(StrTable::share_folder_error_reserved_name);
        QTest::newRow("empty") << QString() << empty;
        // This row and the next pin the limit from both sides: 242 characters pass, 243 give the
        // long-path error.
        QTest::newRow("242 characters") << QString(242, QLatin1Char('a')) << QString();
        QTest::newRow("243 characters") << QString(243, QLatin1Char('a')) << tooLong;
        QTest::newRow("dot") << "." << reserved;
        QTest::newRow("two dots") << ".." << reserved;
        // Only the exact names "." and ".." are reserved, not every name made of dots.
        QTest::newRow("three dots") << "..." << QString();
        QTest::newRow("colon inside") << "a:b" << reserved;
        QTest::newRow("slash inside") << "a/b" << reserved;
        QTest::newRow("starts with ._") << "._name" << reserved;
        // The "._" rule looks at the start of the name only: "._name" is refused, "a._b" is not.
        QTest::newRow("._ in the middle") << "a._b" << QString();
        QTest::newRow("@eaDir") << "@eaDir" << reserved;
        // The reserved name is compared with case, so the lower-case spelling passes.
        QTest::newRow("@eadir in lower case") << "@eadir" << QString();
        QTest::newRow("blanks kept") << " name " << QString();
    }
    void folderNameRules()
    {
        QFETCH(QString, name);
        QFETCH(QString, error);
        QCOMPARE(BorvNewDirDialog::CheckFolderName(name), error);
    }

    // The number of entries is the smaller of "total" and the array's length. An entry without a
    // real path still takes its place, with an empty string.
    void listingsAreBoundedByTotalAndArray_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QStringList>("realPaths");
        // A total of 2 against three entries keeps /a and /b and drops /c. /b has no "additional"
        // object, so its real path is empty.
        QTest::newRow("total below the array")
            << QByteArray(R"({"total":2,"files":[{"path":"/a","additional":{"real_path":"/v/a"}},{"path":"/b"},{"path":"/c"}]})")
            << QStringList{"/a", "/b"} << QStringList{"/v/a", ""};
        QTest::newRow("total above the array")
            << QByteArray(R"({"total":5,"files":[{"path":"/a"}]})") << QStringList{"/a"} << QStringList{""};
        // The total is the string "2", not a number, and is not converted: nothing is listed
        // although the array has an entry.
        QTest::newRow("members of other types")
            << QByteArray(R"({"total":"2","files":[{"path":1}]})") << QStringList{} << QStringList{};
        // JsonCpp's size() is 1 for this object too, so a bound taken from size() without a check
        // for an array would let it through.
        QTest::newRow("files no array") << QByteArray(R"({"total":1,"files":{"path":"/a"}})") << QStringList{}
                                        << QStringList{};
        // The number 7 still counts as an entry but has no members to read. It must come out with
        // empty paths instead of raising a JsonCpp error for member access on a non-object.
        QTest::newRow("entry of another kind")
            << QByteArray(R"({"total":1,"files":[7]})") << QStringList{""} << QStringList{""};
    }
    void listingsAreBoundedByTotalAndArray()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, paths);
        QFETCH(QStringList, realPaths);
        Json::Value data;
        Json::Reader().parse(reply.toStdString(), data);
        const QList<DirData> list = BorvDirLister::ParseDirList(data, BorvDirLister::DIR_TYPE_FILE);
        QStringList gotPaths;
        QStringList gotReal;
        for (const DirData &dir : list) {
            gotPaths << dir.path;
            gotReal << dir.realPath;
            // None of the replies says whether an entry is a folder, so this pins the default even
            // for a listing of the file type.
            QVERIFY(dir.isDir);
        }
        QCOMPARE(gotPaths, paths);
        QCOMPARE(gotReal, realPaths);
    }

    // The path is cut before its last slash. A share such as "/video" therefore has the empty
    // string as parent, and a text without a slash comes back unchanged.
    void parentPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("parent");
        QTest::newRow("folder") << "/video/cam1" << "/video";
        QTest::newRow("share") << "/video" << "";
        QTest::newRow("no slash") << "video" << "video";
    }
    void parentPaths()
    {
        QFETCH(QString, path);
        QFETCH(QString, parent);
        QCOMPARE(BorvDirView::GetParentPath(path), parent);
    }

    void chooserListsWritableSharesAndSelectsTheFirst()
    {
        QVERIFY(ResetAndSignIn());
        auto *chooser = new BorvDirDialog(0);
        // The chooser is never deleted by the test; the guard turning null at the end proves that
        // it deletes itself after OK.
        QPointer<BorvDirDialog> guard(chooser);
        BorvDirView *view = chooser->GetDirView();
        // Checked before the event loop runs again, so the reply cannot have been handled yet.
        QVERIFY(!chooser->GetRefreshButton()->isEnabled());  // the share list is on its way
        // Row 0 of the model is the root node; the shares are its children, not top-level rows.
        const QModelIndex root = view->GetModel()->index(0, 0);
        QTRY_COMPARE_WITH_TIMEOUT(ChildNames(*view, root), (QStringList{"video", "archive"}), TestSupport::kWaitMs);
        QVERIFY(chooser->GetRefreshButton()->isEnabled());
        QCOMPARE(view->GetSelectedDirPath(), QStringLiteral("/video"));
        QCOMPARE(view->GetSelectedDirRealPath(), QStringLiteral("/volume1/video"));
        const QList<Json::Value> sent = Calls(m_sim, "list_share");
        QCOMPARE(sent.size(), 1);
        QVERIFY(sent[0]["params"]["onlywritable"].asBool());
        QCOMPARE(sent[0]["version"].asInt(), 2);

        // A folder listing fills the share; OK hands both paths over.
        view->RefreshDir(QStringLiteral("/video"));
        // The index is kept while the listing arrives. It stays usable because the children are
        // added below the share's item, which is not itself replaced.
        const QModelIndex video = view->FindIndex(QStringLiteral("/video"));
        QTRY_COMPARE_WITH_TIMEOUT(ChildNames(*view, video), (QStringList{"cam1", "cam2", "exports"}),
                                  TestSupport::kWaitMs);
        QVERIFY(video.data(BorvDirView::ROLE_LISTED).toBool());
        // The signal carries the path first and the real path second.
        QSignalSpy selected(chooser, &BorvDirDialog::SigDirSelected);
        chooser->GetButton(BOTTOM_BTN_OK)->click();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected[0][0].toString(), QStringLiteral("/video"));
        QCOMPARE(selected[0][1].toString(), QStringLiteral("/volume1/video"));
        // The deletion happens in the event loop, which this waiting check keeps running.
        QTRY_VERIFY(guard.isNull());
    }

    // File listings arrive through SigListFileBack rather than as rows of the tree, so the case
    // reads the signal's argument.
    void fileListingStopsAtTheLimit()
    {
        BorvDirView view(nullptr, 0, DIR_LIST_MP4);
        view.SetPattern(QStringLiteral("*.mp4"));
        QSignalSpy files(&view, &BorvDirView::SigListFileBack);
        view.RefreshFile(QStringLiteral("/video/exports"));
        QTRY_COMPARE_WITH_TIMEOUT(files.size(), 1, TestSupport::kWaitMs);
        const QList<DirData> list = files[0][0].value<QList<DirData>>();
        QCOMPARE(list.size(), 1000);
        QCOMPARE(list.first().name, QStringLiteral("clip0000.mp4"));
        QVERIFY(!list.first().isDir);
        // The picture pattern finds the one JPEG among them.
        view.SetPattern(QStringLiteral("*.jpg,*.png"));
        view.RefreshFile(QStringLiteral("/video/exports"));
        // The spy still holds the first listing, so the second makes the count 2 and sits at index
        // 1.
        QTRY_COMPARE_WITH_TIMEOUT(files.size(), 2, TestSupport::kWaitMs);
        QCOMPARE(files[1][0].value<QList<DirData>>().size(), 1);
    }

    void createdFolderIsSelectedUnderItsParent()
    {
        QVERIFY(ResetAndSignIn());
        auto *chooser = new BorvDirDialog(0);
        BorvDirView *view = chooser->GetDirView();
        // The new folder's parent is the current selection, so the dialog may only be opened once
        // the first share has been selected.
        QTRY_COMPARE_WITH_TIMEOUT(view->GetSelectedDirPath(), QStringLiteral("/video"), TestSupport::kWaitMs);
        chooser->SlotNewDir();
        // A QPointer, because the dialog is deleted once the creation is done and a plain pointer
        // would dangle in the later checks.
        QPointer<BorvNewDirDialog> dialog = chooser->GetNewDirDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->GetAddPath(), QStringLiteral("/video"));
        dialog->GetNameField()->setText(QStringLiteral("New exports"));
        dialog->GetButton(BOTTOM_BTN_OK)->click();
        QVERIFY(!dialog->GetButton(BOTTOM_BTN_OK)->isEnabled());  // held while "create" runs
        QTRY_COMPARE_WITH_TIMEOUT(view->GetSelectedDirPath(), QStringLiteral("/video/New exports"),
                                  TestSupport::kWaitMs);
        // The one call is the listing made when the chooser opened; a refresh after the creation
        // would make it 2.
        QVERIFY(Calls(m_sim, "list_share").size() == 1);  // no full refresh
        QTRY_VERIFY(dialog.isNull());  // the closed dialog is gone, not kept hidden
        const QList<Json::Value> created = Calls(m_sim, "create");
        QCOMPARE(created.size(), 1);
        QCOMPARE(created[0]["params"]["folder_path"].asString(), std::string("/video"));
        QCOMPARE(created[0]["params"]["force_parent"].asBool(), false);
        // Asks the simulator for its own state, since a row in the tree alone would not prove that
        // the folder was created on the server.
        const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/file_manager"), Json::Value());
        QVERIFY(state.toStyledString().find("/video/New exports") != std::string::npos);
        chooser->close();
    }

    void refusedCreationIsShownByTheChooser()
    {
        QVERIFY(ResetAndSignIn());
        auto *chooser = new BorvDirDialog(0);
        chooser->Show(nullptr);
        BorvDirView *view = chooser->GetDirView();
        QTRY_COMPARE_WITH_TIMEOUT(view->GetSelectedDirPath(), QStringLiteral("/video"), TestSupport::kWaitMs);
        chooser->SlotNewDir();
        // The chooser belongs to no app here, so the window manager leaves its modal dialog to the
        // test to show.
        QPointer<BorvNewDirDialog> dialog = chooser->GetNewDirDialog();
        dialog->show();
        dialog->GetNameField()->setText(QStringLiteral("cam1"));  // exists
        // The name is valid by the local rules, so the request is sent and it is the server that
        // refuses it.
        dialog->SlotOk();
        QTRY_VERIFY_WITH_TIMEOUT(ShownBox() != nullptr, TestSupport::kWaitMs);
        QVERIFY(ShownBox()->GetMsgLabel()->text().contains(StrTable::LoadStr(StrTable::vtry_common_common_name_repetition)));
        // A refusal by the server closes the dialog too; the message box belongs to the chooser
        // and outlives it.
        QTRY_VERIFY(dialog.isNull());
        // An invalid name never reaches the server and keeps the dialog open.
        DropBoxes();
        chooser->SlotNewDir();
        QPointer<BorvNewDirDialog> second = chooser->GetNewDirDialog();
        second->show();
        second->GetNameField()->setText(QStringLiteral("._hidden"));
        const int before = Calls(m_sim, "create").size();
        second->SlotOk();
        // Deferred deletions are otherwise handled only when control returns to the event loop.
        // Forcing them here makes the next check meaningful: a dialog that had closed would be
        // gone by now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // where a close deletes it
        QVERIFY(second);
        QVERIFY(second->isVisible());
        // OK must not stay held as it is during a real "create", or the user could not try another
        // name.
        QVERIFY(second->GetButton(BOTTOM_BTN_OK)->isEnabled());
        // The first refusal's box was dropped above, so a box found now can only come from the
        // invalid name.
        QVERIFY(ShownBox());
        QVERIFY(ShownBox()->GetMsgLabel()->text().contains(StrTable::LoadStr(StrTable::share_folder_error_reserved_name)));
        QCOMPARE(Calls(m_sim, "create").size(), before);
        chooser->close();
    }

private:
    // A fresh simulator state (reset drops the sessions) and a new session for the client.
    bool ResetAndSignIn()
    {
        // The reset has to come before the sign-in, because a session made earlier would be
        // dropped by it.
        if (!m_sim.Reset()) {
            return false;
        }
        Json::Value body(Json::objectValue);
        body["account"] = "admin";
        const Json::Value reply = m_sim.Control("POST", QStringLiteral("/__sim/stores/signin"), body);
        // JsonCpp reads missing members as null and null as an empty string, so a failed sign-in
        // ends as an empty sid and a false result.
        const QString sid = QString::fromStdString(reply["data"]["sid"].asString());
        GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
        GlobalStore::GetGlobalInfo()->SetConnectionInfo(QStringLiteral("127.0.0.1"), m_sim.Port(), sid, false,
                                                        QString(), QString());
        return !sid.isEmpty();
    }

private:
    SimServer m_sim;
    // Stays null if setup fails before creating it, and deleting null does nothing.
    FakeMainDialog *m_main = nullptr;
};

QTEST_MAIN(TestDirViewSim)
#include "tst_DirViewSim.moc"
