// Developer gallery of the widget kit: every kit widget in its states on one page, so that a
// person can look at the kit, for instance under Xvfb:
//   xvfb-run -a -s "-screen 0 1600x1200x24" build/bin/widget-gallery --screenshot gallery.png
// Without --screenshot the page stays open until it is closed. Its "now" is a fixed moment
// (GalleryClock), so that two runs on one machine give the same picture.

#include <QAbstractAnimation>
#include <QApplication>
#include <QCommandLineParser>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "CategorySection.h"
#include "DatesMenusSection.h"
#include "FilterSection.h"
#include "FrameSection.h"
#include "InputsSection.h"
#include "IntercomRowsSection.h"
#include "ItemViewsSection.h"
#include "LayoutSection.h"
#include "LogPanelSection.h"
#include "MenuTabSection.h"
#include "PasswordSection.h"
#include "RowsSection.h"
#include "ScheduleProgressSection.h"
#include "SelectorSection.h"
#include "SliderColorKeyboardSection.h"
#include "SrcTreeSection.h"
#include "TablesSection.h"
#include "core/DpiInfo.h"
#include "core/DpiUtils.h"
#include "skin/UiEnvironment.h"
#include "store/TimeInfo.h"
#include "widget/button/BorvBlueButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonGroup.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvFileButton.h"
#include "widget/button/BorvFlatButton.h"
#include "widget/button/BorvIconButton.h"
#include "widget/button/BorvImgToggleButton.h"
#include "widget/button/BorvPlayButton.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/button/BorvRedButton.h"
#include "widget/button/BorvToggleButton.h"
#include "widget/button/BorvTriggerButton.h"
#include "widget/button/BorvWhiteButton.h"
#include "widget/button/BorvWordWrapCheckBox.h"
#include "widget/button/BorvYellowButton.h"
#include "widget/button/SwitchButton.h"
#include "widget/filter/BorvDevFilterButton.h"
#include "widget/gallery/TablePanelSection.h"
#include "widget/label/BorvAutoElideLabel.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvFootnoteLabel.h"
#include "widget/label/BorvIconLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/label/BorvNoteLabel.h"
#include "widget/label/BorvWordWrapLabel.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/label/PlainWrapLabel.h"
#include "widget/mask/BorvLoadingMask.h"
#include "widget/progress/BorvLoadingWidget.h"
#include "widget/shadow/BorvCmbShadow.h"
#include "widget/shadow/BorvDropShadowEffect.h"
#include "widget/shadow/BorvWidgetShadow.h"
#include "widget/shadow/BorvWindowShadow.h"
#include "widget/window/BorvResizeRegion.h"

namespace {

// The moment the page shows as now (2024-05-02 09:41:27 UTC): its clock and the dates drawn
// from today look the same at every run.
qint64 GalleryClock()
{
    // Milliseconds since the Unix epoch, hence the last three zeros. The value does not fit in 32
    // bits, so it is written with Q_INT64_C.
    return Q_INT64_C(1714642887000);
}

QLabel *Caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: #8A939A; font-size: 11px;"));
    return label;
}

// The 14 pixel top margin makes room for the title, which the second rule places in the margin;
// without it the title would have no space above the frame. The rules name QGroupBox, so the
// border and padding do not spread to the labels and buttons inside.
QGroupBox *Section(const QString &title, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    box->setStyleSheet(
        QStringLiteral("QGroupBox { font-weight: bold; border: 1px solid #D4D8DB; margin-top: 14px; "
                       "padding: 10px 8px 8px 8px; background: #FFFFFF; } "
                       "QGroupBox::title { subcontrol-origin: margin; left: 8px; }"));
    return box;
}

// A row of one button class in normal, checked and disabled states.
template <typename T>
void AddButtonRow(QGridLayout *grid, int row, const QString &name, QWidget *parent)
{
    // Fills columns 0 to 4 of the row: the caption, then one button for each state. The class T
    // has to be constructible from a parent alone and offer the usual QAbstractButton calls. The
    // grid places the widgets, while the parent passed in owns them.
    grid->addWidget(Caption(name, parent), row, 0);
    auto *normal = new T(parent);
    normal->setText(QStringLiteral("Apply"));
    grid->addWidget(normal, row, 1);
    auto *checked = new T(parent);
    checked->setText(QStringLiteral("Checked"));
    // Has to come before setChecked, which QAbstractButton ignores on a button that is not
    // checkable.
    checked->setCheckable(true);
    checked->setChecked(true);
    grid->addWidget(checked, row, 2);
    auto *disabled = new T(parent);
    disabled->setText(QStringLiteral("Disabled"));
    disabled->setEnabled(false);
    grid->addWidget(disabled, row, 3);
    auto *elided = new T(parent);
    elided->setText(QStringLiteral("A long caption that does not fit"));
    // Narrower than the caption needs, which forces the elided state.
    elided->setFixedWidth(110);
    grid->addWidget(elided, row, 4);
}

// The counter row names the grid row being filled. The template calls advance it in their
// argument, giving rows 0 to 6; each later block uses row for all its cells and advances it once
// at its end. A block inserted without its own step would put its widgets on top of the next
// one's.
QWidget *ButtonsSection(QWidget *parent)
{
    QGroupBox *box = Section(QStringLiteral("Buttons (normal, checked, disabled, elided)"), parent);
    auto *grid = new QGridLayout(box);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(10);
    int row = 0;
    AddButtonRow<BorvButton>(grid, row++, QStringLiteral("BorvButton"), box);
    AddButtonRow<BorvWhiteButton>(grid, row++, QStringLiteral("BorvWhiteButton"), box);
    AddButtonRow<BorvRedButton>(grid, row++, QStringLiteral("BorvRedButton"), box);
    AddButtonRow<BorvBlueButton>(grid, row++, QStringLiteral("BorvBlueButton"), box);
    AddButtonRow<BorvYellowButton>(grid, row++, QStringLiteral("BorvYellowButton"), box);
    AddButtonRow<BorvToggleButton>(grid, row++, QStringLiteral("BorvToggleButton"), box);
    AddButtonRow<BorvFlatButton>(grid, row++, QStringLiteral("BorvFlatButton"), box);

    grid->addWidget(Caption(QStringLiteral("BorvIconButton"), box), row, 0);
    const char *names[] = {"BtnCpyXs", "BtnRefreshXs", "BtnPlyMn", "BtnCpy"};
    int column = 1;
    for (const char *name : names) {
        auto *icon = new BorvIconButton(box);
        // The object name is the one thing that differs between these four buttons, so the picture
        // each one shows depends on it.
        icon->setObjectName(QString::fromLatin1(name));
        icon->setFixedSize(28, 28);
        grid->addWidget(icon, row, column++, Qt::AlignLeft);
    }
    ++row;

    grid->addWidget(Caption(QStringLiteral("BorvTriggerButton"), box), row, 0);
    auto *trigger = new BorvTriggerButton(box);
    trigger->setText(QStringLiteral("All cameras"));
    grid->addWidget(trigger, row, 1);
    auto *illegal = new BorvTriggerButton(box);
    illegal->setText(QStringLiteral("Invalid"));
    illegal->SetLegal(false);
    grid->addWidget(illegal, row, 2);
    auto *dash = new BorvTriggerButton(box);
    dash->setText(QStringLiteral("Hidden"));
    // The option concerns the disabled state, so it takes the setEnabled(false) below to show its
    // effect.
    dash->ShowDashOnDisabled(true);
    dash->setEnabled(false);
    grid->addWidget(dash, row, 3);
    auto *checkedTrigger = new BorvTriggerButton(box);
    checkedTrigger->setText(QStringLiteral("Open"));
    // There is no setCheckable call here, nor for the filter button below, so both rely on their
    // class being checkable by itself: QAbstractButton would otherwise drop the check.
    checkedTrigger->setChecked(true);
    grid->addWidget(checkedTrigger, row, 4);
    ++row;

    grid->addWidget(Caption(QStringLiteral("File, filter, play"), box), row, 0);
    auto *file = new BorvFileButton(box, false, false);
    file->setText(QStringLiteral("Browse"));
    grid->addWidget(file, row, 1);
    auto *filter = new BorvDevFilterButton(box);
    grid->addWidget(filter, row, 2, Qt::AlignLeft);
    auto *filterOn = new BorvDevFilterButton(box);
    filterOn->setChecked(true);
    grid->addWidget(filterOn, row, 3, Qt::AlignLeft);
    auto *play = new BorvPlayButton(box);
    play->setFixedSize(32, 32);
    grid->addWidget(play, row, 4, Qt::AlignLeft);
    ++row;

    grid->addWidget(Caption(QStringLiteral("BorvButtonGroup"), box), row, 0);
    auto *group = new BorvButtonGroup(box);
    const QString modes[] = {QStringLiteral("Day"), QStringLiteral("Week"), QStringLiteral("Month")};
    // The icon row left this at 5, so it has to go back to 1, the first cell after the caption.
    column = 1;
    for (const QString &mode : modes) {
        auto *button = new BorvToggleButton(box);
        button->setText(mode);
        // Joining the group does not change the owner: the buttons remain children of the box, and
        // the group just ties their check states together.
        group->addButton(button);
        grid->addWidget(button, row, column++);
    }
    // Index 1 is Week, the second button added. The commit comes after the check, so that Week is
    // the choice being committed and not an empty one.
    group->buttons().at(1)->setChecked(true);
    group->CommitChange();
    return box;
}

// Uses the same row counter as the buttons, with up to six columns here. Each control appears off,
// on and disabled in both states where it has them, so that a change of skin can be compared
// across a row.
QWidget *TogglesSection(QWidget *parent)
{
    QGroupBox *box = Section(QStringLiteral("Check boxes, radio buttons, switches, image toggles"), parent);
    auto *grid = new QGridLayout(box);
    grid->setHorizontalSpacing(16);
    int row = 0;
    grid->addWidget(Caption(QStringLiteral("BorvCheckBox"), box), row, 0);
    grid->addWidget(new BorvCheckBox(QStringLiteral("Unchecked"), box), row, 1);
    auto *checked = new BorvCheckBox(QStringLiteral("Checked"), box);
    checked->setChecked(true);
    grid->addWidget(checked, row, 2);
    auto *disabled = new BorvCheckBox(QStringLiteral("Disabled"), box);
    disabled->setEnabled(false);
    grid->addWidget(disabled, row, 3);
    auto *disabledChecked = new BorvCheckBox(QStringLiteral("Disabled, checked"), box);
    disabledChecked->setChecked(true);
    disabledChecked->setEnabled(false);
    grid->addWidget(disabledChecked, row, 4);
    auto *elided = new BorvCheckBox(box);
    // Policy and width are fixed before the text is set, so the text meets its final width of 120
    // pixels, too little for the whole caption.
    elided->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    elided->setFixedWidth(120);
    elided->setText(QStringLiteral("Enable recording on motion"));
    grid->addWidget(elided, row, 5);
    ++row;

    grid->addWidget(Caption(QStringLiteral("BorvRadioButton"), box), row, 0);
    auto *radioOff = new BorvRadioButton(QStringLiteral("Off"), box);
    // Radio buttons with the same parent exclude each other by default in Qt. All four here are
    // children of the box, so without this call checking the disabled one below would clear On,
    // and the row could not show two checked buttons at once.
    radioOff->setAutoExclusive(false);
    grid->addWidget(radioOff, row, 1);
    auto *radioOn = new BorvRadioButton(QStringLiteral("On"), box);
    radioOn->setAutoExclusive(false);
    radioOn->setChecked(true);
    grid->addWidget(radioOn, row, 2);
    auto *radioDisabled = new BorvRadioButton(QStringLiteral("Disabled"), box);
    radioDisabled->setAutoExclusive(false);
    radioDisabled->setEnabled(false);
    grid->addWidget(radioDisabled, row, 3);
    auto *radioDisabledOn = new BorvRadioButton(QStringLiteral("Disabled, on"), box);
    radioDisabledOn->setAutoExclusive(false);
    radioDisabledOn->setChecked(true);
    radioDisabledOn->setEnabled(false);
    grid->addWidget(radioDisabledOn, row, 4);
    ++row;

    grid->addWidget(Caption(QStringLiteral("SwitchButton"), box), row, 0);
    grid->addWidget(new SwitchButton(box), row, 1, Qt::AlignLeft);
    auto *on = new SwitchButton(box);
    on->SetOn(true);
    grid->addWidget(on, row, 2, Qt::AlignLeft);
    auto *offDisabled = new SwitchButton(box);
    offDisabled->setEnabled(false);
    grid->addWidget(offDisabled, row, 3, Qt::AlignLeft);
    auto *onDisabled = new SwitchButton(box);
    onDisabled->SetOn(true);
    onDisabled->setEnabled(false);
    grid->addWidget(onDisabled, row, 4, Qt::AlignLeft);
    ++row;

    grid->addWidget(Caption(QStringLiteral("BorvImgToggleButton"), box), row, 0);
    // The layout has no parent until addLayout puts it in the grid below; the buttons are already
    // children of the box. The six toggles share one cell that spans 5 columns, so they stand
    // close together and do not widen the columns above.
    auto *toggles = new QHBoxLayout();
    const IMG_TOGGLE_BUTTON_TYPE types[] = {IMG_TOGGLE_MINI_PLAY_STOP, IMG_TOGGLE_MEDIUM_PLAY_STOP,
                                            IMG_TOGGLE_RECORD_MIC};
    // Each type adds two buttons side by side, first as constructed and then checked, so 3 types
    // give 6 buttons.
    for (IMG_TOGGLE_BUTTON_TYPE type : types) {
        auto *off = new BorvImgToggleButton(box, type);
        toggles->addWidget(off);
        auto *onToggle = new BorvImgToggleButton(box, type);
        onToggle->setChecked(true);
        toggles->addWidget(onToggle);
    }
    toggles->addStretch();
    grid->addLayout(toggles, row, 1, 1, 5);
    ++row;

    grid->addWidget(Caption(QStringLiteral("BorvWordWrapCheckBox"), box), row, 0);
    auto *wrapCheck = new BorvWordWrapCheckBox(
        QStringLiteral(
            "Keep recordings of this camera when the storage is full. Older recordings of other cameras "
            "are removed first."),
        box, true);
    wrapCheck->SetInfoIconToolTip(QStringLiteral("Applies to this camera only"));
    // The height below is computed for the same 360 pixels. Change both numbers together, or the
    // wrapped text is cut off or leaves a gap. The text and the info icon are set before, so the
    // height is asked of the finished control.
    wrapCheck->setFixedWidth(360);
    // Nested layouts of a scroll page do not grow rows for height-for-width widgets.
    wrapCheck->setFixedHeight(wrapCheck->heightForWidth(360));
    grid->addWidget(wrapCheck, row, 1, 1, 4);
    return box;
}

// Puts one label class, or two related ones, in each grid row. Most texts are longer than the
// width given to them, because eliding and wrapping are what these classes add to a plain QLabel.
// The widths are fixed so that the line breaks do not move when the window is resized.
QWidget *LabelsSection(QWidget *parent)
{
    QGroupBox *box = Section(QStringLiteral("Labels"), parent);
    auto *grid = new QGridLayout(box);
    grid->setHorizontalSpacing(16);
    int row = 0;
    grid->addWidget(Caption(QStringLiteral("BorvElideLabel"), box), row, 0);
    auto *elide = new BorvElideLabel(QStringLiteral("Front door camera at the north entrance"), box);
    elide->setFixedWidth(160);
    grid->addWidget(elide, row, 1);
    auto *highlight = new BorvElideLabel(QStringLiteral("Highlighted"), box);
    highlight->SetHighlight(true);
    grid->addWidget(highlight, row, 2);
    auto *empty = new BorvElideLabel(box);
    // The replacement for an empty text is set first, and the empty text after it then brings up
    // the two dashes.
    empty->SetEmptyText(QStringLiteral("--"));
    empty->setText(QString());
    grid->addWidget(empty, row, 3);
    auto *disabled = new BorvElideLabel(QStringLiteral("Disabled"), box);
    disabled->setEnabled(false);
    grid->addWidget(disabled, row, 4);
    ++row;

    grid->addWidget(Caption(QStringLiteral("Note, auto-elide"), box), row, 0);
    grid->addWidget(new BorvNoteLabel(box, QStringLiteral("Changes apply after a restart.")), row, 1, 1, 2);
    auto *autoElide = new BorvAutoElideLabel(box, true);
    autoElide->setText(QStringLiteral("An automatically elided label with a long text"));
    autoElide->setFixedWidth(170);
    grid->addWidget(autoElide, row, 3, 1, 2);
    ++row;

    grid->addWidget(Caption(QStringLiteral("BorvWrapLabel"), box), row, 0);
    auto *wrap = new BorvWrapLabel(
        QStringLiteral("A wrapping label follows the width of the widget it tracks and reports "
                       "the height its lines need."),
        box);
    wrap->setFixedWidth(300);
    grid->addWidget(wrap, row, 1, 1, 3);
    ++row;

    grid->addWidget(Caption(QStringLiteral("BorvFootnoteLabel"), box), row, 0);
    // The footnote takes its width from this 360 pixel holder and the holder's layout without
    // margins, not from the grid cells, whose width depends on the other rows.
    auto *footnoteHolder = new QWidget(box);
    footnoteHolder->setFixedWidth(360);
    auto *footnoteLayout = new QVBoxLayout(footnoteHolder);
    footnoteLayout->setContentsMargins(0, 0, 0, 0);
    auto *footnote = new BorvFootnoteLabel(footnoteHolder);
    footnote->SetFootnote(QStringLiteral("Only cameras that support edge recording are listed."));
    footnoteLayout->addWidget(footnote);
    grid->addWidget(footnoteHolder, row, 1, 1, 3);
    ++row;

    grid->addWidget(Caption(QStringLiteral("PlainWrapLabel"), box), row, 0);
    // The 200 is the limit that the text below speaks of; keep the two in step.
    auto *plain = new PlainWrapLabel(box, 200);
    plain->SetText(QStringLiteral("Minimum width follows the text up to 200 pixels."));
    grid->addWidget(plain, row, 1, 1, 2);
    ++row;

    grid->addWidget(Caption(QStringLiteral("BorvWordWrapLabel"), box), row, 0);
    auto *wordWrap = new BorvWordWrapLabel(
        QStringLiteral("The first sentence is short. The second one starts on a line of its own."), box,
        true);
    // Starting a sentence on a new line can add a line, so this has to be set before the height is
    // computed. The height is then fixed for the same 330 pixels as the width.
    wordWrap->SetSmartLineBreak(true);
    wordWrap->setFixedWidth(330);
    wordWrap->setFixedHeight(wordWrap->heightForWidth(330));
    grid->addWidget(wordWrap, row, 1, 1, 3);
    ++row;

    grid->addWidget(Caption(QStringLiteral("BorvIconLabel"), box), row, 0);
    // The %x in the path is a placeholder that DpiUtils replaces according to the screen's pixel
    // ratio; the path is not a usable resource name before that.
    auto *iconLabel =
        new BorvIconLabel(box,
                          DpiUtils::GetImageDprReplacedPath(
                              QStringLiteral(":/ux/images/%x/indicator/icon_indicator_status_info.png"), 0),
                          QStringLiteral("An explanatory note with an icon in a column at its left."), 260);
    grid->addWidget(iconLabel, row, 1, 1, 3);
    ++row;

    grid->addWidget(Caption(QStringLiteral("BorvInfoIcon"), box), row, 0);
    auto *icons = new QHBoxLayout();
    // The tip repeats the number, so that a person who points at an icon can tell which type it
    // is.
    for (int type : {0, 1, 5}) {
        auto *info = new BorvInfoIcon(box);
        info->SetType(type);
        info->setToolTip(QStringLiteral("Type %1").arg(type));
        icons->addWidget(info);
    }
    icons->addStretch();
    grid->addLayout(icons, row, 1, 1, 3);
    return box;
}

// The box is split in two: at the left a canvas whose children are placed by hand, at the right a
// column of loading widgets in a layout. The canvas stays without a layout, because a layout would
// move the children and take away the gaps the shadows are drawn in.
QWidget *OverlaysSection(QWidget *parent)
{
    QGroupBox *box = Section(QStringLiteral("Shadows, loading, resize regions"), parent);
    box->setMinimumHeight(250);
    auto *layout = new QHBoxLayout(box);
    layout->setSpacing(30);

    // Painted shadows need room around the shadowed widget: each sits on a plain canvas.
    auto *canvas = new QWidget(box);
    canvas->setFixedSize(520, 200);
    auto *panel = new QLabel(QStringLiteral("  Widget shadow"), canvas);
    panel->setStyleSheet(QStringLiteral("background: #FFFFFF;"));
    // The coordinates leave free space on each side: this panel ends at x 160 and the next starts
    // at 200, and the last one ends at 500 on a canvas 520 wide. Keep such gaps when adding an
    // item, or neighbours cover each other's shadows.
    panel->setGeometry(20, 20, 140, 60);
    // Made after setGeometry, so the shadow finds the panel at its final place and size; the same
    // order is kept for the shadows below.
    new BorvWidgetShadow(panel);
    auto *window = new QLabel(QStringLiteral("  Window shadow"), canvas);
    window->setStyleSheet(QStringLiteral("background: #FFFFFF;"));
    window->setGeometry(200, 20, 140, 80);
    new BorvWindowShadow(window);
    auto *button = new BorvButton(QStringLiteral("Button shadow"), canvas);
    button->setGeometry(380, 20, 120, 28);
    auto *combo = new QLabel(QStringLiteral("  Combo line"), canvas);
    combo->setStyleSheet(QStringLiteral("background: #E9EEF2;"));
    combo->setGeometry(380, 70, 120, 28);
    new BorvCmbShadow(combo);
    auto *effect = new QLabel(QStringLiteral("  Drop-shadow effect"), canvas);
    effect->setStyleSheet(QStringLiteral("background: #FFFFFF;"));
    effect->setGeometry(20, 130, 160, 40);
    BorvDropShadowEffect::ApplyEffect(effect, BorvDropShadowEffect::EFFECT_PRESET_SOFT, true);

    // Resize regions made visible (handles on the corners and edge middles).
    auto *target = new QLabel(QStringLiteral("  Resize handles"), canvas);
    target->setStyleSheet(QStringLiteral("background: #FFFFFF; border: 1px solid #C6C6C6;"));
    // Has to be set before the loop, since the regions are placed from the target's geometry.
    target->setGeometry(220, 130, 140, 50);
    const BorvResizeRegion::ResizePosition positions[] = {
        BorvResizeRegion::RESIZE_LEFT,        BorvResizeRegion::RESIZE_TOP,
        BorvResizeRegion::RESIZE_RIGHT,       BorvResizeRegion::RESIZE_BOTTOM,
        BorvResizeRegion::RESIZE_TOP_LEFT,    BorvResizeRegion::RESIZE_TOP_RIGHT,
        BorvResizeRegion::RESIZE_BOTTOM_LEFT, BorvResizeRegion::RESIZE_BOTTOM_RIGHT};
    // Makes eight regions, for the four edges and four corners. Each is a child of the canvas and
    // not of the target, so it can reach over the target's border. The alignment is chosen before
    // the geometry is adjusted, because it takes part in deciding where the region lies.
    for (auto position : positions) {
        auto *region = new BorvResizeRegion(canvas, target, position);
        region->SetRegionAlignment(RESIZE_REGION_HANDLE);
        region->AdjustGeomToParentWin();
        region->setStyleSheet(QStringLiteral("background: #0086E5;"));
    }
    layout->addWidget(canvas);

    auto *loadingColumn = new QVBoxLayout();
    auto *boxed = new BorvLoadingWidget(box);
    loadingColumn->addWidget(boxed, 0, Qt::AlignLeft);
    auto *transparent = new BorvLoadingWidget(box);
    transparent->SetStyle(LOADING_WIDGET_STYLE_TRANSPARENT);
    transparent->SetText(QStringLiteral("Saving..."));
    loadingColumn->addWidget(transparent, 0, Qt::AlignLeft);
    auto *masked = new QLabel(QStringLiteral("A list under a loading mask"), box);
    masked->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // A selector keeps the frame off the mask's children.
    masked->setObjectName(QStringLiteral("ListStandIn"));
    masked->setStyleSheet(
        QStringLiteral("QLabel#ListStandIn { background: #FFFFFF; border: 1px solid #C6C6C6; }"));
    masked->setFixedSize(260, 90);
    auto *mask = new BorvLoadingMask(masked);
    // Put off until the event loop runs, when the page has been shown and the label under the mask
    // has its place. The mask is the context object, so the call is dropped if the mask is
    // destroyed first. In a screenshot run this comes well before the picture at 300 ms.
    QTimer::singleShot(0, mask, [mask]() { mask->Show(true); });
    loadingColumn->addWidget(masked);
    layout->addLayout(loadingColumn);
    layout->addStretch();
    return box;
}

}  // namespace

// Prepares the application, skin and clock, builds all sections into one page, shows it in a
// scroll area and runs the event loop. With a screenshot path a timer saves the page and ends the
// loop, and the exit code is 0 if the file was written and 1 if not; otherwise the code is that of
// the event loop. The preparation has to come before the sections, which read skin and clock while
// they are built.
int main(int argc, char **argv)
{
    // Lets QIcon return pixmaps with more pixels than asked for on dense screens; it is set before
    // any icon is drawn.
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                  QStringLiteral("Save a screenshot to <file> and quit."),
                                  QStringLiteral("file"));
    parser.addOption(screenshot);
    // Ends the program by itself for the help option, an unknown option or a missing file name, so
    // nothing below runs in these cases.
    parser.process(app);

    UiEnvironment::Init();
    // Passes the function, not a value. It has to be in place before the first section asks for
    // the time, or that section would show the real date and the picture would differ from day to
    // day.
    TimeInfo::SetClock(&GalleryClock);

    // Declared after the application, so it is destroyed before it, as widgets require. The page
    // starts without a parent and belongs to the scroll area from setWidget on.
    QScrollArea scroll;
    auto *page = new QWidget();
    // The name lets the style rule match the page alone; a plain QWidget selector would give the
    // grey background to the widgets inside as well.
    page->setObjectName(QStringLiteral("GalleryPage"));
    page->setStyleSheet(QStringLiteral("QWidget#GalleryPage { background: #F2F4F5; }"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(8);
    // The order of these calls is the order on the page, and so also in the saved picture. Each
    // section returns one finished widget whose parent is the page.
    column->addWidget(ButtonsSection(page));
    column->addWidget(TogglesSection(page));
    column->addWidget(LabelsSection(page));
    column->addWidget(OverlaysSection(page));
    column->addWidget(InputsSection(page));
    column->addWidget(FrameSection(page));
    column->addWidget(TablesSection(page));
    column->addWidget(LayoutSection(page));
    column->addWidget(ScheduleProgressSection(page));
    column->addWidget(SliderColorKeyboardSection(page));
    column->addWidget(TablePanelSection(page));
    column->addWidget(MenuTabSection(page));
    column->addWidget(RowsSection(page));
    column->addWidget(CategorySection(page));
    column->addWidget(DatesMenusSection(page));
    column->addWidget(ItemViewsSection(page));
    column->addWidget(FilterSection(page));
    column->addWidget(SelectorSection(page));
    column->addWidget(SrcTreeSection(page));
    column->addWidget(LogPanelSection(page));
    column->addWidget(IntercomRowsSection(page));
    column->addWidget(PasswordSection(page));
    // Collects spare height at the end, so that the sections are not pulled apart in a tall
    // window.
    column->addStretch();
    // Called after the page has its layout and sections, since the scroll area relies on that
    // layout for the page's size.
    scroll.setWidget(page);
    // Makes the page follow the width of the window; its layout still sets the smallest size,
    // below which the scroll bars appear.
    scroll.setWidgetResizable(true);
    scroll.setWindowTitle(QStringLiteral("Widget kit gallery"));
    // Opens wide enough for the page and a vertical scroll bar, and at most 1400 high: a page that
    // asks for 900 gives 910, and one that asks for 3000 gives 1400 and is scrolled.
    scroll.resize(page->sizeHint().width() + 30, qMin(page->sizeHint().height() + 10, 1400));
    scroll.show();

    int result = 0;
    if (parser.isSet(screenshot)) {
        const QString path = parser.value(screenshot);
        // The 300 ms leave time for the steps put off while the page was built, such as the
        // loading mask and the row selected in the table panel. The lambda holds references to
        // path and result; this works because exec below runs inside the same block, while path
        // still exists.
        QTimer::singleShot(300, &app, [&]() {
            // Slides still running (panels that collapse or open once laid out) are shown at
            // their end, so that the picture does not depend on how long the page took to come
            // up; endless ones (spinners) run on.
            for (QAbstractAnimation *animation : page->findChildren<QAbstractAnimation *>()) {
                // An endless animation has a loop count of -1, so the test for more than 0 passes
                // it over. Animations that are not running are left as they are. The search covers
                // the page's object tree, so an animation with no parent below the page is not
                // brought to its end.
                if (animation->state() == QAbstractAnimation::Running && animation->loopCount() > 0) {
                    // The end of an animation that runs backward is time 0. Forward it is the
                    // total duration with all loops: 2 loops of 200 ms end at 400. Reaching the
                    // end also stops the animation, which sends its finished signal.
                    const bool forward = animation->direction() == QAbstractAnimation::Forward;
                    animation->setCurrentTime(forward ? animation->totalDuration() : 0);
                }
            }
            // Ending the animations can leave queued calls and layout requests behind. They are
            // delivered here, since the grab below would otherwise draw widgets at their old
            // places. The second call asks for layout requests by type, for any that are still
            // waiting.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            // Draws the whole page and not the part visible in the window, so the 1400 limit does
            // not cut the picture. The image format follows from the suffix of the path; an
            // unknown suffix or a folder that cannot be written makes save return false.
            const bool saved = page->grab().save(path);
            result = saved ? 0 : 1;
            app.quit();
        });
        // The value returned by exec is not used here, because the lambda has already put the
        // outcome of the save in result. Assigning it would replace a failed save's 1 with the 0
        // that quit gives.
        app.exec();
    } else {
        result = app.exec();
    }
    DpiInfo::FreeInstance();
    return result;
}
