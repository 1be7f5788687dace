// The apps gallery's joystick settings: both test panels at rest, deflected, twisted and with
// markers pressed, the level bars at -100, 0 and 100 %; the settings window of each model (its
// PTZ row, sub-option boxes, info icons and both mode notes); the export and import windows with
// no folder and no file. No server and no joystick: the panels get the readings a joystick
// would send, and the windows the replies a host would give.

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/joystick/BorvJoystickConfig.h"
#include "apps/joystick/JoystickAT8311Panel.h"
#include "apps/joystick/JoystickCHProductsIPDPanel.h"
#include "apps/joystick/JoystickExportWidget.h"
#include "apps/joystick/JoystickImportWidget.h"
#include "apps/joystick/JoystickLevelBar.h"
#include "apps/joystick/JoystickSettingWidget.h"
#include "core/VTRYJson.h"
#include "widget/button/BorvRadioButton.h"

namespace JoystickSettingsSectionFile {

const QString kAxis = QStringLiteral("AXIS T8311");
const QString kCh = QStringLiteral("CH PRODUCTS IP DESKTOP CONTROLLER");

// Wraps content in a captioned column and puts it into the grid. The content may come without a
// parent or with another one; from here on the cell owns it, and the page owns the cell.
QWidget *Cell(QWidget *page, QGridLayout *grid, int row, int column, const QString &label, QWidget *content)
{
    auto *cell = new QWidget(page);
    auto *layout = new QVBoxLayout(cell);
    layout->addWidget(new QLabel(label, cell));
    // This form of setParent also clears the window type flags, so a settings, export or import
    // window becomes an ordinary child shown inside the cell.
    content->setParent(cell);
    layout->addWidget(content);
    layout->addStretch();
    grid->addWidget(cell, row, column);
    return cell;
}

// Turns zero-based button indices into one 0 or 1 for each button: Pressed(6, {4, 1}) gives 0, 1,
// 0, 0, 1, 0. An index outside 0 to count - 1 has no effect, and order and duplicates do not
// matter.
QList<int> Pressed(int count, const QList<int> &pressed)
{
    QList<int> states;
    for (int i = 0; i < count; ++i) {
        states.append(pressed.contains(i) ? 1 : 0);
    }
    return states;
}

JoystickBasePanel *Panel(bool ch, const QList<int> &axes, const QList<int> &pressed)
{
    // The cast gives both branches of the conditional a common type; two unrelated derived
    // pointers would not compile.
    JoystickBasePanel *panel = ch ? static_cast<JoystickBasePanel *>(new JoystickCHProductsIPDPanel(nullptr))
                                  : new JoystickAT8311Panel(nullptr);
    // The panel's own product name is passed back with the readings, so they carry the name of the
    // model they are sent to.
    panel->SlotUpdateAxisBar(axes, panel->GetProductName());
    // The state list has to match the model's button count: 12 for CH Products, 6 for AXIS.
    panel->SlotUpdateButton(Pressed(ch ? 12 : 6, pressed), panel->GetProductName(), -1);
    return panel;
}

QWidget *PanelsPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    for (int model = 0; model < 2; ++model) {
        const bool ch = model == 1;
        const QString name = ch ? QStringLiteral("CH Products") : QStringLiteral("AXIS");
        Cell(page, grid, model, 0, name + QStringLiteral(", at rest"), Panel(ch, {0, 0, 0}, {}));
        // Axis values are ordered horizontal, vertical, twist. A positive first value is right and
        // a negative second one is up; a negative third value twists left.
        Cell(page, grid, model, 1, name + QStringLiteral(", deflected right and up"), Panel(ch, {511, -511, 0}, {}));
        Cell(page, grid, model, 2, name + QStringLiteral(", twisted left"), Panel(ch, {0, 0, -400}, {}));
        // Button indices start at 0, so index 1 is the button labelled 2. L sits at index 10 on CH
        // Products and at 4 on AXIS.
        Cell(page, grid, model, 3, name + QStringLiteral(", twisted right, L and 2 pressed"),
             Panel(ch, {-300, 200, 400}, {ch ? 10 : 4, 1}));
    }
    const int readings[] = {-511, 0, 511};
    for (int i = 0; i < 3; ++i) {
        auto *bars = new JoystickLevelBar(nullptr, kAxis);
        bars->SlotUpdateAxisBar({readings[i], readings[i], readings[i]}, kAxis);
        // Multiplying before the integer division keeps the percentage: -511 * 100 / 511 is -100,
        // whereas -400 / 511 alone would already be 0.
        Cell(page, grid, 2, i, QStringLiteral("Level bars at %1 %").arg(readings[i] * 100 / 511), bars);
    }
    return page;
}

JoystickSettingWidget *Window(const QString &product)
{
    auto *window = new JoystickSettingWidget(0, nullptr);
    // The page keeps the window as a child, so closing it must only hide it, not delete it.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->InitByProduct(product);
    window->setVisible(true);
    return window;
}

Json::Value Reply(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

QWidget *WindowsPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    JoystickSettingWidget *axis = Window(kAxis);
    // Patrol and preset rows with their boxes and info icons; the mouse-mode note.
    axis->GetRow(0)->SetOption({JOYSTICK_OPT_TO_PATROL, 3});
    axis->GetRow(1)->SetOption({JOYSTICK_OPT_TO_PRESET, 6});
    axis->GetRow(2)->SetOption({JOYSTICK_OPT_AUTO_PAN, 1});
    Cell(page, grid, 0, 0, QStringLiteral("AXIS - T8311: PTZ on L, patrol, preset and auto pan rows"), axis);
    JoystickSettingWidget *ch = Window(kCh);
    ch->GetAmplitudeRadio()->setChecked(true);
    ch->SlotModeChanged(false);
    // Index 2 is the third button, hence "button 3" in the caption; the other eleven states are 0.
    ch->SlotToggleConfig(Pressed(12, {2}), kCh, -1);
    Cell(page, grid, 0, 1, QStringLiteral("CH Products - IPD-USB: amplitude speed, joystick-mode note, button 3 held"),
         ch);

    // The settings window is the parent only until Cell moves the export window into its own cell.
    auto *exporter = new JoystickExportWidget(axis);
    exporter->setAttribute(Qt::WA_DeleteOnClose, false);
    exporter->LoadFolderSourceDone(true, Reply(R"({"sharelist":[],"total":0})"), Json::Value(), {});
    exporter->setVisible(true);
    Cell(page, grid, 1, 0, QStringLiteral("Export, no folder"), exporter);
    auto *importer = new JoystickImportWidget(axis);
    importer->setAttribute(Qt::WA_DeleteOnClose, false);
    // Unlike the export reply, this one does list a folder, "backup"; what is absent is a file to
    // import.
    importer->LoadFolderSourceDone(true, Reply(R"({"sharelist":[{"display":"backup","value":"backup"}]})"),
                                   Json::Value(), {});
    importer->setVisible(true);
    Cell(page, grid, 1, 1, QStringLiteral("Import, no file"), importer);
    return page;
}

// Defined after kAxis and kCh; objects in one source file are initialised in order of definition.
// const at namespace scope already keeps both names local to the file.
const GallerySection kPanels(QStringLiteral("Joystick test panels"), &PanelsPage);
const GallerySection kWindows(QStringLiteral("Joystick settings"), &WindowsPage);

}  // namespace JoystickSettingsSectionFile
