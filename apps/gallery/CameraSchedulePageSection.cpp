// Gallery sections "Camera schedule menus" and "Camera schedule page". The menus: detection menus
// with "None", all detections, a list, and a hidden entry (tampering hidden after all were
// chosen), over a camera-side motion detection application and another event application;
// digital-input menus with numbered inputs and the external input, a single un-numbered input
// beside the external input, the external input alone, and no input at all. The page: the
// schedule editor of the camera editor for a custom type (custom 1 chosen in
// the legend, its detection and input menus shown) and for a plain type (continuous), each with
// its footnotes.

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>

#include "GallerySection.h"
#include "apps/camera/editor/recording/DetectionModeChkBtn.h"
#include "apps/camera/editor/recording/DetectionModeMenu.h"
#include "apps/camera/editor/recording/DigitalInputMenu.h"
#include "apps/camera/editor/recording/ScheduleEdit.h"
#include "widget/button/BorvTriggerButton.h"
#include "widget/schedule/BorvScheduleLegend.h"
#include "widget/schedule/BorvSchedulePicker.h"

namespace CameraSchedulePageSectionFile {

QList<AcapAppInfo> Apps()
{
    AcapAppInfo vmd;
    vmd.idx = 0;
    vmd.application = QStringLiteral("VMD4");
    vmd.asEvent = true;
    vmd.vendor = QStringLiteral("AXIS");
    AcapAppInfo loitering = vmd;
    loitering.idx = 3;
    loitering.application = QStringLiteral("Loitering");
    return {vmd, loitering};
}

BorvTriggerButton *Trigger(QWidget *parent, QGridLayout *grid, int row, int column, const QString &title)
{
    grid->addWidget(new QLabel(title, parent), row * 2, column);
    auto *button = new BorvTriggerButton(parent);
    button->setFixedWidth(240);
    grid->addWidget(button, row * 2 + 1, column, Qt::AlignTop);
    return button;
}

QWidget *MenusPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(6);

    auto *none = new DetectionModeMenu(Trigger(page, grid, 0, 0, QStringLiteral("Detection: nothing chosen")), Apps());
    auto *all = new DetectionModeMenu(Trigger(page, grid, 1, 0, QStringLiteral("Detection: all")), Apps());
    all->SelectMode(SCHEDULE_DETECTION_ALL);
    auto *list = new DetectionModeMenu(Trigger(page, grid, 2, 0, QStringLiteral("Detection: a list")), Apps());
    list->Import(1 | 4 | 1 << 12);
    auto *hidden =
        new DetectionModeMenu(Trigger(page, grid, 3, 0, QStringLiteral("Detection: tampering hidden")), Apps());
    hidden->SelectMode(SCHEDULE_DETECTION_ALL);
    hidden->HideMode(SCHEDULE_DETECTION_TAMPERING);
    hidden->HideMode(SCHEDULE_DETECTION_PIR);
    for (DetectionModeChkBtn *entry : hidden->GetModes()) {
        if (entry->GetMode() == SCHEDULE_DETECTION_AUDIO)
            entry->setChecked(false);
    }

    auto *numbered = new DigitalInputMenu(Trigger(page, grid, 0, 1, QStringLiteral("Inputs: numbered, external")));
    numbered->SetDiSetting(3, true);
    numbered->ShowExternalDI();
    numbered->Import(1 | 4 | 8);
    auto *single = new DigitalInputMenu(Trigger(page, grid, 1, 1, QStringLiteral("Inputs: one input, external")));
    single->SetDiSetting(1, false);
    single->ShowExternalDI();
    single->SlotAllDigitalInputClicked();
    auto *external = new DigitalInputMenu(Trigger(page, grid, 2, 1, QStringLiteral("Inputs: external only")));
    external->SetDiSetting(0, true);
    external->ShowExternalDI();
    external->Import(1);
    auto *without = new DigitalInputMenu(Trigger(page, grid, 3, 1, QStringLiteral("Inputs: none at all")));
    without->SetDiSetting(0, false);
    without->HideExternalDI();
    grid->setRowStretch(8, 1);
    grid->setColumnStretch(2, 1);
    Q_UNUSED(none);
    return page;
}

QWidget *SchedulePage(QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    auto *page = new QWidget(scroll);
    auto *row = new QHBoxLayout(page);
    for (int i = 0; i < 2; ++i) {
        auto *edit = new ScheduleEdit(page, SCHEDULE_EDIT_MODE_CAMERA);
        edit->InitUI();
        edit->setFixedWidth(760);
        QString week;
        for (int day = 0; day < 7; ++day)
            week += QString(16, QLatin1Char('1')) + QString(16, QChar(QLatin1Char('0' + day % 5))) +
                    QString(16, QLatin1Char('2'));
        edit->GetPicker()->ImportSchedule(week);
        auto *detection = edit->GetEditor<DetectionModeMenu>(EDITOR_IDX_CUSTOM1_DETECT);
        detection->Import(1 | 2);
        auto *inputs = edit->GetEditor<DigitalInputMenu>(EDITOR_IDX_CUSTOM1_DI_DETECT);
        inputs->SetDiSetting(2, true);
        inputs->ShowExternalDI();
        inputs->SlotAllDigitalInputClicked();
        edit->GetLegend()->SetScheduleType(i == 0 ? ScheduleEdit::TYPE_CUSTOM1 : ScheduleEdit::TYPE_CONTINUOUS);
        edit->SaveOriginalState();
        row->addWidget(edit, 0, Qt::AlignTop);
    }
    row->addStretch(1);
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    return scroll;
}

}  // namespace CameraSchedulePageSectionFile

static const GallerySection kCameraScheduleMenus(QStringLiteral("Camera schedule menus"),
                                                 &CameraSchedulePageSectionFile::MenusPage);
static const GallerySection kCameraSchedulePage(QStringLiteral("Camera schedule page"),
                                                &CameraSchedulePageSectionFile::SchedulePage);
