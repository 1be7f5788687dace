// Kit parts styled by the application style sheet through their object names or classes, with no
// sheet of their own: the category page bar (its border, labels, separator and the buttons'
// images in each state), the status line (its signs and the text coloured by kind), the bottom
// bar's shadow, the category column, its shadow strip and resize indicator, the add-delete list's
// font, the add-delete panel's buttons, bar and mask; and the category highlighter, which paints
// its colour. Each part is drawn beside a reference of the same class whose parts carry no names
// and the sheets written out here, the looks the parts must keep, in the same states; the two
// drawings must be the same.

#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTreeWidgetItem>
#include <QtTest>

#include <functional>
#include <memory>

#include "core/DpiUtils.h"
#include "skin/Skin.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/category/BorvCategoryTreeWidget.h"
#include "widget/category/BorvCategoryUtils.h"
#include "widget/category/CategoryResizePanel.h"
#include "widget/itemview/BorvAddDelGridPanel.h"
#include "widget/itemview/BorvAddDelListView.h"
#include "widget/itemview/BorvCategoryHighlighter.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvBottomBar.h"

namespace AppSheetPartsTest {

// Builds the url(...) value of a sheet's image property. The helper replaces the %x in the path,
// so the reference sheets name the image set the kit itself would pick. The folder must end in a
// slash: "shadow/" and "mask_btm" give :/ux/images/%x/shadow/mask_btm.png before the replacement.
QString Image(const QString &folder, const QString &name)
{
    return QStringLiteral("url(") +
           DpiUtils::GetImageDprReplacedPath(
               QStringLiteral(":/ux/images/%x/") + folder + name + QStringLiteral(".png"), 0) +
           QStringLiteral(")");
}

// A paging button's looks: normal, hover, pressed and disabled images, the disabled one also
// when hovered or pressed (the refresh button has no such pair).
QString PagingButtonSheet(const QString &name, bool disabledWins)
{
    const QString folder = QStringLiteral("pagingbar/");
    // Makes a file name from the button and the state: "first" and "hover" give
    // pagingbar/bt_first_hover.png.
    auto image = [&](const char *state) {
        return Image(folder, QStringLiteral("bt_%1_%2").arg(name, QLatin1String(state)));
    };
    QString sheet =
        QStringLiteral("QPushButton{border-image: %1; background-color: transparent;}").arg(image("normal"));
    // With disabledWins the hover rule carries two pseudo-states and excludes the pressed button.
    // Without it, hover, pressed and disabled are equally specific, so the order of the rules
    // decides: the later pressed rule beats hover, and the disabled rule, which comes last, beats
    // both. Keep that order.
    sheet += QStringLiteral("QPushButton:hover%1{border-image: %2;}")
                 .arg(disabledWins ? QStringLiteral(":!pressed") : QString(), image("hover"));
    sheet += QStringLiteral("QPushButton:pressed{border-image: %1;}").arg(image("pressed"));
    sheet += QStringLiteral("QPushButton:disabled{border-image: %1;}").arg(image("disabled"));
    if (disabledWins) {
        // The hover rule above has two pseudo-states here and so outranks a plain :disabled rule.
        // These selectors have two as well and come later. The one arg() call fills both %1
        // markers.
        sheet += QStringLiteral(
                     "QPushButton:disabled:hover{border-image: %1;}"
                     "QPushButton:disabled:pressed{border-image: %1;}")
                     .arg(image("disabled"));
    }
    return sheet;
}

// Gives the reference bar the looks by sheets of its own, its parts nameless so that no rule
// of the application sheet selects them.
void StyleReferenceBar(BorvCategoryPageBar *bar)
{
    // The bar's sheet also reaches its children, so the QLabel rule colours both labels, while
    // #PageBar ties the border to the widget of that name. For this reason the name PageBar is not
    // cleared here.
    bar->setStyleSheet(
        QStringLiteral("QWidget#PageBar{border-top: 1px solid #D4D4D4; border-bottom: 1px solid "
                       "#D4D4D4;}QLabel{color: #575D61; background-color: transparent;}"));
    // The name goes first, then the sheet is set. Changing an object name does not by itself make
    // Qt match the rules again, but setting a sheet does, and by then no #name rule can select the
    // label. The same order holds for each part below.
    bar->GetPageLabel()->setObjectName(QString());
    bar->GetPageLabel()->setStyleSheet(QStringLiteral("QLabel{font-size: 12px; margin: 0px 4px;}"));
    bar->GetTotalLabel()->setObjectName(QString());
    bar->GetTotalLabel()->setStyleSheet(QStringLiteral("QLabel{margin-right: 4px; padding-bottom: 4px;}"));
    // Pairs each button with the word used in its image file names; these are not always the
    // enum's own, as PREV goes with "previous".
    const QList<QPair<PAGEBAR_BUTTON, QString>> buttons{{PAGEBAR_BTN_FIRST, QStringLiteral("first")},
                                                        {PAGEBAR_BTN_PREV, QStringLiteral("previous")},
                                                        {PAGEBAR_BTN_NEXT, QStringLiteral("next")},
                                                        {PAGEBAR_BTN_LAST, QStringLiteral("last")},
                                                        {PAGEBAR_BTN_REFRESH, QStringLiteral("refresh")}};
    for (const auto &button : buttons) {
        bar->GetButton(button.first)->setObjectName(QString());
        // Refresh is the one button that passes false, and so gets the sheet without the
        // disabled:hover and disabled:pressed pair.
        bar->GetButton(button.first)
            ->setStyleSheet(PagingButtonSheet(button.second, button.first != PAGEBAR_BTN_REFRESH));
    }
    // The separator is found by its name, so the search has to come before the name is cleared.
    auto *separator = bar->findChild<QWidget *>(QStringLiteral("PageBarSeparator"));
    QVERIFY(separator);
    separator->setObjectName(QString());
    // The border is set to 0px explicitly so that no border rule from further up can add a line to
    // the separator's flat colour.
    separator->setStyleSheet(QStringLiteral("QWidget{background-color: #D4D4D4; border: 0px;}"));
}

// Shows the widget and lets pending events run first, so that polishing and layout are done before
// the picture is taken. The widget stays shown, so it can be grabbed again.
QImage Grab(QWidget *widget)
{
    widget->show();
    QCoreApplication::processEvents();
    return widget->grab().toImage();
}

// A button drawn by its style with the given interaction state (the offscreen platform sends
// no pointer events that would give a button its hover state).
QImage DrawButton(QPushButton *button, QStyle::State extra)
{
    // The button may never have been shown, and a widget gets its style sheet rules only when
    // polished.
    button->ensurePolished();
    QStyleOptionButton option;
    // initFrom takes the enabled state, size and palette from the button itself. The extra state
    // is only added to that, so a disabled look has to come from setEnabled(false) beforehand.
    option.initFrom(button);
    option.state |= extra;
    option.text = button->text();
    QImage image(button->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Without the fill, places the style leaves unpainted
    // could differ at random between two drawings that are then compared.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The button is passed along as the widget because the style sheet style needs it to find the
    // rules that apply.
    button->style()->drawControl(QStyle::CE_PushButton, &option, &painter, button);
    return image;
}

// Looks at root and at its descendants at every depth. QWidget::styleSheet() returns just the
// sheet set on that widget, so rules from the application sheet do not count. The tests expect
// false for the part under test, as otherwise a match would not show that the application sheet
// did the work.
bool AnyOwnSheet(QWidget *root)
{
    if (!root->styleSheet().isEmpty()) {
        return true;
    }
    for (QWidget *child : root->findChildren<QWidget *>()) {
        if (!child->styleSheet().isEmpty()) {
            return true;
        }
    }
    return false;
}

// The bar under test and its reference, both without a parent and owned here. Each test row makes
// a new pair, so no state is carried from one row to the next.
struct BarPair
{
    std::unique_ptr<BorvCategoryPageBar> bar{new BorvCategoryPageBar(nullptr)};
    std::unique_ptr<BorvCategoryPageBar> reference{new BorvCategoryPageBar(nullptr)};
};

// Puts a bar on a page, counted from 0, with ten items to a page: 25 items make three pages, so
// page 1 is the middle one. The fixed width gives both bars of a pair the same room.
void Page(BorvCategoryPageBar *bar, int total, int page)
{
    bar->SetPageSize(10);
    bar->SetCurrentPage(page);
    bar->UpdatePageCount(total);
    bar->resize(640, bar->height());
}

// The status line's looks by sheets of its own: the text coloured by kind, each sign's image.
void StyleReferenceStatus(BorvStatusWidget *status)
{
    // The Style property of the status widget picks the colour for the label inside it.
    // BorvElideLabel.BorvElideLabel names the class as type and as .class: the second part leaves
    // out subclasses and makes the selector more specific.
    status->setStyleSheet(QStringLiteral(
        "BorvStatusWidget[Style=\"Loading\"] BorvElideLabel.BorvElideLabel{color: #0079BC; font-size: 12px;}"
        "BorvStatusWidget[Style=\"Warning\"] BorvElideLabel.BorvElideLabel{color: #FA4B4B; font-size: 12px;}"
        "BorvStatusWidget[Style=\"Success\"] BorvElideLabel.BorvElideLabel{color: #1CA600; font-size: "
        "12px;}"));
    status->findChild<QWidget *>(QStringLiteral("StatusText"))->setObjectName(QString());
    const QString place = QStringLiteral("background-position: center;background-repeat: no-repeat;");
    auto *warn = status->findChild<QWidget *>(QStringLiteral("StatusWarnIcon"));
    warn->setObjectName(QString());
    // These are bare declarations with no selector, so they apply to the sign itself without
    // needing its name.
    warn->setStyleSheet(QStringLiteral("background-image: ") +
                        Image(QStringLiteral("indicator/"), QStringLiteral("icon_indicator_status_warn")) +
                        QStringLiteral("; ") + place);
    auto *tick = status->findChild<QWidget *>(QStringLiteral("StatusTickIcon"));
    tick->setObjectName(QString());
    tick->setStyleSheet(QStringLiteral("background-image: ") +
                        Image(QStringLiteral("indicator/"), QStringLiteral("icon_indicator_status_tick")) +
                        QStringLiteral("; ") + place);
}

// Builds a part under the given parent and returns it; as the reference, gives it the sheet it
// must look as and takes its name away.
using AppSheetPartMaker = std::function<QWidget *(QWidget *parent, bool reference)>;

// Returns the part in both cases, so a maker can end with this call whichever of the two it is
// building. The name is cleared before the sheet is set, so that the matching this triggers no
// longer sees it.
QWidget *Restyled(QWidget *part, bool reference, const QString &sheet)
{
    if (reference) {
        part->setObjectName(QString());
        part->setStyleSheet(sheet);
    }
    return part;
}

// The add-delete panel's looks by sheets of its own: the buttons' images, the bar's borders over
// everything in it (but the separator), the row count, the refresh button and the list's mask.
void StyleReferenceAddDel(QWidget *panel)
{
    // Finds a part and clears its name in one step, so each name can be looked up only once per
    // panel. A part needed again later must be kept in a variable, as the bar is below.
    auto part = [panel](const char *name) {
        QWidget *found = panel->findChild<QWidget *>(QLatin1String(name));
        Q_ASSERT(found);
        found->setObjectName(QString());
        return found;
    };
    const QString folder = QStringLiteral("button/");
    for (const char *name : {"AddDelAdd", "AddDelDelete"}) {
        // qstrcmp compares the text; == on two const char pointers would compare addresses.
        const QString icon = qstrcmp(name, "AddDelAdd") == 0 ? QStringLiteral("icon_btn_add")
                                                             : QStringLiteral("icon_btn_delete");
        // The four images are filled in by a single arg() call, in the order normal, hover,
        // pressed, disabled. For AddDelAdd, %2 becomes the path of icon_btn_add_hover.
        part(name)->setStyleSheet(
            QStringLiteral(
                "QPushButton{background-image: %1; background-repeat: no-repeat; background-position: "
                "center;}"
                "QPushButton:hover:!pressed{background-image: %2;}QPushButton:pressed{background-image: %3;}"
                "QPushButton:disabled{background-image: %4;}")
                .arg(Image(folder, icon + QStringLiteral("_normal")),
                     Image(folder, icon + QStringLiteral("_hover")),
                     Image(folder, icon + QStringLiteral("_pressed")),
                     Image(folder, icon + QStringLiteral("_disabled"))));
    }
    const QString borders =
        QStringLiteral("border-top: 1px solid #C7C7C7; border-bottom: 1px solid #D4D4D4;");
    // Fetched here, which also clears its name, but given its sheet only after the parts inside it
    // have theirs.
    QWidget *bar = part("AddDelBottomBar");
    part("AddDelRowCount")
        ->setStyleSheet(QStringLiteral("QLabel{") + borders +
                        QStringLiteral("color: #36434D; background-color: transparent; font-size: 12px;}"));
    // Called only to clear the name. The group gets no sheet of its own and takes its borders from
    // the bar's sheet below.
    part("AddDelRefreshGroup");
    // A widget's own sheet takes precedence over one from its ancestors, so border: 0px keeps the
    // bar's borders off the separator.
    part("AddDelSeparator")
        ->setStyleSheet(QStringLiteral("QWidget{background-color: #D4D4D4; border: 0px;}"));
    const QString refresh = QStringLiteral("borv_category_page/");
    part("AddDelRefresh")
        ->setStyleSheet(
            QStringLiteral("QPushButton{border-image:%1;background-color: "
                           "transparent;}QPushButton:hover:!pressed{border-image:%2;}"
                           "QPushButton:pressed{border-image:%3;}QPushButton:disabled{border-image:%4;}")
                .arg(Image(refresh, QStringLiteral("pagebar_refresh_btn_normal")),
                     Image(refresh, QStringLiteral("pagebar_refresh_btn_hover")),
                     Image(refresh, QStringLiteral("pagebar_refresh_btn_pressed")),
                     Image(refresh, QStringLiteral("pagebar_refresh_btn_disabled"))));
    // The plain QWidget selector makes this rule cascade to everything inside the bar, which is
    // how the borders reach parts that have no border rule of their own.
    bar->setStyleSheet(QStringLiteral("QWidget{") + borders + QStringLiteral("}"));
    part("AddDelBottomMask")
        ->setStyleSheet(QStringLiteral("QWidget{background-color: transparent; border-image: %1;}")
                            .arg(Image(QStringLiteral("shadow/"), QStringLiteral("mask_btm"))));
}

}  // namespace AppSheetPartsTest

// Lets the std::function travel through a test data column and QFETCH. The macro has to stand
// outside any namespace and before the first use of the type as a column.
Q_DECLARE_METATYPE(AppSheetPartsTest::AppSheetPartMaker)

using namespace AppSheetPartsTest;

class tst_AppSheetParts : public QObject
{
    Q_OBJECT
private slots:
    // If this check fails, Qt Test runs none of the test functions, so no drawing is compared
    // without the kit's environment.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void pageBarDrawsAsReference_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("paging");
        // With ten items to a page, 0, 7 and 25 items cover the empty, the single-page and the
        // three-page bar; the page column counts from 0, so 2 is the last page of three.
        QTest::newRow("no items") << 0 << 0 << true;
        QTest::newRow("one page") << 7 << 0 << true;
        QTest::newRow("first of three") << 25 << 0 << true;
        QTest::newRow("middle of three") << 25 << 1 << true;
        QTest::newRow("last of three") << 25 << 2 << true;
        QTest::newRow("paging hidden") << 25 << 1 << false;
    }
    void pageBarDrawsAsReference()
    {
        QFETCH(int, total);
        QFETCH(int, page);
        QFETCH(bool, paging);
        BarPair pair;
        // Checked on the bar under test only, since the reference is about to be given sheets.
        QVERIFY(!AnyOwnSheet(pair.bar.get()));
        StyleReferenceBar(pair.reference.get());
        for (BorvCategoryPageBar *bar : {pair.bar.get(), pair.reference.get()}) {
            Page(bar, total, page);
            bar->SetLeftPartVisible(paging);
        }
        const QImage drawn = Grab(pair.bar.get());
        // The sizes are compared first because QCOMPARE prints both values on failure, whereas the
        // image check below only says that the drawings differ.
        QCOMPARE(drawn.size(), Grab(pair.reference.get()).size());
        QVERIFY(drawn == Grab(pair.reference.get()));
    }

    void pageBarButtonStates_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("state");
        const int hover = int(QStyle::State_MouseOver);
        // A button held down by the mouse is under the pointer too, so pressed carries both flags.
        // This makes the hover and pressed rules compete, and the row shows which one wins.
        const int pressed = int(QStyle::State_Sunken | QStyle::State_MouseOver);
        QTest::newRow("first, hover") << int(PAGEBAR_BTN_FIRST) << true << hover;
        QTest::newRow("first, pressed") << int(PAGEBAR_BTN_FIRST) << true << pressed;
        QTest::newRow("first, disabled, hover") << int(PAGEBAR_BTN_FIRST) << false << hover;
        QTest::newRow("previous, hover") << int(PAGEBAR_BTN_PREV) << true << hover;
        QTest::newRow("previous, disabled, pressed") << int(PAGEBAR_BTN_PREV) << false << pressed;
        QTest::newRow("next, hover") << int(PAGEBAR_BTN_NEXT) << true << hover;
        QTest::newRow("next, pressed") << int(PAGEBAR_BTN_NEXT) << true << pressed;
        // State 0 adds nothing, so this draws the button in its plain disabled look.
        QTest::newRow("last, disabled") << int(PAGEBAR_BTN_LAST) << false << 0;
        QTest::newRow("last, hover") << int(PAGEBAR_BTN_LAST) << true << hover;
        QTest::newRow("refresh") << int(PAGEBAR_BTN_REFRESH) << true << 0;
        QTest::newRow("refresh, hover") << int(PAGEBAR_BTN_REFRESH) << true << hover;
        QTest::newRow("refresh, pressed") << int(PAGEBAR_BTN_REFRESH) << true << pressed;
        // Refresh has no disabled:hover rule, so here the disabled image has to win by its place
        // in the sheet.
        QTest::newRow("refresh, disabled, hover") << int(PAGEBAR_BTN_REFRESH) << false << hover;
    }
    void pageBarButtonStates()
    {
        QFETCH(int, button);
        QFETCH(bool, enabled);
        QFETCH(int, state);
        BarPair pair;
        StyleReferenceBar(pair.reference.get());
        QImage drawn[2];
        int i = 0;
        for (BorvCategoryPageBar *bar : {pair.bar.get(), pair.reference.get()}) {
            // The middle page of three, the same for both bars. The enabled state is set after
            // this, so that the row's value has the last word over whatever the paging calls set.
            Page(bar, 25, 1);
            BorvBaseButton *shown = bar->GetButton(PAGEBAR_BUTTON(button));
            shown->setEnabled(enabled);
            drawn[i++] = DrawButton(shown, QStyle::State(state));
        }
        // Two null images compare equal, so without this check a drawing that failed twice would
        // pass.
        QVERIFY(!drawn[0].isNull());
        QVERIFY(drawn[0] == drawn[1]);
    }

    // Each kind's sign and text colour; "clear" shows nothing.
    void statusLineDrawsAsReference_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("warning") << QStringLiteral("warning");
        QTest::newRow("success") << QStringLiteral("success");
        // "both" equals neither literal tested below, so the line shows the warning and then the
        // success. The row checks that nothing of the first kind remains in the look of the
        // second.
        QTest::newRow("warning, then success") << QStringLiteral("both");
    }
    void statusLineDrawsAsReference()
    {
        QFETCH(QString, kind);
        BorvStatusWidget status(nullptr);
        BorvStatusWidget reference(nullptr);
        QVERIFY(!AnyOwnSheet(&status));
        StyleReferenceStatus(&reference);
        // Both lines get the same size, texts and order of calls, which leaves names and sheets as
        // the only intended difference.
        for (BorvStatusWidget *line : {&status, &reference}) {
            line->resize(320, 28);
            if (kind != QLatin1String("success")) {
                line->ShowWarning(QStringLiteral("Camera offline"), 0);
            }
            if (kind != QLatin1String("warning")) {
                line->ShowSuccess(QStringLiteral("Applied"), 0);
            }
        }
        const QImage drawn = Grab(&status);
        QVERIFY(drawn == Grab(&reference));
    }

    void bottomBarDrawsAsReference()
    {
        BorvBottomBar bar(nullptr);
        BorvBottomBar reference(nullptr);
        QVERIFY(!AnyOwnSheet(&bar));
        // The shadow is reached through its getter, so clearing the name does not get in the way
        // of the second call.
        reference.GetTopShadow()->setObjectName(QString());
        reference.GetTopShadow()->setStyleSheet(
            QStringLiteral("QWidget{margin: 0px 0px; border-image: %1;}")
                .arg(Image(QStringLiteral("shadow/"), QStringLiteral("shadow_top"))));
        for (BorvBottomBar *shown : {&bar, &reference}) {
            shown->AddRight(BOTTOM_BTN_OK);
            // The height is read after the button is added, so that it reflects any change this
            // makes to the bar's minimum.
            shown->resize(480, shown->minimumHeight());
            shown->SlotShowWarning(QStringLiteral("Not saved"), 0);
        }
        const QImage drawn = Grab(&bar);
        QVERIFY(drawn == Grab(&reference));
    }

    void partDrawsAsReference_data()
    {
        QTest::addColumn<AppSheetPartMaker>("make");
        QTest::addColumn<QSize>("size");
        // Each lambda is wrapped explicitly because the type streamed into a row must be exactly
        // the column's type, and a bare lambda has a type of its own.
        QTest::newRow("category column") << AppSheetPartMaker([](QWidget *parent, bool reference) {
            auto *tree = new BorvCategoryTreeWidget(parent, CATEG_ONE_LAYER);
            // Gives the tree a name of the test's own choosing, so its look cannot depend on a
            // name set by the class; the application sheet has to find it by class.
            tree->setObjectName(QStringLiteral("AppNamedTree"));
            new QTreeWidgetItem(tree, QStringList(QStringLiteral("Entry")));
            return Restyled(tree, reference,
                            QStringLiteral("QTreeWidget{background-color: #EEEEEE; border: none;}"));
        }) << QSize(180, 120);
        QTest::newRow("category shadow strip") << AppSheetPartMaker([](QWidget *parent, bool reference) {
            // The strip is restyled but the whole layer is returned, so the layer is what gets
            // sized, checked for sheets and drawn.
            QWidget *layer = GetCategShadowLayer(parent);
            Restyled(layer->findChild<QWidget *>(QStringLiteral("CategShadowStrip")), reference,
                     QStringLiteral("QWidget{background-color: transparent; border-image: %1;}")
                         .arg(Image(QStringLiteral("borv_shadow/"), QStringLiteral("shadow_left"))));
            return layer;
        }) << QSize(40, 100);
        QTest::newRow("category resize indicator") << AppSheetPartMaker([](QWidget *parent, bool reference) {
            // The panel belongs to the parent and needs no variable. The indicator is searched for
            // from the parent and shown explicitly, since it is the part to be drawn.
            new CategoryResizePanel(parent);
            QWidget *indicator = parent->findChild<QWidget *>(QStringLiteral("CategResizeIndicator"));
            indicator->show();
            return Restyled(indicator, reference, QStringLiteral("QWidget{background:#F2F4F5}"));
        }) << QSize(8, 60);
        QTest::newRow("add-delete panel") << AppSheetPartMaker([](QWidget *parent, bool reference) {
            auto *panel = new BorvAddDelGridPanel(parent, true, QStringLiteral("Sheet parts"),
                                                  BorvAddDelGridPanel::GetSortMenuConfig(), true);
            if (reference) {
                StyleReferenceAddDel(panel);
            }
            return panel;
        }) << QSize(320, 260);
    }
    void partDrawsAsReference()
    {
        QFETCH(AppSheetPartMaker, make);
        QFETCH(QSize, size);
        // The parts are children of these two widgets and are deleted with them.
        QWidget parents[2];
        QWidget *parts[2];
        QImage drawn[2];
        for (int i = 0; i < 2; ++i) {
            // The parent is 20 pixels larger each way, so the part fits inside it whole: a part of
            // 180x120 gets a parent of 200x140.
            parents[i].resize(size + QSize(20, 20));
            // Index 0 is the part under test and index 1 the reference, which is why the check for
            // own sheets below applies to index 0 alone.
            parts[i] = make(&parents[i], i == 1);
            // The size is set here and not by the maker, so both parts have the row's exact size
            // whatever their constructors chose.
            parts[i]->setGeometry(QRect(QPoint(0, 0), size));
            if (i == 0) {
                QVERIFY(!AnyOwnSheet(parts[i]));
            }
            parents[i].show();
            QCoreApplication::processEvents();
            drawn[i] = parts[i]->grab().toImage();
        }
        QVERIFY(!drawn[0].isNull());
        QVERIFY(drawn[0] == drawn[1]);
    }

    // The add-delete list and its viewport take the kit's 12 pixels as its sheet gave them.
    void addDelListFont()
    {
        QWidget parent;
        // Declared after its parent, so it is destroyed first and leaves the parent's child list
        // before the parent deletes its children.
        BorvAddDelListView list(&parent, false);
        QVERIFY(list.styleSheet().isEmpty());
        BorvAddDelListView reference(&parent, false);
        reference.setStyleSheet(QStringLiteral("font-size: 12px; "));
        for (BorvAddDelListView *view : {&list, &reference}) {
            // Fonts from a style sheet are set on polishing, and nothing is shown here to cause
            // it. The viewport is a widget of its own, so it is polished and compared separately.
            view->ensurePolished();
            view->viewport()->ensurePolished();
        }
        // pixelSize() is -1 for a font sized in points, so this also shows that the size was given
        // in pixels.
        QCOMPARE(list.font().pixelSize(), 12);
        QCOMPARE(list.font(), reference.font());
        QCOMPARE(list.viewport()->font(), reference.viewport()->font());
    }

    // The highlighter paints the whole bar in the skin's selection or hover colour.
    void highlighterColour_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("key");
        // The colour key is stored as an int, the form in which it is later passed to GetColor.
        QTest::newRow("selected") << true << int(SKIN_BORV_CATEGORY::CATEGORY_SELECT_COLOR);
        QTest::newRow("hovered") << false << int(SKIN_BORV_CATEGORY::CATEGORY_MOUSE_OVER_COLOR);
    }
    void highlighterColour()
    {
        QFETCH(bool, selected);
        QFETCH(int, key);
        QWidget list;
        list.resize(200, 120);
        // The flag chooses between the two colours; the row's key names the one expected for it.
        BorvCategoryHighlighter highlighter(&list, nullptr, selected);
        QVERIFY(highlighter.styleSheet().isEmpty());
        highlighter.setFixedHeight(30);
        const QImage drawn = highlighter.grab().toImage();
        const QColor colour = GetSkinInstance()->GetColor(SKIN_MODULE::BORV_CATEGORY, key);
        QVERIFY(colour.isValid());
        // A null image has no rows or columns, so the loops below would check nothing and the test
        // would pass.
        QVERIFY(!drawn.isNull());
        // Checks each pixel, edges included, so a border, a gap or a blended edge fails the test.
        // QCOMPARE reports the colour found next to the one expected.
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                QCOMPARE(drawn.pixelColor(x, y), colour);
            }
        }
    }
};

// Creates the application object that widgets need before running the tests. The .moc include
// follows because a Q_OBJECT class defined in a .cpp file needs its generated code in the same
// unit, after the class.
QTEST_MAIN(tst_AppSheetParts)
#include "tst_AppSheetParts.moc"
