// The apps gallery's access-rule editor: the information page valid and with a name too long;
// the door page with the rule's doors ticked and after a failed list; the one-time page empty
// (a new rule) and with rows on both schedules; the recurrence page with a pattern and open
// days, and with both days ticked; the editor on its Information tab.

#include <QLabel>
#include <QVBoxLayout>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleEditDoor.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleEditInfo.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleEditOneTime.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleEditRecurrence.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleEditor.h"
#include "apps/door/DoorAccessRule.h"
#include "core/JsonQtModel.h"
#include "core/VTRYJson.h"
#include "widget/input/BorvLineEdit.h"

namespace AccessRuleEditorSectionFile {

// The rule names doors 102 and 103, which must stay in kDoors for the ticked page to have
// something to tick. Its validity spans 2678400 seconds, 31 days. The two inclusion rows last two
// hours each, a day apart; the exclusion row lasts 24 hours and starts one hour before the second
// inclusion row, so it covers that row completely.
const char kRule[] = R"({"id": 7, "name": "Holiday cover", "description": "Doors of the holiday shift",
    "door_ids": "102,103", "status": "normal", "start_date": 1767225600, "expired_date": 1769904000,
    "acs_prf_token": "prf-7",
    "recurr_sch": {"enable_start_time": true, "start_time": 1767225600, "enable_end_time": true,
        "until_day": 1769904000, "evt_array": []},
    "incl_sch": {"enable_start_time": true, "evt_array": [{"start_time": 1767258000, "end_time": 1767265200},
        {"start_time": 1767344400, "end_time": 1767351600}]},
    "excl_sch": {"enable_start_time": false, "evt_array": [{"start_time": 1767340800, "end_time": 1767427200}]}})";
// Door 101 is not in the rule, so the list holds both ticked and unticked doors.
const char kDoors[] = R"([{"id": 101, "name": "Front door"}, {"id": 102, "name": "Back door"},
    {"id": 103, "name": "Store room"}])";

Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Builds the role map the pages take in SetData by passing the JSON record through
// DoorAccessRule::Value for each known role. The weekly pattern is added afterwards, as the JSON
// above has no "recurr_str".
QMap<int, QVariant> Rule()
{
    QMap<int, QVariant> roles;
    const Json::Value record = Parse(kRule);
    for (const int role : DoorAccessRule::JsonKeyMap().keys()) {
        roles.insert(role, DoorAccessRule::Value(record, role));
    }
    // Weekdays 08:00 to 18:00, Sunday first.
    const QString off(48, QLatin1Char('0'));
    // One character per half hour: 16 zeros reach 08:00, 20 ones reach 18:00 and 12 zeros fill the
    // day to 48. Seven days make 336 characters.
    const QString on =
        QString(16, QLatin1Char('0')) + QString(20, QLatin1Char('1')) + QString(12, QLatin1Char('0'));
    QVariantMap recurrence = roles.value(DoorAccessRule::RECURR_SCH).toMap();
    recurrence.insert(QStringLiteral("recurr_str"), off + on + on + on + on + on + off);
    // toMap returned a copy, so the changed map has to be put back under its role.
    roles.insert(DoorAccessRule::RECURR_SCH, recurrence);
    return roles;
}

// Puts a widget of fixed size under a caption and takes ownership of it, which is why the callers
// can create their pages without a parent.
QWidget *Cell(QWidget *parent, const QString &title, QWidget *content, QSize size)
{
    auto *cell = new QWidget(parent);
    auto *column = new QVBoxLayout(cell);
    auto *caption = new QLabel(title, cell);
    caption->setStyleSheet(QStringLiteral("color: #8A939A;"));
    column->addWidget(caption);
    // The Qt::Widget flag turns a top-level window, such as the editor, into an embedded child.
    // Setting a parent also hides the widget, hence the show call below.
    content->setParent(cell, Qt::Widget);
    content->setFixedSize(size);
    content->show();
    column->addWidget(content);
    column->addStretch(1);
    return cell;
}

QWidget *EditorPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *column = new QVBoxLayout(page);
    const QSize small(700, 120);
    const QSize large(760, 380);

    auto *info = new DoorAccessRuleEditInfo(nullptr);
    info->SetData(Rule());
    column->addWidget(Cell(page, QStringLiteral("Information, loaded"), info, small));
    auto *tooLong = new DoorAccessRuleEditInfo(nullptr);
    tooLong->SetData(Rule());
    // The complete rule is loaded first, so the name is the one field that differs from the page
    // above. Validate has to follow setText to judge the new text.
    tooLong->GetNameField()->setText(QString(33, QLatin1Char('n')));
    tooLong->Validate();
    column->addWidget(Cell(page, QStringLiteral("Information: a name of 33 characters"), tooLong, small));

    auto *doors = new DoorAccessRuleEditDoor(nullptr);
    doors->SetData(Rule());
    // The list callback is called directly with fixed data, so the page fills without a server. It
    // comes after SetData, when the page already has the rule's door ids.
    doors->ListDoorCallback(true, Parse(kDoors), Json::Value(), {});
    column->addWidget(Cell(page, QStringLiteral("Door, the rule's doors ticked"), doors, QSize(700, 240)));
    auto *failed = new DoorAccessRuleEditDoor(nullptr);
    failed->SetData(Rule());
    // The same path with the success flag false and an error body in place of the doors.
    failed->ListDoorCallback(false, Parse(R"({"success": false, "error": {"code": 415}})"), Json::Value(),
                             {});
    column->addWidget(Cell(page, QStringLiteral("Door: the list failed"), failed, QSize(700, 240)));

    auto *fresh = new DoorAccessRuleEditOneTime(nullptr);
    // An empty role map stands for a rule that does not exist yet.
    fresh->SetData({});
    column->addWidget(Cell(page, QStringLiteral("One Time, a new rule"), fresh, large));
    auto *full = new DoorAccessRuleEditOneTime(nullptr);
    full->SetData(Rule());
    column->addWidget(Cell(page, QStringLiteral("One Time, rows on both schedules"), full, large));

    auto *open = new DoorAccessRuleEditRecurrence(nullptr);
    open->SetData({});
    column->addWidget(
        Cell(page, QStringLiteral("Recurrence, a new rule: open days, active all week"), open, large));
    auto *pattern = new DoorAccessRuleEditRecurrence(nullptr);
    pattern->SetData(Rule());
    column->addWidget(
        Cell(page, QStringLiteral("Recurrence, both days ticked, weekdays 08:00 to 18:00"), pattern, large));

    auto *editor = new DoorAccessRuleEditor;
    // Closing the embedded editor then hides it without deleting it, and its cell remains its
    // owner.
    editor->setAttribute(Qt::WA_DeleteOnClose, false);
    // Just the information page is filled here; the editor's other pages are given no data by this
    // code.
    editor->GetInfoPage()->SetData(Rule());
    editor->SetTitle(QStringLiteral("Edit Access Rule - Holiday cover"));
    column->addWidget(Cell(page, QStringLiteral("Editor, Information"), editor,
                           QSize(DoorAccessRuleEditor::kWidth, DoorAccessRuleEditor::kHeight)));
    column->addStretch(1);
    return page;
}

}  // namespace AccessRuleEditorSectionFile

// Constructed during static initialisation, before main runs. It is therefore given the function
// and not a finished page, since a QWidget cannot be created before the QApplication exists.
static const GallerySection kAccessRuleEditor(QStringLiteral("Access-rule editor"),
                                              &AccessRuleEditorSectionFile::EditorPage);
