// The base view and its factory (the type a view keeps, what plays, focus passed on once, a
// change to single view reaching the player, the background colour scheme following the user's
// setting) and the info bar (eliding to the room between its side areas, tooltips, hiding the
// title, fixed colours after DisableStyleChange).

#include <QtTest>

#include <memory>

#include "desktop/AppSignaler.h"
#include "desktop/UserSettingMgr.h"
#include "player/BorvPlayer.h"
#include "player/view/BorvBaseView.h"
#include "player/view/BorvPlayerInfoBar.h"

namespace tst_BorvBaseView_ {

// Counts the focus updates the view passes to its player.
class CountingView : public BorvBaseView
{
public:
    // The view is built directly, not through CreateView, so it runs PostInitialization itself.
    // Virtual calls made from this body already reach the override below, and focusUpdates is
    // initialized by then; a focus update during setup would therefore shift the absolute counts
    // in focusOnce.
    CountingView() : BorvBaseView(nullptr, VIEW_TYPE_LIVEVIEW) { PostInitialization(); }
    void UpdatePlayerFocus() override
    {
        // Counting comes on top of the real work: the base call still hands the focus to the
        // player, which focusOnce checks with IsFocus().
        ++focusUpdates;
        BorvBaseView::UpdatePlayerFocus();
    }
    int focusUpdates = 0;
};

// Camera 7 switches to its alert profile on alert "01" and holds it in a single view.
sMediaInfo AlertSwitchedCamera(bool holdInSingleView)
{
    sMediaInfo info;
    info.cameraId = 7;
    info.streamInfo.stmType = UI_STREAM_BY_CAM;
    info.streamInfo.advLiveMode = 2;
    info.streamInfo.advLiveTrigEvt = QStringLiteral("01");
    // The one field the callers vary. With true, turning the view single stops a running
    // switch-back delay; with false, the delay can start even in a view that is already single.
    info.streamInfo.advLiveTrigSingle = holdInSingleView;
    return info;
}

// An alert of camera 7 that starts and ends: the player's switch-back delay starts (unless held).
void AlertComesAndGoes(BorvPlayer *player)
{
    CameraStatusInfo status(ItemIdentifier(LAYOUT_ITEM_CAMERA, 7, 0));
    // Both strings are 80 characters long ("01" plus 78 zeros, then 80 zeros) and differ in the
    // second character alone, so the second call reads as the end of this one alert. Id 7 and key
    // "01" have to match AlertSwitchedCamera.
    status.allTrigEvt = QStringLiteral("01") + QString(78, QLatin1Char('0'));
    player->SlotAlertChanged(status);
    status.allTrigEvt = QString(80, QLatin1Char('0'));
    player->SlotAlertChanged(status);
}

}  // namespace tst_BorvBaseView_

using namespace tst_BorvBaseView_;

// QtTest runs the private slots in the order they are declared and feeds a test from the slot of
// the same name ending in _data, once per row. The tests share one AppSignaler and one
// UserSettingMgr, so a test that changes the setting has to put it back.
class TestBorvBaseView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Both singletons must exist before the first view is made: the tests go on to send colour
        // changes through the one and to store settings in the other.
        AppSignaler::CreateInstance();
        UserSettingMgr::CreateInstance();
    }
    void cleanupTestCase() { UserSettingMgr::FreeInstance(); }

    void createView_data();
    void createView();
    void nothingPlaysInEmptyAndEmapCells_data();
    void nothingPlaysInEmptyAndEmapCells();
    void focusOnce();
    void singleViewChangeStopsSwitchBackDelay();
    void layoutHoldsBarThenPlayer();
    void barMadeLateMatchesBarMadeAtOnce_data();
    void barMadeLateMatchesBarMadeAtOnce();
    void colourSchemeFollowsSetting();
    void viewSchemeBeforeFirstPolish();
    void barLookBeforeFirstPolish_data();
    void barLookBeforeFirstPolish();
    void barFocusKeepsLook_data();
    void barFocusKeepsLook();

    void elide_data();
    void elide();
    void sideWidgetReElides();
    void titleVisibility();
    void disableStyleChange();
};

void TestBorvBaseView::createView_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("mode");
    QTest::newRow("empty") << 0 << 0 << int(MEDIA_PLAYER_MODE_NONE);
    // Types outside the table, such as 31 and -3, are stored as 0 and get a player without a mode,
    // just like an empty cell; 2 and 26 are kept as given.
    QTest::newRow("above the table") << 31 << 0 << int(MEDIA_PLAYER_MODE_NONE);
    QTest::newRow("negative") << -3 << 0 << int(MEDIA_PLAYER_MODE_NONE);
    QTest::newRow("live view") << 2 << 2 << int(MEDIA_PLAYER_MODE_LIVEVIEW);
    QTest::newRow("recording") << 26 << 26 << int(MEDIA_PLAYER_MODE_PLAYBACK);
}

void TestBorvBaseView::createView()
{
    QFETCH(int, type);
    QFETCH(int, stored);
    QFETCH(int, mode);
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(static_cast<VIEW_TYPE>(type), nullptr));
    QCOMPARE(int(view->GetViewType()), stored);
    QCOMPARE(int(view->GetPlayer()->GetMediaPlayerMode()), mode);
    // isHidden() reads the bar's own flag. isVisible() would prove nothing here, being false for
    // any child of a view that is not shown.
    QVERIFY(view->GetInfoBar()->isHidden());
    // No status is delivered in this test, so -2 is the value a view starts with.
    QCOMPARE(view->GetLatestCameraStatus(), -2);
}

void TestBorvBaseView::nothingPlaysInEmptyAndEmapCells_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("shown");  // an e-map cell shows its map instead of a stream
    QTest::newRow("empty") << 0 << false;
    QTest::newRow("e-map") << 4 << true;
}

void TestBorvBaseView::nothingPlaysInEmptyAndEmapCells()
{
    QFETCH(int, type);
    QFETCH(bool, shown);
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(static_cast<VIEW_TYPE>(type), nullptr));
    sMediaInfo info;
    info.cameraId = 3;
    info.lvInfo.status = 1;
    // The spy is attached before PlayVideo, so the zero count below covers both the play and the
    // stop.
    QSignalSpy stopped(view->GetPlayer(), &BorvPlayer::SigPlayerStopped);
    // The result tells the two cells apart: the empty one refuses the item, the e-map one accepts
    // it, yet the player stays stopped in both.
    QCOMPARE(view->PlayVideo(info), shown);
    QCOMPARE(view->GetPlayer()->GetPlayerStatus(), PLAYER_STATUS_STOP);
    view->StopVideo();
    // Stopping a player that did not play must not announce a stop.
    QCOMPARE(stopped.size(), 0);
    QCOMPARE(view->GetPlayer()->GetPlayerStatus(), PLAYER_STATUS_STOP);
}

void TestBorvBaseView::focusOnce()
{
    std::unique_ptr<CountingView> view(new CountingView());
    view->SetFocus(true, false);
    view->SetFocus(true, false);
    // Two equal calls make one update, since the second changes nothing. The off and on further
    // down are two real changes, which brings the count to 3.
    QCOMPARE(view->focusUpdates, 1);
    QVERIFY(view->GetPlayer()->IsFocus());
    // The second argument of SetFocus says whether the info bar is told. It was false in both
    // calls, so the player has the focus while the bar's title does not show it.
    QCOMPARE(view->GetInfoBar()->property("TitleFocus").toBool(), false);
    view->SetFocus(false, true);
    view->SetFocus(true, true);
    QCOMPARE(view->focusUpdates, 3);
    QCOMPARE(view->GetInfoBar()->property("TitleFocus").toBool(), true);
}

void TestBorvBaseView::singleViewChangeStopsSwitchBackDelay()
{
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    BorvPlayer *player = view->GetPlayer();
    player->SetMediaInfo(AlertSwitchedCamera(true));
    AlertComesAndGoes(player);
    // The view is not single yet, so the hold flag does not apply and the end of the alert starts
    // the delay.
    QVERIFY(player->IsSwitchDelayActive());
    view->SetSingleView(false);  // no change
    QVERIFY(!view->IsSingleView());
    QVERIFY(player->IsSwitchDelayActive());
    // Turning single holds the alert profile: the delay back to the normal one stops.
    view->SetSingleView(true);
    QVERIFY(view->IsSingleView());
    QVERIFY(!player->IsSwitchDelayActive());
    // The view tells its player of a change only: single again changes nothing.
    player->SetMediaInfo(AlertSwitchedCamera(false));
    AlertComesAndGoes(player);
    player->SetMediaInfo(AlertSwitchedCamera(true));
    // Checked before the repeated call, to show that the new media info did not stop the delay. If
    // the next SetSingleView(true) reached the player, the delay would stop as it did in the first
    // half.
    QVERIFY(player->IsSwitchDelayActive());
    view->SetSingleView(true);
    QVERIFY(player->IsSwitchDelayActive());
}

void TestBorvBaseView::layoutHoldsBarThenPlayer()
{
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    view->ShowInfoBar(true);
    view->resize(300, 200);
    view->show();
    // The layout places the children once the view is shown, so the geometry is read after this
    // wait.
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    QCOMPARE(view->GetInfoBar()->geometry().top(), 0);
    QCOMPARE(view->GetPlayer()->geometry().top(), view->GetInfoBar()->height());
    // Bar and player share the height with no gap or margin: a bar of 23 would put the player at
    // 23 with a height of 177.
    QCOMPARE(view->GetPlayer()->height(), 200 - view->GetInfoBar()->height());
}

void TestBorvBaseView::barMadeLateMatchesBarMadeAtOnce_data()
{
    // Steps: "title <text>", "tip <text>" (the tooltip of the next title), "focus", "blur"
    // (passed on to the bar), "silent" (a focus the bar is not told of), "show", "hide".
    QTest::addColumn<QStringList>("steps");
    // True for the rows that contain "show". Titles, focus changes and "hide" must leave the bar
    // unmade, the view keeping their effect for later.
    QTest::addColumn<bool>("madeBySteps");
    QTest::newRow("nothing") << QStringList() << false;
    QTest::newRow("title") << QStringList{"title Lobby"} << false;
    QTest::newRow("long title, own tooltip")
        << QStringList{"tip Server 2 / Lobby", "title " + QString(80, 'W')} << false;
    QTest::newRow("title changed") << QStringList{"title Lobby", "title Gate"} << false;
    QTest::newRow("focus passed on") << QStringList{"focus"} << false;
    QTest::newRow("focus and back") << QStringList{"focus", "blur"} << false;
    QTest::newRow("focus not passed on") << QStringList{"silent"} << false;
    QTest::newRow("hidden again") << QStringList{"hide"} << false;
    QTest::newRow("shown with title and focus") << QStringList{"title Lobby", "focus", "show"} << true;
    // Here the bar exists from the first step and takes title and focus directly; in the row above
    // they are set first and have to be applied when the bar is made.
    QTest::newRow("shown, then titled") << QStringList{"show", "title Lobby", "focus"} << true;
    QTest::newRow("shown and hidden") << QStringList{"title Lobby", "show", "hide"} << true;
}

// An empty cell makes its info bar when it is first needed; after the same steps it shows and
// answers as a cell whose bar was made with it.
void TestBorvBaseView::barMadeLateMatchesBarMadeAtOnce()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, madeBySteps);
    std::unique_ptr<BorvBaseView> early(BorvBaseView::CreateView(VIEW_TYPE_NONE, nullptr));
    std::unique_ptr<BorvBaseView> late(BorvBaseView::CreateView(VIEW_TYPE_NONE, nullptr));
    // GetInfoBar() makes a missing bar, which is wanted for this view. The other one is asked
    // through findChild, because GetInfoBar() would make its bar too and leave nothing to compare.
    QVERIFY(early->GetInfoBar());
    QVERIFY(!late->findChild<BorvPlayerInfoBar *>());
    for (BorvBaseView *view : {early.get(), late.get()}) {
        view->resize(320, 180);
        // Starts empty for each view, so both get the same tooltips; within a row it stays in
        // force for the titles that follow.
        QString tip;
        for (const QString &step : steps) {
            const QString word = step.section(QLatin1Char(' '), 0, 0);
            // Takes all that follows the first space, later spaces included: "tip Server 2 /
            // Lobby" gives the word "tip" and the rest "Server 2 / Lobby". One-word steps give an
            // empty rest.
            const QString rest = step.section(QLatin1Char(' '), 1);
            if (word == QLatin1String("title")) {
                view->SetInfoBarTitle(rest, tip);
            } else if (word == QLatin1String("tip")) {
                tip = rest;
            } else if (word == QLatin1String("focus") || word == QLatin1String("blur")) {
                view->SetFocus(word == QLatin1String("focus"), true);
            } else if (word == QLatin1String("silent")) {
                view->SetFocus(true, false);
            } else {
                view->ShowInfoBar(word == QLatin1String("show"));
            }
        }
    }
    // Has to come before the first GetInfoBar() on this view, which would make the bar and hide
    // whether the steps did.
    QCOMPARE(late->findChild<BorvPlayerInfoBar *>() != nullptr, madeBySteps);
    QCOMPARE(late->GetInfoBarTitle(), early->GetInfoBarTitle());
    for (BorvBaseView *view : {early.get(), late.get()}) {
        // Both views are on screen before the late bar is asked for, so in the rows without "show"
        // it is made inside a view that is already laid out.
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
    }
    BorvPlayerInfoBar *made = late->GetInfoBar();
    BorvPlayerInfoBar *atOnce = early->GetInfoBar();
    // A bar made by the steps must be the one returned now, not joined by a second.
    QCOMPARE(late->findChildren<BorvPlayerInfoBar *>().size(), 1);
    QCOMPARE(made->isHidden(), atOnce->isHidden());
    QCOMPARE(made->GetTitle(), atOnce->GetTitle());
    QCOMPARE(made->text(), atOnce->text());
    QCOMPARE(made->toolTip(), atOnce->toolTip());
    QCOMPARE(made->property("TitleFocus").toBool(), atOnce->property("TitleFocus").toBool());
    QCOMPARE(made->geometry(), atOnce->geometry());
    QCOMPARE(late->GetPlayer()->geometry(), early->GetPlayer()->geometry());
    // Shown after the steps, the bar made then sits above the player as the other does.
    for (BorvBaseView *view : {early.get(), late.get()}) {
        view->SetInfoBarTitle(QStringLiteral("Lobby"), QString());
        view->ShowInfoBar(true);
        // Showing a bar posts the layout work instead of doing it at once. Delivering the pending
        // layout requests of all objects here brings the geometry up to date without running an
        // event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    QCOMPARE(made->geometry(), atOnce->geometry());
    QCOMPARE(late->GetPlayer()->geometry(), early->GetPlayer()->geometry());
    // The pixmaps are turned into images because QImage compares by content.
    QCOMPARE(late->grab().toImage(), early->grab().toImage());
}

void TestBorvBaseView::colourSchemeFollowsSetting()
{
    UserSettingMgr *settings = UserSettingMgr::GetInstance();
    settings->SetUserSetting(Json::Value(Json::objectValue));
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    QCOMPARE(view->GetColorScheme(), 0);
    Json::Value document;
    document["Desktop"]["videoBgColor"] = 1;
    // The setting is stored before the signal goes out, so a view that looks it up on the signal
    // finds the new value.
    settings->SetUserSetting(document);
    AppSignaler::GetInstance()->NotifyPlayerBgColorChange(1);
    QCOMPARE(view->GetColorScheme(), 1);
    // The property the style sheet selects on.
    QCOMPARE(view->property("ColorScheme").toInt(), view->GetColorScheme());
    // The setting manager is shared, and a view takes its scheme from the setting when it is made,
    // so a leftover 1 would colour views made by later tests.
    settings->SetUserSetting(Json::Value(Json::objectValue));
}

// A view whose colour scheme is known when it is made takes it at its first polish: it looks as
// a view that changed scheme once shown.
void TestBorvBaseView::viewSchemeBeforeFirstPolish()
{
    UserSettingMgr *settings = UserSettingMgr::GetInstance();
    Json::Value dark;
    dark["Desktop"]["videoBgColor"] = 1;
    settings->SetUserSetting(Json::Value(Json::objectValue));
    std::unique_ptr<BorvBaseView> late(BorvBaseView::CreateView(VIEW_TYPE_NONE, nullptr));
    late->resize(160, 90);
    late->show();
    QVERIFY(QTest::qWaitForWindowExposed(late.get()));
    settings->SetUserSetting(dark);
    AppSignaler::GetInstance()->NotifyPlayerBgColorChange(1);
    std::unique_ptr<BorvBaseView> early(BorvBaseView::CreateView(VIEW_TYPE_NONE, nullptr));
    // This view was made after the notification, so its scheme can only come from the stored
    // setting.
    QCOMPARE(early->GetColorScheme(), 1);
    early->resize(160, 90);
    early->show();
    QVERIFY(QTest::qWaitForWindowExposed(early.get()));
    QCOMPARE(late->GetColorScheme(), 1);
    QCOMPARE(early->grab().toImage(), late->grab().toImage());
    settings->SetUserSetting(Json::Value(Json::objectValue));
}

void TestBorvBaseView::barLookBeforeFirstPolish_data()
{
    QTest::addColumn<bool>("focus");
    QTest::addColumn<int>("scheme");
    QTest::newRow("grey, not focused") << false << 0;
    QTest::newRow("grey, focused") << true << 0;
    QTest::newRow("black, not focused") << false << 1;
    QTest::newRow("black, focused") << true << 1;
}

// Focus and colour scheme set on an info bar before its first polish give the look they give
// a bar that is shown first and then changed.
void TestBorvBaseView::barLookBeforeFirstPolish()
{
    QFETCH(bool, focus);
    QFETCH(int, scheme);
    BorvPlayerInfoBar early(nullptr);
    BorvPlayerInfoBar late(nullptr);
    early.SetFocus(focus);
    early.SetColorScheme(scheme);
    // Guards the premise of the test: had a setter polished the bar already, both bars would go
    // the same way and the comparison would show nothing.
    QVERIFY(!early.testAttribute(Qt::WA_WState_Polished));
    for (BorvPlayerInfoBar *bar : {&early, &late}) {
        bar->resize(200, 23);
        bar->SetTitle(QStringLiteral("Lobby"), QString());
        bar->show();
        QVERIFY(QTest::qWaitForWindowExposed(bar));
    }
    // This bar is polished by now. A style sheet does not re-evaluate its property selectors when
    // a property changes, so the setters have to refresh the look themselves.
    late.SetFocus(focus);
    late.SetColorScheme(scheme);
    QCOMPARE(early.palette().color(QPalette::WindowText), late.palette().color(QPalette::WindowText));
    QCOMPARE(early.palette().color(QPalette::Window), late.palette().color(QPalette::Window));
    QCOMPARE(early.grab().toImage(), late.grab().toImage());
}

void TestBorvBaseView::barFocusKeepsLook_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<QColor>("text");
    QTest::newRow("grey") << 0 << QColor(0x76, 0x7B, 0x80) << QColor(Qt::white);
    QTest::newRow("black") << 1 << QColor(0x25, 0x28, 0x2B) << QColor(0xF2, 0xF2, 0xF2);
}

// A shown bar gaining or losing the focus keeps its scheme's colours and picture.
void TestBorvBaseView::barFocusKeepsLook()
{
    QFETCH(int, scheme);
    QFETCH(QColor, ground);
    QFETCH(QColor, text);
    BorvPlayerInfoBar bar(nullptr);
    bar.SetColorScheme(scheme);
    bar.resize(200, 23);
    bar.SetTitle(QStringLiteral("Lobby"), QString());
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // Taken without focus and with the scheme already set, so any later difference comes from the
    // focus alone.
    const QImage before = bar.grab().toImage();
    for (const bool focus : {true, false, true}) {
        bar.SetFocus(focus);
        QCOMPARE(bar.property("TitleFocus").toBool(), focus);
        QCOMPARE(bar.palette().color(QPalette::Window), ground);
        QCOMPARE(bar.palette().color(QPalette::WindowText), text);
        QCOMPARE(bar.grab().toImage(), before);
    }
    // A pixel near the corner, clear of the centred title, shows that the ground colour is really
    // painted and not just held in the palette.
    QCOMPARE(before.pixelColor(2, 2), ground);
}

void TestBorvBaseView::elide_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<QString>("shownTip");
    QTest::newRow("short, own title as tip") << "Lobby" << "" << false << "Lobby";
    // The tooltip keeps the whole title of 60 letters although the text is cut; an empty tooltip
    // argument means the title serves as the tip.
    QTest::newRow("long, cut at the right") << QString(60, QLatin1Char('W')) << "" << true << QString(60, QLatin1Char('W'));
    QTest::newRow("given tooltip kept") << "Lobby" << "Server 2 / Lobby" << false << "Server 2 / Lobby";
}

void TestBorvBaseView::elide()
{
    QFETCH(QString, title);
    QFETCH(QString, tooltip);
    QFETCH(bool, cut);
    QFETCH(QString, shownTip);
    BorvPlayerInfoBar bar(nullptr);
    // The bar is not shown in this test, so its width has to be set before SetTitle cuts the text
    // to fit.
    bar.resize(200, 23);
    bar.SetTitle(title, tooltip);
    QCOMPARE(bar.GetTitle(), title);
    QCOMPARE(bar.toolTip(), shownTip);
    QCOMPARE(bar.text().endsWith(QChar(0x2026)), cut);
    QCOMPARE(bar.text() == title, !cut);
    // The shown text, ellipsis (0x2026) included, may take up 180 of the bar's 200 pixels.
    QVERIFY(bar.fontMetrics().horizontalAdvance(bar.text()) <= 200 - 20);
}

void TestBorvBaseView::sideWidgetReElides()
{
    BorvPlayerInfoBar bar(nullptr);
    bar.resize(300, 23);
    const QString title = QString(30, QLatin1Char('M'));
    bar.SetTitle(title, QString());
    const int before = bar.GetElideWidth();
    auto *icon = new QWidget();
    icon->setFixedSize(40, 16);
    bar.AddToInfoBar(icon, INFO_BAR_RIGHT);
    // Both sides reserve the wider side's room, so the title, centred, loses the icon's width
    // twice.
    QCOMPARE(bar.GetElideWidth(), before - 2 * 40);
    // SetTitle is not called again: adding the icon must itself cut the text to the smaller width.
    QVERIFY(bar.fontMetrics().horizontalAdvance(bar.text()) <= bar.GetElideWidth());
    // The test deletes the icon itself, so it is taken out of the bar first.
    bar.RemoveFromInfoBar(icon);
    delete icon;
}

void TestBorvBaseView::titleVisibility()
{
    BorvPlayerInfoBar bar(nullptr);
    bar.resize(300, 23);
    // The tip differs from the title, so the check at the end can tell a restored tooltip from one
    // that falls back to the title.
    bar.SetTitle(QStringLiteral("Lobby"), QStringLiteral("Tip"));
    bar.SetTitleVisible(false);
    QVERIFY(bar.text().isEmpty());
    QVERIFY(bar.toolTip().isEmpty());
    // Hiding clears what is displayed but not what is stored, which lets the title come back
    // without a new SetTitle.
    QCOMPARE(bar.GetTitle(), QStringLiteral("Lobby"));
    bar.SetTitleVisible(true);
    QCOMPARE(bar.text(), QStringLiteral("Lobby"));
    QCOMPARE(bar.toolTip(), QStringLiteral("Tip"));
}

void TestBorvBaseView::disableStyleChange()
{
    BorvPlayerInfoBar bar(nullptr);
    // Starting from scheme 1 gives DisableStyleChange something to undo: it must return the bar to
    // 0 as well as ignore the notification of 1 that follows.
    bar.SetColorScheme(1);
    QCOMPARE(bar.property("ColorScheme").toInt(), 1);
    bar.DisableStyleChange();
    QCOMPARE(bar.GetColorScheme(), 0);
    AppSignaler::GetInstance()->NotifyPlayerBgColorChange(1);
    QCOMPARE(bar.GetColorScheme(), 0);
    // The property is checked next to the getter because a style sheet can select on the property,
    // not on the getter.
    QCOMPARE(bar.property("ColorScheme").toInt(), 0);
}

QTEST_MAIN(TestBorvBaseView)
#include "tst_BorvBaseView.moc"
