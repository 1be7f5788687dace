// The apps gallery's camera editor I/O pages, filled as their servers' replies would fill them:
// outputs in each state (kept, own normal state, a relay, an intercom's door lock, activated, an
// illegal name, states open, grounded and unknown) with the footnote of a camera whose states
// cannot be read; inputs (numbered with the REX input marked, and the one-for-all input with its
// footnote) active, inactive and unknown; the external input page's port menu with all ports,
// some ports and no module.

#include <QGridLayout>
#include <QLabel>
#include <QSharedPointer>
#include <QVBoxLayout>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/camera/editor/ioport/DIEdit.h"
#include "apps/camera/editor/ioport/DOEdit.h"
#include "apps/camera/editor/ioport/DOFieldSet.h"
#include "apps/camera/editor/ioport/DOIndexHolder.h"
#include "apps/camera/editor/ioport/ExtDIPortMenu.h"
#include "apps/camera/editor/ioport/IoPortExtDiEdit.h"
#include "core/VTRYJson.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvTriggerButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"

namespace CameraIoPagesSectionFile {

// Turns a literal into the JSON value that the pages' reply callbacks take.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Wraps a page in a labelled cell of the grid. The content is moved to the cell, which then owns
// it, so callers can build their pages without a parent.
QWidget *Cell(QWidget *page, QGridLayout *grid, int row, int column, const QString &label, QWidget *content)
{
    auto *cell = new QWidget(page);
    auto *layout = new QVBoxLayout(cell);
    layout->addWidget(new QLabel(label, cell));
    content->setParent(cell);
    content->setMinimumSize(440, 560);
    layout->addWidget(content, 1);
    grid->addWidget(cell, row, column);
    return content;
}

// Builds an outputs page by the steps a camera would cause: the ids and the number of outputs,
// then the list of settings, then one poll answer for each output. Entry i of states belongs to
// output i, and the list may be no longer than count.
DOEdit *Outputs(int count, int doorLock, const char *reply, const QList<int> &states)
{
    auto *page = new DOEdit;
    page->InitUI();
    page->SetCamId(1);
    page->SetCamIdOnRecServer(1);
    page->SetDONum(count);
    page->SetSetDOCap(true);
    // Needs the number set by SetDONum() above, and has to come before the reply that fills the
    // fields.
    page->CheckDOFieldNum();
    page->HideAllDOFieldSets();
    page->SetDoorLockId(doorLock);
    page->DOEnumCallBack(true, Parse(reply), Json::Value(), {});
    for (int i = 0; i < states.size(); ++i) {
        Json::Value state(Json::objectValue);
        state["current_state"] = states.at(i);
        // The answer itself holds only the state, so the index of the output travels in the
        // holder. The shared pointer owns it.
        page->DOPollStsCallback(true, state, Json::Value(), QSharedPointer<Destructible>(new DOIndexHolder(i)));
    }
    return page;
}

// The same steps for an inputs page. With multi false, one input stands for all of them, and its
// reply has a single entry although count is 4.
DIEdit *Inputs(int count, bool multi, int doorButton, const char *reply, const char *poll)
{
    auto *page = new DIEdit;
    page->InitUI();
    page->SetCamId(1);
    page->SetDINum(count, multi);
    page->SetSetDICap(true);
    page->CheckDIFieldNum();
    page->HideAllDIFieldSets();
    page->SetDoorButtonId(doorButton);
    page->DIEnumCallBack(true, Parse(reply), Json::Value(), {});
    // Poll entries name their input by idx. An input without an entry gets no state here, which is
    // how the third one, "Tamper", stays unknown.
    page->ApplyTriggerStates(Parse(poll));
    return page;
}

// Builds an external input page. A mask of 0 means all ports here, not none; any other value is
// imported as bits, so 5 = 1 + 4 sets the first and the third.
IoPortExtDiEdit *External(const QStringList &modules, const QStringList &ports, int mask, bool enabled)
{
    auto *page = new IoPortExtDiEdit;
    page->InitUi();
    for (int i = 0; i < modules.size(); ++i)
        page->GetModuleBox()->addItem(modules.at(i), 21 + i);
    ExtDIPortMenu *menu = page->GetPortMenu();
    // The ports come first, as the ticks that follow apply to them.
    menu->SetMenu(ports);
    if (mask)
        menu->Import(mask);
    else
        menu->SlotCheckAllExtDI();
    if (!modules.isEmpty())
        page->GetModuleBox()->setCurrentIndex(0);
    page->GetEnableCheckBox()->setChecked(enabled);
    // Called directly as well, because setChecked() emits no signal when the box already has that
    // value, as with false on a box that is not ticked.
    page->SlotEnableExtDI(enabled);
    // Without a module there is nothing to enable, so the box itself is disabled.
    page->GetEnableCheckBox()->setEnabled(!modules.isEmpty());
    page->CommitChange();
    return page;
}

QWidget *IoPages(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    // Four outputs with the door lock id 2. The states 0, 1, -1 and 0 go to Siren, Door,
    // Floodlight and Gate in that order.
    DOEdit *outputs = Outputs(4, 2,
                              R"({"list": [
        {"keep_setting": false, "normal_state": 1, "relay_port": true, "trigger_state": false, "name": "Siren"},
        {"keep_setting": true, "trigger_state": true, "name": "Door"},
        {"keep_setting": false, "normal_state": 0, "name": "Floodlight"},
        {"keep_setting": true, "name": "Gate"}]})",
                              {0, 1, -1, 0});
    // A name the user typed that the name rule refuses.
    BorvLineEdit *name = outputs->GetFieldSet(3)->GetPortNameEdit();
    // Typed after Outputs() has handled the reply, which brings the name "Gate" for this field.
    // Validate() is called by hand so that the refusal shows without any user input.
    name->setText(QStringLiteral("Gate: east"));
    name->Validate();
    Cell(page, grid, 0, 0, QStringLiteral("Outputs: relay, door lock, activated, illegal name"), outputs);
    Cell(page, grid, 0, 1, QStringLiteral("Outputs whose states cannot be read"),
         Outputs(1, 0, R"({"list": [{"keep_setting": true, "name": "Output 1"}]})", {-2}));
    Cell(page, grid, 0, 2, QStringLiteral("Inputs: REX button, active, inactive, unknown"),
         Inputs(3, true, 1, R"({"DIParam": [{"keep": true, "name": "Exit button"},
                                          {"keep": false, "normal": 1, "name": "Window"},
                                          {"keep": true, "name": "Tamper"}]})",
                R"({"list": [{"idx": 0, "trigger": 1}, {"idx": 1, "trigger": 0}]})"));
    Cell(page, grid, 1, 0, QStringLiteral("One input for all"),
         Inputs(4, false, 0, R"({"DIParam": [{"keep": true, "name": "Contacts"}]})",
                R"({"list": [{"idx": 0, "trigger": 0}]})"));
    const QStringList ports{QStringLiteral("Door contact"), QStringLiteral("Window"), QStringLiteral("Gate")};
    // Made without a parent; Cell() below gives it one. It stacks the three variants of the
    // external input page in one cell.
    auto *menus = new QWidget;
    auto *column = new QVBoxLayout(menus);
    column->addWidget(new QLabel(QStringLiteral("All ports"), menus));
    column->addWidget(External({QStringLiteral("Lobby IO"), QStringLiteral("Dock IO")}, ports, 0, true));
    column->addWidget(new QLabel(QStringLiteral("Some ports"), menus));
    column->addWidget(External({QStringLiteral("Lobby IO")}, ports, 5, true));
    column->addWidget(new QLabel(QStringLiteral("No module"), menus));
    // No modules and no ports: the mask 0 takes the branch that checks all ports of an empty menu.
    column->addWidget(External({}, {}, 0, false));
    Cell(page, grid, 1, 1, QStringLiteral("External digital input"), menus);
    return page;
}

}  // namespace CameraIoPagesSectionFile

// Passes the builder alone; the replies are parsed and the pages filled when IoPages() is called.
static const GallerySection kCameraIoPages(QStringLiteral("Camera I/O pages"), &CameraIoPagesSectionFile::IoPages);
