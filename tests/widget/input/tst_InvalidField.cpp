// The invalid-field rule of editors with tabs: a field's name from its label (grid, form, box,
// buddy, accessible name, none), a refused Save or tab click taking the user to the first
// invalid field on its own tab (tab widgets, grouped left tabs over nested tab widgets, hidden
// and unbuilt tabs skipped), focusing and naming it in the window's status line, and the
// grouped left tabs' question on Close covering every group.

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtTest>
#include <algorithm>

#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "widget/button/BorvWordWrapCheckBox.h"
#include "widget/input/BorvEditableComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvFieldReason.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/label/BorvWordWrapLabel.h"
#include "widget/mixin/BorvGroupable.h"
#include "widget/mixin/BorvLockable.h"
#include "widget/tab/BorvGroupedLeftTabWidget.h"
#include "widget/tab/BorvTabButton.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"

namespace {

// A page of labelled number fields (blank not allowed); locked while one of them fails its
// check, as the editors' pages are.
class FieldPage : public QWidget, public BorvRevertable, public BorvLockable
{
public:
    // Every field starts with "1" and so passes its check; a test makes a page invalid by clearing
    // one field. The labels go to column 0 and the fields to column 1 of a QGridLayout, which some
    // tests cast the page's layout back to.
    explicit FieldPage(const QStringList &labels, QWidget *parent = nullptr) : QWidget(parent)
    {
        auto *grid = new QGridLayout(this);
        for (int row = 0; row < labels.size(); ++row) {
            auto *field = new BorvLineEdit(this, VTYPE_NUMBER, false);
            field->setText(QStringLiteral("1"));
            grid->addWidget(new QLabel(labels[row] + QStringLiteral(":"), this), row, 0);
            grid->addWidget(field, row, 1);
            fields.append(field);
        }
    }
    // The dirty flag is set by the tests directly and not by typing. Revert and CommitChange both
    // just clear it, so it answers whether there is something to save and nothing more.
    void Reset() override {}
    void Revert() override { dirty = false; }
    bool IsDirty() override { return dirty; }
    bool IsDefault() override { return true; }
    void CommitChange() override { dirty = false; }
    bool IsLocked() override
    {
        ++asked;
        // Lets a page refuse although all its fields are valid, as one does that checks more than
        // single fields.
        bool locked = lockedWithoutField;
        for (BorvLineEdit *field : fields) {
            // Validate stands on the left of the || so that it runs for each field even after one
            // has failed. The other way round, the fields after the first bad one would keep the
            // result of an earlier check.
            locked = field->Validate() != REASON_NONE || locked;
        }
        return locked;
    }

    QList<BorvLineEdit *> fields;
    bool dirty = false;
    bool lockedWithoutField = false;
    int asked = 0;  // a page may say why in a box each time it is asked
};

// Left pages 0 and 1 are group A, page 2 group B.
class Groups : public BorvGroupable
{
public:
    // Has to be filled in tab order, since the position in this list decides the group.
    QList<QWidget *> pages;
    // These two pages have no fields; they stand for the groups' saved state, and the tests set
    // their dirty flags.
    FieldPage groupA{{}};
    FieldPage groupB{{}};
    bool IsSameGroup(QWidget *first, QWidget *second) override { return GroupOf(first) == GroupOf(second); }
    // Whether there are changes is asked of the group's object and not of the page, so all pages
    // of a group give the same answer.
    BorvRevertable *GetGroupRevertable(QWidget *page) override { return GroupOf(page); }
    // Positions 0 and 1 give group A and the later ones group B. A page that is not in the list
    // has the position -1 and so counts as group A.
    FieldPage *GroupOf(QWidget *page) { return pages.indexOf(page) < 2 ? &groupA : &groupB; }
};

// The status of a refusal at the field named name: the general text (the field's own reason
// shows beside it); the name stays in the rows to say which field the refusal went to.
QString Bad(const QString &name)
{
    Q_UNUSED(name)
    return StrTable::LoadStr(StrTable::vtry_common_forminvalid);
}

// The reason the kit's number field gives for an empty text.
QString Required()
{
    return StrTable::LoadStr(StrTable::extlang_fieldblank);
}

}  // namespace

// Each data row gets a new dialog from init, and the test hands its content to MakeWindow, which
// puts it above a bar. Most tests then blank a field, provoke a refusal by Save, a tab click or
// Reveal, and check the tab shown, the focus, the status line and the note beside the field.
class tst_InvalidField : public QObject
{
    Q_OBJECT
private:
    // The dialog owns the window and, through it, the bar and the test's content, so cleanup
    // deletes the dialog alone. The bar is set by MakeWindow, so Status may be called only after
    // that.
    FakeMainDialog *m_dialog = nullptr;
    QWidget *m_window = nullptr;
    BorvBottomBar *m_bar = nullptr;

    // A window holding content above a bottom bar with a Save button.
    void MakeWindow(QWidget *content)
    {
        // To be called once per test at most: it gives the window its layout, and a widget that
        // has a layout does not take a second one.
        content->setParent(m_window);
        auto *layout = new QVBoxLayout(m_window);
        // The stretch gives all spare height to the content, so the bar stays at the bottom edge.
        layout->addWidget(content, 1);
        m_bar = new BorvBottomBar(m_window);
        m_bar->AddRight(BOTTOM_BTN_SAVE);
        layout->addWidget(m_bar);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }
    QString Status() const { return m_bar->GetStatusWidget()->GetTextLabel()->GetCompleteText(); }

private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }
    void init()
    {
        // Runs before every data row, not just once per test function, so no status text, note or
        // hidden tab carries over from one row to the next.
        m_dialog = new FakeMainDialog({QRect(0, 0, 1000, 700)}, 0);
        m_window = new QWidget(m_dialog);
        m_window->resize(900, 600);
        m_dialog->show();
    }
    void cleanup()
    {
        delete m_dialog;
        m_dialog = nullptr;
    }

    // The kind picks the branch of the switch in nameOfField that builds the page; the name is
    // what has to be found there.
    void nameOfField_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("grid label, colon dropped") << 0 << QStringLiteral("Pre-recording time");
        QTest::newRow("grid check box") << 1 << QStringLiteral("Keep days");
        // The label's text is broken by a newline and the name has a space in its place. The unit
        // "sec." after the field is not taken for its name.
        QTest::newRow("row widget in a grid") << 2 << QStringLiteral("Post-recording time");
        QTest::newRow("label before it in a box") << 3 << QStringLiteral("Port");
        QTest::newRow("form layout") << 4 << QStringLiteral("Address");
        QTest::newRow("buddy label, rich text") << 5 << QStringLiteral("Interval");
        QTest::newRow("accessible name first") << 6 << QStringLiteral("Bit rate");
        QTest::newRow("no label") << 7 << QString();
        QTest::newRow("hidden label names nothing") << 8 << QString();
        QTest::newRow("eliding label named in full") << 9 << QStringLiteral("Retain for (seconds)");
        QTest::newRow("word-wrapping label") << 10 << QStringLiteral("Keep the files within (days)");
        QTest::newRow("word-wrapping check box") << 11 << QStringLiteral("Limit by size (GB)");
    }
    void nameOfField()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QWidget page;
        // The field is made first and without a label; each branch then gives it a place and
        // something that may name it.
        auto *field = new BorvLineEdit(&page);
        switch (kind) {
            case 0:
            case 1:
            case 8: {
                auto *grid = new QGridLayout(&page);
                // Both arms of a conditional expression need one common type, so the first is cast
                // to QWidget.
                QWidget *label =
                    kind == 1 ? static_cast<QWidget *>(new QCheckBox(QStringLiteral("Keep days"), &page))
                              : new QLabel(QStringLiteral("Pre-recording time:"), &page);
                grid->addWidget(label, 0, 0);
                grid->addWidget(field, 0, 1);
                // Hidden after it was placed: the label still has its cell beside the field, so
                // only its visibility keeps it from naming the field.
                if (kind == 8) {
                    label->hide();
                }
                break;
            }
            case 2: {
                auto *grid = new QGridLayout(&page);
                auto *row = new QWidget(&page);
                // The field sits one level deeper than the label: the field's own layout holds
                // only the unit, so the name has to be looked for from the row widget's cell in
                // the outer grid.
                field->setParent(row);
                auto *box = new QHBoxLayout(row);
                box->addWidget(field);
                box->addWidget(new QLabel(QStringLiteral("sec."), row));
                grid->addWidget(new QLabel(QStringLiteral("Post-recording\ntime"), &page), 0, 0);
                grid->addWidget(row, 0, 1);
                break;
            }
            case 3: {
                auto *box = new QHBoxLayout(&page);
                box->addWidget(new QLabel(QStringLiteral("Port"), &page));
                // The spacing is a layout item without a widget between label and field, which the
                // search for the label has to pass over.
                box->addSpacing(8);
                box->addWidget(field);
                break;
            }
            case 4: {
                auto *form = new QFormLayout(&page);
                // Given a string, QFormLayout makes the label itself and sets the field as its
                // buddy.
                form->addRow(QStringLiteral("Address:"), field);
                break;
            }
            case 5: {
                auto *label = new QLabel(QStringLiteral("<b>Interval</b>:"), &page);
                // The label is above the field in a vertical box and holds rich text; the tags and
                // the colon after them must both be gone from the name.
                label->setBuddy(field);
                auto *box = new QVBoxLayout(&page);
                box->addWidget(label);
                box->addWidget(field);
                break;
            }
            case 6: {
                // The cell beside the field has a label too, "Stream 1", and the accessible name
                // is preferred to it.
                field->setAccessibleName(QStringLiteral("Bit rate"));
                auto *grid = new QGridLayout(&page);
                grid->addWidget(new QLabel(QStringLiteral("Stream 1"), &page), 0, 0);
                grid->addWidget(field, 0, 1);
                break;
            }
            case 9: {
                // Narrower than its text, the label shows it cut.
                auto *label = new BorvElideLabel(&page);
                // The width is fixed before the text is set, and the check below makes sure that
                // the label really shows a cut text; otherwise the row would prove nothing about
                // the full one.
                label->setFixedWidth(40);
                label->setText(QStringLiteral("Retain for (seconds):"));
                QVERIFY(label->text() != label->GetCompleteText());
                auto *grid = new QGridLayout(&page);
                grid->addWidget(label, 0, 0);
                grid->addWidget(field, 0, 1);
                break;
            }
            case 10:
            case 11: {
                QWidget *label =
                    kind == 10 ? static_cast<QWidget *>(new BorvWordWrapLabel(
                                     QStringLiteral("Keep the files within (days):"), &page, false))
                               : new BorvWordWrapCheckBox(QStringLiteral("Limit by size (GB)"), &page, false);
                auto *grid = new QGridLayout(&page);
                grid->addWidget(label, 0, 0);
                grid->addWidget(field, 0, 1);
                break;
            }
            default:
                // The field is alone in its layout, so there is nothing to name it and the name is
                // empty.
                new QVBoxLayout(&page);
                page.layout()->addWidget(field);
                break;
        }
        QCOMPARE(BorvInvalidField::NameOf(field), name);
        // The status says what the refusal is, named or not; the field's reason goes beside it.
        QCOMPARE(BorvInvalidField::Message(field), StrTable::LoadStr(StrTable::vtry_common_forminvalid));
        // The InvalidText property changes the reason beside the field, while the message for the
        // status line stays the general one.
        field->setProperty("InvalidText", QStringLiteral("This name has been used."));
        QCOMPARE(BorvInvalidField::ReasonOf(field), QStringLiteral("This name has been used."));
        QCOMPARE(BorvInvalidField::Message(field), StrTable::LoadStr(StrTable::vtry_common_forminvalid));
        // A form that gives its refusal words of its own, on the field or a page holding it.
        page.setProperty("RefusalText", QStringLiteral("The rule needs at least one credential."));
        QCOMPARE(BorvInvalidField::Message(field), QStringLiteral("The rule needs at least one credential."));
        // The page's words are still set at this point, so this shows that the field's own
        // RefusalText goes before that of a page holding it.
        field->setProperty("RefusalText", QStringLiteral("Please select a file."));
        QCOMPARE(BorvInvalidField::Message(field), QStringLiteral("Please select a file."));
    }

    // Three tabs of fields; one field made blank; Save or a click on another tab.
    void tabWidgetGoesToFirstInvalidField_data()
    {
        // Pages A, B and C have two fields each, counted from 0, so page 2 and field 1 mean C2. An
        // empty status stands for an action that is not refused.
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("badPage");
        QTest::addColumn<int>("badField");
        QTest::addColumn<bool>("save");
        QTest::addColumn<int>("hiddenTab");
        QTest::addColumn<int>("expectTab");
        QTest::addColumn<QString>("expectStatus");
        QTest::newRow("save: invalid field on another tab") << 0 << 2 << 1 << true << -1 << 2 << Bad("C2");
        QTest::newRow("save: first of two invalid pages") << 2 << 1 << 0 << true << -1 << 1 << Bad("B1");
        // The bad field is on the hidden tab 1: the save goes through, and the tab shown stays 0.
        QTest::newRow("save: hidden tab holds nothing back") << 0 << 1 << 0 << true << 1 << 0 << QString();
        // The click goes from tab 1 to tab 0 and is refused because the page being left has the
        // bad field, B2.
        QTest::newRow("click: refused, field on the current tab")
            << 1 << 1 << 1 << false << -1 << 1 << Bad("B2");
        // The click leaves tab 0, whose fields are valid, for tab 1. The bad field on tab 2 holds
        // back a save but not a change between other tabs.
        QTest::newRow("click: another tab's field does not hold")
            << 0 << 2 << 0 << false << -1 << 1 << QString();
    }
    void tabWidgetGoesToFirstInvalidField()
    {
        QFETCH(int, current);
        QFETCH(int, badPage);
        QFETCH(int, badField);
        QFETCH(bool, save);
        QFETCH(int, hiddenTab);
        QFETCH(int, expectTab);
        QFETCH(QString, expectStatus);
        auto *tabs = new BorvTabWidget();
        QList<FieldPage *> pages;
        for (const QString &prefix : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
            pages.append(new FieldPage({prefix + "1", prefix + "2"}));
            tabs->AddTab(pages.last(), prefix);
        }
        MakeWindow(tabs);
        tabs->setCurrentIndex(current);
        if (hiddenTab >= 0) {
            tabs->setTabVisible(hiddenTab, false);
        }
        // These fields do not allow a blank, so clearing one is enough to make its check fail.
        pages[badPage]->fields[badField]->clear();
        if (save) {
            // RefuseSave returns true when it held the save back, which is expected just where a
            // status text is.
            QCOMPARE(BorvInvalidField::RefuseSave(tabs), !expectStatus.isEmpty());
        } else {
            // Any tab but the current one: tab 1 from tab 0, and tab 0 from the others.
            const int target = current == 0 ? 1 : 0;
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier,
                              tabs->tabBar()->tabRect(target).center());
        }
        QCOMPARE(tabs->currentIndex(), expectTab);
        QCOMPARE(Status(), expectStatus);
        if (!expectStatus.isEmpty()) {
            // QWidget::focusWidget names the child that last asked for the focus inside this
            // window, so the check holds even when the window is not the active one.
            QCOMPARE(m_window->focusWidget(), pages[badPage]->fields[badField]);
        }
    }

    // A refused click asks the locked page once, also through a nested tab widget, and still
    // names its field.
    void refusedClickAsksThePageOnce_data()
    {
        QTest::addColumn<bool>("nested");
        QTest::newRow("page of the tab widget") << false;
        QTest::newRow("page of a nested tab widget") << true;
    }
    void refusedClickAsksThePageOnce()
    {
        QFETCH(bool, nested);
        auto *tabs = new BorvTabWidget();
        auto *page = new FieldPage({"A1", "A2"});
        if (nested) {
            // The nested tab widget shows its second page, so the outer tab's refusal has to pass
            // through the inner widget to the page in sight there.
            auto *inner = new BorvTabWidget();
            inner->AddTab(new FieldPage({"X1"}), "X");
            inner->AddTab(page, "A");
            inner->setCurrentIndex(1);
            tabs->AddTab(inner, "Outer");
        } else {
            tabs->AddTab(page, "A");
        }
        tabs->AddTab(new FieldPage({"B1"}), "B");
        MakeWindow(tabs);
        page->fields[1]->clear();
        // Set back just before the click, so that questions asked while the window was built do
        // not count.
        page->asked = 0;
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(1).center());
        QCOMPARE(tabs->currentIndex(), 0);
        // A page may open a box each time it is asked, so refusing the click and finding the field
        // must share one question.
        QCOMPARE(page->asked, 1);
        QCOMPARE(m_window->focusWidget(), page->fields[1]);
        QCOMPARE(Status(), Bad("A2"));
    }

    // A window whose pages each carry their own bar with a Save (a settings tab) and none of its
    // own: the refused click names the field in the shown page's bar, not in the other's.
    void refusedClickNamedInThePageBar()
    {
        // MakeWindow is not used here since it would add a bar to the window itself; the status is
        // therefore read from the pages' own bars and not through Status.
        auto *tabs = new BorvTabWidget(m_window);
        QList<BorvBottomBar *> bars;
        QList<FieldPage *> pages;
        for (const QString &prefix : {QStringLiteral("A"), QStringLiteral("B")}) {
            pages.append(new FieldPage({prefix + "1", prefix + "2"}));
            bars.append(new BorvBottomBar(pages.last()));
            bars.last()->AddRight(BOTTOM_BTN_SAVE);
            // The page's two fields take rows 0 and 1, so the bar goes to row 2 across both
            // columns. The cast holds because the page's constructor makes a grid layout.
            static_cast<QGridLayout *>(pages.last()->layout())->addWidget(bars.last(), 2, 0, 1, 2);
            tabs->AddTab(pages.last(), prefix);
        }
        auto *layout = new QVBoxLayout(m_window);
        layout->addWidget(tabs);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        pages[0]->fields[1]->clear();
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(1).center());
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(bars[0]->GetStatusWidget()->GetTextLabel()->GetCompleteText(), Bad("A2"));
        // The page not shown has a bar with a Save as well, and its status must stay empty.
        QVERIFY(bars[1]->GetStatusWidget()->GetTextLabel()->GetCompleteText().isEmpty());
        QCOMPARE(m_window->focusWidget(), pages[0]->fields[1]);
    }

    void lockedPageWithoutFieldShowsPageAndGeneralText()
    {
        auto *tabs = new BorvTabWidget();
        auto *first = new FieldPage({"A1"});
        auto *second = new FieldPage({"B1"});
        tabs->AddTab(first, "A");
        tabs->AddTab(second, "B");
        MakeWindow(tabs);
        // The second page now refuses without an invalid field: its tab must still be shown, with
        // the general text, as there is no field to go to.
        second->lockedWithoutField = true;
        QVERIFY(BorvInvalidField::RefuseSave(tabs));
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(Status(), StrTable::LoadStr(StrTable::vtry_common_forminvalid));
    }

    void unbuiltLazyTabHoldsNothing()
    {
        auto *tabs = new BorvTabWidget();
        tabs->AddTab(new FieldPage({"A1"}), "A");
        // Set by the builder, so the test can tell whether asking about a save built the page.
        bool built = false;
        tabs->AddLazyTab(
            [&built](QWidget *parent) {
                built = true;
                auto *page = new FieldPage({"B1"}, parent);
                // The page is invalid from the moment it is built, so a save that is let through
                // shows that the unbuilt tab was left alone.
                page->fields[0]->clear();
                return page;
            },
            "B");
        MakeWindow(tabs);
        // Letting the save through is not enough: a tab the user has not opened must not be built
        // for the question either.
        QVERIFY(!BorvInvalidField::RefuseSave(tabs));
        QVERIFY(!built);
        // Once built its invalid field counts, through the stand-in.
        auto *page = static_cast<FieldPage *>(tabs->GetPage(1));
        QVERIFY(BorvInvalidField::RefuseSave(tabs));
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(m_window->focusWidget(), page->fields[0]);
        QCOMPARE(Status(), Bad("B1"));
    }

    // Grouped left tabs over nested tab widgets, as the camera editor has them.
    void leftTabsGoToNestedField_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<int>("expectLeft");
        QTest::addColumn<int>("expectInner");
        QTest::newRow("save from the last left tab") << true << 0 << 1;
        // Left tab 0 belongs to group A and tab 2 to group B, so the click would leave the group
        // that holds the bad field.
        QTest::newRow("left tab click refused") << false << 0 << 1;
    }
    void leftTabsGoToNestedField()
    {
        QFETCH(bool, save);
        QFETCH(int, expectLeft);
        QFETCH(int, expectInner);
        Groups groups;
        auto *left = new BorvGroupedLeftTabWidget(&groups);
        QList<BorvTabWidget *> inner;
        QList<FieldPage *> pages;
        // Three left tabs with two inner pages each: pages[l * 2 + i] has the field labelled
        // "L<l>P<i>", so pages[1] holds L0P1.
        for (int l = 0; l < 3; ++l) {
            auto *tabs = new BorvTabWidget(left->GetTabWidgetContent());
            for (int i = 0; i < 2; ++i) {
                pages.append(new FieldPage({QStringLiteral("L%1P%2").arg(l).arg(i)}));
                tabs->AddTab(pages.last(), QString::number(i));
            }
            inner.append(tabs);
            // Entered before AddTab, so the group of a tab is already known when the container
            // learns of it.
            groups.pages.append(tabs);
            left->AddTab(QString(), StrTable::vtry_common_common_ok, tabs);
        }
        MakeWindow(left);
        pages[1]->fields[0]->clear();  // left tab 0, inner page 1
        if (save) {
            // From the last left tab the refusal has to change two levels: the left tab from 2 to
            // 0, and the inner tab there from 0 to 1.
            left->SetTabChecked(2);
            QVERIFY(BorvInvalidField::RefuseSave(left));
        } else {
            // The bad field's inner page is brought to the front first, so the refused click has
            // to leave both levels as they are.
            inner[0]->setCurrentIndex(1);
            QTest::mouseClick(left->GetButtonGroup()->button(2), Qt::LeftButton);
        }
        QCOMPARE(left->GetCurrentPageIndex(), expectLeft);
        QCOMPARE(inner[expectLeft]->currentIndex(), expectInner);
        QCOMPARE(m_window->focusWidget(), pages[1]->fields[0]);
        QCOMPARE(Status(), Bad("L0P1"));
    }

    // The columns current and any are the answers expected for the group in front and for all
    // groups on offer. They differ in the row where the change is on a group the user is not
    // looking at.
    void closeAsksAboutEveryShownGroup_data()
    {
        QTest::addColumn<int>("dirtyGroup");
        QTest::addColumn<bool>("hideGroupB");
        QTest::addColumn<bool>("current");
        QTest::addColumn<bool>("any");
        QTest::newRow("nothing changed") << -1 << false << false << false;
        QTest::newRow("change on the current group") << 0 << false << true << true;
        QTest::newRow("change on a group not shown now") << 1 << false << false << true;
        QTest::newRow("group of a tab not offered") << 1 << true << false << false;
    }
    void closeAsksAboutEveryShownGroup()
    {
        QFETCH(int, dirtyGroup);
        QFETCH(bool, hideGroupB);
        QFETCH(bool, current);
        QFETCH(bool, any);
        Groups groups;
        auto *left = new BorvGroupedLeftTabWidget(&groups);
        for (int l = 0; l < 3; ++l) {
            auto *page = new FieldPage({QStringLiteral("P%1").arg(l)});
            groups.pages.append(page);
            left->AddTab(QString(), StrTable::vtry_common_common_ok, page);
        }
        MakeWindow(left);
        if (hideGroupB) {
            // Page 2 is the only one of group B, so hiding its tab takes the whole group out of
            // the question, and its change no longer counts.
            left->HideTab(groups.pages[2]);
        }
        if (dirtyGroup == 0) {
            // The flag goes on the group's object, since the container gets its answer from
            // GetGroupRevertable and not from the page in the tab.
            groups.groupA.dirty = true;
        } else if (dirtyGroup == 1) {
            groups.groupB.dirty = true;
        }
        QCOMPARE(left->IsCurrentGroupDirty(), current);
        QCOMPARE(left->IsAnyGroupDirty(), any);
    }
    // The refused field's reason shows beside it at once, without a hover, whatever gives it.
    void reasonShownBesideTheField_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty required field") << 0 << Required();
        // The text in the table has the placeholders {0} and {1}; the expected reason is that text
        // with the limits 1 and 100 filled in.
        QTest::newRow("outside its range")
            << 1 << StrTable::LoadStr(StrTable::event_detection_enter_value_between).replace("{0}", "1").replace("{1}", "100");
        QTest::newRow("the form's own reason") << 2 << QStringLiteral("This card number is held by another cardholder.");
    }
    void reasonShownBesideTheField()
    {
        QFETCH(int, kind);
        QFETCH(QString, reason);
        auto *tabs = new BorvTabWidget();
        auto *first = new FieldPage({"A1"});
        auto *second = new FieldPage({"B1", "B2"});
        tabs->AddTab(first, "A");
        tabs->AddTab(second, "B");
        MakeWindow(tabs);
        BorvLineEdit *field = second->fields[1];
        if (kind == 1) {
            field->SetIntRange(1, 100, false);
            // 101 is the first whole number above the range, so an upper limit that is off by one
            // shows here.
            field->setText(QStringLiteral("101"));
        } else {
            // For kind 2 the field is blank as well, so its own check has a reason too; the form's
            // InvalidText has to win over it.
            field->clear();
        }
        if (kind == 2) {
            field->setProperty("InvalidText", reason);
        }
        QVERIFY(BorvInvalidField::RefuseSave(tabs));
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(m_window->focusWidget(), field);
        QCOMPARE(Status(), StrTable::LoadStr(StrTable::vtry_common_forminvalid));
        BorvFieldReason *note = BorvFieldReason::Of(field->window());
        QVERIFY(note);
        // The tab has two fields, and the note must belong to the blank or out-of-range one, not
        // to the first on the page.
        QCOMPARE(note->GetField(), field);
        QCOMPARE(note->text(), reason);
        QVERIFY(note->isVisible());
        // Beside the field, in the window, covering neither the field nor its row's label.
        const QRect fieldRect(field->mapTo(note->parentWidget(), QPoint(0, 0)), field->size());
        QVERIFY(!note->geometry().intersects(fieldRect));
        QVERIFY(note->parentWidget()->rect().contains(note->geometry()));
        const QRect at = note->geometry();
        // To the right means a gap of at most 8 and the note's middle within the field's height.
        // With the field's last pixel at 299, a note starting at 307 passes and one at 308 does
        // not.
        const bool right = at.left() > fieldRect.right() && at.left() - fieldRect.right() <= 8 &&
                           at.center().y() >= fieldRect.top() && at.center().y() <= fieldRect.bottom();
        // Below and above count as well, with a distance of at most 4, since the place depends on
        // the room the window leaves.
        const bool below = at.top() > fieldRect.bottom() && at.top() - fieldRect.bottom() <= 4;
        const bool above = at.bottom() < fieldRect.top() && fieldRect.top() - at.bottom() <= 4;
        QVERIFY2(right || below || above, qPrintable(QStringLiteral("note %1,%2 %3x%4 field %5,%6 %7x%8")
                                                         .arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())
                                                         .arg(fieldRect.x()).arg(fieldRect.y())
                                                         .arg(fieldRect.width()).arg(fieldRect.height())));
    }

    // An editable combo box refuses through its line edit: the reason is the edit's own.
    void editableComboGivesItsEditorsReason()
    {
        QWidget page;
        auto *combo = new BorvEditableComboBox(&page);
        auto *edit = new BorvLineEdit(combo, VTYPE_PORT, false);
        combo->setLineEdit(edit);
        // 70000 is above 65535, the highest port, so the edit refuses it by its range and not for
        // being blank.
        edit->setText(QStringLiteral("70000"));
        QVERIFY(edit->Validate() != REASON_NONE);
        // The check ran on the line edit alone, yet the combo box has to report itself illegal and
        // give the edit's reason as its own.
        QVERIFY(!combo->IsLegal());
        QCOMPARE(BorvInvalidField::ReasonOf(combo),
                 StrTable::LoadStr(StrTable::event_detection_enter_value_between).replace("{0}", "1").replace("{1}", "65535"));
    }

    // The note of an editable combo box's text stands beside the whole box: its arrow stays in
    // sight.
    void comboNoteLeavesTheArrowInSight()
    {
        auto *page = new QWidget();
        auto *row = new QHBoxLayout(page);
        auto *combo = new BorvEditableComboBox(page);
        auto *edit = new BorvLineEdit(combo, VTYPE_NONE, false);
        combo->setLineEdit(edit);
        combo->addItem(QStringLiteral("pool.example.org"));
        // The fixed width and the stretch after the box leave free room to the right, so the note
        // has no cause to go elsewhere.
        combo->setFixedWidth(200);
        row->addWidget(combo);
        row->addStretch(1);
        MakeWindow(page);
        edit->clear();
        QVERIFY(edit->Validate() != REASON_NONE);
        BorvInvalidField::Reveal(edit);
        BorvFieldReason *note = BorvFieldReason::Of(edit->window());
        QVERIFY(note && note->isVisible());
        // The note belongs to the line edit, whose right edge is short of the box's; what it has
        // to stay clear of is the whole box.
        QCOMPARE(note->GetField(), static_cast<QWidget *>(edit));
        QCOMPARE(note->text(), Required());
        const QRect box(combo->mapTo(note->parentWidget(), QPoint(0, 0)), combo->size());
        QVERIFY2(!note->geometry().intersects(box),
                 qPrintable(QStringLiteral("note at x %1, box ends at x %2").arg(note->x()).arg(box.right())));
        // Not overlapping would also hold for a note below the box; this asks for one to its
        // right.
        QVERIFY(note->x() > box.right());
    }

    // A button beside the field (a file field's Browse) stays in sight: the note goes past it,
    // on the field's line; also when the note is placed again while a cover lies over the whole
    // window (the mask of a question box), which hides the button from a look at the window.
    void noteLeavesTheRowsButtonInSight_data()
    {
        QTest::addColumn<bool>("covered");
        QTest::newRow("the window in sight") << false;
        QTest::newRow("placed again under a cover over the window") << true;
    }
    void noteLeavesTheRowsButtonInSight()
    {
        QFETCH(bool, covered);
        auto *page = new QWidget();
        auto *column = new QVBoxLayout(page);
        auto *row = new QHBoxLayout();
        auto *edit = new BorvLineEdit(page, VTYPE_NONE, false);
        // The fixed width and the stretch after the button keep room free at the row's end, where
        // the note is expected.
        edit->setFixedWidth(200);
        auto *browse = new QPushButton(QStringLiteral("Browse"), page);
        row->addWidget(edit);
        row->addWidget(browse);
        row->addStretch(1);
        column->addLayout(row);
        column->addStretch(1);
        MakeWindow(page);
        // A new field is blank, and this one does not allow that, so it fails without any typing.
        QVERIFY(edit->Validate() != REASON_NONE);
        BorvInvalidField::Reveal(edit);
        BorvFieldReason *note = BorvFieldReason::Of(edit->window());
        QVERIFY(note && note->isVisible());
        QCOMPARE(note->text(), Required());
        if (covered) {
            // The cover is a child of the window raised over everything in it, so a look at which
            // widget lies at a point finds the cover instead of the button.
            auto *cover = new QWidget(m_window);
            cover->setGeometry(m_window->rect());
            cover->show();
            cover->raise();
            // One pixel of width is enough for a resize, on which the note is placed again while
            // the cover is up.
            m_window->resize(m_window->width() + 1, m_window->height());
            QCoreApplication::processEvents();
            QCOMPARE(BorvFieldReason::Of(edit->window()), note);
        }
        const QRect button(browse->mapTo(note->parentWidget(), QPoint(0, 0)), browse->size());
        const QRect field(edit->mapTo(note->parentWidget(), QPoint(0, 0)), edit->size());
        QVERIFY(!note->geometry().intersects(button));
        // Past the button and, by the next check, on the field's line: a note that moved below the
        // row would miss the button too, but not pass here.
        QVERIFY(note->x() > button.right());
        QVERIFY(note->geometry().center().y() >= field.top() && note->geometry().center().y() <= field.bottom());
    }

    // A reason too long for one line beside its field wraps there, so the next row's field stays
    // in sight; only where even a few lines find no room does it go below.
    void longReasonWrapsBesideTheField()
    {
        auto *page = new QWidget();
        auto *column = new QVBoxLayout(page);
        auto *edit = new BorvLineEdit(page, VTYPE_NONE, false);
        auto *next = new BorvLineEdit(page, VTYPE_NONE, false);
        for (BorvLineEdit *field : {edit, next}) {
            field->setFixedWidth(200);
            column->addWidget(field, 0, Qt::AlignLeft);
        }
        column->addStretch(1);
        MakeWindow(page);
        const QString reason = QStringLiteral("Please enter a value between 1 and 1825, or switch the rotation by days off.");
        // The window takes the whole desktop, and the fields end where about half of the reason's
        // line is left beside them.
        const int host = edit->window()->width();
        m_window->setGeometry(0, 0, host, m_window->height());
        // Leaves half of the reason's one-line width beside the field. With a host of 1000, the
        // field at 20 and a reason 500 wide, the field gets 1000 - 20 - 250 = 730, and 250 remain
        // for the note.
        const int width = host - edit->mapTo(edit->window(), QPoint(0, 0)).x() -
                          edit->fontMetrics().horizontalAdvance(reason) / 2;
        // With a very wide font the sum could leave hardly any field; the test stops here rather
        // than go on with a layout that shows nothing.
        QVERIFY(width > 50);
        edit->setFixedWidth(width);
        next->setFixedWidth(width);
        // The new widths reach the layout through posted events, which have to run before the note
        // looks for its place.
        QCoreApplication::processEvents();
        edit->setProperty("InvalidText", reason);
        edit->clear();
        QVERIFY(edit->Validate() != REASON_NONE);
        BorvInvalidField::Reveal(edit);
        BorvFieldReason *note = BorvFieldReason::Of(edit->window());
        QVERIFY(note && note->isVisible());
        QCOMPARE(note->text(), reason);
        const QRect field(edit->mapTo(note->parentWidget(), QPoint(0, 0)), edit->size());
        const QRect below(next->mapTo(note->parentWidget(), QPoint(0, 0)), next->size());
        QVERIFY2(note->x() > field.right(), qPrintable(QStringLiteral("note %1,%2 %3x%4 field %5,%6 %7x%8 host %9")
                                                          .arg(note->x()).arg(note->y()).arg(note->width())
                                                          .arg(note->height()).arg(field.x()).arg(field.y())
                                                          .arg(field.width()).arg(field.height())
                                                          .arg(note->parentWidget()->width())));
        // The second field is directly below the first, so this fails if the note wraps but grows
        // down over the next row.
        QVERIFY(!note->geometry().intersects(below));
        QVERIFY(note->parentWidget()->rect().contains(note->geometry()));
        // More than one and a half line heights means at least two lines: at a line height of 16
        // the limit is 24, and two lines need 32. A single cut line would not pass.
        QVERIFY(note->height() > note->fontMetrics().height() * 3 / 2);
    }

    // A table cell's note (an editor open on a cell of a table that fills its window's width)
    // stands below the cell in the cell's own row, made taller for it: it covers no other cell's
    // text, the field keeps the cell's height, the row stays in sight; an edit gives the row its
    // height back.
    void cellNoteInItsOwnRow_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("reason");
        const QString longReason = QStringLiteral(
            "You must enter information for at least one of the following fields: First name or Last name.");
        // The three rows differ in what the table must do: nothing but grow a row, do so after
        // scrolling, and do so at the very end, where no row follows.
        QTest::newRow("a cell near the top") << 2 << 1 << QStringLiteral("Please enter numbers only.");
        QTest::newRow("a cell scrolled to, far down, a long reason") << 25 << 0 << longReason;
        QTest::newRow("the last row, a long reason") << 29 << 2 << longReason;
    }
    void cellNoteInItsOwnRow()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, reason);
        // A window of its own: the note's host holds the table's page and nothing else.
        QWidget window;
        window.resize(600, 500);
        auto *page = new QWidget(&window);
        auto *layout = new QVBoxLayout(page);
        auto *table = new QTableWidget(30, 4, page);
        for (int r = 0; r < table->rowCount(); ++r) {
            for (int c = 0; c < table->columnCount(); ++c) {
                table->setItem(r, c, new QTableWidgetItem(QStringLiteral("%1-%2").arg(r).arg(c)));
            }
        }
        // The last column takes the remaining width, so the table has no free strip at its right
        // where a note could go.
        table->horizontalHeader()->setStretchLastSection(true);
        auto *below = new QPushButton(QStringLiteral("Import"), page);
        layout->addWidget(table, 1);
        layout->addWidget(below, 0, Qt::AlignLeft);
        (new QVBoxLayout(&window))->addWidget(page);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QModelIndex cell = table->model()->index(row, column);
        // Taken before the editor and the note exist, to compare with once the note is gone.
        const int rowHeight = table->rowHeight(row);
        // Scrolled into sight first, as an editor opens on a cell the user can see.
        table->scrollTo(cell);
        table->edit(cell);
        QWidget *editor = table->indexWidget(cell);
        QVERIFY(editor);
        // The row is made taller for the note, and an editor normally fills its cell; the height
        // kept here shows that the editor does not grow with the row.
        const int editorHeight = editor->height();
        BorvFieldReason::Show(editor, reason);
        QCoreApplication::processEvents();
        // Held in a QPointer because the edit further down may delete the note; the pointer is
        // then null instead of dangling.
        QPointer<BorvFieldReason> note = BorvFieldReason::Of(editor);
        QVERIFY(note && note->isVisible());
        QCOMPARE(note->text(), reason);
        // In the viewport's coordinates.
        QWidget *port = table->viewport();
        const QPoint origin = port->mapTo(&window, QPoint(0, 0));
        // Going through the window and subtracting the viewport's origin gives viewport
        // coordinates, the ones that the editor's geometry and visualRect use.
        const QRect noteAt(note->mapTo(&window, QPoint(0, 0)) - origin, note->size());
        const QRect editorAt = editor->geometry();
        QVERIFY2(port->rect().contains(noteAt), qPrintable(QStringLiteral("note %1,%2 %3x%4 in a view of %5x%6")
                                                              .arg(noteAt.x()).arg(noteAt.y()).arg(noteAt.width())
                                                              .arg(noteAt.height()).arg(port->width())
                                                              .arg(port->height())));
        // The taller row may need the table to scroll, and the editor must not leave the view by
        // that.
        QVERIFY(port->rect().contains(editorAt));
        QCOMPARE(editorAt.height(), editorHeight);
        QVERIFY(noteAt.top() > editorAt.bottom());
        // No other cell's text (at the middle of its row) under the note.
        const int line = table->fontMetrics().height();
        for (int r = 0; r < table->rowCount(); ++r) {
            for (int c = 0; c < table->columnCount(); ++c) {
                const QRect at = table->visualRect(table->model()->index(r, c));
                // One line of text around the middle of the cell. A cell from 60 to 89 has its
                // middle at 74, and with a line height of 16 the strip runs from 66 to 81.
                const QRect text(at.left(), at.center().y() - line / 2, at.width(), line);
                // The note's own cell is left out, as the note stands in that row by design, and
                // so are cells whose text is scrolled out of sight.
                if ((r == row && c == column) || !port->rect().intersects(text)) {
                    continue;
                }
                QVERIFY2(!noteAt.intersects(text), qPrintable(QStringLiteral("note %1,%2 %3x%4 over cell %5-%6")
                                                                  .arg(noteAt.x()).arg(noteAt.y()).arg(noteAt.width())
                                                                  .arg(noteAt.height()).arg(r).arg(c)));
            }
        }
        // Typing takes the note away, and the row must return to exactly the height it had before.
        QTest::keyClicks(editor, QStringLiteral("5"));
        QCoreApplication::processEvents();
        QVERIFY(!note || !note->isVisible());
        QCOMPARE(table->rowHeight(row), rowHeight);
        QCOMPARE(editor->height(), editorHeight);
    }

    // A cell's note keeps the table's height: the rows above the cell stay where the operator had
    // them (near the top), or the table scrolls on only as far as the note needs (at the bottom
    // of the table), the cell still in sight; an edit takes the note away and scrolls nothing.
    void cellNoteKeepsTheTable_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("scrolls");
        // The scrolls column says whether the note may move the table: with room below the cell
        // nothing moves, while at the lower edge the taller row has to be brought into sight. Row
        // -1 is replaced by the last visible row once the window is up.
        QTest::newRow("a cell near the top") << 2 << false;
        QTest::newRow("the last row in sight") << -1 << true;
    }
    void cellNoteKeepsTheTable()
    {
        QFETCH(int, row);
        QFETCH(bool, scrolls);
        QWidget window;
        window.resize(600, 500);
        auto *page = new QWidget(&window);
        auto *column = new QVBoxLayout(page);
        auto *table = new QTableWidget(30, 3, page);
        for (int r = 0; r < table->rowCount(); ++r) {
            for (int c = 0; c < table->columnCount(); ++c) {
                table->setItem(r, c, new QTableWidgetItem(QStringLiteral("%1-%2").arg(r).arg(c)));
            }
        }
        table->horizontalHeader()->setStretchLastSection(true);
        column->addWidget(table, 1);
        column->addWidget(new QPushButton(QStringLiteral("Import"), page), 0, Qt::AlignLeft);
        (new QVBoxLayout(&window))->addWidget(page);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (row < 0) {
            // Which row is last in sight depends on font and style, so it is read at the
            // viewport's lowest pixel line; that row may be partly cut off.
            row = table->rowAt(table->viewport()->height() - 1);
        }
        // rowAt gives -1 where there is no row, and the row above is used below, so row 0 would
        // not do either.
        QVERIFY(row > 0);
        const int tableHeight = table->height();
        // Scroll position and the place of the row above are taken before the editor opens, so any
        // scrolling done by the editor counts as well.
        const int scrolled = table->verticalScrollBar()->value();
        const QModelIndex cell = table->model()->index(row, 1);
        const QRect rowAboveAt = table->visualRect(table->model()->index(row - 1, 0));
        table->edit(cell);
        QWidget *editor = table->indexWidget(cell);
        QVERIFY(editor);
        BorvFieldReason::Show(editor, QStringLiteral("Please enter numbers only."));
        QPointer<BorvFieldReason> note = BorvFieldReason::Of(editor);
        QVERIFY(note && note->isVisible());
        QCOMPARE(table->height(), tableHeight);
        // Compares two truths: the position changed if and only if the data row expects it.
        QCOMPARE(table->verticalScrollBar()->value() != scrolled, scrolls);
        if (!scrolls) {
            QCOMPARE(table->visualRect(table->model()->index(row - 1, 0)), rowAboveAt);
        }
        QWidget *host = note->parentWidget();
        const QRect cellRect = table->visualRect(cell);
        QVERIFY(table->viewport()->rect().contains(cellRect));
        const QRect editorAt(editor->mapTo(host, QPoint(0, 0)), editor->size());
        const QRect portAt(table->viewport()->mapTo(host, QPoint(0, 0)), table->viewport()->size());
        // The editor, viewport and note have different parents, so all are compared in the
        // coordinates of the note's host.
        QVERIFY(note->y() > editorAt.bottom());
        QVERIFY(portAt.contains(note->geometry()));
        // The position with the note up is the one to keep: after the edit the table must stay
        // there and not jump back to where it was before the refusal.
        const int scrolledWithNote = table->verticalScrollBar()->value();
        QTest::keyClicks(editor, QStringLiteral("5"));
        QVERIFY(!note || !note->isVisible());
        QCOMPARE(table->height(), tableHeight);
        QCOMPARE(table->verticalScrollBar()->value(), scrolledWithNote);
    }

    // Where the field ends at its window's right edge (a fixed-width form), the note goes below
    // it and the layout makes room: it covers no other row's field, label or button.
    void noteBelowCoversNoOtherRow_data()
    {
        // The number picks the branch below that arranges the same four widgets. They differ in
        // which layout has to make room, and in how many layouts lie between the field and the
        // page.
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("edited");
        QTest::newRow("form rows") << 0 << true;
        QTest::newRow("box rows") << 1 << true;
        QTest::newRow("rows of label and field in a column") << 2 << true;
        QTest::newRow("the last row") << 3 << true;
        // The test ends while the note still holds its room, so the window is destroyed in that
        // state by cleanup.
        QTest::newRow("form rows, the window closed with the note") << 0 << false;
        QTest::newRow("grid rows") << 4 << true;
        QTest::newRow("a row of label and field as a widget of its own, in a column") << 5 << true;
        QTest::newRow("a field set's row of label and field, its content placed by the set") << 6 << true;
    }
    void noteBelowCoversNoOtherRow()
    {
        QFETCH(int, layout);
        QFETCH(bool, edited);
        auto *page = new QWidget();
        auto *edit = new BorvLineEdit(page, VTYPE_NONE, false);
        auto *next = new BorvLineEdit(page, VTYPE_NONE, false);
        auto *nextLabel = new QLabel(QStringLiteral("Description:"), page);
        auto *button = new QPushButton(QStringLiteral("Browse"), page);
        // The widgets the note must not cover; the label of the field's own row is not among them.
        const QList<QWidget *> others = {next, nextLabel, button};
        if (layout == 0) {
            auto *form = new QFormLayout(page);
            form->addRow(QStringLiteral("Name:"), edit);
            form->addRow(nextLabel, next);
            form->addRow(button);
        } else if (layout == 1 || layout == 3) {
            auto *column = new QVBoxLayout(page);
            // In this layout the field comes after all the others, so there is no row below it to
            // push down.
            if (layout == 3) {
                column->addWidget(next);
                column->addWidget(nextLabel);
                column->addWidget(button);
            }
            column->addWidget(edit);
            if (layout == 1) {
                column->addWidget(nextLabel);
                column->addWidget(next);
                column->addWidget(button);
            }
        } else if (layout == 4) {
            auto *grid = new QGridLayout(page);
            grid->addWidget(new QLabel(QStringLiteral("Name:"), page), 0, 0);
            grid->addWidget(edit, 0, 1);
            grid->addWidget(nextLabel, 1, 0);
            grid->addWidget(next, 1, 1);
            grid->addWidget(button, 2, 0, 1, 2);
            grid->setRowStretch(3, 1);
        } else if (layout == 5) {
            auto *column = new QVBoxLayout(page);
            auto *rowWidget = new QWidget(page);
            auto *row = new QHBoxLayout(rowWidget);
            row->addWidget(new QLabel(QStringLiteral("Name:"), rowWidget));
            // The field moves into the row widget, so the layout it sits in holds just this row,
            // and the room has to be made through the row widget in the page's column.
            edit->setParent(rowWidget);
            row->addWidget(edit, 1);
            column->addWidget(rowWidget);
            column->addWidget(nextLabel);
            column->addWidget(next);
            column->addWidget(button);
        } else if (layout == 6) {
            auto *column = new QVBoxLayout(page);
            auto *set = new BorvFieldSet(page);
            set->SetTitle(QStringLiteral("Client Name"));
            auto *content = new QWidget(set);
            auto *row = new QHBoxLayout(content);
            row->addWidget(new QLabel(QStringLiteral("Name:"), content));
            edit->setParent(content);
            row->addWidget(edit, 1);
            // Called when the content already holds the label and the field. Here the rows below
            // move only after the content, the set and the column have each been laid out again.
            InitFldset(set, content, false);
            column->addWidget(set);
            column->addWidget(nextLabel);
            column->addWidget(next);
            column->addWidget(button);
        } else {
            auto *column = new QVBoxLayout(page);
            auto *row = new QHBoxLayout();
            row->addWidget(new QLabel(QStringLiteral("Name:"), page));
            row->addWidget(edit, 1);
            column->addLayout(row);
            auto *below = new QHBoxLayout();
            below->addWidget(nextLabel);
            below->addWidget(next, 1);
            column->addLayout(below);
            column->addWidget(button);
        }
        // The box layouts get a stretch at the end, so their rows stay together at the top instead
        // of spreading over the height; the form and the grid do not pass this cast.
        if (auto *column = qobject_cast<QVBoxLayout *>(page->layout())) {
            column->addStretch(1);
        }
        // With 2 pixels between rows a note cannot fit into a gap by chance; it stays clear of the
        // next row only if that row moves.
        page->layout()->setSpacing(2);
        page->setFixedWidth(320);
        MakeWindow(page);
        // The window as narrow as the form: no room beside the field.
        m_window->setFixedWidth(page->width() + m_window->layout()->contentsMargins().left() +
                                m_window->layout()->contentsMargins().right());
        // The fixed widths take effect through posted layout events, which have to be done before
        // the field is refused.
        QCoreApplication::processEvents();
        edit->setProperty("InvalidText",
                          QStringLiteral("The name may hold letters, digits and the characters - _ . only."));
        edit->clear();
        QVERIFY(edit->Validate() != REASON_NONE);
        BorvInvalidField::Reveal(edit);
        QCoreApplication::processEvents();
        BorvFieldReason *note = BorvFieldReason::Of(edit->window());
        QVERIFY(note && note->isVisible());
        // The rows below move once the layouts that hold them have run (a field set's body, the
        // set, then the column): posted one after another.
        const auto covered = [&] {
            return std::any_of(others.begin(), others.end(), [&](const QWidget *other) {
                return note->geometry().intersects(QRect(other->mapTo(note->parentWidget(), QPoint(0, 0)), other->size()));
            });
        };
        // Polls for up to 2 seconds, because a single pass through the events may not be enough
        // for nested layouts.
        QTRY_VERIFY_WITH_TIMEOUT(!covered(), 2000);
        const QRect field(edit->mapTo(note->parentWidget(), QPoint(0, 0)), edit->size());
        QVERIFY(!note->geometry().intersects(field));
        QVERIFY(note->parentWidget()->rect().contains(note->geometry()));
        // Checks the same again one by one, for a failure text that says which widget is covered
        // and where.
        for (QWidget *other : others) {
            const QRect at(other->mapTo(note->parentWidget(), QPoint(0, 0)), other->size());
            QVERIFY2(!note->geometry().intersects(at),
                     qPrintable(QStringLiteral("note %1,%2 %3x%4 covers %5 at %6,%7 %8x%9")
                                    .arg(note->x()).arg(note->y()).arg(note->width()).arg(note->height())
                                    .arg(other->metaObject()->className()).arg(at.x()).arg(at.y())
                                    .arg(at.width()).arg(at.height())));
        }
        if (!edited) {
            return;
        }
        // Once the field changes the note goes, and so does the room it took.
        const int nextTop = next->mapTo(m_window, QPoint(0, 0)).y();
        QTest::keyClicks(edit, QStringLiteral("a"));
        QCoreApplication::processEvents();
        QVERIFY(!BorvFieldReason::Of(edit->window()) || !BorvFieldReason::Of(edit->window())->isVisible());
        // In layout 3 the next field is above the refused one and did not move, so there is
        // nothing to give back.
        if (layout != 3) {
            QTRY_VERIFY_WITH_TIMEOUT(next->mapTo(m_window, QPoint(0, 0)).y() < nextTop, 2000);
        }
    }

    // A picture beside the rows (over several of them, as a cardholder's photo stands beside
    // the name fields): the note below the field is no wider than the field, covering neither
    // the picture nor the next row's field.
    void noteBelowLeavesAPictureBesideTheRows()
    {
        auto *page = new QWidget();
        auto *grid = new QGridLayout(page);
        grid->setContentsMargins(0, 0, 0, 0);
        // With no horizontal spacing the columns' minimum widths alone set the distances, and the
        // picture's place follows from them.
        grid->setHorizontalSpacing(0);
        grid->setVerticalSpacing(4);
        auto *edit = new BorvLineEdit(page, VTYPE_NONE, false);
        auto *next = new BorvLineEdit(page, VTYPE_NONE, false);
        auto *third = new BorvLineEdit(page, VTYPE_NONE, false);
        grid->addWidget(new QLabel(QStringLiteral("First name:"), page), 0, 0);
        grid->addWidget(edit, 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("Last name:"), page), 1, 0);
        grid->addWidget(next, 1, 1);
        grid->addWidget(new QLabel(QStringLiteral("Title:"), page), 2, 0);
        grid->addWidget(third, 2, 1);
        auto *picture = new QLabel(page);
        picture->setFixedSize(72, 72);
        picture->setStyleSheet(QStringLiteral("background: grey"));
        // The picture is in column 3 and spans three rows, so it stands beside the next row as
        // well and a wide note under the first row would run into it.
        grid->addWidget(picture, 0, 3, 3, 1, Qt::AlignTop);
        // Column 2 is an empty gap. The four widths add up to 571 of the page's 640, and the rest
        // goes to column 4 by its stretch. The field ends near 405, and the picture starts about
        // 38 further on.
        const int widths[] = {185, 220, 38, 128};
        for (int column = 0; column < 4; ++column) {
            grid->setColumnMinimumWidth(column, widths[column]);
        }
        grid->setColumnStretch(4, 1);
        grid->setRowStretch(3, 1);
        page->setFixedWidth(640);
        MakeWindow(page);
        // The window is made as narrow as the page, so there is no free strip past the picture to
        // take the note.
        m_window->setFixedWidth(page->width() + m_window->layout()->contentsMargins().left() +
                                m_window->layout()->contentsMargins().right());
        QCoreApplication::processEvents();
        // The reason is far longer than the field is wide, so it has to wrap to stay within the
        // field's width.
        edit->setProperty("InvalidText", QStringLiteral("You must enter information for at least one of the "
                                                        "following fields: First name or Last name."));
        edit->clear();
        QVERIFY(edit->Validate() != REASON_NONE);
        BorvInvalidField::Reveal(edit);
        QCoreApplication::processEvents();
        BorvFieldReason *note = BorvFieldReason::Of(edit->window());
        QVERIFY(note && note->isVisible());
        QWidget *host = note->parentWidget();
        const QRect field(edit->mapTo(host, QPoint(0, 0)), edit->size());
        // Below is the only place left in this window; the loop then checks that the note reaches
        // neither the picture at the side nor the field of the next row.
        QVERIFY(note->y() > field.bottom());
        for (QWidget *other : {static_cast<QWidget *>(picture), static_cast<QWidget *>(next)}) {
            const QRect at(other->mapTo(host, QPoint(0, 0)), other->size());
            QVERIFY2(!note->geometry().intersects(at),
                     qPrintable(QStringLiteral("note %1,%2 %3x%4 covers %5 at %6,%7 %8x%9")
                                    .arg(note->x()).arg(note->y()).arg(note->width()).arg(note->height())
                                    .arg(other->metaObject()->className()).arg(at.x()).arg(at.y())
                                    .arg(at.width()).arg(at.height())));
        }
    }

    // A picture beside the field's row with a strip of the window past it (a speaker's picture
    // beside its name): the note shows its whole reason, covers no other field, and a second
    // refusal (Save pressed again) places it where the first did.
    void noteBesideAPictureHoldsItsWholeReason_data()
    {
        QTest::addColumn<int>("strip");  // the window's width left past the picture
        // Gives the strips 130, 145 and so on to 250, nine rows in all. They go from narrow to
        // roomy, so the note's choice between the strip and a place below is tried on both sides
        // of its limit.
        for (int strip = 130; strip <= 250; strip += 15) {
            QTest::addRow("a strip of %d", strip) << strip;
        }
        QTest::newRow("no strip") << 0;
    }
    void noteBesideAPictureHoldsItsWholeReason()
    {
        QFETCH(int, strip);
        auto *page = new QWidget();
        auto *grid = new QGridLayout(page);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(8);
        grid->setVerticalSpacing(4);
        auto *edit = new BorvLineEdit(page, VTYPE_NONE, false);
        auto *next = new BorvLineEdit(page, VTYPE_NONE, false);
        auto *third = new BorvLineEdit(page, VTYPE_NONE, false);
        const char *labels[] = {"Name:", "IP address:", "Port:"};
        int row = 0;
        for (BorvLineEdit *field : {edit, next, third}) {
            field->setFixedWidth(200);
            grid->addWidget(new QLabel(QString::fromLatin1(labels[row]), page), row, 0);
            grid->addWidget(field, row, 1);
            ++row;
        }
        auto *picture = new QLabel(page);
        // Taller than the first row and spanning all three, so the picture closes off the side of
        // each field.
        picture->setFixedHeight(150);
        picture->setStyleSheet(QStringLiteral("background: grey"));
        grid->addWidget(picture, 0, 2, 3, 1, Qt::AlignTop);
        grid->setColumnStretch(3, 1);
        grid->setRowStretch(3, 1);
        MakeWindow(page);
        // The picture reaches the window's right edge but for the strip.
        m_window->setGeometry(m_dialog->rect());
        QCoreApplication::processEvents();
        // The picture's left edge has to be settled by the events before this. In a dialog 1000
        // wide, with the picture at 300 and a strip of 130, it becomes 570 wide and ends 130 short
        // of the edge.
        picture->setFixedWidth(m_dialog->width() - strip - picture->mapTo(m_dialog, QPoint(0, 0)).x());
        QCoreApplication::processEvents();
        const QString reason = QStringLiteral("This name has been used. Please enter another one.");
        edit->setProperty("InvalidText", reason);
        edit->clear();
        QVERIFY(edit->Validate() != REASON_NONE);
        QRect first;
        // The second pass refuses the same field while the first note is still up; room already
        // made for that note must not change where it goes.
        for (int refusal = 0; refusal < 2; ++refusal) {
            BorvInvalidField::Reveal(edit);
            BorvFieldReason *note = BorvFieldReason::Of(edit->window());
            QVERIFY(note && note->isVisible());
            QCOMPARE(note->text(), reason);
            QWidget *host = note->parentWidget();
            // The size the text needs, compared with the size the note has: a note lower than its
            // text would cut off the reason.
            const QSize text = NoteTextSize(note);
            const QString where = QStringLiteral("refusal %1: note %2,%3 %4x%5, text %6x%7, host %8")
                                      .arg(refusal).arg(note->x()).arg(note->y()).arg(note->width())
                                      .arg(note->height()).arg(text.width()).arg(text.height()).arg(host->width());
            QVERIFY2(text.height() <= note->height(), qPrintable(where));
            QVERIFY2(host->rect().contains(note->geometry()), qPrintable(where));
            for (QWidget *other : {static_cast<QWidget *>(picture), static_cast<QWidget *>(next)}) {
                const QRect at(other->mapTo(host, QPoint(0, 0)), other->size());
                QVERIFY2(!note->geometry().intersects(at), qPrintable(where));
            }
            if (refusal == 0) {
                first = note->geometry();
            } else {
                // Compared whole, position and size, so a note that moves or is wrapped
                // differently at the second refusal fails.
                QCOMPARE(note->geometry(), first);
            }
        }
    }

    // A cover over the whole window (the mask of a question box) is no neighbour of the field:
    // the note stays beside it, and no room is made below it.
    void coverOverTheWindowLeavesTheNoteBeside()
    {
        auto *page = new QWidget();
        auto *column = new QVBoxLayout(page);
        auto *edit = new BorvLineEdit(page, VTYPE_NONE, false);
        auto *next = new BorvLineEdit(page, VTYPE_NONE, false);
        for (BorvLineEdit *field : {edit, next}) {
            field->setFixedWidth(200);
            column->addWidget(field, 0, Qt::AlignLeft);
        }
        column->addStretch(1);
        MakeWindow(page);
        QVERIFY(edit->Validate() != REASON_NONE);
        BorvInvalidField::Reveal(edit);
        BorvFieldReason *note = BorvFieldReason::Of(edit->window());
        QVERIFY(note && note->isVisible());
        // Place and next row are recorded before the cover comes, to compare with afterwards.
        const QRect beside = note->geometry();
        const int nextTop = next->y();
        // Makes sure that the note starts out to the right of the field; otherwise the comparison
        // below could hold for a note that was never beside it.
        QVERIFY(beside.left() > edit->mapTo(note->parentWidget(), QPoint(0, 0)).x() + edit->width());
        auto *cover = new QWidget(m_window);
        cover->setGeometry(m_window->rect());
        cover->show();
        cover->raise();
        // The resize by one pixel makes the note look for its place again with the cover on top.
        // Both fields have a fixed width and are aligned left, so the extra pixel itself moves
        // nothing.
        m_window->resize(m_window->width() + 1, m_window->height());
        QCoreApplication::processEvents();
        QCOMPARE(BorvFieldReason::Of(edit->window()), note);
        QCOMPARE(note->geometry(), beside);
        // The next row would have moved down if the cover had been taken for a neighbour and room
        // had been made below the field.
        QCOMPARE(next->y(), nextTop);
    }

    // The note stays (it has no time-out; a hover elsewhere leaves it) until the field changes
    // or hides.
    void noteStaysUntilTheFieldChanges_data()
    {
        // The number picks the action in the switch below. The first three remove the note; the
        // last one moves it to the other field.
        QTest::addColumn<int>("change");
        QTest::newRow("typed into") << 0;
        QTest::newRow("made valid and checked") << 1;
        QTest::newRow("its tab left") << 2;
        QTest::newRow("another field refused") << 3;
    }
    void noteStaysUntilTheFieldChanges()
    {
        QFETCH(int, change);
        auto *tabs = new BorvTabWidget();
        auto *page = new FieldPage({"A1", "A2"});
        tabs->AddTab(page, "A");
        tabs->AddTab(new FieldPage({"B1"}), "B");
        MakeWindow(tabs);
        page->fields[0]->clear();
        QVERIFY(BorvInvalidField::RefuseSave(tabs));
        // Kept because the note is looked up by window, and the same lookup has to work after the
        // field is hidden with its tab.
        QWidget *window = page->fields[0]->window();
        QVERIFY(BorvFieldReason::Of(window));
        // The pointer goes over the other tab without a click: a hover must leave the note up.
        QTest::mouseMove(tabs->tabBar(), tabs->tabBar()->tabRect(1).center());
        QCoreApplication::processEvents();
        QVERIFY(BorvFieldReason::Of(window) && BorvFieldReason::Of(window)->isVisible());
        switch (change) {
            case 0:
                QTest::keyClicks(page->fields[0], QStringLiteral("7"));
                break;
            case 1:
                // Setting the text from code is not typing, so the check that follows it is what
                // reports the field as valid.
                page->fields[0]->setText(QStringLiteral("7"));
                QCOMPARE(page->fields[0]->Validate(), REASON_NONE);
                break;
            case 2:
                tabs->setCurrentIndex(1);
                break;
            default:
                // The first field is made valid before the second is cleared; otherwise the
                // refusal would go to the first one again.
                page->fields[0]->setText(QStringLiteral("7"));
                page->fields[1]->clear();
                QVERIFY(BorvInvalidField::RefuseSave(tabs));
                break;
        }
        QCoreApplication::processEvents();
        BorvFieldReason *note = BorvFieldReason::Of(window);
        if (change == 3) {
            QVERIFY(note);
            QCOMPARE(note->GetField(), page->fields[1]);
        } else {
            // The note may be deleted or merely hidden; either counts as gone.
            QVERIFY(!note || !note->isVisible());
        }
    }

    // A refused choice in a table (none made, or a row that may not be chosen): the table is the
    // refused field, focused, its reason in the status line and beside it, outside its rows and
    // inside the window, with a page-filling table above the window's bar too; a named row
    // becomes current, ready for its fix.
    void choiceRefusedBesideTheView_data()
    {
        // A refused row of -1 stands for a refusal that names no row, as when nothing was chosen.
        QTest::addColumn<int>("refusedRow");
        QTest::addColumn<QSize>("windowSize");
        // A wizard's page: the table fills a scrolled page below its title, nothing below it.
        QTest::addColumn<bool>("scrolledPage");
        const QSize wide(1900, 1150), small(1260, 680);
        QTest::newRow("no choice, a window of 1920x1200") << -1 << wide << false;
        QTest::newRow("no choice, a window of 1280x720") << -1 << small << false;
        QTest::newRow("a refused row far down, 1920x1200") << 45 << wide << false;
        QTest::newRow("a refused row far down, 1280x720") << 45 << small << false;
        QTest::newRow("no choice, a scrolled page, 1920x1200") << -1 << wide << true;
        QTest::newRow("a refused row, a scrolled page, 1280x720") << 45 << small << true;
    }
    void choiceRefusedBesideTheView()
    {
        QFETCH(int, refusedRow);
        QFETCH(QSize, windowSize);
        QFETCH(bool, scrolledPage);
        // The dialog is made 20 larger each way than the window inside it, so the window is not
        // cut off by its parent.
        m_dialog->resize(windowSize + QSize(20, 20));
        m_window->resize(windowSize);
        auto *page = new QWidget();
        auto *column = new QVBoxLayout(page);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new QLabel(QStringLiteral("Servers:"), page));
        auto *model = new QStandardItemModel(60, 3, page);
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int c = 0; c < model->columnCount(); ++c) {
                auto *item = new QStandardItem(QStringLiteral("%1-%2").arg(row).arg(c));
                item->setCheckable(c == 0);
                model->setItem(row, c, item);
            }
        }
        auto *table = new QTableView(page);
        table->setModel(model);
        table->horizontalHeader()->setStretchLastSection(true);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        // The table takes all spare height, so there is no free space above or below it until the
        // note asks for some.
        column->addWidget(table, 1);
        if (scrolledPage) {
            auto *scroll = new QScrollArea();
            // Lets the page follow the size of the scroll area, so the table fills it as it does
            // without one.
            scroll->setWidgetResizable(true);
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setWidget(page);
            MakeWindow(scroll);
        } else {
            MakeWindow(page);
        }
        const QString reason = QStringLiteral("The server name already exists.");
        // An invalid index says that no particular row is meant.
        const QModelIndex row = refusedRow >= 0 ? model->index(refusedRow, 0) : QModelIndex();
        BorvInvalidField::RefuseChoice(table, reason, row);
        QCoreApplication::processEvents();
        // The table takes the part of an invalid field: it is marked by the property, and the
        // search for the first invalid field finds it.
        QCOMPARE(table->property("Legal").toBool(), false);
        QCOMPARE(BorvInvalidField::FirstField(page), static_cast<QWidget *>(table));
        QCOMPARE(Status(), reason);
        QCOMPARE(m_window->focusWidget(), static_cast<QWidget *>(table));
        if (row.isValid()) {
            // Row 45 of 60 starts out of sight. It has to be current, the only one selected and
            // scrolled into view, so the user can correct it right away.
            QCOMPARE(table->currentIndex(), row);
            QCOMPARE(table->selectionModel()->selectedRows(), QModelIndexList{row});
            QVERIFY(table->viewport()->rect().contains(table->visualRect(row)));
        }
        BorvFieldReason *note = BorvFieldReason::Of(table);
        QVERIFY(note && note->isVisible());
        QCOMPARE(note->GetField(), static_cast<QWidget *>(table));
        QCOMPARE(note->text(), reason);
        QVERIFY(NoteTextSize(note).height() <= note->height());
        // Above or below the table, never over its rows, within the page that holds it (in sight)
        // and clear of the window's bar. On the screen.
        QWidget *host = note->parentWidget();
        QVERIFY2(host->rect().contains(note->geometry()),
                 qPrintable(QStringLiteral("note %1,%2 %3x%4 in %5x%6")
                                .arg(note->x())
                                .arg(note->y())
                                .arg(note->width())
                                .arg(note->height())
                                .arg(host->width())
                                .arg(host->height())));
        // The note, the table and the bar can have different parents, above all with the scrolled
        // page, so they are compared in screen coordinates.
        const auto onScreen = [](const QWidget *widget) {
            return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        };
        const QRect noteAt = onScreen(note);
        const QRect tableAt = onScreen(table);
        const QRect barAt = onScreen(m_bar);
        QVERIFY2(
            !noteAt.intersects(tableAt) && onScreen(m_window).contains(noteAt) && !noteAt.intersects(barAt),
            qPrintable(QStringLiteral("note %1,%2 %3x%4 table %5,%6 %7x%8 in %9x%10")
                           .arg(noteAt.x())
                           .arg(noteAt.y())
                           .arg(noteAt.width())
                           .arg(noteAt.height())
                           .arg(tableAt.x())
                           .arg(tableAt.y())
                           .arg(tableAt.width())
                           .arg(tableAt.height())
                           .arg(host->width())
                           .arg(host->height())));
        // Strictly above or strictly below the table: a note at its side would also not overlap,
        // but is not accepted.
        QVERIFY(noteAt.top() > tableAt.bottom() || noteAt.bottom() < tableAt.top());
        // At most 8 pixels between the note and the table's nearer edge, so that it is seen to
        // belong to the table.
        QVERIFY(noteAt.bottom() >= tableAt.top() - 8 && noteAt.top() <= tableAt.bottom() + 8);
        // As wide as its words, not a bar across the rows' width.
        QVERIFY(noteAt.width() < tableAt.width() / 2);
        QVERIFY(NoteTextSize(note).width() <= note->width());
        // The table keeps most of its rows in sight.
        QVERIFY(table->height() > windowSize.height() / 2);
        // Size, row and kind of page make up the name, so that no two data rows share one; the
        // first row gives "kit-table-1900x1150-none".
        SaveRefusalShot(table, QStringLiteral("kit-table-%1x%2-%3%4")
                                   .arg(windowSize.width())
                                   .arg(windowSize.height())
                                   .arg(row.isValid() ? "row" : "none")
                                   .arg(scrolledPage ? QStringLiteral("-scrolled") : QString()));
    }

    // The mark and note of a refused choice stay until the user's next choice in the view: a
    // tick, a selection, another current row; how a row looks (an icon a push sets) is none, and
    // the view taking the focus without a current row picks none either.
    void refusedChoiceClearedByTheNextChoice_data()
    {
        // The number picks the action in the switch below, and clears says whether that action
        // counts as a choice by the user.
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("clears");
        QTest::newRow("a tick") << 0 << true;
        QTest::newRow("a selection") << 1 << true;
        QTest::newRow("another current row") << 2 << true;
        QTest::newRow("a clicked row") << 3 << true;
        QTest::newRow("an icon set on a row") << 4 << false;
        QTest::newRow("the view's first row made current on focus") << 5 << false;
    }
    void refusedChoiceClearedByTheNextChoice()
    {
        QFETCH(int, change);
        QFETCH(bool, clears);
        auto *page = new QWidget();
        auto *column = new QVBoxLayout(page);
        auto *model = new QStandardItemModel(8, 2, page);
        for (int row = 0; row < model->rowCount(); ++row) {
            auto *item = new QStandardItem(QStringLiteral("server %1").arg(row));
            item->setCheckable(true);
            model->setItem(row, 0, item);
            model->setItem(row, 1, new QStandardItem(QStringLiteral("online")));
        }
        auto *table = new QTableView(page);
        table->setModel(model);
        column->addWidget(table, 1);
        column->addWidget(new QPushButton(QStringLiteral("Refresh"), page));
        MakeWindow(page);
        if (change == 5) {
            // The focus elsewhere and no current row, as after a reload of the rows.
            m_bar->setFocus();
            table->clearFocus();
            table->selectionModel()->clearCurrentIndex();
            // Confirms the starting state that the last row needs: without it the view would have
            // no reason to pick a first row on getting the focus.
            QVERIFY(!table->hasFocus() && !table->currentIndex().isValid());
        }
        const QString reason = QStringLiteral("Please select a server.");
        // The other rows name row 2, so the later actions on rows 4, 5 and 6 are real changes away
        // from it.
        const QModelIndex refused = change == 5 ? QModelIndex() : model->index(2, 0);
        BorvInvalidField::RefuseChoice(table, reason, refused);
        QCoreApplication::processEvents();
        QVERIFY(BorvFieldReason::Of(table));
        switch (change) {
            case 0:
                // A tick and an icon both arrive as a change of the model's data; the row with the
                // icon shows that the two are told apart.
                model->item(1, 0)->setCheckState(Qt::Checked);
                break;
            case 1:
                // Selects through the selection model alone, which leaves the current index where
                // it is, so the selection by itself has to clear the mark.
                table->selectionModel()->select(model->index(4, 0), QItemSelectionModel::ClearAndSelect);
                break;
            case 2:
                // The reverse case: NoUpdate moves the current index and leaves the selection as
                // it was.
                table->selectionModel()->setCurrentIndex(model->index(5, 1), QItemSelectionModel::NoUpdate);
                break;
            case 3:
                // A real click changes both the current index and the selection, as the user's own
                // choice does.
                QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                                  table->visualRect(model->index(6, 1)).center());
                break;
            case 4:
                model->item(1, 1)->setIcon(table->style()->standardIcon(QStyle::SP_DriveNetIcon));
                break;
            default:
                // Taking the focus with the refusal, the view made its first row current.
                QCOMPARE(table->currentIndex().row(), 0);
                break;
        }
        QCoreApplication::processEvents();
        BorvFieldReason *note = BorvFieldReason::Of(table);
        if (clears) {
            // Everything goes together: the note, the mark that makes the view the first invalid
            // field, and the stored reason.
            QVERIFY(!note || !note->isVisible());
            QVERIFY(!BorvInvalidField::FirstField(page));
            QVERIFY(BorvInvalidField::ReasonOf(table).isEmpty());
        } else {
            QVERIFY(note && note->isVisible());
            QCOMPARE(note->text(), reason);
            QCOMPARE(BorvInvalidField::FirstField(page), static_cast<QWidget *>(table));
        }
        // Refused again, the same view shows the note again and is followed again.
        BorvInvalidField::RefuseChoice(table, reason);
        QCoreApplication::processEvents();
        QVERIFY(BorvFieldReason::Of(table) && BorvFieldReason::Of(table)->isVisible());
        // Row 7 has not been ticked in any of the cases, so this is a real change; it shows that
        // the view is still followed after a second refusal.
        model->item(7, 0)->setCheckState(Qt::Checked);
        QCoreApplication::processEvents();
        QVERIFY(!BorvFieldReason::Of(table) || !BorvFieldReason::Of(table)->isVisible());
    }

    // A page marks its view through MarkChoice in its IsLocked; the tab container's refusal then
    // goes to the view, in the page's words, beside it and in the status line.
    void markedChoiceRefusesTheTabChange()
    {
        auto *tabs = new BorvTabWidget();
        auto *first = new FieldPage({"A1"});
        // A page without fields leaves its grid empty, so the table can take the first cell.
        auto *second = new FieldPage({});
        auto *model = new QStandardItemModel(5, 1, second);
        auto *table = new QTableView(second);
        table->setModel(model);
        static_cast<QGridLayout *>(second->layout())->addWidget(table, 0, 0);
        tabs->AddTab(first, "A");
        tabs->AddTab(second, "B");
        MakeWindow(tabs);
        const QString reason = QStringLiteral("Please select at least one user.");
        // Called here directly, before the refusal, in place of a call from the page's own check;
        // the mark alone shows nothing until the page refuses.
        BorvInvalidField::MarkChoice(table, reason);
        // The page's check passes over the table, as it knows line edits only, so the flag makes
        // the page refuse.
        second->lockedWithoutField = true;
        QVERIFY(BorvInvalidField::RefuseSave(tabs));
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(m_window->focusWidget(), static_cast<QWidget *>(table));
        // The status line carries the page's own words, not the general text that a locked page
        // without any marked field gets.
        QCOMPARE(Status(), reason);
        QCOMPARE(ShownReasonField(m_window), static_cast<QWidget *>(table));
        QCOMPARE(ShownReason(m_window), reason);
        // Clearing the mark takes away the shown note as well, and the page has no invalid field
        // any more.
        BorvInvalidField::ClearChoice(table);
        QCoreApplication::processEvents();
        QVERIFY(ShownReason(m_window).isEmpty());
        QVERIFY(!BorvInvalidField::FirstField(second));
    }
};


QTEST_MAIN(tst_InvalidField)
#include "tst_InvalidField.moc"
