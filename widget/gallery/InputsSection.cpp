/*
 * Stacks five groups on one page: validated line edits, filter bars with hint panels, combo boxes,
 * menus, and a refused save. Each group is built by its own function, which returns a finished box
 * for the page's column. Most states are set directly during construction, by validating,
 * checking, disabling or clearing a widget. The menus and the refused save depend on positions
 * that exist only after layout, so they finish in zero-delay timers bound to their boxes. Those
 * callbacks capture plain pointers to widgets made in the same function.
 */
#include "InputsSection.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "GalleryBoxes.h"
#include "widget/button/BorvTriggerButton.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvComboBoxDelegate.h"
#include "widget/input/BorvEditableComboBox.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/keyboard/BorvKbdLineEdit.h"
#include "widget/menu/BorvAction.h"
#include "widget/menu/BorvContextMenu.h"
#include "widget/menu/BorvFloatMenu.h"
#include "widget/menu/BorvMenuAction.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvBottomBar.h"

namespace InputsSectionImpl {

// Validates right after setting the text, so that an illegal value shows its mark at once, without
// the user having to edit the field.
BorvLineEdit *Field(QWidget *parent, LineEditVType type, const QString &text)
{
    auto *edit = new BorvLineEdit(parent, type, false, -1);
    edit->setText(text);
    edit->setFixedWidth(190);
    edit->Validate();
    return edit;
}

QWidget *LineEdits(QWidget *parent)
{
    QGroupBox *box = GalleryBox(
        QStringLiteral("Line edits by validation type (legal, illegal; hover for the reason)"), parent);
    auto *grid = new QGridLayout(box);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(8);
    const struct
    {
        const char *name;
        LineEditVType type;
        const char *legal;
        const char *illegal;
    } rows[] = {
        {"Name", VTYPE_NAME, "Front door", " Front door"},
        {"IPv4", VTYPE_IPV4, "192.168.1.10", "256.1.1.1"},
        {"Host", VTYPE_HOST, "nvr-1.example.com", "-nvr.example.com"},
        {"Port", VTYPE_PORT, "554", "70000"},
        {"Netmask", VTYPE_NETMASK, "255.255.255.0", "255.0.255.0"},
        {"E-mail", VTYPE_EMAIL, "ops@example.com", "ops@example"},
        {"E-mail list", VTYPE_EMAIL_LIST, "a@example.com;b@example.com", "a@example.com;a@example.com"},
        {"Colour", VTYPE_COLOR, "#0079BC", "#00GG"},
        {"Code", VTYPE_VERIFY_CODE, "123456", "12345"},
        {"Decimal", VTYPE_DECIMAL, "2.5", ""},
    };
    int row = 0;
    int column = 0;
    for (const auto &entry : rows) {
        grid->addWidget(GalleryCaption(QString::fromLatin1(entry.name), box), row, column);
        grid->addWidget(Field(box, entry.type, QString::fromLatin1(entry.legal)), row, column + 1);
        grid->addWidget(Field(box, entry.type, QString::fromLatin1(entry.illegal)), row, column + 2);
        // Five entries fill a block of three grid columns: caption, legal, illegal. Netmask, the
        // fifth, takes row 4 of columns 0 to 2; then the row returns to 0 and the column moves to
        // 3, so E-mail starts the second block.
        if (++row == 5) {
            row = 0;
            column += 3;
        }
    }
    // The first row beneath both blocks. It is set explicitly because the loop leaves `row` at 0
    // after the tenth entry.
    row = 5;
    grid->addWidget(GalleryCaption(QStringLiteral("Disabled, clear button"), box), row, 0);
    // Field validates while the edit is still enabled; disabling comes afterwards.
    BorvLineEdit *disabled = Field(box, VTYPE_PORT, QStringLiteral("0"));
    disabled->setEnabled(false);
    grid->addWidget(disabled, row, 1);
    auto *clean = new BorvLineEdit(box, VTYPE_NONE, true, -1);
    clean->SetCleanBtnEnabled(true);
    clean->setText(QStringLiteral("Clear me"));
    clean->setFixedWidth(190);
    grid->addWidget(clean, row, 2);
    grid->addWidget(GalleryCaption(QStringLiteral("Keyboard field, password"), box), row, 3);
    auto *keyboard = new BorvKbdLineEdit(box, nullptr, VTYPE_NAME, false, -1);
    keyboard->SetLight(false);
    keyboard->setText(QStringLiteral("admin"));
    keyboard->setFixedWidth(190);
    keyboard->GetKbdButton()->show();
    grid->addWidget(keyboard, row, 4);
    auto *password = new BorvLineEdit(box, VTYPE_NONE, false, -1);
    password->setEchoMode(QLineEdit::Password);
    password->setText(QStringLiteral("secret"));
    password->setFixedWidth(190);
    grid->addWidget(password, row, 5);
    return box;
}

QWidget *Filters(QWidget *parent)
{
    // Shows the bars empty, with text and without a border, then the filter button in both check
    // states. The hint panels share a fixed height of 110, so that one line of text and two lines
    // give panels of equal size.
    QGroupBox *box = GalleryBox(QStringLiteral("Filter bar, filter button, hint panels"), parent);
    auto *layout = new QVBoxLayout(box);
    auto *bars = new QHBoxLayout();
    bars->addWidget(new BorvFilterTextBar(box));
    auto *typed = new BorvFilterTextBar(box);
    typed->setText(QStringLiteral("lobby"));
    bars->addWidget(typed);
    auto *borderless = new BorvFilterTextBar(box);
    borderless->SetBorderLess(true);
    bars->addWidget(borderless);
    auto *filter = new BorvFilterButton(box);
    filter->setText(QStringLiteral("Filter"));
    filter->setFixedWidth(100);
    bars->addWidget(filter);
    auto *filterOn = new BorvFilterButton(box);
    filterOn->setText(QStringLiteral("Filter"));
    // Checked in code, so the button shows its pressed-in look without any panel behind it.
    filterOn->setChecked(true);
    filterOn->setFixedWidth(100);
    bars->addWidget(filterOn);
    bars->addStretch();
    layout->addLayout(bars);

    auto *hints = new QHBoxLayout();
    auto *question = new BorvHintPanel(box);
    question->SetIcon(ICON_TYPE_QUESTION);
    question->SetText(QStringLiteral("No rules yet. <a href=\"add\">Add a rule</a>"));
    question->setFixedHeight(110);
    hints->addWidget(question);
    auto *info = new BorvHintPanel(box);
    info->SetIcon(ICON_TYPE_EXCLAMATION);
    info->SetText(
        QStringLiteral("This camera does not support edge recording.<br>Choose another camera, or update "
                       "its firmware and search again."));
    info->setFixedHeight(110);
    hints->addWidget(info);
    auto *plain = new BorvHintPanel(box);
    plain->SetIcon(ICON_TYPE_NONE);
    plain->SetText(QStringLiteral("Nothing to show."));
    plain->setFixedHeight(110);
    hints->addWidget(plain);
    layout->addLayout(hints);
    return box;
}

QWidget *Combos(QWidget *parent)
{
    QGroupBox *box =
        GalleryBox(QStringLiteral("Combo boxes (normal, illegal, disabled, separators, editable)"), parent);
    auto *grid = new QGridLayout(box);
    grid->setHorizontalSpacing(16);
    // The item data runs from 1 while indexes run from 0: index 1 is the substream with data 2.
    // Both indexes selected below lie before the separator, so they don't depend on how it is
    // counted.
    auto fill = [](BorvComboBox *combo) {
        combo->addItem(QStringLiteral("Main stream"), 1);
        combo->addItem(QStringLiteral("Substream"), 2);
        combo->addSeperator();
        combo->addItem(QStringLiteral("Mobile stream"), 3);
        combo->setFixedWidth(180);
    };
    auto *normal = new BorvComboBox(box);
    fill(normal);
    normal->setCurrentIndex(0);
    grid->addWidget(normal, 0, 0);
    auto *illegal = new BorvComboBox(box);
    fill(illegal);
    // This box and the next one both have no selection; they differ only in this call, which
    // replaces the default empty text by an empty string.
    illegal->SetEmptyText(QString());
    illegal->ClearSelection();
    grid->addWidget(illegal, 0, 1);
    auto *placeholder = new BorvComboBox(box);
    fill(placeholder);
    placeholder->ClearSelection();
    grid->addWidget(placeholder, 0, 2);
    auto *disabled = new BorvComboBox(box);
    fill(disabled);
    disabled->SetDisabledText(QStringLiteral("No stream"));
    disabled->setEnabled(false);
    grid->addWidget(disabled, 0, 3);
    auto *highlighted = new BorvComboBox(box);
    fill(highlighted);
    highlighted->setCurrentIndex(1);
    highlighted->SetHighlight(true);
    grid->addWidget(highlighted, 0, 4);

    auto *editable = new BorvEditableComboBox(box);
    editable->setEditable(true);
    editable->EnableCheckText(false);
    // setEditable(true) has already given the box a line edit of its own, so the validating one
    // must be set after it. The combo box takes ownership, which is why the edit is created
    // without a parent.
    editable->setLineEdit(new BorvLineEdit(nullptr, VTYPE_HOST, false, -1));
    editable->addItem(QStringLiteral("time.example.com"), 1);
    editable->addItem(QStringLiteral("pool.example.org"), 2);
    editable->setFixedWidth(180);
    grid->addWidget(editable, 1, 0);
    auto *editableIllegal = new BorvEditableComboBox(box);
    editableIllegal->setEditable(true);
    editableIllegal->EnableCheckText(false);
    auto *editor = new BorvLineEdit(nullptr, VTYPE_HOST, false, -1);
    editableIllegal->setLineEdit(editor);
    editableIllegal->addItem(QStringLiteral("time.example.com"), 1);
    // The bad host is written after addItem, because adding the first item to an empty combo box
    // selects it and puts its text in the editor. Validate comes last, so that it judges
    // "-bad-host" and not "time.example.com".
    editableIllegal->setEditText(QStringLiteral("-bad-host"));
    editableIllegal->setFixedWidth(180);
    editor->Validate();
    grid->addWidget(editableIllegal, 1, 1);

    // The pop-up list of the separator box, as it opens (a pop-up is a window of its own).
    auto *list = new QListView(box);
    // The list shares the first combo box's model rather than copying it, so a change to that
    // box's items shows here too. The view keeps its own current index: it highlights the
    // substream while the box stays on the main stream.
    list->setModel(normal->model());
    list->setItemDelegate(new BorvComboBoxDelegate(list));
    list->setCurrentIndex(normal->model()->index(1, 0));
    list->setStyleSheet(
        QStringLiteral("QListView { color: #575757; background-color: #F0F5FA; border: 1px solid #B2B2B2; "
                       "padding: 4px; outline: 0px; }"
                       "QListView::item { min-height: 32px; padding-left: 8px; }"
                       "QListView::item:selected { color: #FFFFFF; background-color: #0079BC; }"));
    // The height adds up to 119: three entries of 32, a separator of 13, padding of 4 above and
    // below, and a border of 1 on both edges. It has to change with the items in `fill` and with
    // the style above.
    list->setFixedSize(180, 4 + 3 * 32 + 13 + 4 + 2);
    grid->addWidget(GalleryCaption(QStringLiteral("Its pop-up list"), box), 1, 2,
                    Qt::AlignRight | Qt::AlignTop);
    // The list spans rows 1 and 2, and row 2 takes the stretch. Its height thus goes to the empty
    // row instead of pushing the editable boxes down.
    grid->addWidget(list, 1, 3, 2, 1, Qt::AlignTop);
    grid->setRowStretch(2, 1);
    return box;
}

// A panel of a few lines, the kind of content a floating menu holds.
class SamplePanel : public BorvFloatMenu
{
public:
    // Only fills and sizes the panel; Menus shows it later. The height of 80 matters there, as it
    // has to exceed the space left below the button.
    explicit SamplePanel(QWidget *dependent) : BorvFloatMenu(dependent)
    {
        setStyleSheet(QStringLiteral("BorvFloatMenu { background: #FFFFFF; border: 1px solid #B2B2B2; }"));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Flipped above its button:"), this));
        layout->addWidget(new QLabel(QStringLiteral("no room below it."), this));
        resize(200, 80);
    }
};

QWidget *Menus(QWidget *parent)
{
    QGroupBox *box = GalleryBox(
        QStringLiteral("Floating menu and context menu (long, scrolling, with a sub-menu)"), parent);
    auto *layout = new QHBoxLayout(box);

    auto *floatCanvas = new QWidget(box);
    floatCanvas->setFixedSize(300, 300);
    floatCanvas->setObjectName(QStringLiteral("Canvas"));
    floatCanvas->setStyleSheet(QStringLiteral("QWidget#Canvas { background: #F7F8F9; }"));
    auto *trigger = new BorvTriggerButton(floatCanvas);
    trigger->setText(QStringLiteral("Open panel"));
    // The button ends at y = 268 in a canvas 300 high. The 32 pixels beneath it are too few for
    // the panel's 80, which is the flipped case that the panel's text describes.
    trigger->setGeometry(20, 240, 160, 28);
    auto *panel = new SamplePanel(trigger);
    layout->addWidget(floatCanvas);

    auto *menuCanvas = new QWidget(box);
    menuCanvas->setFixedSize(800, 380);
    menuCanvas->setObjectName(QStringLiteral("Canvas"));
    menuCanvas->setStyleSheet(QStringLiteral("QWidget#Canvas { background: #F7F8F9; }"));
    auto *menu = new BorvContextMenu(menuCanvas);
    const StrTable::StringID entries[] = {
        StrTable::vtry_common_common_search, StrTable::vtry_common_invalid_format,
        StrTable::extlang_fieldblank,        StrTable::vtype_bad_email,
        StrTable::extlang_invalidText,       StrTable::vtry_common_confirm_lostchange,
    };
    // Created and filled before the main menu's loop, which hands it to the sub-menu entry on its
    // second pass.
    auto *subMenu = new BorvContextMenu(menuCanvas);
    for (const StrTable::StringID id : entries) {
        subMenu->AddAction(id, nullptr);
    }
    BorvMenuAction *subEntry = nullptr;
    // Sixteen passes give fifteen plain actions and one sub-menu entry, with two separators. Pass
    // 1 adds the sub-menu entry and a separator, then skips the rest; pass 6 puts a separator
    // before its action. Action 3 is disabled, and 4 and 5 carry check boxes, of which only 4 is
    // ticked.
    for (int i = 0; i < 16; ++i) {
        if (i == 1) {
            subEntry = menu->AddMenuAction(StrTable::vtype_password_confirm_failed, nullptr, subMenu);
            menu->AddSeparator();
            continue;
        }
        if (i == 6) {
            menu->AddSeparator();
        }
        // The captions are taken from consecutive string ids, from the search text up to 15 places
        // after it. Reordering the string table changes the captions, and the table must hold ids
        // that far.
        BorvAction *action =
            menu->AddAction(StrTable::StringID(StrTable::vtry_common_common_search + i), nullptr);
        if (i == 3) {
            action->setEnabled(false);
        }
        if (i == 4 || i == 5) {
            action->setCheckable(true);
            action->setChecked(i == 4);
            action->SetCheckBoxVisible(true);
        }
    }
    layout->addWidget(menuCanvas);
    layout->addStretch();

    // Opened inside their canvases (as within a window). The page is taller than the screen, so
    // the menus are placed directly rather than at a global pointer position.
    QTimer::singleShot(0, box, [=]() {
        // setParent turns a pop-up window into an ordinary child of the canvas and leaves it
        // hidden, so each of the three is shown again after it.
        panel->setParent(floatCanvas);
        panel->SetVisible(true);
        menu->setParent(menuCanvas);
        subMenu->setParent(menuCanvas);
        menu->move(12, 12);
        menu->UpdateActions();
        menu->show();
        // The main menu has to be placed, updated and shown first, since this position is read
        // from its entry. The trip through global coordinates turns a point in the entry into one
        // in the canvas: an entry at (12, 60) and 200 wide puts the sub-menu at (172, 60),
        // overlapping the entry by 40 pixels.
        subMenu->move(menuCanvas->mapFromGlobal(subEntry->mapToGlobal(QPoint(subEntry->width() - 40, 0))));
        subMenu->UpdateActions();
        subMenu->show();
        // The sub-menu was opened in code and not by the pointer, so the entry's active colours
        // are set by hand.
        subEntry->setStyleSheet(QStringLiteral("color: #0079BC; background-color: #E5F1FA;"));
    });
    return box;
}

// A refused Save: the status line says what the refusal is, the field it went to (on its own
// tab) shows its reason beside it.
QWidget *Refusal(QWidget *parent)
{
    QGroupBox *box = GalleryBox(QStringLiteral("A refused Save: the reason beside the field, the status below"), parent);
    auto *layout = new QVBoxLayout(box);
    auto *tabs = new BorvTabWidget(box);
    auto *general = new QWidget(tabs);
    auto *grid = new QGridLayout(general);
    grid->addWidget(new QLabel(QStringLiteral("Name:"), general), 0, 0);
    BorvLineEdit *name = Field(general, VTYPE_NAME, QStringLiteral("Front door"));
    grid->addWidget(name, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Port:"), general), 1, 0);
    // Already validated by Field, so the port is marked as illegal before the timer asks for its
    // reason.
    BorvLineEdit *port = Field(general, VTYPE_PORT, QStringLiteral("70000"));
    grid->addWidget(port, 1, 1);
    // The stretch in an empty row and column keeps the two fields at the top left and leaves free
    // space to the right of them for the note.
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(2, 1);
    tabs->AddTab(general, QStringLiteral("General"));
    tabs->AddTab(new QWidget(tabs), QStringLiteral("Advanced"));
    tabs->setFixedHeight(150);
    layout->addWidget(tabs);
    auto *bar = new BorvBottomBar(box);
    bar->AddRight(BOTTOM_BTN_SAVE);
    layout->addWidget(bar);
    // Once laid out: the field has its place, so the note has its own.
    QTimer::singleShot(0, box, [=]() {
        // Moves to the empty tab first, so that Reveal has to bring back the tab that holds the
        // port. The status line then takes its text from the same field, which keeps the note and
        // the status in agreement.
        tabs->setCurrentIndex(1);
        BorvInvalidField::Reveal(port);
        bar->SlotShowWarning(BorvInvalidField::Message(port));
    });
    return box;
}

}  // namespace InputsSectionImpl

QWidget *InputsSection(QWidget *parent)
{
    using namespace InputsSectionImpl;
    // The page itself has no frame or margins; the boxes bring their own, with 8 pixels between
    // them. The timers started by Menus and Refusal fire only after this function has returned to
    // the event loop.
    auto *page = new QWidget(parent);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(LineEdits(page));
    column->addWidget(Filters(page));
    column->addWidget(Combos(page));
    column->addWidget(Menus(page));
    column->addWidget(Refusal(page));
    return page;
}
