// Combo box: item tooltips show texts as written, legality (placeholder, invalid indexes and
// values, disabled state) with its tooltip, the painted face text, separators that cannot be
// chosen, retranslation by string id, the revert protocol, the wheel, the condition value and
// the pop-up's offset and under-mouse test, and a pop-up made at its first opening showing what
// one made with the box shows; a box of fixed width lays out as with QComboBox's own hints.

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QListView>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QtTest>

#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvComboBoxDelegate.h"

namespace {

// Entry i gets the text "Item i" and the value i * 10, so Fill(combo, 3) gives the values 0, 10
// and 20. Tests lean on this: a value of 20 means index 2, and 99 matches no entry.
void Fill(BorvComboBox &combo, int count)
{
    for (int i = 0; i < count; ++i) {
        combo.addItem(QStringLiteral("Item %1").arg(i), i * 10);
    }
}

// A box that answers QComboBox's own size hints, which measure every entry.
class ComboWithQtHints : public BorvComboBox
{
public:
    using BorvComboBox::BorvComboBox;
    // The qualified call bypasses virtual dispatch, so the hint comes from QComboBox's own code
    // even where the kit's box answers differently. fixedWidthLaysOutAsQtHints uses this class as
    // its yardstick.
    QSize sizeHint() const override { return QComboBox::sizeHint(); }
    QSize minimumSizeHint() const override { return QComboBox::minimumSizeHint(); }
};

// A box painted as QComboBox paints itself, entry text included, with the face over it.
class ComboPaintedWithQtLabel : public BorvComboBox
{
public:
    using BorvComboBox::BorvComboBox;

protected:
    // The order matters: QComboBox paints the frame, arrow and entry text first, and PaintFace
    // draws over that. Swapped, the base painting would cover the face and the reference picture
    // would prove nothing.
    void paintEvent(QPaintEvent *event) override
    {
        QComboBox::paintEvent(event);
        PaintFace();
    }
};

// The steps of one face-painting case, given the same to both boxes.
void ComboFaceSteps(BorvComboBox &combo, int steps)
{
    // Both entries are added before any step runs, so index 0 is always the short text without an
    // icon and index 1 the long text with the red icon. A step number outside 0 to 8 leaves the
    // box as in step 0.
    QPixmap red(16, 16);
    red.fill(Qt::red);
    combo.addItem(QStringLiteral("Entrance camera"), 1);
    combo.addItem(QIcon(red), QStringLiteral("Parking lot, north gate and the long driveway"), 2);
    switch (steps) {
        case 0:
            break;
        case 1:
            combo.setCurrentIndex(1);
            break;
        case 2:
            combo.SetEmptyText(QStringLiteral("Select a camera"));
            combo.setCurrentIndex(-1);
            break;
        case 3:
            combo.SetDisabledText(QStringLiteral("Not available"));
            combo.setEnabled(false);
            break;
        case 4:
            combo.SetDisplayText(QStringLiteral("Two cameras"));
            break;
        case 5:
            combo.setCurrentIndex(1);
            combo.SetShowIconOnCombinedBtn(false);
            break;
        case 6:
            combo.SetTextAlignment(Qt::AlignRight);
            combo.setCurrentIndex(1);
            break;
        case 7:
            combo.SetHighlight(true);
            break;
        case 8:
            // Unlike step 3, no disabled text is set here, so this case covers a disabled box
            // whose current entry has an icon.
            combo.setEnabled(false);
            combo.setCurrentIndex(1);
            break;
    }
}

// The picture holds size times ratio device pixels, while its device pixel ratio keeps the
// painting in logical units: a box 160 wide at ratio 2 gives a picture 320 pixels wide. The fill
// has to come before the render, because a new QImage starts with undefined pixels that would make
// two equal boxes differ.
QImage ComboFacePicture(BorvComboBox &combo, int width, qreal ratio)
{
    combo.resize(width, combo.sizeHint().height());
    QImage picture(combo.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::white);
    combo.render(&picture);
    return picture;
}

// Counts the events of one type a watched object receives.
class EventCounter : public QObject
{
public:
    // The counter only borrows the int it is given, so that variable has to outlive the filter.
    EventCounter(QEvent::Type type, int *count) : m_type(type), m_count(count) {}

protected:
    // Returning the base class's answer, which is false, lets the event go on to the watched
    // object. Counting therefore doesn't stop the box from painting.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == m_type) {
            ++*m_count;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type m_type;
    int *m_count;
};

}  // namespace

// Qt Test runs initTestCase first and skips the test functions if it fails. A slot whose name ends
// in _data fills the table for the slot of the same name without the suffix, which then runs once
// for each row. The tests build their own boxes and keep no members, so they don't depend on each
// other's order.
class tst_ComboBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }
    void itemToolTipShowsTextAsWritten_data();
    void itemToolTipShowsTextAsWritten();
    void construction();
    void emptySelection_data();
    void emptySelection();
    void invalidIndex_data();
    void invalidIndex();
    void invalidData();
    void addItem();
    void selectByDataAndText();
    void separatorsCannotBeChosen();
    void retranslateItems();
    void revertProtocol();
    void wheelChangesNothing();
    void displayTextLastsUntilChange();
    void indexChangePaintsWithTheNextFrame_data();
    void indexChangePaintsWithTheNextFrame();
    void styleFollowsHighlight();
    void conditionValue();
    void popupOffsetAndUnderMouse();
    void styleChangeBeforeAndAfterHints();
    void faceTextKeptWholeThroughFontChanges_data();
    void faceTextKeptWholeThroughFontChanges();
    void latePopupMatchesEager_data();
    void latePopupMatchesEager();
    void fixedWidthLaysOutAsQtHints_data();
    void fixedWidthLaysOutAsQtHints();
    void faceLooksAsOverQtLabel_data();
    void faceLooksAsOverQtLabel();
};

// QToolTip reads text that looks like markup as rich text, so an unprotected "<b>Lobby</b>" would
// be shown as a bold Lobby without its tags. The entity row covers the opposite slip: "&amp;" must
// not turn into a plain ampersand.
void tst_ComboBox::itemToolTipShowsTextAsWritten_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("plain name") << QStringLiteral("North entrance");
    QTest::newRow("bold markup") << QStringLiteral("<b>Lobby</b>");
    QTest::newRow("image tag") << QStringLiteral("<img src=\"x.png\">Door");
    QTest::newRow("entity") << QStringLiteral("Gate &amp; yard");
}

void tst_ComboBox::itemToolTipShowsTextAsWritten()
{
    QFETCH(QString, text);
    BorvComboBox combo;
    // A first entry puts the tested text at index 1, so making it current below moves the choice
    // away from entry 0.
    combo.addItem(QStringLiteral("first"), 1);
    combo.addItem(text, 2);
    QCOMPARE(combo.itemText(1), text);
    QCOMPARE(ShownToolTip(combo.itemData(1, Qt::ToolTipRole).toString()), text);
    // The box's own tooltip names the current item the same way.
    combo.setCurrentIndex(1);
    QCOMPARE(ShownToolTip(combo.GetToolTip()), text);
}

// Pins what a box has before anyone configures it. The style is 1 here, before any SetHighlight
// call; styleFollowsHighlight covers the values 0, 2 and 3.
void tst_ComboBox::construction()
{
    BorvComboBox combo;
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(combo.GetEmptyText(), QStringLiteral("--"));
    QVERIFY(!combo.HasCustomEmptyText());
    QCOMPARE(combo.minimumSize(), QSize(75, 28));
    QCOMPARE(combo.insertPolicy(), QComboBox::NoInsert);
    QCOMPARE(combo.contextMenuPolicy(), Qt::NoContextMenu);
    QCOMPARE(combo.GetTipWidget()->objectName(), QStringLiteral("TipWidget"));
    QCOMPARE(combo.GetStyle(), 1);
    // The pop-up is made when first needed (not for the font the box is given), with the kit's
    // painter, a frameless window and the box's font.
    QVERIFY(combo.findChildren<QAbstractItemView *>().isEmpty());
    // The check before this searches the children instead of calling view(), because
    // QComboBox::view() makes the pop-up itself when there is none yet. From here on view() may be
    // used freely.
    combo.PreparePopup();
    QCOMPARE(combo.view()->font().pixelSize(), combo.font().pixelSize());
    QVERIFY(combo.font().pixelSize() > 0);
    QVERIFY(qobject_cast<BorvComboBoxDelegate *>(combo.itemDelegate()));
    QVERIFY(combo.view()->parentWidget()->windowFlags().testFlag(Qt::FramelessWindowHint));
    // A painter the box was given stays.
    BorvComboBox own;
    // The painter is a child of the box, which deletes it. It is set before PreparePopup, so the
    // test shows that making the pop-up doesn't replace a painter given earlier.
    auto *painter = new QStyledItemDelegate(&own);
    own.setItemDelegate(painter);
    own.PreparePopup();
    QCOMPARE(own.itemDelegate(), painter);
}

void tst_ComboBox::emptySelection_data()
{
    QTest::addColumn<QString>("emptyText");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("disabledText");
    QTest::addColumn<bool>("legal");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("face");
    // With a placeholder, having no choice is legal and the placeholder serves as both tooltip and
    // face. Without one, an enabled box is illegal and asks for a value, while a disabled box is
    // legal and shows its disabled text, if it has one.
    QTest::newRow("placeholder") << "--" << true << "" << true << "--" << "--";
    QTest::newRow("no placeholder") << "" << true << "" << false << "This field is required." << "";
    QTest::newRow("no placeholder, disabled") << "" << false << "" << true << "" << "";
    QTest::newRow("no placeholder, disabled with text") << "" << false << "No device" << true << "No device"
                                                        << "No device";
}

void tst_ComboBox::emptySelection()
{
    QFETCH(QString, emptyText);
    QFETCH(bool, enabled);
    QFETCH(QString, disabledText);
    QFETCH(bool, legal);
    QFETCH(QString, toolTip);
    QFETCH(QString, face);
    BorvComboBox combo;
    Fill(combo, 3);
    // An entry is chosen first, so that ClearSelection has a real choice to remove.
    combo.setCurrentIndex(1);
    combo.SetEmptyText(emptyText);
    combo.SetDisabledText(disabledText);
    combo.ClearSelection();
    // Enabling or disabling comes last, after the selection is cleared, so legality and tooltip
    // have to follow the enabled state and not just changes of the index.
    combo.setEnabled(enabled);
    QCOMPARE(combo.IsLegal(), legal);
    // The property has to agree with IsLegal(), since anything that looks at the box through its
    // properties, as style sheet selectors do, sees only this value.
    QCOMPARE(combo.property("Legal").toBool(), legal);
    QCOMPARE(combo.GetToolTip(), toolTip);
    QCOMPARE(combo.FaceText(), face);
}

void tst_ComboBox::invalidIndex_data()
{
    QTest::addColumn<bool>("whileDisabled");
    QTest::newRow("legal while disabled") << false;
    QTest::newRow("illegal while disabled") << true;
}

void tst_ComboBox::invalidIndex()
{
    QFETCH(bool, whileDisabled);
    BorvComboBox combo;
    Fill(combo, 4);
    combo.setCurrentIndex(0);
    combo.SetErrorText(QStringLiteral("Choose another stream."));
    // The second argument says whether the entry stays illegal while the box is disabled. With
    // false, the disabled box below counts as legal; with true, it stays illegal.
    combo.SetInvalidIndex(2, whileDisabled);
    combo.setCurrentIndex(2);
    QVERIFY(!combo.IsLegal());
    QCOMPARE(combo.GetToolTip(), QStringLiteral("Choose another stream."));
    combo.setEnabled(false);
    QCOMPARE(combo.IsLegal(), !whileDisabled);
    // Disabling only suspends the verdict: once enabled again, the box is illegal in both rows,
    // although the index hasn't moved.
    combo.setEnabled(true);
    QVERIFY(!combo.IsLegal());
    combo.setCurrentIndex(1);
    QVERIFY(combo.IsLegal());
    // Dropping the custom message brings back the standard one, the same text an empty required
    // box shows. Index 2 is still marked invalid at this point, so choosing it again is enough to
    // see the message.
    combo.ResetErrMsg();
    combo.setCurrentIndex(2);
    QCOMPARE(combo.GetToolTip(), QStringLiteral("This field is required."));
}

void tst_ComboBox::invalidData()
{
    BorvComboBox combo;
    Fill(combo, 3);
    combo.setCurrentIndex(1);
    QVERIFY(combo.IsLegal());
    // The value 10 belongs to index 1, which is already current. No index change follows, so
    // ValidateValue is called to have the standing choice judged against the new rule.
    combo.SetInvalidData(10, false);
    combo.ValidateValue();
    QVERIFY(!combo.IsLegal());
    // Overwriting an entry keeps one entry for the value.
    combo.SetInvalidData(10, true);
    // This tells the two registrations apart. Under the first one, with false, a disabled box
    // would be legal; it is illegal here, so the later true has replaced it.
    combo.setEnabled(false);
    QVERIFY(!combo.IsLegal());
}

void tst_ComboBox::addItem()
{
    BorvComboBox combo;
    // An empty text without an icon argument is dropped and the count stays 0. The overload that
    // takes an icon adds its entry even when both the icon and the text are empty.
    combo.addItem(QString(), 1);
    QCOMPARE(combo.count(), 0);
    combo.addItem(QIcon(), QString(), 1);
    QCOMPARE(combo.count(), 1);
}

void tst_ComboBox::selectByDataAndText()
{
    BorvComboBox combo;
    Fill(combo, 3);
    // The second argument is the index to fall back on when nothing matches. The value 20 is found
    // at index 2, so the fallback 0 goes unused; 99 is not found, so the result is -1 and the box
    // has no choice.
    QCOMPARE(combo.SelectByData(20, 0), 2);
    QCOMPARE(combo.GetCurrentData(), QVariant(20));
    QCOMPARE(combo.SelectByData(99, -1), -1);
    // The box has no current entry after the failed search, so the caller's default comes back
    // instead of an entry's value.
    QCOMPARE(combo.GetCurrentData(QStringLiteral("none")), QVariant(QStringLiteral("none")));
    // The search is case-sensitive: "item 1" doesn't match "Item 1" and gives the fallback 0,
    // while the exact text gives 1.
    QCOMPARE(combo.SelectByText(QStringLiteral("item 1"), 0), 0);
    QCOMPARE(combo.SelectByText(QStringLiteral("Item 1"), 0), 1);
    combo.SetTextByData(QStringLiteral("Renamed"), 10);
    QCOMPARE(combo.itemText(1), QStringLiteral("Renamed"));
    combo.ClearSelection();
    // The result tells whether the default was applied. With no choice it moves the box to 2 and
    // returns true; the second call finds a valid choice and returns false.
    QVERIFY(combo.SelectDefaultIfInvalid(2));
    QCOMPARE(combo.currentIndex(), 2);
    QVERIFY(!combo.SelectDefaultIfInvalid(0));
}

void tst_ComboBox::separatorsCannotBeChosen()
{
    BorvComboBox combo;
    combo.addItem(QStringLiteral("Live"), 1);
    combo.addSeperator();
    combo.addItem(QStringLiteral("Playback"), 2);
    QVERIFY(combo.IsSeparator(1));
    QVERIFY(!combo.IsSeparator(0));
    // The flags are read from the item itself, which works because QComboBox's default model is a
    // QStandardItemModel. A box given another model would fail the cast.
    auto *items = qobject_cast<QStandardItemModel *>(combo.model());
    QVERIFY(items);
    const Qt::ItemFlags flags = items->item(1)->flags();
    QVERIFY(!flags.testFlag(Qt::ItemIsSelectable));
    QVERIFY(!flags.testFlag(Qt::ItemIsEnabled));
    // Neither by value, by text nor by key can the separator become the choice.
    QCOMPARE(combo.SelectByData(QStringLiteral("--"), 0), 0);
    QCOMPARE(combo.SelectByText(QStringLiteral("--"), -1), -1);
    combo.setCurrentIndex(0);
    // Row 1 is the separator, so one press of Down goes from 0 straight to 2, and one press of Up
    // comes back from 2 to 0.
    QTest::keyClick(&combo, Qt::Key_Down);
    QCOMPARE(combo.currentIndex(), 2);
    QTest::keyClick(&combo, Qt::Key_Up);
    QCOMPARE(combo.currentIndex(), 0);
    // Drawn as a line in a lower row of the pop-up.
    combo.PreparePopup();
    // The option takes its font and style from the pop-up's view, as in real drawing. PreparePopup
    // has to run first, since the box gets the kit's painter along with its pop-up.
    QStyleOptionViewItem option;
    option.initFrom(combo.view());
    QCOMPARE(combo.itemDelegate()->sizeHint(option, combo.model()->index(1, 0)).height(), 13);
}

void tst_ComboBox::retranslateItems()
{
    BorvComboBox combo;
    combo.addItem(QStringLiteral("old"), 1);
    // The ids are stored as plain ints under the kit's roles. RetranslateUi looks them up and
    // overwrites the text "old", the tooltip and the secondary text, so an entry that carries ids
    // doesn't keep the text it was added with. The expected words hold only while the English
    // texts are in use.
    combo.setItemData(0, int(StrTable::vtry_common_common_search), COMBO_ROLE_STR_ID);
    combo.setItemData(0, int(StrTable::vtry_common_invalid_format), COMBO_ROLE_SECONDARY_STR_ID);
    combo.RetranslateUi();
    QCOMPARE(combo.itemText(0), QStringLiteral("Search"));
    QCOMPARE(combo.itemData(0, Qt::ToolTipRole).toString(), QStringLiteral("Search"));
    QCOMPARE(combo.itemData(0, COMBO_ROLE_SECONDARY_TEXT).toString(), QStringLiteral("Invalid format."));
}

void tst_ComboBox::revertProtocol()
{
    BorvComboBox empty;
    // Reverting a box without entries must leave it at index -1, and that state counts as both
    // legal and default.
    empty.SetStatus(false);
    empty.Revert();
    QCOMPARE(empty.GetDefaultIndex(), -1);
    QVERIFY(empty.IsLegal());
    QVERIFY(empty.IsDefault());

    BorvComboBox combo;
    Fill(combo, 3);
    // Reset picks index 0 and makes it the reference for IsDirty and IsDefault, so the move to 2
    // that follows makes the box dirty and no longer default.
    combo.Reset();
    QCOMPARE(combo.currentIndex(), 0);
    QVERIFY(combo.IsDefault());
    QVERIFY(!combo.IsDirty());
    combo.setCurrentIndex(2);
    QVERIFY(combo.IsDirty());
    QVERIFY(!combo.IsDefault());
    // Committing moves the reference to the current entry, index 2 with the value 20. The later
    // Revert from 1 therefore returns to 2 and not to the 0 that Reset had set.
    combo.CommitChange();
    QCOMPARE(combo.GetDefaultIndex(), 2);
    QCOMPARE(combo.GetDefaultData(), QVariant(20));
    combo.setCurrentIndex(1);
    combo.Revert();
    QCOMPARE(combo.currentIndex(), 2);
}

void tst_ComboBox::wheelChangesNothing()
{
    QScrollArea area;
    auto *page = new QWidget();
    // The page is far taller than the 200 pixel area, so the scroll bar has room to move. Without
    // that, its value would stay 0 whatever the wheel did and the last check would prove nothing.
    page->setMinimumSize(300, 2000);
    auto *combo = new BorvComboBox(page);
    Fill(*combo, 5);
    combo->setCurrentIndex(2);
    combo->move(10, 10);
    area.setWidget(page);
    area.resize(320, 200);
    area.show();
    // An angle delta of -120 is one notch downwards. A plain QComboBox at index 2 of 5 would go to
    // 3, so the box must ignore the notch for itself and also keep it from the scroll area around
    // it.
    QWheelEvent wheel(QPointF(5, 5), QPointF(combo->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(combo, &wheel);
    QCOMPARE(combo->currentIndex(), 2);
    QCOMPARE(area.verticalScrollBar()->value(), 0);
}

void tst_ComboBox::displayTextLastsUntilChange()
{
    BorvComboBox combo;
    Fill(combo, 2);
    combo.setCurrentIndex(0);
    // The display text replaces the current entry's text on the face without touching the index.
    // The next index change drops it, and the face names the entry again.
    combo.SetDisplayText(QStringLiteral("3 cameras"));
    QCOMPARE(combo.FaceText(), QStringLiteral("3 cameras"));
    combo.setCurrentIndex(1);
    QCOMPARE(combo.FaceText(), QStringLiteral("Item 1"));
}

void tst_ComboBox::indexChangePaintsWithTheNextFrame_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("another item") << 0;
    QTest::newRow("chosen by its data") << 1;
    QTest::newRow("items cleared") << 2;
}

// A change of the current item is painted with the window's next frame, not at once in the
// change's own call: a form that refills its boxes (the layout editor's interval box, on every
// layout shown) painted each box at once, under its window's shadow, 30 ms each time.
void tst_ComboBox::indexChangePaintsWithTheNextFrame()
{
    QFETCH(int, change);
    QWidget window;
    auto *combo = new BorvComboBox(&window);
    Fill(*combo, 3);
    combo->setCurrentIndex(0);
    window.resize(300, 80);
    window.show();
    // The window's first paints have to be over before the counter is installed, or they would be
    // counted as paints caused by the change.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    int paints = 0;
    // Declared after the window and the count, the counter is destroyed before both, and Qt
    // removes a destroyed filter by itself.
    EventCounter counter(QEvent::Paint, &paints);
    combo->installEventFilter(&counter);
    if (change == 0) {
        combo->setCurrentIndex(2);
    } else if (change == 1) {
        QCOMPARE(combo->SelectByData(10, -1), 1);
    } else {
        combo->clear();
        QCOMPARE(combo->currentIndex(), -1);
    }
    // No event loop has run since the change, so any paint counted here would have been made
    // inside the changing call. The next line runs the loop and waits for the scheduled paint,
    // which shows that the change isn't simply lost.
    QCOMPARE(paints, 0);
    QTRY_VERIFY(paints > 0);
}

void tst_ComboBox::styleFollowsHighlight()
{
    BorvComboBox combo;
    combo.addItem(QStringLiteral("plain"), 1);
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    combo.addItem(QIcon(pixmap), QStringLiteral("with icon"), 2);
    combo.setCurrentIndex(0);
    combo.SetHighlight(false);
    QCOMPARE(combo.GetStyle(), 0);
    combo.SetHighlight(true);
    QCOMPARE(combo.GetStyle(), 2);
    combo.setCurrentIndex(1);
    // Highlight is already on, yet it is set again after the choice moves to the entry with an
    // icon; the style is read only after that call. The same highlight gives 2 for an entry
    // without an icon and 3 for one with an icon.
    combo.SetHighlight(true);
    QCOMPARE(combo.GetStyle(), 3);
    QCOMPARE(combo.property("Style").toInt(), 3);
}

void tst_ComboBox::conditionValue()
{
    BorvComboBox combo;
    Fill(combo, 2);
    combo.ClearSelection();
    // Having no choice gives a list with one empty string, not an empty list, so a caller can
    // count on one element in this case too.
    QCOMPARE(combo.GetConditionValue(), QStringList({QString()}));
    combo.setCurrentIndex(1);
    QCOMPARE(combo.GetConditionValue(), QStringList({QStringLiteral("Item 1")}));
    // A secondary text takes precedence over the entry's visible text: the same entry first
    // answers "Item 1" and then "motion".
    combo.setItemData(1, QStringLiteral("motion"), COMBO_ROLE_SECONDARY_TEXT);
    QCOMPARE(combo.GetConditionValue(), QStringList({QStringLiteral("motion")}));
}

void tst_ComboBox::popupOffsetAndUnderMouse()
{
    QWidget window;
    window.setGeometry(100, 100, 400, 600);
    auto *combo = new BorvComboBox(&window);
    Fill(*combo, 4);
    combo->setGeometry(20, 20, 200, 28);
    combo->setCurrentIndex(0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    combo->showPopup();
    QWidget *popup = combo->view()->parentWidget();
    QTRY_VERIFY(popup->isVisible());
    // The rectangle is in global coordinates, the kind IsUnderMouse takes. It is kept so that the
    // same point can be tried again after the pop-up is hidden, when the answer must be false.
    const QRect list(combo->view()->mapToGlobal(QPoint(0, 0)), combo->view()->size());
    QVERIFY(combo->IsUnderMouse(list.center()));
    QVERIFY(!combo->IsUnderMouse(list.bottomRight() + QPoint(50, 50)));
    // Qt opens the pop-up above the box when there is too little room below. The offset points
    // away from the box, so its expected sign depends on the side.
    const bool below = popup->geometry().top() >= combo->mapToGlobal(QPoint(0, 0)).y();
    // Position and side are read while the pop-up is open. The base class opening below then gives
    // the position without the offset: if it puts a pop-up under the box at y 148, the kit's must
    // have been at 151.
    const QPoint moved = popup->pos();
    combo->hidePopup();
    QVERIFY(!combo->IsUnderMouse(list.center()));

    // The same opening without the offset, through the base class.
    combo->QComboBox::showPopup();
    QTRY_VERIFY(popup->isVisible());
    const QPoint unmoved = popup->pos();
    combo->QComboBox::hidePopup();
    QCOMPARE(moved - unmoved, QPoint(0, below ? 3 : -3));
}

void tst_ComboBox::faceTextKeptWholeThroughFontChanges_data()
{
    QTest::addColumn<bool>("fixed");
    QTest::newRow("fixed width") << true;
    QTest::newRow("minimum width") << false;
}

void tst_ComboBox::faceTextKeptWholeThroughFontChanges()
{
    // A form sets the width when it makes the box; the window's style sheet brings its font
    // later, when the box is polished: the face still shows the text whole.
    QFETCH(bool, fixed);
    const QString text = QStringLiteral("(Same with camera setting)");
    QWidget window;
    auto *combo = new BorvComboBox(&window);
    combo->addItem(text, 6);
    combo->setCurrentIndex(0);
    // The 80 is the least width to keep, and the last argument chooses between fixing the width
    // and only raising the minimum. A text that needs less than 80 still leaves the box 80 wide.
    combo->KeepFaceTextWhole(text, 80, fixed);
    const int before = combo->WidthForFaceText(text);
    QCOMPARE(fixed ? combo->width() : combo->minimumWidth(), qMax(80, before));
    // The sheet sits on the window and reaches the box through inheritance, so the box itself gets
    // no direct call that could prompt a new measurement.
    window.setStyleSheet(QStringLiteral("QComboBox { font-size: 24px; }"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const int needed = combo->WidthForFaceText(text);
    QVERIFY(needed > before);
    // Laid out, the box is never narrower than its minimum width.
    const int kept = fixed ? combo->width() : combo->minimumWidth();
    QVERIFY2(kept >= needed, qPrintable(QStringLiteral("%1 < %2").arg(kept).arg(needed)));
    QCOMPARE(combo->ShownFaceText(), text);
    // A fixed width means equal minimum and maximum. After the font grows both have to move
    // together, or the box would no longer be fixed.
    if (fixed)
        QCOMPARE(combo->maximumWidth(), combo->minimumWidth());
    // Never narrower than the least width asked for.
    QVERIFY(combo->minimumWidth() >= 80);
}

void tst_ComboBox::styleChangeBeforeAndAfterHints()
{
    // A style sheet given after a layout asked the size: the hint follows it.
    const QString padded = QStringLiteral("QComboBox { padding: 4px 60px 4px 60px; font-size: 30px; }");
    QWidget window;
    auto *asked = new BorvComboBox(&window);
    Fill(*asked, 3);
    // Polishing applies the style before the hints are read, so the "before" sizes are those of a
    // finished box and the later growth comes from the new sheet alone.
    asked->ensurePolished();
    const QSize before = asked->sizeHint();
    const QSize beforeMinimum = asked->minimumSizeHint();
    asked->setStyleSheet(padded);
    asked->ensurePolished();
    QVERIFY(asked->sizeHint().width() > before.width());
    QVERIFY(asked->minimumSizeHint().width() > beforeMinimum.width());
    // A box styled before anything asked: no pop-up made for the style or the font, and the same
    // hints once asked.
    auto *fresh = new BorvComboBox(&window);
    // This box has the same entries and sheet as the first, but was never asked for a size before
    // the sheet came. Equal hints show that an early question leaves no stale size behind.
    Fill(*fresh, 3);
    fresh->setStyleSheet(padded);
    fresh->ensurePolished();
    QVERIFY(fresh->findChildren<QAbstractItemView *>().isEmpty());
    QCOMPARE(fresh->sizeHint(), asked->sizeHint());
    QCOMPARE(fresh->minimumSizeHint(), asked->minimumSizeHint());
    // Opened, its pop-up has the font and painter of one made before the style came.
    auto *eager = new BorvComboBox(&window);
    // Here the order is reversed: the pop-up exists before the entries and the sheet arrive, so it
    // gets both as later changes. The late pop-up must end up with the same font.
    eager->PreparePopup();
    Fill(*eager, 3);
    eager->setStyleSheet(padded);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (BorvComboBox *box : {eager, fresh}) {
        box->showPopup();
        QTRY_VERIFY(box->view()->isVisible());
        box->hidePopup();
    }
    QCOMPARE(fresh->view()->font(), eager->view()->font());
    QCOMPARE(fresh->view()->parentWidget()->font(), eager->view()->parentWidget()->font());
    QVERIFY(qobject_cast<BorvComboBoxDelegate *>(fresh->itemDelegate()));
    QCOMPARE(fresh->sizeHint(), eager->sizeHint());
}

void tst_ComboBox::latePopupMatchesEager_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("withSeparator");
    QTest::addColumn<int>("disabledRow");
    QTest::newRow("plain, second current") << 1 << false << -1;
    QTest::newRow("separator, row after it current") << 3 << true << -1;
    QTest::newRow("a disabled row, nothing current") << -1 << false << 0;
    QTest::newRow("separator and disabled row") << 4 << true << 1;
}

void tst_ComboBox::latePopupMatchesEager()
{
    QFETCH(int, current);
    QFETCH(bool, withSeparator);
    QFETCH(int, disabledRow);
    QWidget window;
    auto *late = new BorvComboBox(&window);
    auto *eager = new BorvComboBox(&window);
    // The two boxes differ in this one step. The eager pop-up sees the entries, the separator, the
    // disabled row and the choice arrive one by one, while the late one finds them all in place at
    // its first opening.
    eager->PreparePopup();
    late->move(0, 0);
    eager->move(0, 100);
    for (BorvComboBox *box : {late, eager}) {
        Fill(*box, 3);
        if (withSeparator) {
            box->addSeperator();
            box->addItem(QStringLiteral("After the line"), 99);
        }
        // A disabledRow of -1 means that no row is disabled.
        if (disabledRow >= 0) {
            qobject_cast<QStandardItemModel *>(box->model())->item(disabledRow)->setEnabled(false);
        }
        box->setCurrentIndex(current);
    }
    // If anything above had already made the late box's pop-up, the test would compare two eager
    // boxes and pass without proving its point.
    QVERIFY(late->findChildren<QAbstractItemView *>().isEmpty());
    window.resize(300, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList looks[2];
    int rows[2] = {-1, -1};
    int index = 0;
    for (BorvComboBox *box : {late, eager}) {
        box->showPopup();
        QTRY_VERIFY(box->view()->isVisible());
        const QAbstractItemModel *model = box->view()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex item = model->index(row, box->modelColumn());
            // One string per row joins text, flags, hidden state and height, so a single list
            // comparison covers every row, and a mismatch prints the first row that differs.
            looks[index] << QStringLiteral("%1|%2|%3|%4")
                                .arg(item.data().toString())
                                .arg(int(model->flags(item)))
                                .arg(qobject_cast<QListView *>(box->view())->isRowHidden(row))
                                .arg(box->view()->visualRect(item).height());
        }
        // The view's current row is read while the pop-up is still open, because that is the row a
        // user sees marked on opening.
        rows[index] = box->view()->currentIndex().row();
        box->hidePopup();
        ++index;
    }
    QCOMPARE(looks[0], looks[1]);
    QCOMPARE(rows[0], rows[1]);
    QCOMPARE(late->currentIndex(), current);
    QCOMPARE(late->view()->font(), eager->view()->font());
    QCOMPARE(late->view()->textElideMode(), eager->view()->textElideMode());
    QCOMPARE(late->itemDelegate()->metaObject()->className(), eager->itemDelegate()->metaObject()->className());
    QCOMPARE(late->view()->parentWidget()->windowFlags(), eager->view()->parentWidget()->windowFlags());
}

void tst_ComboBox::fixedWidthLaysOutAsQtHints_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("width");  // 0: not fixed
    QTest::addColumn<bool>("icon");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<int>("fontPixels");
    const QStringList shortEntries{QStringLiteral("On"), QStringLiteral("Off")};
    const QStringList longEntry{QStringLiteral("A"),
                                QStringLiteral("An entry far wider than the box it sits in")};
    QTest::newRow("short entries") << shortEntries << 120 << false << false << 12;
    QTest::newRow("entry wider than the box") << longEntry << 80 << false << false << 12;
    QTest::newRow("no entries") << QStringList() << 52 << false << false << 12;
    // The icon goes on entry 1, so rows with an icon need a list of at least two entries. The icon
    // is 40 pixels tall, more than a 12 pixel text line, so it drives the height of the box.
    QTest::newRow("an entry with a tall icon") << longEntry << 120 << true << false << 12;
    QTest::newRow("editable") << longEntry << 140 << false << true << 12;
    QTest::newRow("large font") << longEntry << 100 << false << false << 24;
    QTest::newRow("width not fixed") << longEntry << 0 << false << false << 12;
    QTest::newRow("width not fixed, icon") << longEntry << 0 << true << false << 12;
}

void tst_ComboBox::fixedWidthLaysOutAsQtHints()
{
    QFETCH(QStringList, entries);
    QFETCH(int, width);
    QFETCH(bool, icon);
    QFETCH(bool, editable);
    QFETCH(int, fontPixels);
    // Each box has its own window and layout, so the layouts' totals can be compared directly.
    // Index 0 is the kit's box and index 1 the one with QComboBox's hints.
    QWidget windows[2];
    BorvComboBox *boxes[2] = {new BorvComboBox(&windows[0]), new ComboWithQtHints(&windows[1])};
    QPixmap tall(16, 40);
    tall.fill(Qt::red);
    for (int i = 0; i < 2; ++i) {
        BorvComboBox *box = boxes[i];
        for (const QString &entry : entries) {
            box->addItem(entry, entry);
        }
        if (icon) {
            box->setIconSize(QSize(16, 40));
            box->setItemIcon(1, QIcon(tall));
        }
        box->setEditable(editable);
        QFont font = box->font();
        font.setPixelSize(fontPixels);
        box->setFont(font);
        if (width > 0) {
            box->setFixedWidth(width);
        }
        auto *row = new QHBoxLayout(&windows[i]);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(box);
        // The stretch takes the spare width of the 300 pixel window, so the final geometry shows
        // the width the box's hint asked for and not that of a stretched box.
        row->addStretch(1);
        // Window and box are polished before the layout is activated, so the hints are measured
        // with the final style and font.
        windows[i].ensurePolished();
        box->ensurePolished();
        row->activate();
    }
    QCOMPARE(boxes[0]->sizeHint().height(), boxes[1]->sizeHint().height());
    QCOMPARE(boxes[0]->minimumSizeHint().height(), boxes[1]->minimumSizeHint().height());
    if (width == 0) {
        QCOMPARE(boxes[0]->sizeHint(), boxes[1]->sizeHint());
    } else {
        // With a fixed width the kit's hint names that width and isn't compared with QComboBox's,
        // which follows the longest entry. For the 80 pixel row QComboBox's hint is wider, but the
        // layout limits both boxes to 80, so the layout sizes compared next must still agree.
        QCOMPARE(boxes[0]->sizeHint().width(), width);
    }
    QCOMPARE(windows[0].layout()->sizeHint(), windows[1].layout()->sizeHint());
    QCOMPARE(windows[0].layout()->minimumSize(), windows[1].layout()->minimumSize());
    for (QWidget &window : windows) {
        window.resize(300, 80);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    QCOMPARE(boxes[0]->geometry(), boxes[1]->geometry());
}

// A box without a line edit leaves its entry's text to the face: it shows what the face painted
// over QComboBox's whole painting shows, pixel for pixel, at both scales.
void tst_ComboBox::faceLooksAsOverQtLabel_data()
{
    // The number selects the case in ComboFaceSteps, so the two lists have to be kept in step when
    // a case is added or renumbered.
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("width");
    struct Case
    {
        const char *name;
        int steps;
        int width;
    };
    // Width decides whether the text fits: step 1 runs at 140, where the long entry is cut with an
    // ellipsis, and at 420, where it has ample room. The last case squeezes even the short entry
    // into 40 pixels.
    const Case cases[] = {
        {"first entry", 0, 160},
        {"entry with icon, elided", 1, 140},
        {"entry with icon, wide box", 1, 420},
        {"no entry, empty text", 2, 160},
        {"disabled text", 3, 160},
        {"display text", 4, 160},
        {"icon not shown", 5, 140},
        {"right aligned, elided", 6, 150},
        {"highlighted", 7, 160},
        {"disabled entry with icon", 8, 200},
        {"narrow box", 0, 40},
    };
    for (const Case &c : cases) {
        QTest::newRow(c.name) << c.steps << c.width;
    }
}

void tst_ComboBox::faceLooksAsOverQtLabel()
{
    QFETCH(int, steps);
    QFETCH(int, width);
    for (const qreal ratio : {1.0, 2.0}) {
        // Both boxes are made anew for each ratio, so nothing kept from painting at ratio 1 can
        // affect the picture at ratio 2.
        BorvComboBox kit;
        ComboPaintedWithQtLabel reference;
        ComboFaceSteps(kit, steps);
        ComboFaceSteps(reference, steps);
        const QImage shown = ComboFacePicture(kit, width, ratio);
        const QImage expected = ComboFacePicture(reference, width, ratio);
        // Equal sizes have to be established first, because the loops run over the bounds of one
        // picture and read the same coordinates in the other.
        QCOMPARE(shown.size(), expected.size());
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                // The whole colour value is compared without tolerance, so a text shifted by a
                // fraction of a pixel or smoothed differently counts as a difference.
                differing += shown.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
            }
        }
        QVERIFY2(differing == 0,
                 qPrintable(QStringLiteral("%1 pixels differ at ratio %2").arg(differing).arg(ratio)));
    }
}

// The macro supplies main() with a QApplication, which widgets need. The moc output is included
// after it because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_ComboBox)
#include "tst_ComboBox.moc"
