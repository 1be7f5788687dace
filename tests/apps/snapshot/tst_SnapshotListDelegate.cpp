// The snapshot row: its tags after the name, and its picture box: a snapshot keeps its own shape
// in the box, and a picture that did not decode shows the disabled-camera symbol at its own size
// in the middle of a plain box, never stretched over it.

#include <QPainter>
#include <QStandardItemModel>
#include <QtTest>

#include "apps/snapshot/SnapshotDefs.h"
#include "apps/snapshot/SnapshotListDelegate.h"
#include "skin/Skin.h"
#include "tests/common/KitTestEnv.h"
#include "widget/WidgetUtils.h"

namespace {

const QColor kPlaceholder(0xE6, 0xE6, 0xE6);

class Probe : public SnapshotListDelegate
{
public:
    Probe() : SnapshotListDelegate(nullptr) {}
    QImage Paint(const QSize &box, const QModelIndex &index) const
    {
        QImage image(box, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        DrawIcon(&painter, QRect(QPoint(0, 0), box), index);
        return image;
    }
};

}  // namespace

class tst_SnapshotListDelegate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    // The row's tags after its name: none, one, or both joined as a list is ("Locked, Modified").
    void tagTexts_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<int>("modified");
        QTest::addColumn<QString>("text");
        QTest::newRow("neither") << false << 0 << QString();
        QTest::newRow("locked") << true << 0 << QStringLiteral(" - Locked");
        QTest::newRow("modified") << false << 2 << QStringLiteral(" - Modified");
        QTest::newRow("both") << true << 1 << QStringLiteral(" - Locked, Modified");
    }

    void tagTexts()
    {
        QFETCH(bool, locked);
        QFETCH(int, modified);
        QFETCH(QString, text);
        QStandardItemModel model(1, 1);
        model.setData(model.index(0, 0), locked, SNAPSHOT_ROLE_LOCKED);
        model.setData(model.index(0, 0), modified, SNAPSHOT_ROLE_MODIFIED_CNT);
        QCOMPARE(SnapshotListDelegate::TagText(model.index(0, 0)), text);
    }

    // A square snapshot in a box twice as wide: drawn square in its middle, the box's ground on
    // both sides.
    void pictureKeepsItsShape()
    {
        QStandardItemModel model(1, 1);
        QPixmap picture(60, 60);
        picture.fill(Qt::red);
        model.setData(model.index(0, 0), picture, Qt::DecorationRole);
        const QImage image = Probe().Paint(QSize(120, 60), model.index(0, 0));
        QCOMPARE(image.pixelColor(60, 30), QColor(Qt::red));
        QCOMPARE(image.pixelColor(31, 30), QColor(Qt::red));
        QCOMPARE(image.pixelColor(10, 30), kPlaceholder);
        QCOMPARE(image.pixelColor(110, 30), kPlaceholder);
    }

    // No picture: the symbol at its own size in the middle; around it the plain ground.
    void missingPictureShowsTheSymbolAtItsSize()
    {
        const QPixmap symbol =
            LoadSkinPixmap(GetSkinInstance()->GetPath(SKIN_MODULE::CAMERA, SKIN_CAMERA::ICON_DISABLE_PATH));
        QVERIFY(!symbol.isNull());
        const QSize own = LogicalSize(symbol);
        const QSize box = own * 3;
        QStandardItemModel model(1, 1);
        const QImage image = Probe().Paint(box, model.index(0, 0));
        const QRect place = GetRectCenterAlign(QRect(QPoint(0, 0), box), own);
        // Outside the symbol's place, the ground only.
        for (const QPoint &point : {QPoint(1, 1), QPoint(place.left() - 2, place.center().y()),
                                    QPoint(place.right() + 2, place.center().y()),
                                    QPoint(box.width() - 2, box.height() - 2)}) {
            QCOMPARE(image.pixelColor(point), kPlaceholder);
        }
        // Inside it, the symbol: something other than the ground.
        bool drawn = false;
        for (int y = place.top(); y <= place.bottom() && !drawn; ++y) {
            for (int x = place.left(); x <= place.right() && !drawn; ++x) {
                drawn = image.pixelColor(x, y) != kPlaceholder;
            }
        }
        QVERIFY(drawn);
    }
};

QTEST_MAIN(tst_SnapshotListDelegate)
#include "tst_SnapshotListDelegate.moc"
