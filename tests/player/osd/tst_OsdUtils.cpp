// The on-screen display's vocabulary: size classes by view size, sizes per class, image folders
// and prefixes, tooltips with checked states, paint-state choice and the shared image table of
// the buttons, rendered through the image manifest.

#include <QtTest>

#include <QMovie>

#include "player/osd/BorvOsdButton.h"
#include "player/osd/BorvOsdUtils.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"

// Checks static lookup functions and a button widget against tables of expected sizes, names,
// texts and images. QtTest pairs each test function with its `_data` namesake: the latter fills
// the rows, then the test runs once per row and fetches the columns by name. Rows carry sizes and
// button types as plain ints that the tests cast back, which also lets out-of-range values
// through, while the paint state travels as itself and therefore needs the metatype declaration
// below. Buttons and movies are built afresh on the stack, so no row depends on another; expected
// pictures are read from resource paths.
Q_DECLARE_METATYPE(BorvOsdButton::PAINT_STATE)

class TestOsdUtils : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this before the first test, and a failure here keeps all the others from
    // running.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void itemSizeByViewSize_data()
    {
        QTest::addColumn<QSize>("view");
        QTest::addColumn<int>("expected");
        // The limits are inclusive and both dimensions must reach them: 425x220 already gives B.
        // The next two rows each drop one dimension by a single pixel while the other stays ample,
        // so 424x500 gives A in spite of its height.
        QTest::newRow("exactly the minimum") << QSize(425, 220) << int(OSD_ITEM_SIZE_B);
        QTest::newRow("one pixel too narrow") << QSize(424, 500) << int(OSD_ITEM_SIZE_A);
        QTest::newRow("one pixel too low") << QSize(500, 219) << int(OSD_ITEM_SIZE_A);
        QTest::newRow("full screen") << QSize(1920, 1080) << int(OSD_ITEM_SIZE_B);
        // A view without any area is a valid input and falls into the small class.
        QTest::newRow("empty") << QSize(0, 0) << int(OSD_ITEM_SIZE_A);
    }
    void itemSizeByViewSize()
    {
        QFETCH(QSize, view);
        QFETCH(int, expected);
        QCOMPARE(int(BorvOsdUtils::DetermineItemSize(view)), expected);
    }

    void sizesPerClass_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QSize>("button");
        QTest::addColumn<QSize>("split");
        QTest::addColumn<QSize>("slider");
        QTest::addColumn<QSize>("loading");
        QTest::addColumn<QSize>("resetZoom");
        QTest::addColumn<QSize>("zoomRatio");
        QTest::addColumn<int>("padding");
        QTest::addColumn<int>("splitPadding");
        QTest::newRow("A") << 0 << QSize(24, 24) << QSize(2, 28) << QSize(18, 48) << QSize(27, 27) << QSize(20, 20)
                           << QSize(47, 20) << 3 << 1;
        QTest::newRow("B") << 1 << QSize(32, 32) << QSize(2, 40) << QSize(18, 72) << QSize(64, 48) << QSize(25, 25)
                           << QSize(58, 25) << 5 << 2;
        // Any value other than A answers with B.
        QTest::newRow("2 counts as B") << 2 << QSize(32, 32) << QSize(2, 40) << QSize(18, 72) << QSize(64, 48)
                                       << QSize(25, 25) << QSize(58, 25) << 5 << 2;
        QTest::newRow("unset counts as B") << -1 << QSize(32, 32) << QSize(2, 40) << QSize(18, 72) << QSize(64, 48)
                                           << QSize(25, 25) << QSize(58, 25) << 5 << 2;
    }
    // QTEST compares its first argument with the column named by the second in the current row, so
    // those strings must match the names given to addColumn.
    void sizesPerClass()
    {
        QFETCH(int, size);
        const auto s = static_cast<OSD_ITEM_SIZE>(size);
        QTEST(BorvOsdUtils::GetBtnSize(s), "button");
        QTEST(BorvOsdUtils::GetSplitSize(s), "split");
        QTEST(BorvOsdUtils::GetSliderSize(s), "slider");
        QTEST(BorvOsdUtils::GetIconLoadingSize(s), "loading");
        QTEST(BorvOsdUtils::GetResetZoomBtnSize(s), "resetZoom");
        QTEST(BorvOsdUtils::GetZoomInRatioLabelSize(s), "zoomRatio");
        QTEST(BorvOsdUtils::GetBtnPadding(s), "padding");
        QTEST(BorvOsdUtils::GetSplitPadding(s), "splitPadding");
    }

    void folderNames()
    {
        // The capture has to exist before the first lookup, because the check after the two valid
        // sizes relies on having seen whatever they logged.
        JournalCapture journal;
        QCOMPARE(BorvOsdUtils::GetImgFolderName(OSD_ITEM_SIZE_A), QStringLiteral("A"));
        QCOMPARE(BorvOsdUtils::GetImgFolderName(OSD_ITEM_SIZE_B), QStringLiteral("B"));
        // This must come before the call with 2, which puts the very same text into the journal.
        QVERIFY(!journal.Contains(QStringLiteral("Unexpected ItemSize")));
        // The fallback here is A, unlike the size getters, where 2 is treated as B. An unknown
        // size thus gets B dimensions but the A image folder.
        QCOMPARE(BorvOsdUtils::GetImgFolderName(static_cast<OSD_ITEM_SIZE>(2)), QStringLiteral("A"));
        QVERIFY(journal.Contains(QStringLiteral("Unexpected ItemSize 2")));
    }

    // Several types share one prefix, so a prefix can't be mapped back to a type: both separators
    // give "split", for instance. The literals are stored as QString by QtTest's stream operator
    // and so fit the QString column.
    void prefixes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("instant playback") << int(OSD_BTN_INSTANT_PLAYBACK) << "bt_instant_playback";
        QTest::newRow("every edit button shares one") << int(OSD_BTN_VA_EDIT) << "bt_edit";
        QTest::newRow("separator") << int(OSD_BTN_SPLIT) << "split";
        QTest::newRow("iris in looks like zoom in") << int(OSD_BTN_IRIS_IN) << "bt_zoomin";
        QTest::newRow("focus out looks like zoom out") << int(OSD_BTN_FOCUS_OUT) << "bt_zoomout";
        QTest::newRow("object tracking stop") << int(OSD_BTN_OBJ_TRACKING_STOP) << "bt_stop";
        QTest::newRow("image enhancement") << int(OSD_BTN_IMG_ENHANCE) << "bt_advanced";
        // The group button has no image of its own kind here; its prefix is that of the by-camera
        // choice until another image type is set on it.
        QTest::newRow("stream group starts as by camera") << int(OSD_BTN_STREAM_PROFILE) << "bt_stream_profile_by_cam";
        QTest::newRow("low bandwidth") << int(OSD_BTN_STREAM_LOW) << "bt_stream_profile_low";
        QTest::newRow("speed dry looks like the wiper") << int(OSD_BTN_SPEED_DRY) << "bt_wiper";
        QTest::newRow("LED off") << int(OSD_BTN_LED_OFF) << "bt_off";
        QTest::newRow("page separator") << int(OSD_BTN_PAGE_SPLIT) << "split";
        QTest::newRow("previous page") << int(OSD_BTN_PREV_PAGE) << "bt_prev";
        QTest::newRow("reset zoom") << int(OSD_BTN_ZOOM_RESET) << "bt_zoom_reset";
        // Values outside the enum, above or below, still get a usable prefix instead of an empty
        // one. The literal 52 has to stay outside the range of button types for this row to keep
        // its meaning.
        QTest::newRow("beyond the vocabulary") << 52 << "bt_ratio_lock";
        QTest::newRow("negative") << -1 << "bt_ratio_lock";
    }
    void prefixes()
    {
        QFETCH(int, type);
        QTEST(BorvOsdUtils::GetBtnImgPrefix(static_cast<OSD_BUTTON_TYPE>(type)), "prefix");
    }

    void tooltips_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("tip");
        // For the toggles the text names what a click will do, not the current state: volume that
        // is unchecked, hence audible, offers "Volume off", and a checked pause button offers
        // "Play".
        QTest::newRow("volume unmuted") << int(OSD_BTN_VOLUME) << false << "Volume off";
        QTest::newRow("volume muted") << int(OSD_BTN_VOLUME) << true << "Volume on";
        QTest::newRow("pause playing") << int(OSD_BTN_PAUSE) << false << "Pause";
        QTest::newRow("pause paused") << int(OSD_BTN_PAUSE) << true << "Play";
        QTest::newRow("manual recording off") << int(OSD_BTN_MANUAL_REC) << false << "Manual recording";
        QTest::newRow("manual recording on") << int(OSD_BTN_MANUAL_REC) << true << "Stop recording";
        // Being checked changes the text only for types that have a second one; a checked zoom
        // button still reads "Zoom".
        QTest::newRow("checked group keeps its text") << int(OSD_BTN_ZOOM) << true << "Zoom";
        QTest::newRow("speaker edit") << int(OSD_BTN_SPEAKER_EDIT) << false << "Edit";
        QTest::newRow("stream high") << int(OSD_BTN_STREAM_HIGH) << false << "High quality";
        QTest::newRow("wiper on") << int(OSD_BTN_WIPER_ON) << false << "ON";
        QTest::newRow("video information") << int(OSD_BTN_VIDEO_INFO) << true << "Camera information";
        QTest::newRow("reset zoom") << int(OSD_BTN_ZOOM_RESET) << false << "Reset digital zoom";
        // An empty tip marks a type without a text; the test turns it into the expectation that
        // the earlier tooltip survives.
        QTest::newRow("auto focus has none") << int(OSD_BTN_AUTO_FOCUS) << false << QString();
        QTest::newRow("next page has none") << int(OSD_BTN_NEXT_PAGE) << true << QString();
    }
    void tooltips()
    {
        QFETCH(int, type);
        QFETCH(bool, checked);
        QFETCH(QString, tip);
        BorvOsdButton button(static_cast<OSD_BUTTON_TYPE>(type), nullptr);
        // Qt ignores setChecked on a button that isn't checkable, so this has to come first or the
        // checked rows would run unchecked.
        button.setCheckable(true);
        button.setChecked(checked);
        // A marker text tells "left alone" apart from "set to empty", which would look the same on
        // a button with no tooltip.
        button.setToolTip(QStringLiteral("before"));
        BorvOsdUtils::SetBtnToolTip(&button);
        // A type without a text leaves the tooltip as it was.
        QCOMPARE(button.toolTip(), tip.isEmpty() ? QStringLiteral("before") : tip);
    }

    void paintStates_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<bool>("hover");
        QTest::addColumn<BorvOsdButton::PAINT_STATE>("state");
        QTest::newRow("normal") << false << false << false << BorvOsdButton::PAINT_NORMAL;
        QTest::newRow("hover") << false << false << true << BorvOsdButton::PAINT_HOVER;
        // Pressing with the mouse sets both flags at once, so the order of precedence matters:
        // pressed is chosen over hover.
        QTest::newRow("pressed wins over hover") << false << true << true << BorvOsdButton::PAINT_PRESSED;
        QTest::newRow("checked") << true << false << false << BorvOsdButton::PAINT_CHECKED;
        QTest::newRow("checked hover") << true << false << true << BorvOsdButton::PAINT_CHECKED_HOVER;
        // Checked forms its own family of states, so a pressed checked button doesn't fall back to
        // the plain pressed state.
        QTest::newRow("checked pressed") << true << true << false << BorvOsdButton::PAINT_CHECKED_PRESSED;
    }
    void paintStates()
    {
        QFETCH(bool, checked);
        QFETCH(bool, pressed);
        QFETCH(bool, hover);
        QTEST(BorvOsdButton::GetPaintState(checked, pressed, hover), "state");
    }

    // The state picks the file: a checked button looks like its hover image, the volume button
    // has its own images for muted.
    void imagesPerState_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("type");
        QTest::addColumn<BorvOsdButton::PAINT_STATE>("state");
        QTest::addColumn<QString>("file");
        const QString base = QStringLiteral(":/ux/images/1x/OSD/non-translucent/");
        QTest::newRow("home normal A") << 0 << int(OSD_BTN_HOME) << BorvOsdButton::PAINT_NORMAL << base + "A/bt_home_1.png";
        // The number in the file name follows the look, not the state's position in the enum:
        // checked hover uses 2 and checked pressed uses 3 for an ordinary button.
        QTest::newRow("home checked hover B") << 1 << int(OSD_BTN_HOME) << BorvOsdButton::PAINT_CHECKED_HOVER
                                              << base + "B/bt_home_2.png";
        QTest::newRow("home checked pressed B") << 1 << int(OSD_BTN_HOME) << BorvOsdButton::PAINT_CHECKED_PRESSED
                                                << base + "B/bt_home_3.png";
        // Volume departs from the ordinary numbering once checked: 4 for checked and 5 for checked
        // with hover, where the home button shows 2 for the latter.
        QTest::newRow("volume checked hover") << 1 << int(OSD_BTN_VOLUME) << BorvOsdButton::PAINT_CHECKED_HOVER
                                              << base + "B/bt_volume_5.png";
        QTest::newRow("volume checked") << 0 << int(OSD_BTN_VOLUME) << BorvOsdButton::PAINT_CHECKED
                                        << base + "A/bt_volume_4.png";
        // Separators have a single picture with no number in its name, so the pressed state
        // changes nothing.
        QTest::newRow("separator in any state") << 0 << int(OSD_BTN_PAGE_SPLIT) << BorvOsdButton::PAINT_PRESSED
                                                << base + "A/split.png";
    }
    void imagesPerState()
    {
        QFETCH(int, size);
        QFETCH(int, type);
        QFETCH(BorvOsdButton::PAINT_STATE, state);
        QFETCH(QString, file);
        const QImage image =
            BorvOsdButton::GetImage(static_cast<OSD_ITEM_SIZE>(size), static_cast<OSD_BUTTON_TYPE>(type), state);
        const QImage expected(file);
        // Two null images compare equal, so a mistyped path together with a failed lookup would
        // pass without this check.
        QVERIFY2(!expected.isNull(), qPrintable(file));
        QCOMPARE(image, expected);
    }

    // Every type has all its images in both sizes, and they are not blank.
    void everyImageExists()
    {
        for (int s = 0; s < 2; ++s) {
            // Casting the counters to enums relies on types and paint states being numbered from 0
            // without gaps up to their totals. QVERIFY2 leaves the function at the first null
            // image, and its message names that combination.
            for (int t = 0; t < OSD_BTN_TYPE_TOTAL; ++t) {
                for (int p = 0; p < BorvOsdButton::PAINT_STATE_TOTAL; ++p) {
                    const QImage image = BorvOsdButton::GetImage(static_cast<OSD_ITEM_SIZE>(s),
                                                                 static_cast<OSD_BUTTON_TYPE>(t),
                                                                 static_cast<BorvOsdButton::PAINT_STATE>(p));
                    QVERIFY2(!image.isNull(), qPrintable(QStringLiteral("size %1 type %2 state %3").arg(s).arg(t).arg(p)));
                }
            }
        }
        // Image lookup is stricter than prefix lookup: type 52 yields a null image here, although
        // GetBtnImgPrefix still answers with a prefix for it.
        QVERIFY(BorvOsdButton::GetImage(OSD_ITEM_SIZE_A, static_cast<OSD_BUTTON_TYPE>(52),
                                        BorvOsdButton::PAINT_NORMAL)
                    .isNull());
    }

    // Separators and the reset button take their own sizes from the lookup functions; the plain
    // button stands for the general case.
    void buttonSizeFollowsItemSize_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QSize>("a");
        QTest::addColumn<QSize>("b");
        QTest::newRow("button") << int(OSD_BTN_SNAPSHOT) << QSize(24, 24) << QSize(32, 32);
        QTest::newRow("separator") << int(OSD_BTN_SPLIT) << QSize(2, 28) << QSize(2, 40);
        QTest::newRow("page separator") << int(OSD_BTN_PAGE_SPLIT) << QSize(2, 28) << QSize(2, 40);
        QTest::newRow("reset zoom") << int(OSD_BTN_ZOOM_RESET) << QSize(20, 20) << QSize(25, 25);
    }
    void buttonSizeFollowsItemSize()
    {
        QFETCH(int, type);
        BorvOsdButton button(static_cast<OSD_BUTTON_TYPE>(type), nullptr);
        // A new button starts in class B with the matching size already applied, before any call
        // to SetItemSize.
        QCOMPARE(int(button.GetItemSize()), int(OSD_ITEM_SIZE_B));
        QTEST(button.size(), "b");
        button.SetItemSize(OSD_ITEM_SIZE_A);
        QTEST(button.size(), "a");
        // The same size again leaves a size set in between alone.
        button.setFixedSize(7, 7);
        // 7x7 belongs to no class, so it can only survive if setting the current class again
        // returns without resizing. Code that needs the class size back after a manual resize
        // can't get it by repeating the same class.
        button.SetItemSize(OSD_ITEM_SIZE_A);
        QCOMPARE(button.size(), QSize(7, 7));
    }

    void imageTypeChangesOnlyThePicture()
    {
        BorvOsdButton button(OSD_BTN_STREAM_PROFILE, nullptr);
        // Only the image type moves; the button type, which also decides the tooltip, stays that
        // of the stream group. Hence the tooltip below is "Stream setting" and not a text for low
        // quality.
        button.SetBtnImgType(OSD_BTN_STREAM_LOW);
        QCOMPARE(int(button.GetBtnType()), int(OSD_BTN_STREAM_PROFILE));
        QCOMPARE(int(button.GetBtnImgType()), int(OSD_BTN_STREAM_LOW));
        BorvOsdUtils::SetBtnToolTip(&button);
        QCOMPARE(button.toolTip(), QStringLiteral("Stream setting"));
        // The picture is the low-bandwidth one.
        button.SetItemSize(OSD_ITEM_SIZE_A);
        QImage shot(button.size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised memory, and pixels the button leaves untouched must be
        // transparent to match the file.
        shot.fill(Qt::transparent);
        // Passing DrawChildren alone leaves out DrawWindowBackground, which would otherwise fill
        // the transparent parts with the widget's background.
        button.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
        // Image equality takes the pixel format into account, so the file is converted to the
        // format of the rendered shot.
        const QImage low = QImage(QStringLiteral(":/ux/images/1x/OSD/non-translucent/A/bt_stream_profile_low_1.png"))
                               .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(shot.size(), low.size());
        QCOMPARE(shot, low);
    }

    void loadingStyle_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("running");
        QTest::addColumn<QString>("file");
        QTest::newRow("stopped A") << 0 << false << ":/ux/images/1x/loading/loading_spinner_m.gif";
        QTest::newRow("running B") << 1 << true << ":/ux/images/1x/loading/loading_spinner_l.gif";
        // Size 5 belongs to neither class, and the movie keeps the file it was built with.
        QTest::newRow("other size keeps the file") << 5 << true << ":/ux/images/1x/loading/loading_spinner_s.gif";
    }
    void loadingStyle()
    {
        QFETCH(int, size);
        QFETCH(bool, running);
        // The starting file is the small spinner, which neither A nor B selects, so an unchanged
        // name can't pass for a successful switch.
        QMovie movie(QStringLiteral(":/ux/images/1x/loading/loading_spinner_s.gif"));
        if (running) {
            movie.start();
        }
        BorvOsdUtils::SetLoadingStyle(&movie, static_cast<OSD_ITEM_SIZE>(size));
        QTEST(movie.fileName(), "file");
        // Swapping the file must carry the play state over: a running movie goes on running and a
        // stopped one isn't started.
        QCOMPARE(movie.state() == QMovie::Running, running);
    }
};

// The macro supplies main with the application object that the widgets need. Because the Q_OBJECT
// class is defined in a source file and not in a header, its moc code has to be included after the
// class.
QTEST_MAIN(TestOsdUtils)
#include "tst_OsdUtils.moc"
