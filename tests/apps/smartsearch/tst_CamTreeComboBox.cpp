// The smart-search camera box: the rows the window adds (texts with their indentation, tool
// tips, the roles of groups, fisheye cameras, regions and children, bold headers), the default
// row, collapsing and expanding, finding a row for a camera record (by server, camera, mount and
// region), expanding a record's parent, the stored selection, the entry name and region, the
// icons by kind, status and region type, the hover mark, and clicks routed through the main
// dialog: on a fisheye camera's arrow it folds, right of it the camera is chosen; on a group it
// only folds.

#include <QListWidgetItem>
#include <QSignalSpy>
#include <QtTest>

#include "apps/smartsearch/CamTreeComboBox.h"
#include "apps/smartsearch/CamTreeComboBoxDelgate.h"
#include "apps/testsupport/SSFixtures.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "store/BorvCamExtraCfg.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/selector/TreeComboBoxListWidget.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {

// Builds a fresh camera box inside a shown dialog, so each test, and each data row of a test,
// starts with its own rows, folds and selection. The raw pointers are not deleted here: host is a
// child widget of dialog and goes when dialog is destroyed.
struct Box
{
    Box() : dialog({QRect(0, 0, 900, 700)}, 0)
    {
        dialog.InstallEventHook();
        host = new QWidget(&dialog);
        host->setGeometry(0, 0, 900, 700);
        box = new CamTreeComboBox(host);
        box->setGeometry(20, 20, 240, 28);
        box->SetUsedTree(true, true);
        dialog.show();
    }
    QListWidget *List() const { return box->GetListWidget(); }
    QListWidgetItem *Row(int row) const { return List()->item(row); }
    // Reads the rows now in the list, top to bottom, with their leading blanks. Rows under a
    // folded parent are not in the list, so they do not show up here.
    QStringList Texts() const
    {
        QStringList texts;
        for (int row = 0; row < box->GetCount(); ++row) {
            texts << box->GetItemTextByIdx(row);
        }
        return texts;
    }
    FakeMainDialog dialog;
    QWidget *host = nullptr;
    CamTreeComboBox *box = nullptr;
};

// Indentation is part of the row text. The tests expect 5 blanks before a plain camera, and 9
// before a foldable header and before the rows under it.
QString Blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// Makes a lookup record with an empty name, so a match has to come from the id, mount and region.
// Region 0 means the camera row itself rather than one of its regions.
BorvDevInfo Key(int id, int mount, int region)
{
    BorvDevInfo key = SSFixtures::Camera(id, QString(), 1);
    key.mountId = mount;
    key.auxId = region;
    return key;
}

QString SrcPath(int key)
{
    return GetSkinInstance()->GetPath(SKIN_MODULE::BORV_SRC_LIST, key);
}

QString TreePath(int key)
{
    return GetSkinInstance()->GetPath(SKIN_MODULE::TREE_WIDGET, key);
}

}  // namespace

// QtTest calls each slot in order, and a slot with a matching _data function once per row of that
// table. Boxes are not shared between tests, but the skin and the regions in GlobalStore belong to
// the whole process.
class TestCamTreeComboBox : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the other slots; if the check fails, QtTest runs none of them. The regions
    // are installed here because the boxes filled later list them under their fisheye cameras.
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        SSFixtures::InstallRegions();
    }

    // The window's rows with fisheye cameras and the mounted folder collapsed.
    void rows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<QString>("flags");  // 259 fisheye parent, 260 group, 261 child, bold, 257 collapsed
        // -2 is this test's mark for a row that holds no region type at all; -1 is a value really
        // stored, on fisheye camera rows with or without regions.
        QTest::addColumn<int>("regionType");
        QTest::newRow("camera") << 0 << Blanks(5) + "Entrance" << "Entrance Normal" << "00000" << -2;
        QTest::newRow("disconnected") << 1 << Blanks(5) + "Garage" << "Garage Disconnected" << "00000" << -2;
        QTest::newRow("deleted") << 3 << Blanks(5) + "Old Lobby" << "Old Lobby Deleted" << "00000" << -2;
        QTest::newRow("intercom") << 4 << Blanks(5) + "Front Intercom" << "Front Intercom Normal" << "00000" << -2;
        // Read by position, 10011 is: fisheye parent, not a group, not a child, bold, collapsed.
        // The mounted folder below differs in the first two digits only, 01011.
        QTest::newRow("fisheye with regions") << 5 << Blanks(9) + "Atrium Fisheye" << "Atrium Fisheye Normal"
                                              << "10011" << -1;
        QTest::newRow("fisheye with an odd region")
            << 6 << Blanks(9) + "Hall Fisheye" << "Hall Fisheye Disconnected" << "10011" << -1;
        // With no regions there is nothing to fold, so this fisheye camera looks like a plain one:
        // 5 blanks, not bold, no parent role. Only the region type -1 sets it apart.
        QTest::newRow("fisheye without regions") << 7 << Blanks(5) + "Yard Fisheye" << "Yard Fisheye Normal"
                                                 << "00000" << -1;
        QTest::newRow("mounted folder") << 8 << Blanks(9) + "Archive 2023" << "Archive 2023 Normal" << "01011"
                                        << -2;
    }
    void rows()
    {
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(QString, tooltip);
        QFETCH(QString, flags);
        QFETCH(int, regionType);
        Box b;
        SSFixtures::FillCameraBox(b.box);
        // Five plain cameras, three fisheye cameras and the folder make 9; regions and mounted
        // cameras are folded away and not counted.
        QCOMPARE(b.box->GetCount(), 9);
        QCOMPARE(b.box->GetDefaultIndex(), 0);
        QListWidgetItem *item = b.Row(row);
        QCOMPARE(item->text(), text);
        QCOMPARE(item->toolTip(), tooltip);
        QString got;
        // The order of the roles here must match the order of the digits in the flags column.
        for (int role : {CamTreeComboBox::ROLE_FISHEYE_PARENT, CamTreeComboBox::ROLE_GROUP, CamTreeComboBox::ROLE_CHILD}) {
            got += item->data(role).toBool() ? QLatin1Char('1') : QLatin1Char('0');
        }
        // 75 is QFont::Bold on the weight scale of Qt 5. A row without a font of its own yields a
        // default QFont, which counts as not bold.
        got += item->data(Qt::FontRole).value<QFont>().weight() == 75 ? QLatin1Char('1') : QLatin1Char('0');
        got += item->data(CamTreeComboBox::ROLE_COLLAPSED).toBool() ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(got, flags);
        // An invalid variant would turn into 0, which is a real region type, so missing data is
        // mapped to -2 before comparing.
        const QVariant type = item->data(CamTreeComboBox::ROLE_REGION_TYPE);
        QCOMPARE(type.isValid() ? type.toInt() : -2, regionType);
    }

    void regionsAndChildrenUnderTheirParents()
    {
        Box b;
        SSFixtures::FillCameraBox(b.box);
        b.box->ExpandItem(b.Row(5));
        // The folder is looked up again by its record because opening row 5 has just put five
        // regions above it, moving it from row 8 to row 13.
        b.box->ExpandItem(b.Row(b.box->GetItemIdxByKey(QVariant::fromValue(SSFixtures::MountGroup()))));
        QStringList expected{Blanks(5) + "Entrance",       Blanks(5) + "Garage",       Blanks(5) + "Loading Dock",
                             Blanks(5) + "Old Lobby",      Blanks(5) + "Front Intercom", Blanks(9) + "Atrium Fisheye",
                             Blanks(9) + "North",          Blanks(9) + "Panorama",     Blanks(9) + "Double Panorama",
                             Blanks(9) + "Triple View",    Blanks(9) + "Quad View",    Blanks(9) + "Hall Fisheye",
                             Blanks(5) + "Yard Fisheye",   Blanks(9) + "Archive 2023", Blanks(9) + "Archive Door",
                             Blanks(9) + "Archive Hall"};
        QCOMPARE(b.Texts(), expected);
        // Region ids start at 1 and types at 0: row 6 has id 1 and type 0, row 10 has id 5 and
        // type 4. The key of a region row carries the id of its camera, so the region id is what
        // tells the rows apart.
        for (int row = 6; row <= 10; ++row) {
            QListWidgetItem *region = b.Row(row);
            QVERIFY(region->data(CamTreeComboBox::ROLE_CHILD).toBool());
            QCOMPARE(region->data(CamTreeComboBox::ROLE_REGION_ID).toInt(), row - 5);
            QCOMPARE(region->data(CamTreeComboBox::ROLE_REGION_TYPE).toInt(), row - 6);
            QCOMPARE(region->data(CamTreeComboBox::ROLE_KEY).value<BorvDevInfo>().id, SSFixtures::kFisheyeAll);
        }
        // Collapsing takes the same rows out again, and expanding puts them back in order.
        b.box->CollapseItem(b.Row(5));
        // 16 rows less the 5 regions leaves 11; the folder further down stays open with its two
        // cameras.
        QCOMPARE(b.box->GetCount(), expected.size() - 5);
        QVERIFY(b.Row(5)->data(CamTreeComboBox::ROLE_COLLAPSED).toBool());
        b.box->ExpandItem(b.Row(5));
        QCOMPARE(b.Texts(), expected);
        QVERIFY(!b.Row(5)->data(CamTreeComboBox::ROLE_COLLAPSED).toBool());
    }

    void fisheyeInsideAFolderFoldsWithIt()
    {
        Box b;
        b.box->AddCamItem(SSFixtures::MountGroup(), false, true);
        BorvDevInfo fisheye = SSFixtures::FisheyeCameras().first();
        // The mount id is what ties the camera to the folder. It is set on a copy, before the row
        // is added.
        fisheye.mountId = SSFixtures::kMountId;
        b.box->AddCamItem(SSFixtures::MountedCameras().at(0), true, true);
        b.box->AddCamItem(fisheye, true, true);
        b.box->AddCamItem(SSFixtures::MountedCameras().at(1), true, true);
        // Folder, Archive Door, the fisheye camera, its 5 regions and Archive Hall make 9. Rows
        // added one by one start out expanded.
        QCOMPARE(b.box->GetCount(), 1 + 1 + 1 + 5 + 1);
        // The fisheye camera folds its regions only; the folder everything under it.
        b.box->CollapseItem(b.Row(2));
        QCOMPARE(b.Texts(), (QStringList{Blanks(9) + "Archive 2023", Blanks(9) + "Archive Door",
                                         Blanks(9) + "Atrium Fisheye", Blanks(9) + "Archive Hall"}));
        b.box->CollapseItem(b.Row(0));
        QCOMPARE(b.box->GetCount(), 1);
        b.box->ExpandItem(b.Row(0));
        // Opening the folder brings back 4 rows, not 9: the fisheye camera inside it keeps its own
        // folded state, so its five regions stay out.
        QCOMPARE(b.box->GetCount(), 4);
    }

    void keys_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("mount");
        QTest::addColumn<int>("region");
        QTest::addColumn<QString>("entry");
        QTest::newRow("camera") << 2 << 0 << 0 << "Garage";
        QTest::newRow("fisheye camera") << SSFixtures::kFisheyeAll << 0 << 0 << "Atrium Fisheye";
        QTest::newRow("region in a collapsed camera") << SSFixtures::kFisheyeAll << 0 << 3 << "Double Panorama";
        // Ids are unique only within one mount. Id 1 stands for two cameras here, and the mount id
        // alone decides between this row and the next.
        QTest::newRow("same id, mounted") << 1 << SSFixtures::kMountId << 0 << "Archive Entrance";
        QTest::newRow("same id, on the host") << 1 << 0 << 0 << "Entrance";
        QTest::newRow("camera in a collapsed folder") << 102 << SSFixtures::kMountId << 0 << "Archive Hall";
        // An empty entry name marks a record that must not be found.
        QTest::newRow("unknown") << 99 << 0 << 0 << "";
    }
    void keys()
    {
        QFETCH(int, id);
        QFETCH(int, mount);
        QFETCH(int, region);
        QFETCH(QString, entry);
        Box b;
        SSFixtures::FillCameraBox(b.box);
        // Shares id 1 with Entrance and differs by mount and name. It is added while the folder is
        // collapsed, so choosing it also has to open the folder.
        BorvDevInfo twin = SSFixtures::Camera(1, QStringLiteral("Archive Entrance"), 1);
        twin.mountId = SSFixtures::kMountId;
        b.box->AddCamItem(twin, true, true);
        const QVariant key = QVariant::fromValue(Key(id, mount, region));
        if (entry.isEmpty()) {
            // Without a matching row there is nothing to select, so the selection checks below are
            // skipped.
            QCOMPARE(b.box->GetItemIdxByKey(key), -1);
            return;
        }
        b.box->SetCurIdxByKey(key, true);
        // The entry name comes without indentation, and for a region it is the region's name:
        // region 3 of the first fisheye camera gives Double Panorama.
        QCOMPARE(b.box->GetEntryName(), entry);
        // The row found is the row selected, its parent expanded when it was folded.
        QCOMPARE(b.box->GetCurrentIndex(), b.box->GetItemIdxByKey(key));
        // For a camera row the region id is 0, the same value the record was made with.
        QCOMPARE(b.box->GetCurRegionInfo().id, region);
    }

    void regionsWithoutAnIdAreLeftOut()
    {
        // A server's regions of ids 0 and -2 could not be told from the camera row: only the
        // region of a real id is listed, and the camera's key still finds the camera.
        Json::Value list;
        VTRYJson::Parse(R"([{"id":0,"name":"Zero"},{"id":-2,"name":"Negative"},{"id":6,"name":"Door"}])",
                        list);
        // The list is stored under camera id 41 before that camera's row is added, since the
        // regions are expected in the box right after. The test does not take it out again, so it
        // stays in the store for the tests that follow.
        GlobalStore::GetCamExtraCfg()->InsertRegion(0, 41, list);
        Box b;
        const BorvDevInfo fisheye = SSFixtures::Camera(41, QStringLiteral("Hall Fisheye"), 1, 0, 1);
        b.box->AddCamItem(fisheye, true, true);
        // The camera row and Door only; with the other two regions it would be 4.
        QCOMPARE(b.box->GetCount(), 2);
        QCOMPARE(b.box->GetItemTextByIdx(1).trimmed(), QStringLiteral("Door"));
        QCOMPARE(b.box->GetItemIdxByKey(QVariant::fromValue(Key(41, 0, 0))), 0);
        QCOMPARE(b.box->GetItemIdxByKey(QVariant::fromValue(Key(41, 0, 6))), 1);
    }

    void storedSelectionComesBack()
    {
        Box b;
        SSFixtures::FillCameraBox(b.box);
        // Region 4 lies in a folded camera, so this selection also expands the camera.
        b.box->SetCurIdxByKey(QVariant::fromValue(Key(SSFixtures::kFisheyeAll, 0, 4)), true);
        b.box->StoreSelection();
        QCOMPARE(b.box->GetStoredSelection().id, SSFixtures::kFisheyeAll);
        QCOMPARE(b.box->GetStoredSelection().auxId, 4);
        // Moves the selection away first; otherwise the revert would have nothing to bring back.
        b.box->SetCurrentIndex(0, true);
        b.box->RevertSelection();
        QCOMPARE(b.box->GetEntryName(), QStringLiteral("Triple View"));
        // Region types run one below the ids in the installed list, so region 4 has type 3.
        QCOMPARE(b.box->GetCurRegionInfo().type, 3);
    }

    void clearingStartsOver()
    {
        Box b;
        SSFixtures::FillCameraBox(b.box);
        // Before clearing, the default row was 0. The 1 expected below shows that the default is
        // worked out anew from the rows added afterwards.
        b.box->ClearItem();
        QCOMPARE(b.box->GetCount(), 0);
        b.box->AddCamItem(SSFixtures::MountGroup(), false, true);
        b.box->AddCamItem(SSFixtures::MountedCameras().first(), true, true);
        // A folder is no camera: the first camera row becomes the default.
        QCOMPARE(b.box->GetDefaultIndex(), 1);
        QVERIFY(b.Row(1)->data(CamTreeComboBox::ROLE_CHILD).toBool());
    }

    void icons_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<bool>("hover");
        QTest::addColumn<QString>("path");
        using namespace SKIN_BORV_SRC_LIST;
        // Device type 0 is a plain camera, 8 a fisheye camera and 128 an intercom. Intercom icons
        // come from the tree widget's part of the skin, the others from the source list's.
        QTest::newRow("normal") << 1 << 0 << false << SrcPath(STW_ICON_CAM);
        QTest::newRow("normal hovered") << 13 << 0 << true << SrcPath(STW_ICON_CAM_HOVER);
        // Hover is on, yet the icon expected is the plain disabled one: a deleted camera does not
        // change under the mouse, while a disconnected one, as in the fisheye row below, does.
        QTest::newRow("deleted") << 2 << 0 << true << SrcPath(STW_ICON_CAM_DISABLE);
        QTest::newRow("status 0") << 0 << 0 << false << SrcPath(STW_ICON_CAM_UNAVAILABLE);
        QTest::newRow("fisheye disabled") << 7 << 8 << false << SrcPath(STW_ICON_CAM_FISHEYE_DISABLE);
        QTest::newRow("fisheye disconnected") << 3 << 8 << true << SrcPath(STW_ICON_CAM_FISHEYE_UNAVAILABLE_HOVER);
        QTest::newRow("intercom") << 1 << 128 << true << TreePath(SKIN_TREE_WIDGET::ICON_INTERCOM_HOVER);
        QTest::newRow("intercom unrecognized") << 8 << 128 << false << TreePath(SKIN_TREE_WIDGET::ICON_INTERCOM_DISABLE);
        QTest::newRow("intercom disconnected") << 15 << 128 << false
                                               << TreePath(SKIN_TREE_WIDGET::ICON_INTERCOM_DISCONNECT);
    }
    void icons()
    {
        QFETCH(int, status);
        QFETCH(int, deviceType);
        QFETCH(bool, hover);
        QFETCH(QString, path);
        // The function works from its three arguments alone, so no box is needed.
        QCOMPARE(CamTreeComboBoxDelgate::GetCameraIconPath(status, deviceType, hover), path);
    }

    void rowIcons()
    {
        Box b;
        SSFixtures::FillCameraBox(b.box);
        // The region rows 6 to 10 exist only while this camera is open.
        b.box->ExpandItem(b.Row(5));
        QAbstractItemModel *model = b.List()->model();
        auto icon = [&](int row, bool hover) {
            return CamTreeComboBoxDelgate::GetIconPath(model->index(row, 0), hover);
        };
        using namespace SKIN_BORV_SRC_LIST;
        QCOMPARE(icon(5, false), SrcPath(STW_ICON_CAM_FISHEYE));
        // The template takes two arguments, the view name and the state. Row 6 has type 0 and
        // gives fisheye_region, row 10 has type 4 and gives fisheye_quad_view.
        QCOMPARE(icon(6, false), TreePath(SKIN_TREE_WIDGET::ICON_ARGS).arg("fisheye_region", "normal"));
        QCOMPARE(icon(10, true), TreePath(SKIN_TREE_WIDGET::ICON_ARGS).arg("fisheye_quad_view", "hover"));
        const int folder = b.box->GetItemIdxByKey(QVariant::fromValue(SSFixtures::MountGroup()));
        QCOMPARE(icon(folder, false), SrcPath(STW_ICON_MOUNT));
        // The indicator shows the state the row is in, not what a click would do: the folder is
        // still folded and gets the collapse icon, row 5 is open and gets the expand icon.
        QCOMPARE(CamTreeComboBoxDelgate::GetIndicatorIconPath(model->index(folder, 0), true),
                 SrcPath(STW_ICON_COLLAPSE_HOVER));
        QCOMPARE(CamTreeComboBoxDelgate::GetIndicatorIconPath(model->index(5, 0), false), SrcPath(STW_ICON_EXPAND));
        // A region of an unknown view type: the template with an empty name.
        b.box->ExpandItem(b.Row(11));
        QCOMPARE(icon(12, false), TreePath(SKIN_TREE_WIDGET::ICON_ARGS).arg(QString(), "normal"));
        // Status 2 is a deleted camera and type 1 the panorama view. The disabled state wins over
        // hover here as well.
        QCOMPARE(CamTreeComboBoxDelgate::GetFisheyeIconPath(2, 1, true),
                 TreePath(SKIN_TREE_WIDGET::ICON_ARGS).arg("fisheye_panorama", "disabled"));
    }

    void disabledRowsCannotBeChosen()
    {
        Box b;
        // The last argument is what disables the row: it gets no item flags, so it is neither
        // enabled nor selectable, and its text is grey.
        b.box->AddCamItem(SSFixtures::Cameras().first(), true, false);
        QCOMPARE(b.Row(0)->flags(), Qt::NoItemFlags);
        QCOMPARE(b.Row(0)->foreground().color(), QColor(102, 102, 102));
    }

    void hoverMarkWhileThePopupOpens()
    {
        Box b;
        SSFixtures::FillCameraBox(b.box);
        b.box->show();
        b.box->SetCurrentIndex(2, true);
        b.box->SlotPressed();
        QVERIFY(b.List()->isVisible());
        // Until the mouse enters the list, the current row carries the mark, so the pop-up opens
        // with that row highlighted.
        QVERIFY(b.Row(2)->data(CamTreeComboBox::ROLE_HOVER_MARK).toBool());
        QEvent enter(QEvent::Enter);
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack and the mark can be checked on the next line.
        QCoreApplication::sendEvent(b.List(), &enter);
        QVERIFY(!b.Row(2)->data(CamTreeComboBox::ROLE_HOVER_MARK).toBool());
    }

    // A press routed through the main dialog: x inside the pop-up's viewport.
    void clicks_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("x");
        QTest::addColumn<bool>("folds");
        QTest::addColumn<QString>("chosen");
        // x 10 falls on the arrow of a foldable row and x 80 to the right of it. A plain camera
        // has no arrow, so x 10 chooses it, as the last row shows.
        QTest::newRow("fisheye arrow") << "Atrium Fisheye" << 10 << true << "";
        QTest::newRow("fisheye camera") << "Atrium Fisheye" << 80 << false << "Atrium Fisheye";
        QTest::newRow("folder, anywhere") << "Archive 2023" << 80 << true << "";
        QTest::newRow("camera") << "Garage" << 10 << false << "Garage";
    }
    void clicks()
    {
        QFETCH(QString, row);
        QFETCH(int, x);
        QFETCH(bool, folds);
        QFETCH(QString, chosen);
        Box b;
        SSFixtures::FillCameraBox(b.box);
        b.box->show();
        // The dialog has to know the box for presses to be routed to it, so this is checked before
        // clicking.
        QCOMPARE(b.dialog.GetTreeCmbs(), QList<BorvTreeComboBox *>{b.box});
        b.box->SlotPressed();
        QVERIFY(b.List()->isVisible());
        int index = -1;
        for (int i = 0; i < b.box->GetCount(); ++i) {
            // Row texts carry their indentation, so they are trimmed before being compared with
            // the plain name.
            if (b.box->GetItemTextByIdx(i).trimmed() == row) {
                index = i;
            }
        }
        QVERIFY(index >= 0);
        // Read before the press, since the check afterwards is against the state the row had then.
        const bool wasCollapsed = b.Row(index)->data(CamTreeComboBox::ROLE_COLLAPSED).toBool();
        QSignalSpy active(b.box, &BorvTreeComboBox::SigActive);
        // visualItemRect gives viewport coordinates, the same ones the mouse events below use.
        const QPoint point(x, b.List()->visualItemRect(b.Row(index)).center().y());
        QTest::mousePress(b.List()->viewport(), Qt::LeftButton, Qt::NoModifier, point);
        QTest::mouseRelease(b.List()->viewport(), Qt::LeftButton, Qt::NoModifier, point);
        // The index still points at the clicked row, because folding adds or removes only rows
        // below it.
        QCOMPARE(b.Row(index)->data(CamTreeComboBox::ROLE_COLLAPSED).toBool(), folds ? !wasCollapsed : wasCollapsed);
        QCOMPARE(active.count(), chosen.isEmpty() ? 0 : 1);
        if (!chosen.isEmpty()) {
            QCOMPARE(b.box->GetEntryName(), chosen);
            // Choosing a camera closes the pop-up; folding leaves it open so that the user can go
            // on to pick a row.
            QVERIFY(b.List()->isHidden());
        } else {
            QVERIFY(b.List()->isVisible());
        }
    }
};

// Creates the application object that widgets need, then runs the slots. The moc output is
// included below because a Q_OBJECT class defined in a source file needs its meta-object code
// compiled in the same file.
QTEST_MAIN(TestCamTreeComboBox)
#include "tst_CamTreeComboBox.moc"
