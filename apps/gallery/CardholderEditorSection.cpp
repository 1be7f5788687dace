// The apps gallery's cardholder editor: the photo widget with the default picture and with a
// chosen file; the information page loaded and with a name another cardholder has; the
// credential page empty (every field marked), with another cardholder's card number and with the
// reader list; the access-rule page in edit and preview mode, with no rule and after a failed
// list; the editor on its Information tab; the 519 and 415 boxes of a refused save.

#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/door/CardholderTab/BorvPhotoWidget.h"
#include "apps/door/CardholderTab/DoorCardholderEditCredential.h"
#include "apps/door/CardholderTab/DoorCardholderEditInfo.h"
#include "apps/door/CardholderTab/DoorCardholderEditRule.h"
#include "apps/door/CardholderTab/DoorCardholderEditor.h"
#include "apps/door/DoorCardholder.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/window/BorvMsgWidget.h"

namespace CardholderEditorSectionFile {

// Fills one grid with cardholder widgets, each frozen in a state that would otherwise need a
// server or a user. The JSON literals stand for replies: Parse turns them into values, Ann and
// Others into the record and store the pages take, and the controller and rule lists go straight
// into the pages' own reply callbacks. Each widget is created without a parent, brought to its
// state and then handed to Cell, which takes it over. The literals depend on one another: Ann has
// id 1 and rule 4, and the clashing name and card number belong to id 2.
const char kAnn[] = R"({"id": 1, "name": "Ann Lee", "first_name": "Ann", "last_name": "Lee",
    "description": "Night shift", "enable_valid_from": false, "valid_from": 0, "enable_valid_until": true,
    "valid_until": 1798761599, "last_access": 1767100000, "employ_no": "E-001", "department": "Security",
    "title": "Guard", "extension": "204", "email": "ann.lee@example.com", "pin": "4321", "facility_code": "12",
    "card_num": "990011", "card_raw": "0a0b0c0d", "acsrule_ids": "4", "acsrule_name_list": "Staff hours",
    "status": 0, "blocked": false, "photo_name": "", "photo_tmstmp": 0, "photo_width": 0, "photo_height": 0,
    "enable_long_access_time": false})";
// The name and card_num here are typed again in EditorPage to provoke the two clashes, so change
// them together. The id must stay different from Ann's 1, or the record would no longer be another
// cardholder's.
const char kOthers[] = R"([{"id": 2, "name": "Bruno Costa", "card_num": "990012", "card_raw": ""}])";
// Points 1 and 2 carry the same door_name and differ in id and type, while point 3 has a door to
// itself, so the list has to show a repeated name as well as a single one.
const char kControllers[] = R"({"total": 1, "data": [{"id": 61, "idpoint": [
    {"id": 1, "type": 0, "ctrler_id": 61, "door_name": "Main entrance"},
    {"id": 2, "type": 1, "ctrler_id": 61, "door_name": "Main entrance"},
    {"id": 3, "type": 0, "ctrler_id": 61, "door_name": "Staff door"}]}]})";
// Id 4 is the one in Ann's acsrule_ids; 5 and 6 are rules she does not have, so the list mixes
// both kinds.
const char kRules[] = R"({"total": 3, "data": [{"id": 4, "name": "Staff hours"}, {"id": 5, "name": "Contractors"},
    {"id": 6, "name": "Server room"}]})";

// The text has to be well-formed JSON: nothing here reports a parse that fails, and the page would
// simply be built from whatever value is left.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Parses afresh on each call, so every page starts from its own map and an edit in one cell cannot
// reach another.
QMap<int, QVariant> Ann()
{
    return DoorCardholder::JsonToDataMap(Parse(kAnn));
}

// A store holding the other cardholders, as a load leaves it.
QSharedPointer<BorvWebApiStore> Others()
{
    QSharedPointer<BorvWebApiStore> store = DoorCardholder::CreateStore(0, 0);
    Json::Value data(Json::objectValue);
    // The store takes a whole reply, not a bare array, so the list is wrapped under "data" with
    // its count beside it. The total of 1 is written by hand and must follow the length of
    // kOthers.
    data["data"] = Parse(kOthers);
    data["total"] = 1;
    store->LoadData(data, nullptr);
    return store;
}

// Takes ownership of content through the cell, which is why callers create it with a null parent.
// The fixed size is applied after the reparenting, and the stretch below keeps caption and content
// at the top when the grid row is taller.
QWidget *Cell(QWidget *parent, const QString &title, QWidget *content, QSize size)
{
    auto *cell = new QWidget(parent);
    auto *column = new QVBoxLayout(cell);
    auto *caption = new QLabel(title, cell);
    caption->setStyleSheet(QStringLiteral("color: #8A939A;"));
    column->addWidget(caption);
    // Qt::Widget drops any window flags, so that a dialog or message box is laid out as an
    // ordinary child. Changing the parent also hides a widget, hence the show() below.
    content->setParent(cell, Qt::Widget);
    content->setFixedSize(size);
    content->show();
    column->addWidget(content);
    column->addStretch(1);
    return cell;
}

// The box comes back without a parent; the caller must give it one, or it would stay a separate
// window that nobody deletes.
QWidget *Message(const QString &text)
{
    auto *box = new BorvMsgWidget(nullptr);
    box->SetParam(ICON_TYPE_NONE, MSG_BTNS_OK, text, SCREEN_MASK_PRIORITY_NONE);
    return box;
}

QWidget *EditorPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    // Shared by the eight page cells of rows 1 to 4; the photos, the editor and the message boxes
    // have sizes of their own.
    const QSize pageSize(700, 330);

    auto *plain = new BorvPhotoWidget(nullptr);
    plain->SetDefaultPhotoPath(GetSkinInstance()->GetPath(SKIN_MODULE::DOOR_APP, SKIN_DOOR_APP::CARDHOLDER_THUMB_L));
    plain->ReloadPhoto();
    grid->addWidget(Cell(page, QStringLiteral("photo: the default picture"), plain, QSize(128, 96)), 0, 0);
    // Static, so the directory and the picture in it last until the program ends, when Qt removes
    // them. A plain local would delete chosen.png as soon as this function returns, while the
    // photo widget may still need it.
    static QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("chosen.png"));
    // Twice as wide as high, against a cell of 128 by 96 (4:3): scaled to the full width it is
    // only 64 high, so the widget has to deal with 32 spare rows. A new QImage holds undefined
    // pixels until it is filled.
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(QColor(QStringLiteral("#5A7FA6")));
    // The format follows from the .png suffix. The file must exist before SetLocalPhoto is given
    // its path.
    picture.save(file);
    auto *chosen = new BorvPhotoWidget(nullptr);
    chosen->SetLocalPhoto(file);
    grid->addWidget(Cell(page, QStringLiteral("photo: a wide file chosen"), chosen, QSize(128, 96)), 0, 1);

    auto *info = new DoorCardholderEditInfo(nullptr);
    info->SetData(Ann());
    grid->addWidget(Cell(page, QStringLiteral("Information, loaded"), info, pageSize), 1, 0);
    auto *duplicate = new DoorCardholderEditInfo(nullptr);
    duplicate->SetData(Ann());
    duplicate->SetStore(Others());
    // First and last name together spell the "Bruno Costa" of the store. They are set after
    // SetData, which fills in Ann's own name, and before Validate, which judges what the fields
    // hold at that moment.
    duplicate->GetFirstNameField()->setText(QStringLiteral("Bruno"));
    duplicate->GetLastNameField()->setText(QStringLiteral("Costa"));
    duplicate->Validate();
    grid->addWidget(Cell(page, QStringLiteral("Information: a name another cardholder has"), duplicate, pageSize), 1, 1);

    auto *empty = new DoorCardholderEditCredential(nullptr);
    // Without SetData the fields are still blank, which is the state to be marked.
    empty->Validate();
    grid->addWidget(Cell(page, QStringLiteral("Credentials, empty: at least one is needed"), empty, pageSize), 2, 0);
    auto *taken = new DoorCardholderEditCredential(nullptr);
    taken->SetData(Ann());
    taken->SetStore(Others());
    // Calls the reply handler directly, with true for a request that succeeded, so the reader list
    // fills without a controller being asked.
    taken->ControllerCallback(true, Parse(kControllers), Json::Value(), {});
    // Replaces Ann's 990011 with the number of id 2 in the store; Validate has to come after it to
    // see the clash.
    taken->GetCardNumberField()->setText(QStringLiteral("990012"));
    taken->Validate();
    grid->addWidget(Cell(page, QStringLiteral("Credentials: another cardholder's card, two readers"), taken, pageSize),
                    2, 1);

    auto *rules = new DoorCardholderEditRule(nullptr);
    rules->SetData(Ann());
    // The record goes in before the list, so the page already knows Ann's rule 4 when the three
    // rules arrive.
    rules->AccessRuleCallback(true, Parse(kRules), Json::Value(), {});
    grid->addWidget(Cell(page, QStringLiteral("Access Rule, edit mode"), rules, pageSize), 3, 0);
    auto *preview = new DoorCardholderEditRule(nullptr);
    preview->SetData(Ann());
    preview->AccessRuleCallback(true, Parse(kRules), Json::Value(), {});
    // Switched only after the rules are in, so the preview has Ann's choice to show.
    preview->SlotToggleEdit(false);
    grid->addWidget(Cell(page, QStringLiteral("Access Rule, preview mode"), preview, pageSize), 3, 1);
    auto *none = new DoorCardholderEditRule(nullptr);
    // No SetData here: the cell shows a successful reply with an empty list, not a cardholder who
    // lacks rules.
    none->AccessRuleCallback(true, Parse(R"({"total": 0, "data": []})"), Json::Value(), {});
    grid->addWidget(Cell(page, QStringLiteral("Access Rule: the server has none"), none, pageSize), 4, 0);
    auto *failed = new DoorCardholderEditRule(nullptr);
    failed->SetData(Ann());
    // False marks the request as failed. Ann's record was set first, so there are rules for the
    // page to keep.
    failed->AccessRuleCallback(false, Parse(R"({"success": false, "error": {"code": 117}})"), Json::Value(), {});
    grid->addWidget(Cell(page, QStringLiteral("Access Rule: the list failed (the rules are kept)"), failed, pageSize),
                    4, 1);

    auto *editor = new DoorCardholderEditor;
    // With the attribute on, closing the embedded editor would delete it and leave a hole in the
    // grid; with it off, a close only hides it.
    editor->setAttribute(Qt::WA_DeleteOnClose, false);
    editor->GetInfoPage()->SetData(Ann());
    editor->SetTitle(StrTable::LoadStr(StrTable::axis_access_controller_edit_card_holder) + QStringLiteral(" - Ann Lee"));
    grid->addWidget(Cell(page, QStringLiteral("Editor, Information"), editor,
                         QSize(DoorCardholderEditor::kWidth, DoorCardholderEditor::kHeight)),
                    5, 0);
    // A holder for both boxes, so that they share one grid cell. Cell later moves it from the page
    // to its own widget.
    auto *boxes = new QWidget(page);
    auto *column = new QVBoxLayout(boxes);
    // The order matches the caption: the duplicate card is 519, the connection error 415.
    for (const StrTable::StringID text :
         {StrTable::axis_access_controller_duplicate_card_info, StrTable::axis_access_controller_conn_err_msg}) {
        QWidget *box = Message(StrTable::LoadStr(text));
        box->setParent(boxes, Qt::Widget);
        column->addWidget(box);
        box->show();
    }
    grid->addWidget(Cell(page, QStringLiteral("Save refused: 519, 415"), boxes, QSize(660, 420)), 5, 1);
    // Row 6 is the first unused one; it takes the surplus height, so rows 0 to 5 are not pulled
    // apart.
    grid->setRowStretch(6, 1);
    return page;
}

}  // namespace CardholderEditorSectionFile

// Constructed during static initialisation, before any widget may exist, so it is given only a
// title and a function pointer; the widgets are made when EditorPage is called.
static const GallerySection kCardholderEditor(QStringLiteral("Cardholder editor"),
                                              &CardholderEditorSectionFile::EditorPage);
