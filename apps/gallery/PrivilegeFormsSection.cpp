// The apps gallery's privilege forms: a camera section as manager (groups as they start: the
// host's expanded, the recording servers' collapsed) and as spectator (every group expanded, the
// cells that Live View or Playback must come first locked), the advanced operations with their
// bound operations withdrawn, locked and greyed, preview mode (only granted rows), view mode (no
// bar), disabled mode, the empty hint, and the device icons of I/O modules and speakers by status.

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/privilege/PrivilegeEditForm.h"
#include "core/JsonQtModel.h"
#include "core/VTRYJson.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "webapi/WebSocketUtils.h"

namespace PrivilegeFormsSectionFile {

// The ids 3 and 5 are the groupId values of the camera records below, so the two samples must
// agree. The raw literals are joined without anything between them, which is why each piece
// carries its own commas.
const char kServers[] =
    R"({"crvRecord":{"updData":{"data":{"slavecrv":[{"id":3,"name":"Lobby NVR","enable":true},)"
    R"({"id":5,"name":"Warehouse NVR","enable":true,"status":3}]}}}})";

// A record of type 2 with objId 0 stands at the head of each group, here 0, 3 and 5. An objId is
// unique only together with its type: Front Door and Outdoor both have 1. Rights that are not
// granted are simply absent.
const char kCameras[] =
    R"([{"objId":0,"type":2,"groupId":0},)"
    R"({"objId":1,"type":0,"name":"Front Door","groupId":0,"status":1,"liveview":true,"playback":true,"lens":true},)"
    R"({"objId":2,"type":0,"name":"Lobby Intercom","groupId":0,"status":1,"deviceType":128,"playback":true,"audio":true},)"
    R"({"objId":4,"type":0,"name":"Atrium Panorama with a name far longer than its column","groupId":0,"status":7,"deviceType":8},)"
    R"({"objId":1,"type":1,"name":"Outdoor","groupId":0},)"
    R"({"objId":0,"type":2,"groupId":3},)"
    R"({"objId":11,"type":0,"name":"Gate","groupId":3,"status":1,"liveview":true},)"
    R"({"objId":12,"type":0,"name":"Yard","groupId":3,"status":3},)"
    R"({"objId":0,"type":2,"groupId":5},)"
    R"({"objId":21,"type":0,"name":"Dock","groupId":5,"status":2}])";

// In groupId 4 the first operation, 10, is refused while 11 to 14 are granted, which gives the
// form four rights to withdraw with it. Changing 10 to true would remove the case this sample is
// for.
const char kOperations[] =
    R"([{"objId":10,"groupId":4,"access":false},{"objId":11,"groupId":4,"access":true},)"
    R"({"objId":12,"groupId":4,"access":true},{"objId":13,"groupId":4,"access":true},)"
    R"({"objId":14,"groupId":4,"access":true},{"objId":17,"groupId":0,"access":true},)"
    R"({"objId":18,"groupId":0,"access":false},{"objId":0,"groupId":7,"access":true},)"
    R"({"objId":3,"groupId":7,"access":true},{"objId":6,"groupId":7,"access":true}])";

// Three modules with the statuses 1, 7 and 3, of which only the first is granted.
const char kDevices[] =
    R"([{"objId":0,"type":8,"groupId":0},{"objId":1,"type":7,"name":"Door Sensor","groupId":0,"status":1,"access":true},)"
    R"({"objId":2,"type":7,"name":"Alarm Box","groupId":0,"status":7},{"objId":3,"type":7,"name":"Relay","groupId":0,"status":3}])";

// The speakers run through the statuses 0, 1 and 2; the last record has another type and no
// status.
const char kSpeakers[] =
    R"([{"objId":0,"type":17,"groupId":0},{"objId":1,"type":15,"name":"Hall Speaker","groupId":0,"status":0,"access":true},)"
    R"({"objId":2,"type":15,"name":"Dock Speaker","groupId":0,"status":1},{"objId":3,"type":15,"name":"Gate Speaker","groupId":0,"status":2},)"
    R"({"objId":4,"type":16,"name":"Announcements","groupId":0}])";

// The text must be a JSON array. toList returns an empty list for a QVariant that cannot be
// converted to one, so a single object would give a form without rows and no error.
QVariantList List(const char *json)
{
    Json::Value value;
    VTRYJson::Parse(json, value);
    return VTRYJson::ToQVariant(value).toList();
}

// Builds one titled form in a fixed order: data, commit, then the optional adjustment. The adjust
// parameter is a plain function pointer, so a lambda passed for it cannot capture anything.
QWidget *Cell(QWidget *parent, const QString &title, PRIVILEGE_EDIT_FORM_MODE mode, const char *objects,
              Privilege::SECTION section, Privilege::PRIVILEGE_CLASS cls, void (*adjust)(PrivilegeEditForm *))
{
    auto *cell = new QWidget(parent);
    auto *column = new QVBoxLayout(cell);
    column->setContentsMargins(4, 4, 4, 4);
    column->addWidget(new QLabel(title, cell));
    auto *form = new PrivilegeEditForm(mode, cell, 0);
    form->setMinimumSize(520, 290);
    form->FromData(List(objects), section, cls);
    // Makes the sample the committed state before adjust runs, so expanding or disabling acts on a
    // form that is already filled.
    form->CommitChange();
    if (adjust) {
        adjust(form);
    }
    // The stretch of 1 gives the form all the height that the title does not need.
    column->addWidget(form, 1);
    return cell;
}

QWidget *PrivilegeFormsPage(QWidget *parent)
{
    Json::Value servers;
    VTRYJson::Parse(kServers, servers);
    // The servers enter the shared list through the slot for pushed updates, as if a server had
    // sent them. This comes before the first form is built, since the camera groups 3 and 5 refer
    // to them.
    GlobalStore::GetServerList()->SlotWebSocketUpdate(WS_CMD_CRV_UPDATE, servers);
    using namespace Privilege;
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    grid->addWidget(Cell(page, QStringLiteral("cameras, manager: groups as they start"), FORM_MODE_EDIT, kCameras,
                         SECTION_CAMERA, PRIVILEGE_CLASS_MANAGER, nullptr),
                    0, 0);
    grid->addWidget(Cell(page, QStringLiteral("cameras, spectator: expanded, locked cells"), FORM_MODE_EDIT, kCameras,
                         SECTION_CAMERA, PRIVILEGE_CLASS_SPECTATOR,
                         [](PrivilegeEditForm *form) { form->SlotExpandAll(); }),
                    0, 1);
    grid->addWidget(Cell(page, QStringLiteral("advanced: View snapshots withdrawn binds four"), FORM_MODE_EDIT,
                         kOperations, SECTION_ADVANCED, PRIVILEGE_CLASS_MANAGER, nullptr),
                    1, 0);
    // Only Front Door, Lobby Intercom and Gate have a right set in this sample, so they are the
    // cameras that count as granted. The groups are expanded so that Gate is not hidden in a
    // collapsed one.
    grid->addWidget(Cell(page, QStringLiteral("cameras, spectator: preview mode"), FORM_MODE_PREVIEW, kCameras,
                         SECTION_CAMERA, PRIVILEGE_CLASS_SPECTATOR,
                         [](PrivilegeEditForm *form) { form->SlotExpandAll(); }),
                    1, 1);
    grid->addWidget(Cell(page, QStringLiteral("I/O modules by status: view mode"), FORM_MODE_VIEW, kDevices,
                         SECTION_IOMODULE, PRIVILEGE_CLASS_MANAGER, nullptr),
                    2, 0);
    // Disabled mode is switched on through adjust, after the data and the commit, while the form
    // itself is still created in edit mode.
    grid->addWidget(Cell(page, QStringLiteral("speakers by status: disabled mode"), FORM_MODE_EDIT, kSpeakers,
                         SECTION_IP_SPEAKER, PRIVILEGE_CLASS_MANAGER,
                         [](PrivilegeEditForm *form) { form->SetDisabledMode(true); }),
                    2, 1);
    // The single record has no access member, so nothing is granted and preview mode has no row to
    // show.
    grid->addWidget(Cell(page, QStringLiteral("doors, none granted: preview shows the hint"), FORM_MODE_PREVIEW,
                         R"([{"objId":1,"type":11,"name":"Back Door","groupId":0}])", SECTION_DOOR,
                         PRIVILEGE_CLASS_MANAGER, nullptr),
                    3, 0);
    return page;
}

}  // namespace PrivilegeFormsSectionFile

// Static initialization runs before QApplication exists, so only the page function's address is
// stored here. The server list is likewise not touched until the page is opened.
static const GallerySection kPrivilegeForms(QStringLiteral("Privilege forms"),
                                            &PrivilegeFormsSectionFile::PrivilegeFormsPage);
