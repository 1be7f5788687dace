// The button bar of a player's on-screen display: its modes and enabling, the visibility rules
// over player mode, capabilities, item type and user class, paging with the next and previous
// buttons, child panels per group button and capability bits, partial and full resets with the
// signals they emit, the volume slider's hover, the hide timer and the microphone keeping the bar;
// the child and microphone panels made late look as ones made with the bar.

#include <QStyle>
#include <QtTest>

#include "player/BorvPlayer.h"
#include "player/osd/BorvOsdButton.h"
#include "player/osd/BorvOsdButtonPanel.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/osd/BorvOsdUtils.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "storeutil/SpeakerUtils.h"
#include "tests/player/osd/OsdTestPlayer.h"
#include "widget/slider/BorvSlider.h"

namespace {
// The text name of a button type is the entry at its enum value, so the order must follow
// OSD_BUTTON_TYPE exactly; a misplaced name would make the tests report and click the wrong
// button. An enum that grows without a new name here leaves a null pointer at the end of the
// array, while one name too many does not compile. The names serve both the expected lists and the
// "click ZOOM" steps of RunStep.
const char *const kNames[OSD_BTN_TYPE_TOTAL] = {
    "INSTANT_PLAYBACK", "CAM_EDIT", "EMAP_EDIT", "SPEAKER_EDIT", "VA_EDIT", "SPLIT", "TRANSACTION", "HOME", "ZOOM",
    "ZOOM_IN", "ZOOM_OUT", "ABS_POS", "AUTO_PAN", "AUTO_PAN_START", "AUTO_PAN_STOP", "OBJ_TRACKING",
    "OBJ_TRACKING_START", "OBJ_TRACKING_STOP", "SNAPSHOT", "DRAG_ZOOM", "PAUSE", "VOLUME", "MICROPHONE",
    "FIX_ASPECT_RATIO", "MANUAL_REC", "IRIS", "IRIS_IN", "IRIS_OUT", "FOCUS", "AUTO_FOCUS", "FOCUS_IN", "FOCUS_OUT",
    "DOWNLOAD", "IMG_ENHANCE", "STREAM_PROFILE", "STREAM_BY_CAM", "STREAM_HIGH", "STREAM_BALANCED", "STREAM_LOW",
    "WIPER", "WIPER_ON", "WIPER_OFF", "LED", "LED_ON", "LED_OFF", "SPEED_DRY", "BOOKMARK", "VIDEO_INFO",
    "PAGE_SPLIT", "NEXT_PAGE", "PREV_PAGE", "ZOOM_RESET"};

// A QSet has no fixed order, so the names are sorted before joining; two equal sets then give the
// same text, and a failed QCOMPARE prints readable names. An empty set gives an empty string. A
// type must lie below OSD_BTN_TYPE_TOTAL, as it indexes kNames unchecked.
QString Names(const QSet<OSD_BUTTON_TYPE> &types)
{
    QStringList names;
    for (OSD_BUTTON_TYPE t : types) {
        names << QLatin1String(kNames[t]);
    }
    names.sort();
    return names.join(QLatin1Char(','));
}

// Brings a hand-written list into the form Names returns, so that a row may list its buttons in
// free order. Skipping empty parts drops the comma that the prefixes "always" and "video" leave at
// the end: a row that is just "video" ends in "IMG_ENHANCE," and would otherwise gain an empty
// name. An empty list stays an empty string, which equals Names of an empty set.
QString Sorted(const QString &list)
{
    QStringList names = list.split(QLatin1Char(','), Qt::SkipEmptyParts);
    names.sort();
    return names.join(QLatin1Char(','));
}

// Every type a bar can hold, so that the rules alone decide.
QList<OSD_BUTTON_TYPE> AllTypes()
{
    QList<OSD_BUTTON_TYPE> types;
    // Stops before the page separator, so the paging buttons and ZOOM_RESET, which follow it in
    // the type order, stay out. The paging buttons depend on the bar's width and not on the
    // visibility rules.
    for (int t = 0; t < OSD_BTN_PAGE_SPLIT; ++t) {
        types << static_cast<OSD_BUTTON_TYPE>(t);
    }
    return types;
}

// Privileges: class 1 administrator, 2 manager, 4 viewer; the operations in the list are denied.
void SetUser(int priv, const QList<int> &denied)
{
    // One character per operation, where '1' at an operation's index denies it: the list {2, 17}
    // sets characters 2 and 17 and leaves the others at '0'. The operations used in this file run
    // from 0 to 30, inside the 40 characters; a higher code would need a longer string.
    QString operations(40, QLatin1Char('0'));
    for (int op : denied) {
        operations[op] = QLatin1Char('1');
    }
    // The class and the operations go into the global store, so they outlive the calling test. A
    // test that needs other rights has to set them before it builds its cell or bar; init() puts
    // the administrator back before the next row.
    GlobalStore::GetGlobalInfo()->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(priv));
    GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), operations);
}

sMediaInfo Camera()
{
    sMediaInfo info;
    info.videoType = VIDEO_TYPE_H264;
    info.itemType = LAYOUT_ITEM_CAMERA;
    // An id of -1 stands for no fisheye region. It has to be set here because the region alone
    // brings the home button, as the row with id 3 shows, and changes which signal that button
    // sends, as fisheyeHome shows.
    info.fisheyeRegion.id = -1;
    return info;
}

// A live player whose bar offers every type, focused, in normal mode, at item size B.
struct Fixture
{
    // The tests of late creation use "first" to ask the panel for its child panels or bar buttons,
    // so that those exist before the test takes its steps. Other tests leave it empty, and the
    // widgets are then made when first needed.
    explicit Fixture(const sMediaInfo &info = Camera(), VIEW_TYPE view = VIEW_TYPE_LIVEVIEW,
                     QSize size = {800, 450}, const std::function<void(BorvOsdPanel *)> &first = {})
        : cell(view, info, size, first), player(*cell.player), panel(cell.panel)
    {
        // The focus is needed for the bar to be enabled: without it no mode enables the bar and
        // SlotShowPanel does nothing, which modes() checks.
        panel->SetFocus(true, true);
        bar = panel->GetBtnPanel();
    }
    // Gives null for a type that the view's list does not hold, such as ZOOM in a recording view.
    // Callers that use the result directly must choose a view and capabilities that offer the
    // button.
    BorvOsdButton *Button(OSD_BUTTON_TYPE type) const { return bar->GetButton(type); }
    // Collects the child buttons by isHidden(), which tells whether a widget itself was hidden,
    // and not by isVisible(), which is also false when a parent is hidden or the window is not on
    // screen. The result therefore says which buttons the open group picked, but not whether the
    // panel around them is open; the tests ask IsChildBtnPanelVisible for that.
    QSet<OSD_BUTTON_TYPE> ShownChildren() const
    {
        QSet<OSD_BUTTON_TYPE> shown;
        for (int t = 0; t < OSD_BTN_TYPE_TOTAL; ++t) {
            BorvOsdButton *b = bar->GetButton(static_cast<OSD_BUTTON_TYPE>(t));
            if (b && IsChildButton(b->GetBtnType()) && !b->isHidden()) {
                shown.insert(b->GetBtnType());
            }
        }
        return shown;
    }
    // Must stay the first member: player and panel are initialised from it, and C++ builds members
    // in the order of their declaration, whatever the order in the initialiser list.
    OsdTestPlayer cell;
    BorvPlayer &player;
    BorvOsdPanel *panel;
    BorvOsdButtonPanel *bar;
};
// What a person could tell apart on the child and microphone panels: per widget its place,
// size, shown state, enabled and checked states, tooltip and value, then the panels' pictures.
QStringList Describe(BorvOsdButtonPanel *bar)
{
    // Reading has a side effect: GetChildPanel, GetMicPanel and GetButton create what does not
    // exist yet. Tests that check whether something is still unmade must do so before calling
    // this, and for a late bar this call is the moment at which its widgets appear.
    QStringList lines;
    auto widget = [&lines](const QString &name, const QWidget *w) {
        const QRect g = w->geometry();
        // The tooltip is filled in last on purpose of order: arg() replaces the lowest numbered
        // marker left in the string, so a text with a percent sign and a digit would be taken for
        // a marker if further arguments followed it.
        lines << QStringLiteral("%1 %2,%3 %4x%5 hidden=%6 enabled=%7 tip=%8")
                     .arg(name)
                     .arg(g.x())
                     .arg(g.y())
                     .arg(g.width())
                     .arg(g.height())
                     .arg(w->isHidden())
                     .arg(w->isEnabled())
                     .arg(w->toolTip());
    };
    widget(QStringLiteral("child panel"), bar->GetChildPanel());
    widget(QStringLiteral("mic panel"), bar->GetMicPanel());
    for (int t = 0; t < OSD_BTN_TYPE_TOTAL; ++t) {
        const auto type = static_cast<OSD_BUTTON_TYPE>(t);
        if (BorvOsdButton *b = bar->GetButton(type)) {
            widget(QLatin1String(kNames[t]), b);
            // Extends the line that widget() has just appended, so it must directly follow that
            // call. The image type is recorded besides the button type because the stream profile
            // button changes its picture while its type stays the same.
            lines.last() += QStringLiteral(" checked=%1 image=%2").arg(b->isChecked()).arg(int(b->GetBtnImgType()));
        }
    }
    for (OSD_BUTTON_TYPE type : {OSD_BTN_VOLUME, OSD_BTN_MICROPHONE}) {
        // The slider pointer is null when the bar has no such button, as for the volume in a
        // recording view; the slider is then left out of the list. Two bars compared with each
        // other must agree in that as well, or their lists differ in length.
        if (BorvSlider *slider = bar->GetSlider(type)) {
            widget(QStringLiteral("slider ") + QLatin1String(kNames[type]), slider);
            lines.last() += QStringLiteral(" value=%1").arg(slider->value());
        }
    }
    return lines;
}

// One step a person or the player takes on a cell.
void RunStep(const QString &step, OsdTestPlayer &cell)
{
    // Steps are matched either by their first word, when arguments follow, or as a whole. "pan
    // camera" therefore does not fall into the "camera" branch: its first word is "pan".
    BorvOsdPanel *panel = cell.panel;
    BorvOsdButtonPanel *bar = panel->GetBtnPanel();
    const QStringList words = step.split(QLatin1Char(' '));
    if (words.at(0) == QLatin1String("audio")) {
        // "audio muted 30" becomes ConfigAudio(true, 30) and "audio on 55" becomes
        // ConfigAudio(false, 55). A second word other than "muted" counts as not muted.
        panel->ConfigAudio(words.at(1) == QLatin1String("muted"), words.at(2).toInt());
    } else if (words.at(0) == QLatin1String("resize")) {
        cell.Show(QSize(words.at(1).toInt(), words.at(2).toInt()));
    } else if (words.at(0) == QLatin1String("camera")) {
        sMediaInfo info = Camera();
        info.hasAudio = true;
        info.audioOut = true;
        // 0x64 is 0x04 + 0x20 + 0x40: zoom, manual focus and auto focus, as the rows of
        // childPanels show one by one. The tests start from 0x84, zoom and iris, so this step
        // takes a button away and adds another besides changing the stream.
        info.ptzCap = 0x64;  // zoom and both focus kinds
        info.streamInfo.thirdStream = true;
        info.streamInfo.stmType = UI_STREAM_LOW;
        cell.player->SetMediaInfo(info);
    } else if (step == QLatin1String("pan camera")) {
        sMediaInfo info = Camera();
        info.autoPan = 3;  // starts auto pan only
        // These are the zoom and iris bits the cells of these tests start with, so the PTZ groups
        // stay and auto pan changes its kind. The audio flags are not set, which also takes the
        // volume and microphone buttons out of the bar.
        info.ptzCap = 0x84;
        cell.player->SetMediaInfo(info);
    } else if (step == QLatin1String("show bar")) {
        bar->SlotShowPanel();
    } else if (step == QLatin1String("hide bar")) {
        bar->SlotHidePanel();
    } else if (words.at(0) == QLatin1String("click")) {
        // The word is compared with the whole name, so "click ZOOM" does not press ZOOM_IN. It
        // must be a name from kNames, since one that matches nothing passes without a click, and
        // the bar must hold that button, since the pointer is used unchecked. Asking for the
        // button makes the bar's buttons if they were still unmade.
        for (int t = 0; t < OSD_BTN_TYPE_TOTAL; ++t) {
            if (words.at(1) == QLatin1String(kNames[t])) {
                bar->GetButton(static_cast<OSD_BUTTON_TYPE>(t))->click();
            }
        }
    } else if (step == QLatin1String("retranslate")) {
        panel->RetranslateUi();
    } else if (step == QLatin1String("reset")) {
        panel->ResetPanel();
    } else if (step == QLatin1String("unfocus")) {
        panel->SetFocus(false, true);
    } else {
        // QFAIL records the failure and returns from this helper alone. The calling test goes on
        // with its next step, but it is reported as failed.
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}
} // namespace

// Each test slot builds its own cell, or two to compare, so the slots do not depend on their
// order. What outlives a slot is the user in the global store, which init() resets, and the place
// of the mouse pointer, which the tests that depend on it set for themselves. Qt Test pairs a slot
// with the one of the same name ending in _data and runs it once per row.
class TestOsdButtonPanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // When this check fails, Qt Test skips the test slots instead of running them without an
        // environment.
        QVERIFY(InitOsdTestEnv());
        // QSignalSpy can store only arguments whose type is known to the meta-type system by name.
        // Without this line the stream type of SigUiStmTypeChanged could not be read back in
        // clickSignals.
        qRegisterMetaType<UI_STREAM_TYPE>("UI_STREAM_TYPE");
    }
    void cleanupTestCase() { FreeOsdTestEnv(); }
    // Runs before each slot and each data row, so the rights denied by one visibility row do not
    // reach the next.
    void init() { SetUser(1, {}); }

    void visibilityRules_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("priv");
        QTest::addColumn<QList<int>>("denied");
        QTest::addColumn<sMediaInfo>("info");
        QTest::addColumn<QString>("visible");
        // The four buttons that show in each row of this table, whatever the view, item or user.
        // The comma at the end lets a row append its own names; Sorted removes it where nothing
        // follows.
        const QString always = QStringLiteral("TRANSACTION,DRAG_ZOOM,VIDEO_INFO,STREAM_PROFILE,");
        // What a picture from a camera adds when no right is denied and recording is allowed. Rows
        // that lose one of these buttons start from "always" and spell out the rest.
        const QString video = always + QStringLiteral("SNAPSHOT,PAUSE,FIX_ASPECT_RATIO,MANUAL_REC,IMG_ENHANCE,");
        const int live = VIEW_TYPE_LIVEVIEW;
        const int playback = VIEW_TYPE_TIMELINE;

        sMediaInfo ptz = Camera();
        // 0x14 is 0x10 + 0x04, absolute position and zoom. The row expects exactly these two PTZ
        // buttons and no home, iris or focus button, whose bits are clear.
        ptz.ptzCap = 0x14;
        QTest::newRow("admin, live PTZ with zoom and absolute position")
            << live << 1 << QList<int>() << ptz << video + "INSTANT_PLAYBACK,CAM_EDIT,SPLIT,ZOOM,ABS_POS";

        sMediaInfo full = Camera();
        // 0xFF sets the eight capability bits, which bring zoom, absolute position, home, iris and
        // focus. The remaining buttons have fields of their own below: volume follows hasAudio,
        // and the microphone follows audioOut.
        full.ptzCap = 0xFF;
        full.autoPan = 1;
        full.objTrack = true;
        full.lvInfo.wiperCap = true;
        full.lvInfo.ledCap = true;
        full.lvInfo.speedDryCap = true;
        full.hasAudio = true;
        full.audioOut = true;
        QTest::newRow("admin, every capability")
            << live << 1 << QList<int>() << full
            << video + "INSTANT_PLAYBACK,CAM_EDIT,SPLIT,ZOOM,ABS_POS,HOME,AUTO_PAN,OBJ_TRACKING,IRIS,FOCUS,WIPER,"
                       "SPEED_DRY,LED,VOLUME,MICROPHONE";

        // The next four rows show who decides on instant playback. For the viewer it is the
        // camera's instantPlay flag; for the manager it is operation 2, which hides the button
        // although the camera offers it and shows it although the camera does not. In these rows
        // the split button comes and goes together with instant playback. CAM_EDIT is missing
        // wherever operation 17 is denied.
        QTest::newRow("viewer, camera without instant playback")
            << live << 4 << QList<int>{17} << Camera() << video;
        sMediaInfo instant = Camera();
        instant.lvInfo.instantPlay = true;
        QTest::newRow("viewer, camera with instant playback")
            << live << 4 << QList<int>{17} << instant << video + "INSTANT_PLAYBACK,SPLIT";
        QTest::newRow("manager without instant playback rights")
            << live << 2 << QList<int>{2, 17} << instant << video;
        QTest::newRow("manager with instant playback rights")
            << live << 2 << QList<int>{17} << Camera() << video + "INSTANT_PLAYBACK,SPLIT";
        // Denying 0 and 1 removes exactly SNAPSHOT and MANUAL_REC from the live administrator's
        // set; the rest of the set is unchanged.
        QTest::newRow("no live snapshot, no manual recording")
            << live << 1 << QList<int>{0, 1} << Camera()
            << always + "PAUSE,FIX_ASPECT_RATIO,IMG_ENHANCE,INSTANT_PLAYBACK,CAM_EDIT,SPLIT";
        sMediaInfo noRec = Camera();
        noRec.disableRec = true;
        // The camera's own disableRec flag hides manual recording even from an administrator with
        // full rights, while the snapshot button stays.
        QTest::newRow("recording disabled") << live << 1 << QList<int>() << noRec
                                            << always + "SNAPSHOT,PAUSE,FIX_ASPECT_RATIO,IMG_ENHANCE,INSTANT_PLAYBACK,"
                                                        "CAM_EDIT,SPLIT";

        sMediaInfo recording = Camera();
        // A recording id makes the playback cell downloadable. The home bit 0x08 is set as a
        // counter-check: in playback it brings no home button, which is why HOME is missing from
        // both rows that use this item.
        recording.recInfo.recordingId = 5;
        recording.ptzCap = 0x08;
        // In playback the snapshot follows operation 9, not the live operations of the earlier
        // row. The next row denies 3 instead: the download button goes and the snapshot returns.
        QTest::newRow("playback without snapshot rights, with download")
            << playback << 1 << QList<int>{9} << recording
            << always + "PAUSE,FIX_ASPECT_RATIO,MANUAL_REC,IMG_ENHANCE,INSTANT_PLAYBACK,CAM_EDIT,SPLIT,DOWNLOAD";
        QTest::newRow("playback without download rights")
            << playback << 1 << QList<int>{3} << recording << video + "INSTANT_PLAYBACK,CAM_EDIT,SPLIT";
        sMediaInfo fisheye = Camera();
        // There is no PTZ capability here, so the home button comes from the fisheye region alone,
        // and unlike the PTZ home it shows in playback as well.
        fisheye.fisheyeRegion.id = 3;
        QTest::newRow("fisheye region: home in playback too")
            << playback << 1 << QList<int>() << fisheye << video + "INSTANT_PLAYBACK,CAM_EDIT,SPLIT,HOME";

        // Built from an empty item and not from Camera(), so that no video type is set; the region
        // id then has to be set by hand. The expected sets have none of the picture buttons, such
        // as snapshot or image enhancement. A manager gets editing and split, a viewer does not.
        sMediaInfo speaker;
        speaker.itemType = LAYOUT_ITEM_IPSPEAKER;
        speaker.lvInfo.speakerOnly = true;
        speaker.hasAudio = true;
        speaker.audioOut = true;
        speaker.fisheyeRegion.id = -1;
        QTest::newRow("speaker alone, manager") << live << 2 << QList<int>() << speaker
                                                << always + "SPEAKER_EDIT,SPLIT,PAUSE,VOLUME,MICROPHONE";
        QTest::newRow("speaker alone, viewer") << live << 4 << QList<int>() << speaker
                                               << always + "PAUSE,VOLUME,MICROPHONE";

        sMediaInfo emap;
        emap.videoType = VIDEO_TYPE_EMAP_IMAGE;
        // For an e-map the item's own privilege decides on EMAP_EDIT and SPLIT: with 0 both are
        // gone even though the user is an administrator.
        emap.privilege = 1;
        emap.fisheyeRegion.id = -1;
        QTest::newRow("editable e-map") << live << 1 << QList<int>() << emap
                                        << always + "EMAP_EDIT,SPLIT,FIX_ASPECT_RATIO";
        // The row above already holds its own copy of the item, so changing the variable now
        // affects just the row that follows.
        emap.privilege = 0;
        QTest::newRow("read-only e-map") << live << 1 << QList<int>() << emap << always + "FIX_ASPECT_RATIO";

        sMediaInfo task = Camera();
        // The item type swaps the edit button: VA_EDIT takes the place of CAM_EDIT. Denying
        // operation 30 removes VA_EDIT and leaves split in place.
        task.itemType = LAYOUT_ITEM_IVA_TASK;
        QTest::newRow("analytics task, admin") << live << 1 << QList<int>() << task
                                               << video + "INSTANT_PLAYBACK,VA_EDIT,SPLIT";
        QTest::newRow("analytics task without task rights")
            << live << 1 << QList<int>{30} << task << video + "INSTANT_PLAYBACK,SPLIT";
    }
    void visibilityRules()
    {
        QFETCH(int, view);
        QFETCH(int, priv);
        QFETCH(QList<int>, denied);
        QFETCH(sMediaInfo, info);
        QFETCH(QString, visible);
        SetUser(priv, denied);
        // This cell lends its panel and its view type only. The bar under test is a second one
        // built below with AllTypes(), because the cell's own bar would hold just the types of its
        // view and could hide a wrong rule. The bar is declared after the cell and so is destroyed
        // before it, while the panel it was given still exists.
        OsdTestPlayer cell(static_cast<VIEW_TYPE>(view), sMediaInfo(), QSize());
        OSD_ITEM_SIZE size = OSD_ITEM_SIZE_B;
        BorvOsdButtonPanel bar(cell.panel, info, size, AllTypes());
        bar.UpdateButtonVisibility();
        QCOMPARE(Names(bar.GetVisibleTypes()), Sorted(visible));
    }

    // The view's list bounds what can show: a recording view has no PTZ buttons.
    void viewListBoundsTheRules()
    {
        sMediaInfo info = Camera();
        info.ptzCap = 0xFF;
        Fixture f(info, VIEW_TYPE_RECORDING);
        QCOMPARE(Names(f.bar->GetVisibleTypes()), Sorted(QStringLiteral("DRAG_ZOOM,VIDEO_INFO,SNAPSHOT,FIX_ASPECT_RATIO")));
        // The button is absent and not merely hidden: with all eight capability bits set, the
        // view's list still keeps it from being made.
        QVERIFY(!f.Button(OSD_BTN_ZOOM));
        f.panel->SetBookmarkBtnVisible(true);
        QVERIFY(f.bar->IsBtnVisible(OSD_BTN_BOOKMARK));
        // The bookmark flag survives a recomputation.
        f.bar->UpdateButtonVisibility();
        QVERIFY(f.bar->IsBtnVisible(OSD_BTN_BOOKMARK));
    }

    void speakerButtonSets()
    {
        // The same two sets appear as the "counted" column of the speaker rows in modes_data. A
        // change in SpeakerUtils has to be carried over there.
        QCOMPARE(Names(SpeakerUtils::GetSpeakerAloneViewOsdBtnSupportTypes()),
                 Sorted(QStringLiteral("SPEAKER_EDIT,SPLIT,PAUSE,VOLUME,MICROPHONE")));
        QCOMPARE(Names(SpeakerUtils::GetSpeakerGrpAloneViewOsdBtnSupportTypes()), QStringLiteral("MICROPHONE"));
    }

    void modes_data()
    {
        // "marked" lists the types flagged visible one by one, and "counted" lists those that
        // IsBtnVisible then reports in the mode. They agree in normal mode only. With no mode
        // nothing counts, when masked just the transaction button can count, and a speaker mode
        // reports its fixed set whatever was marked.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("marked");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("counted");
        QTest::newRow("none") << int(OSD_BTN_PANEL_MODE_NONE) << "TRANSACTION,PAUSE" << false << "";
        QTest::newRow("masked with transaction") << int(OSD_BTN_PANEL_MODE_MASKED) << "TRANSACTION,PAUSE" << true
                                                 << "TRANSACTION";
        QTest::newRow("masked without transaction") << int(OSD_BTN_PANEL_MODE_MASKED) << "PAUSE" << false << "";
        // The speaker rows separate the two answers: the counted set is the same in both, while
        // enabling follows the marks. With VOLUME marked the bar is enabled; with PAUSE alone it
        // is not, although PAUSE belongs to the set.
        QTest::newRow("speaker with volume") << int(OSD_BTN_PANEL_MODE_SPEAKER) << "VOLUME" << true
                                             << "SPEAKER_EDIT,SPLIT,PAUSE,VOLUME,MICROPHONE";
        QTest::newRow("speaker without sound") << int(OSD_BTN_PANEL_MODE_SPEAKER) << "PAUSE" << false
                                               << "SPEAKER_EDIT,SPLIT,PAUSE,VOLUME,MICROPHONE";
        QTest::newRow("speaker group with microphone") << int(OSD_BTN_PANEL_MODE_SPEAKER_GROUP) << "MICROPHONE"
                                                       << true << "MICROPHONE";
        QTest::newRow("speaker group without") << int(OSD_BTN_PANEL_MODE_SPEAKER_GROUP) << "VOLUME" << false
                                               << "MICROPHONE";
        QTest::newRow("normal") << int(OSD_BTN_PANEL_MODE_NORMAL) << "PAUSE,ZOOM" << true << "PAUSE,ZOOM";
        QTest::newRow("normal, nothing marked") << int(OSD_BTN_PANEL_MODE_NORMAL) << "" << false << "";
    }
    void modes()
    {
        QFETCH(int, mode);
        QFETCH(QString, marked);
        QFETCH(bool, enabled);
        QFETCH(QString, counted);
        // The point-of-sale cell's bar holds the transaction button too.
        Fixture f(Camera(), VIEW_TYPE_POS);
        for (int t = 0; t < OSD_BTN_TYPE_TOTAL; ++t) {
            // Splitting first makes the comparison one of whole names, so "ZOOM" does not mark
            // ZOOM_IN. An empty text splits into one empty string, which matches no name and so
            // marks nothing.
            f.bar->SetBtnVisible(static_cast<OSD_BUTTON_TYPE>(t), marked.split(',').contains(kNames[t]), false);
        }
        f.panel->SetBtnPanelMode(static_cast<OSD_BTN_PANEL_MODE>(mode));
        QCOMPARE(f.bar->IsEnabled(), enabled);
        QSet<OSD_BUTTON_TYPE> shown;
        for (int t = 0; t < OSD_BTN_TYPE_TOTAL; ++t) {
            if (f.bar->IsBtnVisible(static_cast<OSD_BUTTON_TYPE>(t))) {
                shown.insert(static_cast<OSD_BUTTON_TYPE>(t));
            }
        }
        QCOMPARE(Names(shown), Sorted(counted));
        // Without focus no mode enables the bar; showing it then does nothing.
        f.panel->SetFocus(false, true);
        QVERIFY(!f.bar->IsEnabled());
        f.bar->SlotShowPanel();
        QVERIFY(f.bar->GetBarWidget()->isHidden());
    }

    // Item size A at 300 pixels: (300 - 2 - 1) / (24 + 3) - 1 = 10 buttons per page.
    void paging_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("steps");    // "next" or "prev"
        QTest::addColumn<QStringList>("expected"); // per step: page, shown range, page buttons (S N P)
        // Ten buttons fill the page exactly, so neither the separator nor a page button shows. The
        // next row has one more, which is enough to bring the separator and the next button.
        QTest::newRow("exactly one page") << 10 << QStringList{""} << QStringList{"0 0-10 ---"};
        QTest::newRow("one more") << 11 << QStringList{""} << QStringList{"0 0-10 SN-"};
        // Of the two page buttons a single one shows at a time, and on the middle page it depends
        // on the way there. Reached with next, page 1 still offers next ("SN-"); reached with
        // prev, it offers prev ("S-P"). At the ends it turns round: the last page offers prev and
        // the first offers next. The last page holds the remaining four buttons, 20 to 23.
        QTest::newRow("three pages")
            << 24 << QStringList{"", "next", "next", "prev", "prev"}
            << QStringList{"0 0-10 SN-", "1 10-20 SN-", "2 20-24 S-P", "1 10-20 S-P", "0 0-10 SN-"};
    }
    void paging()
    {
        QFETCH(int, count);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        // The point-of-sale cell has the longest live list.
        Fixture f(Camera(), VIEW_TYPE_POS, QSize(300, 200));
        // The row numbers hold for ten buttons per page, which needs item size A. This check makes
        // a changed size limit fail here and not as a puzzling page range.
        QCOMPARE(int(f.panel->GetItemSize()), int(OSD_ITEM_SIZE_A));
        // The first count bar buttons of the left row are marked visible.
        QList<OSD_BUTTON_TYPE> left;
        // Child buttons live in the panel above the bar and take no place on a page, so they are
        // left out of the count.
        for (OSD_BUTTON_TYPE t : BorvViewUtils::GetOsdBtnTypeList(VIEW_TYPE_POS)) {
            if (!IsChildButton(t)) {
                left << t;
            }
        }
        // The view's list must be long enough for the largest row, 24 buttons; otherwise the loop
        // would mark fewer than the row says.
        QVERIFY(left.size() >= count);
        for (int i = 0; i < left.size(); ++i) {
            f.bar->SetBtnVisible(left.at(i), i < count, false);
        }
        // The loop passes false as the last argument and this call passes true, after which the
        // paged list is expected to hold all marked buttons. The first button is a fitting choice,
        // since it is marked in each row.
        f.bar->SetBtnVisible(left.first(), true, true);
        QCOMPARE(f.bar->GetPagedButtons().size(), count);
        // steps and expected run in parallel and need the same length. An empty step presses
        // nothing, so the first entry checks the state right after the layout.
        for (int s = 0; s < steps.size(); ++s) {
            if (steps.at(s) == QLatin1String("next")) {
                f.Button(OSD_BTN_NEXT_PAGE)->click();
            } else if (steps.at(s) == QLatin1String("prev")) {
                f.Button(OSD_BTN_PREV_PAGE)->click();
            }
            const QList<BorvOsdButton *> paged = f.bar->GetPagedButtons();
            // The shown range is half-open: last is one past the last button shown. On page 1 of
            // 24 buttons the indexes 10 to 19 are shown, which gives "10-20". If no button is
            // shown, both stay -1.
            int first = -1;
            int last = -1;
            for (int i = 0; i < paged.size(); ++i) {
                if (!paged.at(i)->isHidden()) {
                    first = first < 0 ? i : first;
                    last = i + 1;
                }
            }
            const QString state = QStringLiteral("%1 %2-%3 %4%5%6")
                                      .arg(f.bar->GetCurrentPage())
                                      .arg(first)
                                      .arg(last)
                                      .arg(f.Button(OSD_BTN_PAGE_SPLIT)->isHidden() ? '-' : 'S')
                                      .arg(f.Button(OSD_BTN_NEXT_PAGE)->isHidden() ? '-' : 'N')
                                      .arg(f.Button(OSD_BTN_PREV_PAGE)->isHidden() ? '-' : 'P');
            QCOMPARE(state, expected.at(s));
        }
    }

    // A button on another page of the bar is still offered: a click asked for reaches it.
    void setCheckedReachesAPagedOutButton()
    {
        Fixture f(Camera(), VIEW_TYPE_POS, QSize(300, 200));
        for (OSD_BUTTON_TYPE t : BorvViewUtils::GetOsdBtnTypeList(VIEW_TYPE_POS)) {
            if (!IsChildButton(t)) {
                f.bar->SetBtnVisible(t, true, false);
            }
        }
        f.bar->SetBtnVisible(OSD_BTN_PAUSE, true, true);
        BorvOsdButton *pause = f.Button(OSD_BTN_PAUSE);
        QVERIFY(f.bar->GetPagedButtons().contains(pause));
        QCOMPARE(f.bar->GetCurrentPage(), 0);
        // Makes sure of the case under test: the button is in the paged list, yet hidden because
        // the bar stands on page 0. If the list became shorter and PAUSE moved to the first page,
        // the test would prove nothing.
        QVERIFY(pause->isHidden());
        QSignalSpy paused(f.bar, &BorvOsdButtonPanel::SigPause);
        // With false as the last argument the change is made like a click and is announced. The
        // button is hidden here just as one marked not visible would be, but that one is left
        // alone, as absPosAndDragZoomExclude checks; the mark decides, not the widget's hidden
        // state.
        f.bar->SetBtnChecked(OSD_BTN_PAUSE, true, false);
        QCOMPARE(paused.count(), 1);
        QVERIFY(f.bar->IsBtnChecked(OSD_BTN_PAUSE));
    }

    void childPanels_data()
    {
        QTest::addColumn<int>("parent");
        QTest::addColumn<int>("ptzCap");
        QTest::addColumn<bool>("thirdStream");
        QTest::addColumn<QString>("children");
        QTest::newRow("zoom") << int(OSD_BTN_ZOOM) << 0x04 << false << "ZOOM_IN,ZOOM_OUT";
        // The focus group picks its children by capability bit: 0x40 brings AUTO_FOCUS, 0x20
        // brings FOCUS_IN and FOCUS_OUT, and 0x60 brings the three of them. The stream group below
        // does the same with thirdStream, which adds STREAM_LOW.
        QTest::newRow("focus, both bits") << int(OSD_BTN_FOCUS) << 0x60 << false << "AUTO_FOCUS,FOCUS_IN,FOCUS_OUT";
        QTest::newRow("focus, auto focus alone") << int(OSD_BTN_FOCUS) << 0x40 << false << "AUTO_FOCUS";
        QTest::newRow("focus, manual alone") << int(OSD_BTN_FOCUS) << 0x20 << false << "FOCUS_IN,FOCUS_OUT";
        QTest::newRow("iris") << int(OSD_BTN_IRIS) << 0x80 << false << "IRIS_IN,IRIS_OUT";
        QTest::newRow("stream profiles") << int(OSD_BTN_STREAM_PROFILE) << 0 << false
                                         << "STREAM_BY_CAM,STREAM_HIGH,STREAM_BALANCED";
        QTest::newRow("stream profiles with a third stream")
            << int(OSD_BTN_STREAM_PROFILE) << 0 << true << "STREAM_BY_CAM,STREAM_HIGH,STREAM_BALANCED,STREAM_LOW";
        QTest::newRow("wiper") << int(OSD_BTN_WIPER) << 0 << false << "WIPER_ON,WIPER_OFF";
        QTest::newRow("LED") << int(OSD_BTN_LED) << 0 << false << "LED_ON,LED_OFF";
        QTest::newRow("auto pan") << int(OSD_BTN_AUTO_PAN) << 0 << false << "AUTO_PAN_START,AUTO_PAN_STOP";
        QTest::newRow("object tracking") << int(OSD_BTN_OBJ_TRACKING) << 0 << false
                                         << "OBJ_TRACKING_START,OBJ_TRACKING_STOP";
    }
    void childPanels()
    {
        QFETCH(int, parent);
        QFETCH(int, ptzCap);
        QFETCH(bool, thirdStream);
        sMediaInfo info = Camera();
        info.ptzCap = ptzCap;
        // The groups without a PTZ bit are switched on for each row, so that the parent button of
        // the row exists. An autoPan value of 1 means start and stop; with 3 the button would open
        // no group.
        info.autoPan = 1;
        info.objTrack = true;
        info.lvInfo.wiperCap = true;
        info.lvInfo.ledCap = true;
        info.streamInfo.thirdStream = thirdStream;
        Fixture f(info);
        f.bar->SlotShowPanel();
        // The spy is made after the bar was shown, so it counts just what the click on the group
        // button sends.
        QSignalSpy childVisible(f.bar, &BorvOsdButtonPanel::SigSetChildBtnPanelVisible);
        BorvOsdButton *button = f.Button(static_cast<OSD_BUTTON_TYPE>(parent));
        button->click();
        QVERIFY(button->isChecked());
        QVERIFY(f.bar->IsChildBtnPanelVisible());
        QCOMPARE(childVisible.count(), 1);
        QCOMPARE(childVisible.at(0).at(0).toBool(), true);
        QFETCH(QString, children);
        QCOMPARE(Names(f.ShownChildren()), Sorted(children));
        // The child panel stands centred above its button.
        const QRect child = f.bar->GetChildPanel()->geometry();
        // The button sits deeper in the widget tree than the child panel, so its corner is mapped
        // to the player's panel before the two places are compared.
        const QPoint buttonPos = button->mapTo(f.panel, QPoint(0, 0));
        QCOMPARE(child.left() + child.width() / 2, buttonPos.x() + button->width() / 2);
        // QRect::bottom() is the last row inside the rectangle, hence the + 1 for the edge. A
        // button whose top is at 335 expects the panel's lower edge at 340: the panel reaches 5
        // pixels into the button's padding, so no gap shows between them.
        QCOMPARE(child.bottom() + 1, buttonPos.y() + 5);  // the button padding of size B
        // Clicking again closes it.
        button->click();
        QVERIFY(!f.bar->IsChildBtnPanelVisible());
        QCOMPARE(childVisible.last().at(0).toBool(), false);
    }

    void openingAnotherGroupUnchecksTheFirstSilently()
    {
        sMediaInfo info = Camera();
        info.ptzCap = 0x84;
        Fixture f(info);
        f.bar->SlotShowPanel();
        f.Button(OSD_BTN_ZOOM)->click();
        QSignalSpy childVisible(f.bar, &BorvOsdButtonPanel::SigSetChildBtnPanelVisible);
        f.Button(OSD_BTN_IRIS)->click();
        QVERIFY(!f.Button(OSD_BTN_ZOOM)->isChecked());
        QVERIFY(f.Button(OSD_BTN_IRIS)->isChecked());
        // One signal means that just the opening of the iris group was announced. Had unchecking
        // the zoom button announced a closing first, there would be two, and the listeners would
        // see the panel close and open again.
        QCOMPARE(childVisible.count(), 1);
        QCOMPARE(Names(f.ShownChildren()), Sorted(QStringLiteral("IRIS_IN,IRIS_OUT")));
    }

    void autoPanStartOnly()
    {
        sMediaInfo info = Camera();
        info.autoPan = 3;
        Fixture f(info);
        // A checked group button means that its panel is open. With nothing but a start there is
        // no panel to open, so the button must not be checkable, and a click sends the start
        // directly.
        QVERIFY(!f.Button(OSD_BTN_AUTO_PAN)->isCheckable());
        QSignalSpy autoPan(f.bar, &BorvOsdButtonPanel::SigAutoPan);
        f.Button(OSD_BTN_AUTO_PAN)->click();
        QCOMPARE(autoPan.count(), 1);
        QCOMPARE(autoPan.at(0).at(0).toBool(), true);
        QVERIFY(!f.bar->IsChildBtnPanelVisible());
        // Another camera with start and stop makes it a group again.
        info.autoPan = 1;
        f.player.SetMediaInfo(info);
        QVERIFY(f.Button(OSD_BTN_AUTO_PAN)->isCheckable());
    }

    void clickSignals_data()
    {
        QTest::addColumn<int>("type");
        // The signals are kept as SIGNAL() text because they differ in their signatures;
        // QSignalSpy accepts that text, so a single test body serves the whole table.
        QTest::addColumn<QByteArray>("signal");
        QTest::addColumn<QList<int>>("args");
        QTest::addColumn<bool>("childStaysOpen");
        QTest::newRow("high quality") << int(OSD_BTN_STREAM_HIGH) << QByteArray(SIGNAL(SigUiStmTypeChanged(UI_STREAM_TYPE)))
                                      << QList<int>{UI_STREAM_HIGH} << true;
        QTest::newRow("LED on") << int(OSD_BTN_LED_ON) << QByteArray(SIGNAL(SigLed(int))) << QList<int>{1} << true;
        QTest::newRow("wiper off") << int(OSD_BTN_WIPER_OFF) << QByteArray(SIGNAL(SigWiper(bool)))
                                   << QList<int>{false} << true;
        QTest::newRow("auto pan stop") << int(OSD_BTN_AUTO_PAN_STOP) << QByteArray(SIGNAL(SigAutoPan(bool)))
                                       << QList<int>{false} << true;
        QTest::newRow("pause") << int(OSD_BTN_PAUSE) << QByteArray(SIGNAL(SigPause(bool))) << QList<int>{true}
                               << false;
        QTest::newRow("PTZ home") << int(OSD_BTN_HOME) << QByteArray(SIGNAL(SigPtzHome())) << QList<int>{} << false;
        QTest::newRow("speed dry") << int(OSD_BTN_SPEED_DRY) << QByteArray(SIGNAL(SigSpeedDry())) << QList<int>{}
                                   << false;
        QTest::newRow("camera edit") << int(OSD_BTN_CAM_EDIT) << QByteArray(SIGNAL(SigCamEdit())) << QList<int>{}
                                     << false;
    }
    void clickSignals()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, signal);
        QFETCH(QList<int>, args);
        QFETCH(bool, childStaysOpen);
        sMediaInfo info = Camera();
        // 0x0C is 0x04 + 0x08: zoom, whose panel the test opens first, and home, which has a row
        // of its own.
        info.ptzCap = 0x0C;
        info.autoPan = 1;
        info.lvInfo.wiperCap = true;
        info.lvInfo.ledCap = true;
        info.lvInfo.speedDryCap = true;
        Fixture f(info);
        f.bar->SlotShowPanel();
        f.Button(OSD_BTN_ZOOM)->click();  // a child panel is open
        QSignalSpy spy(f.bar, signal.constData());
        // Rows such as "LED on" press a child button whose own group is not open, since the zoom
        // panel is. That works because click() asks whether a button is enabled, not whether it is
        // shown.
        f.Button(static_cast<OSD_BUTTON_TYPE>(type))->click();
        QCOMPARE(spy.count(), 1);
        QList<int> got;
        for (const QVariant &v : spy.at(0)) {
            // The stream type arrives in the variant as its own type and is taken out by value;
            // numbers and booleans go through toInt, so true is compared as 1. A signal without
            // arguments leaves the list empty, which is what its row expects.
            got << (v.userType() == qMetaTypeId<UI_STREAM_TYPE>() ? int(v.value<UI_STREAM_TYPE>()) : v.toInt());
        }
        QCOMPARE(got, args);
        // Child buttons never close the open panel; bar buttons do.
        QCOMPARE(f.bar->IsChildBtnPanelVisible(), childStaysOpen);
    }

    void fisheyeHome()
    {
        sMediaInfo info = Camera();
        // No PTZ bit is set, so the button is there because of the region. The same button must
        // then send the fisheye signal alone; sending both would also move a camera to its home
        // position.
        info.fisheyeRegion.id = 2;
        Fixture f(info);
        QSignalSpy ptzHome(f.bar, &BorvOsdButtonPanel::SigPtzHome);
        QSignalSpy fisheyeHome(f.bar, &BorvOsdButtonPanel::SigFisheyeHome);
        f.Button(OSD_BTN_HOME)->click();
        QCOMPARE(ptzHome.count(), 0);
        QCOMPARE(fisheyeHome.count(), 1);
    }

    void pressAndHold()
    {
        sMediaInfo info = Camera();
        info.ptzCap = 0x04;
        Fixture f(info);
        f.bar->SlotShowPanel();
        f.Button(OSD_BTN_ZOOM)->click();
        QSignalSpy zoom(f.bar, &BorvOsdButtonPanel::SigZoom);
        BorvOsdButton *out = f.Button(OSD_BTN_ZOOM_OUT);
        QTest::mousePress(out, Qt::LeftButton);
        // Holding the button stops the hide timer, so the bar cannot vanish during a long zoom;
        // the release starts it again.
        QVERIFY(!f.bar->GetHideTimer().isActive());
        QTest::mouseRelease(out, Qt::LeftButton);
        QVERIFY(f.bar->GetHideTimer().isActive());
        QCOMPARE(zoom.count(), 2);
        // The first argument is the direction, false for out, and the second tells whether the
        // movement runs: true on the press, false on the release. Without the second signal the
        // camera would be left zooming.
        QCOMPARE(zoom.at(0), (QVariantList{false, true}));
        QCOMPARE(zoom.at(1), (QVariantList{false, false}));
    }

    void absPosAndDragZoomExclude()
    {
        sMediaInfo info = Camera();
        info.ptzCap = 0x10;
        Fixture f(info);
        QSignalSpy abs(f.bar, &BorvOsdButtonPanel::SigAbsPos);
        QSignalSpy drag(f.bar, &BorvOsdButtonPanel::SigDragZoom);
        f.bar->SetBtnChecked(OSD_BTN_DRAG_ZOOM, true, false);
        QCOMPARE(drag.count(), 1);
        // Switching on absolute position switches off drag zoom and announces it, hence the second
        // drag signal with false. The two modes would otherwise both claim a press on the picture.
        f.bar->SetBtnChecked(OSD_BTN_ABS_POS, true, false);
        QCOMPARE(abs.count(), 1);
        QCOMPARE(abs.at(0).at(0).toBool(), true);
        QCOMPARE(drag.count(), 2);
        QCOMPARE(drag.at(1).at(0).toBool(), false);
        QVERIFY(!f.bar->IsBtnChecked(OSD_BTN_DRAG_ZOOM));
        // A hidden button is not clicked; silently it changes without a signal.
        f.bar->SetBtnVisible(OSD_BTN_DRAG_ZOOM, false, true);
        f.bar->SetBtnChecked(OSD_BTN_DRAG_ZOOM, true, false);
        QVERIFY(!f.bar->IsBtnChecked(OSD_BTN_DRAG_ZOOM));
        f.bar->SetBtnChecked(OSD_BTN_DRAG_ZOOM, true, true);
        QVERIFY(f.bar->IsBtnChecked(OSD_BTN_DRAG_ZOOM));
        QCOMPARE(drag.count(), 2);
        // A missing type or one that is not checkable is ignored.
        f.bar->SetBtnChecked(OSD_BTN_SNAPSHOT, true, false);
        QVERIFY(!f.bar->IsBtnChecked(OSD_BTN_SNAPSHOT));
        f.bar->SetBtnChecked(OSD_BTN_BOOKMARK, true, true);
        QVERIFY(!f.bar->IsBtnChecked(OSD_BTN_BOOKMARK));
    }

    void partialAndFullReset_data()
    {
        QTest::addColumn<bool>("full");
        QTest::newRow("partial") << false;
        QTest::newRow("full") << true;
    }
    void partialAndFullReset()
    {
        QFETCH(bool, full);
        sMediaInfo info = Camera();
        info.ptzCap = 0x14;
        info.hasAudio = true;
        info.audioOut = true;
        Fixture f(info, VIEW_TYPE_POS);  // with the transaction button
        f.bar->SlotShowPanel();
        f.bar->SetBtnChecked(OSD_BTN_PAUSE, true, false);
        f.bar->SetBtnChecked(OSD_BTN_ABS_POS, true, false);
        f.bar->SetBtnChecked(OSD_BTN_VIDEO_INFO, true, true);
        f.panel->ConfigAudio(true, 30);
        f.Button(OSD_BTN_ZOOM)->click();
        QVERIFY(f.bar->IsChildBtnPanelVisible());
        // The transaction overlay's rest state is on (the player's first reset turned it on).
        QVERIFY(f.bar->IsBtnChecked(OSD_BTN_TRANSACTION));
        // Switched off silently so that the full reset has something to bring back; left on, the
        // reset would change nothing and the transaction signal checked below could not be
        // expected.
        f.bar->SetBtnChecked(OSD_BTN_TRANSACTION, false, true);

        // The spies are made after the preparation, whose own pause and absolute position signals
        // would otherwise be counted as coming from the reset.
        QSignalSpy pause(f.bar, &BorvOsdButtonPanel::SigPause);
        QSignalSpy abs(f.bar, &BorvOsdButtonPanel::SigAbsPos);
        QSignalSpy transaction(f.bar, &BorvOsdButtonPanel::SigShowTransaction);
        QSignalSpy mute(f.bar, &BorvOsdButtonPanel::SigAudioMuteChanged);
        QSignalSpy label(f.bar, &BorvOsdButtonPanel::SigVideoLabel);
        // SlotHideChildPanel is the partial reset: it closes the group and leaves the modes alone.
        // SlotResetPanel does that and also returns the modes to their rest state, which is off
        // for pause and absolute position and on for the transaction overlay.
        if (full) {
            f.bar->SlotResetPanel();
        } else {
            f.bar->SlotHideChildPanel();
        }
        // Both close the group's panel.
        QVERIFY(!f.bar->IsBtnChecked(OSD_BTN_ZOOM));
        QVERIFY(!f.bar->IsChildBtnPanelVisible());
        // Only the full reset returns the modes, emitting for those the player follows.
        QCOMPARE(f.bar->IsBtnChecked(OSD_BTN_PAUSE), !full);
        QCOMPARE(f.bar->IsBtnChecked(OSD_BTN_ABS_POS), !full);
        QCOMPARE(f.bar->IsBtnChecked(OSD_BTN_TRANSACTION), full);
        QCOMPARE(pause.count(), full ? 1 : 0);
        QCOMPARE(abs.count(), full ? 1 : 0);
        QCOMPARE(transaction.count(), full ? 1 : 0);
        // Mute and video information return silently.
        QCOMPARE(f.bar->IsBtnChecked(OSD_BTN_VOLUME), !full);
        QCOMPARE(f.bar->IsBtnChecked(OSD_BTN_VIDEO_INFO), !full);
        QCOMPARE(mute.count(), 0);
        QCOMPARE(label.count(), 0);
        if (full) {
            // The tooltips have to go back with the states: once unchecked, the pause button
            // offers pausing again and the volume button offers switching the sound off.
            QCOMPARE(f.Button(OSD_BTN_PAUSE)->toolTip(), QStringLiteral("Pause"));
            QCOMPARE(f.Button(OSD_BTN_VOLUME)->toolTip(), QStringLiteral("Volume off"));
        }
    }

    void imageEnhancementOneSignalPerClick()
    {
        Fixture f(Camera(), VIEW_TYPE_TIMELINE);
        QSignalSpy enhance(f.panel, &BorvOsdPanel::SigImgEnhance);
        f.Button(OSD_BTN_IMG_ENHANCE)->click();
        QCOMPARE(enhance.count(), 1);
        // The button must not stay checked after the click. Each click is a request of its own,
        // and the second one below has to send the signal again.
        QVERIFY(!f.Button(OSD_BTN_IMG_ENHANCE)->isChecked());
        f.Button(OSD_BTN_IMG_ENHANCE)->click();
        QCOMPARE(enhance.count(), 2);
    }

    void volumeSliderHover()
    {
        sMediaInfo info = Camera();
        info.hasAudio = true;
        Fixture f(info);
        f.panel->show();
        f.player.show();
        // isVisible() is true only when the parents are shown as well, and the pointer positions
        // used here need a window with a real place on the screen, so the test waits until the
        // window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&f.player));
        f.bar->SlotShowPanel();
        BorvOsdButton *volume = f.Button(OSD_BTN_VOLUME);
        BorvSlider *slider = f.bar->GetSlider(OSD_BTN_VOLUME);
        QWidget *child = f.bar->GetChildPanel();
        QCOMPARE(slider->value(), 0);

        QEvent enter(QEvent::Enter);
        QEvent leave(QEvent::Leave);
        // Enter and leave are sent by hand, but the pointer is moved first each time. A leave
        // event carries no position, so the pointer's actual place is what tells a move onto the
        // slider from one that goes elsewhere.
        QCursor::setPos(volume->mapToGlobal(volume->rect().center()));
        QApplication::sendEvent(volume, &enter);
        QVERIFY(child->isVisible());
        QVERIFY(slider->isVisible());
        // The volume slider and the group buttons share the child panel, so no group button may
        // remain shown beside the slider.
        QVERIFY(f.ShownChildren().isEmpty());
        QCOMPARE(f.bar->GetHoveredButton(), volume);
        // Moving over the button leaves the open slider as it is.
        QSignalSpy childShown(f.bar, &BorvOsdButtonPanel::SigSetChildBtnPanelVisible);
        const QPointF inside(volume->rect().center());
        QHoverEvent move(QEvent::HoverMove, inside + QPointF(1, 0), inside);
        QApplication::sendEvent(volume, &move);
        QApplication::sendEvent(volume, &move);
        QVERIFY(child->isVisible());
        // A second announcement would mean that each small movement opens the panel anew.
        QCOMPARE(childShown.count(), 0);

        // From the button onto its slider: the slider stays.
        QCursor::setPos(child->mapToGlobal(child->rect().center()));
        QApplication::sendEvent(volume, &leave);
        QVERIFY(child->isVisible());
        // Leaving the slider elsewhere closes it.
        QCursor::setPos(f.player.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(child, &leave);
        QVERIFY(!child->isVisible());
        QVERIFY(!f.bar->GetHoveredButton());

        // Volume changes are announced; the audio mirror of the player is silent.
        QSignalSpy volumeChanged(f.bar, &BorvOsdButtonPanel::SigAudioVolumeChanged);
        // The slider stood at 0, checked above, so 40 is a real change; setting the value it
        // already has would not prove that changes are announced.
        slider->setValue(40);
        QCOMPARE(volumeChanged.count(), 1);
        f.panel->ConfigAudio(true, 70);
        QCOMPARE(volumeChanged.count(), 1);
        QCOMPARE(slider->value(), 70);
        // Muted, hovering does not open the slider.
        QCursor::setPos(volume->mapToGlobal(volume->rect().center()));
        QApplication::sendEvent(volume, &enter);
        QVERIFY(!child->isVisible());
    }

    void configAudioWithoutVolumeButton()
    {
        Fixture f(Camera(), VIEW_TYPE_RECORDING);
        // There is no volume button in this view and hence no slider. ConfigAudio has to accept
        // that, and IsBtnChecked answers false for a type the bar does not hold.
        QVERIFY(!f.bar->GetSlider(OSD_BTN_VOLUME));
        f.panel->ConfigAudio(true, 10);
        QVERIFY(!f.bar->IsBtnChecked(OSD_BTN_VOLUME));
    }

    void hideTimer()
    {
        Fixture f;
        // The pointer on the picture, not resting on the bar (hideTimerSparesThePointedBar).
        QCursor::setPos(f.panel->mapToGlobal(QPoint(f.panel->width() / 2, 20)));
        f.bar->SlotShowPanel();
        QVERIFY(!f.bar->GetBarWidget()->isHidden());
        QVERIFY(f.bar->GetHideTimer().isActive());
        QCOMPARE(f.bar->GetHideTimer().interval(), 5000);
        QVERIFY(f.bar->GetHideTimer().isSingleShot());
        // start(1) replaces the interval and starts the timer anew, so the test does not wait five
        // seconds; the real interval therefore has to be checked before. The spy may come
        // afterwards, as a timer fires only once the event loop runs, which happens in wait().
        f.bar->GetHideTimer().start(1);
        QSignalSpy timeout(&f.bar->GetHideTimer(), &QTimer::timeout);
        QVERIFY(timeout.wait());
        QVERIFY(f.bar->GetBarWidget()->isHidden());
    }

    // The bar's buttons take no pointer moves, so a pointer resting on the magnifier, or on "+"
    // of its open sub-panel, restarts no timer: when the five seconds are over, the bar and the
    // sub-panel stay under it (a press would land on the picture and move a PTZ camera); a
    // pointer on the picture or away from the cell lets them hide.
    void hideTimerSparesThePointedBar_data()
    {
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<bool>("kept");
        QTest::newRow("on + of the zoom sub-panel") << "zoom in" << true;
        QTest::newRow("on the magnifier") << "zoom" << true;
        QTest::newRow("on the picture") << "picture" << false;
        QTest::newRow("away from the cell") << "away" << false;
    }
    void hideTimerSparesThePointedBar()
    {
        QFETCH(QString, pointer);
        QFETCH(bool, kept);
        sMediaInfo info = Camera();
        info.ptzCap = 0x84;
        Fixture f(info);
        f.bar->SlotShowPanel();
        f.Button(OSD_BTN_ZOOM)->click();
        QVERIFY(f.bar->IsChildBtnPanelVisible());
        // Stays null for the two rows whose pointer is not on a button; the branches below place
        // it by coordinates.
        QWidget *over = pointer == QLatin1String("zoom in") ? f.Button(OSD_BTN_ZOOM_IN)
                        : pointer == QLatin1String("zoom")  ? f.Button(OSD_BTN_ZOOM)
                                                            : nullptr;
        if (over) {
            // The position of a hidden button would say nothing about where a person could point,
            // so the button must be on screen before the pointer goes there.
            QVERIFY(over->isVisible());
            QCursor::setPos(over->mapToGlobal(over->rect().center()));
        } else if (pointer == QLatin1String("picture")) {
            QCursor::setPos(f.panel->mapToGlobal(QPoint(f.panel->width() / 2, 20)));
        } else {
            QCursor::setPos(f.panel->mapToGlobal(QPoint(-50, -50)));
        }
        QSignalSpy timeout(&f.bar->GetHideTimer(), &QTimer::timeout);
        f.bar->GetHideTimer().start(1);
        QVERIFY(timeout.wait());
        // The bar, the open group and its checked button must be kept or go together. A bar that
        // hid but left the zoom button checked would show a wrong state when it returns.
        QCOMPARE(!f.bar->GetBarWidget()->isHidden(), kept);
        QCOMPARE(f.bar->IsChildBtnPanelVisible(), kept);
        QCOMPARE(f.Button(OSD_BTN_ZOOM)->isChecked(), kept);
        // Kept for another round of the timer, not for good.
        QCOMPARE(f.bar->GetHideTimer().isActive(), kept);
        // Takes the pointer away from where the bar stood, so that it does not rest on the bar of
        // the next test's cell.
        QCursor::setPos(f.panel->mapToGlobal(QPoint(-50, -50)));
    }

    void microphoneKeepsTheBar()
    {
        sMediaInfo info = Camera();
        // hasAudio is left unset: the microphone needs audioOut alone.
        info.audioOut = true;
        Fixture f(info);
        f.player.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.player));
        QVERIFY(f.bar->GetBarWidget()->isHidden());
        QSignalSpy microphone(f.panel, &BorvOsdPanel::SigMicrophone);
        // Talking starts with the bar hidden: the bar shows, with the level above the button.
        f.Button(OSD_BTN_MICROPHONE)->click();
        QCOMPARE(microphone.count(), 1);
        QCOMPARE(microphone.at(0).at(0).toBool(), true);
        QVERIFY(f.bar->GetBarWidget()->isVisible());
        QVERIFY(f.bar->GetMicPanel()->isVisible());
        // The slider over the microphone shows a level and is not there to be dragged, unlike the
        // volume slider.
        QVERIFY(f.bar->GetSlider(OSD_BTN_MICROPHONE)->IsReadOnly());
        f.bar->SlotHidePanel();
        QVERIFY(f.bar->GetBarWidget()->isVisible());
        QVERIFY(f.bar->GetMicPanel()->isVisible());
        // Done talking: the bar may hide again, and the level goes with the button.
        f.Button(OSD_BTN_MICROPHONE)->click();
        QVERIFY(!f.bar->GetMicPanel()->isVisible());
        f.bar->SlotHidePanel();
        QVERIFY(f.bar->GetBarWidget()->isHidden());
    }

    // The child and microphone panels are made when first wanted: after any steps, one made then
    // looks and behaves as one made with the bar, also once a group opens over it.
    void panelsMadeLateMatchPanelsMadeAtOnce_data()
    {
        // The steps are the phrases RunStep understands; a new kind of step needs a branch there.
        // "click MICROPHONE" twice means starting and ending a talk.
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("nothing") << QStringList{};
        QTest::newRow("volume set") << QStringList{"audio on 55"};
        QTest::newRow("muted") << QStringList{"audio muted 30"};
        QTest::newRow("small cell") << QStringList{"audio on 20", "resize 300 200"};
        QTest::newRow("small cell and back") << QStringList{"resize 300 200", "resize 640 360"};
        QTest::newRow("another camera") << QStringList{"camera", "audio on 80"};
        QTest::newRow("bar shown and hidden") << QStringList{"show bar", "hide bar"};
        QTest::newRow("retranslated") << QStringList{"retranslate"};
        QTest::newRow("full reset when muted") << QStringList{"audio muted 45", "reset"};
        QTest::newRow("talking") << QStringList{"show bar", "click MICROPHONE"};
        QTest::newRow("talked, then small") << QStringList{"click MICROPHONE", "click MICROPHONE", "resize 300 200"};
        QTest::newRow("group opened and closed") << QStringList{"show bar", "click ZOOM", "click ZOOM"};
        QTest::newRow("out of focus") << QStringList{"audio on 10", "unfocus"};
    }
    void panelsMadeLateMatchPanelsMadeAtOnce()
    {
        QFETCH(QStringList, steps);
        sMediaInfo info = Camera();
        info.hasAudio = true;
        info.audioOut = true;
        info.ptzCap = 0x84;  // zoom and iris
        // The results are dropped because the calls themselves create the two panels.
        auto makeAtOnce = [](BorvOsdPanel *panel) {
            panel->GetBtnPanel()->GetChildPanel();
            panel->GetBtnPanel()->GetMicPanel();
        };
        Fixture atOnce(info, VIEW_TYPE_LIVEVIEW, {800, 450}, makeAtOnce);
        Fixture late(info);
        // Without these two checks the test could compare two cells made in the same way and still
        // pass. They have to come before Describe, which creates the panels.
        QVERIFY(!late.bar->IsChildPanelMade());
        QVERIFY(!late.bar->IsMicPanelMade());
        for (const QString &step : qAsConst(steps)) {
            RunStep(step, atOnce.cell);
            RunStep(step, late.cell);
        }
        QCOMPARE(late.bar->IsChildBtnPanelVisible(), atOnce.bar->IsChildBtnPanelVisible());
        // The late panels come into being in this call, after the steps are over, so they must
        // take over the state that the panels of the other cell gathered step by step.
        QCOMPARE(Describe(late.bar), Describe(atOnce.bar));
        QCOMPARE(late.bar->GetChildPanel()->grab().toImage(), atOnce.bar->GetChildPanel()->grab().toImage());
        QCOMPARE(late.bar->GetMicPanel()->grab().toImage(), atOnce.bar->GetMicPanel()->grab().toImage());
        // A group opened over the panel: the same buttons in the same places, the same picture.
        for (Fixture *f : {&atOnce, &late}) {
            f->bar->SlotShowPanel();
            // A click on a checked group button would close its panel, so the button is pressed
            // only where the group is not open yet.
            if (!f->Button(OSD_BTN_STREAM_PROFILE)->isChecked()) {
                f->Button(OSD_BTN_STREAM_PROFILE)->click();
            }
        }
        QVERIFY(late.bar->IsChildBtnPanelVisible());
        QCOMPARE(Describe(late.bar), Describe(atOnce.bar));
        QCOMPARE(late.bar->GetChildPanel()->grab().toImage(), atOnce.bar->GetChildPanel()->grab().toImage());
    }

    // The bar's buttons are made when it first shows or one is asked for: after any steps, they
    // look and behave as buttons made with the bar (places, pages, states, tooltips, images and
    // the bar's picture once shown); steps that need no button leave them unmade.
    void barButtonsMadeLateMatchButtonsMadeAtOnce_data()
    {
        QTest::addColumn<QStringList>("steps");
        // Tells whether the steps may leave the buttons unmade. Setting a volume needs no button,
        // but muting does, and so do showing the bar and clicking on it.
        QTest::addColumn<bool>("stillLate");
        QTest::newRow("nothing") << QStringList{} << true;
        QTest::newRow("small cell") << QStringList{"resize 300 200"} << true;
        QTest::newRow("small cell and back") << QStringList{"resize 300 200", "resize 640 360"} << true;
        QTest::newRow("another camera") << QStringList{"camera"} << true;
        QTest::newRow("another camera, small") << QStringList{"camera", "resize 300 200"} << true;
        QTest::newRow("auto pan that only starts") << QStringList{"pan camera"} << true;
        QTest::newRow("volume set") << QStringList{"audio on 55"} << true;
        QTest::newRow("muted") << QStringList{"audio muted 30"} << false;
        QTest::newRow("retranslated") << QStringList{"retranslate"} << true;
        QTest::newRow("full reset") << QStringList{"reset"} << true;
        QTest::newRow("out of focus") << QStringList{"unfocus"} << true;
        QTest::newRow("bar shown and hidden") << QStringList{"show bar", "hide bar"} << false;
        QTest::newRow("talking, small") << QStringList{"click MICROPHONE", "resize 300 200"} << false;
    }
    void barButtonsMadeLateMatchButtonsMadeAtOnce()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, stillLate);
        sMediaInfo info = Camera();
        info.hasAudio = true;
        info.audioOut = true;
        info.ptzCap = 0x84;  // zoom and iris
        info.autoPan = 1;
        // Asking for a single bar button makes the whole set, as the check on AreBarButtonsMade
        // confirms; which one is asked for does not matter.
        auto makeAtOnce = [](BorvOsdPanel *panel) { panel->GetBtnPanel()->GetButton(OSD_BTN_PAGE_SPLIT); };
        Fixture atOnce(info, VIEW_TYPE_LIVEVIEW, {800, 450}, makeAtOnce);
        Fixture late(info);
        QVERIFY(atOnce.bar->AreBarButtonsMade());
        QVERIFY(!late.bar->AreBarButtonsMade());
        for (const QString &step : qAsConst(steps)) {
            RunStep(step, atOnce.cell);
            RunStep(step, late.cell);
        }
        // Must come before Describe and GetButton below, which make the buttons and would turn
        // this answer round.
        QCOMPARE(!late.bar->AreBarButtonsMade(), stillLate);
        // The bar itself is made with its buttons.
        QCOMPARE(!late.bar->findChild<QWidget *>(QStringLiteral("OsdBtnPanel")), stillLate);
        // Asked ahead of Describe, so that talking and muting are compared before the late buttons
        // are made for the comparison.
        QCOMPARE(late.bar->IsTalking(), atOnce.bar->IsTalking());
        QCOMPARE(late.bar->IsBtnChecked(OSD_BTN_VOLUME), atOnce.bar->IsBtnChecked(OSD_BTN_VOLUME));
        QCOMPARE(Describe(late.bar), Describe(atOnce.bar));
        QCOMPARE(late.bar->GetPagedButtons().size(), atOnce.bar->GetPagedButtons().size());
        QCOMPARE(late.bar->GetCurrentPage(), atOnce.bar->GetCurrentPage());
        // Matters after "pan camera": a button made late must know that auto pan only starts,
        // although the change came before the button existed.
        QCOMPARE(late.bar->GetButton(OSD_BTN_AUTO_PAN)->isCheckable(),
                 atOnce.bar->GetButton(OSD_BTN_AUTO_PAN)->isCheckable());
        for (Fixture *f : {&atOnce, &late}) {
            f->bar->SlotShowPanel();
        }
        // Compared with each other and not with a fixed value: after "unfocus" neither bar shows,
        // since a bar without focus ignores SlotShowPanel.
        QCOMPARE(late.bar->GetBarWidget()->isHidden(), atOnce.bar->GetBarWidget()->isHidden());
        QCOMPARE(late.bar->GetBarWidget()->geometry(), atOnce.bar->GetBarWidget()->geometry());
        QCOMPARE(late.bar->GetBarWidget()->property("ItemSize"),
                 atOnce.bar->GetBarWidget()->property("ItemSize"));
        QCOMPARE(late.bar->GetBarWidget()->grab().toImage(), atOnce.bar->GetBarWidget()->grab().toImage());
        // Behaving alike: a group opened from the late bar shows the same buttons.
        QSignalSpy lateTransaction(late.bar, &BorvOsdButtonPanel::SigShowTransaction);
        QSignalSpy atOnceTransaction(atOnce.bar, &BorvOsdButtonPanel::SigShowTransaction);
        for (Fixture *f : {&atOnce, &late}) {
            f->Button(OSD_BTN_ZOOM)->click();
            f->panel->ResetPanel();
        }
        QCOMPARE(lateTransaction.count(), atOnceTransaction.count());
        QCOMPARE(late.ShownChildren(), atOnce.ShownChildren());
        QCOMPARE(Describe(late.bar), Describe(atOnce.bar));
    }

    // The bar shows the background of its item size, also after the cell's size changed it back
    // and forth, whether the bar was shown or hidden meanwhile: like the bar of a cell made at its
    // last size, and like the bar polished again by hand.
    void barBackgroundFollowsItemSize_data()
    {
        QTest::addColumn<QList<QSize>>("sizes");
        QTest::addColumn<bool>("shownMeanwhile");
        QTest::newRow("large") << QList<QSize>{{800, 450}} << false;
        QTest::newRow("small") << QList<QSize>{{300, 200}} << false;
        QTest::newRow("small, then large") << QList<QSize>{{300, 200}, {800, 450}} << false;
        QTest::newRow("small, large, small") << QList<QSize>{{300, 200}, {800, 450}, {300, 200}} << false;
        QTest::newRow("shown: small") << QList<QSize>{{300, 200}} << true;
        QTest::newRow("shown: small, large, small")
            << QList<QSize>{{300, 200}, {800, 450}, {300, 200}} << true;
    }
    void barBackgroundFollowsItemSize()
    {
        QFETCH(QList<QSize>, sizes);
        QFETCH(bool, shownMeanwhile);
        // Starts at 800 by 450 and then goes through the sizes of the row, while "fresh" below is
        // made directly at the last one. Both must end up looking the same.
        Fixture moved;
        if (shownMeanwhile) {
            moved.bar->SlotShowPanel();
        }
        for (const QSize &size : qAsConst(sizes)) {
            moved.cell.Show(size);
        }
        Fixture fresh(Camera(), VIEW_TYPE_LIVEVIEW, sizes.last());
        for (Fixture *f : {&moved, &fresh}) {
            f->bar->SlotShowPanel();
        }
        // The bar as its panel paints it, before anything asks for the bar itself.
        const QImage painted = moved.bar->grab().toImage();
        QWidget *bar = moved.bar->GetBarWidget();
        // A style sheet rule that depends on a dynamic property is not evaluated again when the
        // property changes; it takes an unpolish and a polish. If the bar had left that out, this
        // pair would change its picture and the next comparison would fail.
        bar->style()->unpolish(bar);
        bar->style()->polish(bar);
        QCOMPARE(painted, moved.bar->grab().toImage());
        QCOMPARE(bar->property("ItemSize"), fresh.bar->GetBarWidget()->property("ItemSize"));
        const QImage shown = bar->grab().toImage();
        QCOMPARE(shown, fresh.bar->GetBarWidget()->grab().toImage());
        // That picture has the background: without a size the bar has none.
        bar->setProperty("ItemSize", QVariant());
        bar->style()->unpolish(bar);
        bar->style()->polish(bar);
        QVERIFY(bar->grab().toImage() != shown);
    }

    void streamProfileImage_data()
    {
        QTest::addColumn<int>("stmType");
        QTest::addColumn<int>("image");
        QTest::newRow("by camera") << 0 << int(OSD_BTN_STREAM_BY_CAM);
        QTest::newRow("high") << 1 << int(OSD_BTN_STREAM_HIGH);
        QTest::newRow("balanced") << 2 << int(OSD_BTN_STREAM_BALANCED);
        QTest::newRow("low") << 3 << int(OSD_BTN_STREAM_LOW);
        // A value outside the four known ones falls back to the picture of "by camera".
        QTest::newRow("unknown") << 9 << int(OSD_BTN_STREAM_BY_CAM);
    }
    void streamProfileImage()
    {
        QFETCH(int, stmType);
        sMediaInfo info = Camera();
        info.streamInfo.stmType = stmType;
        Fixture f(info);
        // QTEST compares with the "image" column of the current row directly, so that column needs
        // no QFETCH. The button takes over the picture of the chosen profile while its type,
        // checked next, stays the group's own; clicks still open the group.
        QTEST(int(f.Button(OSD_BTN_STREAM_PROFILE)->GetBtnImgType()), "image");
        QCOMPARE(int(f.Button(OSD_BTN_STREAM_PROFILE)->GetBtnType()), int(OSD_BTN_STREAM_PROFILE));
    }
};

// Supplies main() with an application object and runs the class. The moc file has to be included
// after it because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestOsdButtonPanel)
#include "tst_OsdButtonPanel.moc"
