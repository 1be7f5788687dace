/*
 * Builds two boxes of sample widgets, one for dates and times and one for menus, tabs and panels,
 * and stacks them in one holder. Page and TwoGroups stand in for real settings pages, so the tab
 * widgets have dirty, locked and grouped pages to react to. Widgets that live outside the page,
 * the floating menu and the keyboard window, are drawn into pixmaps and shown in labels. Steps
 * that need a page already on screen wait in zero timers whose context is the widget they act on.
 */
#include "DatesMenusSection.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>

#include "GalleryBoxes.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvDatePicker.h"
#include "widget/datetime/BorvDateRestrict.h"
#include "widget/datetime/BorvDateTimeField.h"
#include "widget/datetime/BorvDigitalClock.h"
#include "widget/datetime/BorvHourMinPicker.h"
#include "widget/datetime/BorvTimeField.h"
#include "widget/datetime/ServerClock.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/keyboard/BorvKbdWindow.h"
#include "widget/menu/BorvAction.h"
#include "widget/menu/BorvContextMenu.h"
#include "widget/menu/BorvMenuField.h"
#include "widget/mixin/BorvGroupable.h"
#include "widget/mixin/BorvLockable.h"
#include "widget/panel/BorvControlPanel.h"
#include "widget/panel/BorvPanel.h"
#include "widget/tab/BorvGroupedLeftTabWidget.h"
#include "widget/tab/BorvLeftTabSinglePageWidget.h"
#include "widget/tab/BorvLeftTabWidget.h"
#include "widget/tab/BorvTabButton.h"
#include "widget/window/MainDialogBase.h"

namespace DatesMenusSectionFile {

// A settings page with a caption and two preset answers. The dirty flag starts as given and is
// cleared by both Revert and CommitChange, so the page is clean from then on. Reset has nothing to
// restore, which agrees with IsDefault answering true. The locked flag is never changed.
class Page : public QWidget, public BorvRevertable, public BorvLockable
{
public:
    Page(const QString &text, bool dirty, bool locked, QWidget *parent)
        : QWidget(parent), m_dirty(dirty), m_locked(locked)
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(GalleryCaption(text, this));
        layout->addStretch();
    }
    void Reset() override {}
    void Revert() override { m_dirty = false; }
    bool IsDirty() override { return m_dirty; }
    bool IsDefault() override { return true; }
    void CommitChange() override { m_dirty = false; }
    bool IsLocked() override { return m_locked; }

private:
    bool m_dirty;
    bool m_locked;
};

// Splits the pages by their place in the list: indexes 0 and 1 form the first group, the rest the
// second. Pages 0 and 1 compare as true == true and belong together; pages 1 and 2 give true ==
// false. A page not in the list has index -1 and counts as first group, so pages must be listed
// before they are compared.
class TwoGroups : public BorvGroupable
{
public:
    QList<QWidget *> pages;
    bool IsSameGroup(QWidget *a, QWidget *b) override
    {
        return (pages.indexOf(a) < 2) == (pages.indexOf(b) < 2);
    }
    BorvRevertable *GetGroupRevertable(QWidget *page) override
    {
        // A cast across the two bases of Page, from QWidget to BorvRevertable, which needs the
        // run-time type. A widget that is not revertable gives null.
        return dynamic_cast<BorvRevertable *>(page);
    }
};

// Puts a caption above a widget. The layout moves the widget into the holder, so the parent it was
// created with is just a temporary one. The stretch keeps both at the top when the row is taller.
QWidget *Labelled(const QString &caption, QWidget *widget, QWidget *parent)
{
    auto *holder = new QWidget(parent);
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(GalleryCaption(caption, holder));
    layout->addWidget(widget);
    layout->addStretch();
    return holder;
}

QWidget *DatesBox(QWidget *parent)
{
    QGroupBox *box = GalleryBox(
        QStringLiteral("Dates: calendar, chooser, fields, restricted pair, hour-minute, clock"), parent);
    auto *column = new QVBoxLayout(box);
    auto *row = new QHBoxLayout();
    // Read once, so the calendars below agree even if midnight passes while the box is built. The
    // samples follow the server's date and look different from day to day.
    const QDate today = ServerClock::Today();

    auto *plain = new BorvDatePicker(box, true, false);
    plain->SetFloat(false);
    plain->SetSelectedDate(today);
    row->addWidget(Labelled(QStringLiteral("BorvDatePicker (today panel)"), plain, box));

    auto *restricted = new BorvDatePicker(box, false, false);
    restricted->SetFloat(false);
    restricted->SetSelectedDate(QDate(today.year(), today.month(), 10));
    // All dates are disabled by default and the six days are then let in as exceptions. The
    // selected day, the 10th, is one of them, and none is later than the 25th, so they exist in
    // February too.
    restricted->SetDefaultDisableAllDates(true);
    for (int day : {3, 4, 10, 17, 18, 25}) {
        restricted->AddEnabledDate(QDate(today.year(), today.month(), day));
    }
    row->addWidget(Labelled(QStringLiteral("Restricted: six enabled days"), restricted, box));

    auto *chooser = new BorvDatePicker(box, false, false);
    chooser->SetFloat(false);
    // The range begins on 1 January two years back, so in 2026 it would be 2024/01/01. Its end is
    // passed as a null QDate.
    chooser->SetDateRange(QDate(today.year() - 2, 1, 1), QDate());
    chooser->SetSelectedDate(today);
    // Opened once the page is shown, and pictured at the end of its slide.
    QTimer::singleShot(0, chooser, [chooser]() {
        chooser->ShowMonthPicker();
        // Moving the animation's time to its duration puts the slide in its end position at once.
        // findChild gives null when the chooser has no animation, and then there is nothing to
        // skip.
        if (auto *slide = chooser->findChild<QPropertyAnimation *>()) {
            slide->setCurrentTime(slide->duration());
        }
    });
    row->addWidget(Labelled(QStringLiteral("Month-and-year chooser"), chooser, box));

    auto *fields = new QWidget(box);
    auto *fieldColumn = new QVBoxLayout(fields);
    fieldColumn->setContentsMargins(0, 0, 0, 0);
    fieldColumn->addWidget(
        GalleryCaption(QStringLiteral("BorvDateField: normal, illegal, disabled"), fields));
    auto *field = new BorvDateField(fields, true);
    field->setFixedWidth(160);
    fieldColumn->addWidget(field);
    auto *illegal = new BorvDateField(fields, false);
    illegal->setFixedWidth(160);
    // The text explains the illegal state that the next call switches on.
    illegal->SetErrorText(QStringLiteral("The end lies before the start."));
    illegal->SetLegal(false);
    fieldColumn->addWidget(illegal);
    auto *disabled = new BorvDateField(fields, false);
    disabled->setFixedWidth(160);
    disabled->setEnabled(false);
    fieldColumn->addWidget(disabled);
    fieldColumn->addWidget(
        GalleryCaption(QStringLiteral("Restricted from/to date-time pair (with separator)"), fields));
    auto *from = new BorvDateTimeField(fields, true);
    auto *to = new BorvDateTimeField(fields, true);
    from->setFixedWidth(300);
    to->setFixedWidth(300);
    // Ties the date parts and the time parts of the two fields together. It is a child of the same
    // widget as the fields, so it lives as long as they do.
    auto *restrict = new BorvDateRestrict(fields);
    restrict->SetDate(from->GetDateField(), to->GetDateField(), 1);
    restrict->SetTime(from->GetTimeField(), to->GetTimeField());
    // Moves the end off the start by an offset of 1, so the pair does not show the same date
    // twice.
    to->GetDateField()->ResetWithDateOffset(1);
    fieldColumn->addWidget(from);
    fieldColumn->addWidget(to);
    fieldColumn->addWidget(
        GalleryCaption(QStringLiteral("BorvHourMinPicker (15-minute steps), disabled text"), fields));
    auto *pickers = new QHBoxLayout();
    HourMinPickerParams params;
    params.minuteStep = 15;
    auto *hourMin = new BorvHourMinPicker(fields, params);
    // 45 is three steps of 15, so the sample time lies on the picker's grid. Choose another
    // multiple of 15 if it changes.
    hourMin->ImportLocalTime(QTime(13, 45));
    pickers->addWidget(hourMin);
    auto *blank = new BorvHourMinPicker(fields, params);
    blank->ShowDisabledText();
    blank->setEnabled(false);
    pickers->addWidget(blank);
    fieldColumn->addLayout(pickers);
    fieldColumn->addStretch();
    row->addWidget(fields);

    auto *clock = new BorvDigitalClock(box);
    clock->UpdateDateTime();
    row->addWidget(Labelled(QStringLiteral("BorvDigitalClock"), clock, box), 0, Qt::AlignTop);
    row->addStretch();
    column->addLayout(row);
    return box;
}

// Builds three rows from top to bottom: menu fields with a picture of the menu, then the condition
// bar and the tab widgets, then the control panel and the keyboard.
QWidget *MenusBox(QWidget *parent)
{
    QGroupBox *box = GalleryBox(
        QStringLiteral("Menu field, condition bar in overflow, left tabs, control panel, keyboard window"),
        parent);
    auto *column = new QVBoxLayout(box);

    auto *row = new QHBoxLayout();
    auto *menuField = new BorvMenuField(box);
    menuField->setFixedWidth(220);
    const QStringList modes = {QStringLiteral("Continuous"), QStringLiteral("Motion"),
                               QStringLiteral("Alarm"), QStringLiteral("Custom")};
    for (int i = 0; i < modes.size(); ++i) {
        // The label comes from the literal given to SetOriText and not from a string id, so 0 is
        // passed as the id. RetranslateUi follows to bring the new text into the action.
        auto *action = new BorvAction(menuField->GetMenu()->GetItemColumn(), StrTable::StringID(0));
        action->SetOriText(modes[i]);
        action->RetranslateUi();
        // Each action gets a bit of its own as its key: 1, 2, 4 and 8 for the four modes. The
        // selection {1, 4} below therefore means "Continuous" and "Alarm", not the first and the
        // fourth entry.
        menuField->AddAction(1 << i, action);
    }
    menuField->SetSelectedActionList({1, 4});
    row->addWidget(Labelled(QStringLiteral("BorvMenuField: two of four chosen"), menuField, box));
    auto *allField = new BorvMenuField(box);
    allField->setFixedWidth(220);
    // Just the first two modes, with keys 1 and 2. No selection is set for this field, unlike the
    // one before.
    for (int i = 0; i < 2; ++i) {
        auto *action = new BorvAction(allField->GetMenu()->GetItemColumn(), StrTable::StringID(0));
        action->SetOriText(modes[i]);
        action->RetranslateUi();
        allField->AddAction(1 << i, action);
    }
    row->addWidget(Labelled(QStringLiteral("All chosen"), allField, box));
    // The open menu, pictured: floating menus live in the top window, outside this page.
    BorvContextMenu *menu = menuField->GetMenu();
    // grab() paints the menu at its present size, so width and height are settled first. It also
    // comes after the actions and the selection, because the picture does not follow later
    // changes.
    menu->setFixedWidth(220);
    menu->AdjustMenuSize();
    auto *menuPicture = new QLabel(box);
    menuPicture->setPixmap(menu->grab());
    row->addWidget(Labelled(QStringLiteral("Its menu"), menuPicture, box));
    row->addStretch();
    column->addLayout(row);

    column->addWidget(
        GalleryCaption(QStringLiteral("BorvConditionBar in overflow: chips shortened newest first, the "
                                      "last ones hidden; a root chip with several values"),
                       box));
    auto *bar = new BorvConditionBar(box);
    // The size is fixed before chips are added, since no layout has run yet and the overflow
    // depends on the width. With a wider bar the six names might fit and the sample would show
    // nothing hidden.
    bar->setFixedWidth(760);
    bar->resize(760, 34);
    bar->SetResultNumber(128);
    bar->AddConditionButton(QStringLiteral("Type"), {QStringLiteral("Camera"), QStringLiteral("I/O module")},
                            false);
    // "R&D <Lab>" is there on purpose: Qt can read "&" as a shortcut mark and "<" as the start of
    // markup, so the chip shows whether the name comes out literally.
    const QStringList names = {QStringLiteral("Lobby Entrance"), QStringLiteral("Parking Level 2"),
                               QStringLiteral("R&D <Lab>"),      QStringLiteral("Loading Dock"),
                               QStringLiteral("Server Room"),    QStringLiteral("Back Door")};
    for (const QString &name : names) {
        bar->AddConditionButton(QStringLiteral("Name"), {name}, true);
    }
    column->addWidget(bar);

    auto *tabsRow = new QHBoxLayout();
    auto *tabs = new BorvLeftTabWidget(box);
    tabs->setFixedSize(560, 260);
    tabs->AddTab(QString(), StrTable::vtry_common_common_ok,
                 new Page(QStringLiteral("A clean page"), false, false, tabs));
    // Kept in a variable because the badge and the switch below find the tab by its page.
    auto *dirty = new Page(QStringLiteral("Dirty: leaving asks first"), true, false, tabs);
    tabs->AddTab(QString(), StrTable::vtry_common_confirm_lostchange, dirty);
    tabs->AddTab(QString(), StrTable::vtry_common_common_cancel,
                 new Page(QStringLiteral("Locked: no change"), false, true, tabs));
    tabs->GetTabBtn(dirty)->SetUpdateAvailable(3);
    // Comes after the tabs are added, so the dirty page is the one in view and its question
    // appears when the user leaves it.
    tabs->SwitchTab(dirty);
    tabsRow->addWidget(
        Labelled(QStringLiteral("BorvLeftTabWidget: long title wrapped small, badge 3"), tabs, box));

    auto *single = new BorvLeftTabSinglePageWidget(box);
    single->setFixedSize(420, 260);
    single->HideBottomBar();
    single->AddSplit(StrTable::vtry_privilege_layout);
    // Tabs here carry a number instead of a page of their own; the numbers 1 to 3 tell them apart
    // while one page is shown for them. The page must be added before ShowPage can bring it up.
    single->AddTab(QString(), StrTable::vtry_common_common_ok, 1);
    single->AddTab(QString(), StrTable::vtry_common_common_none, 2);
    single->AddSplit(StrTable::vtry_common_common_cancel);
    single->AddTab(QString(), StrTable::vtry_common_common_cancel, 3);
    auto *shown = new Page(QStringLiteral("Single-page tabs with captions"), false, false, single);
    single->AddPage(shown);
    single->ShowPage(shown);
    tabsRow->addWidget(Labelled(QStringLiteral("BorvLeftTabSinglePageWidget"), single, box));

    // Static because the tab widget is given its address and outlives this function; a plain local
    // would leave it with a dangling pointer.
    static TwoGroups groups;
    auto *grouped = new BorvGroupedLeftTabWidget(&groups, box);
    grouped->setFixedSize(420, 260);
    for (int i = 0; i < 3; ++i) {
        auto *page = new Page(i < 2 ? QStringLiteral("Group A page %1").arg(i) : QStringLiteral("Group B"),
                              i == 0, false, grouped);
        // Listed before AddTab, so a comparison made while the tab is added already finds the
        // page. Unlisted, "Group B" would have index -1 and pass for a member of group A. Page 0
        // alone starts dirty.
        groups.pages << page;
        grouped->AddTab(QString(),
                        i == 2 ? StrTable::vtry_common_common_none : StrTable::vtry_common_common_ok, page);
    }
    tabsRow->addWidget(Labelled(QStringLiteral("BorvGroupedLeftTabWidget"), grouped, box));
    tabsRow->addStretch();
    column->addLayout(tabsRow);

    auto *lower = new QHBoxLayout();
    auto *control = new BorvControlPanel(box);
    control->setFixedSize(240, 260);
    for (int i = 0; i < 3; ++i) {
        auto *panel = new BorvPanel();
        // Without animation a panel reaches its final state at once, so no half-open body is
        // pictured.
        panel->SetAnimationEnabled(false);
        panel->SetTitle(QStringLiteral("Panel %1").arg(i + 1));
        auto *content = new QLabel(QStringLiteral("Content of panel %1").arg(i + 1));
        // Three bodies of 90 px need 270 px, more than the control panel's 260 even without the
        // titles, so they cannot all be open in full.
        content->setFixedHeight(90);
        panel->SetContentWidget(content);
        // True is passed for the middle panel alone, the one that the caption says keeps
        // collapsed.
        control->AddPanel(panel, i == 1);
    }
    control->AddStretch();
    control->resize(240, 260);
    // Reverted once shown: panels toggled inside a page that was never shown keep a stale body.
    QTimer::singleShot(0, control, &BorvControlPanel::Revert);
    lower->addWidget(
        Labelled(QStringLiteral("BorvControlPanel: 260 px; the middle panel keeps collapsed"), control, box),
        0, Qt::AlignTop);

    auto *keyboardPicture = new QLabel(box);
    // The keyboard window needs a screen from the main dialog. Without a dialog the block is
    // skipped and the label stays empty under its caption.
    if (MainDialogBase *dialog = MainDialogBase::GetInstance()) {
        BorvKbdWindow *keyboard = BorvKbdWindow::GetInstance();
        keyboard->SetScreen(dialog->GetScreen(0));
        // expandedTo takes the larger value for width and height separately: a hint of 700 x 200
        // would give 700 x 280.
        keyboard->resize(keyboard->minimumSizeHint().expandedTo(QSize(660, 280)));
        // The keyboard is a shared instance, so it is shown just long enough to be drawn and is
        // hidden again before this function goes on.
        keyboard->show();
        keyboardPicture->setPixmap(keyboard->grab());
        keyboard->hide();
    }
    lower->addWidget(Labelled(QStringLiteral("BorvKbdWindow"), keyboardPicture, box), 0, Qt::AlignTop);
    lower->addStretch();
    column->addLayout(lower);
    return box;
}

}  // namespace DatesMenusSectionFile

// The holder adds no margins of its own, so the two boxes line up with the edges of whatever
// contains it.
QWidget *DatesMenusSection(QWidget *parent)
{
    auto *holder = new QWidget(parent);
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DatesMenusSectionFile::DatesBox(holder));
    layout->addWidget(DatesMenusSectionFile::MenusBox(holder));
    return holder;
}
