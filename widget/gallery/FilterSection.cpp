/*
 * Lays out a titled box with an open filter panel in a fixed-size holder, a name-sorted device
 * list and a disabled one. All three lists are loaded by one filler, which leaves a chosen row
 * unticked. The panel gets its rows and its name value while it is built, but it is opened, and
 * its bad port submitted, from a zero-delay timer. The final picture therefore exists only after
 * the event loop has run.
 */
#include "FilterSection.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTimer>

#include "GalleryBoxes.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/filter/BorvFilterWidget.h"
#include "widget/filter/FilterCamList.h"
#include "widget/input/BorvLineEdit.h"

namespace FilterSectionFile {

// `unticked` is a zero-based row, while keys start at 1: with kDevices and 2, the loading dock
// gets key 3 and the only false tick. An index outside the list leaves every row ticked. Rows are
// appended, so a second call would add to the first.
void FillDevices(FilterCamList *list, const QStringList &names, int unticked)
{
    QStandardItemModel *model = list->GetItemModel();
    for (int i = 0; i < names.size(); ++i) {
        auto *check = new QStandardItem();
        // The tick is a bool under the display role of column 0, not a Qt check state; the name
        // goes to column 1.
        check->setData(i != unticked, Qt::DisplayRole);
        check->setData(i + 1, FILTER_CAM_ROLE_FIRST_KEY);
        auto *name = new QStandardItem(names[i]);
        name->setToolTip(names[i]);
        model->appendRow({check, name});
    }
    list->CommitChange();
}

const QStringList kDevices{"Front gate", "Lobby", "Loading dock (north side, camera 2)", "Parking", "Yard"};

// A holder of the size of a list app's content with the filter button at its top right; the
// panel stays inside the holder so that the page's screenshot shows it.
QWidget *OpenPanel()
{
    auto *holder = new QWidget();
    holder->setFixedSize(720, 430);
    holder->setObjectName(QStringLiteral("FilterPanelHolder"));
    holder->setAttribute(Qt::WA_StyledBackground);
    holder->setStyleSheet(QStringLiteral("QWidget#FilterPanelHolder {background: #FFFFFF;}"));
    auto *button = new BorvFilterButton(holder);
    button->setGeometry(640, 8, 60, 28);
    auto *panel = new BorvFilterWidget(button, false);
    panel->SetFollowAnchorWindow(false);
    // Changing the parent leaves a widget hidden, so the panel still has to be shown by the timer
    // below.
    panel->setParent(holder);

    auto *devices = new FilterCamList();
    devices->setFixedWidth(271);
    FillDevices(devices, kDevices, 2);
    panel->AddFilterWidget(0, StrTable::menu_menu_device, devices, false, true);
    auto *port = new BorvLineEdit(nullptr, VTYPE_PORT, false);
    port->CommitChange();
    panel->AddFilterWidget(1, StrTable::vtry_common_port, port, true);
    auto *name = new BorvLineEdit();
    name->CommitChange();
    panel->AddFilterWidget(1, StrTable::camera_camera_attr_name, name, true);
    panel->SetCompCheckBoxCheck(name, true);
    name->setText(QStringLiteral("Lobby"));

    // The panel is the timer's context, so the callback is dropped if the panel dies first. The
    // port text must be in place before SlotProcFilter: 99999 is above 65535, the highest port
    // number.
    QTimer::singleShot(0, panel, [panel, port] {
        panel->SlotShowHide();
        panel->SetCompCheckBoxCheck(port, true);
        port->setText(QStringLiteral("99999"));
        // "OK" refuses the out-of-range port: the panel stays open with the field marked.
        panel->SlotProcFilter();
    });
    return holder;
}

}  // namespace FilterSectionFile

QWidget *FilterSection(QWidget *parent)
{
    using namespace FilterSectionFile;
    QGroupBox *box = GalleryBox(QStringLiteral("Filter panel and device list"), parent);
    auto *row = new QHBoxLayout(box);
    row->addWidget(OpenPanel(), 0, Qt::AlignTop);

    auto *sorted = new FilterCamList(box);
    sorted->setFixedSize(271, 220);
    FillDevices(sorted, {"yard", "Lobby", "front gate", "Parking"}, 1);
    sorted->EnableSorting();
    // Section 1 is the name column. Keys were given out before the sort, so they follow the input
    // order: "yard" has key 1 wherever it ends up.
    sorted->SlotClickNameSection(1);
    row->addWidget(sorted, 0, Qt::AlignTop);

    auto *disabled = new FilterCamList(box);
    disabled->setFixedSize(271, 220);
    FillDevices(disabled, {"Gate", "Lobby", "Yard"}, 0);
    disabled->setEnabled(false);
    row->addWidget(disabled, 0, Qt::AlignTop);
    row->addStretch();
    return box;
}
