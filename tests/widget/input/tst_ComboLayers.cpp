// Cascading combo boxes over a tree model (refill below a choice, layers without children
// disabled, inserted rows keeping choices, model replaced, the revert calls and the condition of
// the deepest choice) and the widget combo with its pop-up of real widgets (lookups in entry
// order, presses on entries and separators, close-on-click, elided text, failures logged).

#include <QCheckBox>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvMultiLayerComboBoxes.h"
#include "widget/input/BorvWidgetCombo.h"
#include "widget/menu/BorvWidgetMenu.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {

// Stores the data under Qt::UserRole only when it is valid, so an item built without data answers
// that role with an invalid QVariant. The rows and tests about items without data depend on that
// difference, which a stored 0 or empty string would blur.
QStandardItem *Item(const QString &text, const QVariant &data = QVariant())
{
    auto *item = new QStandardItem(text);
    if (data.isValid()) {
        item->setData(data, Qt::UserRole);
    }
    return item;
}

// Device types with their sub-types: Camera (Fixed, PTZ (Dome, Bullet)), I/O module (none),
// Speaker (Ceiling).
QStandardItemModel *DeviceModel(QObject *parent)
{
    // The model belongs to the given parent, which in these tests is the combo set itself, so both
    // go away together. The items belong to the model, or to their parent item, once appended.
    auto *model = new QStandardItemModel(parent);
    // Each value extends its parent's digits (1, then 12, then 121) and none occurs twice, so a
    // value read from the wrong layer cannot pass for the right one.
    QStandardItem *camera = Item(QStringLiteral("Camera"), 1);
    camera->appendRow(Item(QStringLiteral("Fixed"), 11));
    QStandardItem *ptz = Item(QStringLiteral("PTZ"), 12);
    ptz->appendRow(Item(QStringLiteral("Dome"), 121));
    ptz->appendRow(Item(QStringLiteral("Bullet"), 122));
    camera->appendRow(ptz);
    model->appendRow(camera);
    model->appendRow(Item(QStringLiteral("I/O module"), 2));
    // Speaker carries no data while its child carries 31: the condition must then come from the
    // child although the layer above it has nothing to give.
    QStandardItem *speaker = Item(QStringLiteral("Speaker"));
    speaker->appendRow(Item(QStringLiteral("Ceiling"), 31));
    model->appendRow(speaker);
    return model;
}

// Reads the layers from the top as one list, writing "-" for a disabled layer, so that a single
// comparison covers both the choices and the enabled state.
QStringList Texts(BorvMultiLayerComboBoxes &combos)
{
    QStringList texts;
    // The declaration in the loop condition ends the walk at the first null box, so the count of
    // layers is not needed here. This rests on GetComboBox returning null just past the last
    // layer, which noConditionWithoutData checks.
    for (int i = 0; BorvComboBox *combo = combos.GetComboBox(i); ++i) {
        texts.append(combo->isEnabled() ? combo->currentText() : QStringLiteral("-"));
    }
    return texts;
}

}  // namespace

class tst_ComboLayers : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs no test function when this one fails, so the tests below can take the kit's
    // environment as set up.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    // The condition holds the text of the deepest choice, not its data: with Camera and Fixed
    // chosen it is "Fixed", although Fixed carries 11.
    void cascade_data()
    {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("middle");  // -1: leave the middle layer as refilled
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("condition");
        QTest::newRow("first items all the way down")
            << 0 << -1 << QStringList{"Camera", "Fixed", "-"} << QStringList{"Fixed"};
        // Picking index 1 in the middle layer chooses PTZ, and the refill below it takes PTZ's
        // first child, Dome.
        QTest::newRow("middle item with children")
            << 0 << 1 << QStringList{"Camera", "PTZ", "Dome"} << QStringList{"Dome"};
        // With nothing below I/O module both lower layers are disabled, so the top choice is
        // itself the deepest one.
        QTest::newRow("top item without children")
            << 1 << -1 << QStringList{"I/O module", "-", "-"} << QStringList{"I/O module"};
        QTest::newRow("top item without data, its child with data")
            << 2 << -1 << QStringList{"Speaker", "Ceiling", "-"} << QStringList{"Ceiling"};
    }
    void cascade()
    {
        QFETCH(int, top);
        QFETCH(int, middle);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, condition);
        BorvMultiLayerComboBoxes combos(3);
        QStandardItemModel *model = DeviceModel(&combos);
        combos.SetModel(model);
        // The top layer is set before the middle one: a change at the top refills the layers below
        // and would drop a middle choice made earlier.
        combos.GetComboBox(0)->setCurrentIndex(top);
        if (middle >= 0) {
            combos.GetComboBox(1)->setCurrentIndex(middle);
        }
        QCOMPARE(Texts(combos), texts);
        QCOMPARE(combos.GetConditionValue(), condition);
        // Texts shows "-" for a disabled layer whatever it holds, so this loop checks separately
        // that such a layer has no current item left.
        for (int i = 1; i < 3; ++i) {
            if (!combos.GetComboBox(i)->isEnabled()) {
                QCOMPARE(combos.GetComboBox(i)->currentIndex(), -1);
            }
        }
    }

    void noConditionWithoutData()
    {
        // Declared before the combos and so destroyed after them: the combos do not outlive the
        // model they show.
        QStandardItemModel model;
        model.appendRow(Item(QStringLiteral("Plain")));
        BorvMultiLayerComboBoxes combos(2);
        combos.SetModel(&model);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(Texts(combos), (QStringList{"Plain", "-"}));
        QCOMPARE(combos.GetConditionValue(), QStringList());
        // Indexes on either side of the valid range 0 to 1 give null, and the data of a layer that
        // does not exist is an invalid QVariant.
        QCOMPARE(combos.GetComboBox(-1), nullptr);
        QCOMPARE(combos.GetComboBox(2), nullptr);
        QVERIFY(!combos.GetComboBoxData(5).isValid());
    }

    // Layer 0 on top, every further layer below it.
    void layersStacked()
    {
        BorvMultiLayerComboBoxes combos(2);
        QStandardItemModel *model = DeviceModel(&combos);
        combos.SetModel(model);
        combos.show();
        QVERIFY(QTest::qWaitForWindowExposed(&combos));
        // QRect::bottom() is the last row of pixels inside the box, so a box directly below starts
        // at bottom() + 1; any spacing between the two passes as well.
        QVERIFY(combos.GetComboBox(1)->y() >= combos.GetComboBox(0)->geometry().bottom());
    }

    void oneLayer()
    {
        BorvMultiLayerComboBoxes combos(1);
        QStandardItemModel *model = DeviceModel(&combos);
        combos.SetModel(model);
        // The three top rows are listed alone, without their children, and the first one is
        // current at once: Camera with the data 1.
        QCOMPARE(combos.GetComboBox(0)->count(), 3);
        QCOMPARE(combos.GetComboBoxData(0).toInt(), 1);
    }

    void insertedRowsKeepChoices()
    {
        BorvMultiLayerComboBoxes combos(3);
        QStandardItemModel *model = DeviceModel(&combos);
        combos.SetModel(model);
        // PTZ has to be chosen first, since Bullet is in the lowest layer only after that refill.
        combos.GetComboBox(1)->setCurrentIndex(1);
        combos.GetComboBox(2)->setCurrentIndex(1);
        QCOMPARE(Texts(combos), (QStringList{"Camera", "PTZ", "Bullet"}));
        // The first row goes under PTZ, the parent of the lowest layer, and the second goes to the
        // top layer. Both layers grow while shown: the lowest has three entries afterwards, and
        // Bullet is still chosen.
        model->item(0)->child(1)->appendRow(Item(QStringLiteral("Fisheye"), 123));
        model->appendRow(Item(QStringLiteral("Door"), 4));
        QCOMPARE(Texts(combos), (QStringList{"Camera", "PTZ", "Bullet"}));
        QCOMPARE(combos.GetComboBox(2)->count(), 3);
        // An empty lower layer takes its first item when its parent gets children.
        combos.GetComboBox(0)->setCurrentIndex(1);
        QCOMPARE(Texts(combos), (QStringList{"I/O module", "-", "-"}));
        model->item(1)->appendRow(Item(QStringLiteral("Relay"), 21));
        QCOMPARE(Texts(combos), (QStringList{"I/O module", "Relay", "-"}));
    }

    void newModelDropsOldOne()
    {
        BorvMultiLayerComboBoxes combos(2);
        QStandardItemModel *first = DeviceModel(&combos);
        combos.SetModel(first);
        // Row 1 is chosen in the old model while the new one has a single row, so the choice after
        // the change must come from the new model's first row.
        combos.GetComboBox(0)->setCurrentIndex(1);
        QStandardItemModel second;
        QStandardItem *door = Item(QStringLiteral("Door"), 4);
        door->appendRow(Item(QStringLiteral("Reader"), 41));
        second.appendRow(door);
        combos.SetModel(&second);
        QCOMPARE(Texts(combos), (QStringList{"Door", "Reader"}));
        // The old model is still alive here and still emits its signals. A connection left over
        // from it would add Thermal to the lower layer, which the count of 1 rules out.
        first->item(0)->appendRow(Item(QStringLiteral("Thermal"), 13));
        QCOMPARE(Texts(combos), (QStringList{"Door", "Reader"}));
        QCOMPARE(combos.GetComboBox(1)->count(), 1);
    }

    void revertThroughTheLayers()
    {
        BorvMultiLayerComboBoxes combos(3);
        QStandardItemModel *model = DeviceModel(&combos);
        combos.SetModel(model);
        combos.GetComboBox(1)->setCurrentIndex(1);
        combos.CommitChange();
        QVERIFY(!combos.IsDirty());
        // The commit makes Camera, PTZ, Dome the clean state, but not the default one, since the
        // middle layer is not on its first item.
        QVERIFY(!combos.IsDefault());
        // Choosing Speaker refills both lower layers, so the revert has to bring back Camera's
        // children before PTZ can be chosen among them.
        combos.GetComboBox(0)->setCurrentIndex(2);
        QVERIFY(combos.IsDirty());
        combos.Revert();
        QCOMPARE(Texts(combos), (QStringList{"Camera", "PTZ", "Dome"}));
        QVERIFY(!combos.IsDirty());
        // Unlike the revert, a reset ignores the committed state and takes the first items, so the
        // middle layer ends on Fixed and not on PTZ.
        combos.Reset();
        QCOMPARE(Texts(combos), (QStringList{"Camera", "Fixed", "-"}));
    }

    void widgetComboEntries()
    {
        JournalCapture journal;
        BorvWidgetCombo combo;
        combo.resize(200, 28);
        combo.show();
        // A hidden widget gets its resize event when it is shown, so the combo has to be on screen
        // for the resize below to act at once.
        QVERIFY(QTest::qWaitForWindowExposed(&combo));
        QSignalSpy changed(&combo, &BorvWidgetCombo::SigSelectionChanged);
        // No entries: an empty text; a resize tries entry 0 and logs.
        QCOMPARE(combo.text(), QString());
        combo.resize(210, 28);
        QTRY_VERIFY(journal.Contains(QStringLiteral("Get text with index [0] failed")));
        // The returned index is the position among all entries, separators included: Auto 0, the
        // separator 1, Manual 2, Flicker 3, the second Manual 4.
        QCOMPARE(combo.AddWidget(WIDGET_ACTION_BUTTON, QStringLiteral("Auto"), 0), 0);
        QCOMPARE(combo.text(), QStringLiteral("Auto"));
        QCOMPARE(combo.AddSeparator(), 1);
        QCOMPARE(combo.AddWidget(WIDGET_ACTION_BUTTON, QStringLiteral("Manual"), 1), 2);
        QCOMPARE(combo.AddWidget(WIDGET_ACTION_CHECK_BOX, QStringLiteral("Flicker"), 2, false), 3);
        QCOMPARE(combo.AddWidget(WIDGET_ACTION_BUTTON, QStringLiteral("Manual"), 3), 4);
        // A type that has no widget adds no entry and returns -1, with the type and the text in
        // the log.
        QCOMPARE(combo.AddWidget(WIDGET_ACTION_TYPE(7), QStringLiteral("Odd"), 9), -1);
        QTRY_VERIFY(journal.Contains(
            QStringLiteral("Unhandled action type [7] with text [Odd], adding widget abort")));
        // The first entry put its text on the combo without a signal, and choosing the index that
        // is already current emits none either.
        QCOMPARE(changed.count(), 0);
        combo.SetCurrentIndex(0);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(combo.GetText(3), QStringLiteral("Flicker"));
        QCOMPARE(combo.GetData(2).toInt(), 1);
        // A separator takes up an index but has no data.
        QVERIFY(!combo.GetData(1).isValid());
    }

    // The entries are Auto at 0, a separator at 1, twelve times Manual at 2 to 13 and the check
    // box at 14. The fallback 5 is itself a Manual entry, so a result of 2 shows a real match and
    // a result of 5 shows the fallback.
    void widgetComboLookups_data()
    {
        QTest::addColumn<bool>("byText");
        QTest::addColumn<QVariant>("key");
        QTest::addColumn<int>("expected");
        QTest::newRow("text: the first of two equal entries")
            << true << QVariant(QStringLiteral("Manual")) << 2;
        QTest::newRow("text of a check box falls back") << true << QVariant(QStringLiteral("Flicker")) << 5;
        QTest::newRow("text not there falls back") << true << QVariant(QStringLiteral("Night")) << 5;
        QTest::newRow("data: the first of two equal values") << false << QVariant(7) << 2;
        QTest::newRow("data of a check box falls back") << false << QVariant(8) << 5;
        QTest::newRow("data of the first entry") << false << QVariant(6) << 0;
    }
    void widgetComboLookups()
    {
        QFETCH(bool, byText);
        QFETCH(QVariant, key);
        QFETCH(int, expected);
        BorvWidgetCombo combo;
        combo.resize(200, 28);
        combo.AddWidget(WIDGET_ACTION_BUTTON, QStringLiteral("Auto"), 6);
        combo.AddSeparator();
        // Many entries, so that the hash order differs from the entry order.
        for (int i = 0; i < 12; ++i) {
            combo.AddWidget(WIDGET_ACTION_BUTTON, QStringLiteral("Manual"), 7);
        }
        combo.AddWidget(WIDGET_ACTION_CHECK_BOX, QStringLiteral("Flicker"), 8);
        const int found = byText ? combo.SelectByText(key.toString(), 5) : combo.SelectByData(key, 5);
        QCOMPARE(found, expected);
        // The fallback is not just returned but also becomes the current entry, as a found entry
        // does.
        QCOMPARE(combo.GetCurrentIndex(), expected);

        // With TEXT_UPDATE_NONE the lookups hand back the fallback 3 although entry 0 matches, and
        // neither the current index nor the owner's text changes.
        BorvWidgetCombo fixed(nullptr, TEXT_UPDATE_NONE);
        fixed.AddWidget(WIDGET_ACTION_BUTTON, QStringLiteral("Manual"), 7);
        fixed.setText(QStringLiteral("Owner's text"));
        QCOMPARE(byText ? fixed.SelectByText(QStringLiteral("Manual"), 3) : fixed.SelectByData(7, 3), 3);
        QCOMPARE(fixed.GetCurrentIndex(), 0);
        QCOMPARE(fixed.text(), QStringLiteral("Owner's text"));
    }

    void widgetComboElides()
    {
        BorvWidgetCombo combo;
        combo.resize(120, 28);
        combo.AddWidget(WIDGET_ACTION_BUTTON, QStringLiteral("Short"), 0);
        // A text that fits needs no tooltip; the cut text below gets its full wording there.
        QCOMPARE(combo.toolTip(), QString());
        const QString longText = QStringLiteral("Synchronise with the recording server every hour");
        combo.AddWidget(WIDGET_ACTION_BUTTON, longText, 1);
        combo.SetCurrentIndex(1);
        QVERIFY(combo.text().endsWith(QChar(0x2026)));
        // The cut text, its ellipsis included, must fit into 94 of the combo's 120 pixels.
        QVERIFY(combo.fontMetrics().horizontalAdvance(combo.text()) <= 120 - 26);
        QCOMPARE(combo.toolTip(), longText);
        // Clearing also takes the current index back from 1 to 0 and starts the numbering again,
        // so the next entry is number 0 and shows its text.
        combo.Clear();
        QCOMPARE(combo.GetCurrentIndex(), 0);
        QCOMPARE(combo.AddWidget(WIDGET_ACTION_BUTTON, QStringLiteral("Again"), 0), 0);
        QCOMPARE(combo.text(), QStringLiteral("Again"));
    }

    void widgetMenuPresses()
    {
        FakeMainDialog dialog({QRect(0, 0, 900, 660)}, 0);
        dialog.resize(900, 700);
        dialog.InstallEventHook();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *combo = new BorvWidgetCombo(&dialog);
        combo->setGeometry(50, 50, 220, 28);
        combo->AddWidget(WIDGET_ACTION_BUTTON, QStringLiteral("Auto"), 0);
        const int separator = combo->AddSeparator();
        // The last argument decides whether a press on the entry closes the pop-up: this one
        // leaves it open, the next one closes it.
        const int stays = combo->AddWidget(WIDGET_ACTION_BUTTON, QStringLiteral("Preview"), 1, false);
        const int closes = combo->AddWidget(WIDGET_ACTION_BUTTON, QStringLiteral("Manual"), 2, true);
        combo->show();
        BorvWidgetMenu *menu = combo->GetMenu();
        QSignalSpy clicked(menu, &BorvWidgetMenu::SigWidgetClicked);
        QSignalSpy changed(combo, &BorvWidgetCombo::SigSelectionChanged);
        // Checking the combo opens the pop-up at the combo's own width, and closing the pop-up
        // unchecks the combo again.
        combo->setChecked(true);
        QVERIFY(menu->isVisible());
        QCOMPARE(menu->width(), 220);
        // The separator is looked up by its object name inside the menu's content, the other
        // entries through the combo's index.
        auto press = [&](int index) {
            QWidget *target =
                index == separator
                    ? menu->GetContentWidget()->findChild<QWidget *>(QStringLiteral("Separator"))
                    : combo->GetWidget(index);
            QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier,
                              QPoint(target->width() / 2, target->height() / 2));
        };
        // A press on the separator is reported as a click with its index, but it neither selects
        // anything nor closes the menu.
        press(separator);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.last().at(0).toInt(), separator);
        QVERIFY(menu->isVisible());
        QCOMPARE(combo->GetCurrentIndex(), 0);
        press(stays);
        QCOMPARE(combo->GetCurrentIndex(), stays);
        QVERIFY(menu->isVisible());
        press(closes);
        QCOMPARE(combo->GetCurrentIndex(), closes);
        QVERIFY(menu->isHidden());
        QVERIFY(!combo->isChecked());
        // One change for each of the two entries pressed; the separator added none.
        QCOMPARE(changed.count(), 2);
        // A press elsewhere closes silently.
        combo->setChecked(true);
        const int before = clicked.count();
        // The point lies outside the combo, which ends at 270 by 78, so the press reaches the
        // dialog itself.
        QTest::mouseClick(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(600, 600));
        QVERIFY(menu->isHidden());
        QCOMPARE(clicked.count(), before);
    }
};

QTEST_MAIN(tst_ComboLayers)
#include "tst_ComboLayers.moc"
