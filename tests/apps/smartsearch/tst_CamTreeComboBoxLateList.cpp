// The smart-search camera box makes its pop-up list when first opened or asked for: after the
// same steps (the window's fill with folded fisheye cameras and folder, choosing a row inside a
// folded camera or folder, folding rows above or at the current row, clearing and refilling,
// disabled rows), a box whose list is made late reads as one whose list was made with it, and
// once made the late list holds the same rows (texts, tips, flags, colours, roles, bold fonts),
// the same current row and folded rows, the row delegate, paints the same pop-up, and places
// rows added afterwards under the same parents.

#include <QImage>
#include <QListWidgetItem>
#include <QtTest>

#include "apps/smartsearch/CamTreeComboBox.h"
#include "apps/smartsearch/CamTreeComboBoxDelgate.h"
#include "apps/testsupport/SSFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "widget/selector/ExcludePopupViewComboBox.h"
#include "widget/selector/TreeComboBoxListWidget.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {

// A camera box that tells whether its list exists and what its folded rows are.
class CamLateListProbe : public CamTreeComboBox
{
public:
    explicit CamLateListProbe(QWidget *parent, bool listAtOnce) : CamTreeComboBox(parent)
    {
        if (listAtOnce) {
            List();
        }
    }
    bool HasPopupList() const { return HasList(); }
    // "header: folded row texts" for every folded header, in header text order.
    QStringList Folded()
    {
        QStringList folded;
        for (auto it = CollapsedChildren().cbegin(); it != CollapsedChildren().cend(); ++it) {
            QStringList rows;
            for (const QListWidgetItem *row : it.value()) {
                rows << row->text();
            }
            folded << it.key()->text() + QStringLiteral(": ") + rows.join(QLatin1Char('|'));
        }
        folded.sort();
        return folded;
    }
};

struct CamLateListPair
{
    CamLateListPair() : dialog({QRect(0, 0, 900, 700)}, 0)
    {
        dialog.InstallEventHook();
        for (int i = 0; i < 2; ++i) {
            hosts[i] = new QWidget(&dialog);
            hosts[i]->setGeometry(i * 450, 0, 450, 700);
            boxes[i] = new CamLateListProbe(hosts[i], i == 1);
            boxes[i]->setGeometry(20, 20, 240, 28);
            boxes[i]->SetUsedTree(true, true);
        }
        dialog.show();
    }
    CamLateListProbe *Late() const { return boxes[0]; }
    CamLateListProbe *AtOnce() const { return boxes[1]; }
    FakeMainDialog dialog;
    QWidget *hosts[2] = {nullptr, nullptr};
    CamLateListProbe *boxes[2] = {nullptr, nullptr};
};

BorvDevInfo CamLateKey(int id, int mount, int region)
{
    BorvDevInfo key = SSFixtures::Camera(id, QString(), 1);
    key.mountId = mount;
    key.auxId = region;
    return key;
}

enum CamLateSteps
{
    CamLateWindowFill,
    CamLateRegionInFoldedCamera,
    CamLateCameraInFoldedFolder,
    CamLateFoldedAboveCurrent,
    CamLateCurrentFoldedAway,
    CamLateClearedAndRefilled,
    CamLateFisheyeInFolder,
    CamLateDisabledRows,
};

void RunCamLateSteps(CamTreeComboBox *box, int steps)
{
    switch (steps) {
        case CamLateWindowFill:
            SSFixtures::FillCameraBox(box);
            box->SetCurrentIndex(box->GetDefaultIndex(), false);
            break;
        case CamLateRegionInFoldedCamera:
            SSFixtures::FillCameraBox(box);
            box->SetCurIdxByKey(QVariant::fromValue(CamLateKey(SSFixtures::kFisheyeAll, 0, 3)), true);
            break;
        case CamLateCameraInFoldedFolder:
            SSFixtures::FillCameraBox(box);
            box->SetCurIdxByKey(QVariant::fromValue(CamLateKey(102, SSFixtures::kMountId, 0)), true);
            break;
        case CamLateFoldedAboveCurrent:
            // The fisheye camera unfolds for its region, the folder for its camera (the current row,
            // below the regions), then the camera folds again: the current row moves up with its item.
            SSFixtures::FillCameraBox(box);
            box->SetCurIdxByKey(QVariant::fromValue(CamLateKey(SSFixtures::kFisheyeAll, 0, 2)), true);
            box->SetCurIdxByKey(QVariant::fromValue(CamLateKey(102, SSFixtures::kMountId, 0)), true);
            box->SetItemCollapse(SSFixtures::FisheyeCameras().first());
            break;
        case CamLateCurrentFoldedAway:
            SSFixtures::FillCameraBox(box);
            box->SetCurIdxByKey(QVariant::fromValue(CamLateKey(SSFixtures::kFisheyeAll, 0, 3)), true);
            box->SetItemCollapse(SSFixtures::FisheyeCameras().first());
            break;
        case CamLateClearedAndRefilled:
            SSFixtures::FillCameraBox(box);
            box->SetCurrentIndex(2, true);
            box->ClearItem();
            box->AddCamItem(SSFixtures::MountGroup(), false, true);
            for (const BorvDevInfo &camera : SSFixtures::MountedCameras()) {
                box->AddCamItem(camera, true, true);
            }
            box->SetItemCollapse(SSFixtures::MountGroup());
            box->SetCurrentIndex(box->GetDefaultIndex(), false);
            break;
        case CamLateFisheyeInFolder: {
            // A bold fisheye row inside a folder folds away with it before any list exists.
            BorvDevInfo fisheye = SSFixtures::FisheyeCameras().first();
            fisheye.mountId = SSFixtures::kMountId;
            box->AddCamItem(SSFixtures::MountGroup(), false, true);
            box->AddCamItem(SSFixtures::MountedCameras().at(0), true, true);
            box->AddCamItem(fisheye, true, true);
            box->SetItemCollapse(fisheye);
            box->AddCamItem(SSFixtures::MountedCameras().at(1), true, true);
            box->SetItemCollapse(SSFixtures::MountGroup());
            break;
        }
        case CamLateDisabledRows:
            box->AddCamItem(SSFixtures::Cameras().at(0), true, false);
            box->AddCamItem(SSFixtures::Cameras().at(1), true, true);
            box->AddCamItem(SSFixtures::FisheyeCameras().first(), true, false);
            box->SetCurrentIndex(1, true);
            break;
    }
}

// What a reader of the box sees without the list.
QStringList CamLateReading(CamTreeComboBox *box)
{
    QStringList seen;
    seen << QStringLiteral("count %1 current %2 default %3")
                .arg(box->GetCount())
                .arg(box->GetCurrentIndex())
                .arg(box->GetDefaultIndex());
    seen << QStringLiteral("text [%1] entry [%2] region %3 face [%4]")
                .arg(box->GetCurrentText(), box->GetEntryName())
                .arg(box->GetCurRegionInfo().id)
                .arg(box->GetComboBox()->currentText());
    for (int row = 0; row < box->GetCount(); ++row) {
        const BorvDevInfo cam = box->GetItemCam(row);
        seen << QStringLiteral("%1 [%2] cam %3 mount %4")
                    .arg(row)
                    .arg(box->GetItemTextByIdx(row))
                    .arg(cam.id)
                    .arg(cam.mountId);
    }
    for (const BorvDevInfo &key : {CamLateKey(2, 0, 0), CamLateKey(SSFixtures::kFisheyeAll, 0, 0),
                                   CamLateKey(SSFixtures::kFisheyeAll, 0, 4),
                                   CamLateKey(101, SSFixtures::kMountId, 0), CamLateKey(99, 0, 0)}) {
        seen << QStringLiteral("key %1/%2/%3 at %4")
                    .arg(key.id)
                    .arg(key.mountId)
                    .arg(key.auxId)
                    .arg(box->GetItemIdxByKey(QVariant::fromValue(key)));
    }
    return seen;
}

// Everything a row of the list holds that the pop-up shows or the box reads.
QString CamLateRow(const QListWidgetItem *item)
{
    QString row = QStringLiteral("[%1] tip [%2] flags %3 fg %4 hint %5x%6 selected %7 icon %8")
                      .arg(item->text(), item->toolTip())
                      .arg(int(item->flags()))
                      .arg(item->foreground().color().name())
                      .arg(item->sizeHint().width())
                      .arg(item->sizeHint().height())
                      .arg(item->isSelected())
                      .arg(item->icon().isNull());
    const QVariant font = item->data(Qt::FontRole);
    row += font.isValid() ? QStringLiteral(" font %1 %2")
                                .arg(font.value<QFont>().weight())
                                .arg(font.value<QFont>().pixelSize())
                          : QStringLiteral(" no font");
    const BorvDevInfo cam = item->data(CamTreeComboBox::ROLE_KEY).value<BorvDevInfo>();
    row += QStringLiteral(" cam %1 mount %2").arg(cam.id).arg(cam.mountId);
    for (int role = CamTreeComboBox::ROLE_COLLAPSED; role <= CamTreeComboBox::ROLE_REGION_TYPE; ++role) {
        const QVariant value = item->data(role);
        row +=
            QStringLiteral(" %1=%2").arg(role).arg(value.isValid() ? value.toString() : QStringLiteral("-"));
    }
    return row;
}

QStringList CamLateListRows(TreeComboBoxListWidget *list)
{
    QStringList rows;
    for (int row = 0; row < list->count(); ++row) {
        rows << CamLateRow(list->item(row));
    }
    rows << QStringLiteral("current %1 delegate %2")
                .arg(list->currentRow())
                .arg(qobject_cast<CamTreeComboBoxDelgate *>(list->itemDelegate()) != nullptr);
    return rows;
}

}  // namespace

class TestCamTreeComboBoxLateList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        SSFixtures::InstallRegions();
    }

    void lateListMatchesOneMadeAtOnce_data()
    {
        QTest::addColumn<int>("steps");
        // Whether the steps leave the late box without a list (taking the current row away
        // makes it, so that the list's own rules pick the next current row).
        QTest::addColumn<bool>("stillUnmade");
        QTest::newRow("window fill") << int(CamLateWindowFill) << true;
        QTest::newRow("region in a folded camera") << int(CamLateRegionInFoldedCamera) << true;
        QTest::newRow("camera in a folded folder") << int(CamLateCameraInFoldedFolder) << true;
        QTest::newRow("folded above the current row") << int(CamLateFoldedAboveCurrent) << true;
        QTest::newRow("current row folded away") << int(CamLateCurrentFoldedAway) << false;
        QTest::newRow("cleared and refilled") << int(CamLateClearedAndRefilled) << true;
        QTest::newRow("fisheye camera inside a folder") << int(CamLateFisheyeInFolder) << true;
        QTest::newRow("disabled rows") << int(CamLateDisabledRows) << true;
    }
    void lateListMatchesOneMadeAtOnce()
    {
        QFETCH(int, steps);
        QFETCH(bool, stillUnmade);
        CamLateListPair pair;
        QVERIFY(!pair.Late()->HasPopupList());
        for (CamLateListProbe *box : pair.boxes) {
            RunCamLateSteps(box, steps);
        }
        QCOMPARE(pair.Late()->HasPopupList(), !stillUnmade);
        QCOMPARE(CamLateReading(pair.Late()), CamLateReading(pair.AtOnce()));
        QCOMPARE(pair.Late()->Folded(), pair.AtOnce()->Folded());
        QCOMPARE(CamLateListRows(pair.Late()->GetListWidget()),
                 CamLateListRows(pair.AtOnce()->GetListWidget()));

        // Folded rows come back the same, bold fisheye rows among them.
        for (CamLateListProbe *box : pair.boxes) {
            for (int row = 0; row < box->GetCount(); ++row) {
                QListWidgetItem *item = box->GetListWidget()->item(row);
                if (item->data(CamTreeComboBox::ROLE_COLLAPSED).toBool()) {
                    box->ExpandItem(item);
                }
            }
        }
        QCOMPARE(CamLateListRows(pair.Late()->GetListWidget()),
                 CamLateListRows(pair.AtOnce()->GetListWidget()));

        // Rows added after the list is made find their parents as the other box's do.
        for (CamLateListProbe *box : pair.boxes) {
            box->AddCamItem(SSFixtures::MountedCameras().last(), true, true);
            box->AddCamItem(SSFixtures::FisheyeCameras().at(1), true, true);
        }
        QCOMPARE(CamLateListRows(pair.Late()->GetListWidget()),
                 CamLateListRows(pair.AtOnce()->GetListWidget()));

        // The opened pop-ups paint the same rows, icons and arrows.
        QImage pictures[2];
        for (int i = 0; i < 2; ++i) {
            pair.boxes[i]->show();
            pair.boxes[i]->SlotPressed();
            QVERIFY(pair.boxes[i]->GetListWidget()->isVisible());
            pictures[i] = pair.boxes[i]->GetListWidget()->grab().toImage();
            pair.boxes[i]->HideListWidget();
        }
        QCOMPARE(pictures[0].size(), pictures[1].size());
        QVERIFY(pictures[0] == pictures[1]);
    }

    // Filling and folding leave the list unmade; the first opening makes it with the rows and the
    // row delegate.
    void fillingMakesNoList()
    {
        CamLateListPair pair;
        SSFixtures::FillCameraBox(pair.Late());
        pair.Late()->SetCurIdxByKey(QVariant::fromValue(CamLateKey(102, SSFixtures::kMountId, 0)), false);
        pair.Late()->StoreSelection();
        QVERIFY(!pair.Late()->HasPopupList());
        QCOMPARE(pair.Late()->GetStoredSelection().id, 102);
        pair.Late()->show();
        pair.Late()->SlotPressed();
        QVERIFY(pair.Late()->HasPopupList());
        // The list made late paints its rows with the box's own delegate.
        QVERIFY(qobject_cast<CamTreeComboBoxDelgate *>(pair.Late()->GetListWidget()->itemDelegate()));
        QCOMPARE(pair.Late()->GetListWidget()->count(), pair.Late()->GetCount());
        QCOMPARE(pair.Late()->GetListWidget()->currentItem()->text().trimmed(),
                 QStringLiteral("Archive Hall"));
    }
};

QTEST_MAIN(TestCamTreeComboBoxLateList)
#include "tst_CamTreeComboBoxLateList.moc"
