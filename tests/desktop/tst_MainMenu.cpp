// The main menu and the parts of every app icon: caption wrapping over two lines (word,
// character, hyphen, blanks, div forms), the icon image's geometry at both pixel ratios, the
// menu's columns by width, cell and index arithmetic, filtering, the reorder targets of a drag
// inside the panel, the context menu's entries and the dimming over the add-to-desktop region.

#include <QtTest>

#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QScrollArea>

#include "desktop/AppUtils.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/ScreenBase.h"
#include "desktop/WindowMgr.h"
#include "desktop/icon/AppIconImage.h"
#include "desktop/icon/TwoLineLabel.h"
#include "desktop/mainmenu/AppViewIcon.h"
#include "desktop/mainmenu/MainMenu.h"
#include "MainMenuDrag.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/taskbar/MainMenuBtn.h"
#include "desktop/taskbar/TaskbarBase.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "widget/window/BorvAppWindow.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "TestDesk.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/menu/BorvContextMenu.h"
#include "widget/panel/BorvFlowLayout.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {
constexpr int kWidth = 1280;
constexpr int kHeight = 700;
// The size of one menu cell. The tests compute their mouse positions from it, and iconLook()
// checks that the icons really have it.
constexpr int kAppWidth = 152;
constexpr int kAppHeight = 136;

// One primary client screen with its taskbar, signed in, its main menu filled and shown.
class Desk : public TestDesk<FakeMainDialog>
{
public:
    Desk() : TestDesk(QSize(kWidth, kHeight), QList<QRect>{QRect(0, 0, kWidth, kHeight)}, 40)
    {
        // The order matters: sign-in is announced first, then the menu is taken from its button,
        // and the click opens it. The events are processed so that the panel is laid out before
        // its sizes are read.
        taskbar->NotifySignInDone();
        button = taskbar->GetMainMenuBtn();
        menu = button->GetMainMenu();
        button->click();
        QCoreApplication::processEvents();
        // With animation on, icons could still be on their way when a test reads or hits their
        // positions. Setting the geometry by hand then places them at once.
        menu->GetFlowLayout()->SetAnimationDisabled(true);
        menu->GetFlowLayout()->setGeometry(QRect(QPoint(0, 0), menu->GetAppWall()->size()));
    }
    // The app types in the order of the icons, taken before and after a drag to see whether it
    // moved anything.
    QList<BORV_APP> Order() const
    {
        QList<BORV_APP> types;
        for (AppViewIcon *icon : menu->GetAppIcons()) {
            types << icon->GetAppType();
        }
        return types;
    }
    // A point of the panel at (x, y) of the scroll area.
    QPoint InScroll(int x, int y) const { return menu->GetScrollArea()->geometry().topLeft() + QPoint(x, y); }

    MainMenuBtn *button = nullptr;
    MainMenu *menu = nullptr;
};

// The width of a text in the caption's font.
int Advance(const TwoLineLabel &label, const QString &text)
{
    // Widths come from the label's own font, so the expected line breaks hold whatever font the
    // machine supplies.
    return label.GetFirstLine()->fontMetrics().horizontalAdvance(text);
}
}  // namespace

// The caption and icon image tests work on single widgets, and the column test on a static
// function. The others each build a fresh Desk, so a filter, a drag or a new icon order in one
// test can't reach the next.
class TestMainMenu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        // Qt needs the pointer type registered before it can carry it in queued signals.
        qRegisterMetaType<BorvAppWindow *>();
        // The store comes first, since the global information changed at the end of this function
        // is taken from it.
        GlobalStore::InitGlobalStore();
        TaskQueueMgr::CreateInstance();
        FileDownloadMgr::CreateInstance();
        GlobalStore::GetGlobalInfo()->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(1));
    }

    // ---- caption --------------------------------------------------------------------------

    // width: the line width as the advance of this text (+ extra pixels); "…" in an expected
    // line stands for the second line's elided form of the text after it.
    void captionWrapping_data()
    {
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("width");
        QTest::addColumn<int>("extra");
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");
        QTest::newRow("empty") << "" << "" << "Live View" << 0 << "" << "";
        QTest::newRow("blanks") << "" << " \t  \n " << "Live View" << 0 << "" << "";
        QTest::newRow("one line") << "" << "Live View" << "Live View" << 0 << "Live View" << "";
        // Five M wide: "MMMM" fits, but "MMMM MM" doesn't, so the break falls at the blank and the
        // rest goes to the second line whole.
        QTest::newRow("first word alone fits") << "" << "MMMM MM MM" << "MMMMM" << 0 << "MMMM" << "MM MM";
        QTest::newRow("runs of white space") << "" << "  MMMM \n\t MM  " << "MMMMM" << 0 << "MMMM" << "MM";
        // Ten M on a line five M wide: the hyphen needs room too, so four stay in front of it and
        // the other six go to the second line, which elides them.
        QTest::newRow("long word, hyphen") << "" << "MMMMMMMMMM" << "MMMMM" << 0 << "MMMM-" << "…MMMMMM";
        // The line holds three letters and a hyphen, but the break falls at the blank, so no
        // hyphen is added.
        QTest::newRow("break next to a blank") << "" << "MMM MMMMMMMMMMMM" << "MMM-" << 0 << "MMM"
                                               << "…MMMMMMMMMMMM";
        // Just a hyphen's width: no letter fits in front of it, so the first line is the bare
        // hyphen and the whole word moves down.
        QTest::newRow("nothing fits") << "" << "MMMM" << "-" << 0 << "-" << "…MMMM";
        // The width would hold both parts on one line, yet each div gets a line of its own.
        QTest::newRow("two divs") << "" << "<div>Front door</div><div>Camera 12</div>" << "Front door Camera 12" << 0
                                  << "Front door"
                                  << "Camera 12";
        QTest::newRow("div elided") << "" << "<div>MMMMMMMM</div><div>M</div>" << "MMMM" << 0 << "…MMMMMMMM" << "M";
        // One div or three are not the two-line form, so the lines of the previous text stay on
        // show.
        QTest::newRow("one div keeps") << "Live View" << "<div>Only</div>" << "Live View" << 0 << "Live View" << "";
        QTest::newRow("three divs keep") << "Live View" << "<div>a</div><div>b</div><div>c</div>" << "Live View" << 0
                                         << "Live View"
                                         << "";
    }
    void captionWrapping()
    {
        QFETCH(QString, previous);
        QFETCH(QString, text);
        QFETCH(QString, width);
        QFETCH(int, extra);
        QFETCH(QString, line1);
        QFETCH(QString, line2);
        TwoLineLabel label;
        // The height of 34 gives two lines of 17 pixels each.
        label.SetSize(Advance(label, width) + extra, 34);
        // Gives the rows that expect the old lines to be kept something to keep.
        label.SetText(previous);
        label.SetText(text);
        // Works out an elided line with the font and width of the label it is shown on, after
        // dropping the leading marker. Lines without the marker are compared as written.
        const auto expected = [&](QString line, QLabel *on) {
            if (line.startsWith(QStringLiteral("…"))) {
                line = on->fontMetrics().elidedText(line.mid(1), Qt::ElideRight, on->width());
            }
            return line;
        };
        QCOMPARE(label.GetFirstLine()->text(), expected(line1, label.GetFirstLine()));
        QCOMPARE(label.GetSecondLine()->text(), expected(line2, label.GetSecondLine()));
        // The text reads back as it was set, markup and blanks included, even in the rows where
        // the shown lines didn't change.
        QCOMPARE(label.GetText(), text);
    }

    // Sizing and styling lay the kept text out again.
    void captionRelaidAfterResize()
    {
        TwoLineLabel label;
        // Set before the label has been given a size, and not set again: both layouts below must
        // come from the kept text.
        label.SetText(QStringLiteral("Alpha Beta"));
        label.SetSize(Advance(label, QStringLiteral("Alpha Beta")), 34);
        QCOMPARE(label.GetFirstLine()->text(), QStringLiteral("Alpha Beta"));
        QCOMPARE(label.GetFirstLine()->height(), 17);
        // Now just the first word fits, so the second line, not needed before, takes "Beta".
        label.SetSize(Advance(label, QStringLiteral("Alpha")), 34);
        QCOMPARE(label.GetFirstLine()->text(), QStringLiteral("Alpha"));
        QCOMPARE(label.GetSecondLine()->text(), QStringLiteral("Beta"));
    }

    // A style sheet's font counts from the call on, whether the caption was polished before or
    // not: the text is measured again in it.
    void captionStyledFont_data()
    {
        QTest::addColumn<bool>("shownBefore");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QString>("line1");
        // The label's width is measured at 12 pixels, so at that size both words share a line; at
        // 20 pixels "Alpha Beta" is too wide and breaks after "Alpha".
        QTest::newRow("fresh, the measured size") << false << 12 << "Alpha Beta";
        QTest::newRow("fresh, larger") << false << 20 << "Alpha";
        QTest::newRow("shown, the measured size") << true << 12 << "Alpha Beta";
        QTest::newRow("shown, larger") << true << 20 << "Alpha";
    }
    void captionStyledFont()
    {
        QFETCH(bool, shownBefore);
        QFETCH(int, pixels);
        QFETCH(QString, line1);
        const QString text = QStringLiteral("Alpha Beta");
        QFont small;
        small.setPixelSize(12);
        TwoLineLabel label;
        if (shownBefore) {
            // The earlier font is smaller than both tested sizes. A layout still measured in it
            // would keep both words on one line and fail the larger row.
            label.SetStyleSheet(QStringLiteral("QLabel{font-size: 9px;}"));
            label.show();
            QVERIFY(QTest::qWaitForWindowExposed(&label));
        }
        // Two pixels of slack over the measured text, far less than the growth from 12 to 20
        // pixels.
        label.SetSize(QFontMetrics(small, &label).horizontalAdvance(text) + 2, 34);
        label.SetText(text);
        label.SetStyleSheet(QStringLiteral("QLabel{font-size: %1px;}").arg(pixels));
        // Read without letting the event loop run, so the new font must be in force when
        // SetStyleSheet() returns.
        QCOMPARE(label.GetFirstLine()->font().pixelSize(), pixels);
        QCOMPARE(label.GetSecondLine()->font().pixelSize(), pixels);
        QCOMPARE(label.GetFirstLine()->text(), line1);
    }

    // ---- icon image -------------------------------------------------------------------------

    void imageGeometry_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<bool>("framed");
        QTest::addColumn<QSize>("widget");
        QTest::addColumn<qreal>("dpr");
        QTest::addColumn<QRect>("picture");  // logical pixels
        // The frame takes one pixel on each side: 66 by 50 leaves 64 by 48 for the picture,
        // starting at (1, 1).
        QTest::newRow("framed") << QSize(640, 480) << true << QSize(66, 50) << 1.0 << QRect(1, 1, 64, 48);
        QTest::newRow("framed at 2") << QSize(640, 480) << true << QSize(66, 50) << 2.0 << QRect(1, 1, 64, 48);
        QTest::newRow("unframed fills") << QSize(640, 480) << false << QSize(64, 48) << 1.0 << QRect(0, 0, 64, 48);
        QTest::newRow("unframed at 2") << QSize(640, 480) << false << QSize(64, 48) << 2.0 << QRect(0, 0, 64, 48);
        // The picture keeps its 4:3 shape: at 64 wide it is 48 high, which leaves 16 pixels, 8
        // above and 8 below. The next row is the same turned on its side.
        QTest::newRow("letterboxed") << QSize(640, 480) << false << QSize(64, 64) << 1.0 << QRect(0, 8, 64, 48);
        QTest::newRow("pillarboxed at 2") << QSize(480, 640) << false << QSize(64, 64) << 2.0 << QRect(8, 0, 48, 64);
    }
    void imageGeometry()
    {
        QFETCH(QSize, source);
        QFETCH(bool, framed);
        QFETCH(QSize, widget);
        QFETCH(qreal, dpr);
        QFETCH(QRect, picture);
        // A plain red source and a blue frame let single pixels tell which part was drawn where.
        QImage image(source, QImage::Format_ARGB32);
        image.fill(Qt::red);
        const QColor frame(Qt::blue);
        const QImage drawn = AppIconImage::Render(image, framed, widget, dpr, 1, Qt::green, frame);
        // The image is sized in device pixels: a 66 by 50 widget at ratio 2 gives 132 by 100.
        QCOMPARE(drawn.size(), widget * dpr);
        QCOMPARE(drawn.devicePixelRatio(), dpr);
        // Takes logical coordinates and reads the matching device pixel; at ratio 2, x = 65 reads
        // column 130.
        const auto at = [&](int x, int y) { return drawn.pixelColor(int(x * dpr), int(y * dpr)); };
        QCOMPARE(at(picture.left(), picture.top()), QColor(Qt::red));
        // QRect's right() and bottom() are the last pixels inside, so this is the picture's far
        // corner and one more step lands on the frame.
        QCOMPARE(at(picture.right(), picture.bottom()), QColor(Qt::red));
        QCOMPARE(at(picture.center().x(), picture.center().y()), QColor(Qt::red));
        if (framed) {
            // A one-pixel frame around the picture.
            QCOMPARE(at(picture.left() - 1, picture.top() - 1), frame);
            QCOMPARE(at(picture.right() + 1, picture.bottom() + 1), frame);
            QCOMPARE(at(picture.center().x(), picture.bottom() + 1), frame);
        } else if (picture.top() > 0) {
            // The bands beside a picture that doesn't fill the widget must stay transparent. Here
            // the top left corner lies in the upper band; below, the point lies in the left one.
            QCOMPARE(drawn.pixelColor(0, 0).alpha(), 0);
        } else if (picture.left() > 0) {
            QCOMPARE(drawn.pixelColor(0, int(10 * dpr)).alpha(), 0);
        }
    }

    // An image of exactly the drawn size, unframed, is used as it is; no image means none.
    void imageUsedUnchanged()
    {
        QImage image(64, 48, QImage::Format_ARGB32);
        image.fill(Qt::red);
        // Equal cache keys mean the very same pixel data came back; a redrawn image would have a
        // key of its own.
        QCOMPARE(AppIconImage::Render(image, false, QSize(64, 48), 1.0, 1, Qt::green, Qt::blue).cacheKey(),
                 image.cacheKey());
        QVERIFY(AppIconImage::Render(QImage(), true, QSize(64, 48), 1.0, 1, Qt::green, Qt::blue).isNull());
        AppIconImage widget;
        widget.resize(64, 48);
        // Shown first, because Qt holds back the resize events of a hidden widget until it is
        // shown.
        widget.show();
        widget.SetCustomImage(image, true);
        QVERIFY(widget.HasCustomImage());
        widget.resize(66, 50);
        // The size follows the widget, so the image is rendered again on a resize and not just
        // once when it is set.
        QCOMPARE(widget.GetCustomImage().size(), QSize(66, 50));
        widget.SetCustomImage(QImage(), false);
        QVERIFY(!widget.HasCustomImage());
        QVERIFY(widget.GetCustomImage().isNull());
    }

    // The app's picture paints as a style-sheet border image of the same path does, stretched to
    // the widget; every icon of a path shares one read of it; a custom image is drawn instead.
    void picturePainting_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("drawn");
        // The last column says whether any pixel may be painted at all; a missing or unreadable
        // picture must leave the widget blank instead of failing.
        QTest::newRow("menu picture")
            << BorvAppFactory::GetAppIconPath(APP_LIVEVIEW, 72) << QSize(72, 72) << true;
        QTest::newRow("desktop picture")
            << BorvAppFactory::GetAppIconPath(APP_CAMERA, 64) << QSize(64, 64) << true;
        QTest::newRow("stretched") << BorvAppFactory::GetAppIconPath(APP_TIMELINE, 64) << QSize(90, 50)
                                   << true;
        QTest::newRow("no picture") << QString() << QSize(72, 72) << false;
        QTest::newRow("unreadable") << QStringLiteral(":/no/such/picture.png") << QSize(72, 72) << false;
    }
    void picturePainting()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QFETCH(bool, drawn);
        AppIconImage painted;
        painted.resize(size);
        painted.SetPicture(path);
        AppIconImage styled;
        styled.resize(size);
        // The reference: the same class and size, but drawn by Qt's own style sheet code, so the
        // two shots have to match pixel for pixel.
        styled.setStyleSheet(
            QStringLiteral("QWidget{border-image:url(%1); background: transparent;}").arg(path));
        // Drawn on a transparent image without the window background: only what the widget paints.
        const auto shot = [&](QWidget &widget) {
            QImage image(size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            return image;
        };
        const QImage image = shot(painted);
        QCOMPARE(image, shot(styled));
        // Two blank images would also be equal, so this looks for one pixel that isn't transparent
        // and stops at the first. It catches a picture that neither widget managed to load.
        bool opaque = false;
        for (int y = 0; y < image.height() && !opaque; ++y) {
            for (int x = 0; x < image.width() && !opaque; ++x) {
                opaque = qAlpha(image.pixel(x, y)) > 0;
            }
        }
        QCOMPARE(opaque, drawn);
        QCOMPARE(painted.GetPicturePath(), path);

        AppIconImage other;
        other.SetPicture(path);
        // A second widget with the same path must hold the same pixel data, not another read of
        // it. Without a picture both keys are those of a null image and match too.
        QCOMPARE(other.GetPicture().cacheKey(), painted.GetPicture().cacheKey());

        QImage custom(size, QImage::Format_ARGB32);
        custom.fill(Qt::red);
        // Tried in all rows, so a custom image must also show where there is no picture to
        // replace.
        painted.SetCustomImage(custom, false);
        QCOMPARE(shot(painted).pixelColor(size.width() / 2, size.height() / 2), QColor(Qt::red));
    }

    // ---- columns, cells, indices -------------------------------------------------------------

    void columnsByWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("1920: at most 8") << 1920 << 8;
        // Even with 100 pixels free on both sides, the remaining 800 would hold five cells of 152,
        // yet four are expected. The counts in these rows are all even.
        QTest::newRow("1000: margin 100") << 1000 << 4;
        QTest::newRow("600: margin never below 80") << 600 << 2;
        QTest::newRow("3000: capped") << 3000 << 8;
        QTest::newRow("300: none") << 300 << 0;
        QTest::newRow("1280") << 1280 << 6;
    }
    void columnsByWidth()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        // A static function of two widths, so no Desk is needed and widths beyond the test screen
        // can be tried.
        QCOMPARE(MainMenu::ColumnsForWidth(width, kAppWidth), columns);
    }

    void cellIndex_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("index");
        // Indices count layout items, and two header items come before the cells: index = row * 6
        // + column + 2. Row 2, column 5 gives 12 + 5 + 2 = 19.
        QTest::newRow("first cell") << QPoint(0, 0) << 2;
        QTest::newRow("second column") << QPoint(kAppWidth, 0) << 3;
        QTest::newRow("last pixel of the first cell") << QPoint(kAppWidth - 1, kAppHeight - 1) << 2;
        QTest::newRow("second row") << QPoint(0, kAppHeight) << 8;
        QTest::newRow("row 2, column 5") << QPoint(5 * kAppWidth + 1, 2 * kAppHeight + 1) << 12 + 5 + 2;
    }
    void cellIndex()
    {
        QFETCH(QPoint, at);
        QFETCH(int, index);
        Desk desk;
        // The expected indices assume six columns, so this is checked first; otherwise a changed
        // column count would show up as puzzling index errors.
        QCOMPARE(desk.menu->GetScrollArea()->width(), 6 * kAppWidth);
        QCOMPARE(desk.menu->GetAppIconIdx(desk.InScroll(at.x(), at.y())), index);
    }

    // Filtering matches any part of the translated name, in any case; the header changes; the
    // same text again changes nothing; visible cells map to layout indices past hidden icons.
    void filterAndVisibleIndices()
    {
        Desk desk;
        MainMenu *menu = desk.menu;
        QVERIFY(menu->GetSearchResultLabel()->isHidden());
        QVERIFY(!menu->GetHeaderSpacer()->isHidden());
        // Given in capitals to show that the text is stored and matched in lower case.
        menu->Filter(QStringLiteral("VIEW"));
        QCOMPARE(menu->GetFilterText(), QStringLiteral("view"));
        QVERIFY(!menu->GetSearchResultLabel()->isHidden());
        QVERIFY(menu->GetHeaderSpacer()->isHidden());
        QList<int> shown;
        const QList<AppViewIcon *> icons = menu->GetAppIcons();
        for (int i = 0; i < icons.size(); ++i) {
            // The expected matches are worked out here from the string table, independently of
            // what the menu has hidden.
            const bool match = StrTable::LoadStr(icons[i]->GetStringId()).toLower().contains(QStringLiteral("view"));
            QCOMPARE(!icons[i]->isHidden(), match);
            if (match) {
                // Icon positions start at 0, layout indices behind the header items. If icons 0
                // and 3 matched, this list would be 2 and 5, and visible index 3 would have to
                // convert to 5.
                shown << i + MainMenu::kHeaderItems;
            }
        }
        // At least one icon must match and one must not, or the checks around this would prove
        // nothing.
        QVERIFY(!shown.isEmpty());
        QVERIFY(icons.size() > shown.size());
        for (int v = 0; v < shown.size(); ++v) {
            QCOMPARE(menu->ConvertVisibleIconIndexToAllIndex(v + MainMenu::kHeaderItems), shown[v]);
        }
        // One past the last visible icon converts to the end of the layout, not to the hidden icon
        // that follows.
        QCOMPARE(menu->ConvertVisibleIconIndexToAllIndex(shown.size() + 2), menu->GetFlowLayout()->count());
        // The same text again leaves the icons as they are.
        icons[shown.first() - 2]->hide();
        menu->Filter(QStringLiteral("View"));
        QVERIFY(icons[shown.first() - 2]->isHidden());
        menu->Filter(QString());
        for (AppViewIcon *icon : icons) {
            QVERIFY(!icon->isHidden());
        }
        QVERIFY(menu->GetSearchResultLabel()->isHidden());
        // With nothing hidden, visible and layout indices are the same.
        QCOMPARE(menu->ConvertVisibleIconIndexToAllIndex(5), 5);
    }

    void addToDesktopRegion()
    {
        Desk desk;
        MainMenu *menu = desk.menu;
        const int count = menu->GetAppIcons().size() + 1;  // the spacer counts as a cell
        // Divides by six columns and rounds up: 14 cells give 19 / 6 = 3 rows, 12 cells give 2.
        const int rows = (count + 5) / 6;
        QVERIFY(menu->IsAddToDesktopRegion(QPoint(1, 1)));  // beside the scroll area
        QVERIFY(!menu->IsAddToDesktopRegion(desk.InScroll(10, 10)));
        // The spot is in the row below the last one. If that lies beneath the visible scroll area
        // there is nothing to test, and the second condition lets the check pass.
        QVERIFY(menu->IsAddToDesktopRegion(desk.InScroll(10, rows * kAppHeight + 10)) ||
                rows * kAppHeight + 10 >= menu->GetScrollArea()->height());
        // The cell's number gives its place: number 13 is column 1 of row 2. An occupied cell
        // never belongs to the region.
        const int lastCell = count - 1;
        QCOMPARE(menu->IsAddToDesktopRegion(desk.InScroll((lastCell % 6) * kAppWidth + 5, (lastCell / 6) * kAppHeight + 5)),
                 false);
        // A last row that isn't full has a free cell in column 5, and free cells count as desktop.
        // A full row has none, so the check is left out.
        if (count % 6 != 0) {
            QVERIFY(menu->IsAddToDesktopRegion(desk.InScroll(5 * kAppWidth + 5, (rows - 1) * kAppHeight + 5)));
        }
    }

    // ---- dragging inside the panel --------------------------------------------------------------

    // from/to: icon positions in the first row; side 0 left half, 1 right half.
    void reorderTargets_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("onto");
        QTest::addColumn<int>("side");
        QTest::addColumn<QList<int>>("order");  // the first five icons afterwards
        // The half of the target icon decides the side: dropped on the right half of icon 2, icon
        // 0 lands behind it, and on the left half in front of it.
        QTest::newRow("forward, right half") << 0 << 2 << 1 << QList<int>{1, 2, 0, 3, 4};
        QTest::newRow("forward, left half") << 0 << 2 << 0 << QList<int>{1, 0, 2, 3, 4};
        // Moving backward follows the same rule: icon 3 goes in front of icon 1 from its left half
        // and behind it from its right half.
        QTest::newRow("backward, left half") << 3 << 1 << 0 << QList<int>{0, 3, 1, 2, 4};
        QTest::newRow("backward, right half") << 3 << 1 << 1 << QList<int>{0, 1, 3, 2, 4};
        QTest::newRow("onto itself") << 2 << 2 << 0 << QList<int>{0, 1, 2, 3, 4};
    }
    void reorderTargets()
    {
        QFETCH(int, from);
        QFETCH(int, onto);
        QFETCH(int, side);
        QFETCH(QList<int>, order);
        Desk desk;
        const QList<BORV_APP> before = desk.Order();
        QVERIFY(before.size() >= 6);
        // The icons' row lies 60 pixels down (the header); the cell rows start at the top.
        const QPoint at = desk.InScroll(onto * kAppWidth + (side ? 3 * kAppWidth / 4 : kAppWidth / 4), 100);
        DragInMenu(desk.menu, desk.menu->GetAppIcons()[from], at);
        QList<BORV_APP> expected;
        for (int i : order) {
            expected << before[i];
        }
        QCOMPARE(desk.Order().mid(0, 5), expected);
        // The drop must also end the drag's own state: no index remembered, no icon left dimmed
        // and no caption left hidden.
        QCOMPARE(desk.menu->GetDragIndex(), -1);
        for (AppViewIcon *icon : desk.menu->GetAppIcons()) {
            QVERIFY(!icon->IsOpacityEffectEnabled());
            QVERIFY(icon->GetCaption()->isVisible());
        }
    }

    // While a filter is active a drag never changes the order.
    void noReorderWhileFiltered()
    {
        Desk desk;
        desk.menu->Filter(QStringLiteral("e"));
        const QList<BORV_APP> before = desk.Order();
        QList<AppViewIcon *> visible;
        for (AppViewIcon *icon : desk.menu->GetAppIcons()) {
            if (!icon->isHidden()) {
                visible << icon;
            }
        }
        // The drop below aims at the third cell, so at least three icons have to pass the filter.
        QVERIFY(visible.size() >= 3);
        // The same move as the first reorder row, the first icon onto the right half of the third,
        // which changes the order when no filter is set.
        DragInMenu(desk.menu, visible[0], desk.InScroll(2 * kAppWidth + 3 * kAppWidth / 4, 100));
        QCOMPARE(desk.Order(), before);
    }

    // Over the add-to-desktop region the icons dim and the panel starts to hide; back over the
    // wall they light up again.
    void dimmingOverDesktopRegion()
    {
        Desk desk;
        MainMenu *menu = desk.menu;
        QMimeData data;
        // The format name marks a drag that started in the main menu; the data itself can be
        // empty. The events are built by hand and sent straight to the menu, so no real drag has
        // to run.
        data.setData(QStringLiteral("DragShortcutFromMainMenu"), QByteArray());
        QDragEnterEvent enter(desk.InScroll(10, 10), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(menu, &enter);
        QVERIFY(enter.isAccepted());
        // (1, 1) lies beside the scroll area, a point that addToDesktopRegion() shows to be in the
        // region.
        QDragMoveEvent out(QPoint(1, 1), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(menu, &out);
        QVERIFY(menu->IsHideTimerActive());
        QVERIFY(menu->GetAppIcons().first()->IsOpacityEffectEnabled());
        QDragMoveEvent in(desk.InScroll(10, 10), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(menu, &in);
        // Coming back has to stop the pending hide, or the panel would vanish under a drag that is
        // over it again.
        QVERIFY(!menu->IsHideTimerActive());
        QVERIFY(menu->IsDragMoveTimerActive());
        QVERIFY(!menu->GetAppIcons().first()->IsOpacityEffectEnabled());
        // No drop or leave event ended this drag, so its state is cleared by hand before the next
        // one enters.
        menu->SlotClearDragInfo();
        // Other drags are ignored.
        QMimeData other;
        other.setData(QStringLiteral("DragShortcutFromUnknown"), QByteArray());
        QDragEnterEvent foreign(desk.InScroll(10, 10), Qt::MoveAction, &other, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(menu, &foreign);
        QVERIFY(!foreign.isAccepted());
    }

    // ---- context menu, click ------------------------------------------------------------------

    void contextMenuEntries()
    {
        Desk desk;
        MainMenu *menu = desk.menu;
        QVERIFY(!menu->IsFocusStandaloneApp());
        BorvContextMenu *context = menu->GetContextMenu();
        // Asking again gives the same menu, so the pointer can be used throughout the loop.
        QCOMPARE(menu->GetContextMenu(), context);
        for (AppViewIcon *icon : menu->GetAppIcons()) {
            menu->SlotAppIconRightClicked(icon, QPoint(5, 5));
            // The answer depends on the icon clicked last, so it is compared after each right
            // click and not once at the end.
            QCOMPARE(menu->IsFocusStandaloneApp(), AppUtils::IsAllowStandaloneType(icon->GetAppType()));
            // Closed before the next icon's turn, so that each right click starts with no menu
            // open.
            context->SetVisible(false);
        }
    }

    // A click on an icon closes the panel.
    void clickClosesPanel()
    {
        Desk desk;
        QVERIFY(desk.menu->isVisible());
        QTest::mouseClick(desk.menu->GetAppIcons().first(), Qt::LeftButton);
        // The panel may close a little after the click, so this waits for it; the button must by
        // then have lost its checked state as well.
        QTRY_VERIFY(!desk.menu->isVisible());
        QVERIFY(!desk.button->isChecked());
    }

    void iconLook()
    {
        Desk desk;
        AppViewIcon *icon = desk.menu->GetAppIcons().first();
        QCOMPARE(icon->size(), QSize(kAppWidth, kAppHeight));
        QCOMPARE(icon->GetMimeType(), QStringLiteral("DragShortcutFromMainMenu"));
        // The menu uses the 72 pixel picture of the app.
        QCOMPARE(icon->GetIconPath(), BorvAppFactory::GetAppIconPath(icon->GetAppType(), 72));
        QCOMPARE(icon->GetCaption()->width(), kAppWidth);
        QCOMPARE(icon->GetCaption()->GetFirstLine()->height(), 17);
        // The caption returns the full translated name, even where its two lines show it broken or
        // elided.
        QCOMPARE(icon->GetCaption()->GetText(), StrTable::LoadStr(icon->GetStringId()));
    }
};

QTEST_MAIN(TestMainMenu)
#include "tst_MainMenu.moc"
