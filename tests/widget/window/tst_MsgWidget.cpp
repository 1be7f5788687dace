// Message box: sizes from the message, button sets (order, colours, alignment), answers before
// closing, custom widgets, predefined messages, boxes without a window, parents that go away,
// links that open only the caller's web address, and data escaped into rich texts.

#include <json/json.h>

#include <QDesktopServices>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/WidgetUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvBlueButton.h"
#include "widget/button/BorvWhiteButton.h"
#include "widget/mask/BorvLoadingMask.h"
#include "widget/mask/BorvScreenMask.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/menu/BorvFloatMenu.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/testsupport/FakeScreen.h"
#include "widget/testsupport/FrameFixture.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace {

// Receives the URLs the desktop would open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Kept in order of arrival, so a test can check both how many addresses went out and what the
    // first one was.
    QList<QUrl> opened;
public slots:
    // QDesktopServices finds this by the name "Open" given to setUrlHandler, so it has to stay a
    // slot taking one QUrl. A rename here compiles without complaint and only shows when a URL is
    // opened.
    void Open(const QUrl &url) { opened << url; }
};

// Together these three give the expected width of a box that follows its text: the measured line +
// 16 + 40, and another 64 when there is an icon. A line measuring 300 pixels with an icon
// therefore expects 300 + 16 + 40 + 64 = 420. An empty message gets no line spacing and is left
// with the 40 of the margins.
constexpr int kMargins = 40;  // two box margins
constexpr int kIcon = 64;     // icon width and its spacing
constexpr int kSpacing = 16;  // added to each measured line

// Reads the priorities now registered in the process-wide mask manager, in the order its map
// yields them. That is not the order of opening: the stacking test opens the higher priority first
// and still expects 1, 2. An empty list means that no box is registered there.
QList<int> MaskPriorities()
{
    QList<int> priorities;
    for (const auto &entry : BorvScreenMaskMgr::GetInstance()->GetMaskWidgetInfoMap()) {
        priorities << entry.first;
    }
    return priorities;
}

}  // namespace

// Qt Test runs the private slots as test functions, and a slot named like a test plus "_data"
// supplies its rows. Tests that show boxes build their own FrameFixture and windows, and many also
// check what the shared screen mask manager holds.
class TestMsgWidget : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the other tests. If the check fails here, Qt Test runs none of them.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    // A row states the width in one of two ways: as a fixed number, or through the line the box
    // must be as wide as. The second way leaves the number at 0, because the pixels depend on the
    // font in use and are measured in the test.
    void boxSizes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("widest");  // the line the width follows; empty: a bound
        QTest::addColumn<int>("width");       // when widest is empty
        // Short messages end at the lower bound of 340. The next row expects the same number with
        // an icon, so the icon's room counts towards the bound and is not added on top of it.
        QTest::newRow("short line") << "The settings were saved." << int(ICON_TYPE_NONE) << QString() << 340;
        QTest::newRow("short line with icon") << "Saved." << int(ICON_TYPE_QUESTION) << QString() << 340;
        QTest::newRow("two lines: the wider one counts")
            << "The camera will restart and reconnect to the server.<br>Recording stops." << int(ICON_TYPE_EXCLAMATION)
            << "The camera will restart and reconnect to the server." << 0;
        // About 180 characters, far more than fits in one line, so the upper bound of 630 decides
        // and the text has to wrap.
        QTest::newRow("a very long line wraps at the largest width")
            << QString("Connection to the recording server was lost. ").repeated(4) << int(ICON_TYPE_NONE)
            << QString() << 630;
        QTest::newRow("a very long line with icon") << QString("Storage is almost full. ").repeated(8)
                                                    << int(ICON_TYPE_QUESTION) << QString() << 630;
        // The lower bound of 340 does not apply without text: only the margins are left, 40
        // pixels.
        QTest::newRow("empty message") << QString() << int(ICON_TYPE_NONE) << QString() << kMargins;
        // 7 is none of the icons the box draws. It still counts as having an icon for the width,
        // 40 + 64 = 104, while the icon widget itself is expected to be hidden.
        QTest::newRow("unknown icon keeps its room") << QString() << 7 << QString() << kMargins + kIcon;
    }
    void boxSizes()
    {
        QFETCH(QString, text);
        QFETCH(int, icon);
        QFETCH(QString, widest);
        QFETCH(int, width);
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->Show(nullptr);
        BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(app, text, BORV_ICON_TYPE(icon), MSG_BTNS_OK);
        QLabel *label = box->GetMsgLabel();
        // Any value but ICON_TYPE_NONE reserves the room, the unknown 7 included. Whether an icon
        // is drawn is a separate question, checked below by the two known types.
        const bool withIcon = icon != ICON_TYPE_NONE;
        if (!widest.isEmpty()) {
            // Measured with the label's own font, so the expectation holds with whatever font the
            // test machine has.
            width = label->fontMetrics().horizontalAdvance(widest) + kSpacing + kMargins + (withIcon ? kIcon : 0);
            // Guards the row itself: the whole text in one line must come out wider than the
            // expected box. Otherwise a box that measured the text without splitting it at the
            // break could pass too.
            QVERIFY(width < label->fontMetrics().horizontalAdvance(text) + kMargins);
        }
        QCOMPARE(box->width(), width);
        // Hidden for no icon and for the unknown one alike; only the question and exclamation
        // types show something.
        QCOMPARE(box->GetIconWidget()->isHidden(), icon != ICON_TYPE_QUESTION && icon != ICON_TYPE_EXCLAMATION);
        // Without custom widgets the box is the text and 92 pixels of margins, spacing and buttons.
        const int minimum = withIcon ? 48 : 28;
        QVERIFY(label->height() >= minimum);
        // A label at its minimum of 48 with an icon gives a box of 140, one at 28 without an icon
        // gives 120.
        QCOMPARE(box->height(), label->height() + 92);
        // At the largest width the rows hold more text than fits, so the label must be taller than
        // two lines. This catches a box that stops growing in width but does not grow in height
        // for the wrapped text.
        if (width == 630) {
            QVERIFY(label->height() > 2 * label->fontMetrics().height());
        }
        // Laid out as sized: the button row ends 20 pixels above the bottom.
        QCOMPARE(box->GetButtonArea()->mapTo(box, QPoint(0, box->GetButtonArea()->height())).y(), box->height() - 20);
    }

    // The ids are listed from left to right and the texts run parallel to them. Sets with a single
    // button are centred, those with two are aligned to the right. For sets without buttons the
    // last column is not looked at, as the test returns before using it.
    void buttonSets_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<QList<int>>("ids");  // left to right
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("centred");
        QTest::newRow("OK") << int(MSG_BTNS_OK) << QList<int>{MSG_BTN_OK} << QStringList{"OK"} << true;
        QTest::newRow("yes, no") << int(MSG_BTNS_YES_NO) << QList<int>{MSG_BTN_YES, MSG_BTN_NO}
                                 << QStringList{"Yes", "No"} << false;
        QTest::newRow("OK, cancel") << int(MSG_BTNS_OK_CANCEL) << QList<int>{MSG_BTN_OK, MSG_BTN_CANCEL}
                                    << QStringList{"OK", "Cancel"} << false;
        QTest::newRow("save, cancel") << int(MSG_BTNS_SAVE_CANCEL) << QList<int>{MSG_BTN_SAVE, MSG_BTN_CANCEL}
                                      << QStringList{"Save", "Cancel"} << false;
        QTest::newRow("proceed anyway, cancel") << int(MSG_BTNS_CONTINUE_CANCEL)
                                                << QList<int>{MSG_BTN_CONTINUE, MSG_BTN_CANCEL}
                                                << QStringList{"Proceed anyway", "Cancel"} << false;
        QTest::newRow("stop") << int(MSG_BTNS_STOP_TRYING) << QList<int>{MSG_BTN_STOP_TRYING} << QStringList{"Stop"}
                              << true;
        QTest::newRow("none") << int(MSG_BTNS_NONE) << QList<int>{} << QStringList{} << false;
        // A value outside the known sets has to act like MSG_BTNS_NONE: the box is still made,
        // with no buttons.
        QTest::newRow("unknown set") << 11 << QList<int>{} << QStringList{} << false;
    }
    void buttonSets()
    {
        QFETCH(int, set);
        QFETCH(QList<int>, ids);
        QFETCH(QStringList, texts);
        QFETCH(bool, centred);
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->Show(nullptr);
        BorvMsgWidget *box =
            BorvMsgWidget::ShowMsgBox(app, QStringLiteral("A question?"), ICON_TYPE_QUESTION, BORV_BOTTOM_BTN_TYPE(set));
        QWidget *area = box->GetButtonArea();
        int made = 0;
        // Asks for every id, not only the expected ones, because GetButton gives null for a button
        // the set does not have. The count thus reveals a button too many, which the loop over the
        // expected ids would miss.
        for (int id = 0; id < MSG_BTN_COUNT; ++id) {
            made += box->GetButton(MSG_BUTTON_ID(id)) ? 1 : 0;
        }
        QCOMPARE(made, ids.size());
        // Starts at -1 so that a first button at x = 0 still passes the strict comparison.
        int previousRight = -1;
        for (int i = 0; i < ids.size(); ++i) {
            BorvBaseButton *button = box->GetButton(MSG_BUTTON_ID(ids.at(i)));
            QVERIFY(button);
            QCOMPARE(button->GetCompleteText(), texts.at(i));
            // The positive button is blue, the negative one white and to its right.
            const bool negative = ids.at(i) == MSG_BTN_NO || ids.at(i) == MSG_BTN_CANCEL;
            // Both colours are checked, since a button that is not white could also be of some
            // third class.
            QCOMPARE(qobject_cast<BorvWhiteButton *>(button) != nullptr, negative);
            QCOMPARE(qobject_cast<BorvBlueButton *>(button) != nullptr, !negative);
            // right() of a QRect is the last pixel inside it. A button starting directly beside
            // its neighbour is one greater and passes; an overlap of a single pixel fails.
            QVERIFY(button->x() > previousRight);
            previousRight = button->geometry().right();
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        }
        // Needed before the alignment checks: first() must not be called on an empty list, and
        // there is no last button to measure.
        if (ids.isEmpty()) {
            return;
        }
        if (centred) {
            // One pixel of tolerance, because the centre of a button and half the area are both
            // rounded to whole pixels.
            QVERIFY(qAbs(box->GetButton(MSG_BUTTON_ID(ids.first()))->geometry().center().x() - area->width() / 2) <= 1);
        } else {
            // The last button leaves 10 pixels free at the right. The extra 1 comes from right()
            // being inclusive: in an area 300 wide, the button's last pixel is 289.
            QCOMPARE(previousRight, area->width() - 1 - 10);
        }
    }

    void clickAnswersThenCloses_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("clicked");
        // Signals are held as the text the SIGNAL macro produces, so a row can name one and the
        // test can compare it with its own list, built by the same macro.
        QTest::addColumn<QByteArray>("signal");
        QTest::newRow("OK") << int(MSG_BTNS_OK) << int(MSG_BTN_OK) << QByteArray(SIGNAL(SigOkClicked()));
        QTest::newRow("No") << int(MSG_BTNS_YES_NO) << int(MSG_BTN_NO) << QByteArray(SIGNAL(SigNoClicked()));
        QTest::newRow("Save") << int(MSG_BTNS_SAVE_CANCEL) << int(MSG_BTN_SAVE) << QByteArray(SIGNAL(SigSaveClicked()));
        QTest::newRow("Proceed anyway") << int(MSG_BTNS_CONTINUE_CANCEL) << int(MSG_BTN_CONTINUE)
                                        << QByteArray(SIGNAL(SigContinueClicked()));
        QTest::newRow("Stop") << int(MSG_BTNS_STOP_TRYING) << int(MSG_BTN_STOP_TRYING)
                              << QByteArray(SIGNAL(SigStopTryingClicked()));
    }
    void clickAnswersThenCloses()
    {
        QFETCH(int, set);
        QFETCH(int, clicked);
        QFETCH(QByteArray, signal);
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->Show(nullptr);
        // The box deletes itself some time after closing. The QPointer turns null when that
        // happens, which is what the last check waits for.
        QPointer<BorvMsgWidget> box =
            BorvMsgWidget::ShowMsgBox(app, QStringLiteral("Sure?"), ICON_TYPE_NONE, BORV_BOTTOM_BTN_TYPE(set));
        QList<QSignalSpy *> spies;
        // The spies are added in this order, and the loop after the click pairs spies.at(i) with
        // all[i]. All seven answers are watched, so that a click giving a second, wrong answer is
        // noticed.
        const char *all[] = {SIGNAL(SigOkClicked()),        SIGNAL(SigYesClicked()),      SIGNAL(SigNoClicked()),
                             SIGNAL(SigSaveClicked()),      SIGNAL(SigCancelClicked()),   SIGNAL(SigContinueClicked()),
                             SIGNAL(SigStopTryingClicked())};
        int answeredWhileShown = 0;
        for (const char *each : all) {
            spies << new QSignalSpy(box.data(), each);
        }
        // Context object of the lambdas below. It is declared after the variables they capture by
        // reference, so it is destroyed first and takes the connections with it.
        QObject probe;
        // Adds 1 if the box is visible at the moment of the answer, 0 if it is already hidden.
        // Only the five signals the rows expect are connected; a new row for Yes or Cancel needs
        // its own connection, or the count stays 0.
        connect(box, &BorvMsgWidget::SigOkClicked, &probe, [&]() { answeredWhileShown += box->isVisible(); });
        connect(box, &BorvMsgWidget::SigNoClicked, &probe, [&]() { answeredWhileShown += box->isVisible(); });
        connect(box, &BorvMsgWidget::SigSaveClicked, &probe, [&]() { answeredWhileShown += box->isVisible(); });
        connect(box, &BorvMsgWidget::SigContinueClicked, &probe, [&]() { answeredWhileShown += box->isVisible(); });
        connect(box, &BorvMsgWidget::SigStopTryingClicked, &probe, [&]() { answeredWhileShown += box->isVisible(); });
        // mouseClick delivers press and release directly, so the answer and the closing are both
        // done when it returns.
        QTest::mouseClick(box->GetButton(MSG_BUTTON_ID(clicked)), Qt::LeftButton);
        int emitted = 0;
        for (int i = 0; i < spies.size(); ++i) {
            emitted += spies.at(i)->count();
            if (QByteArray(all[i]) == signal) {
                QCOMPARE(spies.at(i)->count(), 1);
            }
        }
        // Together with the check in the loop, this means that the expected signal came once and
        // no other came at all.
        QCOMPARE(emitted, 1);
        // The answer comes while the box is still up; the box closes afterwards and goes.
        QCOMPARE(answeredWhileShown, 1);
        // The object still exists here, hidden; its deletion waits for the event loop, which
        // QTRY_VERIFY runs further down.
        QVERIFY(box->isHidden());
        QVERIFY(app->GetModalMask()->isHidden());
        qDeleteAll(spies);
        QTRY_VERIFY(!box);
    }

    void customWidgets()
    {
        FrameFixture frame;
        // Made directly and never shown, so nothing closes it and the test deletes it itself.
        auto *box = new BorvMsgWidget(nullptr);
        box->SetParam(ICON_TYPE_NONE, MSG_BTNS_OK, QStringLiteral("Remove the camera?"), SCREEN_MASK_PRIORITY_NONE);
        const int before = box->height();
        auto *earlier = new QWidget();
        earlier->setFixedHeight(20);
        auto *later = new QWidget();
        later->setFixedHeight(30);
        auto *above = new QWidget();
        above->setFixedHeight(10);
        box->AddCustomWidget(earlier, MSG_LAYOUT_BELOW_TEXT);
        box->AddCustomWidget(later, MSG_LAYOUT_BELOW_TEXT);
        box->AddCustomWidget(above, MSG_LAYOUT_ABOVE_TEXT);
        // The custom widgets have to be in place before this call, as the height compared next
        // includes them.
        box->UpdateUI();
        // 20 + 30 + 10 = 60: the box grows by exactly the heights of the three widgets, with no
        // spacing added between them.
        QCOMPARE(box->height(), before + 60);
        QBoxLayout *layout = box->GetContentLayout();
        // The label is not in the content layout itself; its parent widget is, and serves as the
        // reference point for the other positions.
        const int main = layout->indexOf(box->GetMsgLabel()->parentWidget());
        QCOMPARE(layout->indexOf(above), main - 1);
        // The later widget shows above the earlier one.
        QCOMPARE(layout->indexOf(later), main + 1);
        QCOMPARE(layout->indexOf(earlier), main + 2);
        // Positions 1 and 2 after the text are the custom widgets. One more layout item follows at
        // 3, so the buttons are at 4.
        QCOMPARE(layout->indexOf(box->GetButtonArea()), main + 4);
        // Adding a widget moves it under the box's content, which then owns it. That is why the
        // three widgets are not deleted separately.
        QCOMPARE(earlier->parentWidget(), box->GetContent());
        delete box;
    }

    void changingTheButtonSetOfAnOpenBox()
    {
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->Show(nullptr);
        BorvMsgWidget *box =
            BorvMsgWidget::ShowMsgBox(app, QStringLiteral("Continue?"), ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
        QVERIFY(box->GetButton(MSG_BTN_YES));
        // Replaces the buttons rather than adding to them: Yes must be gone afterwards, and a
        // button pointer fetched before this call must not be used after it.
        box->SetBtnType(MSG_BTNS_OK_CANCEL);
        QCOMPARE(box->GetButton(MSG_BTN_YES), nullptr);
        QVERIFY(box->GetButton(MSG_BTN_OK));
        QVERIFY(box->GetButton(MSG_BTN_CANCEL));
        // Two buttons and one further layout item. Anything left over from the Yes/No set would
        // raise the number.
        QCOMPARE(box->GetButtonArea()->layout()->count(), 3);
        box->SetIconType(ICON_TYPE_NONE);
        QVERIFY(box->GetIconWidget()->isHidden());
    }

    void predefinedMessages_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("buttons");
        // True if the box covers the whole desktop through the screen mask, false if it is modal
        // over the calling window only.
        QTest::addColumn<bool>("masked");
        QTest::newRow("plug USB") << int(MSG_TYPE_PLUG_USB) << "Please plug the USB drive into  first."
                                  << int(ICON_TYPE_EXCLAMATION) << int(MSG_BTNS_OK) << true;
        QTest::newRow("no shared folder") << int(MSG_TYPE_NO_SHARED_FOLDER) << "No writeable shared folder found."
                                          << int(ICON_TYPE_EXCLAMATION) << int(MSG_BTNS_OK) << true;
        QTest::newRow("USB space low") << int(MSG_TYPE_USB_SPACE_LOW)
                                       << "There is insufficient space on your USB drive."
                                       << int(ICON_TYPE_EXCLAMATION) << int(MSG_BTNS_OK) << true;
        QTest::newRow("confirm leave") << int(MSG_TYPE_CONFIRM_LEAVE)
                                       << "Changes are not saved. Are you sure you want to leave?"
                                       << int(ICON_TYPE_QUESTION) << int(MSG_BTNS_YES_NO) << false;
        QTest::newRow("no change") << int(MSG_TYPE_NO_CHANGE) << "No settings were changed." << int(ICON_TYPE_NONE)
                                   << int(MSG_BTNS_OK) << false;
    }
    void predefinedMessages()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(int, icon);
        QFETCH(int, buttons);
        QFETCH(bool, masked);
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->Show(nullptr);
        BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(app, MSG_TYPE(type));
        QVERIFY(box);
        QVERIFY(box->isVisible());
        // Compared in full, with the paragraph that sets the line height, so a change to that
        // wrapping shows up in all rows.
        QCOMPARE(box->GetMsgLabel()->text(), QStringLiteral("<p style=\"line-height: 26px;\">%1</p>").arg(text));
        QCOMPARE(int(box->GetIconType()), icon);
        QCOMPARE(int(box->GetBtnType()), buttons);
        QCOMPARE(bool(box->GetWindowFlag() & WINDOW_FLAG_SCREEN_MASK), masked);
        // A masked box is registered under priority 1; a modal one must leave the mask manager
        // empty.
        QCOMPARE(MaskPriorities(), masked ? QList<int>{1} : QList<int>{});
        // The two kinds exclude each other: a masked box must not also be the modal window of the
        // caller's window.
        QCOMPARE(GetTopModalWindow(app, false) == box, !masked);
        // A type without a predefined message gives a null pointer instead of an empty box, so a
        // caller passing a variable type has to check the result.
        QCOMPARE(BorvMsgWidget::ShowMsgBox(app, MSG_TYPE(5)), nullptr);
    }

    void errorBoxText_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("known code") << 105;
        QTest::newRow("unknown code") << 4321;
    }
    void errorBoxText()
    {
        QFETCH(int, code);
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->Show(nullptr);
        Json::Value reply;
        reply["success"] = false;
        reply["error"]["code"] = code;
        BorvMsgWidget *box = BorvMsgWidget::ShowErrorMsgBox(app, reply);
        // Looked up in the same way for both rows, so the test does not repeat any wording. For
        // the unknown code it requires that a text exists at all.
        const QString expected = StrTable::LoadStr(GetErrorStrId(VTRY_WEBAPI_ERR_CODE(code)));
        // Without this the next check would prove nothing, since every string contains the empty
        // string.
        QVERIFY(!expected.isEmpty());
        QVERIFY(box->GetMsgLabel()->text().contains(expected));
        QCOMPARE(box->GetBtnType(), MSG_BTNS_OK);
    }

    void boxWithoutAWindowIsShownMasked_data()
    {
        QTest::addColumn<bool>("withParent");
        QTest::newRow("null parent") << false;
        QTest::newRow("parent in no window") << true;
    }
    void boxWithoutAWindowIsShownMasked()
    {
        QFETCH(bool, withParent);
        FrameFixture frame;
        // Set up before the box is shown, because the message it looks for is written during that
        // call.
        JournalCapture journal;
        QWidget stray;
        BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(withParent ? &stray : nullptr, QStringLiteral("Signed out."),
                                                       ICON_TYPE_NONE, MSG_BTNS_OK);
        QVERIFY(box->isVisible());
        QVERIFY(box->GetWindowFlag() & WINDOW_FLAG_SCREEN_MASK);
        // The caller gave no priority, so this is the default for such boxes; it is the 1 that
        // appears in the list on the next check.
        QCOMPARE(box->GetScreenMaskPriority(), SCREEN_MASK_PRIORITY_FEATURE);
        QCOMPARE(MaskPriorities(), QList<int>{1});
        QVERIFY(journal.Contains(QStringLiteral("Message box without a window is shown above the screen mask")));
        QSignalSpy ok(box, &BorvMsgWidget::SigOkClicked);
        QTest::mouseClick(box->GetButton(MSG_BTN_OK), Qt::LeftButton);
        QCOMPARE(ok.count(), 1);
        // Checked straight after the click: the mask is released as part of closing, not later
        // when the box is deleted.
        QVERIFY(MaskPriorities().isEmpty());
    }

    // A box asked for by a widget of a floating menu (the menu lies outside every window, on
    // the main dialog) belongs to the window of the widget that opened the menu: modal over that
    // window, with the rest of the desktop usable.
    void boxOfAMenuBelongsToItsWindow()
    {
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->Show(nullptr);
        auto *anchor = new QPushButton(app->GetContent());
        anchor->setCheckable(true);
        auto *menu = new BorvFloatMenu(anchor);
        auto *inside = new QLabel(menu);
        // States the precondition: the label's own parents lead to no window. The box can
        // therefore reach the window only through the button that opened the menu, and without
        // that step it would end up masked like a box with no parent.
        QVERIFY(!GetBaseWindow(inside));
        BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(inside, QStringLiteral("The operation failed."),
                                                       ICON_TYPE_NONE, MSG_BTNS_OK);
        QVERIFY(box->isVisible());
        QVERIFY(!(box->GetWindowFlag() & WINDOW_FLAG_SCREEN_MASK));
        QVERIFY(MaskPriorities().isEmpty());
        // The cast gives both sides the same pointer type, which QCOMPARE needs.
        QCOMPARE(box->GetModalWinPair().second, static_cast<BorvBaseWindow *>(app));
        box->close();
    }

    void maskedBoxesStackByPriority()
    {
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->Show(nullptr);
        // The higher priority is shown first on purpose. If the order of opening decided, the
        // feature box would end up on top.
        BorvMsgWidget *session = BorvMsgWidget::ShowMaskMsgBox(app, QStringLiteral("Signed out."), ICON_TYPE_NONE,
                                                               MSG_BTNS_OK, SCREEN_MASK_PRIORITY_SESSION);
        BorvMsgWidget *feature = BorvMsgWidget::ShowMaskMsgBox(app, QStringLiteral("Not reachable."),
                                                               ICON_TYPE_NONE, MSG_BTNS_OK, SCREEN_MASK_PRIORITY_FEATURE);
        QCOMPARE(MaskPriorities(), (QList<int>{1, 2}));
        QWidget *mask = BorvScreenMaskMgr::GetInstance()->GetScreenMask();
        // Qt keeps sibling widgets in their parent's child list from bottom to top, so a smaller
        // index means lying further below. Expected from the bottom: feature box, mask, session
        // box.
        const QObjectList &stack = frame.Dialog()->children();
        QVERIFY(stack.indexOf(feature) < stack.indexOf(mask));
        QVERIFY(stack.indexOf(mask) < stack.indexOf(session));
        // The box above the mask keeps the focus although the other one was shown after it.
        QVERIFY(session->IsFocus());
        QPointer<BorvMsgWidget> gone = feature;
        // Clears both boxes, the one below the given priority and the one exactly at it, as the
        // empty list on the next line shows.
        BorvScreenMaskMgr::GetInstance()->FilterMaskWidget(SCREEN_MASK_PRIORITY_SESSION);
        QVERIFY(MaskPriorities().isEmpty());
        QTRY_VERIFY(!gone);
    }

    void parentDestroyedClosesWithoutAnswer()
    {
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->Show(nullptr);
        // A page inside the window, not the window itself: the box is modal over the window but
        // must also follow the widget that asked for it.
        auto *page = new QWidget(app->GetContent());
        QPointer<BorvMsgWidget> box =
            BorvMsgWidget::ShowMsgBox(page, QStringLiteral("Delete?"), ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
        QSignalSpy yes(box.data(), &BorvMsgWidget::SigYesClicked);
        QSignalSpy no(box.data(), &BorvMsgWidget::SigNoClicked);
        QVERIFY(app->GetModalMask()->isVisible());
        delete page;
        QTRY_VERIFY(!box);
        // A box that goes away with its parent counts as unanswered, so code waiting for Yes or No
        // hears neither. The spies can still be read after the box is gone.
        QCOMPARE(yes.count() + no.count(), 0);
        QVERIFY(app->GetModalMask()->isHidden());
        // The window a box is modal over may go too.
        box = BorvMsgWidget::ShowMsgBox(app, QStringLiteral("Delete?"), ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
        // Here the window disappears together with its modal mask while the box is open, and the
        // box must still be deleted.
        delete app;
        QTRY_VERIFY(!box);
    }

    void linkBoxOpensOnlyTheCallersWebAddress_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("clicked");  // empty: the box's own link
        QTest::addColumn<bool>("opened");
        // The ampersand matters: in the label's HTML it must read a=1&amp;b=2, while the address
        // handed to the desktop must carry the plain one.
        QTest::newRow("https address") << "https://help.example.com/topic?a=1&b=2" << QString() << true;
        QTest::newRow("http address") << "http://192.168.1.20:5000/" << QString() << true;
        QTest::newRow("a file is never opened") << "file:///etc/passwd" << QString() << false;
        QTest::newRow("another program's scheme") << "vantory-client:--bogus" << QString() << false;
        // The caller's address would be allowed here, but the activated link is a different one.
        // Being asked to open a link is not enough; it has to be the address that was passed in.
        QTest::newRow("a link the caller did not pass") << "https://help.example.com/" << "file:///tmp/x" << false;
    }
    void linkBoxOpensOnlyTheCallersWebAddress()
    {
        QFETCH(QString, url);
        QFETCH(QString, clicked);
        QFETCH(bool, opened);
        FrameFixture frame;
        UrlCatcher catcher;
        // Covers each scheme used in the rows, including those that must be refused. A wrongly
        // opened file address is then recorded by the catcher instead of starting a program on the
        // test machine.
        for (const char *scheme : {"http", "https", "file", "vantory-client"}) {
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "Open");
        }
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->Show(nullptr);
        // The {0} and {1} mark where the link begins and ends; the box replaces them with its own
        // tag.
        BorvMsgWidget *box =
            BorvMsgWidget::ShowMsgLinkBox(app, QStringLiteral("See {0}the help page{1} for details."), url);
        const QString html = box->GetMsgLabel()->text();
        QCOMPARE(html.count(QStringLiteral("<a ")), 1);
        QVERIFY(html.contains(QStringLiteral("href=\"%1\"").arg(url.toHtmlEscaped())));
        QVERIFY(html.contains(QStringLiteral("color: #0079BC; text-decoration: none;")));
        // Emits the label's signal directly instead of clicking, which makes it possible to
        // activate an address that does not occur in the text.
        emit box->GetMsgLabel()->linkActivated(clicked.isEmpty() ? url : clicked);
        QCOMPARE(catcher.opened.size(), opened ? 1 : 0);
        if (opened) {
            QCOMPARE(catcher.opened.first(), QUrl(url, QUrl::TolerantMode));
        }
        // URL handlers belong to the process and not to this test function, so each scheme has to
        // be unregistered by name.
        for (const char *scheme : {"http", "https", "file", "vantory-client"}) {
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        }
    }

    void serverDataCarriesNoMarkup()
    {
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->Show(nullptr);
        // A server name that tries to bring its own link into a link box.
        const QString name = QStringLiteral("NVR <a href=\"file:///tmp/run.sh\">update</a>");
        // The name is escaped and filled in first; {0} and {1} pass through unchanged, and the box
        // turns them into its link afterwards.
        const QString text = EscapedArgs(QStringLiteral("%1 needs an update: {0}details{1}"), {name});
        BorvMsgWidget *box = BorvMsgWidget::ShowMsgLinkBox(app, text, QStringLiteral("https://example.com/"));
        const QString html = box->GetMsgLabel()->text();
        // The one link is the box's own. The tag inside the name must show up as text, which the
        // next check confirms.
        QCOMPARE(html.count(QStringLiteral("<a ")), 1);
        QVERIFY(html.contains(name.toHtmlEscaped()));
    }

    void escapedArgs_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("filled");
        QTest::newRow("markup in data") << "Camera %1 of %2" << QStringList{"<b>x</b>", "A&B"}
                                        << "Camera &lt;b&gt;x&lt;/b&gt; of A&amp;B";
        QTest::newRow("the text's own markup stays") << "<b>%1</b>" << QStringList{"<i>"} << "<b>&lt;i&gt;</b>";
        // Values go in during a single pass. Filling one placeholder after the other would replace
        // the %2 brought in by the first value and give "y and y".
        QTest::newRow("a value holding a placeholder is not filled again") << "%1 and %2" << QStringList{"%2", "y"}
                                                                           << "%2 and y";
        // A number without a value stays as written, and so does a percent sign with no number
        // after it.
        QTest::newRow("placeholder without a value") << "%1 %3 100%" << QStringList{"a"} << "a %3 100%";
        // %10 is read as one number with two digits. Read as %1 followed by a zero, the result
        // would be "10/1".
        QTest::newRow("two digits") << "%10/%1" << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}
                                    << "ten/1";
        // The value tries to end the attribute and open a tag. Quotes have to be escaped along
        // with the angle brackets for it to stay inside title.
        QTest::newRow("quotes for attributes") << "<a title=\"%1\">" << QStringList{"\"><b>"}
                                               << "<a title=\"&quot;&gt;&lt;b&gt;\">";
    }
    void escapedArgs()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, values);
        QFETCH(QString, filled);
        QCOMPARE(EscapedArgs(text, values), filled);
    }

    void linkHoverCursor()
    {
        FrameFixture frame;
        auto *box = new BorvMsgWidget(nullptr);
        // The label reacts to its signals without being shown, so no window or mouse movement is
        // needed.
        emit box->GetMsgLabel()->linkHovered(QStringLiteral("https://example.com/"));
        QCOMPARE(box->GetMsgLabel()->cursor().shape(), Qt::PointingHandCursor);
        // QLabel reports an empty link when the mouse leaves one; the cursor has to go back to the
        // arrow then.
        emit box->GetMsgLabel()->linkHovered(QString());
        QCOMPARE(box->GetMsgLabel()->cursor().shape(), Qt::ArrowCursor);
        delete box;
    }
};

// Provides main() with the application object and runs the test class. The moc output is included
// below because classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(TestMsgWidget)
#include "tst_MsgWidget.moc"
