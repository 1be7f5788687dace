// The wallpaper chooser against the simulator: the built-in wallpapers listed with their
// thumbnails and a pick handed back full size (only the latest of two picks), the select rules
// (nothing selected, a blank cell, the video path length), the uploaded images (the multipart
// upload with its parts and detected type, the list, the clear after a confirmation, each
// failure shown), folder images by thumbnail and hexadecimal path, and video files as the
// server's snapshots of their real paths, "&" and "#" included.
#include <QBuffer>
#include <QFile>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include "SimSignIn.h"
#include "desktop/wallpaper/CustWallpaperWin.h"
#include "desktop/wallpaper/DefaultWallpaperPage.h"
#include "desktop/wallpaper/DirImgPage.h"
#include "desktop/wallpaper/ImageGridView.h"
#include "desktop/wallpaper/MyImgPage.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvFlatButton.h"
#include "widget/folder/BorvDirView.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindowHeader.h"

namespace {
// The upper limit of a wait, in milliseconds. Waits end as soon as their condition holds, so a
// generous value costs time only when a test fails.
const int kWaitMs = 20000;

// What the bottom bar's status shows: nothing once it was cleared (hidden).
QString StatusText(CustWallpaperWin *window)
{
    // isHidden() reads the status widget's own flag, not that of its ancestors, so a message can
    // still be told from a cleared status when the window around it is closed.
    BorvStatusWidget *status = window->GetBottomBar()->GetStatusWidget();
    return status->isHidden() ? QString() : status->GetTextLabel()->GetCompleteText();
}

QStandardItem *Cell(CustBasePage *page, int position)
{
    // Positions count row by row over four columns: position 5 is row 1, column 1. The result is
    // null where the model has no item, so callers must ask for a position that was filled.
    return page->GetGrid()->GetModel()->item(position / 4, position % 4);
}

// Reads the grid row by row and skips cells that hold no item. An item with an empty caption would
// appear as an empty string, so comparing the full list also proves that no extra items were
// added.
QStringList Captions(CustBasePage *page)
{
    QStringList captions;
    QStandardItemModel *model = page->GetGrid()->GetModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            if (QStandardItem *item = model->item(row, column)) {
                captions << item->text();
            }
        }
    }
    return captions;
}

QByteArray PngBytes(const QColor &color)
{
    // The 32x24 size is unlike the simulator's own default pictures, which are 12 pixels wide as
    // thumbnails and 64 at full size, so a test can tell by size which picture it got back.
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The device must be open for writing before the image is saved into it.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
}  // namespace

// One simulator and one main dialog serve the whole run, while init() puts server data, stores and
// sign-in back to a known state before each test function and each data row. Tests may therefore
// count uploads, thumbnails and snapshots from zero, and must not rely on what an earlier test
// left behind.
class TestWallpaperChooserSim : public QObject
{
    Q_OBJECT

    SimServer m_sim;
    // Created in initTestCase() and deleted in cleanupTestCase(). It is the parent of the chooser
    // windows and the place where Box() looks for message boxes.
    FakeMainDialog *m_dialog = nullptr;
    QTemporaryDir m_files;

    // The caller owns the window and keeps it in a scoped pointer. Deleting on close is switched
    // off because the tests still read pages and visibility after the window has closed itself,
    // and because the scoped pointer would otherwise delete it a second time. As a child of the
    // dialog, the window counts as visible only while the dialog is shown.
    CustWallpaperWin *NewWindow(DIR_LIST_MODE mode, int serverId = 0)
    {
        auto *window = new CustWallpaperWin(mode, serverId);
        window->setParent(m_dialog);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        return window;
    }
    // Asks the simulator anew on each call, so a value kept in a variable does not follow later
    // requests.
    Json::Value Images() { return m_sim.Control("GET", QStringLiteral("/__sim/personal_images"))["data"]; }
    // The latest message box (a box over a chooser that no window manager shows stays hidden).
    BorvMsgWidget *Box()
    {
        // Null while there is no box, which the failure tests poll for. init() drops old boxes, so
        // a box found here belongs to the current test.
        const QList<BorvMsgWidget *> boxes = MsgBoxes(m_dialog);
        return boxes.isEmpty() ? nullptr : boxes.last();
    }
    // Shown, with the folder tree's shares listed and the window unmasked.
    bool Shown(CustWallpaperWin *window)
    {
        // The shares arrive asynchronously, so showing the window is not enough. The three
        // conditions have to hold in the same poll; false means that the time ran out.
        window->show();
        return QTest::qWaitFor(
            [window] {
                return window->GetDirView()->GetModel()->rowCount() > 0 && !window->IsMasking() &&
                       StatusText(window).isEmpty();
            },
            kWaitMs);
    }
    // Waits for the page's list answer after an action.
    bool Listed(MyImgPage *page, const std::function<void()> &action)
    {
        // The spy must exist before the action, since the signal may already be emitted while the
        // action runs. For the same reason the count is looked at first: wait() reports only a new
        // emission and would sit out its full time after an early one.
        QSignalSpy listed(page, &MyImgPage::SigListed);
        action();
        return listed.count() > 0 || listed.wait(kWaitMs);
    }
    bool ThumbnailsIn(CustBasePage *page)
    {
        // A thumbnail that failed is no longer pending either, so true means that the requests are
        // finished and not that every cell has a picture.
        return QTest::qWaitFor([page] { return page->GetPendingThumbnails() == 0; }, kWaitMs);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        QVERIFY(m_files.isValid());
        // The simulator has to be running before init() can reset it and sign in.
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 40);
        m_dialog->resize(1400, 900);
        // The dialog must be shown, or no chooser window inside it would ever report itself
        // visible.
        m_dialog->show();
        BorvScreenMaskMgr::CreateInstance();
        BorvScreenMaskMgr::GetInstance()->CreateScreenMask();
    }
    // Takes things down roughly in reverse: the mask goes before the dialog, the notifier is
    // deactivated before the web API manager is freed, and the simulator stops last, once its
    // clients are gone.
    void cleanupTestCase()
    {
        BorvScreenMaskMgr::FreeInstance();
        delete m_dialog;
        WebSocketNotifier::GetInstance()->DeActivate();
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
    }
    void init()
    {
        // Boxes left by the previous test would otherwise be returned by Box() and satisfy a wait
        // too early.
        DropMsgBoxes(m_dialog);
        GlobalStore::Reset();
        QVERIFY(m_sim.Reset());
        // Signing in follows both resets, so that neither of them wipes the new session. The user
        // name reappears in the upload path and in the image lists that uploadListClear() checks.
        QVERIFY(SimSignIn::SignIn(m_sim, QStringLiteral("admin"), true, kWaitMs));
        Json::Value info;
        // This count decides how many built-in wallpapers are listed, hence the three captions in
        // defaultWallpapers().
        info["defaultWallpaperCount"] = 3;
        info["userPriv"] = 1;
        GlobalStore::GetGlobalInfo()->SetUserInfo(info);
    }

    void defaultWallpapers()
    {
        QScopedPointer<CustWallpaperWin> window(NewWindow(DIR_LIST_IMAGE));
        window->show();
        // In image mode the window opens on the uploaded images; video mode starts on the folder
        // page, as selectRules() checks.
        QCOMPARE(window->GetCurrentPage(), static_cast<CustBasePage *>(window->GetMyImgPage()));
        window->GetDefaultButton()->click();
        DefaultWallpaperPage *page = window->GetDefaultPage();
        QCOMPARE(window->GetCurrentPage(), static_cast<CustBasePage *>(page));
        // There is no wait between the click and this check: the captions are in place at once,
        // and just the thumbnails are fetched afterwards.
        QVERIFY(page->IsLoaded());
        QCOMPARE(Captions(page), (QStringList{"Wallpaper1", "Wallpaper2", "Wallpaper3"}));
        QCOMPARE(Cell(page, 1)->data(ImageGridView::ROLE_PATH).toString(),
                 QStringLiteral("/var/packages/Vantory/target/ui/resources/images/1x/default_wallpaper/02.jpg"));
        // Wallpaper numbers start at 1 while cell positions start at 0, so position 1 holds number
        // 2 and the path ending in "02.jpg".
        QCOMPARE(Cell(page, 1)->data(ImageGridView::ROLE_INDEX).toInt(), 2);
        QVERIFY(ThumbnailsIn(page));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!Cell(page, i)->data(Qt::DecorationRole).value<QPixmap>().isNull());
        }
        // The grid holds the 12-pixel thumbnail. The pick below returns a picture 64 pixels wide,
        // which proves that the full image was fetched separately.
        QCOMPARE(Cell(page, 0)->data(Qt::DecorationRole).value<QPixmap>().width(), 12);

        // Two picks in a row: the first fetch is dropped, only the second comes back.
        QSignalSpy chosen(window.data(), &CustWallpaperWin::SigSetWallpaper);
        // The second pick follows before the event loop runs again, so the answer to the first
        // cannot have been handled in between.
        page->SlotSelect(Cell(page, 0)->index());
        page->SlotSelect(Cell(page, 2)->index());
        QVERIFY(chosen.wait(kWaitMs));
        // The extra time gives an answer to the dropped first pick the chance to turn up; without
        // it the count of one would prove little.
        QTest::qWait(200);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(1).toString(), QStringLiteral("default"));
        QCOMPARE(chosen.at(0).at(2).toString(), WallpaperUrlsPathOf(3));
        QCOMPARE(chosen.at(0).at(0).value<QPixmap>().width(), 64);
        QVERIFY(!window->isVisible());

        // Shown again: the same page with its loaded grid, no second listing.
        window->show();
        // The page chosen before closing is kept. No thumbnail is pending right after showing, so
        // the loaded grid is reused.
        QCOMPARE(window->GetCurrentPage(), static_cast<CustBasePage *>(page));
        QCOMPARE(page->GetPendingThumbnails(), 0);
        window->close();
    }

    void selectRules_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("path");  // of the one item; "-" selects a blank cell, "" nothing
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("warning");
        const QString oneImage = QStringLiteral("Please select one image");
        QTest::newRow("image: nothing selected") << int(DIR_LIST_IMAGE) << "" << false << oneImage;
        QTest::newRow("video: nothing selected") << int(DIR_LIST_MP4) << "" << false << "Please select a video file.";
        // A blank cell is a selection without content. Image mode ignores it, with no warning and
        // the window left open, whereas video mode closes and hands back an empty path.
        QTest::newRow("image: blank cell") << int(DIR_LIST_IMAGE) << "-" << false << "";
        QTest::newRow("video: blank cell hands back nothing") << int(DIR_LIST_MP4) << "-" << true << "";
        // The limit is inclusive: "/" plus 255 letters is 256 characters and passes, while one
        // letter more is refused with a warning.
        QTest::newRow("video: 256 characters") << int(DIR_LIST_MP4) << "/" + QString(255, 'a') << true << "";
        QTest::newRow("video: 257 characters")
            << int(DIR_LIST_MP4) << "/" + QString(256, 'a') << false
            << "Unable to select the file because the maximum file path length is 256.";
    }
    void selectRules()
    {
        QFETCH(int, mode);
        QFETCH(QString, path);
        QFETCH(bool, closes);
        QFETCH(QString, warning);
        QScopedPointer<CustWallpaperWin> window(NewWindow(DIR_LIST_MODE(mode)));
        QSignalSpy listed(window.data(), &CustWallpaperWin::SigListFileBack);
        QVERIFY(Shown(window.data()));
        if (mode == DIR_LIST_MP4) {
            // In video mode the tree lists a share by itself. That answer has to arrive first, or
            // it could replace the single file this test puts into the grid below.
            QVERIFY(listed.count() > 0 || listed.wait(kWaitMs));
            QVERIFY(window->GetMyImageButton()->isHidden());
            QVERIFY(window->GetDefaultButton()->isHidden());
            QCOMPARE(window->GetCurrentPage(), static_cast<CustBasePage *>(window->GetDirPage()));
            QCOMPARE(window->GetHeader()->GetTitle(), QStringLiteral("Select File"));
        }
        // In image mode this brings the folder page to the front, so that the select button acts
        // on the grid filled below.
        window->GetFolderButton()->setChecked(true);
        DirImgPage *page = window->GetDirPage();
        DirData file;
        file.isDir = false;
        file.name = QStringLiteral("clip.mp4");
        // The "-" row still needs a listed file: with one item in a row of four columns, the cell
        // in column 3 exists but has no content.
        file.path = path == QLatin1String("-") ? QStringLiteral("/video/clip.mp4") : path;
        // Both paths are equal here, so the rows do not depend on which of them is handed back;
        // videoSnapshots() tells them apart.
        file.realPath = file.path;
        page->SlotListFileBack({file});
        QSignalSpy mp4(window.data(), &CustWallpaperWin::SigMp4Selected);
        QSignalSpy wallpaper(window.data(), &CustWallpaperWin::SigSetWallpaper);
        if (path == QLatin1String("-")) {
            // Making the cell current also selects it, which separates this case from the rows
            // with an empty path, where nothing is selected.
            page->GetGrid()->setCurrentIndex(page->GetGrid()->GetModel()->index(0, 3));
        } else if (!path.isEmpty()) {
            page->GetGrid()->setCurrentIndex(Cell(page, 0)->index());
        }
        window->GetBottomBar()->GetButton(BOTTOM_BTN_SELECT)->click();
        // The result is checked right after the click, because neither a refusal nor a video pick
        // waits for the server.
        QCOMPARE(window->isVisible(), !closes);
        QCOMPARE(StatusText(window.data()), warning);
        QCOMPARE(wallpaper.count(), 0);
        // The rows that close are video rows, so a closing window must have sent exactly one video
        // path and a refused one none.
        QCOMPARE(mp4.count(), closes ? 1 : 0);
        if (closes) {
            QCOMPARE(mp4.at(0).at(0).toString(), path == QLatin1String("-") ? QString() : path);
        }
    }

    void uploadListClear()
    {
        const QString file = m_files.filePath(QStringLiteral("garden"));  // no suffix: the type comes from the bytes
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // The bytes are kept so that the size received by the simulator can be compared with what
        // was written.
        const QByteArray bytes = PngBytes(Qt::darkGreen);
        out.write(bytes);
        out.close();

        QScopedPointer<CustWallpaperWin> window(NewWindow(DIR_LIST_IMAGE));
        MyImgPage *page = window->GetMyImgPage();
        QVERIFY(Listed(page, [&] { window->show(); }));
        // An empty list shows the hint in place of the grid, and there is nothing to clear, so the
        // button is disabled.
        QCOMPARE(page->GetStack()->currentWidget(), static_cast<QWidget *>(page->GetHintPanel()));
        QCOMPARE(page->GetHintPanel()->GetText(), QStringLiteral("There are no images in this folder."));
        QVERIFY(!page->GetClearAllButton()->isEnabled());

        QSignalSpy chosen(window.data(), &CustWallpaperWin::SigSetWallpaper);
        page->SlotSelectImage(file);
        QVERIFY(chosen.wait(kWaitMs));
        QCOMPARE(chosen.at(0).at(1).toString(), QStringLiteral("history"));
        // The path is the one the server answered with, not the local file's: it contains the
        // signed-in user and the stored name "1_garden".
        QCOMPARE(chosen.at(0).at(2).toString(), QStringLiteral("/var/packages/Vantory/target/@personal/admin/background/1_garden"));
        // The picture is the local file's, not fetched again.
        QCOMPARE(chosen.at(0).at(0).value<QPixmap>().size(), QSize(32, 24));
        QVERIFY(!window->isVisible());
        const Json::Value upload = Images()["uploads"][0];
        // The order of the parts is checked too: the type comes before the image data.
        QCOMPARE(upload["parts"][0].asString(), std::string("type"));
        QCOMPARE(upload["parts"][1].asString(), std::string("upload_image"));
        QCOMPARE(upload["type"].asString(), std::string("background"));
        QCOMPARE(upload["filename"].asString(), std::string("garden"));
        // The file name has no suffix, so this type can only come from looking at the content.
        QCOMPARE(upload["content_type"].asString(), std::string("image/png"));
        QCOMPARE(upload["size"].asInt(), bytes.size());
        // A successful upload marks the list as out of date, so the next show asks the server
        // again instead of reusing the grid.
        QVERIFY(!page->IsLoaded());

        // Shown again after the upload, the page lists anew.
        QVERIFY(Listed(page, [&] { window->show(); }));
        QCOMPARE(Captions(page), QStringList{"background1"});
        QVERIFY(page->GetClearAllButton()->isEnabled());
        QVERIFY(ThumbnailsIn(page));
        QCOMPARE(Cell(page, 0)->data(Qt::DecorationRole).value<QPixmap>().size(), QSize(32, 24));

        // "No" sends nothing; "Yes" clears and lists again.
        page->GetClearAllButton()->click();
        QVERIFY(Box());
        QCOMPARE(ShownRichText(Box()->GetMsgLabel()->text()),
                 QStringLiteral("The desktop and related settings will be reset to default. Are you sure you want to continue?"));
        Box()->GetButton(MSG_BTN_NO)->click();
        // Leaves time for a request that should not have been sent; the image count of 1 then
        // shows that "No" changed nothing on the server.
        QTest::qWait(100);
        QCOMPARE(Images()["images"]["admin"].size(), 1u);
        page->GetClearAllButton()->click();
        // The second click opened a newer box, and Box() returns that one. Waiting for the list
        // signal covers both steps, since the page lists again once the clear has been answered.
        QVERIFY(Listed(page, [&] { Box()->GetButton(MSG_BTN_YES)->click(); }));
        QCOMPARE(Images()["images"]["admin"].size(), 0u);
        QCOMPARE(page->GetStack()->currentWidget(), static_cast<QWidget *>(page->GetHintPanel()));
        QVERIFY(!page->GetClearAllButton()->isEnabled());
        window->close();
    }

    void failures_data()
    {
        QTest::addColumn<QString>("switchName");
        QTest::addColumn<QString>("message");
        // "list" and "clear" are markers, not texts: those errors are worded by the server, so the
        // test just asks for some message. The upload failure has a fixed text that is compared in
        // full.
        QTest::newRow("list") << "fail_list" << "list";
        QTest::newRow("upload") << "fail_upload" << "Failed to upload the image. Please try again.";
        QTest::newRow("clear") << "fail_clear" << "clear";
    }
    void failures()
    {
        QFETCH(QString, switchName);
        QFETCH(QString, message);
        const QString file = m_files.filePath(QStringLiteral("pic.png"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(PngBytes(Qt::red));
        out.close();
        QScopedPointer<CustWallpaperWin> window(NewWindow(DIR_LIST_IMAGE));
        MyImgPage *page = window->GetMyImgPage();
        // For the list failure the window must not be shown yet, because showing it starts the
        // listing, which would succeed before the switch is set. The other two cases need a normal
        // listing first.
        if (switchName != QLatin1String("fail_list")) {
            QVERIFY(Listed(page, [&] { window->show(); }));
        }
        Json::Value body;
        // The row's switch name becomes the JSON key that makes the simulator fail that one
        // request. The reset in init() prepares the simulator again for the next row.
        body[switchName.toStdString()] = true;
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/personal_images"), body)["success"].asBool());
        QSignalSpy chosen(window.data(), &CustWallpaperWin::SigSetWallpaper);
        if (switchName == QLatin1String("fail_list")) {
            // The list signal is emitted for a failed listing as well, so the same helper can wait
            // for it.
            QVERIFY(Listed(page, [&] { window->show(); }));
        } else if (switchName == QLatin1String("fail_upload")) {
            page->SlotSelectImage(file);
            QVERIFY(QTest::qWaitFor([&] { return Box() != nullptr; }, kWaitMs));
        } else {
            page->SlotClearAll();
            QVERIFY(QTest::qWaitFor([&] { return Box() != nullptr; }, kWaitMs));
        }
        QVERIFY(Box());
        const QString shown = ShownRichText(Box()->GetMsgLabel()->text());
        if (message == QLatin1String("list") || message == QLatin1String("clear")) {
            QVERIFY2(!shown.isEmpty(), "the server's error is shown");
        } else {
            QCOMPARE(shown, message);
        }
        // After a failure nothing is handed back and the window stays open and unmasked, so the
        // user can try again.
        QCOMPARE(chosen.count(), 0);
        QVERIFY(window->isVisible());
        QVERIFY(!window->IsMasking());
        window->close();
    }

    void wrongUploadPath()
    {
        QScopedPointer<CustWallpaperWin> window(NewWindow(DIR_LIST_IMAGE));
        // This file is never created, so it cannot be opened for the upload.
        window->GetMyImgPage()->SlotSelectImage(m_files.filePath(QStringLiteral("missing.png")));
        // With no reply object no request was started. The count taken from the simulator after a
        // short wait confirms it from the other side.
        QVERIFY(!window->GetMyImgPage()->GetUploadReply());
        QTest::qWait(100);
        QCOMPARE(Images()["uploads"].size(), 0u);
    }

    void folderImages()
    {
        QScopedPointer<CustWallpaperWin> window(NewWindow(DIR_LIST_IMAGE));
        QVERIFY(Shown(window.data()));
        window->GetFolderButton()->setChecked(true);
        DirImgPage *page = window->GetDirPage();
        QList<DirData> files;
        // Two files that yield a picture at full or thumbnail size, and a third for which the
        // simulator has no thumbnail.
        for (const char *path : {"/video/cam1/map.png", "/video/exports/floor.jpg", "/video/cam1/gone.jpg"}) {
            DirData file;
            file.isDir = false;
            file.path = QString::fromLatin1(path);
            // The name is the part after the last slash: "/video/cam1/map.png" gives "map.png".
            // Image mode works with the path, so the real path is left empty.
            file.name = file.path.section(QLatin1Char('/'), -1);
            files << file;
        }
        // Calling the slot directly puts known files into the page instead of whatever the folder
        // tree would list.
        page->SlotListFileBack(files);
        QCOMPARE(page->GetStack()->currentWidget(), static_cast<QWidget *>(page->GetGrid()));
        QCOMPARE(Captions(page), (QStringList{"map.png", "floor.jpg", "gone.jpg"}));
        QVERIFY(ThumbnailsIn(page));
        QVERIFY(!Cell(page, 0)->data(Qt::DecorationRole).value<QPixmap>().isNull());
        // A thumbnail the server cannot make leaves the caption alone.
        QVERIFY(Cell(page, 2)->data(Qt::DecorationRole).value<QPixmap>().isNull());
        const Json::Value thumbs = Images()["thumbs"];
        // The request for the missing file is counted too, so its empty cell comes from a failed
        // answer and not from a request that was never made.
        QCOMPARE(thumbs.size(), 3u);
        QCOMPARE(thumbs[1].asString(), std::string("/video/exports/floor.jpg"));

        QSignalSpy chosen(window.data(), &CustWallpaperWin::SigSetWallpaper);
        // This goes the whole way of a user's pick: cell, select button, fetch of the full
        // picture, then the signal.
        page->GetGrid()->setCurrentIndex(Cell(page, 1)->index());
        window->GetBottomBar()->GetButton(BOTTOM_BTN_SELECT)->click();
        QVERIFY(chosen.wait(kWaitMs));
        QCOMPARE(chosen.at(0).at(1).toString(), QStringLiteral("fromCRV"));
        // The caller gets the readable path, although the request for the full picture carries it
        // in hexadecimal.
        QCOMPARE(chosen.at(0).at(2).toString(), QStringLiteral("/video/exports/floor.jpg"));
        QVERIFY(!chosen.at(0).at(0).value<QPixmap>().isNull());

        // An empty folder shows the hint.
        page->SlotShowLoading();
        // The loading page stays until a listing arrives; even an empty one must replace it, here
        // with the hint.
        QCOMPARE(page->GetStack()->currentWidget(), page->GetLoadingPage());
        page->SlotListFileBack({});
        QCOMPARE(page->GetStack()->currentWidget(), static_cast<QWidget *>(page->GetHintPanel()));
        QCOMPARE(page->GetHintPanel()->GetText(), QStringLiteral("There are no images in this folder."));
    }

    void videoSnapshots()
    {
        QScopedPointer<CustWallpaperWin> window(NewWindow(DIR_LIST_MP4));
        // In video mode the tree lists the first share's files by itself.
        QSignalSpy listed(window.data(), &CustWallpaperWin::SigListFileBack);
        QVERIFY(Shown(window.data()));
        // The tree's own listing has to be over before the test supplies its file, or it could
        // overwrite the grid afterwards.
        QVERIFY(listed.count() > 0 || listed.wait(kWaitMs));
        DirImgPage *page = window->GetDirPage();
        QVERIFY(page->IsShowMp4());
        QCOMPARE(page->GetHintPanel()->GetText(), QStringLiteral("There are no files in the folder."));
        DirData file;
        file.isDir = false;
        file.name = QStringLiteral("a&b #1.mp4");
        file.path = QStringLiteral("/video/cam&1/a&b #1.mp4");
        // The shared path and the real path differ on purpose: the snapshot request and the final
        // pick must both use the real one. Its "&" and "#" check that the name survives the
        // encoding of the address.
        file.realPath = QStringLiteral("/volume1/video/cam&1/a&b #1.mp4");
        page->SlotListFileBack({file});
        QVERIFY(ThumbnailsIn(page));
        QVERIFY(!Cell(page, 0)->data(Qt::DecorationRole).value<QPixmap>().isNull());
        const Json::Value snapshots = Images()["snapshots"];
        // One listed file gives exactly one snapshot request, and the path the simulator decoded
        // equals the real path character for character.
        QCOMPARE(snapshots.size(), 1u);
        QCOMPARE(QString::fromStdString(snapshots[0].asString()), file.realPath);

        QSignalSpy mp4(window.data(), &CustWallpaperWin::SigMp4Selected);
        page->SlotSelect(Cell(page, 0)->index());
        // No wait is needed here: a video pick hands back a path and fetches no picture, so the
        // signal is emitted during the call.
        QCOMPARE(mp4.count(), 1);
        QCOMPARE(mp4.at(0).at(0).toString(), file.realPath);
    }

private:
    // Spells the path out instead of asking WallpaperUrls, so the expected value does not depend
    // on the code under test. The number is padded with zeros to two digits: 3 gives "03.jpg".
    static QString WallpaperUrlsPathOf(int index)
    {
        return QStringLiteral("/var/packages/Vantory/target/ui/resources/images/1x/default_wallpaper/%1.jpg")
            .arg(index, 2, 10, QLatin1Char('0'));
    }
};

// The generated main() supplies the application and event loop that the windows, timers and
// network answers run on.
QTEST_MAIN(TestWallpaperChooserSim)
#include "tst_WallpaperChooserSim.moc"
