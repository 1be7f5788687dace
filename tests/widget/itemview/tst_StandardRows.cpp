// Row buttons (hover, press and click per row, across rows and model changes, hidden rows,
// heights of the three kinds) and the standard list row: title line with status, icon box,
// expand button and row item, play button, and the standard delegate's row heights collapsed
// and expanded on a list view.

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QtTest>

#include "skin/Skin.h"
#include "tests/common/KitTestEnv.h"
#include "widget/itemview/BorvListViewRowSource.h"
#include "widget/itemview/ItemViewElementMargins.h"
#include "widget/itemview/ItemViewHorizontalLayout.h"
#include "widget/itemview/ItemViewImageButton.h"
#include "widget/itemview/ItemViewStackLayout.h"
#include "widget/itemview/ItemViewTextFnButton.h"
#include "widget/itemview/ItemViewVerticalLayout.h"
#include "widget/itemview/ListItemPlayButton.h"
#include "widget/itemview/ListItemPlaySignal.h"
#include "widget/itemview/ListPlayButtonDecorator.h"
#include "widget/itemview/ListViewItem.h"
#include "widget/itemview/ListViewItemExpandButton.h"
#include "widget/itemview/ListViewItemIcon.h"
#include "widget/itemview/ListViewTitle.h"
#include "widget/itemview/StandardListViewDelegate.h"
#include "widget/itemview/StandardListViewDelegateBuilder.h"
#include "widget/itemview/BorvListView.h"

namespace {

// A button with a fixed 20x20 trigger in the middle of its area.
class SquareButton : public ItemViewButton
{
public:
    explicit SquareButton(ItemViewElement *parent) : ItemViewButton(parent, QSize(20, 20)) {}
    // Draws nothing, as the tests that use this button look at its states and signals.
    void Paint(QPainter *, const QStyleOptionViewItem &, const QRect &, const QModelIndex &) const override {}
};

// The local position stays (0, 0) because elements take their position from the separate pos
// argument of MouseEvent. A move carries no held button, even when a test sends it between a press
// and a release.
QMouseEvent Mouse(QEvent::Type type, Qt::MouseButton button, QPoint global)
{
    return QMouseEvent(type, QPointF(0, 0), QPointF(global), QPointF(global), button,
                       type == QEvent::MouseMove ? Qt::NoButton : button, Qt::NoModifier);
}

// The area is 40x40: (20, 20) is inside the trigger, (2, 2) outside.
const QSize kArea(40, 40);
const QPoint kIn(20, 20);
const QPoint kOut(2, 2);

// Gives a text element even for an empty string, so a getter built on it never returns null. The
// other arguments are fixed, which leaves the text and the application font to make sizes differ.
TextElementPtr Run(const QString &text)
{
    return TextElementPtr::create(text, 12, QColor(), QFont::Normal, false);
}

// Rows named by their display text; "lines" key-value lines in the expand area.
class TestRows : public BorvListViewRowSource
{
public:
    // With lines at 0 the rows get no expand area and no expand button. An empty longValue makes
    // each value the short word "Value", which keeps a key-value line one text line high.
    explicit TestRows(int lines, QString longValue = QString())
        : m_lines(lines), m_longValue(std::move(longValue))
    {
    }
    // The id is the display text, so two rows of the same name share one expanded state; Fixture
    // therefore uses three different names.
    QString Id(const QModelIndex &index) const override { return index.data().toString(); }
    QPixmap Icon(const QModelIndex &) const override
    {
        QPixmap pixmap(128, 64);
        pixmap.fill(Qt::darkGray);
        return pixmap;
    }
    QColor IconBackgroundColor(const QModelIndex &) const override { return QColor(); }
    QColor IconBorderColor(const QModelIndex &) const override { return QColor(Qt::black); }
    TextElementPtr Title(const QModelIndex &index) const override { return Run(index.data().toString()); }
    TextElementPtr TitleStatus(const QModelIndex &) const override { return Run(QStringLiteral("Online")); }
    TextElementPtr Desc(const QModelIndex &) const override { return Run(QStringLiteral("192.168.1.20")); }
    // This count sets the height of an expanded row: 2 lines give 68 + 2 x 26 + 20 = 140.
    int ExpListTextItemCount() const override { return m_lines; }
    TextElementPtr ExpListKeyText(const QModelIndex &, int line) const override
    {
        return Run(QStringLiteral("Key %1").arg(line));
    }
    // Every line gets the same value, whatever its number; a long one has to wrap when the view is
    // narrow.
    TextElementPtr ExpListValueText(const QModelIndex &, int) const override
    {
        return Run(m_longValue.isEmpty() ? QStringLiteral("Value") : m_longValue);
    }

private:
    int m_lines;
    QString m_longValue;
};

// A fixed-height element that remembers where the last mouse event reached it.
class Probe : public ItemViewElement
{
public:
    explicit Probe(int height) : ItemViewElement(nullptr), m_height(height) {}
    int HeightForWidth(const QModelIndex &, int) const override { return m_height; }
    void Paint(QPainter *, const QStyleOptionViewItem &, const QRect &, const QModelIndex &) const override {}
    // Keeps the position as the parent passed it, which is relative to the probe's own area. The
    // event ends here and is not handed to the base class.
    void MouseEvent(QMouseEvent *, const QSize &, const QPoint &pos, const QModelIndex &) override
    {
        reached = pos;
    }
    // (-1, -1) stands for "no event came", a position no test sends.
    QPoint reached{-1, -1};

private:
    int m_height;
};

// A builder whose rows have no right column.
class NoRightColumnBuilder : public StandardListViewDelegateBuilder
{
public:
    // A null element leaves the column out of the basic area altogether, and the left column takes
    // its width; see columnsOfTheBasicArea.
    ItemViewElement *CreateRightTitle(ItemViewElement *) const override { return nullptr; }
    ItemViewElement *CreateRightDesc(ItemViewElement *) const override { return nullptr; }
};

// Finds the row item anywhere below the delegate's root element, then looks for the layout among
// its direct children alone, so that a horizontal layout nested deeper is not taken for the basic
// area. Gives null when the tree has no row item.
ItemViewHorizontalLayout *BasicArea(StandardListViewDelegate *delegate)
{
    auto *item = delegate->GetViewElement()->findChild<ListViewItem *>();
    return item ? item->findChild<ItemViewHorizontalLayout *>(QString(), Qt::FindDirectChildrenOnly)
                : nullptr;
}

}  // namespace

// QtTest calls each private slot as a test of its own. A slot ending in _data fills a table first,
// and the slot of the same name without the ending then runs once for each row of it. The tests
// build their own models and elements; the image folder is the one member they share.
class TestStandardRows : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the other slots. If a check fails here QtTest runs none of them, so the
    // tests can count on the environment and on a writable image folder.
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv(false));
        QVERIFY(m_images.isValid());
    }

    // Row buttons ----------------------------------------------------------------------------

    void pressAndReleaseOnTheSameRowClicks()
    {
        QStandardItemModel model(3, 1);
        SquareButton button(nullptr);
        button.SetButtonIdentity(QStringLiteral("edit"));
        QSignalSpy clicked(&button, &ItemViewButton::SigClicked);
        QSignalSpy update(&button, &ItemViewElement::SigUpdate);
        QSignalSpy cursor(&button, &ItemViewElement::SigCursor);
        const QModelIndex row = model.index(1, 0);
        QMouseEvent press = Mouse(QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 5));
        button.MouseEvent(&press, kArea, kIn, row);
        QCOMPARE(button.GetStatus(row), ItemViewButton::BUTTON_PRESSED);
        // The state belongs to a row, not to the button: one button element serves all rows of the
        // list.
        QCOMPARE(button.GetStatus(model.index(0, 0)), ItemViewButton::BUTTON_NORMAL);
        QMouseEvent release = Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(5, 5));
        button.MouseEvent(&release, kArea, kIn, row);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked[0][0].toModelIndex(), row);
        QCOMPARE(clicked[0][1].toString(), QStringLiteral("edit"));
        QCOMPARE(button.GetStatus(row), ItemViewButton::BUTTON_HOVER);
        QCOMPARE(update.count(), 2);  // normal -> pressed -> hover
        QCOMPARE(cursor.last()[0].toInt(), 3);
    }

    void pressedRowAcrossMovesAndRows_data()
    {
        QTest::addColumn<int>("releaseRow");
        QTest::addColumn<bool>("releaseInside");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("statusAfter");  // of the pressed row
        // statusAfter is the button state as a number: 0 normal, 1 hover, 2 pressed. The press is
        // always on row 1, so releaseRow 2 is the case of another row.
        QTest::newRow("released outside: still pressed, no click") << 1 << false << 0 << 2;
        QTest::newRow("released on another row: cleared, no click") << 2 << true << 0 << 0;
        QTest::newRow("released inside the same row") << 1 << true << 1 << 1;
    }
    void pressedRowAcrossMovesAndRows()
    {
        QFETCH(int, releaseRow);
        QFETCH(bool, releaseInside);
        QFETCH(int, clicks);
        QFETCH(int, statusAfter);
        QStandardItemModel model(3, 1);
        SquareButton button(nullptr);
        QSignalSpy clicked(&button, &ItemViewButton::SigClicked);
        QMouseEvent press = Mouse(QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 5));
        button.MouseEvent(&press, kArea, kIn, model.index(1, 0));
        QMouseEvent move = Mouse(QEvent::MouseMove, Qt::NoButton, QPoint(5, 5));
        // Moving out of the trigger does not end the press: the row stays pressed until a release
        // inside a trigger or another event clears it.
        button.MouseEvent(&move, kArea, kOut, model.index(1, 0));
        QCOMPARE(button.GetStatus(model.index(1, 0)), ItemViewButton::BUTTON_PRESSED);
        QMouseEvent release = Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(5, 5));
        // The status is read from row 1 even when the release went to row 2, since the question is
        // what becomes of the row that was pressed.
        button.MouseEvent(&release, kArea, releaseInside ? kIn : kOut, model.index(releaseRow, 0));
        QCOMPARE(clicked.count(), clicks);
        QCOMPARE(int(button.GetStatus(model.index(1, 0))), statusAfter);
    }

    // The hover has to be tied to the row itself and not to its number. With a bare row number
    // kept, the insert at the top would leave the hover on row 1, which is "a" by then.
    void stateFollowsRowsThroughModelChanges()
    {
        QStandardItemModel model;
        for (const char *name : {"a", "b", "c"}) {
            model.appendRow(new QStandardItem(QString::fromLatin1(name)));
        }
        SquareButton button(nullptr);
        QMouseEvent move = Mouse(QEvent::MouseMove, Qt::NoButton, QPoint(5, 5));
        button.MouseEvent(&move, kArea, kIn, model.index(1, 0));
        model.insertRow(0, new QStandardItem(QStringLiteral("new")));
        // "b" moved to row 2 and is still hovered there; row 1 is now "a".
        QCOMPARE(button.GetStatus(model.index(2, 0)), ItemViewButton::BUTTON_HOVER);
        QCOMPARE(button.GetStatus(model.index(1, 0)), ItemViewButton::BUTTON_NORMAL);
        // Takes out the hovered row "b", and "c" slides into row 2. The loop checks that no
        // remaining row inherits the hover, "c" in the removed row's place least of all.
        model.removeRow(2);
        for (int row = 0; row < model.rowCount(); ++row) {
            QCOMPARE(button.GetStatus(model.index(row, 0)), ItemViewButton::BUTTON_NORMAL);
        }
    }

    void leavingClearsAndRepaints()
    {
        QStandardItemModel model(3, 1);
        ItemViewVerticalLayout root(nullptr);
        auto *button = new SquareButton(nullptr);
        // From here the button's signals also come out of the root, which is where the two spies
        // listen.
        root.AddElement(button);
        QSignalSpy update(&root, &ItemViewElement::SigUpdate);
        QSignalSpy cursor(&root, &ItemViewElement::SigCursor);
        QMouseEvent press = Mouse(QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 5));
        // Sent straight to the button with its own area and position, so the root's layout plays
        // no part in the press.
        button->MouseEvent(&press, kArea, kIn, model.index(0, 0));
        // Drops the repaint the press itself asked for, so that the count below holds just those
        // of the leave.
        update.clear();
        QEvent leave(QEvent::Leave);
        // The leave goes in at the root, as a view would send it, and has to travel down the tree
        // to the button. It comes without an index, so the button itself must know which rows to
        // clear.
        root.QEventFromView(&leave);
        QCOMPARE(button->GetStatus(model.index(0, 0)), ItemViewButton::BUTTON_NORMAL);
        QCOMPARE(update.count(), 2);  // the pressed row, then the hovered row (the same one)
        QCOMPARE(cursor.last()[0].toInt(), 0);
    }

    void hiddenRowsIgnoreEverything()
    {
        QStandardItemModel model(2, 1);
        SquareButton button(nullptr);
        // Row 1 is the hidden one. A button not shown on a row must not take a click there, nor
        // change the cursor or ask for a repaint.
        button.SetVisiblePredicate([](const QModelIndex &index) { return index.row() != 1; });
        QSignalSpy clicked(&button, &ItemViewButton::SigClicked);
        QSignalSpy cursor(&button, &ItemViewElement::SigCursor);
        QSignalSpy update(&button, &ItemViewElement::SigUpdate);
        QMouseEvent press = Mouse(QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 5));
        QMouseEvent release = Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(5, 5));
        button.MouseEvent(&press, kArea, kIn, model.index(1, 0));
        button.MouseEvent(&release, kArea, kIn, model.index(1, 0));
        // Counts cannot be negative, so a sum of 0 means that none of the three signals came.
        QCOMPARE(clicked.count() + cursor.count() + update.count(), 0);
        QCOMPARE(button.GetStatus(model.index(1, 0)), ItemViewButton::BUTTON_NORMAL);
    }

    void textFunctionButton()
    {
        // With no getter at all the button asks for no height, yet its trigger is the whole area
        // it is given. The play button test relies on this for its inner button.
        ItemViewTextFnButton none(nullptr, TextGetter());
        QCOMPARE(none.HeightForWidth(QModelIndex(), 100), 0);
        QCOMPARE(none.GetTriggerRect(QSize(80, 30), QModelIndex()), QRect(0, 0, 80, 30));
        auto run = Run(QStringLiteral("Edit"));
        ItemViewTextFnButton button(nullptr, [run](const QModelIndex &) { return run; });
        // With a text the trigger shrinks to the size of that text at the top left of the area, so
        // a click in the empty space to its right does nothing.
        QCOMPARE(button.HeightForWidth(QModelIndex(), 100), run->Height());
        QCOMPARE(button.GetTriggerRect(QSize(80, 30), QModelIndex()),
                 QRect(0, 0, run->Width(), run->Height()));
    }

    void imageButtonHeight_data()
    {
        QTest::addColumn<int>("imageHeight");
        QTest::addColumn<int>("height");
        // The height is the greater of the button's 48 and the image's own: an image of 40 gives
        // 48, one of 60 gives 60.
        QTest::newRow("image lower than the button") << 40 << 48;
        QTest::newRow("image higher than the button") << 60 << 60;
    }
    void imageButtonHeight()
    {
        QFETCH(int, imageHeight);
        QFETCH(int, height);
        // The height is part of the file name, so the two table rows write and load different
        // files.
        const QString pattern = Image(QStringLiteral("h%1").arg(imageHeight), QSize(20, imageHeight));
        ItemViewImageButton button(nullptr, QSize(36, 48), pattern);
        QCOMPARE(button.HeightForWidth(QModelIndex(), 100), height);
    }

    void stateWords()
    {
        // The map replaces the word of the states it names and leaves the others with their
        // default words. The pattern needs no real file, as the test asks for the words and loads
        // no image.
        ItemViewImageButton button(nullptr, QSize(10, 10), QStringLiteral("x_%1.png"),
                                   {{ItemViewButton::BUTTON_PRESSED, QStringLiteral("down")}});
        QCOMPARE(button.GetPostFix(ItemViewButton::BUTTON_NORMAL), QStringLiteral("normal"));
        QCOMPARE(button.GetPostFix(ItemViewButton::BUTTON_HOVER), QStringLiteral("hover"));
        QCOMPARE(button.GetPostFix(ItemViewButton::BUTTON_PRESSED), QStringLiteral("down"));
    }

    // Standard row elements ------------------------------------------------------------------

    void titleLayout_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("status");
        QTest::newRow("short title with a status") << "Lobby"
                                                   << "Online";
        // Sixty wide letters are far beyond the title's room, whatever the font, so this row takes
        // the branch for the shortened title.
        QTest::newRow("long title with a status") << QString(60, QChar('W')) << "Online";
        QTest::newRow("title without status") << "Lobby"
                                              << "";
    }
    // The pieces come in reading order: title, separator, then the status in one or more pieces.
    // They are laid out from the rectangle's top left; its height is given as 0, as the lines
    // decide the height.
    void titleLayout()
    {
        QFETCH(QString, title);
        QFETCH(QString, status);
        auto titleRun = Run(title);
        ListViewTitle line(
            nullptr, [titleRun](const QModelIndex &) { return titleRun; },
            [status](const QModelIndex &) { return Run(status); }, 22);
        const TextElement::Pieces pieces = line.GetTitleLayout(QModelIndex(), QRect(0, 0, 300, 0));
        // The title may take 0.7 of the line unless SetTitleRatio says otherwise: 300 x 0.7 = 210.
        const int room = 210;
        // An empty status drops the separator too, which leaves the title alone; its piece spans
        // the full room and not just the width of "Lobby".
        if (status.isEmpty()) {
            QCOMPARE(pieces.size(), 1);
            QCOMPARE(pieces[0].first, QRect(0, 0, room, 22));
            return;
        }
        QCOMPARE(pieces[1].second->Text(), QStringLiteral(" - "));
        QCOMPARE(pieces[1].first.top(), 0);
        // A title that fits gets a piece of its own width, and the separator starts one pixel
        // after it.
        if (titleRun->Width() <= room) {
            QCOMPARE(pieces[0].first.width(), titleRun->Width());
            QCOMPARE(pieces[1].first.left(), titleRun->Width() + 1);
        } else {
            // The piece of a long title is the full room, but the separator follows the shortened
            // text, which can end earlier. If the text with its ellipsis were 203.4 wide, the
            // separator would start at 204 + 1 = 205, not at 211.
            QCOMPARE(pieces[0].first.width(), room);
            const QFontMetricsF metrics(titleRun->Font());
            QCOMPARE(pieces[1].first.left(),
                     qCeil(metrics.horizontalAdvance(metrics.elidedText(title, Qt::ElideRight, room))) + 1);
        }
        QCOMPARE(line.HeightForWidth(QModelIndex(), 300), 22);
    }

    void statusWrapsBelowTheTitle()
    {
        ListViewTitle line(
            nullptr, [](const QModelIndex &) { return Run(QStringLiteral("Lobby")); },
            [](const QModelIndex &) {
                return Run(QStringLiteral("offline since the power cut of last night"));
            },
            22);
        // The title may take 84 of the 120 pixels, so the long status must go on in further lines.
        // How many depends on the font, hence the check for a whole number of 22-pixel lines, more
        // than one, in place of a fixed height.
        const int height = line.HeightForWidth(QModelIndex(), 120);
        QVERIFY2(height > 22 && height % 22 == 0, qPrintable(QString::number(height)));
    }

    // Remembered title heights: after each change the line answers what a new line answers, and
    // the change does move the height, so a height kept for the old case would be caught.
    void titleHeightFollowsWhatItDependsOn_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("status") << "status";
        QTest::newRow("title") << "title";
        QTest::newRow("width") << "width";
        QTest::newRow("title share") << "ratio";
        QTest::newRow("application font") << "application font";
    }
    void titleHeightFollowsWhatItDependsOn()
    {
        QFETCH(QString, change);
        // Kept so that the font can be put back; it belongs to the whole application and not to
        // this test.
        const QFont appFont = QGuiApplication::font();
        QString title = QStringLiteral("Lobby");
        QString status = QStringLiteral("offline since the power cut");
        int width = 220;
        // Both getters hold their string by reference: changing title or status below changes what
        // the existing line reads, without the line being told.
        const auto titleGetter = [&title](const QModelIndex &) { return Run(title); };
        const auto statusGetter = [&status](const QModelIndex &) { return Run(status); };
        ListViewTitle line(nullptr, titleGetter, statusGetter, 22);
        int before = line.HeightForWidth(QModelIndex(), width);
        // Asked again with nothing changed, the line must give the same height.
        QCOMPARE(line.HeightForWidth(QModelIndex(), width), before);
        double ratio = 0.7;
        if (change == "status") {
            status += QStringLiteral(" and not back since the morning");
        } else if (change == "title") {
            title = QString(40, QChar('W'));
        } else if (change == "width") {
            width = 120;
        } else if (change == "ratio") {
            // The status fits after a title kept to a fifth of the line, not after one of 0.7.
            title = QString(40, QChar('W'));
            status = QStringLiteral("offline since noon");
            // At a share of 0.7 the title may take 210 of the 300 pixels, which leaves 90 at most
            // for separator and status. At 0.2 it may take 60, which leaves about 240.
            width = 300;
            // Measured anew because title, status and width have all changed in this branch; the
            // share is then the sole difference between before and after.
            before = line.HeightForWidth(QModelIndex(), width);
            ratio = 0.2;
            line.SetTitleRatio(ratio);
        } else {
            QFont wide = appFont;
            // Adds 6 pixels after each letter, so the same words need more room and wrap into more
            // lines.
            wide.setLetterSpacing(QFont::AbsoluteSpacing, 6);
            QGuiApplication::setFont(wide);
        }
        const int after = line.HeightForWidth(QModelIndex(), width);
        // A new line has nothing remembered, so its height is the measure for the old one. It
        // needs the same share, which is 0.7 except in the "ratio" case.
        ListViewTitle fresh(nullptr, titleGetter, statusGetter, 22);
        fresh.SetTitleRatio(ratio);
        const int expected = fresh.HeightForWidth(QModelIndex(), width);
        // What painting lays out spans the same lines.
        const TextElement::Pieces pieces = fresh.GetTitleLayout(QModelIndex(), QRect(0, 0, width, 0));
        // Put back before the checks: a failing check returns from the function at once, and the
        // wide font would then stay on for the tests after it.
        QGuiApplication::setFont(appFont);
        QVERIFY2(expected != before, qPrintable(QStringLiteral("%1 == %2").arg(expected).arg(before)));
        QCOMPARE(after, expected);
        // QRect::bottom() is the last row inside the rectangle, so the height is one more. With
        // two lines of 22 laid out from 0 the last bottom is 43, and the height 44.
        QCOMPARE(pieces.last().first.bottom() + 1, expected);
    }

    void iconIsScaledIntoItsBox()
    {
        ListViewItemIcon icon(nullptr);
        icon.SetMaxSize(QSize(64, 48));
        QPixmap pixmap(128, 64);
        pixmap.fill(Qt::red);
        icon.SetIconSource([pixmap](const QModelIndex &) { return pixmap; });
        icon.SetBackground(Qt::blue);
        icon.SetBorder(Qt::green);
        const QRect target = icon.TargetRect(QRect(0, 0, 84, 68), pixmap.size());
        // Scaled by one half, 128x64 fits the 64x48 box as 64x32. Centred in 84x68 that gives x =
        // (84 - 64) / 2 = 10 and y = (68 - 32) / 2 = 18.
        QCOMPARE(target, QRect(10, 18, 64, 32));
        QImage image(84, 68, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            // The inner block ends the painter before the pixels of its image are read.
            QPainter painter(&image);
            icon.Paint(&painter, QStyleOptionViewItem(), QRect(0, 0, 84, 68), QModelIndex());
        }
        QCOMPARE(image.pixelColor(10, 18), QColor(Qt::green));  // outline on the image's edge
        // The outline's far corner: 10 + 64 - 1 = 73 and 18 + 32 - 1 = 49.
        QCOMPARE(image.pixelColor(73, 49), QColor(Qt::green));
        QCOMPARE(image.pixelColor(40, 30), QColor(Qt::red));
        // One pixel left of the image, then one row below it. The second point is still inside the
        // 64x48 box, so background and outline must hug the scaled image and not the box.
        QCOMPARE(image.pixelColor(9, 30), QColor(Qt::white));
        QCOMPARE(image.pixelColor(40, 50), QColor(Qt::white));
        // The icon asks for no height of its own; it fits itself into the area it is given.
        QCOMPARE(icon.HeightForWidth(QModelIndex(), 84), 0);
    }

    // A symbol smaller than the box (a state's "!") keeps its own size in the middle of its frame
    // instead of being blown up over the whole photo box.
    void smallIconKeepsItsSize()
    {
        ListViewItemIcon icon(nullptr);
        icon.SetMaxSize(QSize(64, 48));
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        icon.SetIconSource([pixmap](const QModelIndex &) { return pixmap; });
        icon.SetBackground(Qt::blue);
        icon.SetBorder(Qt::green);
        const QRect box(0, 0, 84, 68);
        // The frame is what a square image would fill if scaled up to the box: 48x48 within 64x48,
        // centred in 84x68 at ((84 - 48) / 2, (68 - 48) / 2) = (18, 10).
        QCOMPARE(icon.FrameRect(box, pixmap.size()), QRect(18, 10, 48, 48));
        // The symbol is centred in its frame at full size: 18 + (48 - 16) / 2 = 34 and 10 + 16 =
        // 26.
        QCOMPARE(icon.TargetRect(box, pixmap.size()), QRect(34, 26, 16, 16));
        QImage image(84, 68, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            icon.Paint(&painter, QStyleOptionViewItem(), box, QModelIndex());
        }
        QCOMPARE(image.pixelColor(41, 33), QColor(Qt::red));
        QCOMPARE(image.pixelColor(30, 33), QColor(Qt::blue));  // the frame around the symbol
        QCOMPARE(image.pixelColor(18, 10), QColor(Qt::green));
        // Inside the box, which starts at x 10, but left of the frame, which starts at 18: nothing
        // is painted there.
        QCOMPARE(image.pixelColor(10, 33), QColor(Qt::white));
    }

    void expandButtonToggles()
    {
        QStandardItemModel model;
        model.appendRow(new QStandardItem(QStringLiteral("cam-1")));
        model.appendRow(new QStandardItem(QStringLiteral("cam-1")));  // same id: expands together
        model.appendRow(new QStandardItem(QStringLiteral("cam-2")));
        // The expanded state is kept under the id this getter returns, not under the row.
        ListViewItemExpandButton button(nullptr,
                                        [](const QModelIndex &index) { return index.data().toString(); });
        QSignalSpy expand(&button, &ListViewItemExpandButton::SigExpand);
        QSignalSpy relayout(&button, &ItemViewElement::SigRelayout);
        button.ButtonClicked(model.index(0, 0));
        QVERIFY(button.IsExpanded(model.index(0, 0)));
        QVERIFY(button.IsExpanded(model.index(1, 0)));
        QVERIFY(!button.IsExpanded(model.index(2, 0)));
        // The click on the second row closes the first as well, since both stand for one id. It is
        // still one click, and so one SigExpand and one SigRelayout.
        button.ButtonClicked(model.index(1, 0));
        QVERIFY(!button.IsExpanded(model.index(0, 0)));
        QCOMPARE(expand.count(), 2);
        QCOMPARE(expand[0][0].toBool(), true);
        QCOMPARE(expand[1][0].toBool(), false);
        QCOMPARE(relayout.count(), 2);
        // Ids no longer in the model are forgotten.
        button.ButtonClicked(model.index(2, 0));
        // CollapseInvisibleRows needs a model to tell which ids still exist; the clicks above
        // worked without one.
        button.SetModel(&model);
        model.removeRow(2);
        // "cam-2" was expanded when its row went. This call drops the id, so the row added next
        // under the same name starts collapsed.
        button.CollapseInvisibleRows();
        model.appendRow(new QStandardItem(QStringLiteral("cam-2")));
        QVERIFY(!button.IsExpanded(model.index(2, 0)));
    }

    void expandArrowImages()
    {
        QStandardItemModel model(1, 1);
        ListViewItemExpandButton button(nullptr, [](const QModelIndex &) { return QStringLiteral("id"); });
        const QString pattern =
            GetSkinInstance()->GetPath(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXP_BTN_ARG);
        const auto image = [&](const char *direction, const char *state) {
            return QPixmap(pattern.arg(QString::fromLatin1(direction), QString::fromLatin1(state))).toImage();
        };
        // A file that cannot be loaded gives a null image, and two null images are equal. Without
        // this check and the next one the comparisons below could pass with no skin images at all.
        QVERIFY(!image("down", "normal").isNull());
        QVERIFY(image("down", "normal") != image("up", "normal"));
        // Compared as QImage, because QPixmap has no comparison of its own. The arrow shows what a
        // click would do: down while the row is collapsed, up once it is expanded.
        QCOMPARE(button.GetImage(model.index(0, 0)).toImage(), image("down", "normal"));
        button.ButtonClicked(model.index(0, 0));
        QCOMPARE(button.GetImage(model.index(0, 0)).toImage(), image("up", "normal"));
        QMouseEvent move = Mouse(QEvent::MouseMove, Qt::NoButton, QPoint(5, 5));
        // (24, 34) is the middle of the 48x68 area and so inside the trigger. The hover changes
        // the state word and must leave the direction at "up".
        button.MouseEvent(&move, QSize(48, 68), QPoint(24, 34), model.index(0, 0));
        QCOMPARE(button.GetImage(model.index(0, 0)).toImage(), image("up", "hover"));
    }

    void rowItemSplitsBasicAndExpandArea_data()
    {
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<int>("y");
        QTest::addColumn<QString>("target");
        // The basic area is 68 high and so covers y 0 to 67; y 68 belongs to the expand area when
        // there is one to see.
        QTest::newRow("last row of the basic area") << true << 67 << "basic";
        QTest::newRow("first row of the expand area") << true << 68 << "expand";
        QTest::newRow("below the basic area of a collapsed row") << false << 68 << "";
    }
    void rowItemSplitsBasicAndExpandArea()
    {
        QFETCH(bool, expanded);
        QFETCH(int, y);
        QFETCH(QString, target);
        QStandardItemModel model(1, 1);
        auto *basic = new ItemViewHorizontalLayout(nullptr);
        auto *button =
            new ListViewItemExpandButton(nullptr, [](const QModelIndex &) { return QStringLiteral("x"); });
        auto *basicProbe = new Probe(68);
        auto *expandProbe = new Probe(60);
        // The probe comes first in the layout, so x 5 in the event below falls into its column and
        // not into the button's.
        basic->AddElement(basicProbe, 1, true);
        basic->AddElement(button, 36, false);
        ListViewItem item(nullptr, basic);
        item.SetExpandArea(expandProbe);
        // The item looks up the expand button inside the basic area it was given; nobody hands the
        // button over.
        QCOMPARE(item.GetExpandButton(), button);
        if (expanded) {
            button->ButtonClicked(model.index(0, 0));
        }
        // Expanded, the heights add up to 68 + 60 = 128; collapsed, the expand area counts for
        // nothing.
        QCOMPARE(item.HeightForWidth(model.index(0, 0), 300), expanded ? 128 : 68);
        QMouseEvent move = Mouse(QEvent::MouseMove, Qt::NoButton, QPoint(9, 9));
        item.MouseEvent(&move, QSize(300, item.HeightForWidth(model.index(0, 0), 300)), QPoint(5, y),
                        model.index(0, 0));
        QCOMPARE(basicProbe->reached, target == QLatin1String("basic") ? QPoint(5, y) : QPoint(-1, -1));
        // The expand area gets positions counted from its own top: y 68 in the item arrives as 0.
        // In the collapsed row y 68 lies below everything, and both probes keep (-1, -1).
        QCOMPARE(expandProbe->reached,
                 target == QLatin1String("expand") ? QPoint(5, y - 68) : QPoint(-1, -1));
    }

    void playButtonOnTheHoveredRowOnly()
    {
        QStandardItemModel model(2, 1);
        ItemViewStackLayout root(nullptr);
        // Without a getter this button takes clicks in its whole area, which here is the rectangle
        // the decorator works out for it.
        auto *inner = new ItemViewTextFnButton(nullptr, TextGetter());
        auto *decorator = new ListPlayButtonDecorator(
            nullptr, inner,
            [](const QModelIndex &, const QSize &size) { return QRect(size.width() - 40, 0, 40, 40); });
        root.AddElement(decorator);
        ListItemPlaySignal signalObject;
        // Called with the finished tree, after the decorator has been added; from then on a click
        // on the play button comes out as SigPlay with its row.
        signalObject.Setup(&root);
        QSignalSpy play(&signalObject, &ListItemPlaySignal::SigPlay);
        QMouseEvent press = Mouse(QEvent::MouseButtonPress, Qt::LeftButton, QPoint(1, 1));
        QMouseEvent release = Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(1, 1));
        // In a row of 300 the rectangle is x 260 to 299, y 0 to 39, so (280, 10) is inside it and
        // (100, 10) is not.
        root.MouseEvent(&press, QSize(300, 40), QPoint(280, 10), model.index(1, 0));
        root.MouseEvent(&release, QSize(300, 40), QPoint(280, 10), model.index(1, 0));
        QCOMPARE(play.count(), 1);
        QCOMPARE(play[0][0].toModelIndex(), model.index(1, 0));
        // Outside its rectangle the play button is not reached.
        root.MouseEvent(&press, QSize(300, 40), QPoint(100, 10), model.index(0, 0));
        root.MouseEvent(&release, QSize(300, 40), QPoint(100, 10), model.index(0, 0));
        QCOMPARE(play.count(), 1);
    }

    // The standard delegate on a list view ---------------------------------------------------

    void rowHeights_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("expand");
        QTest::addColumn<int>("height");
        // A row that is not expanded is 68 high with or without key-value lines.
        QTest::newRow("no expand area") << 0 << false << 68;
        QTest::newRow("collapsed row with two lines") << 2 << false << 68;
        QTest::newRow("expanded row with two lines: 68 + 2 x 26 + 20") << 2 << true << 140;
    }
    void rowHeights()
    {
        QFETCH(int, lines);
        QFETCH(bool, expand);
        QFETCH(int, height);
        Fixture f(lines);
        QSignalSpy relayout(f.delegate, &ItemViewDelegate::SigRelayout);
        if (expand) {
            auto *button = f.delegate->GetViewElement()->findChild<ListViewItemExpandButton *>();
            QVERIFY(button);
            // Set up before the click, as a spy sees just the signals sent after it was made.
            QSignalSpy expanded(button, &ListViewItemExpandButton::SigExpand);
            ClickExpandButton(f, 0);
            QCOMPARE(expanded.count(), 1);
            QCOMPARE(relayout.count(), 1);
        }
        // The option is empty and holds no width, so the 600 comes from the view the delegate was
        // built for.
        QCOMPARE(f.delegate->sizeHint(QStyleOptionViewItem(), f.model.index(0, 0)), QSize(600, height));
        // The second row has another id, and so it stays collapsed when the first one opens.
        QCOMPARE(f.delegate->sizeHint(QStyleOptionViewItem(), f.model.index(1, 0)).height(), 68);
    }

    void columnsOfTheBasicArea()
    {
        Fixture plain(0);
        ItemViewHorizontalLayout *area = BasicArea(plain.delegate);
        QVERIFY(area);
        // Icon, left column, right column (its getters are never empty), a 48-pixel spacing.
        QCOMPARE(area->Count(), 4);
        // A part without an element is plain spacing. It holds the place the expand button would
        // have in rows with lines to show.
        QCOMPARE(area->Parts().last().element, nullptr);
        QCOMPARE(area->Parts().last().size, 48);
        // The left column takes what the fixed parts leave: 600 - 84 - 140 - 48 = 328.
        QCOMPARE(area->ComputeSplitWidth(600), (QList<int>{84, 328, 140, 48}));

        NoRightColumnBuilder builder;
        // One key-value line is enough to give the rows an expand button.
        builder.SetRowSource(QSharedPointer<TestRows>::create(1));
        BorvListView view;
        // Declared after the view, so it is deleted while the view is still there.
        QScopedPointer<StandardListViewDelegate> delegate(builder.BuildDelegate(&view));
        ItemViewHorizontalLayout *narrow = BasicArea(delegate.data());
        QCOMPARE(narrow->Count(), 3);
        QVERIFY(narrow->Parts().last().element);  // the expand button
        // Without the right column its 140 pixels go to the left one: 600 - 84 - 48 = 468.
        QCOMPARE(narrow->ComputeSplitWidth(600), (QList<int>{84, 468, 48}));
    }

    void everyTreeGetsItsOwnExtraElement()
    {
        // A source whose rows carry an extra element under their key-value lines.
        class WithExtra : public TestRows
        {
        public:
            WithExtra() : TestRows(1) {}
            // Makes a new element on each call and leaves its deletion to the caller; a shared one
            // would be deleted by the first tree that goes.
            ItemViewElement *ExpListExtraComponent() const override
            {
                auto *probe = new Probe(10);
                made.append(probe);
                return probe;
            }
            // A QPointer turns null when its object is deleted, which lets the test see who has
            // died without touching freed memory. Mutable because the method that fills the list
            // is const.
            mutable QList<QPointer<ItemViewElement>> made;
        };
        auto source = QSharedPointer<WithExtra>::create();
        BorvListView view;
        {
            StandardListViewDelegateBuilder builder;
            builder.SetRowSource(source);
            QScopedPointer<StandardListViewDelegate> first(builder.BuildDelegate(&view));
            QScopedPointer<StandardListViewDelegate> second(builder.BuildDelegate(&view));
            // The last part of this test gets one element without any build. Two after two builds
            // therefore means that the first build used that one and the second asked for another.
            QCOMPARE(source->made.size(), 2);
            QVERIFY(source->made[0] != source->made[1]);
            // Deleting one tree must take its own extra element along and leave the other tree's
            // alive.
            first.reset();
            QVERIFY(!source->made[0]);
            QVERIFY(source->made[1]);
        }
        // Starts the count again from 0 for the second part.
        source->made.clear();
        {
            // A builder that never builds deletes the element it was handed.
            StandardListViewDelegateBuilder builder;
            builder.SetRowSource(source);
        }
        // Checked after the block, when the builder is gone. The source outlives it because this
        // test holds its own shared pointer.
        QCOMPARE(source->made.size(), 1);
        QVERIFY(!source->made[0]);
    }

    void narrowerViewGivesHigherExpandedRows()
    {
        Fixture f(1, QStringLiteral("a value long enough to need several lines when the view is narrow"));
        ClickExpandButton(f, 0);
        // Not compared with a fixed number, as the lines the value takes depend on the font.
        const int wide = f.delegate->sizeHint(QStyleOptionViewItem(), f.model.index(0, 0)).height();
        // The same delegate is asked again without a new click: the row stays expanded, and the
        // height must follow the view's new width.
        f.view.resize(300, 400);
        const int narrow = f.delegate->sizeHint(QStyleOptionViewItem(), f.model.index(0, 0)).height();
        // Without the basic area's 68 and the fixed 20, a whole number of 26-pixel lines must be
        // left. A value of three lines would give 68 + 78 + 20 = 166, and 78 is 3 x 26.
        QCOMPARE((wide - 68 - 20) % 26, 0);
        QVERIFY2(narrow > wide, qPrintable(QStringLiteral("%1 <= %2").arg(narrow).arg(wide)));
        QCOMPARE((narrow - 68 - 20) % 26, 0);
    }

    void delegateDrivesTheView()
    {
        Fixture f(1);
        f.view.show();
        // The geometry and the clicks below need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        const QRect first = f.view.visualRect(f.model.index(0, 0));
        QCOMPARE(first.height(), 68);
        // A real click through the view on the expand button of the first row.
        const QPoint button(first.left() + 600 - 24, first.top() + 34);
        QTest::mouseMove(f.view.viewport(), button);
        QTest::mouseClick(f.view.viewport(), Qt::LeftButton, Qt::NoModifier, button);
        // The new layout may come in a later pass of the event loop, so the check is tried again
        // until it holds or time runs out. The expanded height is 68 + 26 + 20 = 114.
        QTRY_COMPARE(f.view.visualRect(f.model.index(0, 0)).height(), 68 + 26 + 20);
        // The next row has to start right below, which shows that the view has laid out its rows
        // anew and not just painted the first one higher.
        QCOMPARE(f.view.visualRect(f.model.index(1, 0)).top(), 68 + 26 + 20);
    }

private:
    // A list view of 600x400 with three collapsed rows and the standard delegate. The view is
    // declared after the model and so destroyed before it, never left with a dead model.
    struct Fixture
    {
        explicit Fixture(int lines, const QString &longValue = QString())
        {
            for (const char *name : {"Lobby", "Garage", "Yard"}) {
                model.appendRow(new QStandardItem(QString::fromLatin1(name)));
            }
            view.setModel(&model);
            view.resize(600, 400);
            // Gone when the constructor ends, so the delegate has to work on without its builder;
            // the row source is passed as a shared pointer.
            StandardListViewDelegateBuilder builder;
            builder.SetRowSource(QSharedPointer<TestRows>::create(lines, longValue));
            delegate = builder.BuildDelegate(&view);
            view.setItemDelegate(delegate);
        }
        QStandardItemModel model;
        BorvListView view;
        StandardListViewDelegate *delegate = nullptr;
    };

    // Sends press and release straight into the element tree, so the view need not be shown. The
    // width is the fixture's 600: call it before a test resizes the view. A second call on the
    // same row closes it again.
    void ClickExpandButton(Fixture &f, int row)
    {
        // The expand button sits in the last 48-pixel column, its 36x48 trigger centred there.
        const QModelIndex index = f.model.index(row, 0);
        // The height is asked at the moment of the click and so fits a collapsed and an expanded
        // row alike; y 34 lies in the basic area in both.
        const QSize size(600, f.delegate->sizeHint(QStyleOptionViewItem(), index).height());
        const QPoint at(600 - 24, 34);
        QMouseEvent press = Mouse(QEvent::MouseButtonPress, Qt::LeftButton, QPoint(1, 1));
        QMouseEvent release = Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(1, 1));
        f.delegate->GetViewElement()->MouseEvent(&press, size, at, index);
        f.delegate->GetViewElement()->MouseEvent(&release, size, at, index);
    }

    // A pattern with one placeholder whose "normal" image has the size.
    QString Image(const QString &stem, const QSize &size)
    {
        const QString pattern = m_images.filePath(stem + QStringLiteral("_%1.png"));
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::gray);
        // Writes the "normal" file alone, so the pattern serves tests that look at a button no
        // mouse has touched.
        image.save(pattern.arg(QStringLiteral("normal")));
        return pattern;
    }

    // Deletes the folder and the images in it when the test object goes.
    QTemporaryDir m_images;
};

// Supplies main() with the application object that the fonts, pixmaps and views above need.
QTEST_MAIN(TestStandardRows)
#include "tst_StandardRows.moc"
