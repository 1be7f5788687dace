// The apps gallery's action-rule editor: the information page of a triggered rule, of a
// scheduled one (action type forced and disabled) and with a name another rule has; the editor
// while it loads; and the messages of its windows (a refused save, a pointless event and action,
// a schedule conflict, an unreachable server and the question of a notification rule whose
// server has no channel enabled).

#include <QGridLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/actionrule/ActRuleEditor.h"
#include "apps/actionrule/ActRulePageMgr.h"
#include "apps/actionrule/InfoPage.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/window/BorvMsgWidget.h"

namespace ActionRuleEditorSectionFile {

// The first rule (ruleType 0) serves as the triggered example and the second (ruleType 1) as the
// scheduled one. EditorPage repeats both names as literals, one to open the editor and one to
// provoke the duplicate name, so a rename here has to be made there too.
const char *kRules = R"([
  {"name": "Lobby motion snapshot", "ruleId": 1, "multiRuleId": 1, "ruleType": 0, "actType": 1,
   "events": [{"evtSrc": 0, "evtId": 5, "evtCrvId": 0, "evtDevId": 1}],
   "actions": [{"actSrc": 0, "actId": 4, "actCrvId": 0, "actDevId": 1}, {"actSrc": 4, "actId": 22}]},
  {"name": "Weekend patrol", "ruleId": 3, "multiRuleId": 3, "ruleType": 1, "actType": 0, "events": [],
   "actions": [{"actSrc": 0, "actId": 6, "actCrvId": 0, "actDevId": 3}]}])";

Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Leaves the content unshown after the change of parent; EditorPage shows the editor and the
// message boxes itself once all cells are filled.
QWidget *Cell(QWidget *parent, const QString &title, QWidget *content, QSize size)
{
    auto *cell = new QWidget(parent);
    auto *column = new QVBoxLayout(cell);
    column->addWidget(new QLabel(title, cell));
    content->setParent(cell, Qt::Widget);
    content->setFixedSize(size);
    column->addWidget(content);
    column->addStretch(1);
    return cell;
}

// Each call makes its own manager with its own copy of the rules, so the three information pages
// do not share input. The page returned is then moved out of the holder by Cell.
QWidget *InfoPageOf(QWidget *holder, const Json::Value &rule, const QString &typedName)
{
    auto *mgr = new ActRulePageMgr(holder, Parse(kRules), QString());
    InfoPage *page = mgr->GetInfoPage();
    // An empty typed name means that the given rule is loaded. Otherwise the rule is ignored,
    // which is why the duplicate-name example can pass a null value.
    if (typedName.isEmpty()) {
        mgr->SetUserInput(rule);
    } else {
        // Reset before the name is typed, so that the reset cannot touch the text under test.
        mgr->ResetContent();
        page->GetNameEdit()->setText(typedName);
        page->IsLocked();
    }
    return page;
}

// The box is returned without a parent and not shown; Cell gives it a parent and the timer in
// EditorPage shows it.
QWidget *Message(const QString &text, BORV_ICON_TYPE icon, BORV_BOTTOM_BTN_TYPE buttons)
{
    auto *box = new BorvMsgWidget(nullptr);
    box->SetParam(icon, buttons, text, SCREEN_MASK_PRIORITY_NONE);
    return box;
}

QWidget *EditorPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    // The managers' other pages stay in a hidden holder.
    auto *holder = new QWidget(page);
    // Hiding the holder keeps its children off the screen, but a page that Cell moves to another
    // parent can be seen.
    holder->hide();
    const Json::Value rules = Parse(kRules);
    const QSize infoSize(640, 130);
    grid->addWidget(Cell(page, QStringLiteral("Information: triggered"), InfoPageOf(holder, rules[0], QString()), infoSize),
                    0, 0);
    grid->addWidget(Cell(page, QStringLiteral("Information: scheduled"), InfoPageOf(holder, rules[1], QString()), infoSize),
                    1, 0);
    grid->addWidget(Cell(page, QStringLiteral("Information: a name another rule has"),
                         InfoPageOf(holder, Json::Value(), QStringLiteral("Weekend patrol")), infoSize),
                    2, 0);
    auto *editor = new ActRuleEditor(rules, QStringLiteral("Lobby motion snapshot"));
    // Placed in column 1 from row 0 over three rows, beside the three information cells.
    grid->addWidget(Cell(page, QStringLiteral("Editor, loading"), editor, QSize(900, 560)), 0, 1, 3, 1);

    QString conflict = StrTable::LoadStr(StrTable::action_rule_evt_act_conflict);
    // QString::replace changes the text in place, so the conflict message is complete before the
    // list below uses it.
    conflict.replace(QStringLiteral("{0}"), StrTable::LoadStr(StrTable::action_rule_disabled));
    // Pairs of caption and box. The boxes are created here, and the loops below place them and
    // then show them in this same order.
    const QList<QPair<QString, QWidget *>> messages{
        {QStringLiteral("Save refused (434)"),
         Message(StrTable::LoadStr(BorvWebApiMgr::GetErrorStrId(VTRY_WEBAPI_ERR_CODE(434))), ICON_TYPE_NONE,
                 MSG_BTNS_OK)},
        {QStringLiteral("Event and action on one device"), Message(conflict, ICON_TYPE_NONE, MSG_BTNS_OK)},
        {QStringLiteral("Schedule conflict"),
         Message(StrTable::LoadStr(StrTable::action_rule_schedule_conflict), ICON_TYPE_NONE, MSG_BTNS_OK)},
        {QStringLiteral("Server unreachable"),
         Message(StrTable::LoadStr(StrTable::action_rule_serv_conn_failed).replace(QStringLiteral("{0}"),
                                                                                   QStringLiteral("Dock server")),
                 ICON_TYPE_NONE, MSG_BTNS_OK)},
        {QStringLiteral("Notification rule, no channel enabled"),
         Message(ActRulePageMgr::NotiConfirmText(), ICON_TYPE_QUESTION, MSG_BTNS_YES_NO)},
    };
    for (int i = 0; i < messages.size(); ++i) {
        // Rows 0 to 2 are taken by the information pages and the editor, so the messages start at
        // row 3, three to a row: indexes 0 to 2 fill row 3, indexes 3 and 4 go to row 4 in columns
        // 0 and 1.
        grid->addWidget(Cell(page, messages.at(i).first, messages.at(i).second, QSize(660, 180)), 3 + i / 3, i % 3);
    }
    // Base windows come hidden; shown once they sit in their cells.
    QList<QWidget *> windows{editor};
    for (const auto &message : messages) {
        windows << message.second;
    }
    // Runs once control is back in the event loop, after this function has returned; the list is
    // captured by value because the local one is gone by then. With the page as context the call
    // is dropped if the page is destroyed first, so the pointers to its descendants are not used
    // after their deletion.
    QTimer::singleShot(0, page, [windows] {
        for (QWidget *window : windows) {
            window->show();
        }
    });
    return page;
}

}  // namespace ActionRuleEditorSectionFile

// A static object built before main, so it takes the address of EditorPage; creating the widgets
// themselves has to wait for the QApplication.
static const GallerySection kActionRuleEditor(QStringLiteral("Action rule editor"),
                                              &ActionRuleEditorSectionFile::EditorPage);
