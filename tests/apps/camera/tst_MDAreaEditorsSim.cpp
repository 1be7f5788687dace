// The motion-area editors of the event detection tab: the grid mask's cell geometry, drags and
// both paintings, the one reader of region texts; the grid editor against the simulator (the
// region saved and the page told only on success, reset, dirty and close flows, the snapshot
// fitted); the rectangle window against the simulator (ratio conversions and the size guard,
// the list loaded with its sort, adds up to the limit, deletes that pool their rectangles,
// selection and dirty rules, a save snapped to the ratio grid, the background following the
// preference); and the application regions reaching the detection player's overlay from the
// detect-value stream and from the camera status stream.
#include <QtTest>

#include <json/json.h>

#include <QPointer>
#include <QStandardItem>

#include "SimSignIn.h"
#include "apps/camera/detection/EventDetectionMotion.h"
#include "apps/camera/detection/EventDetectionPlayerWidget.h"
#include "apps/camera/detection/EventDetectionTab.h"
#include "apps/camera/detection/LevelBar.h"
#include "apps/camera/detection/mdarea/MDAreaEditWindow.h"
#include "apps/camera/detection/mdarea/MDAreaSelectMask.h"
#include "apps/camera/detection/mdarea/MDRegionText.h"
#include "apps/camera/detection/mdarea/RectangleMDAreaWindow.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/snapshot/SnapshotWidget.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/UserSettingMgr.h"
#include "player/AcapDetectionRegion.h"
#include "player/camera/CamStatusMgr.h"
#include "skin/Skin.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvIconButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvAddDelListView.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvDragRegion.h"
#include "widget/window/BorvMsgWidget.h"

namespace tst_MDAreaEditorsSim_ {

const int kWaitMs = 20000;
using Cells = std::array<bool, MDRegionText::kCells>;

Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

bool RequestsEnded()
{
    BorvWebApiMgr *mgr = BorvWebApiMgr::GetInstance();
    QSignalSpy removed(mgr, &BorvWebApiMgr::SigReqRemoved);
    while (!mgr->GetReqIdList(false).isEmpty()) {
        if (!removed.wait(kWaitMs))
            return false;
    }
    return true;
}

void Mouse(QWidget *widget, QEvent::Type type, QPointF pos)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::RightButton);
    QMouseEvent event(type, pos, widget->mapToGlobal(pos.toPoint()), Qt::RightButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// A drag over the mask from one pixel to another (no move when both are equal).
void Drag(MDAreaSelectMask *mask, QPointF from, QPointF to)
{
    Mouse(mask, QEvent::MouseButtonPress, from);
    if (from != to)
        Mouse(mask, QEvent::MouseMove, to);
    Mouse(mask, QEvent::MouseButtonRelease, to);
}

Cells MaskCells(const MDAreaSelectMask *mask)
{
    Cells cells{};
    mask->GetMDSelect(cells.data());
    return cells;
}

QImage Render(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The box exists and says the text of that string.
bool BoxSays(BorvMsgWidget *box, StrTable::StringID id)
{
    return box && box->GetMsgLabel()->text().contains(StrTable::LoadStr(id));
}

QColor CameraColour(int key)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::CAMERA, key);
}

// What the "two_apps" script puts into camera 5's status record: an area of application 2
// (always shown, trigger colour while triggered) and a line of application 5 (shown only while
// triggered); the stray point and the exponent point belong to nobody.
AcapPositionMap TwoApps()
{
    AcapPositionMap map;
    map[2].showAreaFlag = 3;
    map[2].points = {QPointF(-0.5, 0.5), QPointF(0.5, 0.5), QPointF(0.5, -0.5), QPointF(-0.5, -0.5), QPointF(-0.5, 0.5)};
    map[5].showAreaFlag = 2;
    map[5].points = {QPointF(-1, -0.5), QPointF(1, 0.5)};
    return map;
}

// Camera 5's triggered-event flags with the applications listed from position 64 on.
std::string TriggerFlags(std::initializer_list<int> apps)
{
    std::string flags(80, '0');
    for (int app : apps)
        flags[size_t(64 + app)] = '1';
    return flags;
}

Json::Value Triggers(std::initializer_list<int> apps)
{
    Json::Value body;
    body["item"]["id"] = 5;
    body["item"]["allTrigEvt"] = TriggerFlags(apps);
    return body;
}

// Frees the status manager however the test ends.
struct StatusMgrScope
{
    StatusMgrScope()
    {
        CamStatusMgr::CreateInstance();
        CamStatusMgr::GetInstance()->SetActivate(true);
    }
    ~StatusMgrScope() { CamStatusMgr::FreeInstance(); }
};

}  // namespace tst_MDAreaEditorsSim_

using namespace tst_MDAreaEditorsSim_;

class tst_MDAreaEditorsSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void regionText_data();
    void regionText();
    void cellGeometry_data();
    void cellGeometry();
    void drags_data();
    void drags();
    void editPainting();
    void previewPainting();

    void gridSavedOnSuccessOnly_data();
    void gridSavedOnSuccessOnly();
    void gridResetDirtyAndClose();
    void gridSnapshotFitted();

    void keptRatios_data();
    void keptRatios();
    void roiRenamedKeepsItsEdges();
    void ratios_data();
    void ratios();
    void roiListAndSort_data();
    void roiListAndSort();
    void roiAddToLimitAndDelete();
    void roiSelectionDirtyAndSave();
    void roiSizeGuardAndResize();
    void roiBackgroundFollowsPreference();

    void regionsFromDetectStream();
    void regionsFromStatusStream();
    void malformedStatusRecords_data();
    void malformedStatusRecords();

private:
    Json::Value StatusState() { return m_sim.Control("GET", QStringLiteral("/__sim/cam_status"))["data"]; }
    bool SetStatus(const Json::Value &body)
    {
        return m_sim.Control("POST", QStringLiteral("/__sim/cam_status"), body)["success"].asBool();
    }
    // The Edit Camera window of camera 5 on its motion page, its player fed by the status stream.
    FullCameraEdit *OpenStatusFedPlayer();
    Json::Value EventState() { return m_sim.Control("GET", QStringLiteral("/__sim/camevent"))["data"]; }
    int Calls(const char *method);
    RectangleMDAreaWindow *OpenRoi(int camId);
    void ClickRow(RectangleMDAreaWindow *win, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    SimServer m_sim;
};

void tst_MDAreaEditorsSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    AppSignaler::CreateInstance();
    UserSettingMgr::CreateInstance();
}

void tst_MDAreaEditorsSim::cleanupTestCase()
{
    WebSocketNotifier::GetInstance()->DeActivate();
    UserSettingMgr::FreeInstance();
    AppSignaler::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_MDAreaEditorsSim::init()
{
    GlobalStore::Reset();
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignIn(m_sim));
}

void tst_MDAreaEditorsSim::cleanup()
{
    QVERIFY(RequestsEnded());
}

int tst_MDAreaEditorsSim::Calls(const char *method)
{
    int n = 0;
    const Json::Value state = EventState();
    for (const Json::Value &call : state["calls"])
        n += call["method"].asString() == method ? 1 : 0;
    return n;
}

// ---- Region text and mask ------------------------------------------------------------------

void tst_MDAreaEditorsSim::regionText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("selected");
    QTest::newRow("only 1 selects") << QStringLiteral("012x 1") << QList<int>{1, 5};
    QTest::newRow("other scripts' one clears") << QString::fromUtf8("\u0661\u06611") << QList<int>{2};
    QTest::newRow("short text leaves the rest clear") << QStringLiteral("1") << QList<int>{0};
    QTest::newRow("past 1200 ignored") << QString(1199, '0') + "11111" << QList<int>{1199};
    QTest::newRow("empty") << QString() << QList<int>{};
}

void tst_MDAreaEditorsSim::regionText()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, selected);
    Cells cells;
    cells.fill(true);
    MDRegionText::Read(text, cells.data());
    QList<int> got;
    for (int k = 0; k < MDRegionText::kCells; ++k) {
        if (cells[k])
            got.append(k);
    }
    QCOMPARE(got, selected);
    // Written back, the text is canonical: 1200 characters of "0" and "1".
    const QString written = MDRegionText::Write(cells.data());
    QCOMPARE(written.size(), MDRegionText::kCells);
    QCOMPARE(written.count('1'), selected.size());
    QCOMPARE(written.count('0'), MDRegionText::kCells - selected.size());
}

void tst_MDAreaEditorsSim::cellGeometry_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<QPoint>("topLeft");
    QTest::addColumn<QPoint>("bottomRight");
    QTest::newRow("400 wide: 10-pixel cells") << QSize(400, 300) << QPoint(395, 295) << QPoint(39, 29)
                                               << QPoint(390, 290) << QPoint(400, 300);
    QTest::newRow("401 wide: column 39 starts at 390") << QSize(401, 300) << QPoint(391, 0) << QPoint(39, 0)
                                                        << QPoint(390, 0) << QPoint(401, 10);
    QTest::newRow("outside clamps to the border") << QSize(400, 300) << QPoint(-50, 900) << QPoint(0, 29)
                                                   << QPoint(0, 290) << QPoint(10, 300);
    QTest::newRow("no image size: cell 0") << QSize(-1, -1) << QPoint(300, 200) << QPoint(0, 0) << QPoint(0, 0)
                                            << QPoint(0, 0);
    QTest::newRow("empty image: cell 0") << QSize(0, 0) << QPoint(300, 200) << QPoint(0, 0) << QPoint(0, 0)
                                          << QPoint(0, 0);
}

void tst_MDAreaEditorsSim::cellGeometry()
{
    QFETCH(QSize, image);
    QFETCH(QPoint, pixel);
    QFETCH(QPoint, cell);
    MDAreaSelectMask mask(nullptr, MDAreaSelectMask::STYLE_EDIT);
    mask.SetImgSize(image);
    QCOMPARE(mask.PointToSelectIndex(pixel), cell);
    if (image.width() > 0) {
        QTEST(mask.SelectIndexToPoint(cell, true), "topLeft");
        QTEST(mask.SelectIndexToPoint(cell, false), "bottomRight");
    }
    QCOMPARE(MDAreaSelectMask::IsEdgePoint(cell.y(), cell.x()),
             cell.x() == 0 || cell.x() == 39 || cell.y() == 0 || cell.y() == 29);
}

void tst_MDAreaEditorsSim::drags_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("addMode");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("probe");  // cells that must hold the add mode afterwards
    // All cells start selected for a clearing drag, clear for a selecting one.
    QTest::newRow("click sets the pressed cell") << 0 << true << QPointF(15, 15) << QPointF(15, 15) << 1
                                                << QList<int>{41};
    QTest::newRow("press rounds halves upwards") << 0 << true << QPointF(9.5, 0) << QPointF(9.5, 0) << 1
                                                << QList<int>{1};
    QTest::newRow("corner to corner sets all") << 0 << true << QPointF(399, 299) << QPointF(0, 0) << 1200
                                              << QList<int>{0, 1199};
    QTest::newRow("leaving the widget clamps") << 0 << true << QPointF(385, 5) << QPointF(900, -40) << 2
                                              << QList<int>{38, 39};
    QTest::newRow("clearing drag keeps the rest") << 0 << false << QPointF(0, 0) << QPointF(19, 19) << 4
                                                 << QList<int>{0, 1, 40, 41};
    QTest::newRow("preview style edits too") << 1 << true << QPointF(0, 0) << QPointF(29, 9) << 3
                                            << QList<int>{0, 1, 2};
}

void tst_MDAreaEditorsSim::drags()
{
    QFETCH(int, style);
    QFETCH(bool, addMode);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(QList<int>, probe);
    MDAreaSelectMask mask(nullptr, MDAreaSelectMask::STYLE(style));
    mask.SetImgSize(QSize(400, 300));
    mask.setFixedSize(400, 300);
    Cells start;
    start.fill(!addMode);
    mask.SetSelectSegment(start.data());
    mask.SlotAddSelect(addMode);
    Drag(&mask, from, to);
    const Cells cells = MaskCells(&mask);
    int changed = 0;
    for (bool cell : cells)
        changed += cell == addMode ? 1 : 0;
    QTEST(changed, "count");
    for (int k : probe)
        QCOMPARE(cells[k], addMode);
    // The frame shows only while dragging.
    QVERIFY(mask.GetDragFrame());
    QVERIFY(mask.GetDragFrame()->isHidden());
}

void tst_MDAreaEditorsSim::editPainting()
{
    // Cells (0, 0) and (1, 0) selected: tinted, 3-pixel lines on the image border, 2-pixel lines
    // towards the unselected neighbours, a faint grid elsewhere.
    MDAreaSelectMask mask(nullptr, MDAreaSelectMask::STYLE_EDIT);
    mask.SetImgSize(QSize(400, 300));
    mask.setFixedSize(400, 300);
    Cells cells{};
    cells[0] = cells[1] = true;
    mask.SetSelectSegment(cells.data());
    const QImage image = Render(&mask);
    const QRgb border = CameraColour(SKIN_CAMERA::MD_AREA_SELECT_BORDER_COLOR).rgb();
    QCOMPARE(image.pixel(5, 1) | 0xff000000u, border | 0xff000000u);   // top border line
    QCOMPARE(image.pixel(1, 5) | 0xff000000u, border | 0xff000000u);   // left border line
    QCOMPARE(image.pixel(20, 5) | 0xff000000u, border | 0xff000000u);  // towards cell (2, 0)
    QCOMPARE(image.pixel(15, 10) | 0xff000000u, border | 0xff000000u); // towards cell (1, 1)
    QVERIFY(qAlpha(image.pixel(15, 5)) > 0);                           // the tint
    QCOMPARE(qAlpha(image.pixel(205, 155)), 0);                        // inside an unselected cell
    QVERIFY(qAlpha(image.pixel(200, 155)) > 0);                        // its grid line
}

void tst_MDAreaEditorsSim::previewPainting()
{
    // Only boundaries, a light and a dark line each, the light one on the selected side; a cell
    // on the border gets its double line one pixel inside.
    MDAreaSelectMask mask(nullptr, MDAreaSelectMask::STYLE_PREVIEW);
    mask.SetImgSize(QSize(400, 300));
    mask.setFixedSize(400, 300);
    Cells cells{};
    cells[0] = true;
    mask.SetSelectSegment(cells.data());
    const QImage image = Render(&mask);
    const auto light = [&image](int x, int y) { return qAlpha(image.pixel(x, y)) == 51 && qRed(image.pixel(x, y)) == 255; };
    const auto dark = [&image](int x, int y) { return qAlpha(image.pixel(x, y)) == 51 && qRed(image.pixel(x, y)) == 0; };
    QVERIFY(dark(1, 5));    // the left border: dark at x + 1, light at x + 2
    QVERIFY(light(2, 5));
    QVERIFY(light(10, 5));  // towards unselected cell (1, 0): light on the selected side
    QVERIFY(dark(11, 5));
    QVERIFY(light(5, 10));
    QVERIFY(dark(5, 11));
    QCOMPARE(qAlpha(image.pixel(5, 5)), 0);     // no fill
    QCOMPARE(qAlpha(image.pixel(200, 150)), 0); // no grid
}

// ---- Grid editor ------------------------------------------------------------------------------

void tst_MDAreaEditorsSim::gridSavedOnSuccessOnly_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("accepted") << false;
    QTest::newRow("refused") << true;
}

void tst_MDAreaEditorsSim::gridSavedOnSuccessOnly()
{
    QFETCH(bool, refused);
    if (refused)
        m_sim.Control("POST", QStringLiteral("/__sim/camevent"),
                      Parse(R"({"refuse": {"method": "MDParamSave", "code": 117}})"));
    QPointer<MDAreaEditWindow> win = new MDAreaEditWindow(0, 1, QString(1200, '0'));
    win->show();
    QSignalSpy saved(win.data(), &MDAreaEditWindow::SigSave);
    // An empty region is never sent.
    win->SlotSave();
    QVERIFY(BoxSays(win->GetEmptyRegionBox(), StrTable::smartsearch_drag_zone));
    win->GetEmptyRegionBox()->close();
    QVERIFY(win->GetPendingSave() == 0);
    win->SlotSelectAll();
    win->SlotSave();
    QVERIFY(win->GetPendingSave() > 0);
    // The page hears of the region only from the reply.
    QCOMPARE(saved.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(win->GetPendingSave(), 0, kWaitMs);
    QCOMPARE(saved.count(), refused ? 0 : 1);
    const Json::Value state = EventState();
    QCOMPARE(int(state["saves"].size()), refused ? 0 : 1);
    if (!refused) {
        QCOMPARE(saved.at(0).at(0).toString(), QString(1200, '1'));
        QCOMPARE(state["saves"][0]["params"]["region"].asString(), std::string(1200, '1'));
        QCOMPARE(state["saves"][0]["params"]["source"].asInt(), 1);
        QCOMPARE(state["saves"][0]["params"]["keep"].asBool(), false);
    }
    // A refused save still counts as changed: closing asks; an accepted one closes at once.
    QCOMPARE(win->IsRegionDirty(), refused);
    win->SlotCloseClicked();
    if (refused) {
        QVERIFY(win && BoxSays(win->GetLostChangeBox(), StrTable::vtry_common_confirm_lostchange));
        win->SlotLostChange();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!win, kWaitMs);
}

void tst_MDAreaEditorsSim::gridResetDirtyAndClose()
{
    // "2" and "x" are no selected cells: the editor reads the text as the preview does.
    QString region(1200, '0');
    region[0] = '1';
    region[1] = '2';
    region[2] = 'x';
    QPointer<MDAreaEditWindow> win = new MDAreaEditWindow(0, 1, region);
    win->show();
    win->SlotSetSnapshotImg(true, QImage(400, 300, QImage::Format_RGB32));
    MDAreaSelectMask *mask = win->GetMask();
    QCOMPARE(mask->SelectedCount(), 1);
    QCOMPARE(win->GetRegion(), QString("1") + QString(1199, '0'));
    QVERIFY(!win->IsRegionDirty());
    // Delete checked: a drag clears; Add again: a drag selects.
    win->GetDeleteBtn()->click();
    QVERIFY(win->GetDeleteBtn()->isChecked() && !win->GetAddBtn()->isChecked());
    QVERIFY(!mask->IsAddMode());
    Drag(mask, QPointF(1, 1), QPointF(1, 1));
    QCOMPARE(mask->SelectedCount(), 0);
    QVERIFY(win->IsRegionDirty());
    QVERIFY(win->IsRegionEmpty());
    win->GetAddBtn()->click();
    QVERIFY(win->GetAddBtn()->isChecked() && !win->GetDeleteBtn()->isChecked() && mask->IsAddMode());
    // Reset returns to the region of the opening; nothing is left to save.
    win->SlotSelectAll();
    QCOMPARE(mask->SelectedCount(), 1200);
    win->SlotReset();
    QCOMPARE(mask->SelectedCount(), 1);
    QVERIFY(!win->IsRegionDirty());
    win->SlotSave();
    QCOMPARE(win->GetPendingSave(), 0);
    win->SlotDeleteAll();
    QVERIFY(win->IsRegionEmpty());
    // Changes: closing asks; "No" keeps the editor with its edits.
    QVERIFY(!win->GetLostChangeBox());
    win->SlotCloseClicked();
    QVERIFY(BoxSays(win->GetLostChangeBox(), StrTable::vtry_common_confirm_lostchange));
    win->SlotBackToEdit();
    QCoreApplication::processEvents();
    QVERIFY(win && win->isVisible());
    QCOMPARE(mask->SelectedCount(), 0);
    win->SlotLostChange();
    QTRY_VERIFY_WITH_TIMEOUT(!win, kWaitMs);
    QCOMPARE(Calls("MDParamSave"), 0);
}

void tst_MDAreaEditorsSim::gridSnapshotFitted()
{
    QPointer<MDAreaEditWindow> win = new MDAreaEditWindow(0, 1, QString());
    win->resize(900, 700);
    win->show();
    // Masked while the snapshot is awaited; a failed one unmasks and shows no picture.
    QVERIFY(win->IsMasking());
    win->SlotSetSnapshotImg(false, QImage());
    QVERIFY(!win->IsMasking());
    QVERIFY(!win->HasSnapshot());
    QImage wide(1280, 720, QImage::Format_RGB32);
    wide.fill(Qt::darkGreen);
    win->SlotSetSnapshotImg(true, wide);
    const QSize area = win->GetImageArea()->size();
    const QSize shown = win->GetMask()->size();
    QCOMPARE(win->GetMask()->GetImgSize(), shown);
    QCOMPARE(win->GetImageLabel()->size(), shown);
    QVERIFY(shown.width() == area.width() || shown.height() == area.height());
    QVERIFY(qAbs(shown.width() * 720 - shown.height() * 1280) <= 1280);
    // A resize rescales picture and grid; the cells stay.
    win->SlotSelectAll();
    win->resize(1100, 800);
    QTRY_VERIFY_WITH_TIMEOUT(win->GetMask()->size() != shown, kWaitMs);
    QCOMPARE(win->GetMask()->GetImgSize(), win->GetMask()->size());
    QCOMPARE(win->GetMask()->SelectedCount(), 1200);
    win->SlotReset();
    win->SlotCloseClicked();
    QTRY_VERIFY_WITH_TIMEOUT(!win, kWaitMs);
}

// ---- Rectangle window -----------------------------------------------------------------------

void tst_MDAreaEditorsSim::ratios_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("pixels");
    QTest::addColumn<QRect>("ratio");
    QTest::addColumn<QRect>("back");
    QTest::newRow("left half of 640x360") << QSize(640, 360) << QRect(QPoint(0, 0), QPoint(319, 359))
                                          << QRect(QPoint(0, 0), QPoint(4992, 9999))
                                          << QRect(QPoint(0, 0), QPoint(319, 359));
    QTest::newRow("whole picture") << QSize(100, 50) << QRect(0, 0, 100, 50) << QRect(QPoint(0, 0), QPoint(9999, 9999))
                                   << QRect(0, 0, 100, 50);
    QTest::newRow("halves round upwards") << QSize(3, 3) << QRect(QPoint(1, 1), QPoint(1, 1))
                                          << QRect(QPoint(5000, 5000), QPoint(5000, 5000))
                                          << QRect(QPoint(1, 1), QPoint(1, 1));
    // No conversion without a picture of more than one pixel a side.
    QTest::newRow("one pixel wide") << QSize(1, 360) << QRect(0, 0, 1, 10) << QRect(0, 0, 1, 10)
                                    << QRect(0, 0, 1, 10);
    QTest::newRow("no picture") << QSize(0, 0) << QRect(3, 4, 5, 6) << QRect(3, 4, 5, 6) << QRect(3, 4, 5, 6);
}

void tst_MDAreaEditorsSim::ratios()
{
    QFETCH(QSize, picture);
    QFETCH(QRect, pixels);
    QFETCH(QRect, ratio);
    QCOMPARE(RectangleMDAreaWindow::GetRatioAreaFromMDArea(pixels, picture), ratio);
    QTEST(RectangleMDAreaWindow::GetMDAreaFromRatioArea(ratio, picture), "back");
}

// What a save stores for a region: edges left where the stored rectangle put them keep their
// stored values (3000 through the pixels of 640x360 and back would be 3004); moved edges their
// new place.
void tst_MDAreaEditorsSim::keptRatios_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("pixels");  // relative to where the stored rectangle is placed
    QTest::addColumn<QString>("moved");  // the edges that moved: l, t, r, b
    const QSize wide(640, 360);
    QTest::newRow("untouched") << wide << QRect() << QString();
    QTest::newRow("right edge dragged") << wide << QRect(0, 0, 10, 0) << QStringLiteral("r");
    QTest::newRow("top and left dragged") << wide << QRect(-7, -4, 0, 0) << QStringLiteral("lt");
    QTest::newRow("moved whole") << wide << QRect(5, 5, 5, 5) << QStringLiteral("ltrb");
    QTest::newRow("no picture") << QSize(0, 0) << QRect(5, 5, 5, 5) << QString();
}

void tst_MDAreaEditorsSim::keptRatios()
{
    QFETCH(QSize, picture);
    QFETCH(QRect, pixels);
    QFETCH(QString, moved);
    const QRect stored(QPoint(3000, 3000), QPoint(6000, 6000));
    QVERIFY(RectangleMDAreaWindow::GetRatioAreaFromMDArea(
                RectangleMDAreaWindow::GetMDAreaFromRatioArea(stored, QSize(640, 360)), QSize(640, 360)) != stored);
    QRect now = RectangleMDAreaWindow::GetMDAreaFromRatioArea(stored, picture);
    now = QRect(QPoint(now.left() + pixels.left(), now.top() + pixels.top()),
                QPoint(now.right() + pixels.width(), now.bottom() + pixels.height()));
    const QRect converted = RectangleMDAreaWindow::GetRatioAreaFromMDArea(now, picture);
    const QRect kept = RectangleMDAreaWindow::KeptRatioArea(stored, now, picture);
    QCOMPARE(kept.left(), moved.contains('l') ? converted.left() : stored.left());
    QCOMPARE(kept.top(), moved.contains('t') ? converted.top() : stored.top());
    QCOMPARE(kept.right(), moved.contains('r') ? converted.right() : stored.right());
    QCOMPARE(kept.bottom(), moved.contains('b') ? converted.bottom() : stored.bottom());
}

// Only the name changed: the rectangle goes back exactly as the camera gave it.
void tst_MDAreaEditorsSim::roiRenamedKeepsItsEdges()
{
    QPointer<RectangleMDAreaWindow> win = OpenRoi(1);
    win->SlotSetSnapshotImg(true, QImage(640, 360, QImage::Format_RGB32));
    QTRY_COMPARE_WITH_TIMEOUT(win->GetPanel()->GetRowCnt(), 3, kWaitMs);
    ClickRow(win, 0);  // "Door"
    QStandardItem *door = win->GetPanel()->GetSelectedItemList().value(0);
    QVERIFY(door);
    const QRect stored = door->data(RectangleMDAreaWindow::ROLE_RECT).toRect();
    win->GetNameEdit()->setText(QStringLiteral("Front door"));
    win->SlotSaveRoi();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("RoiListSave"), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!win->IsMasking() && win->GetRequestId() == 0, kWaitMs);
    const Json::Value saves = EventState()["saves"];
    const Json::Value roi = saves[saves.size() - 1]["params"]["roiList"][0];
    QCOMPARE(QRect(QPoint(roi["left"].asInt(), roi["top"].asInt()), QPoint(roi["right"].asInt(), roi["bottom"].asInt())),
             stored);
    QCOMPARE(door->data(RectangleMDAreaWindow::ROLE_RECT).toRect(), stored);
    win->SlotClose();
    QTRY_VERIFY_WITH_TIMEOUT(!win, kWaitMs);
}

RectangleMDAreaWindow *tst_MDAreaEditorsSim::OpenRoi(int camId)
{
    Json::Value params = Parse(R"({"sensitivity": {"camCap": true, "minValue": 1, "maxValue": 99},
        "threshold": {"camCap": true, "minValue": 1, "maxValue": 99}, "history": {"camCap": false},
        "objectSize": {"camCap": true, "minValue": 1, "maxValue": 100},
        "percentage": {"camCap": true, "minValue": 1, "maxValue": 100}, "camRoi": {"regionNumMax": 4}})");
    auto *win = new RectangleMDAreaWindow(camId, params);
    win->show();
    return win;
}

void tst_MDAreaEditorsSim::ClickRow(RectangleMDAreaWindow *win, int row, Qt::KeyboardModifiers modifiers)
{
    BorvAddDelListView *view = win->GetPanel()->GetListView();
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, rect.center());
}

void tst_MDAreaEditorsSim::roiListAndSort_data()
{
    QTest::addColumn<QString>("sortInfo");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("older servers' id,asc") << QStringLiteral("id,asc") << QStringList{"Door", "Window", ""};
    QTest::newRow("name descending") << QStringLiteral("name,desc") << QStringList{"Window", "Door", ""};
    QTest::newRow("idx descending") << QStringLiteral("idx,desc") << QStringList{"", "Window", "Door"};
}

void tst_MDAreaEditorsSim::roiListAndSort()
{
    QFETCH(QString, sortInfo);
    QFETCH(QStringList, names);
    Json::Value body;
    body["sortInfo"]["key"] = "host:1";
    body["sortInfo"]["text"] = sortInfo.toStdString();
    m_sim.Control("POST", QStringLiteral("/__sim/camroi"), body);
    QPointer<RectangleMDAreaWindow> win = OpenRoi(1);
    QVERIFY(win->IsMasking());
    QTRY_COMPARE_WITH_TIMEOUT(win->GetPanel()->GetRowCnt(), 3, kWaitMs);
    QVERIFY(!win->IsMasking());
    QStringList got;
    for (QStandardItem *item : win->GetItemsInViewOrder())
        got << item->text();
    QCOMPARE(got, names);
    // The parameters without the capability are hidden; the ranges come from the parameters.
    QVERIFY(win->GetParamEdit(2)->isHidden());
    QVERIFY(!win->GetParamEdit(0)->isHidden());
    win->SlotClose();
    QTRY_VERIFY_WITH_TIMEOUT(!win, kWaitMs);
}

void tst_MDAreaEditorsSim::roiAddToLimitAndDelete()
{
    QPointer<RectangleMDAreaWindow> win = OpenRoi(1);
    win->SlotSetSnapshotImg(true, QImage(640, 360, QImage::Format_RGB32));
    QTRY_COMPARE_WITH_TIMEOUT(win->GetPanel()->GetRowCnt(), 3, kWaitMs);
    win->SlotAddRoi();
    QTRY_COMPARE_WITH_TIMEOUT(win->GetPanel()->GetRowCnt(), 4, kWaitMs);
    // The new ROI is selected, with the index the server chose.
    QTRY_COMPARE_WITH_TIMEOUT(win->GetPanel()->GetSelectedItemList().size(), 1, kWaitMs);
    QCOMPARE(win->GetPanel()->GetSelectedItemList().first()->data(RectangleMDAreaWindow::ROLE_IDX).toInt(), 0);
    QVERIFY(win->FindRegion(0) && win->FindRegion(0)->isVisible());
    // At the limit nothing is sent.
    win->SlotAddRoi();
    QVERIFY(BoxSays(win->GetMsgBox(), StrTable::camera_md_area_limit));
    win->GetMsgBox()->close();
    QCOMPARE(Calls("RoiAdd"), 1);
    // Two selected: both read-only with their names as tooltips, the fields blank and Save off.
    ClickRow(win, 0);
    ClickRow(win, 2, Qt::ControlModifier);
    const QList<QStandardItem *> selected = win->GetPanel()->GetSelectedItemList();
    QCOMPARE(selected.size(), 2);
    QCOMPARE(win->GetNameEdit()->text(), QStringLiteral("--"));
    QVERIFY(!win->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->isEnabled());
    QList<int> deleted;
    for (QStandardItem *item : selected) {
        const int idx = item->data(RectangleMDAreaWindow::ROLE_IDX).toInt();
        deleted << idx;
        BorvDragRegion *region = win->FindRegion(idx);
        QVERIFY(region && region->isVisible() && !region->IsEditable());
        QCOMPARE(region->toolTip(), item->text().isEmpty() ? QStringLiteral(" ") : item->text());
    }
    win->SlotConfirmDelRoi();
    QTRY_COMPARE_WITH_TIMEOUT(win->GetPanel()->GetRowCnt(), 2, kWaitMs);
    const Json::Value saves = EventState()["saves"];
    QCOMPARE(saves[saves.size() - 1]["params"]["method"].asString(), std::string("RoiDel"));
    for (int idx : deleted)
        QVERIFY(!win->FindRegion(idx));
    // Their rectangles went to the pool and come back for the next ROIs shown.
    const int pooled = win->GetPoolSize();
    QVERIFY(pooled >= 2);
    ClickRow(win, 0);
    ClickRow(win, 1, Qt::ControlModifier);
    QCOMPARE(win->GetPoolSize(), pooled - 2);
    win->SlotClose();
    QTRY_VERIFY_WITH_TIMEOUT(!win, kWaitMs);
}

void tst_MDAreaEditorsSim::roiSelectionDirtyAndSave()
{
    QPointer<RectangleMDAreaWindow> win = OpenRoi(1);
    win->SlotSetSnapshotImg(true, QImage(640, 360, QImage::Format_RGB32));
    QTRY_COMPARE_WITH_TIMEOUT(win->GetPanel()->GetRowCnt(), 3, kWaitMs);
    // The picture fills its container with its ratio kept.
    const QSize shown = win->GetSnapshotWidget()->size();
    const QSize box = win->GetSnapshotContainer()->size();
    QVERIFY(shown.width() == box.width() || shown.height() == box.height());
    QVERIFY(qAbs(shown.width() * 360 - shown.height() * 640) <= 640);
    ClickRow(win, 0);  // "Door": the left half
    QStandardItem *door = win->GetPanel()->GetSelectedItemList().value(0);
    QVERIFY(door && door->text() == QStringLiteral("Door"));
    BorvDragRegion *region = win->FindRegion(1);
    QVERIFY(region->isVisible() && region->IsEditable());
    const QRect stored(QPoint(0, 0), QPoint(4992, 4999));
    QCOMPARE(door->data(RectangleMDAreaWindow::ROLE_RECT).toRect(), stored);
    QCOMPARE(region->geometry(), RectangleMDAreaWindow::GetMDAreaFromRatioArea(stored, shown));
    QVERIFY(!win->IsDirty());
    // Moving the rectangle makes the ROI changed; another row asks, and "No" keeps it.
    const QRect moved = region->geometry().translated(3, 2);
    region->setGeometry(moved);
    QVERIFY(win->IsDirty());
    ClickRow(win, 1);
    QVERIFY(BoxSays(win->GetMsgBox(), StrTable::vtry_common_confirm_lostchange));
    emit win->GetMsgBox()->SigNoClicked();
    QCOMPARE(win->GetPanel()->GetSelectedItemList(), QList<QStandardItem *>{door});
    QCOMPARE(region->geometry(), moved);
    // The type turns the rectangle's look at once; a field out of range refuses the save.
    win->GetTypeCombo()->setCurrentIndex(1);
    QCOMPARE(region->property("WinType").toInt(), 1);
    win->GetParamEdit(0)->setText(QStringLiteral("500"));
    win->SlotSaveRoi();
    QCOMPARE(Calls("RoiListSave"), 0);
    // The field takes the focus and shows its range beside it.
    QCOMPARE(win->focusWidget(), static_cast<QWidget *>(win->GetParamEdit(0)));
    QCOMPARE(ShownReasonField(win), static_cast<QWidget *>(win->GetParamEdit(0)));
    QVERIFY(!ShownReason(win).isEmpty());
    QCOMPARE(ShownReason(win), BorvInvalidField::ReasonOf(win->GetParamEdit(0)));
    SaveRefusalShot(win, QStringLiteral("motion-area-param"));
    win->GetParamEdit(0)->setText(QStringLiteral("77"));
    win->GetNameEdit()->setText(QString());
    win->SlotSaveRoi();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("RoiListSave"), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!win->IsMasking() && win->GetRequestId() == 0, kWaitMs);
    const Json::Value saves = EventState()["saves"];
    const Json::Value roi = saves[saves.size() - 1]["params"]["roiList"][0];
    QCOMPARE(roi["name"].asString(), std::string());
    QCOMPARE(roi["windowType"].asInt(), 1);
    QCOMPARE(roi["sensitivity"].asInt(), 77);
    const QRect sent = RectangleMDAreaWindow::GetRatioAreaFromMDArea(moved, shown);
    QVERIFY(sent.left() > 0 && sent.top() > 0);
    QCOMPARE(QRect(QPoint(roi["left"].asInt(), roi["top"].asInt()), QPoint(roi["right"].asInt(), roi["bottom"].asInt())),
             sent);
    QCOMPARE(door->data(RectangleMDAreaWindow::ROLE_RECT).toRect(), sent);
    // Committed and snapped to what the ratio units express; nothing is left to save.
    QVERIFY(!win->IsDirty());
    QCOMPARE(region->geometry(), RectangleMDAreaWindow::GetMDAreaFromRatioArea(sent, shown));
    win->SlotSaveRoi();
    QCOMPARE(Calls("RoiListSave"), 1);
    // A refused save keeps the edits.
    m_sim.Control("POST", QStringLiteral("/__sim/camevent"), Parse(R"({"refuse": {"method": "RoiListSave", "code": 117}})"));
    win->GetNameEdit()->setText(QStringLiteral("Gate"));
    win->SlotSaveRoi();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("RoiListSave"), 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(win->GetRequestId() == 0, kWaitMs);
    QVERIFY(win->IsDirty());
    QCOMPARE(door->text(), QString());
    win->SlotClose();
    QVERIFY(win);
    emit win->GetMsgBox()->SigYesClicked();
    QTRY_VERIFY_WITH_TIMEOUT(!win, kWaitMs);
}

void tst_MDAreaEditorsSim::roiSizeGuardAndResize()
{
    // A ROI selected before any picture is neither placed nor converted; a save then sends the
    // stored rectangle, and the picture's arrival places it.
    QPointer<RectangleMDAreaWindow> win = OpenRoi(1);
    QTRY_COMPARE_WITH_TIMEOUT(win->GetPanel()->GetRowCnt(), 3, kWaitMs);
    ClickRow(win, 1);  // "Window": the lower right quarter
    BorvDragRegion *region = win->FindRegion(3);
    QVERIFY(region && region->isHidden());
    QVERIFY(!win->IsDirty());
    win->GetNameEdit()->setText(QStringLiteral("Pane"));
    win->SlotSaveRoi();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("RoiListSave"), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(win->GetRequestId() == 0, kWaitMs);
    const Json::Value saves = EventState()["saves"];
    const Json::Value roi = saves[saves.size() - 1]["params"]["roiList"][0];
    QCOMPARE(roi["left"].asInt(), 5000);
    QCOMPARE(roi["right"].asInt(), 9999);
    const QRect stored(QPoint(5000, 5000), QPoint(9999, 9999));
    win->SlotSetSnapshotImg(true, QImage(640, 360, QImage::Format_RGB32));
    QTRY_VERIFY_WITH_TIMEOUT(region->isVisible(), kWaitMs);
    const QSize wide = win->GetSnapshotWidget()->size();
    QCOMPARE(region->geometry(), RectangleMDAreaWindow::GetMDAreaFromRatioArea(stored, wide));
    QCOMPARE(region->geometry().bottomRight(), QPoint(wide.width() - 1, wide.height() - 1));
    QVERIFY(!win->IsDirty());
    // A picture of another shape moves the shown rectangle with it.
    win->SlotSetSnapshotImg(true, QImage(400, 400, QImage::Format_RGB32));
    const QSize square = win->GetSnapshotWidget()->size();
    QVERIFY(square != wide);
    QCOMPARE(region->geometry(), RectangleMDAreaWindow::GetMDAreaFromRatioArea(stored, square));
    QCOMPARE(region->geometry().bottomRight(), QPoint(square.width() - 1, square.height() - 1));
    QVERIFY(!win->IsDirty());
    win->SlotClose();
    QTRY_VERIFY_WITH_TIMEOUT(!win, kWaitMs);
}

void tst_MDAreaEditorsSim::roiBackgroundFollowsPreference()
{
    QPointer<RectangleMDAreaWindow> win = OpenRoi(2);
    QTRY_VERIFY_WITH_TIMEOUT(win->GetRequestId() == 0, kWaitMs);
    QCOMPARE(win->GetPanel()->GetRowCnt(), 0);
    const QString light = CameraColour(SKIN_CAMERA::MD_AREA_BG_COLOR_LIGHT).name();
    const QString dark = CameraColour(SKIN_CAMERA::MD_AREA_BG_COLOR_DARK).name();
    // No snapshot: the grey placeholder on the light background, then black on dark.
    win->SlotSetSnapshotImg(false, QImage());
    QVERIFY(!win->IsSnapshotOk());
    QVERIFY(win->GetSnapshotContainer()->styleSheet().contains(light));
    const QImage grey = win->GetSnapshotWidget()->m_Image;
    QVERIFY(!grey.isNull());
    AppSignaler::GetInstance()->NotifyPlayerBgColorChange(1);
    QVERIFY(win->GetSnapshotContainer()->styleSheet().contains(dark));
    // (The shipped skin draws both placeholders alike.)
    const QImage black = win->GetSnapshotWidget()->m_Image;
    QVERIFY(!black.isNull());
    // The placeholder keeps its own size.
    QCOMPARE(win->GetSnapshotWidget()->size(), black.size() / black.devicePixelRatio());
    // A shown snapshot stays when the preference changes back.
    QImage snap(640, 360, QImage::Format_RGB32);
    snap.fill(Qt::red);
    win->SlotSetSnapshotImg(true, snap);
    AppSignaler::GetInstance()->NotifyPlayerBgColorChange(0);
    QVERIFY(win->GetSnapshotContainer()->styleSheet().contains(light));
    QCOMPARE(win->GetSnapshotWidget()->m_Image.pixelColor(5, 5), QColor(Qt::red));
    win->SlotClose();
    QTRY_VERIFY_WITH_TIMEOUT(!win, kWaitMs);
}

// ---- Application regions from the detect-value stream ------------------------------------------

void tst_MDAreaEditorsSim::regionsFromDetectStream()
{
    m_sim.Control("POST", QStringLiteral("/__sim/camroi"), Parse(R"({"script": {"name": "two_apps", "camId": 5}})"));
    std::unique_ptr<FullCameraEdit> editor(new FullCameraEdit(nullptr, FullCameraEdit::MODE_EDIT));
    EventDetectionTab *tab = editor->GetEventDetectionTab();
    QSignalSpy done(tab, &EventDetectionTab::SigPageDataDone);
    editor->show();
    tab->SetCamData(5, EventDetectionTab::TAB_MOTION);
    QVERIFY(done.wait(kWaitMs));
    EventDetectionPlayerWidget *player = tab->GetPlayer();
    AcapDetectionRegion *region = player->GetAcapRegion();
    QVERIFY(region);
    player->SetDetectParam(DET_MODE_APP, 0);
    player->SetAcapAppIdx(2);
    player->StartLevelBar();
    QVERIFY(region->IsDrawing());
    QTRY_COMPARE_WITH_TIMEOUT(region->GetPositionMap().value(2).points.size(), 5, kWaitMs);
    QCOMPARE(region->GetPositionMap().value(2).showAreaFlag, 3);
    // The stray point before the first record belongs to nobody; the exponent point is skipped.
    QCOMPARE(region->GetPositionMap().value(5).points,
             (QList<QPointF>{QPointF(-1, -0.5), QPointF(1, 0.5)}));
    QTRY_COMPARE_WITH_TIMEOUT(region->GetTriggerMap(), (AcapTriggerMap{{2, true}, {5, true}}), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(player->GetLevelBar()->GetScore(), 100, kWaitMs);
    // Another mode stops the drawing but not the maps.
    player->SetDetectParam(0, 1);
    QVERIFY(!region->IsDrawing());
    player->StopLevelBar();
}

// ---- Application regions from the camera status stream ------------------------------------------

FullCameraEdit *tst_MDAreaEditorsSim::OpenStatusFedPlayer()
{
    Json::Value fast;
    fast["cycle_ms"] = 100;
    if (!SetStatus(fast))
        return nullptr;
    FullCameraEdit *editor = new FullCameraEdit(nullptr, FullCameraEdit::MODE_EDIT);
    EventDetectionTab *tab = editor->GetEventDetectionTab();
    QSignalSpy done(tab, &EventDetectionTab::SigPageDataDone);
    editor->show();
    tab->SetCamData(5, EventDetectionTab::TAB_MOTION);
    if (!done.wait(kWaitMs) || !RequestsEnded()) {
        delete editor;
        return nullptr;
    }
    return editor;
}

void tst_MDAreaEditorsSim::regionsFromStatusStream()
{
    StatusMgrScope statuses;
    std::unique_ptr<FullCameraEdit> editor(OpenStatusFedPlayer());
    QVERIFY(editor);
    EventDetectionPlayerWidget *player = editor->GetEventDetectionTab()->GetPlayer();
    AcapDetectionRegion *region = player->GetAcapRegion();
    QVERIFY(region);
    // The player stays on motion detection, whose detect-value parts carry no application maps:
    // only the status stream feeds the overlay, which keeps what it gets while not drawing.
    QCOMPARE(player->GetDetectMode(), int(DET_MODE_MOTION));
    QCOMPARE(region->GetAppIdx(), -1);
    QTRY_VERIFY_WITH_TIMEOUT(StatusState()["open"].asInt() == 1, kWaitMs);
    QCOMPARE(StatusState()["requests"][0]["id_list"].asString(), std::string("5"));

    m_sim.Control("POST", QStringLiteral("/__sim/camroi"), Parse(R"({"script": {"name": "two_apps", "camId": 5}})"));
    QTRY_COMPARE_WITH_TIMEOUT(region->GetPositionMap(), TwoApps(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(region->GetTriggerMap(), (AcapTriggerMap{{2, true}, {5, true}}), kWaitMs);

    // The triggers go off; the regions stay.
    QVERIFY(SetStatus(Triggers({})));
    QTRY_VERIFY_WITH_TIMEOUT(region->GetTriggerMap().isEmpty(), kWaitMs);
    QCOMPARE(region->GetPositionMap(), TwoApps());

    // Application 2 alone triggers again; a flag past application 15 marks nothing.
    Json::Value again = Triggers({2});
    again["item"]["allTrigEvt"] = again["item"]["allTrigEvt"].asString() + "1";
    QVERIFY(SetStatus(again));
    QTRY_COMPARE_WITH_TIMEOUT(region->GetTriggerMap(), (AcapTriggerMap{{2, true}}), kWaitMs);
    QCOMPARE(region->GetPositionMap(), TwoApps());

    // Another script replaces the maps whole: application 5 goes, the area is shown untriggered.
    m_sim.Control("POST", QStringLiteral("/__sim/camroi"), Parse(R"({"script": {"name": "idle", "camId": 5}})"));
    AcapPositionMap idle;
    idle[2] = TwoApps().value(2);
    idle[2].showAreaFlag = 1;
    QTRY_COMPARE_WITH_TIMEOUT(region->GetPositionMap(), idle, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(region->GetTriggerMap().isEmpty(), kWaitMs);
    editor.reset();
    QTRY_COMPARE_WITH_TIMEOUT(StatusState()["open"].asInt(), 0, kWaitMs);
}

void tst_MDAreaEditorsSim::malformedStatusRecords_data()
{
    // Each row's control goes out with the triggers turned off, in the same parts: the triggers
    // going off show that the client read a part with the malformed record.
    QTest::addColumn<QByteArray>("control");
    const QByteArray twoApps = "x=0.9,y=0.9&appIdx=2&showAreaFlag=3&x=-0.5,y=0.5&x=0.5,y=0.5&x=0.5,y=-0.5&"
                               "x=-0.5,y=-0.5&x=-0.5,y=0.5&appIdx=5&showAreaFlag=2&x=-1,y=-.5&x=+1,y=.5&x=1e3,y=0";
    QTest::newRow("group without numbers before")
        << QByteArray(R"({"extra": {"before": "[appIdx=7&showAreaFlag=1&x=0,y=0&x=1,y=1]"}})");
    QTest::newRow("short group of the camera after")
        << QByteArray(R"({"extra": {"after": "[5 1 0 appIdx=7&showAreaFlag=1&x=0,y=0&x=1,y=1]"}})");
    QTest::newRow("empty and unclosed brackets after")
        << QByteArray(R"({"extra": {"after": "[][appIdx=7&showAreaFlag=1&x=0,y=0&x=1,y=1"}})");
    QTest::newRow("index past 63 in the record")
        << QByteArray(R"({"item": {"id": 5, "app": ")" + twoApps + R"(&appIdx=64&showAreaFlag=1&x=0,y=0&x=1,y=1"}})");
    QTest::newRow("index overflowing in the record")
        << QByteArray(R"({"item": {"id": 5, "app": ")" + twoApps +
                      R"(&appIdx=4294967298&showAreaFlag=1&x=0,y=0&x=1,y=1"}})");
}

void tst_MDAreaEditorsSim::malformedStatusRecords()
{
    QFETCH(QByteArray, control);
    StatusMgrScope statuses;
    std::unique_ptr<FullCameraEdit> editor(OpenStatusFedPlayer());
    QVERIFY(editor);
    AcapDetectionRegion *region = editor->GetEventDetectionTab()->GetPlayer()->GetAcapRegion();
    QVERIFY(region);
    m_sim.Control("POST", QStringLiteral("/__sim/camroi"), Parse(R"({"script": {"name": "two_apps", "camId": 5}})"));
    QTRY_COMPARE_WITH_TIMEOUT(region->GetPositionMap(), TwoApps(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(region->GetTriggerMap(), (AcapTriggerMap{{2, true}, {5, true}}), kWaitMs);

    Json::Value body = Parse(control.constData());
    QVERIFY(body.isObject());
    body["item"]["id"] = 5;
    body["item"]["allTrigEvt"] = TriggerFlags({});
    QVERIFY(SetStatus(body));
    QTRY_VERIFY_WITH_TIMEOUT(region->GetTriggerMap().isEmpty(), kWaitMs);
    QCOMPARE(region->GetPositionMap(), TwoApps());
    // Later parts with the same records leave the maps as they are.
    const int parts = StatusState()["parts"].asInt();
    QTRY_VERIFY_WITH_TIMEOUT(StatusState()["parts"].asInt() >= parts + 3, kWaitMs);
    QCOMPARE(region->GetPositionMap(), TwoApps());
    QVERIFY(region->GetTriggerMap().isEmpty());
    QVERIFY(CamStatusMgr::GetInstance()->GetCameraStatus(ItemIdentifier(LAYOUT_ITEM_CAMERA, 5, 0)).connStatus == 1);
}

QTEST_MAIN(tst_MDAreaEditorsSim)
#include "tst_MDAreaEditorsSim.moc"
