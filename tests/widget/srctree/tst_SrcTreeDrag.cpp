// A drag from the source tree into a drop target of the same editor window, under a private
// Xvfb (the offscreen platform runs no drags): a press on a selected camera starts the drag,
// the pointer moves over the target and is released there; the target receives the tree's
// MIME data with its scope id, the drag label is made and removed, and the moved camera leaves
// the tree. A target of another scope refuses the same drag, which then changes no row.

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QtTest>

#include <cstdio>

#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/XvfbDisplay.h"
#include "widget/interface/DragDropManagerIf.h"
#include "widget/srctree/BorvSrcListWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/testsupport/SrcTreeFixture.h"

namespace {

const auto FindRow = &SrcTreeFixture::FindRow;

class RecordingDragManager : public DragDropManagerIf
{
public:
    void CreateDragLabel(int count) override { calls << QStringLiteral("create %1").arg(count); }
    void DeleteDragItem() override { calls << QStringLiteral("delete"); }
    void SetDragItemValid(bool valid) override { calls << QStringLiteral("valid %1").arg(valid); }
    void MoveDragItem(QWidget *, const QPoint &) override {}
    QStringList calls;
};

class DragDialog : public FakeMainDialog
{
public:
    DragDialog() : FakeMainDialog({QRect(0, 0, 900, 700)}, 0) {}
    DragDropManagerIf *GetDragDropManagerIf() override { return &manager; }
    RecordingDragManager manager;
};

// A drop target of an editor window: takes drags of its own scope and keeps what they carried.
class DropTarget : public QWidget
{
public:
    DropTarget(QWidget *parent, const QByteArray &scope) : QWidget(parent), scope(scope) { setAcceptDrops(true); }
    QByteArray scope;
    QStringList carried;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        const QMimeData *mime = event->mimeData();
        if (mime->hasFormat(QStringLiteral("DragFromSrcList")) && mime->data(QStringLiteral("DragScopeId")) == scope) {
            event->acceptProposedAction();
        }
    }
    void dragMoveEvent(QDragMoveEvent *event) override
    {
        if (event->mimeData()->data(QStringLiteral("DragScopeId")) == scope) {
            event->acceptProposedAction();
        }
    }
    void dropEvent(QDropEvent *event) override
    {
        for (const QString &format : event->mimeData()->formats()) {
            carried << format + QLatin1Char('=') + QString::fromLatin1(event->mimeData()->data(format));
        }
        event->setDropAction(Qt::MoveAction);
        event->accept();
    }
};

}  // namespace

class tst_SrcTreeDrag : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void dragIntoTarget_data();
    void dragIntoTarget();

private:
    DragDialog *m_dialog = nullptr;
};

void tst_SrcTreeDrag::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    GlobalStore::InitGlobalStore();
    m_dialog = new DragDialog();
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
}

void tst_SrcTreeDrag::cleanupTestCase()
{
    delete m_dialog;
}

void tst_SrcTreeDrag::dragIntoTarget_data()
{
    QTest::addColumn<QByteArray>("targetScope");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<bool>("rebuilt");
    QTest::newRow("same editor") << QByteArray("editor-1") << true << false;
    QTest::newRow("another editor") << QByteArray("editor-2") << false << false;
    // A finished load rebuilds the tree while the drag runs: the rows of the drag's start are
    // gone, and the drag's end touches none of them.
    QTest::newRow("same editor, tree rebuilt") << QByteArray("editor-1") << true << true;
}

void tst_SrcTreeDrag::dragIntoTarget()
{
    QFETCH(QByteArray, targetScope);
    QFETCH(bool, taken);
    QFETCH(bool, rebuilt);
    SrcTreeFixture::FillSmall(false);
    auto *panel = new BorvSrcListWidget(m_dialog, SRC_LIST_MODE_LIVEVIEW);
    panel->setGeometry(10, 10, 320, 600);
    panel->show();
    panel->SetDragScopeId("editor-1");
    panel->LoadSrcList();
    BorvSrcTreeWidget *tree = panel->GetTree();
    tree->SetSelectEnable(true);
    auto *target = new DropTarget(m_dialog, targetScope);
    target->setGeometry(450, 20, 200, 200);
    target->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    QTreeWidgetItem *gate = FindRow(tree, QStringLiteral("Gate"));
    QVERIFY(gate);
    const QPoint press(60, tree->visualItemRect(gate).center().y());
    m_dialog->manager.calls.clear();
    QSignalSpy dropped(panel, &BorvSrcListWidget::SigItemDrop);
    QSignalSpy rebuilds(tree, &BorvSrcTreeWidget::SigListLoadDone);

    // While the drag runs its own loop, the pointer moves over the target and is released there.
    const QPoint over = target->mapToGlobal(QPoint(100, 100));
    QTimer::singleShot(100, target, [target, over, tree, rebuilt]() {
        if (rebuilt) {
            tree->SlotGenTreeList();
        }
        for (int step = 0; step < 3; ++step) {
            const QPoint at = over + QPoint(step, 0);
            QMouseEvent move(QEvent::MouseMove, target->mapFromGlobal(at), at, Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(target, &move);
        }
        QMouseEvent release(QEvent::MouseButtonRelease, target->mapFromGlobal(over), over, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &release);
    });
    QTest::mousePress(tree->viewport(), Qt::LeftButton, Qt::NoModifier, press);

    QVERIFY(m_dialog->manager.calls.startsWith(QStringLiteral("create 1")));
    QVERIFY(m_dialog->manager.calls.contains(QStringLiteral("delete")));
    if (rebuilt) {
        QVERIFY2(target->carried.contains(QStringLiteral("ItemId=1")), qPrintable(target->carried.join(' ')));
        QCOMPARE(rebuilds.count(), 1);
        QTreeWidgetItem *again = FindRow(tree, QStringLiteral("Gate"));
        QVERIFY(again);
        QVERIFY(!again->isHidden());
        QCOMPARE(dropped.count(), 0);
    } else if (taken) {
        QVERIFY2(target->carried.contains(QStringLiteral("ItemId=1")), qPrintable(target->carried.join(' ')));
        QVERIFY(target->carried.contains(QStringLiteral("DragScopeId=editor-1")));
        QVERIFY(target->carried.contains(QStringLiteral("DragFromSrcList=")));
        // A move into the editor takes the camera out of the tree.
        QVERIFY(gate->isHidden());
        QVERIFY(!gate->isSelected());
        QCOMPARE(dropped.count(), 0);
    } else {
        QVERIFY(target->carried.isEmpty());
        QVERIFY(!gate->isHidden());
        QCOMPARE(dropped.count(), 1);
    }
    delete target;
    delete panel;
}

static int RunSrcTreeDrag(int argc, char **argv)
{
    XvfbDisplay display;
    if (!display.Start()) {
        std::fprintf(stderr, "tst_SrcTreeDrag: Xvfb could not be started\n");
        return 1;
    }
    // The drags draw no OpenGL. Without the GLX integration Mesa's driver stays unloaded: it
    // leaves an allocation behind when it is unloaded at exit, which the leak checker reports
    // without a module name that a suppression could match.
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    QApplication app(argc, argv);
    tst_SrcTreeDrag test;
    return QTest::qExec(&test, argc, argv);
}
VANTORY_TEST_MAIN(RunSrcTreeDrag)

#include "tst_SrcTreeDrag.moc"
