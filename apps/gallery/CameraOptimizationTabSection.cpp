// Gallery sections of the Edit Camera window's Optimization tab. "Camera optimization menus": the
// timestamp format menu's trigger with every entry chosen, with some chosen, and offering only the
// combined date-and-time entry with text (the last one opened below it), and the time-sync period
// in hours, in days and disabled. "Camera optimization pages": the General page with "Sync Now"
// running and done and the day range of the scheduled mode shown, and the Advanced page with an
// invalid day and interval and the restart's done icon.

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/camera/editor/optimization/OptimizationAdvanced.h"
#include "apps/camera/editor/optimization/OptimizationGeneral.h"
#include "apps/camera/editor/optimization/OsdFormatMenu.h"
#include "apps/camera/editor/optimization/SyncTimeComboBox.h"
#include "player/camera/CamCapUtils.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvTriggerButton.h"
#include "widget/datetime/BorvHourMinPicker.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvWidgetCombo.h"

namespace CameraOptimizationTabSectionFile {

// Puts the optimization tab's widgets into chosen states by setting them directly, with no saved
// camera and no server. Menus lines up single controls, while Pages places two General pages and
// one Advanced page next to each other. The page builders call InitUI before fetching editors,
// fill the fields through the small helpers, and finish by calling the reply callbacks or check
// methods that produce the final look. The menu that appears open is opened by a zero timer, after
// its page has been built.
QString Text(StrTable::StringID id)
{
    return StrTable::LoadStr(id);
}

// Fills a combo with the entry for the camera's own setting, a separator and then the given texts.
// Each text serves as both label and data, so the current value must be spelled exactly as in the
// list; every caller here passes one of its own entries.
void Choice(BorvWidgetCombo *combo, const QStringList &texts, const QString &current)
{
    const QString by = Text(StrTable::camera_by_camera_settings);
    combo->AddWidget(WIDGET_ACTION_BUTTON, by, by);
    combo->AddSeparator();
    for (const QString &text : texts)
        combo->AddWidget(WIDGET_ACTION_BUTTON, text, text);
    combo->SelectByText(current, 0);
    // No edit command runs on these pages to enable the field, so it is done here.
    combo->setEnabled(true);
}

// Returns the trigger, which is the widget to lay out; the menu is built on it. The offered list
// must not be empty, because its first entry serves as the second argument of Import.
QWidget *FormatMenu(QWidget *parent, const QList<int> &offered, int value, bool open)
{
    auto *trigger = new BorvTriggerButton(parent);
    trigger->setFixedWidth(180);
    auto *menu = new OsdFormatMenu(trigger);
    // Hiding everything first means that exactly the offered types remain, whatever the menu
    // starts with.
    menu->HideAllType();
    for (int type : offered)
        menu->ShowType(OSD_FORMAT_TYPE(type));
    // The value is the sum of the chosen types: with 1, 2 and 4 on offer, 7 chooses all three, and
    // 5 is 1 + 4 and leaves out 2.
    menu->Import(value, OSD_FORMAT_TYPE(offered.first()));
    // Opening waits for the event loop, since the trigger has no final position while the page is
    // still being laid out.
    if (open)
        QTimer::singleShot(0, trigger, [trigger] { trigger->setChecked(true); });
    return trigger;
}

// The period is given in hours even when it reads as days: 72 is shown as three days and 12 stays
// in hours. SetDefault comes first so that it cannot overwrite the hours.
QWidget *Period(QWidget *parent, int hours, bool enabled)
{
    auto *box = new SyncTimeComboBox(parent);
    box->SetDefault();
    box->SetHours(hours);
    if (!enabled) {
        box->ShowDisabledText();
        box->setEnabled(false);
    }
    return box;
}

QWidget *Menus(QWidget *parent)
{
    auto *root = new QWidget(parent);
    auto *grid = new QGridLayout(root);
    int row = 0;
    // The row counter is captured by reference and advances only in the second call, so the title
    // and its widget share a row.
    auto add = [&](const char *title, QWidget *widget) {
        grid->addWidget(new QLabel(QString::fromLatin1(title), root), row, 0);
        grid->addWidget(widget, row++, 1, Qt::AlignLeft);
    };
    add("All entries", FormatMenu(root, {1, 2, 4}, 7, false));
    add("Date and text", FormatMenu(root, {1, 2, 4}, 5, false));
    add("Date and time with text", FormatMenu(root, {3, 4}, 3, true));
    add("Every 12 hours", Period(root, 12, true));
    add("Every 3 days", Period(root, 72, true));
    add("Disabled", Period(root, 24, false));
    // After the last add, the counter points at an empty row, which takes the spare height; the
    // empty third column takes the spare width.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(2, 1);
    return root;
}

// Both variants share the same field values and differ only in the state of "Sync Now" at the end.
OptimizationGeneral *General(QWidget *parent, bool done)
{
    auto *page = new OptimizationGeneral(parent);
    page->InitUI();
    Choice(page->GetEditor<BorvWidgetCombo>(EDITOR_IDX_NTP_SERVER), {"Vantory", "pool.ntp.org"}, "Vantory");
    page->GetEditor<BorvCheckBox>(EDITOR_IDX_FORCE_SYNC_ENABLE)->setChecked(true);
    auto *period = page->GetEditor<SyncTimeComboBox>(EDITOR_IDX_FORCE_SYNC_INTERVAL);
    period->SetDefault();
    // 48 hours, which is two whole days.
    period->SetHours(48);
    page->GetEditor<BorvHourMinPicker>(EDITOR_IDX_FORCE_SYNC_TIME)->ImportLocalTime(QTime(2, 30));
    page->SetEditorVisible(EDITOR_IDX_SYNC_NOW, true);
    Choice(page->GetEditor<BorvWidgetCombo>(EDITOR_IDX_EXPO_CTRL),
           {CamCapUtils::MapExpoCtrl(0), CamCapUtils::MapExpoCtrl(1)}, CamCapUtils::MapExpoCtrl(1));
    Choice(page->GetEditor<BorvWidgetCombo>(EDITOR_IDX_EXPO_MODE),
           {CamCapUtils::MapDayNightMode(0), CamCapUtils::MapDayNightMode(3)}, CamCapUtils::MapDayNightMode(3));
    for (CAMERA_EDITOR_IDX index : {EDITOR_IDX_EXPO_TIME_FROM, EDITOR_IDX_EXPO_TIME_TO})
        page->GetEditor(index)->setEnabled(true);
    page->GetEditor<BorvComboBox>(EDITOR_IDX_EXPO_TIME_FROM)->setCurrentIndex(7);
    page->GetEditor<BorvComboBox>(EDITOR_IDX_EXPO_TIME_TO)->setCurrentIndex(19);
    page->SetEditorVisible(EDITOR_IDX_EXPO_TIME_FROM, true);
    Choice(page->GetEditor<BorvWidgetCombo>(EDITOR_IDX_OSD_TIMESTAMP),
           {Text(StrTable::camera_cam_param_disable), Text(StrTable::camera_cam_param_enable)},
           Text(StrTable::camera_cam_param_enable));
    auto *menu = page->GetEditor<OsdFormatMenu>(EDITOR_IDX_OSD_FORMAT);
    menu->HideAllType();
    for (int type : {1, 2, 4})
        menu->ShowType(OSD_FORMAT_TYPE(type));
    // 3 is 1 + 2, so of the three types on offer the third, 4, stays unchosen.
    menu->Import(3, OSD_FORMAT_DATE);
    menu->GetTriggerButton()->setEnabled(true);
    auto *position = page->GetEditor<BorvComboBox>(EDITOR_IDX_OSD_POSITION);
    position->addItem(CamCapUtils::MapOsdPosition(2));
    position->addItem(CamCapUtils::MapOsdPosition(5));
    // Index 1 is the second item just added, so the order of the two addItem calls decides which
    // position is shown.
    position->setCurrentIndex(1);
    position->setEnabled(true);
    if (done) {
        Json::Value reply(Json::objectValue);
        reply["settedTime"] = "2026/12/29 07:00:00";
        // Goes through the page's own reply handler with a successful answer, so the done state is
        // the one a real reply would leave.
        page->SyncTimeCallback(true, reply, Json::Value(), {});
    } else {
        // The running state lies between the click and the reply, so it is set by hand: the button
        // is off and the busy label is showing.
        page->GetEditor(EDITOR_IDX_SYNC_NOW)->setEnabled(false);
        page->GetSyncBusyLabel()->show();
    }
    return page;
}

OptimizationAdvanced *Advanced(QWidget *parent)
{
    auto *page = new OptimizationAdvanced(parent);
    page->InitUI();
    const QStringList onOff{Text(StrTable::camera_cam_param_disable), Text(StrTable::camera_cam_param_enable)};
    Choice(page->GetEditor<BorvWidgetCombo>(EDITOR_IDX_MIRROR), onOff, onOff.at(1));
    Choice(page->GetEditor<BorvWidgetCombo>(EDITOR_IDX_FLIP), onOff, onOff.at(0));
    Choice(page->GetEditor<BorvWidgetCombo>(EDITOR_IDX_ROTATE), {"0°", "90°", "180°", "270°"}, "180°");
    page->GetEditor<BorvCheckBox>(EDITOR_IDX_RESTART_ON_DISCONNECT)->setChecked(true);
    // Zero days here and 90 in the interval below are chosen to fail their checks, so both must be
    // entered before the checks run.
    page->GetEditor<BorvLineEdit>(EDITOR_IDX_FORCE_RESTART_DAYS)->setText(QStringLiteral("0"));
    page->GetEditor<BorvLineEdit>(EDITOR_IDX_DISCONNECT_INTERVAL)->setText(QStringLiteral("90"));
    page->GetEditor<BorvHourMinPicker>(EDITOR_IDX_FORCE_RESTART_TIME)->ImportLocalTime(QTime(3, 0));
    // The fields show their check's result.
    page->IsLocked();
    // The interval is validated by a call of its own, so that its error shows along with that of
    // the days field.
    page->GetEditor<BorvLineEdit>(EDITOR_IDX_DISCONNECT_INTERVAL)->Validate();
    // An empty reply marked as successful is enough to bring up the done icon.
    page->ForceRestartCallback(true, Json::Value(Json::objectValue), Json::Value(), {});
    return page;
}

QWidget *Pages(QWidget *parent)
{
    auto *root = new QWidget(parent);
    auto *row = new QHBoxLayout(root);
    // The casts give the braced list one element type, which the loop needs in order to deduce it.
    // The entries are evaluated from left to right, so the order is running, done, advanced.
    for (QWidget *page : {static_cast<QWidget *>(General(root, false)), static_cast<QWidget *>(General(root, true)),
                          static_cast<QWidget *>(Advanced(root))}) {
        page->setMinimumSize(420, 560);
        row->addWidget(page);
    }
    return root;
}

}  // namespace CameraOptimizationTabSectionFile

static const GallerySection kCameraOptimizationMenus(QStringLiteral("Camera optimization menus"),
                                                     &CameraOptimizationTabSectionFile::Menus);
static const GallerySection kCameraOptimizationPages(QStringLiteral("Camera optimization pages"),
                                                     &CameraOptimizationTabSectionFile::Pages);
