// The apps gallery's speaker group editor with its speaker picker: a group being edited, its
// members chosen (the leading one first) and one speaker of the tree selected, a speaker of
// another group kept out of the tree; and a new group, nothing chosen yet, the picture of the
// empty list shown, with a name another group has refused and named in the status line.

#include <QLabel>
#include <QTreeWidgetItem>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/ipspeaker/IpSpeakerGrpEditor.h"
#include "apps/ipspeaker/IpSpeakerSelectWidget.h"
#include "core/VTRYJson.h"
#include "store/BorvIpSpeakerGrpInfo.h"
#include "store/BorvIpSpeakerInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/srctree/BorvSrcListWidget.h"
#include "widget/srctree/BorvSrcTreeWidget.h"
#include "widget/testsupport/SrcTreeFixture.h"

namespace IpSpeakerGroupEditorSectionFile {

// Host speakers: "Lobby speaker" is a member of "Front desk" (another group), the others of none.
const char *kSpeakers = R"({"ipSpeakers": [
  {"id": 43, "name": "Lobby speaker", "ownerCrvId": 0, "status": 0, "grouped": true},
  {"id": 44, "name": "Parking speaker", "ownerCrvId": 0, "status": 0},
  {"id": 45, "name": "Dock speaker", "ownerCrvId": 0, "status": 0},
  {"id": 46, "name": "Office speaker", "ownerCrvId": 0, "status": 0},
  {"id": 47, "name": "Stair speaker", "ownerCrvId": 0, "status": 2},
  {"id": 48, "name": "A speaker with a name far longer than the tree has room for", "ownerCrvId": 0,
   "status": 0}]})";
const char *kGroups = R"({"ipSpeakerGrps": [
  {"id": 53, "name": "Front desk", "pairedCamId": 0,
   "grpIpSpeakers": [{"crvId": 0, "ipSpeakerId": 43, "ipSpeakerName": "Lobby speaker", "role": 1}]},
  {"id": 54, "name": "Loading bays", "description": "Dock and parking", "pairedCamId": 0,
   "grpIpSpeakers": []}]})";

Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

BorvIpSpeakerInfo Speaker(int id, const char *name)
{
    BorvIpSpeakerInfo speaker;
    speaker.id = id;
    speaker.name = QString::fromUtf8(name);
    return speaker;
}

QWidget *Cell(QWidget *parent, const QString &title, BorvWindow *editor)
{
    auto *cell = new QWidget(parent);
    auto *column = new QVBoxLayout(cell);
    auto *caption = new QLabel(title, cell);
    caption->setStyleSheet(QStringLiteral("font-weight: bold; padding-top: 8px;"));
    column->addWidget(caption);
    editor->setAttribute(Qt::WA_DeleteOnClose, false);
    editor->setParent(cell, Qt::Widget);
    editor->setFixedSize(900, 620);
    editor->show();
    column->addWidget(editor);
    return cell;
}

// The tree loads as it is first shown: the row is selected once it is there.
void SelectInTree(IpSpeakerGrpEditor *editor, const QString &name)
{
    BorvSrcListWidget *list = editor->GetPicker()->GetCamSrcListWidget();
    QObject::connect(list, &BorvSrcListWidget::SigListLoadDone, editor, [list, name] {
        BorvSrcTreeWidget *tree = list->GetTree();
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            if (tree->topLevelItem(i)->text(0) == name)
                tree->topLevelItem(i)->setSelected(true);
        }
    });
}

QWidget *Page(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    // A host that is no central-management host, its speaker service on.
    SrcTreeFixture::FillSmall(false);
    BorvSrcList *sources = GlobalStore::GetSrcList();
    sources->UpdateIpSpeakerList(Parse(kSpeakers), true);
    sources->UpdateIpSpeakerGrpList(Parse(kGroups), true);

    auto *page = new QWidget(parent);
    auto *column = new QVBoxLayout(page);

    BorvIpSpeakerGrpInfo bays;
    bays.id = 54;
    bays.name = QStringLiteral("Loading bays");
    bays.description = QStringLiteral("Dock and parking");
    BorvIpSpeakerInfo parking = Speaker(44, "Parking speaker");
    parking.role = 1;
    bays.members = {parking, Speaker(45, "Dock speaker")};
    auto *edit = new IpSpeakerGrpEditor(bays, true);
    column->addWidget(Cell(page, QStringLiteral("Edit: two members, a speaker of another group kept out, "
                                                "one row selected"),
                           edit));
    SelectInTree(edit, QStringLiteral("Office speaker"));

    auto *add = new IpSpeakerGrpEditor(BorvIpSpeakerGrpInfo(), false);
    column->addWidget(Cell(page, QStringLiteral("Add: nothing chosen, a taken name refused"), add));
    add->GetNameEdit()->setText(QStringLiteral("Front desk"));
    add->GetButton(BOTTOM_BTN_OK)->click();
    column->addStretch(1);
    return page;
}

}  // namespace IpSpeakerGroupEditorSectionFile

static const GallerySection kIpSpeakerGroupEditor(QStringLiteral("IP speaker group editor"),
                                                  &IpSpeakerGroupEditorSectionFile::Page);
