/*
 * Builds a grid of analytics overlays, each laid over the same drawn corridor, with a block of
 * task settings forms below. Cell makes a captioned picture and hands back its overlay, Task makes
 * the JSON record the overlay imports, and the page function then feeds the overlay pointer events
 * or a result. The order within a cell matters: Cell sets the panel pointer, Import loads the
 * task, and only then come counters or boxes. Pointer events wait for a timer, so they run after
 * the page function has returned.
 */
#include "player/gallery/VAOverlayPage.h"

#include <QGridLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <json/json.h>

#include "player/osd/BorvOsdVideoAnalysisPanel.h"
#include "player/osd/VAElementPeopleCount.h"
#include "player/osd/VASettingForm.h"

namespace VAOverlayPage_cpp {

// One size serves the picture, its label and the overlay, so an overlay pixel such as the drag
// target (250, 190) is the same pixel of the picture.
const QSize kCell(480, 270);

// A still "video" picture: a corridor in grey tones.
QPixmap Picture()
{
    QPixmap pixmap(kCell);
    QPainter p(&pixmap);
    QLinearGradient sky(0, 0, 0, kCell.height());
    sky.setColorAt(0, QColor(90, 98, 104));
    sky.setColorAt(1, QColor(40, 44, 48));
    // A new QPixmap has undefined contents, so the gradient has to cover the whole rectangle
    // before the lines are drawn.
    p.fillRect(pixmap.rect(), sky);
    p.setPen(QPen(QColor(130, 136, 140), 2));
    p.drawLine(0, 230, 480, 200);
    p.drawLine(140, 0, 180, 270);
    p.drawLine(330, 0, 300, 270);
    return pixmap;
}

Json::Value Task(int type, int position, int displayInfo)
{
    Json::Value task(Json::objectValue);
    task["analyze_type"] = type;
    task["owner_crv_id"] = 0;
    task["camera_id"] = 1;
    task["id"] = 81;
    task["name"] = "Entrance";
    task["groupName"] = "Ground floor";
    task["isGroupEnabled"] = true;
    // Four x,y pairs going round a rectangle, x from 0.35 to 0.65 and y from 0.25 to 0.75. The
    // hovered-vertex cell reads vertex 1, so the region needs at least two points.
    task["people_region"] = "0.3500,0.2500,0.3500,0.7500,0.6500,0.7500,0.6500,0.2500";
    task["people_enter"] = 0;
    task["people_mode"] = 0;
    task["people_display_pos"] = position;
    task["people_display_info"] = displayInfo;
    return task;
}

// A picture with an overlay over it; the overlay is returned through panel.
QWidget *Cell(const QString &caption, BorvOsdVideoAnalysisPanel **panel)
{
    auto *box = new QWidget();
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(caption));
    // The overlay becomes a child of this label instead of joining the layout: it covers the
    // picture exactly and is destroyed with it.
    auto *picture = new QLabel();
    picture->setPixmap(Picture());
    picture->setFixedSize(kCell);
    layout->addWidget(picture);
    *panel = new BorvOsdVideoAnalysisPanel(nullptr);
    (*panel)->setParent(picture);
    (*panel)->setGeometry(QRect(QPoint(0, 0), kCell));
    (*panel)->UpdateVibilityByShow(true);
    return box;
}

}  // namespace VAOverlayPage_cpp

using namespace VAOverlayPage_cpp;

QWidget *MakeVAOverlayPage()
{
    auto *page = new QWidget();
    auto *grid = new QGridLayout(page);
    BorvOsdVideoAnalysisPanel *panel = nullptr;

    grid->addWidget(Cell(QStringLiteral("Editing: labels on both sides, the arrow dragged to edge 1"), &panel), 0, 0);
    panel->Import(Task(3, 0, 32 | 128), true, -1);
    // The pointer is played once the page is shown: showing resizes the overlay, which ends a drag.
    QTimer::singleShot(100, panel, [panel]() {
        // The lambda holds its own copy of the pointer, because panel already points to another
        // overlay when the timer fires. The overlay is also the timer's context object, so nothing
        // runs once it is destroyed. At 100 ms the events come before the gallery's 300 ms
        // screenshot.
        VAElementPeopleCount *ppl = panel->GetPeopleCountElement();
        bool handled = false;
        CURSOR_TYPE cursor = CURSOR_ARROW;
        // The press has to come first and hit the arrow handle, or the move would be a mere hover.
        // No release follows, so the drag is still under way when the page is looked at.
        ppl->MousePress(handled, cursor, ppl->GetArrowCenter(), false);
        ppl->MouseMove(handled, cursor, QPointF(250, 190));
    });

    grid->addWidget(Cell(QStringLiteral("Editing: entering only, a hovered vertex"), &panel), 0, 1);
    panel->Import(Task(6, 2, 32), true, -1);
    QTimer::singleShot(100, panel, [panel]() {
        VAElementPeopleCount *ppl = panel->GetPeopleCountElement();
        bool handled = false;
        CURSOR_TYPE cursor = CURSOR_ARROW;
        ppl->MouseMove(handled, cursor, ppl->GetPixelVertices()[1]);
    });

    const char *corners[] = {"top right", "bottom right", "top left", "bottom left"};
    // The loop value is both the task's people_display_pos and the index into corners, so the two
    // have to keep the same order. The cells fill rows 1 and 2: position 3 goes to row 1 + 3 / 2 =
    // 2, column 3 % 2 = 1.
    for (int position = 0; position < 4; ++position) {
        grid->addWidget(Cell(QStringLiteral("Viewing: counter panel %1, entering lit").arg(QLatin1String(corners[position])),
                             &panel),
                        1 + position / 2, position % 2);
        panel->Import(Task(3, position, 2 | 32 | 128 | 256 | 512), false, -1);
        panel->PPLShowCountUi();
        if (position == 1) {
            panel->SetPeopleMode(1);  // entering only: the curve and its arrow show
        }
        Json::Value items(Json::arrayValue);
        Json::Value counts(Json::objectValue);
        counts["type"] = 1;
        // The count runs from 12 to 15 over the four cells, which tells their results apart.
        counts["peopleIn"] = 12 + position;
        counts["peopleOut"] = 7;
        counts["peopleGroupIn"] = 40;
        counts["peopleGroupOut"] = 31;
        counts["peopleInChange"] = true;
        counts["peopleGroupOutChange"] = true;
        counts["peopleUIReachStayMax"] = position == 2;
        items.append(counts);
        panel->UpdateOsdInfo(VAResult(5000, items));
    }

    grid->addWidget(Cell(QStringLiteral("Viewing: bounding boxes of object detection"), &panel), 3, 0);
    panel->Import(Task(0, 0, 1), false, -1);
    Json::Value boxes(Json::arrayValue);
    // Each row is x, y, width and height in the 0 to 1 range. Position plus size stays below 1:
    // the last box ends at 0.9 and 0.85.
    const double places[][4] = {{0.1, 0.3, 0.12, 0.45}, {0.55, 0.2, 0.1, 0.3}, {0.7, 0.55, 0.2, 0.3}};
    for (const auto &place : places) {
        Json::Value box(Json::objectValue);
        box["type"] = 0;
        box["x"] = place[0];
        box["y"] = place[1];
        box["width"] = place[2];
        box["height"] = place[3];
        box["colorId"] = 1;
        boxes.append(box);
    }
    panel->UpdateOsdInfo(VAResult(5000, boxes));

    // The task settings form of every analyze type; deep motion with a central and a border
    // zone (two parameter sets); people counting alone and as a member of an enabled group.
    auto *forms = new QGridLayout;
    // A caption and a task record as JSON text, parsed just before the form imports it, so another
    // case needs only another row in the table.
    struct FormCase
    {
        const char *caption;
        const char *record;
    };
    const FormCase cases[] = {
        {"Object detection", R"({"analyze_type": 0, "region_type": 0, "det_region_cnt": 1})"},
        {"Deep motion, one zone", R"({"analyze_type": 1, "region_type": 0, "det_region_cnt": 1})"},
        {"Deep motion, central and border zones", R"({"analyze_type": 1, "region_type": 0, "det_region_cnt": 2,
            "sensitivity": 1, "sensitivity_2": 3})"},
        {"No-idle zone", R"({"analyze_type": 2, "region_type": 0, "det_region_cnt": 1, "min_duration": 10})"},
        {"People counting (wall)", R"({"analyze_type": 3, "region_type": 0, "det_region_cnt": 1, "people_mode": 1})"},
        {"People counting, member of an enabled group", R"({"analyze_type": 6, "region_type": 0, "det_region_cnt": 1,
            "groupName": "Entrances", "isGroupEnabled": true, "people_display_info": 290})"},
        {"Foreign object", R"({"analyze_type": 4, "region_type": 0, "det_region_cnt": 1})"},
        {"Missing object", R"({"analyze_type": 5, "region_type": 0, "det_region_cnt": 1})"},
        {"Intrusion", R"({"analyze_type": 8, "region_type": 0, "det_region_cnt": 1, "fence_dir_flag": 3})"},
    };
    int index = 0;
    for (const FormCase &formCase : cases) {
        Json::Value record;
        Json::Reader().parse(formCase.record, record);
        auto *box = new QWidget();
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new QLabel(QString::fromLatin1(formCase.caption)));
        auto *form = new VASettingForm(box, false);
        form->Import(record);
        column->addWidget(form);
        column->addStretch(1);
        // Five forms to a row: index 6, the foreign object, goes to row 1, column 1. The top
        // alignment keeps short forms level with tall ones.
        forms->addWidget(box, index / 5, index % 5, Qt::AlignTop);
        ++index;
    }
    grid->addLayout(forms, 4, 0, 1, 2);
    return page;
}
