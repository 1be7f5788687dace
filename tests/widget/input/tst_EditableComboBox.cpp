// Editable combo box: the default mode undoes a text that names no item, free-text mode keeps
// any text and reverts to the committed text, and the editor's check and the box's rules merge
// into one legality and tooltip; a box styled before it first shows makes no pop-up and places
// its editor as one whose pop-up was made first.

#include <QAbstractItemView>
#include <QVBoxLayout>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/input/BorvEditableComboBox.h"
#include "widget/input/BorvLineEdit.h"

namespace {

void SendFocusOut(QWidget *widget)
{
    QFocusEvent event(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(widget, &event);
}

// An editable box with the servers of a time-sync field and a host-name editor.
struct Fixture
{
    Fixture()
    {
        combo.setEditable(true);
        editor = new BorvLineEdit(nullptr, VTYPE_HOST, false, -1);
        combo.setLineEdit(editor);
        combo.addItem(QStringLiteral("time.example.com"), 1);
        combo.addItem(QStringLiteral("pool.example.org"), 2);
        combo.setCurrentIndex(0);
        combo.CommitChange();
    }
    BorvEditableComboBox combo;
    BorvLineEdit *editor = nullptr;
};

}  // namespace

class tst_EditableComboBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void defaultModeUndoesUnknownText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("no item's text") << "ntp.local" << "time.example.com";
        QTest::newRow("an item's text") << "pool.example.org" << "pool.example.org";
    }
    void defaultModeUndoesUnknownText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Fixture f;
        f.combo.setEditText(typed);
        SendFocusOut(&f.combo);
        QCOMPARE(f.combo.currentText(), kept);
    }

    void freeTextModeKeepsAndReverts()
    {
        Fixture f;
        f.combo.EnableCheckText(false);
        f.combo.setEditText(QStringLiteral("ntp.local"));
        SendFocusOut(&f.combo);
        QCOMPARE(f.combo.currentText(), QStringLiteral("ntp.local"));
        QVERIFY(f.combo.IsDirty());
        f.combo.CommitChange();
        QVERIFY(!f.combo.IsDirty());
        f.combo.setEditText(QStringLiteral("other.local"));
        QVERIFY(f.combo.IsDirty());
        f.combo.Revert();
        // No item has the committed text: it goes back into the editor.
        QCOMPARE(f.combo.currentText(), QStringLiteral("ntp.local"));

        f.combo.setCurrentIndex(1);
        f.combo.CommitChange();
        f.combo.setEditText(QStringLiteral("x.local"));
        f.combo.Revert();
        QCOMPARE(f.combo.currentIndex(), 1);
        QCOMPARE(f.combo.currentText(), QStringLiteral("pool.example.org"));
    }

    void editorCheckMergesIntoBox()
    {
        Fixture f;
        f.combo.EnableCheckText(false);
        f.editor->setText(QStringLiteral("-bad-"));
        QCOMPARE(int(f.editor->Validate()), int(REASON_FORMAT));
        QVERIFY(!f.combo.IsLegal());
        QCOMPARE(f.combo.GetToolTip(), QStringLiteral("Invalid format."));
        QVERIFY(!f.editor->IsLegal());
        QCOMPARE(f.editor->toolTip(), QStringLiteral("<a>Invalid format.</a>"));

        // A successful check hands the decision back to the combo-box rules.
        f.editor->setText(QStringLiteral("ntp.local"));
        QCOMPARE(int(f.editor->Validate()), 0);
        QVERIFY(f.combo.IsLegal());
        QVERIFY(f.editor->IsLegal());
    }

    void isDefaultNeedsEmptyText()
    {
        Fixture f;
        QCOMPARE(f.combo.currentIndex(), 0);
        QVERIFY(!f.combo.IsDefault());
        f.combo.setEditText(QString());
        QVERIFY(f.combo.IsDefault());
    }

    void resetClearsCommittedText()
    {
        Fixture f;
        f.combo.EnableCheckText(false);
        f.combo.Reset();
        QCOMPARE(f.combo.currentIndex(), 0);
        f.combo.setEditText(QStringLiteral("typed"));
        f.combo.Revert();
        // The committed text is empty now: an editor text of no item.
        QCOMPARE(f.combo.currentText(), QString());
    }

    void editorLiesInsideTheBox()
    {
        // A line edit made for a form row is taller than a combo box: inside the box it must
        // take the box's edit field, or its text is drawn below the field and cut off.
        Fixture f;
        f.combo.resize(f.combo.sizeHint());
        f.combo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.combo));
        QVERIFY2(f.combo.rect().contains(f.editor->geometry()),
                 qPrintable(QStringLiteral("editor %1,%2 %3x%4 in a box of %5x%6")
                                .arg(f.editor->x())
                                .arg(f.editor->y())
                                .arg(f.editor->width())
                                .arg(f.editor->height())
                                .arg(f.combo.width())
                                .arg(f.combo.height())));
    }

    // A box styled before it first shows makes no pop-up for the style or the font, and its
    // editor takes the same place as in a box whose pop-up was made first; styled again once
    // shown, both place their editors alike again.
    void styledBeforeShownMakesNoPopup()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto make = [&](bool eager) {
            auto *box = new BorvEditableComboBox(&window);
            if (eager)
                box->PreparePopup();
            box->setLineEdit(new BorvLineEdit(nullptr, VTYPE_NONE));
            box->addItem(QStringLiteral("Korvix"));
            box->addItem(QStringLiteral("Generic"));
            layout->addWidget(box);
            return box;
        };
        BorvEditableComboBox *lazy = make(false);
        BorvEditableComboBox *eager = make(true);
        window.resize(300, 120);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(lazy->findChildren<QAbstractItemView *>().isEmpty());
        QCOMPARE(lazy->size(), eager->size());
        QCOMPARE(lazy->lineEdit()->geometry(), eager->lineEdit()->geometry());
        QVERIFY(lazy->rect().contains(lazy->lineEdit()->geometry()));
        const QString padded = QStringLiteral("QComboBox{padding-left: 24px; font-size: 20px;}");
        for (BorvEditableComboBox *box : {lazy, eager})
            box->setStyleSheet(padded);
        QTRY_COMPARE(lazy->lineEdit()->geometry(), eager->lineEdit()->geometry());
        QCOMPARE(lazy->lineEdit()->font().pixelSize(), eager->lineEdit()->font().pixelSize());
    }
};

QTEST_MAIN(tst_EditableComboBox)
#include "tst_EditableComboBox.moc"
