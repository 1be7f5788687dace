// Window header: buttons of each flag set, standalone-app mode, the elided plain-text title, the
// centred title, the focus look from the style sheet, the buttons' images in each state, cursors,
// the full-screen button, the task-queue badge (connected once) and the taskbar's context menu.

#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>

#include "core/DpiUtils.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvFlatButton.h"
#include "widget/button/BorvHeaderButton.h"
#include "widget/interface/TaskQueueIf.h"
#include "widget/interface/TaskbarBaseIf.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/testsupport/FakeScreen.h"
#include "widget/testsupport/FrameFixture.h"
#include "widget/window/BorvWindowHeader.h"

namespace {

// A task queue that counts its connections and reports counts on demand.
class CountingTaskQueue : public TaskQueueIf
{
public:
    // The fake only keeps the pointers it is handed, without owning them, so that a test can
    // compare them with the message button and the screen it expects.
    void SetDependentWidget(QWidget *widget) override { dependent = widget; }
    void SetScreen(ScreenBaseIf *screen) override { this->screen = screen; }
    // Keeps the latest callback and counts the calls. The context object is ignored, so nothing
    // drops the callback when the header goes; a test may call it only while its window lives. The
    // returned connection is a default one, which refers to no real connection.
    QMetaObject::Connection ConnectBadge(QObject *, std::function<void(int)> onBadge) override
    {
        ++connections;
        badge = std::move(onBadge);
        return QMetaObject::Connection();
    }
    QWidget *dependent = nullptr;
    ScreenBaseIf *screen = nullptr;
    int connections = 0;
    // Empty until ConnectBadge() has run, and calling an empty std::function throws. A test
    // therefore installs the queue and gives the window its message button before it reports a
    // count.
    std::function<void(int)> badge;
};

// A taskbar whose context menu is a plain widget of the dialog.
class MenuTaskbar : public TaskbarBaseIf
{
public:
    // The fake offers no taskbar icons: both icon getters answer null and removal does nothing.
    // The menu is the one part the tests use.
    QAbstractButton *CreateAppIcon(BorvAppWindow *, BORV_APP) override { return nullptr; }
    QAbstractButton *GetAppIcon(BorvAppWindow *) override { return nullptr; }
    QWidget *GetContextMenu(BorvAppWindow *) override { return menu; }
    void RemoveAppIcon(BorvAppWindow *, QAbstractButton *) override {}
    // Set by the test, which also decides the parent; the taskbar does not delete it.
    QWidget *menu = nullptr;
};

// Object names of the shown header buttons, left to right.
QStringList ShownButtons(BorvWindowHeader *header)
{
    QList<BorvHeaderButton *> buttons = header->GetRightPart()->findChildren<BorvHeaderButton *>();
    // findChildren() returns the buttons in the order of the object tree, which need not be the
    // order on screen, so they are sorted by x. That position is relative to a button's parent, so
    // the order is meaningful for buttons that share one.
    std::sort(buttons.begin(), buttons.end(), [](QWidget *a, QWidget *b) { return a->x() < b->x(); });
    QStringList names;
    for (BorvHeaderButton *button : buttons) {
        // isHidden() asks about the button's own state. isVisible() would also be false whenever
        // the window around it is not shown, and the list would then come out empty.
        if (!button->isHidden()) {
            names << button->objectName();
        }
    }
    return names;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    // Watches from outside through an event filter, so the widget needs no subclass. Qt drops the
    // filter by itself when either object is destroyed.
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++count;
        }
        // Returning false lets the event go on to the widget, which still paints as usual.
        return false;
    }
    int count = 0;
};

// Switches the mode in the global store, where it outlasts the window and the test function that
// set it. The value -1 turns it off again.
void SetStandalone(bool on)
{
    GlobalStore::GetGlobalInfo()->SetStandaloneAppType(static_cast<BORV_APP>(on ? 48 : -1));
}

// A button as it paints itself in its own state, at a pixel ratio, with the cursor over it or
// not (a push button takes the hover state from the cursor's entering and moves over it, which
// the offscreen platform does not send).
QImage DrawHeaderTestButton(QAbstractButton *button, bool hovered, int ratio)
{
    // The attribute is put back at the end, so that drawing a button leaves no hover mark for the
    // next drawing or check.
    const bool under = button->testAttribute(Qt::WA_UnderMouse);
    button->setAttribute(Qt::WA_UnderMouse, hovered);
    QMouseEvent move(QEvent::MouseMove, QPointF(button->rect().center()), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // The attribute has to be set before the move is sent, because the push button works out its
    // hover state from it when the move arrives. The move goes to the centre, which is sure to lie
    // on the button.
    QCoreApplication::sendEvent(button, &move);
    // The image is sized in device pixels and then told its ratio, so the button still draws in
    // its own logical size. A 20 x 20 button at ratio 2, for example, fills 40 x 40 pixels.
    QImage image(button->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels. Without this fill, two equal drawings could differ
    // wherever the button paints nothing.
    image.fill(Qt::transparent);
    // Empty render flags leave out the window background and child widgets, so the image holds
    // just what the button itself paints.
    button->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    button->setAttribute(Qt::WA_UnderMouse, under);
    return image;
}

// The rules the application style sheet held for the header buttons before they painted
// themselves: a button given them as its own sheet shows the look the header buttons must keep.
const char kFormerHeaderButtonRules[] = R"(
BorvFlatButton#HeaderClose, BorvFlatButton#HeaderMaximize, BorvFlatButton#HeaderMinimize,
BorvFlatButton#HeaderHelp, BorvFlatButton#HeaderOptions { border: none; padding: 0px; }
BorvFlatButton#HeaderFullScreen, BorvFlatButton#HeaderMessage { border: 0px; padding: 0px; outline: none; }
BorvFlatButton#HeaderClose { border-image: url(:/ux/images/%x/windowheader/bt_close_normal.png); }
BorvFlatButton#HeaderClose[FocusApp="true"]:hover:!pressed { border-image: url(:/ux/images/%x/windowheader/bt_close_hover.png); }
BorvFlatButton#HeaderClose[FocusApp="true"]:pressed { border-image: url(:/ux/images/%x/windowheader/bt_close_pressed.png); }
BorvFlatButton#HeaderClose[FocusApp="false"] { border-image: url(:/ux/images/%x/windowheader/bt_close_disabled.png); }
BorvFlatButton#HeaderMaximize[Restore="false"] { border-image: url(:/ux/images/%x/windowheader/bt_maximize_normal.png); }
BorvFlatButton#HeaderMaximize[Restore="false"][FocusApp="true"]:hover:!pressed { border-image: url(:/ux/images/%x/windowheader/bt_maximize_hover.png); }
BorvFlatButton#HeaderMaximize[Restore="false"][FocusApp="true"]:pressed { border-image: url(:/ux/images/%x/windowheader/bt_maximize_pressed.png); }
BorvFlatButton#HeaderMaximize[Restore="false"][FocusApp="false"] { border-image: url(:/ux/images/%x/windowheader/bt_maximize_disabled.png); }
BorvFlatButton#HeaderMaximize[Restore="true"] { border-image: url(:/ux/images/%x/windowheader/bt_restore_normal.png); }
BorvFlatButton#HeaderMaximize[Restore="true"][FocusApp="true"]:hover:!pressed { border-image: url(:/ux/images/%x/windowheader/bt_restore_hover.png); }
BorvFlatButton#HeaderMaximize[Restore="true"][FocusApp="true"]:pressed { border-image: url(:/ux/images/%x/windowheader/bt_restore_pressed.png); }
BorvFlatButton#HeaderMaximize[Restore="true"][FocusApp="false"] { border-image: url(:/ux/images/%x/windowheader/bt_restore_disabled.png); }
BorvFlatButton#HeaderMinimize { border-image: url(:/ux/images/%x/windowheader/bt_minimize_normal.png); }
BorvFlatButton#HeaderMinimize[FocusApp="true"]:hover:!pressed { border-image: url(:/ux/images/%x/windowheader/bt_minimize_hover.png); }
BorvFlatButton#HeaderMinimize[FocusApp="true"]:pressed { border-image: url(:/ux/images/%x/windowheader/bt_minimize_pressed.png); }
BorvFlatButton#HeaderMinimize[FocusApp="false"] { border-image: url(:/ux/images/%x/windowheader/bt_minimize_disabled.png); }
BorvFlatButton#HeaderHelp { border-image: url(:/ux/images/%x/windowheader/bt_help_normal.png); }
BorvFlatButton#HeaderHelp[FocusApp="true"]:hover:!pressed { border-image: url(:/ux/images/%x/windowheader/bt_help_hover.png); }
BorvFlatButton#HeaderHelp[FocusApp="true"]:pressed { border-image: url(:/ux/images/%x/windowheader/bt_help_pressed.png); }
BorvFlatButton#HeaderHelp[FocusApp="false"] { border-image: url(:/ux/images/%x/windowheader/bt_help_disabled.png); }
BorvFlatButton#HeaderOptions { border-image: url(:/ux/images/%x/windowheader/bt_options_normal.png); }
BorvFlatButton#HeaderOptions[FocusApp="true"]:hover:!pressed { border-image: url(:/ux/images/%x/windowheader/bt_options_hover.png); }
BorvFlatButton#HeaderOptions[FocusApp="true"]:pressed { border-image: url(:/ux/images/%x/windowheader/bt_options_pressed.png); }
BorvFlatButton#HeaderOptions[FocusApp="false"] { border-image: url(:/ux/images/%x/windowheader/bt_options_disabled.png); }
BorvFlatButton#HeaderFullScreen[FullScreen="false"] { border-image: url(:/ux/images/%x/windowheader/bt_full_screen_on_normal.png); }
BorvFlatButton#HeaderFullScreen[FullScreen="false"]:disabled { border-image: url(:/ux/images/%x/windowheader/bt_full_screen_on_disabled.png); }
BorvFlatButton#HeaderFullScreen[FullScreen="false"][FocusApp="true"]:hover:!checked:!pressed { border-image: url(:/ux/images/%x/windowheader/bt_full_screen_on_hover.png); }
BorvFlatButton#HeaderFullScreen[FullScreen="false"][FocusApp="true"]:checked { border-image: url(:/ux/images/%x/windowheader/bt_full_screen_on_pressed.png); }
BorvFlatButton#HeaderFullScreen[FullScreen="false"][FocusApp="true"]:pressed { border-image: url(:/ux/images/%x/windowheader/bt_full_screen_on_pressed.png); }
BorvFlatButton#HeaderFullScreen[FullScreen="false"][FocusApp="false"] { border-image: url(:/ux/images/%x/windowheader/bt_full_screen_on_disabled.png); }
BorvFlatButton#HeaderFullScreen[FullScreen="true"] { border-image: url(:/ux/images/%x/windowheader/bt_full_screen_off_normal.png); }
BorvFlatButton#HeaderFullScreen[FullScreen="true"]:disabled { border-image: url(:/ux/images/%x/windowheader/bt_full_screen_off_disabled.png); }
BorvFlatButton#HeaderFullScreen[FullScreen="true"][FocusApp="true"]:hover:checked:!pressed { border-image: url(:/ux/images/%x/windowheader/bt_full_screen_off_hover.png); }
BorvFlatButton#HeaderFullScreen[FullScreen="true"][FocusApp="true"]:checked { border-image: url(:/ux/images/%x/windowheader/bt_full_screen_off_normal.png); }
BorvFlatButton#HeaderFullScreen[FullScreen="true"][FocusApp="true"]:pressed { border-image: url(:/ux/images/%x/windowheader/bt_full_screen_off_pressed.png); }
BorvFlatButton#HeaderFullScreen[FullScreen="true"][FocusApp="false"] { border-image: url(:/ux/images/%x/windowheader/bt_full_screen_off_disabled.png); }
BorvFlatButton#HeaderMessage[NotifyNew="false"] { border-image: url(:/ux/images/%x/windowheader/bt_message_normal.png); }
BorvFlatButton#HeaderMessage[NotifyNew="false"]:disabled { border-image: url(:/ux/images/%x/windowheader/bt_message_disabled.png); }
BorvFlatButton#HeaderMessage[NotifyNew="false"][FocusApp="true"]:hover:!checked:!pressed { border-image: url(:/ux/images/%x/windowheader/bt_message_hover.png); }
BorvFlatButton#HeaderMessage[NotifyNew="false"][FocusApp="true"]:checked { border-image: url(:/ux/images/%x/windowheader/bt_message_pressed.png); }
BorvFlatButton#HeaderMessage[NotifyNew="false"][FocusApp="true"]:pressed { border-image: url(:/ux/images/%x/windowheader/bt_message_pressed.png); }
BorvFlatButton#HeaderMessage[NotifyNew="false"][FocusApp="false"] { border-image: url(:/ux/images/%x/windowheader/bt_message_disabled.png); }
BorvFlatButton#HeaderMessage[NotifyNew="true"] { border-image: url(:/ux/images/%x/windowheader/bt_message_new_normal.png); }
BorvFlatButton#HeaderMessage[NotifyNew="true"]:disabled { border-image: url(:/ux/images/%x/windowheader/bt_message_new_disabled.png); }
BorvFlatButton#HeaderMessage[NotifyNew="true"][FocusApp="true"]:hover:!checked:!pressed { border-image: url(:/ux/images/%x/windowheader/bt_message_new_hover.png); }
BorvFlatButton#HeaderMessage[NotifyNew="true"][FocusApp="true"]:checked { border-image: url(:/ux/images/%x/windowheader/bt_message_new_pressed.png); }
BorvFlatButton#HeaderMessage[NotifyNew="true"][FocusApp="true"]:pressed { border-image: url(:/ux/images/%x/windowheader/bt_message_new_pressed.png); }
BorvFlatButton#HeaderMessage[NotifyNew="true"][FocusApp="false"] { border-image: url(:/ux/images/%x/windowheader/bt_message_new_disabled.png); })";

// Whether a header button shows the given window-header image ("bt_close_hover"): it paints, at
// pixel ratios 1 and 2, as a button of its size and state whose own sheet names that image alone
// as its border image, from the folder the skin names for the window header's images.
bool ShowsHeaderImage(BorvHeaderButton *button, const QString &image, bool hovered = false)
{
    // The folder comes from the path of an image the skin already names: all up to and including
    // the last slash is kept, then the wanted name and ".png" are added. A path "a/b.png" and the
    // image "bt_close_hover" give "a/bt_close_hover.png".
    const QString normal =
        GetSkinInstance()->GetPath(SKIN_MODULE::BORV_WINDOW_HEADER, SKIN_BORV_WINDOW_HEADER::BTN_ARG_NORMAL);
    const QString path =
        normal.left(normal.lastIndexOf(QLatin1Char('/')) + 1) + image + QStringLiteral(".png");
    // A misspelt name is reported as such. Without this check the reference would have no image to
    // paint, and the mismatch would look like a wrong button state.
    if (!QFile::exists(path)) {
        qWarning("no image %s", qPrintable(path));
        return false;
    }
    // Both copies are children of the button's own parent, so they inherit the same palette, font
    // and style sheets. They are locals and are never shown; render() does not need that, and they
    // leave the parent when the function returns.
    BorvFlatButton reference(button->parentWidget());
    reference.setStyleSheet(
        QStringLiteral("BorvFlatButton{border: none; padding: 0px; border-image: url(%1);}").arg(path));
    // The same button styled by the former rules, with the same name, look properties and state.
    BorvFlatButton former(button->parentWidget());
    // The former rules select by object name and by property, so both are copied before the sheet
    // is set and the copy polished.
    former.setObjectName(button->objectName());
    for (const char *name : {"FocusApp", "Restore", "FullScreen", "NotifyNew"}) {
        const QVariant value = button->property(name);
        // A property the button lacks stays unset on the copy. An absent Restore, for instance,
        // matches neither Restore="true" nor Restore="false".
        if (value.isValid()) {
            former.setProperty(name, value);
        }
    }
    // The image paths in the rules carry a "%x" in their folder name, so the text goes through the
    // path replacement before it becomes a sheet.
    former.setStyleSheet(DpiUtils::GetImageDprReplacedPath(QString::fromUtf8(kFormerHeaderButtonRules), 0));
    for (QPushButton *copy : {static_cast<QPushButton *>(&reference), static_cast<QPushButton *>(&former)}) {
        copy->setFixedSize(button->size());
        // Checkable comes before checked, since setChecked() is ignored on a button that is not
        // checkable.
        copy->setCheckable(button->isCheckable());
        copy->setChecked(button->isChecked());
        copy->setDown(button->isDown());
        copy->setEnabled(button->isEnabled());
        // A widget is normally polished at its first show. These copies are never shown, so
        // without this call their sheets might not yet be in effect when they are drawn.
        copy->ensurePolished();
    }
    button->ensurePolished();
    for (int ratio : {1, 2}) {
        const QImage painted = DrawHeaderTestButton(button, hovered, ratio);
        // This comparison comes first and warns, because differing from the former rules is
        // unexpected whatever image was asked about. The comparison with the single image below
        // stays silent: a mismatch there is an ordinary "no", which callers also ask for on
        // purpose.
        if (painted != DrawHeaderTestButton(&former, hovered, ratio)) {
            qWarning("%s does not look as with the former rules", qPrintable(button->objectName()));
            return false;
        }
        if (painted != DrawHeaderTestButton(&reference, hovered, ratio)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Tests build a TestAppWindow on a FrameFixture screen, bring it into a state and then read the
// header's widgets, dynamic properties or painted pixels. Two things are global and reach beyond a
// window: the standalone mode in the store and the installed task queue. Both must be in place
// before the window that depends on them is set up. Images are compared through
// ShowsHeaderImage(), so a button is judged by its pixels and not by the name it reports.
class TestWindowHeader : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }
    // Runs after each test function and each data row, also when a check has failed. A failing
    // QCOMPARE leaves the function at once, so a reset at its end would be skipped and standalone
    // mode would leak into the next test.
    void cleanup() { SetStandalone(false); }

    void buttonsOfFlagSets_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("standalone");
        QTest::addColumn<QStringList>("buttons");
        // The names are listed from left to right, so a row checks the order as well as the set:
        // the full-screen button, for instance, stands to the right of the close button.
        QTest::newRow("new window") << 0x11 << false << QStringList{"HeaderClose"};
        QTest::newRow("app window") << 0x209F << false
                                    << QStringList{"HeaderHelp", "HeaderMinimize", "HeaderMaximize", "HeaderClose"};
        QTest::newRow("options and full screen") << int(WINDOW_FLAG_OPTIONS | WINDOW_FLAG_FULL_SCREEN | 0x1) << false
                                                 << QStringList{"HeaderOptions", "HeaderClose", "HeaderFullScreen"};
        QTest::newRow("standalone style") << 0x1440 << false << QStringList{"HeaderFullScreen", "HeaderMessage"};
        // Same flags as the "app window" row; the mode alone takes HeaderMinimize away and leaves
        // the other three in their order.
        QTest::newRow("standalone mode drops minimise") << 0x209F << true
                                                        << QStringList{"HeaderHelp", "HeaderMaximize", "HeaderClose"};
    }
    void buttonsOfFlagSets()
    {
        QFETCH(int, flags);
        QFETCH(bool, standalone);
        QFETCH(QStringList, buttons);
        FrameFixture frame;
        // The mode is set before the window exists, so it is already in force when the flags
        // choose the buttons.
        SetStandalone(standalone);
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->SetWindowFlag(flags, false);
        app->resize(600, 400);
        app->Show(nullptr);
        BorvWindowHeader *header = app->GetHeader();
        QCOMPARE(ShownButtons(header), buttons);
        // The header clears the minimise bit from its own flags in standalone mode, beyond hiding
        // the button, so code that asks GetWindowFlag() sees the same answer. The casts to bool
        // are needed because masking yields the bit's value, not 1.
        QCOMPARE(bool(header->GetWindowFlag() & WINDOW_FLAG_MINIMIZE), bool(flags & WINDOW_FLAG_MINIMIZE) && !standalone);
        QCOMPARE(header->property("StandAloneApp").toBool(), bool(flags & WINDOW_FLAG_STANDALONE));
        // The icon part is as wide as the button part, so that the title sits in the middle.
        QCOMPARE(header->GetLeftPart()->width(), header->GetRightPart()->width());
        // One pixel of slack covers the integer rounding of the two centres.
        QVERIFY(qAbs(header->GetTitleLabel()->geometry().center().x() - header->width() / 2) <= 1);
    }

    // The label holds what fits, not the title: once elided, its text ends in an ellipsis and the
    // tool tip carries the full title. So the title must not be read back from the label. The
    // angle brackets and the ampersand check that markup is shown literally in both places.
    void titleIsElidedPlainText()
    {
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->resize(300, 200);
        app->Show(nullptr);
        // The width is set again because the test depends on it being narrow, whatever Show() made
        // of the size.
        app->resize(300, 200);
        const QString title = QStringLiteral("<b>Lobby</b> & entrance camera of the north building, level 2");
        app->SetTitle(title);
        QLabel *label = app->GetHeader()->GetTitleLabel();
        QCOMPARE(label->textFormat(), Qt::PlainText);
        // 0x2026 is the single ellipsis character, not three dots.
        QVERIFY(label->text().endsWith(QChar(0x2026)));
        QCOMPARE(ShownToolTip(label->toolTip()), title);
        // Widening the window must bring back the whole title without another SetTitle(), and the
        // tool tip goes since it would repeat the label.
        app->resize(1200, 200);
        QCOMPARE(label->text(), title);
        QVERIFY(label->toolTip().isEmpty());
    }

    void focusLookFromTheStyleSheet()
    {
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->SetTitle(QStringLiteral("Camera List"));
        app->Show(nullptr);
        BorvWindowHeader *header = app->GetHeader();
        QLabel *title = header->GetTitleLabel();
        QVERIFY(header->IsFocus());
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(QStringLiteral("#0079BC")));
        QVERIFY(title->font().bold());
        QCOMPARE(title->font().pixelSize(), 13);
        app->SetFocus(false);
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(QStringLiteral("#A8ABAD")));
        // The buttons follow the window's focus through their FocusApp property, which also
        // selects their images. A button left out here would keep its focused look in an unfocused
        // window.
        for (BorvHeaderButton *button : header->GetRightPart()->findChildren<BorvHeaderButton *>()) {
            QCOMPARE(button->property("FocusApp").toBool(), false);
        }
        // The standalone flag changes the title's size from 13 to 16 pixels on a window that is
        // already shown and not focused, so the sheet's rules have to be applied again.
        app->SetWindowFlag(WINDOW_FLAG_STANDALONE, true);
        QCOMPARE(title->font().pixelSize(), 16);
    }

    // A button first shown after the window's focus changed takes the focus look the others
    // have, whichever way the focus went, and shows its images.
    void buttonShownLaterTakesTheFocusLook_data()
    {
        QTest::addColumn<bool>("focused");
        QTest::addColumn<int>("flag");
        QTest::newRow("options, focused") << true << int(WINDOW_FLAG_OPTIONS);
        QTest::newRow("options, not focused") << false << int(WINDOW_FLAG_OPTIONS);
        QTest::newRow("full screen, focused") << true << int(WINDOW_FLAG_FULL_SCREEN);
        QTest::newRow("full screen, not focused") << false << int(WINDOW_FLAG_FULL_SCREEN);
    }
    void buttonShownLaterTakesTheFocusLook()
    {
        QFETCH(bool, focused);
        QFETCH(int, flag);
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->Show(nullptr);
        BorvWindowHeader *header = app->GetHeader();
        app->SetFocus(focused);
        // The order is the point of this test: the focus is set while the button is still absent
        // from the header, and the flag then brings it in. If the flag came first, the button
        // would simply follow the focus change with the others.
        app->SetWindowFlag(flag, true);
        BorvHeaderButton *button = flag == WINDOW_FLAG_OPTIONS ? header->GetOptionBtn() : header->GetFullScreenBtn();
        QVERIFY(button->isVisible());
        QCOMPARE(button->property("FocusApp").toBool(), focused);
        QCOMPARE(header->GetCloseBtn()->property("FocusApp").toBool(), focused);
        // The window is not in full screen, which is the state the "on" images belong to. Without
        // the focus the "disabled" image appears although the button stays enabled.
        const QString image = flag == WINDOW_FLAG_OPTIONS ? QStringLiteral("bt_options_")
                                                          : QStringLiteral("bt_full_screen_on_");
        QVERIFY(ShowsHeaderImage(button,
                                 image + (focused ? QStringLiteral("normal") : QStringLiteral("disabled"))));
    }

    // A header is made with the focused look; at its first show it has the look of the focus
    // its window has then, whether the window took it, never had it or lost it again.
    void focusLookAtFirstShow_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("titleColour");
        QTest::addColumn<QString>("borderColour");
        // Without the focus, title and border share one colour; with it they differ. A header
        // stuck in its initial look therefore fails both the title and the border check in the
        // last two rows.
        QTest::newRow("given the focus") << QStringLiteral("focus") << QStringLiteral("#0079BC")
                                         << QStringLiteral("#2DA3FF");
        QTest::newRow("never focused") << QStringLiteral("none") << QStringLiteral("#A8ABAD")
                                       << QStringLiteral("#A8ABAD");
        QTest::newRow("focused, then not") << QStringLiteral("lost") << QStringLiteral("#A8ABAD")
                                           << QStringLiteral("#A8ABAD");
    }
    void focusLookAtFirstShow()
    {
        QFETCH(QString, before);
        QFETCH(QString, titleColour);
        QFETCH(QString, borderColour);
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->SetTitle(QStringLiteral("Camera List"));
        // Polishing now applies the sheet with the header's initial, focused look. The first show
        // then has an outdated look to correct; without this step the sheet would first be
        // evaluated at the show and the case would go untested.
        app->ensurePolished();
        BorvWindowHeader *header = app->GetHeader();
        if (before == QLatin1String("focus")) {
            // Show() is the window's own way of appearing and gives it the focus. The show() in
            // the other branch differs by one capital letter, is the plain widget call and leaves
            // the focus as it was.
            app->Show(nullptr);
        } else {
            if (before == QLatin1String("lost")) {
                app->SetFocus(true);
                app->SetFocus(false);
            }
            app->show();
        }
        QCOMPARE(header->IsFocus(), before == QLatin1String("focus"));
        QCOMPARE(header->GetTitleLabel()->palette().color(QPalette::WindowText), QColor(titleColour));
        const QImage picture = header->grab().toImage();
        // Row 1 at half the width is a point on the header's upper border, away from the icon, the
        // title and the buttons.
        QCOMPARE(picture.pixelColor(picture.width() / 2, 1), QColor(borderColour));
    }

    // A look changed while the header cannot be seen shows once it is seen.
    void lookChangedWhileNotVisible_data()
    {
        QTest::addColumn<QString>("hiddenBy");
        QTest::addColumn<QString>("titleColour");
        // Showing a window gives it the focus.
        QTest::newRow("never shown") << QStringLiteral("none") << QStringLiteral("#0079BC");
        QTest::newRow("window hidden") << QStringLiteral("window") << QStringLiteral("#A8ABAD");
        QTest::newRow("header hidden") << QStringLiteral("header") << QStringLiteral("#A8ABAD");
    }
    // Each row hides the header in a different way, changes two parts of its look and brings it
    // back by the matching way. Both changes must then show: the font size tells of the standalone
    // flag, the title colour of the focus.
    void lookChangedWhileNotVisible()
    {
        QFETCH(QString, hiddenBy);
        QFETCH(QString, titleColour);
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->SetTitle(QStringLiteral("Camera List"));
        app->ensurePolished();
        BorvWindowHeader *header = app->GetHeader();
        if (hiddenBy != QLatin1String("none")) {
            app->Show(nullptr);
            hiddenBy == QLatin1String("window") ? app->hide() : header->HideHeader(true);
        }
        // Focus and flag are set on the header itself, not through the window, so the header alone
        // has to remember that its look is out of date.
        header->SetFocus(false);
        header->SetWindowFlag(WINDOW_FLAG_STANDALONE, true);
        if (hiddenBy == QLatin1String("none")) {
            app->Show(nullptr);
        } else {
            // Plain show() does not hand the focus back, so the title stays in the unfocused
            // colour, unlike in the "none" row, where Show() undoes the SetFocus(false) above.
            hiddenBy == QLatin1String("window") ? app->show() : header->HideHeader(false);
        }
        QLabel *title = header->GetTitleLabel();
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(titleColour));
        QCOMPARE(title->font().pixelSize(), 16);
    }

    void cursors_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("maximise");
        QTest::addColumn<int>("shape");
        // The cursor tells whether dragging the header moves the window: the move cursor for a
        // free window, the plain arrow for one that is fixed in place or maximised.
        QTest::newRow("movable") << 0 << false << int(Qt::SizeAllCursor);
        QTest::newRow("fixed position") << int(WINDOW_FLAG_FIXED_POS) << false << int(Qt::ArrowCursor);
        QTest::newRow("maximised") << 0 << true << int(Qt::ArrowCursor);
    }
    void cursors()
    {
        QFETCH(int, flags);
        QFETCH(bool, maximise);
        QFETCH(int, shape);
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->SetWindowFlag(flags, true);
        app->Show(nullptr);
        if (maximise) {
            // Maximised after the show, so the cursor has to change on a header that is already
            // visible.
            app->SlotMaximize();
        }
        QCOMPARE(int(app->GetHeader()->cursor().shape()), shape);
    }

    void fullScreenButton()
    {
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->SetWindowFlag(WINDOW_FLAG_FULL_SCREEN, true);
        app->Show(nullptr);
        BorvHeaderButton *button = app->GetHeader()->GetFullScreenBtn();
        QVERIFY(ShowsHeaderImage(button, QStringLiteral("bt_full_screen_on_normal")));
        // One click must change two things together: the dialog's full-screen request and the
        // button's FullScreen property, which picks its image. The second click checks that both
        // come back, so the button acts as a toggle.
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(frame.Dialog()->IsFullScreenRequested());
        QCOMPARE(button->property("FullScreen").toBool(), true);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!frame.Dialog()->IsFullScreenRequested());
        QCOMPARE(button->property("FullScreen").toBool(), false);
    }

    // Each button shows the image of its window's focus, its own state and its interaction
    // state; "unlike" names an image of the same button that the state must not show.
    void buttonImagesOfEachState_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("focused");
        // What is done to the window or header before the state is applied; an empty string leaves
        // it as shown. The state column then holds words separated by spaces, such as "checked
        // hover", and an empty one means at rest.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("unlike");
        const QString none;
        QTest::newRow("close")
            << "HeaderClose" << true << none << none << "bt_close_normal" << "bt_close_hover";
        QTest::newRow("close, hover")
            << "HeaderClose" << true << none << "hover" << "bt_close_hover" << "bt_close_normal";
        QTest::newRow("close, pressed")
            << "HeaderClose" << true << none << "pressed" << "bt_close_pressed" << "bt_close_normal";
        // The missing focus outranks the mouse: an unfocused window's close button keeps the
        // "disabled" image under hover, and also when pressed.
        QTest::newRow("close, not focused, hover")
            << "HeaderClose" << false << none << "hover" << "bt_close_disabled" << "bt_close_hover";
        // For the close button the "disabled" image means a window without focus, not a disabled
        // button. Disabling it in a focused window leaves the normal image, and hover has no
        // effect then.
        QTest::newRow("close, disabled")
            << "HeaderClose" << true << none << "disabled" << "bt_close_normal" << "bt_close_disabled";
        QTest::newRow("close, disabled, hover")
            << "HeaderClose" << true << none << "disabled hover" << "bt_close_normal" << "bt_close_hover";
        // Pressed outranks hover when both hold, as in every real mouse click.
        QTest::newRow("close, pressed, hover")
            << "HeaderClose" << true << none << "pressed hover" << "bt_close_pressed" << "bt_close_hover";
        QTest::newRow("close, not focused, pressed")
            << "HeaderClose" << false << none << "pressed" << "bt_close_disabled" << "bt_close_pressed";
        QTest::newRow("help, hover")
            << "HeaderHelp" << true << none << "hover" << "bt_help_hover" << "bt_help_normal";
        QTest::newRow("minimise, pressed")
            << "HeaderMinimize" << true << none << "pressed" << "bt_minimize_pressed" << "bt_minimize_normal";
        QTest::newRow("maximise")
            << "HeaderMaximize" << true << none << none << "bt_maximize_normal" << "bt_restore_normal";
        QTest::newRow("maximised")
            << "HeaderMaximize" << true << "maximised" << none << "bt_restore_normal" << "bt_maximize_normal";
        QTest::newRow("maximised, hover")
            << "HeaderMaximize" << true << "maximised" << "hover"
            << "bt_restore_hover" << "bt_maximize_hover";
        QTest::newRow("maximised, not focused")
            << "HeaderMaximize" << false << "maximised" << none
            << "bt_restore_disabled" << "bt_maximize_disabled";
        QTest::newRow("options, hover")
            << "HeaderOptions" << true << none << "hover" << "bt_options_hover" << "bt_options_normal";
        // The options button has no look for being checked, so it keeps its normal image.
        QTest::newRow("options, checked")
            << "HeaderOptions" << true << none << "checked" << "bt_options_normal" << "bt_options_pressed";
        QTest::newRow("maximised, pressed")
            << "HeaderMaximize" << true << "maximised" << "pressed"
            << "bt_restore_pressed" << "bt_maximize_pressed";
        QTest::newRow("full screen")
            << "HeaderFullScreen" << true << none << none
            << "bt_full_screen_on_normal" << "bt_full_screen_off_normal";
        QTest::newRow("full screen, hover")
            << "HeaderFullScreen" << true << none << "hover"
            << "bt_full_screen_on_hover" << "bt_full_screen_on_normal";
        // Unlike the close button, the full-screen button does show its "disabled" image when it
        // is disabled in a focused window.
        QTest::newRow("full screen, disabled")
            << "HeaderFullScreen" << true << none << "disabled"
            << "bt_full_screen_on_disabled" << "bt_full_screen_on_normal";
        // Being checked and being in full screen are separate: here the button is checked while
        // FullScreen is still false. It shows the pressed "on" image, and hover does not change
        // that.
        QTest::newRow("full screen, checked, hover")
            << "HeaderFullScreen" << true << none << "checked hover"
            << "bt_full_screen_on_pressed" << "bt_full_screen_on_hover";
        QTest::newRow("full screen, not focused, disabled")
            << "HeaderFullScreen" << false << none << "disabled"
            << "bt_full_screen_on_disabled" << "bt_full_screen_on_normal";
        QTest::newRow("in full screen")
            << "HeaderFullScreen" << true << "full screen" << none
            << "bt_full_screen_off_normal" << "bt_full_screen_on_pressed";
        QTest::newRow("in full screen, hover")
            << "HeaderFullScreen" << true << "full screen" << "hover"
            << "bt_full_screen_off_hover" << "bt_full_screen_off_normal";
        QTest::newRow("in full screen, pressed")
            << "HeaderFullScreen" << true << "full screen" << "pressed"
            << "bt_full_screen_off_pressed" << "bt_full_screen_off_normal";
        // In full screen the hover image needs the button to be checked as well. Unchecked, it
        // falls back to the normal "off" image.
        QTest::newRow("in full screen, unchecked, hover")
            << "HeaderFullScreen" << true << "full screen" << "unchecked hover"
            << "bt_full_screen_off_normal" << "bt_full_screen_off_hover";
        // The click that enters full screen leaves the button checked, and the checked rule is the
        // more specific one, so disabling it changes nothing. The next row unchecks it first, and
        // then the "disabled" image appears.
        QTest::newRow("in full screen, disabled")
            << "HeaderFullScreen" << true << "full screen" << "disabled"
            << "bt_full_screen_off_normal" << "bt_full_screen_off_disabled";
        QTest::newRow("in full screen, unchecked, disabled")
            << "HeaderFullScreen" << true << "full screen" << "unchecked disabled"
            << "bt_full_screen_off_disabled" << "bt_full_screen_off_normal";
        QTest::newRow("in full screen, not focused")
            << "HeaderFullScreen" << false << "full screen" << none
            << "bt_full_screen_off_disabled" << "bt_full_screen_off_normal";
        QTest::newRow("message")
            << "HeaderMessage" << true << none << none << "bt_message_normal" << "bt_message_new_normal";
        QTest::newRow("message, hover")
            << "HeaderMessage" << true << none << "hover" << "bt_message_hover" << "bt_message_normal";
        QTest::newRow("message, pressed")
            << "HeaderMessage" << true << none << "pressed" << "bt_message_pressed" << "bt_message_normal";
        QTest::newRow("message, disabled")
            << "HeaderMessage" << true << none << "disabled" << "bt_message_disabled" << "bt_message_normal";
        // A waiting message swaps the whole set of images, so the hover image must come from the
        // "new" set too.
        QTest::newRow("new message, hover")
            << "HeaderMessage" << true << "new message" << "hover"
            << "bt_message_new_hover" << "bt_message_hover";
        QTest::newRow("new message")
            << "HeaderMessage" << true << "new message" << none
            << "bt_message_new_normal" << "bt_message_normal";
        QTest::newRow("new message, not focused")
            << "HeaderMessage" << false << "new message" << none
            << "bt_message_new_disabled" << "bt_message_disabled";
    }
    void buttonImagesOfEachState()
    {
        QFETCH(QString, button);
        QFETCH(bool, focused);
        QFETCH(QString, setup);
        QFETCH(QString, state);
        QFETCH(QString, image);
        QFETCH(QString, unlike);
        FrameFixture frame;
        CountingTaskQueue queue;
        // Installed before the window is made, because the header hands its badge callback to the
        // queue that is installed when its message button is set up.
        TaskQueueIf::Install(&queue);
        auto *app = new TestAppWindow(0, frame.Screen(0));
        // These flags make sure that the options, full-screen and message buttons are in the
        // header, so any button a row names can be found and is visible.
        app->SetWindowFlag(WINDOW_FLAG_OPTIONS | WINDOW_FLAG_FULL_SCREEN | WINDOW_FLAG_STANDALONE, true);
        app->resize(600, 400);
        app->Show(nullptr);
        BorvWindowHeader *header = app->GetHeader();
        auto *shown = header->GetRightPart()->findChild<BorvHeaderButton *>(button);
        QVERIFY(shown);
        QVERIFY(shown->isVisible());
        if (setup == QLatin1String("maximised")) {
            // Tells the header alone that the window is maximised. The window keeps its 600 x 400,
            // so the button changes its look without a new layout.
            header->WinMaximizeChanged(true);
        } else if (setup == QLatin1String("full screen")) {
            shown->click();
            // The later rows rely on this: entering full screen through a click also leaves the
            // button checked, which decides between several of its images.
            QVERIFY(shown->isChecked());
        } else if (setup == QLatin1String("new message")) {
            queue.badge(2);
        }
        // The focus comes after the setup, so that it is the last word on it whatever the setup
        // did, a click included.
        app->SetFocus(focused);
        // The state's words, in any mix.
        const QStringList words = state.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Hover is not put on the button here. It is handed to the drawing helper, which applies
        // it to the button and to both copies alike.
        const bool hovered = words.contains(QLatin1String("hover"));
        if (words.contains(QLatin1String("pressed"))) {
            // setDown() shows the pressed look without emitting pressed() or clicked(), so no
            // window action is set off.
            shown->setDown(true);
        }
        if (words.contains(QLatin1String("disabled"))) {
            shown->setEnabled(false);
        }
        // The list compares whole words, so "unchecked" does not count as "checked" and these two
        // branches cannot both fire for one word.
        if (words.contains(QLatin1String("checked"))) {
            shown->setChecked(true);
        }
        if (words.contains(QLatin1String("unchecked"))) {
            shown->setChecked(false);
        }
        // The button must get its look from its own painting; a sheet set on it would make the
        // image checks below prove something else.
        QVERIFY(shown->styleSheet().isEmpty());
        QVERIFY(ShowsHeaderImage(shown, image, hovered));
        // The counter-check shows that the comparison can tell the two images apart in this very
        // state, so the match above is not an accident of two equal pictures.
        QVERIFY(!ShowsHeaderImage(shown, unlike, hovered));
        // The queue is a local, so it is taken out before it goes out of scope.
        TaskQueueIf::Install(nullptr);
    }

    // A shown button is repainted, with its new image, when its window's step changes its look
    // (the button paints itself: no polish follows the change).
    void buttonRepaintsWhenItsLookChanges_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("image");
        QTest::newRow("focus lost") << "HeaderClose" << "unfocus" << "bt_close_disabled";
        QTest::newRow("maximised") << "HeaderMaximize" << "maximise" << "bt_restore_normal";
        QTest::newRow("new message") << "HeaderMessage" << "badge" << "bt_message_new_normal";
        // This step has no word of its own in the test's branches: it is the final else, which
        // clicks the button.
        QTest::newRow("full screen") << "HeaderFullScreen" << "full screen" << "bt_full_screen_off_normal";
    }
    void buttonRepaintsWhenItsLookChanges()
    {
        QFETCH(QString, button);
        QFETCH(QString, step);
        QFETCH(QString, image);
        FrameFixture frame;
        CountingTaskQueue queue;
        TaskQueueIf::Install(&queue);
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->SetWindowFlag(WINDOW_FLAG_FULL_SCREEN | WINDOW_FLAG_STANDALONE, true);
        app->resize(600, 400);
        app->Show(nullptr);
        // Makes the starting point certain, so that the "unfocus" step is a real change.
        app->SetFocus(true);
        BorvWindowHeader *header = app->GetHeader();
        auto *shown = header->GetRightPart()->findChild<BorvHeaderButton *>(button);
        QVERIFY(shown);
        QVERIFY(QTest::qWaitForWindowExposed(shown->window()));
        // Paints still pending from the first show are worked off before the counter exists.
        // Counted later, they would pass for the repaint this test looks for.
        QCoreApplication::processEvents();
        PaintCounter paints(shown);
        if (step == QLatin1String("unfocus")) {
            app->SetFocus(false);
        } else if (step == QLatin1String("maximise")) {
            header->WinMaximizeChanged(true);
        } else if (step == QLatin1String("badge")) {
            queue.badge(3);
        } else {
            shown->click();
        }
        // The name must be right at once, before any event is processed; the repaint then follows
        // through the event loop.
        QCOMPARE(shown->ImageName(), image);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // This check has to stay ahead of ShowsHeaderImage(): that call renders the button, which
        // sends it paint events of its own and would raise the count in any case.
        QVERIFY(paints.count > 0);
        QVERIFY(ShowsHeaderImage(shown, image));
        TaskQueueIf::Install(nullptr);
    }

    // The app icon looks as a border image of the icon widget's own sheet would: the image
    // stretched over the widget, whatever its size.
    void appIconDrawsAsABorderImage_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("image of the icon's size") << ":/ux/images/1x/windowheader/bt_close_normal.png";
        QTest::newRow("larger image") << ":/ux/images/2x/windowheader/bt_help_hover.png";
        // With a path that leads to no file the icon must paint nothing of its own, just as a
        // border image that cannot be loaded does.
        QTest::newRow("no image") << ":/ux/images/1x/windowheader/absent.png";
    }
    void appIconDrawsAsABorderImage()
    {
        QFETCH(QString, path);
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->Show(nullptr);
        BorvWindowHeader *header = app->GetHeader();
        header->SetIconPath(path);
        QWidget *icon = header->GetIconWidget();
        QVERIFY(icon->isVisible());
        // An empty sheet on the icon shows that it paints the image itself, so the comparison
        // below is between two different ways of drawing.
        QVERIFY(icon->styleSheet().isEmpty());
        QCOMPARE(header->GetIconPath(), path);
        // A child of the same parent, so that both grabs have the same surroundings and inherited
        // style. The size is fixed to the icon's, because the stretching depends on it.
        QWidget reference(icon->parentWidget());
        reference.setStyleSheet(QStringLiteral("QWidget{border-image:url(%1);}").arg(path));
        reference.setFixedSize(icon->size());
        QCOMPARE(icon->grab().toImage(), reference.grab().toImage());
    }

    // The header sets up its buttons again whenever flags change. A second connection at such a
    // moment would deliver each count twice, so the queue must still have seen one after the style
    // and two further flags.
    void badgeIsConnectedOnce()
    {
        FrameFixture frame;
        CountingTaskQueue queue;
        TaskQueueIf::Install(&queue);
        // The second screen is used so that the check on the queue's screen cannot be met by a
        // header that just passes the first one.
        auto *app = new TestAppWindow(0, frame.Screen(1));
        BorvAppWindow::ApplyStandalongAppStyle(app);
        app->SetWindowFlag(WINDOW_FLAG_CLOSE, true);
        app->SetWindowFlag(WINDOW_FLAG_HELP, true);
        BorvHeaderButton *message = app->GetHeader()->GetMessageBtn();
        QCOMPARE(queue.connections, 1);
        QCOMPARE(queue.dependent, message);
        QCOMPARE(queue.screen, frame.Dialog()->GetScreen(1));
        // Any count above zero sets NotifyNew and zero clears it; the number itself is not kept in
        // the property.
        queue.badge(3);
        QCOMPARE(message->property("NotifyNew").toBool(), true);
        queue.badge(0);
        QCOMPARE(message->property("NotifyNew").toBool(), false);
        TaskQueueIf::Install(nullptr);
    }

    void contextMenuOfTheTaskbar_data()
    {
        QTest::addColumn<bool>("standalone");
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<QPoint>("menuPos");
        QTest::newRow("inside the screen") << false << QPoint(300, 200) << QPoint(300, 200);
        // The menu is 200 x 100 and must end within 1000 x 700. At x 950 it would reach 1150, so
        // it moves to 1000 - 200 = 800; at y 650 it would reach 750, so it moves to 700 - 100 =
        // 600.
        QTest::newRow("pushed left and up") << false << QPoint(950, 650) << QPoint(800, 600);
        QTest::newRow("standalone mode: no menu") << true << QPoint(300, 200) << QPoint();
    }
    void contextMenuOfTheTaskbar()
    {
        QFETCH(bool, standalone);
        QFETCH(QPoint, cursor);
        QFETCH(QPoint, menuPos);
        FrameFixture frame;
        SetStandalone(standalone);
        MenuTaskbar taskbar;
        // As a child of the dialog the menu has its position in dialog coordinates, the same ones
        // the cursor column uses.
        taskbar.menu = new QWidget(frame.Dialog());
        taskbar.menu->resize(200, 100);
        // Hidden explicitly, so that the visibility checked below can come only from the header
        // showing it.
        taskbar.menu->hide();
        frame.Screen(0)->SetTaskBarIf(&taskbar);
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->Show(nullptr);
        // The menu opens at the cursor, not at the place of the press: the event below goes to
        // (60, 10) of the header, while the expected position is the one set here.
        QCursor::setPos(frame.Dialog()->mapToGlobal(cursor));
        BorvWindowHeader *header = app->GetHeader();
        FrameFixture::Mouse(header, QEvent::MouseButtonPress, header->mapToGlobal(QPoint(60, 10)), Qt::RightButton,
                            Qt::RightButton);
        QCOMPARE(taskbar.menu->isVisible(), !standalone);
        if (!standalone) {
            QCOMPARE(taskbar.menu->pos(), menuPos);
        }
        // The taskbar is a local of this test, so the screen must let go of it before it goes out
        // of scope.
        frame.Screen(0)->SetTaskBarIf(nullptr);
    }

    // A plain BorvBaseWindow has a header but no app, and the menu belongs to an app. Both calls
    // must then do nothing to the menu and leave a line in the journal instead.
    void contextMenuNeedsAnApp()
    {
        FrameFixture frame;
        // Made before the calls, so that it is already listening when the message is written.
        JournalCapture journal;
        BorvBaseWindow window(WINDOW_MARGIN_NONE, nullptr);
        QWidget menu;
        // A position other than the default, so that an unwanted move, to the origin for example,
        // would be noticed.
        menu.move(5, 5);
        window.GetHeader()->ShowContextMenu();
        window.GetHeader()->UpdateContextMenuPos(&menu);
        QCOMPARE(menu.pos(), QPoint(5, 5));
        QVERIFY(journal.Contains(QStringLiteral("Can not find a related app [BorvBaseWindow]")));
    }
};

QTEST_MAIN(TestWindowHeader)
#include "tst_WindowHeader.moc"
