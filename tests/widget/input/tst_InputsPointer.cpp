// Input fields and pop-ups under a real pointer, on a private X server (the offscreen platform
// delivers no hover or tooltips): an illegal field's tooltip shows its reason, a sub-menu opens
// when the pointer enters its entry and
// closes when the pointer moves to a sibling entry.

#include <QApplication>
#include <QCursor>
#include <QToolTip>
#include <QtTest>

#include <cstdio>

#include "tests/common/KitTestEnv.h"
#include "tests/common/XvfbDisplay.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/menu/BorvAction.h"
#include "widget/menu/BorvContextMenu.h"
#include "widget/menu/BorvMenuAction.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {

// Moves the real pointer to a point of a widget and lets the events arrive.
void PointAt(QWidget *widget, QPoint local)
{
    QCursor::setPos(widget->mapToGlobal(local - QPoint(2, 0)));
    QCursor::setPos(widget->mapToGlobal(local));
    QTRY_VERIFY(widget->rect().contains(widget->mapFromGlobal(QCursor::pos())));
}

}  // namespace

class tst_InputsPointer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }
    void cleanup()
    {
        QToolTip::hideText();
        QCursor::setPos(0, 0);
    }

    void illegalFieldShowsReasonOnHover()
    {
        QWidget window;
        window.setGeometry(100, 100, 400, 200);
        auto *edit = new BorvLineEdit(&window, VTYPE_PORT, false, -1);
        edit->setGeometry(20, 20, 200, 28);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Tooltips show in the active window only.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setText(QStringLiteral("70000"));
        edit->Validate();
        PointAt(edit, QPoint(30, 10));
        QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 10000);
        QCOMPARE(QToolTip::text(), QStringLiteral("Please enter a value between 1 and 65535."));
    }

    void subMenuFollowsPointer()
    {
        FakeMainDialog dialog({}, 0);
        dialog.resize(900, 700);
        dialog.move(0, 0);
        dialog.InstallEventHook();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        BorvContextMenu menu(&dialog);
        BorvContextMenu subMenu(&dialog);
        subMenu.AddAction(StrTable::extlang_fieldblank, nullptr);
        BorvMenuAction *entry = menu.AddMenuAction(StrTable::vtry_common_invalid_format, nullptr, &subMenu);
        BorvAction *sibling = menu.AddAction(StrTable::vtry_common_common_search, nullptr);
        menu.ShowByPos(dialog.mapToGlobal(QPoint(100, 100)));
        QTRY_VERIFY(menu.isVisible());
        PointAt(entry, QPoint(10, entry->height() / 2));
        QTRY_VERIFY(subMenu.isVisible());
        PointAt(sibling, QPoint(10, sibling->height() / 2));
        QTRY_VERIFY(subMenu.isHidden());
        QVERIFY(menu.isVisible());
    }
};

static int RunInputsPointer(int argc, char **argv)
{
    XvfbDisplay display;
    if (!display.Start()) {
        std::fprintf(stderr, "tst_InputsPointer: Xvfb could not be started\n");
        return 1;
    }
    QApplication app(argc, argv);
    tst_InputsPointer test;
    return QTest::qExec(&test, argc, argv);
}
VANTORY_TEST_MAIN(RunInputsPointer)

#include "tst_InputsPointer.moc"
