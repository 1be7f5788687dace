// The two placeholders of empty lists: the panel starts hidden and wraps a long message inside
// its side padding; the widget shows its translated message, blanks picture and message
// together while staying in its owner's layout, and both show the no-data picture.

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/itemview/BorvEmptyWidget.h"
#include "widget/itemview/BorvListEmptyPanel.h"

// Places each placeholder in the layout of a shown owner window, changes its text or visibility
// and measures the child labels, found by object name. Geometry is compared only after pending
// events have run, since layouts are updated through posted events. The last test needs no window:
// it renders the widget into an image and looks for the picture's pixels.
class tst_EmptyStates : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void panelStartsHiddenAndWrapsInsideItsPadding()
    {
        // The owner is on the stack and is parent of the layout and the panel, so both are deleted
        // with it.
        QWidget owner;
        auto *layout = new QVBoxLayout(&owner);
        auto *panel = new BorvListEmptyPanel(&owner);
        layout->addWidget(panel);
        owner.resize(300, 400);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        // Showing a parent also shows its children unless they were hidden explicitly, so the
        // panel must have hidden itself before its owner was shown.
        QVERIFY(!panel->isVisible());

        panel->SetText(
            QStringLiteral("No cameras match the filter. Clear the filter text to see every camera again."));
        panel->show();
        // Lets the layout give the newly shown panel its size. Without it the label geometries
        // below could still be the old ones.
        QApplication::processEvents();
        auto *text = panel->findChild<QLabel *>(QStringLiteral("ListEmptyPanelText"));
        auto *icon = panel->findChild<QLabel *>(QStringLiteral("ListEmptyPanelIcon"));
        // Stops the test here if an object name no longer matches, before the pointers are used.
        QVERIFY(text && icon);
        QVERIFY(text->wordWrap());
        QVERIFY(text->geometry().left() >= 16);
        // QRect::right() is the last pixel inside the rectangle, so the panel's own last pixel is
        // width - 1 and the padding of 16 is taken from there.
        QVERIFY(text->geometry().right() <= panel->width() - 1 - 16);
        QVERIFY(text->heightForWidth(text->width()) > text->fontMetrics().height());  // more than one line
        QCOMPARE(icon->size(), QSize(108, 108));
        QCOMPARE(icon->geometry().center().x(), panel->rect().center().x());
        QVERIFY(icon->geometry().bottom() < text->geometry().top());
    }

    void widgetBlanksItsContentInPlace()
    {
        QWidget owner;
        auto *layout = new QVBoxLayout(&owner);
        auto *widget = new BorvEmptyWidget(&owner, StrTable::vtry_common_common_delete);
        layout->addWidget(widget);
        owner.resize(300, 400);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        QCOMPARE(widget->GetText(), StrTable::LoadStr(StrTable::vtry_common_common_delete));
        QVERIFY(widget->isVisible());
        QWidget *icon = widget->findChild<QWidget *>(QStringLiteral("EmptyIcon"));
        QVERIFY(icon && icon->isVisible());
        QCOMPARE(icon->minimumSize(), QSize(108, 108));

        // The geometry is kept to show that blanking hides the two children but not the widget,
        // which goes on holding its place in the layout.
        const QRect before = widget->geometry();
        widget->SetContentVisible(false);
        // Any layout change caused by hiding the children must take effect before the geometry is
        // compared, or the comparison would pass too early.
        QApplication::processEvents();
        QVERIFY(widget->isVisible());
        QVERIFY(!icon->isVisible());
        QVERIFY(!widget->findChild<QLabel *>(QStringLiteral("EmptyLabel"))->isVisible());
        QCOMPARE(widget->geometry(), before);
        widget->SetContentVisible(true);
        QVERIFY(icon->isVisible());
    }

    void noDataPictureIsPainted()
    {
        BorvEmptyWidget widget(nullptr, StrTable::vtry_common_common_delete);
        widget.resize(300, 300);
        // grab() lays out and renders a widget that was never shown, so the icon's geometry is
        // read after this call and not before.
        const QImage image = widget.grab().toImage();
        QWidget *icon = widget.findChild<QWidget *>(QStringLiteral("EmptyIcon"));
        // Some pixel of the picture differs from the background at the top-left corner.
        bool drawn = false;
        const QRect area = icon->geometry();
        // Samples every second pixel in both directions; the first one that differs ends both
        // loops.
        for (int y = area.top(); y <= area.bottom() && !drawn; y += 2) {
            for (int x = area.left(); x <= area.right() && !drawn; x += 2) {
                drawn = image.pixelColor(x, y) != image.pixelColor(0, 0);
            }
        }
        QVERIFY(drawn);
    }
};

QTEST_MAIN(tst_EmptyStates)
#include "tst_EmptyStates.moc"
