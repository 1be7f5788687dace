/*
 * Stacks six group boxes in one column, each filled by its own function with sample widgets that
 * are already in the state to be shown. Menus, Choosers and Wizard finish their work in
 * single-shot timers, because positions taken with mapTo and the widgets' sizes are only
 * meaningful once the layouts have run. PinOpen turns pop-up menus into children of the box, so
 * that they are drawn as part of the page. Each timer has its box as context object and is dropped
 * if the box is destroyed first.
 */
#include "MenuTabSection.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <QStandardItemModel>
#include "GalleryBoxes.h"

#include "widget/button/BorvTickButton.h"
#include "widget/button/PlayListTitleBtn.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvMultiLayerComboBoxes.h"
#include "widget/input/BorvMultiSelectField.h"
#include "widget/input/BorvTextEdit.h"
#include "widget/input/BorvWidgetCombo.h"
#include "widget/menu/BorvMenu.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/menu/BorvMultiSelectMenu.h"
#include "widget/menu/BorvRightMenu.h"
#include "widget/menu/BorvRightMenuButton.h"
#include "widget/menu/BorvWidgetMenu.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvRadioOptionWindow.h"
#include "widget/window/BorvWizard.h"
#include <QButtonGroup>

namespace MenuTabSectionFile {

// A page whose revert state the tab captions describe.
class Page : public QWidget, public BorvRevertable, public BorvLockable
{
public:
    // The two booleans are the whole state of a page: dirty can only be cleared later, while
    // locked keeps the value given here.
    Page(const QString &text, bool dirty, bool locked, QWidget *parent)
        : QWidget(parent), m_dirty(dirty), m_locked(locked)
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(GalleryCaption(text, this));
        layout->addStretch();
    }
    // Reset, Revert and CommitChange all do no more than clear the flag, as the page holds no
    // settings to restore or save. IsDirty and IsDefault read the same flag, so after any of the
    // three the page is both unchanged and at its default.
    void Reset() override { m_dirty = false; }
    void Revert() override { m_dirty = false; }
    bool IsDirty() override { return m_dirty; }
    bool IsDefault() override { return !m_dirty; }
    void CommitChange() override { m_dirty = false; }
    bool IsLocked() override { return m_locked; }

private:
    bool m_dirty;
    bool m_locked;
};

// Menus are children of the top-level window; for the page's picture they sit in the section.
void PinOpen(BorvFloatMenu *menu, QWidget *host, QPoint pos)
{
    // Moving a widget to a new parent with this call clears its window flags and hides it, so show
    // has to come afterwards. From then on the position counts from the host's top left corner,
    // not the screen's, and raise puts the menu above its siblings in the host.
    menu->setParent(host);
    menu->show();
    menu->move(pos);
    menu->raise();
}

QWidget *Menus(QWidget *parent)
{
    QGroupBox *box =
        GalleryBox(QStringLiteral("Menu buttons (menu with tick rows and a sub-menu open)"), parent);
    // The pinned menus are not in the layout and add nothing to the box's size. As children they
    // are clipped at its edges, so the minimum height keeps room for them below the buttons.
    box->setMinimumHeight(250);
    auto *row = new QHBoxLayout(box);
    row->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *sort = new BorvMenuButton(QStringLiteral("Sort by"), box);
    BorvMenu *menu = sort->GetMenu();
    auto *byName = new BorvTickButton(QStringLiteral("Name"), menu);
    auto *byStatus = new BorvTickButton(QStringLiteral("Status"), menu);
    auto *more = new BorvRightMenuButton(menu);
    more->setText(QStringLiteral("Group by"));
    auto *disabled = new BorvTickButton(QStringLiteral("Recording time"), menu);
    disabled->setEnabled(false);
    byStatus->setChecked(true);
    more->UpdateBtnList({new BorvTickButton(QStringLiteral("Server"), more->GetMenu()),
                         new BorvTickButton(QStringLiteral("Camera group"), more->GetMenu())});
    // The null entry stands for the separator between the tick rows and the button that opens the
    // sub-menu.
    sort->UpdateBtnList({byName, byStatus, disabled, nullptr, more});
    row->addWidget(sort);

    auto *view = new BorvMenuButton(box);
    view->SetDropDownType(2);
    auto *list = new BorvTickButton(QStringLiteral("List"), view->GetMenu());
    auto *thumb = new BorvTickButton(QStringLiteral("Thumbnail"), view->GetMenu());
    view->UpdateBtnList({list, thumb});
    // The same two button objects go into the drop-down list and into the cycle list, so a tick
    // set on one of them is seen through both.
    view->UpdateCycleList({list, thumb});
    list->setChecked(true);
    row->addWidget(view);

    auto *thumbView = new BorvMenuButton(box);
    thumbView->SetDropDownType(2);
    // This button gets no list of its own, so its icon is chosen directly by index; the view
    // button above has a checked entry instead.
    thumbView->SetCurrentIconIndex(1);
    row->addWidget(thumbView);

    auto *icon = new BorvMenuButton(box);
    icon->SetDropDownType(1);
    row->addWidget(icon);

    auto *split = new BorvMenuButton(QStringLiteral("Add"), box);
    split->SetDropDownType(3);
    split->UpdateBtnList({new QPushButton(QStringLiteral("Add camera"), split->GetMenu()),
                          new QPushButton(QStringLiteral("Search cameras"), split->GetMenu())});
    row->addWidget(split);

    auto *edge = new BorvMenuButton(QStringLiteral("All servers"), box);
    edge->SetDropDownType(-1);
    row->addWidget(edge);

    auto *off = new BorvMenuButton(QStringLiteral("Disabled"), box);
    off->SetDropDownType(3);
    off->setEnabled(false);
    row->addWidget(off);

    // The lambda copies the pointers, not the widgets; they stay usable because the widgets live
    // in the box, which is also the timer's context.
    QTimer::singleShot(50, box, [=]() {
        menu->AdjustPos();
        // The menu must be pinned before the sub-menu is placed: the more button sits inside the
        // menu, and mapTo(box) needs the box to be an ancestor of that button. The menu opens two
        // pixels below the sort button.
        PinOpen(menu, box, sort->mapTo(box, QPoint(0, sort->height() + 2)));
        more->setChecked(true);
        BorvRightMenu *sub = more->GetMenu();
        sub->AdjustPos();
        // The offset of width - 1 lets the sub-menu overlap the right edge of its button by one
        // pixel, so no gap shows between the two menus.
        PinOpen(sub, box, more->mapTo(box, QPoint(more->width() - 1, 0)));
        // With signals blocked the button takes on its checked look without any connected handler
        // running, which could otherwise act on the menu that has just been pinned.
        sort->blockSignals(true);
        sort->setChecked(true);
        sort->blockSignals(false);
    });
    return box;
}

QWidget *Tabs(QWidget *parent)
{
    QGroupBox *box =
        GalleryBox(QStringLiteral("Tabs (dirty check on; a dirty, a locked and a disabled page)"), parent);
    auto *layout = new QVBoxLayout(box);
    auto *tabs = new BorvTabWidget(box);
    tabs->setMinimumSize(560, 130);
    // The booleans are dirty, then locked: the first page is dirty, the second is locked, and the
    // last two are neither.
    tabs->AddTab(new Page(QStringLiteral("Changed settings: leaving asks first."), true, false, tabs),
                 QStringLiteral("General"));
    tabs->AddTab(new Page(QStringLiteral("Busy page: cannot be left."), false, true, tabs),
                 QStringLiteral("Recording"));
    tabs->AddTab(new Page(QStringLiteral("Plain page."), false, false, tabs), QStringLiteral("Advanced"));
    tabs->AddTab(new Page(QString(), false, false, tabs), QStringLiteral("Disabled"));
    // Index 3 is the fourth page added, so this call depends on the order of the AddTab calls
    // above and has to follow them.
    tabs->setTabEnabled(3, false);
    tabs->EnableDirtyCheck(true);
    // The dirty page is the one in front, so choosing another tab at once meets the dirty check.
    tabs->setCurrentIndex(0);
    layout->addWidget(tabs);
    return box;
}

QWidget *PlayListTitles(QWidget *parent)
{
    QGroupBox *box = GalleryBox(QStringLiteral("Play list title buttons (first checked, second checked)"), parent);
    auto *layout = new QVBoxLayout(box);
    for (int checked = 0; checked < 2; ++checked) {
        auto *row = new QWidget(box);
        row->setFixedWidth(305);
        auto *pair = new QHBoxLayout(row);
        pair->setContentsMargins(0, 0, 0, 0);
        pair->setSpacing(0);
        // Each row has its own exclusive group, so checking a button in one row leaves the other
        // row alone.
        auto *group = new QButtonGroup(row);
        group->setExclusive(true);
        const QString texts[] = {QStringLiteral("Playlist"), QStringLiteral("Bookmark")};
        for (int i = 0; i < 2; ++i) {
            auto *button = new PlayListTitleBtn(row);
            button->setText(texts[i]);
            group->addButton(button);
            pair->addWidget(button, 1);
            // The row number decides the checked button: row 0 checks Playlist and row 1 checks
            // Bookmark. The button is already in the group at this point, so the exclusive rule
            // applies to the call.
            button->setChecked(i == checked);
        }
        layout->addWidget(row);
    }
    return box;
}

QWidget *TextEdits(QWidget *parent)
{
    QGroupBox *box =
        GalleryBox(QStringLiteral("Text edits (plain, illegal URL, too long, disabled)"), parent);
    auto *row = new QHBoxLayout(box);
    auto *plain = new BorvTextEdit(box, TEXT_VTYPE_NONE, true, 0);
    plain->setText(QStringLiteral("Door opened after hours.\nCheck the lobby camera."));
    auto *url = new BorvTextEdit(box, TEXT_VTYPE_URL, false, 0);
    url->setText(QStringLiteral("http://sms.example.com/send"));
    // The check is run by hand after setText, so the mark is there from the start and does not
    // wait for the user to edit the field.
    url->Validate();
    auto *tooLong = new BorvTextEdit(box, TEXT_VTYPE_NONE, false, 10);
    // The text has 26 characters against the 10 passed to the constructor, which makes this the
    // too-long sample.
    tooLong->setText(QStringLiteral("Eleven characters and more"));
    tooLong->Validate();
    auto *off = new BorvTextEdit(box);
    off->setText(QStringLiteral("Read only"));
    off->setEnabled(false);
    for (BorvTextEdit *edit : {plain, url, tooLong, off}) {
        edit->setFixedSize(200, 64);
        row->addWidget(edit);
    }
    row->addStretch();
    return box;
}

QWidget *Choosers(QWidget *parent)
{
    QGroupBox *box =
        GalleryBox(QStringLiteral("Multi-select (menu open), cascading combos, widget combo"), parent);
    box->setMinimumHeight(250);
    auto *row = new QHBoxLayout(box);
    row->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *modes = new BorvMultiSelectField(box);
    modes->setFixedWidth(220);
    modes->MenuAddModeAll(StrTable::vtry_common_common_all);
    modes->MenuAddModeNone(StrTable::vtry_common_common_none);
    modes->MenuAddSeparator();
    modes->MenuAddMode(1, QStringLiteral("Continuous"));
    modes->MenuAddMode(2, QStringLiteral("Motion detection"));
    modes->MenuAddMode(4, QStringLiteral("Alarm input"));
    modes->Setup();
    // The selection is a comma-separated list of mode numbers, not their sum: "1,4" picks
    // Continuous and Alarm input and leaves out Motion detection. It is set after the modes with
    // these numbers have been added.
    modes->SetMode(QStringLiteral("1,4"));
    row->addWidget(modes);

    // Both cascades read this one model, which the box owns. Camera has two child rows and I/O
    // module has none, so the two cascades can show a filled and an empty second layer.
    auto *model = new QStandardItemModel(box);
    auto *camera = new QStandardItem(QStringLiteral("Camera"));
    camera->appendRow(new QStandardItem(QStringLiteral("Fixed")));
    camera->appendRow(new QStandardItem(QStringLiteral("PTZ")));
    model->appendRow(camera);
    model->appendRow(new QStandardItem(QStringLiteral("I/O module")));
    // The combo box's style rule "min-height: 0px" undoes its 28-px minimum: stacked layers
    // would be squashed into the row's height without a height of their own.
    auto fixLayers = [](BorvMultiLayerComboBoxes *layers) { layers->setFixedHeight(2 * 28 + 6); };
    auto *cascade = new BorvMultiLayerComboBoxes(2, box);
    cascade->setFixedWidth(180);
    cascade->SetModel(model);
    // Layer 1 is the second combo box; its row 1 is PTZ when the first layer stands on Camera.
    cascade->GetComboBox(1)->setCurrentIndex(1);
    fixLayers(cascade);
    row->addWidget(cascade, 0, Qt::AlignTop);
    auto *flat = new BorvMultiLayerComboBoxes(2, box);
    flat->setFixedWidth(180);
    flat->SetModel(model);
    // Here the first layer is moved to I/O module, whose item has no children to offer to the
    // second layer.
    flat->GetComboBox(0)->setCurrentIndex(1);
    fixLayers(flat);
    row->addWidget(flat, 0, Qt::AlignTop);

    auto *combo = new BorvWidgetCombo(box);
    combo->setFixedWidth(200);
    combo->AddWidget(WIDGET_ACTION_BUTTON, QStringLiteral("Automatic exposure"), 0);
    combo->AddWidget(WIDGET_ACTION_BUTTON, QStringLiteral("Manual exposure"), 1);
    combo->AddSeparator();
    combo->AddWidget(WIDGET_ACTION_CHECK_BOX, QStringLiteral("Flicker reduction"), 2, false);
    // Manual exposure is both the second entry and the one added with number 1; the separator
    // comes after it and does not shift it.
    combo->SetCurrentIndex(1);
    row->addWidget(combo);

    QTimer::singleShot(50, box, [=]() {
        BorvMultiSelectMenu *menu = modes->GetMenu();
        // The menu takes the field's width before its size is adjusted. The move is repeated after
        // AdjustMenuSize, so the menu ends two pixels below the field even if the adjustment has
        // shifted it.
        menu->setFixedWidth(modes->width());
        PinOpen(menu, box, modes->mapTo(box, QPoint(0, modes->height() + 2)));
        menu->AdjustMenuSize();
        menu->move(modes->mapTo(box, QPoint(0, modes->height() + 2)));
        BorvWidgetMenu *popup = combo->GetMenu();
        popup->AdjustPos();
        PinOpen(popup, box, combo->mapTo(box, QPoint(0, combo->height() + 2)));
    });
    return box;
}

// A three-page wizard whose start page branches: by the field "manual" to the address page,
// else straight to the summary.
class GalleryPage : public BorvWizardPage
{
public:
    GalleryPage(const QString &title, const QString &text, int next) : m_next(next)
    {
        SetPageTitle(title);
        auto *label = new QLabel(text);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        SetPageContent(label);
    }
    int NextId() override
    {
        // The value -2 is this class's own mark for a branch and not a page id. With "manual" true
        // the next page is 1, the address page; a value that converts to false leads straight to
        // page 2, the summary.
        if (m_next == -2) {
            return Field(QStringLiteral("manual")).toBool() ? 1 : 2;
        }
        return m_next;
    }

private:
    // Id of the page that follows, -2 to decide by the field, or -1 on the summary page, which has
    // no successor.
    int m_next;
};

class GalleryWizard : public BorvWizard
{
public:
    GalleryWizard()
    {
        SetWizardTitle(QStringLiteral("Add Camera"));
        // The ids given to SetPage must match the numbers that NextId returns. The manual path
        // runs 0, 1, 2 and the other one 0, 2.
        SetPage(0, new GalleryPage(QStringLiteral("Choose how to add"),
                                   QStringLiteral("Search the network, or enter the address by hand."), -2));
        SetPage(1, new GalleryPage(QStringLiteral("Camera address"),
                                   QStringLiteral("Host name or IP address, port and credentials."), 2));
        SetPage(2, new GalleryPage(QStringLiteral("Summary"),
                                   QStringLiteral("The camera is ready to be added."), -1));
    }

protected:
    // Finishing only closes the wizard; no camera is added.
    void DoFinish() override { SlotClose(); }
};

QWidget *Wizard(QWidget *parent)
{
    QGroupBox *box = GalleryBox(
        QStringLiteral("Wizard (manual path: on the middle page, a field invalid) and radio option window"),
        parent);
    box->setMinimumHeight(600);
    auto *wizard = new GalleryWizard;
    // The wizard is created without a parent and becomes a plain child of the box here, which also
    // keeps it hidden until the timer shows it. The box has no layout, so places and sizes are set
    // by hand: the wizard ends at 30 + 555 = 585, inside the minimum height of 600, and at 12 +
    // 729 = 741 across, left of the option window at 760.
    wizard->setParent(box);
    wizard->move(12, 30);
    wizard->resize(729, 555);
    auto *options = new BorvRadioOptionWindow(
        QStringLiteral("Import Cardholders"),
        QStringLiteral("Card number 1024 belongs to an existing cardholder. What should the import do?"),
        {{QStringLiteral("Keep the existing cardholder"), QString()},
         {QStringLiteral("Replace the existing cardholder"), QStringLiteral("The record is overwritten.")},
         {QStringLiteral("Skip this record"), QString()}});
    options->setParent(box);
    options->setGeometry(760, 30, 460, 300);
    // Naming QWidget::show selects Qt's plain show, even if the window class declares a show of
    // its own.
    QTimer::singleShot(60, box, [options]() { options->QWidget::show(); });
    QTimer::singleShot(60, box, [wizard]() {
        wizard->QWidget::show();
        // The field has to be set before GoNext, because the start page reads it to choose its
        // successor: with true the wizard goes to page 1, otherwise it would skip to page 2. The
        // warning is set last, so it belongs to the page that is then in front.
        wizard->OnFieldChanged(QStringLiteral("manual"), true);
        wizard->GoNext();
        wizard->GetBottomBar()->SlotShowStatus(STATUS_WARN_FORM_INVALID);
    });
    return box;
}

}  // namespace MenuTabSectionFile

// The returned widget is not in its final state yet: the menus, the wizard and the option window
// appear only after the event loop has run the timers of 50 and 60 ms. A picture of the page has
// to be taken later than that.
QWidget *MenuTabSection(QWidget *parent)
{
    auto *section = new QWidget(parent);
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(MenuTabSectionFile::Menus(section));
    column->addWidget(MenuTabSectionFile::Tabs(section));
    column->addWidget(MenuTabSectionFile::PlayListTitles(section));
    column->addWidget(MenuTabSectionFile::TextEdits(section));
    column->addWidget(MenuTabSectionFile::Choosers(section));
    column->addWidget(MenuTabSectionFile::Wizard(section));
    return section;
}
