// The apps gallery's PTZ app: the preset page idle, adding a preset with an illegal name, the home
// preset with its binding list; the advanced page with the keep-camera-settings box shown and
// hidden; the patrol page with a patrol selected. Each is a PTZ window that took its camera and
// its lists as their replies would bring them (no server: the video stays dark).

#include <QGridLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/ptz/PtzAppAdvanced.h"
#include "apps/ptz/PtzAppMain.h"
#include "apps/ptz/PtzAppPatrol.h"
#include "apps/ptz/PtzAppPreset.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvAddDelGridPanel.h"
#include "widget/itemview/BorvAddDelListView.h"
#include "widget/tab/BorvTabWidget.h"

namespace PtzAppSectionFile {

// Builds two gallery pages out of complete PTZ windows and puts each window into one state worth
// looking at. Window makes a captioned window and feeds it camera data and presets from literal
// JSON, in that order, by calling its reply handlers directly. The page functions then queue a
// zero-delay timer that drives tabs, edits and selections once the event loop runs. The static
// objects at the end hand the page functions to the gallery.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Positions are not list indexes: 3 is left out, so the fourth entry sits at position 4.
// homeBindPosition refers to a position, here 2, which is Entrance.
const char kPresets[] = R"({"presets": [
    {"id": 1, "name": "Home", "position": 0, "speed": 3, "type": 1},
    {"id": 2, "name": "Gate", "position": 1, "speed": 2, "type": 0},
    {"id": 3, "name": "Entrance", "position": 2, "speed": 5, "type": 0},
    {"id": 4, "name": "Ramp by the loading dock, north side", "position": 4, "speed": 3, "type": 0}],
    "homeBindPosition": 2})";

// A patrol may visit a preset more than once: Perimeter goes Gate, Entrance, Gate, so neither name
// nor position is unique within presetList.
const char kPatrols[] = R"({"patrol": [
    {"id": 1, "name": "Perimeter", "speed": 3, "stayTime": 10,
     "presetList": [{"name": "Gate", "position": 1, "type": 0}, {"name": "Entrance", "position": 2, "type": 0},
                    {"name": "Gate", "position": 1, "type": 0}]},
    {"id": 2, "name": "Night round", "speed": 4, "stayTime": 30,
     "presetList": [{"name": "Ramp", "position": 4, "type": 0}, {"name": "Gate", "position": 1, "type": 0}]}]})";

PtzAppMain *Window(QWidget *page, QGridLayout *grid, int row, int column, const QString &label,
                   int speedConfig)
{
    auto *cell = new QWidget(page);
    auto *column_ = new QVBoxLayout(cell);
    column_->addWidget(new QLabel(label, cell));
    auto *window = new PtzAppMain(0, nullptr);
    // The window is created without a parent; setParent clears its window-type flags, so it
    // becomes a plain child that the cell owns and deletes. Callers must not delete the returned
    // pointer.
    window->setParent(cell);
    window->setFixedSize(770, 560);
    Json::Value camera = Parse(R"({"id": 2, "name": "Parking Lot", "presetNum": 8, "ptzCap": 1023,
        "ptzHomeType": 6, "autoPan": 1, "autoPanInitPos": 2, "autoPanPreSleepTime": 15, "blPresetSpeed": true,
        "presetSortInfo": "name,asc"})");
    // The one camera field that differs between windows: 1 by default on these pages, 0 for the
    // window without the keep box.
    camera["ptzSpeedConfig"] = speedConfig;
    Json::Value data(Json::objectValue);
    data["cameras"].append(camera);
    window->SetTitle(QStringLiteral("PTZ Control - Parking Lot"));
    window->ApplyCamInfo(data);
    window->GetPresetPage()->ListPresetBack(true, Parse(kPresets), Json::Value(), {});
    column_->addWidget(window);
    grid->addWidget(cell, row, column);
    // Reparenting leaves a widget hidden until it is shown again, so this is needed even inside a
    // layout.
    window->setVisible(true);
    return window;
}

// Selects a preset by its displayed name, then calls the page's slot with the same index, as no
// click does it here. The name must be one from kPresets.
void Pick(PtzAppPreset *preset, const QString &name)
{
    QAbstractItemView *view = preset->GetPanel()->GetListView();
    const QModelIndex index = preset->GetPanel()->GetItem(name, Qt::DisplayRole);
    view->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    preset->SlotItemSelected(index);
}

QWidget *PresetPages(QWidget *parent)
{
    // Both page functions do this before their first window, so neither relies on the other having
    // been built.
    GlobalStore::InitGlobalStore();
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    PtzAppMain *idle = Window(page, grid, 0, 0, QStringLiteral("Preset page, idle"), 1);
    PtzAppMain *adding = Window(page, grid, 0, 1, QStringLiteral("Adding a preset with an illegal name"), 1);
    PtzAppMain *home = Window(page, grid, 1, 0, QStringLiteral("The home preset and its binding"), 1);
    (void)idle;
    // With page as context the call is dropped if the page is destroyed first, so the captured
    // window pointers, all descendants of page, are still valid when it runs.
    QTimer::singleShot(0, page, [adding, home] {
        adding->GetPresetPage()->SlotAddPreset();
        // Gate is already a preset in kPresets, which makes the new name a duplicate.
        adding->GetPresetPage()->GetNameEdit()->setText(QStringLiteral("Gate"));
        adding->GetPresetPage()->GetNameEdit()->Validate();
        Pick(home->GetPresetPage(), QStringLiteral("Home"));
        home->GetPresetPage()->GetPositionBox()->showPopup();
    });
    return page;
}

QWidget *AdvancedAndPatrolPages(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    PtzAppMain *shown = Window(page, grid, 0, 0, QStringLiteral("Advanced, camera settings may be kept"), 1);
    PtzAppMain *hidden = Window(page, grid, 0, 1, QStringLiteral("Advanced, no keep box"), 0);
    PtzAppMain *patrol = Window(page, grid, 1, 0, QStringLiteral("Patrol page, a patrol selected"), 1);
    QTimer::singleShot(0, page, [shown, hidden, patrol] {
        for (PtzAppMain *window : {shown, hidden}) {
            window->GetTabs()->setCurrentWidget(window->GetAdvancedPage());
            // Both windows get the same speeds, so the differing keep box comes from
            // ptzSpeedConfig alone.
            window->GetAdvancedPage()->LoadSpeedBack(
                true, Parse(R"({"ptz_speed_keep_origin": false, "pt_speed": 4, "zoom_speed": 2})"),
                Json::Value(), {});
        }
        patrol->GetTabs()->setCurrentWidget(patrol->GetPatrolPage());
        PtzAppPatrol *patrols = patrol->GetPatrolPage();
        // The list has to be filled before the next statement, which looks Perimeter up in it.
        patrols->LoadPatrolBack(true, Parse(kPatrols), Json::Value(), {});
        patrols->GetPanel()->GetListView()->setCurrentIndex(
            patrols->GetPanel()->GetItem(QStringLiteral("Perimeter"), Qt::DisplayRole));
    });
    return page;
}

}  // namespace PtzAppSectionFile

// Only the function's address is passed during static initialisation; the page creates widgets,
// which need a QApplication first.
static const GallerySection kPtzPresetPages(QStringLiteral("PTZ presets"), &PtzAppSectionFile::PresetPages);
static const GallerySection kPtzAdvancedPatrol(QStringLiteral("PTZ advanced and patrol"),
                                               &PtzAppSectionFile::AdvancedAndPatrolPages);
