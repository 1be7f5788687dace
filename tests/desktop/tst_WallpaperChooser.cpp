// The wallpaper chooser's pieces that need no server: the image grid's cell geometry (thumbnail
// standing on the caption band, centred; the caption band), what a cell paints (nothing at all
// for an empty caption, hover and selection backgrounds, an elided caption), the addresses the
// pages fetch from (a path's "&", "#", "%" or quote never changes the request) and the reading
// of an upload answer.
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

#include "desktop/ImageGetter.h"
#include "desktop/wallpaper/ImageGridView.h"
#include "desktop/wallpaper/ImageGridViewDelegate.h"
#include "desktop/wallpaper/MyImgPage.h"
#include "desktop/wallpaper/WallpaperUrls.h"
#include "skin/Skin.h"
#include "tests/common/KitTestEnv.h"

namespace {
// Scheme, host and port with no trailing slash. addresses() rebuilds exactly this text from the
// parsed scheme and authority, so a slash or path added here would fail its rows.
const QString kPrefix = QStringLiteral("https://192.0.2.7:5001");

// The decoded value of a query item of an address.
QString Item(const QString &url, const QString &key)
{
    // Full decoding turns "%26", "%23" and "%25" back into "&", "#" and "%", so callers compare
    // plain text. A key that is absent gives an empty string, which fails against a non-empty
    // expected value instead of raising an error.
    return QUrlQuery(QUrl(url)).queryItemValue(key, QUrl::FullyDecoded);
}

// The colour at a point after painting one cell of a fresh model.
QImage PaintCell(const QString &caption, const QPixmap &pixmap, QStyle::State state)
{
    QStandardItemModel model;
    auto *item = new QStandardItem(caption);
    // A null pixmap leaves the decoration role unset, so the delegate meets a cell that has a
    // caption and no thumbnail.
    if (!pixmap.isNull()) {
        item->setData(pixmap, Qt::DecorationRole);
    }
    // The model takes ownership of the item and must outlive the paint call, because the index
    // passed to the delegate points into it.
    model.setItem(0, 0, item);
    // The canvas is a whole cell, gap included, and starts fully transparent. A pixel the delegate
    // did not touch therefore keeps alpha 0, which the painting tests read as "nothing drawn
    // here".
    QImage image(ImageGridView::ColumnWidth(), ImageGridView::RowHeight(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    option.state = state;
    ImageGridViewDelegate delegate;
    delegate.paint(&painter, option, model.index(0, 0));
    // The painter has to release the image before the image is handed to the caller.
    painter.end();
    return image;
}
}  // namespace

// QtTest runs the private slots in order of declaration, and a slot named with the suffix "_data"
// fills the table for the slot of the same name without it. The tests share no members; each one
// builds its own view, image or address.
class TestWallpaperChooser : public QObject
{
    Q_OBJECT

private slots:
    // A failure here makes QtTest skip the remaining slots, so the geometry tests do not run
    // without their environment.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void cellSize()
    {
        // 138 + 8 wide, 164 + 6 high in the shipped skin.
        QCOMPARE(ImageGridView::ColumnWidth(), 146);
        QCOMPARE(ImageGridView::RowHeight(), 170);
        // Four columns in single selection is also what the simulator tests count on when they
        // turn a position into a row and a column. Mouse tracking makes Qt send move events with
        // no button held, which hover needs.
        ImageGridView view;
        QCOMPARE(view.GetModel()->columnCount(), 4);
        QCOMPARE(view.selectionMode(), QAbstractItemView::SingleSelection);
        QVERIFY(view.hasMouseTracking());
    }

    // Each image is scaled with its aspect ratio kept into a 120 by 120 box, centred across the
    // 138-pixel inner width and stood on row 123. For 400x200 that gives 120x60, left (138 - 120)
    // / 2 = 9 and top 124 - 60 = 64.
    void thumbnailGeometry_data()
    {
        QTest::addColumn<QSize>("image");
        QTest::addColumn<QRect>("expected");
        // Inner cell (0, 0, 138, 164): bottom 163; the image's last row 163 - 8 - 20 - 11 - 1 = 123.
        QTest::newRow("wide image fills the width") << QSize(400, 200) << QRect(9, 64, 120, 60);
        // Here the height is the limit: 100x400 becomes 30x120, so left is (138 - 30) / 2 = 54 and
        // top is 124 - 120 = 4.
        QTest::newRow("tall image fills the height") << QSize(100, 400) << QRect(54, 4, 30, 120);
        // Scaling also enlarges: 12x12 fills the whole box.
        QTest::newRow("small image grows to the box") << QSize(12, 12) << QRect(9, 4, 120, 120);
        // The scaled height is 120 * 40 / 121 = 39.67, cut to 39 rather than rounded to 40, so the
        // top lands on 124 - 39 = 85.
        QTest::newRow("odd width centres down") << QSize(121, 40) << QRect(9, 85, 120, 39);
    }
    void thumbnailGeometry()
    {
        QFETCH(QSize, image);
        QFETCH(QRect, expected);
        // The inner rectangle leaves out the 8-pixel gap on the right and the 6-pixel gap below:
        // 146x170 becomes 138x164.
        const QRect inner = ImageGridViewDelegate::InnerRect(QRect(0, 0, 146, 170));
        QCOMPARE(inner, QRect(0, 0, 138, 164));
        const QRect target = ImageGridViewDelegate::GetThumbnailRect(inner, ImageGridViewDelegate::ScaledImageSize(image));
        QCOMPARE(target, expected);
        // QRect::bottom() is top + height - 1, for example 64 + 60 - 1 = 123. Images of different
        // heights share this last row, so a row of thumbnails lines up along its lower edge.
        QCOMPARE(target.bottom(), 123);
    }

    void textGeometry()
    {
        // The rectangle is that of the cell in the second row and second column, so a result
        // computed from the origin instead of the cell's own position would fail. Relative to the
        // cell, the band covers rows 135 to 154, which leaves rows 124 to 134 free below the
        // thumbnail.
        const QRect text = ImageGridViewDelegate::GetTextRect(QRect(146, 170, 138, 164));
        QCOMPARE(text, QRect(146 + 9, 170 + 163 - 8 - 20, 120, 20));
        QCOMPARE(text.bottom(), 170 + 163 - 8 - 1);
    }

    void painting_data()
    {
        QTest::addColumn<QString>("caption");
        // The state travels as an int and painting() casts it back to QStyle::State.
        QTest::addColumn<int>("state");
        QTest::addColumn<QColor>("corner");  // inside the inner rectangle, away from text and image
        QTest::addColumn<QColor>("gap");     // in the right-hand gap
        const QColor none(Qt::transparent);
        const QColor hover(QStringLiteral("#DFEBF2"));
        const QColor select(QStringLiteral("#D5E5EE"));
        const QColor background(QStringLiteral("#EEEEEE"));
        QTest::newRow("blank cell stays blank when hovered") << QString() << int(QStyle::State_MouseOver) << none << none;
        QTest::newRow("blank cell stays blank when selected") << QString() << int(QStyle::State_Selected) << none << none;
        QTest::newRow("plain") << "Wallpaper1" << int(QStyle::State_None) << none << none;
        // Hover and selection differ in the gap: hover leaves it transparent, while selection
        // paints it in a second colour.
        QTest::newRow("hover fills the inner cell") << "Wallpaper1" << int(QStyle::State_MouseOver) << hover << none;
        QTest::newRow("selection fills cell and gap") << "Wallpaper1" << int(QStyle::State_Selected) << select << background;
    }
    void painting()
    {
        QFETCH(QString, caption);
        QFETCH(int, state);
        QFETCH(QColor, corner);
        QFETCH(QColor, gap);
        const QImage image = PaintCell(caption, QPixmap(), QStyle::State(state));
        // Point (1, 1) lies left of the caption band, which starts at x = 9, and above the image
        // box, which starts at y = 4. Point (142, 5) lies in the gap, since the inner rectangle
        // ends at x = 137.
        QCOMPARE(image.pixelColor(1, 1), corner);
        QCOMPARE(image.pixelColor(142, 5), gap);
        // Two sampled points cannot prove that a cell stayed blank, so for an empty caption the
        // whole image is compared with an untouched one of the same size and format.
        if (caption.isEmpty()) {
            QImage blank(image.size(), image.format());
            blank.fill(Qt::transparent);
            QCOMPARE(image, blank);
        }
    }

    void thumbnailPainted()
    {
        QPixmap red(400, 200);
        red.fill(Qt::red);
        const QImage image = PaintCell(QStringLiteral("background1"), red, QStyle::State_None);
        // A 400x200 pixmap is drawn as 120x60 at (9, 64), covering x 9 to 128 and y 64 to 123. The
        // first point is inside that area and the next two are just outside it.
        QCOMPARE(image.pixelColor(69, 100), QColor(Qt::red));
        QCOMPARE(image.pixelColor(69, 60), QColor(Qt::transparent));  // above the scaled image
        QCOMPARE(image.pixelColor(5, 100), QColor(Qt::transparent));   // left of it
    }

    void longCaptionElided()
    {
        const QString caption = QStringLiteral("a-very-long-wallpaper-file-name-that-cannot-fit.jpg");
        const QImage image = PaintCell(caption, QPixmap(), QStyle::State_None);
        // Text pixels exist only inside the 120-pixel caption band.
        const QRect band = ImageGridViewDelegate::GetTextRect(QRect(0, 0, 138, 164));
        // Without this flag the scan would also pass for a cell in which no text was drawn at all.
        bool inside = false;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y).alpha() == 0) {
                    continue;
                }
                // The plain state paints no background, so a pixel with any alpha belongs to the
                // caption. An unshortened caption would run past x = 128 and fail here, with the
                // position in the message.
                QVERIFY2(band.contains(x, y), qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
                inside = true;
            }
        }
        QVERIFY(inside);
    }

    void addresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("path");  // before the query
        QTest::addColumn<QStringList>("items");  // key=value pairs, decoded
        const QString entry = QStringLiteral("/webapi/entry.cgi");
        // Left unencoded, "&" would split the query item, "#" would cut off the rest of the
        // address and "%" could be taken for the start of an escape.
        const QString folder = QStringLiteral("/video/a&b #1/50%.jpg");
        // One-digit numbers are padded to two digits, so 3 becomes "03" while 12 stays as it is.
        // The thumbnail differs from the full picture only by the prefix of its file name.
        QTest::newRow("default thumbnail") << WallpaperUrls::DefaultWallpaper(kPrefix, 3, true)
                                           << "/webman/3rdparty/Vantory/resources/images/1x/default_wallpaper/thumbnail_03.jpg"
                                           << QStringList();
        QTest::newRow("default full") << WallpaperUrls::DefaultWallpaper(kPrefix, 12, false)
                                      << "/webman/3rdparty/Vantory/resources/images/1x/default_wallpaper/12.jpg"
                                      << QStringList();
        QTest::newRow("uploaded thumbnail")
            << WallpaperUrls::UploadedImage(kPrefix, 2, true) << entry
            << QStringList{"api=BORV.Vantory.PersonalSettings.Image", "method=Get", "version=1", "type=background",
                           "is_thumbnail=true", "index=2"};
        // The rows name the items that matter to them; addresses() ignores further items and their
        // order.
        QTest::newRow("uploaded full") << WallpaperUrls::UploadedImage(kPrefix, 0, false) << entry
                                       << QStringList{"method=Get", "is_thumbnail=false", "index=0"};
        QTest::newRow("upload") << WallpaperUrls::Upload(kPrefix) << entry
                                << QStringList{"api=BORV.Vantory.PersonalSettings.Image", "method=Upload", "version=1"};
        // The quotes are part of the value sent, so the decoded item must still carry them.
        QTest::newRow("folder thumbnail")
            << WallpaperUrls::FolderImageThumbnail(kPrefix, folder) << entry
            << QStringList{"api=BORV.Trovedock.Thumb", "method=get", "version=1", "path=\"" + folder + "\"",
                           "size=\"medium\""};
        // The full picture is requested by the hexadecimal form of the path, whereas the thumbnail
        // request above carries the path itself.
        QTest::newRow("folder full")
            << WallpaperUrls::FolderImageFull(kPrefix, folder) << entry
            << QStringList{"method=GetWallpaper", "path=\"" + ImageGetter::BinToHex(folder) + "\"", "retina=false"};
        const QString video = QStringLiteral("/volume1/video/cam&1/#2 100%.mp4");
        // Server 0 is asked directly. Another id wraps the same call in a redirect, as
        // redirectedSnapshot() shows.
        QTest::newRow("host snapshot")
            << WallpaperUrls::VideoSnapshot(kPrefix, 0, video) << entry
            << QStringList{"api=BORV.Vantory.CameraCap", "method=GetSnapshot", "version=2", "camId=0",
                           "ip=\"127.0.0.1\"", "port=80", "vendor=\"User\"", "model=\"Define\"", "videoType=\"H.264\"",
                           "channel=\"1\"", "userDefinePath=\"file:" + video + "\""};
    }
    void addresses()
    {
        QFETCH(QString, url);
        QFETCH(QString, path);
        QFETCH(QStringList, items);
        // Strict parsing rejects an address with badly encoded characters, where the default mode
        // would quietly repair it and hide the mistake.
        const QUrl parsed(url, QUrl::StrictMode);
        QVERIFY2(parsed.isValid(), qPrintable(url));
        QCOMPARE(parsed.scheme() + QStringLiteral("://") + parsed.authority(), kPrefix);
        QCOMPARE(parsed.path(), path);
        // A raw "#" would start the fragment, which is not sent to the server.
        QVERIFY(!url.contains(QLatin1Char('#')));
        for (const QString &pair : items) {
            // The split is at the first "=", so a value may itself contain that character.
            const int eq = pair.indexOf(QLatin1Char('='));
            QCOMPARE(Item(url, pair.left(eq)), pair.mid(eq + 1));
        }
    }

    void redirectedSnapshot()
    {
        const QString video = QStringLiteral("/volume1/video/a&b #1.mp4");
        // The non-zero server id 5 selects the redirect and comes back as "crvId".
        const QString url = WallpaperUrls::VideoSnapshot(kPrefix, 5, video);
        QCOMPARE(Item(url, QStringLiteral("api")), QStringLiteral("BORV.Vantory.CMS"));
        QCOMPARE(Item(url, QStringLiteral("method")), QStringLiteral("Redirect"));
        QCOMPARE(Item(url, QStringLiteral("crvId")), QStringLiteral("5"));
        QCOMPARE(Item(url, QStringLiteral("isImage")), QStringLiteral("true"));
        // The inner call is one query item; decoded once more it names the snapshot of the file.
        const QString inner = Item(url, QStringLiteral("webAPI"));
        QVERIFY(inner.startsWith(QLatin1String("api=BORV.Vantory.CameraCap&method=GetSnapshot&version=2")));
        // The path has to be encoded twice. Its "&" is "%26" in the inner query and "%2526" in the
        // outer address; with a single encoding, the first decoding would expose a bare "&" and
        // this second parse would cut the path after "a".
        const QUrlQuery innerQuery(inner);
        QCOMPARE(innerQuery.queryItemValue(QStringLiteral("userDefinePath"), QUrl::FullyDecoded),
                 QStringLiteral("\"file:") + video + QLatin1Char('"'));
        QCOMPARE(innerQuery.queryItemValue(QStringLiteral("jsonResponse")), QStringLiteral("true"));
    }

    void defaultPaths()
    {
        // These are file paths on the server, not addresses, with the same two-digit numbering: 1
        // gives "01.jpg" and 12 gives "12.jpg".
        QCOMPARE(WallpaperUrls::DefaultWallpaperPath(1),
                 QStringLiteral("/var/packages/Vantory/target/ui/resources/images/1x/default_wallpaper/01.jpg"));
        QCOMPARE(WallpaperUrls::DefaultWallpaperPath(12),
                 QStringLiteral("/var/packages/Vantory/target/ui/resources/images/1x/default_wallpaper/12.jpg"));
    }

    void uploadReply_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("path");
        QTest::newRow("stored") << QByteArray(R"({"success":true,"data":{"path":"/p/1_a.png"}})") << true << "/p/1_a.png";
        // Success needs "success" to be the boolean true and "data" to be present. The path is
        // optional: if it is missing or not a string, the upload still counts and the path is
        // empty.
        QTest::newRow("data without path") << QByteArray(R"({"success":true,"data":{}})") << true << "";
        QTest::newRow("path of another type") << QByteArray(R"({"success":true,"data":{"path":7}})") << true << "";
        QTest::newRow("no data") << QByteArray(R"({"success":true})") << false << "";
        QTest::newRow("refused") << QByteArray(R"({"success":false,"data":{"path":"/p"}})") << false << "";
        // The string "true" does not count as the boolean.
        QTest::newRow("success of another type") << QByteArray(R"({"success":"true","data":{}})") << false << "";
        QTest::newRow("not json") << QByteArray("<html>502</html>") << false << "";
        QTest::newRow("array") << QByteArray("[1,2]") << false << "";
        QTest::newRow("empty body") << QByteArray() << false << "";
    }
    void uploadReply()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        QFETCH(QString, path);
        // The marker shows that an accepted answer without a path really writes an empty string.
        // After a refused answer the content of the output is not checked.
        QString serverPath = QStringLiteral("untouched");
        QCOMPARE(MyImgPage::ParseUploadReply(body, &serverPath), ok);
        if (ok) {
            QCOMPARE(serverPath, path);
        }
    }
};

// The generated main() creates the application object that pixmaps and widgets require. The moc
// output is included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestWallpaperChooser)
#include "tst_WallpaperChooser.moc"
