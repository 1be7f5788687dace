// Small kit widgets beside the selectors: the taskbar-style button (caption labels, their
// shadow and colours, hover, geometry, a parent that dies first), the unsupported-content
// label's texts, the dark source and camera row delegates, and the loading and wait overlays
// (the content-less calls that must not crash, freeing and re-creating the loading mask, the
// spinner centred on the main dialog).

#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QPointer>
#include <QStandardItemModel>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/selector/BorvDialog.h"
#include "widget/selector/BorvTaskbarButton.h"
#include "widget/selector/BorvUnsupportLabel.h"
#include "widget/selector/CameraDelegate.h"
#include "widget/selector/SourceDelegate.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {

// These are compared with the labels' style sheets as plain strings, so the padding spaces inside
// the brackets are part of the match.
const QString kBlue = QStringLiteral("color: rgb( 25,161,255);");
const QString kGrey = QStringLiteral("color: rgb(102,102,102);");
const QString kPaleBlue = QStringLiteral("color: rgb( 98,168,218);");

// Paints one row of a one-column model into a 200 x 24 image whose cell starts at x = 40.
QImage PaintRow(QStyledItemDelegate &delegate, const QString &text, int row, bool hovered,
                int cellWidth = 160)
{
    // The model needs row + 1 rows, because an index past the end would be invalid and carry no
    // text.
    QStandardItemModel model(row + 1, 1);
    model.setData(model.index(row, 0), text);
    QImage image(200, 24, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    // Starting the cell at 40 leaves a strip on its left, which shows whether a delegate also
    // fills the area outside its own cell.
    option.rect = QRect(40, 0, cellWidth, 24);
    option.state = QStyle::State_Enabled | (hovered ? QStyle::State_MouseOver : QStyle::State_None);
    delegate.paint(&painter, option, model.index(row, 0));
    return image;
}

// The first column at or right of x = 40 holding a near-white pixel, -1 when none.
int FirstTextColumn(const QImage &image)
{
    for (int x = 40; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            // Both row backgrounds are far darker than this limit, with grey values of about 78
            // for slate and 100 for blue, so only text pixels pass.
            if (qGray(image.pixel(x, y)) > 200) {
                return x;
            }
        }
    }
    return -1;
}

}  // namespace

// The button, label and delegate tests use local objects only. The overlay tests go through the
// static BorvDialog functions, whose dialogs outlast a single call, so each of them ends with
// FreeDialogs while its main dialog still exists and the next one starts from nothing.
class tst_SelectorKit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void taskbarButtonStyles_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("normal");
        QTest::addColumn<QString>("hovered");
        QTest::addColumn<int>("shadowDy");
        QTest::newRow("selected") << true << true << kBlue << kBlue << 1;
        QTest::newRow("unselected") << false << true << kGrey << kPaleBlue << -1;
        // Disabling changes the colour but not the shadow's place: a selected button keeps its
        // shadow one pixel below the caption, an unselected one keeps it one pixel above.
        QTest::newRow("selected, disabled: grey, no hover") << true << false << kGrey << kGrey << 1;
        QTest::newRow("unselected, disabled") << false << false << kGrey << kGrey << -1;
    }
    void taskbarButtonStyles()
    {
        QFETCH(bool, selected);
        QFETCH(bool, enabled);
        QFETCH(QString, normal);
        QFETCH(QString, hovered);
        QFETCH(int, shadowDy);
        QWidget parent;
        // The button is constructed in the opposite state, so SetSelected has to make a real
        // change in every case.
        BorvTaskbarButton button(&parent, !selected);
        button.setEnabled(enabled);
        button.SetSelected(selected);
        button.setGeometry(10, 20, 80, 30);
        QCOMPARE(button.TextLabel()->styleSheet(), normal);
        // The events are sent directly, so hovering does not depend on where the real cursor is,
        // and a disabled button receives them too.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(&button, &enter);
        QCOMPARE(button.TextLabel()->styleSheet(), hovered);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&button, &leave);
        QCOMPARE(button.TextLabel()->styleSheet(), normal);
        QCOMPARE(button.TextLabel()->geometry(), QRect(10, 20, 80, 30));
        // For a button at y = 20 the shadow is at 21 when selected and at 19 when not. Both labels
        // are children of the button's parent, so their geometry is in the same coordinates as the
        // button's.
        QCOMPARE(button.ShadowLabel()->geometry(), QRect(10, 20 + shadowDy, 80, 30));
        QCOMPARE(button.TextLabel()->parentWidget(), &parent);
    }

    void taskbarButtonCaption()
    {
        QWidget parent;
        BorvTaskbarButton button(&parent, false);
        button.setText(QStringLiteral("Live View"));
        QCOMPARE(button.text(), QStringLiteral("Live View"));
        // The qualified call reads the base class's own caption. It has to stay empty, since the
        // two labels show the text and the base class would otherwise have it to draw as well.
        QCOMPARE(button.QAbstractButton::text(), QString());
        QCOMPARE(button.ShadowLabel()->text(), QStringLiteral("Live View"));
        // Moving the button by its own setGeometry moves the caption.
        button.setGeometry(QRect(50, 5, 60, 20));
        // Selecting alone must move the shadow, from one pixel above the caption to one below (y =
        // 5 + 1 = 6), without another setGeometry.
        button.SetSelected(true);
        QCOMPARE(button.ShadowLabel()->geometry(), QRect(50, 6, 60, 20));
    }

    void taskbarButtonParentDiesFirst()
    {
        auto *parent = new QWidget;
        // Button and labels are all children of the same parent, so deleting it destroys them
        // together. A QPointer turns null when its object is destroyed, which lets the checks
        // below avoid touching freed memory.
        QPointer<BorvTaskbarButton> button = new BorvTaskbarButton(parent, true);
        QPointer<const QLabel> label = button->TextLabel();
        delete parent;
        QVERIFY(!button);
        QVERIFY(!label);
        BorvTaskbarButton orphan(nullptr, false);
        QCOMPARE(orphan.TextLabel()->parentWidget(), nullptr);
    }

    void unsupportLabel_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << QString();
        QTest::newRow("video") << 1 << "The video format or resolution of this camera is unsupported.";
        QTest::newRow("item type") << 2 << "Not supported";
        QTest::newRow("item") << 3 << "Not supported";
        QTest::newRow("layout") << 4 << "This layout is not supported by Local Display.";
        QTest::newRow("unknown") << 9 << QString();
    }
    void unsupportLabel()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        QWidget parent;
        BorvUnsupportLabel label(&parent, QRect(0, 0, 300, 100));
        parent.show();
        // Showing a parent also shows its children unless they were hidden explicitly, so this
        // proves that the label hides itself and waits to be shown.
        QVERIFY(label.isHidden());
        QVERIFY(label.wordWrap());
        label.SetUnsupportType(static_cast<UNSUPPORT_HINT_TYPE>(type));
        QCOMPARE(label.text(), text);
        QCOMPARE(int(label.GetUnsupportedType()), type);
        // The foreign text proves that RetranslateUi builds the caption again from the stored type
        // and does not keep whatever the label holds.
        label.setText(QStringLiteral("stale"));
        label.RetranslateUi();
        QCOMPARE(label.text(), text);
    }

    void rowDelegates_data()
    {
        QTest::addColumn<bool>("source");
        QTest::addColumn<QList<int>>("titles");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<int>("indent");
        const QColor slate(70, 80, 90);
        const QColor blue(22, 119, 217);
        // Rows listed as titles ignore hovering and start their text 4 pixels into the cell; the
        // other source rows turn blue under the mouse and start at 11. With titles 0 and 3, row 3
        // is a title and row 2 is not.
        QTest::newRow("source title, hovered: stays slate")
            << true << QList<int>{0, 3} << 3 << true << slate << 4;
        QTest::newRow("source row, hovered") << true << QList<int>{0, 3} << 2 << true << blue << 11;
        QTest::newRow("source row") << true << QList<int>{0} << 1 << false << slate << 11;
        QTest::newRow("no titles: an ordinary row") << true << QList<int>{} << 0 << true << blue << 11;
        QTest::newRow("camera, hovered") << false << QList<int>{} << 0 << true << blue << 4;
        QTest::newRow("camera") << false << QList<int>{} << 0 << false << slate << 4;
    }
    void rowDelegates()
    {
        QFETCH(bool, source);
        QFETCH(QList<int>, titles);
        QFETCH(int, row);
        QFETCH(bool, hovered);
        QFETCH(QColor, background);
        QFETCH(int, indent);
        SourceDelegate sources;
        sources.SetTitleIndex(std::vector<int>(titles.begin(), titles.end()));
        CameraDelegate cameras;
        // The cast gives both branches the common base class, so the result is a reference to one
        // of the two delegates and no copy is needed.
        QStyledItemDelegate &delegate = source ? static_cast<QStyledItemDelegate &>(sources) : cameras;
        // U+2588 is a solid block, so the first bright column lies at the start of the text,
        // without the side gap of an ordinary letter.
        const QImage image = PaintRow(delegate, QString(3, QChar(0x2588)), row, hovered);
        // The background starts at x = 0, not at the cell's left.
        QCOMPARE(QColor(image.pixel(0, 1)), background);
        QCOMPARE(QColor(image.pixel(120, 1)), background);
        const int first = FirstTextColumn(image);
        // The two spare pixels allow for differences in glyph rendering. An ordinary source row
        // has to start between 51 and 53, a title between 44 and 46.
        QVERIFY2(first >= 40 + indent && first <= 40 + indent + 2, qPrintable(QString::number(first)));
    }

    void rowTextElided()
    {
        CameraDelegate delegate;
        // Eighty wide letters fit neither cell, so the text has to be shortened in both.
        const QString text(80, QLatin1Char('W'));
        const QImage wide = PaintRow(delegate, text, 0, false, 160);
        // Nothing is drawn past the cell's right edge (x = 200 is outside; 190..199 inside).
        const QImage narrow = PaintRow(delegate, text, 0, false, 100);
        int lastWhite = -1;
        for (int x = 0; x < narrow.width(); ++x) {
            for (int y = 0; y < narrow.height(); ++y) {
                if (qGray(narrow.pixel(x, y)) > 200) {
                    lastWhite = x;
                }
            }
        }
        // The narrow cell covers x 40 to 139, so any bright column from 140 on is text that ran
        // over. The lower bound fails if nothing was drawn at all.
        QVERIFY(lastWhite > 40 && lastWhite < 140);
        QVERIFY(FirstTextColumn(wide) >= 44);
    }

    void overlaysWithoutContent()
    {
        FakeMainDialog dialog({QRect(0, 0, 640, 480)}, 0);
        dialog.show();
        BorvDialog::InitDialogs();
        // Neither call has a content widget to place the shadow around.
        BorvDialog::ShowDialog(BorvDialog::DIALOG_SHADOW_MASK);
        BorvDialog::RaiseWidgetDlg();
        QVERIFY(BorvDialog::GetDialog(BorvDialog::DIALOG_SHADOW_MASK)->isVisible());
        BorvDialog::ShowDialogs(nullptr, QPoint(10, 10));

        QWidget content;
        content.resize(200, 100);
        BorvDialog::ShowDialogs(&content, QPoint(30, 40));
        BorvDialog *widgetDialog = BorvDialog::GetDialog(BorvDialog::DIALOG_WIDGET);
        // ShowDialogs makes the content a child of the widget dialog. The dialog takes the
        // content's size and the given point, and the shadow frame follows the same rectangle.
        QCOMPARE(content.parentWidget(), widgetDialog);
        QCOMPARE(widgetDialog->geometry(), QRect(30, 40, 200, 100));
        QCOMPARE(BorvDialog::GetShadowFrame()->geometry(), QRect(30, 40, 200, 100));
        QVERIFY(content.isVisible());

        BorvDialog::InitDialog(BorvDialog::DIALOG_LOADING_MASK);
        BorvDialog::ShowDialog(BorvDialog::DIALOG_LOADING_MASK);
        // HideDialogs takes down the widget dialog and its shadow but leaves the loading mask up,
        // so a wait in progress stays covered.
        BorvDialog::HideDialogs();
        QVERIFY(!widgetDialog->isVisible());
        QVERIFY(!BorvDialog::GetDialog(BorvDialog::DIALOG_SHADOW_MASK)->isVisible());
        QVERIFY(BorvDialog::GetDialog(BorvDialog::DIALOG_LOADING_MASK)->isVisible());
        // The widget dialog alone, at its last place.
        content.setParent(nullptr);
        // The content was detached first, as it lives on the stack: a dialog destroyed while still
        // its parent would try to delete it. The dialog then has to reappear at its remembered
        // place without any content.
        BorvDialog::ShowDialog(BorvDialog::DIALOG_WIDGET);
        QVERIFY(widgetDialog->isVisible());
        QCOMPARE(widgetDialog->geometry(), QRect(30, 40, 200, 100));
        BorvDialog::FreeDialogs();
        QVERIFY(!BorvDialog::GetDialog(BorvDialog::DIALOG_WIDGET));
    }

    void loadingMaskRecreated()
    {
        FakeMainDialog dialog({QRect(0, 0, 640, 480)}, 0);
        dialog.move(0, 0);
        dialog.show();
        BorvDialog::InitDialog(BorvDialog::DIALOG_LOADING_MASK);
        // The QPointer shows that freeing the mask deletes the spinner label at once; a deletion
        // put off to the event loop would leave it set at the check.
        QPointer<QWidget> first = BorvDialog::GetSpinnerLabel();
        QVERIFY(first);
        QMovie *movie = static_cast<QLabel *>(first.data())->movie();
        QVERIFY(movie);
        QCOMPARE(movie->state(), QMovie::Running);
        BorvDialog::FreeDialog(BorvDialog::DIALOG_LOADING_MASK);
        QVERIFY(!first);
        QVERIFY(!BorvDialog::GetDialog(BorvDialog::DIALOG_LOADING_MASK));
        BorvDialog::InitDialog(BorvDialog::DIALOG_LOADING_MASK);
        auto *second = static_cast<QLabel *>(BorvDialog::GetSpinnerLabel());
        QVERIFY(second);
        // The movie is not tied to the label's lifetime: the new label gets the same object, so
        // the pointer taken earlier is still valid, and the movie has to be running again after
        // the mask was freed.
        QCOMPARE(second->movie(), movie);
        QCOMPARE(movie->state(), QMovie::Running);
        BorvDialog::ShowDialog(BorvDialog::DIALOG_LOADING_MASK);
        BorvDialog *mask = BorvDialog::GetDialog(BorvDialog::DIALOG_LOADING_MASK);
        // The mask and the main dialog have different origins, so the centre goes through global
        // coordinates before it is compared with the spinner's place inside the mask.
        const QPoint centre = mask->mapFromGlobal(dialog.mapToGlobal(dialog.rect().center()));
        // 16 x 16 pixels from centre - 8 to centre + 7, as on a 1920 x 1080 screen 952..967.
        QCOMPARE(second->geometry().topLeft(), centre - QPoint(8, 8));
        QCOMPARE(second->size(), QSize(16, 16));
        BorvDialog::FreeDialogs();
    }
};

QTEST_MAIN(tst_SelectorKit)
#include "tst_SelectorKit.moc"
