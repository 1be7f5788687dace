#pragma once
// The privilege model of the whole client: what a privilege profile is made of. A profile holds,
// section by section (recording servers, cameras, I/O modules, doors, IP speakers, e-maps,
// layouts and the server-wide advanced operations), a list of authorised objects; its class
// (manager or spectator) fixes which rights each object has. The read-only tables below give
// every section its JSON key, texts, tab icon, table columns and column rules; every object
// type its section, own name, sort rank and master type; every advanced operation its text,
// flags per class, bound operations and the add-on service it needs.
//
// Texts are kept as string ids and translated when shown, so a language change needs no rebuild.
// The tables are filled by this file's static initialisation and never change afterwards;
// read them with value(): a missing key gives 0, an empty list or an empty text. The functions
// that read the global stores (sections shown, operations available) run on the GUI thread.
//
// The same operation numbers are the PRIV_OPER_SETTING values with which the client asks
// whether the signed-in user may do something (PrivUtils::IsOperAllow).

#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include "store/BorvAppsStatus.h"

namespace Privilege {

enum SECTION : int
{
    SECTION_SERVER = 0,
    SECTION_CAMERA = 1,
    SECTION_IOMODULE = 2,
    SECTION_DOOR = 3,
    SECTION_IP_SPEAKER = 4,
    SECTION_EMAP = 5,
    SECTION_LAYOUT = 6,
    SECTION_ADVANCED = 7,
};

enum PRIVILEGE_CLASS : int
{
    PRIVILEGE_CLASS_MANAGER = 1,
    PRIVILEGE_CLASS_SPECTATOR = 2,
};

enum OBJECT_TYPE : int
{
    OBJECT_TYPE_ADV_OPERATION = -1,
    OBJECT_TYPE_CAMERA = 0,
    OBJECT_TYPE_CAMERA_GROUP = 1,
    OBJECT_TYPE_ALL_CAMERAS = 2,
    OBJECT_TYPE_EMAP = 3,
    OBJECT_TYPE_LAYOUT = 4,
    OBJECT_TYPE_ALL_EMAPS = 5,
    OBJECT_TYPE_ALL_LAYOUTS = 6,
    OBJECT_TYPE_IOMODULE = 7,
    OBJECT_TYPE_ALL_IOMODULES = 8,
    OBJECT_TYPE_SERVER = 9,
    OBJECT_TYPE_ALL_SERVERS = 10,
    OBJECT_TYPE_DOOR = 11,
    OBJECT_TYPE_ALL_DOORS = 12,
    OBJECT_TYPE_IP_SPEAKER = 15,
    OBJECT_TYPE_SPEAKER_GROUP = 16,
    OBJECT_TYPE_ALL_SPEAKERS = 17,
};

// The server's group of an advanced operation (8 is not used).
enum PRIV_OPER_GROUP : int
{
    PRIV_OPER_GROUP_CAMERA = 0,
    PRIV_OPER_GROUP_EMAP = 1,
    PRIV_OPER_GROUP_IOMODULE = 2,
    PRIV_OPER_GROUP_IP_SPEAKER = 3,
    PRIV_OPER_GROUP_SNAPSHOT = 4,
    PRIV_OPER_GROUP_LOG = 5,
    PRIV_OPER_GROUP_LIVEVIEW = 6,
    PRIV_OPER_GROUP_RECORDING = 7,
    PRIV_OPER_GROUP_LAYOUT = 9,
    PRIV_OPER_GROUP_HOME_MODE = 10,
    PRIV_OPER_GROUP_VIDEO_ANALYTICS = 11,
    PRIV_OPER_GROUP_DOOR_CONTROLLER = 12,
    PRIV_OPER_GROUP_INTERCOM = 13,
    PRIV_OPER_GROUP_TRANSACTIONS = 14,
    PRIV_OPER_GROUP_TIMELAPSE = 15,
    PRIV_OPER_GROUP_POCKETLENS = 16,
};

// The advanced operations, the object ids of the advanced section.
enum ADVANCED_OPERATION : int
{
    PRIV_OPER_MANUAL_RECORDING = 0,
    PRIV_OPER_TAKE_SNAPSHOT = 1,
    PRIV_OPER_PLAY_RECORDING = 2,
    PRIV_OPER_DOWNLOAD_RECORDING = 3,
    PRIV_OPER_LOCK_RECORDING = 4,
    PRIV_OPER_DELETE_RECORDING = 5,
    PRIV_OPER_RESERVED_6 = 6,
    PRIV_OPER_DOWNLOAD_LOG = 7,
    PRIV_OPER_RESERVED_8 = 8,
    PRIV_OPER_TAKE_LIVEVIEW_SNAPSHOT = 9,
    PRIV_OPER_VIEW_SNAPSHOT = 10,
    PRIV_OPER_EDIT_SNAPSHOT = 11,
    PRIV_OPER_DOWNLOAD_SNAPSHOT = 12,
    PRIV_OPER_LOCK_SNAPSHOT = 13,
    PRIV_OPER_DELETE_SNAPSHOT = 14,
    PRIV_OPER_EXPORT_RECORDING = 15,
    PRIV_OPER_MOUNT_RECORDING = 16,
    PRIV_OPER_EDIT_CAMERA = 17,
    PRIV_OPER_ADD_DEL_CAMERA = 18,
    PRIV_OPER_EDIT_EMAP = 19,
    PRIV_OPER_ADD_DEL_EMAP = 20,
    PRIV_OPER_EDIT_IOMODULE = 21,
    PRIV_OPER_ADD_DEL_IOMODULE = 22,
    PRIV_OPER_CLEAR_LOG = 23,
    PRIV_OPER_TRUNCATE_RECORDING = 24,
    PRIV_OPER_EDIT_LAYOUT = 25,
    PRIV_OPER_ADD_DEL_LAYOUT = 26,
    PRIV_OPER_SWITCH_HOME_MODE = 27,
    PRIV_OPER_EDIT_HOME_MODE = 28,
    PRIV_OPER_BIND_GEOFENCE = 29,
    PRIV_OPER_EDIT_VA_TASK = 30,
    PRIV_OPER_ADD_DEL_VA_TASK = 31,
    PRIV_OPER_PLAY_ARCHIVE_RECORDING = 32,
    PRIV_OPER_VIEW_DOOR_APP = 33,
    PRIV_OPER_EDIT_DOOR_CONTROLLER = 34,
    PRIV_OPER_ADD_DEL_DOOR_CONTROLLER = 35,
    PRIV_OPER_ENABLE_DOOR_CONTROLLER = 36,
    PRIV_OPER_EDIT_CARDHOLDER = 37,
    PRIV_OPER_ADD_DEL_CARDHOLDER = 38,
    PRIV_OPER_IMPORT_CARDHOLDER = 39,
    PRIV_OPER_BLOCK_CARDHOLDER = 40,
    PRIV_OPER_ACK_DOOR_LOG = 41,
    PRIV_OPER_DOWNLOAD_DOOR_LOG = 42,
    PRIV_OPER_CLEAR_DOOR_LOG = 43,
    PRIV_OPER_SAVE_DOOR_ADVANCED = 44,
    PRIV_OPER_DOOR_MANUAL_LOCK = 45,
    PRIV_OPER_DOOR_MANUAL_UNLOCK = 46,
    PRIV_OPER_DOOR_MANUAL_ACCESS = 47,
    PRIV_OPER_DOWNLOAD_INTERCOM_LOG = 48,
    PRIV_OPER_CLEAR_INTERCOM_LOG = 49,
    PRIV_OPER_VIEW_TRANSACTIONS = 50,
    PRIV_OPER_EDIT_TRANS_DEVICE = 51,
    PRIV_OPER_ADD_DEL_TRANS_DEVICE = 52,
    PRIV_OPER_ENABLE_TRANS_DEVICE = 53,
    PRIV_OPER_EDIT_TRANS_ARCHIVE = 54,
    PRIV_OPER_LOCK_TRANSACTIONS = 55,
    PRIV_OPER_CLEAR_TRANSACTIONS = 56,
    PRIV_OPER_DOWNLOAD_TRANS_LOG = 57,
    PRIV_OPER_EDIT_SPEAKER = 58,
    PRIV_OPER_ADD_DEL_SPEAKER = 59,
    PRIV_OPER_ENABLE_SPEAKER = 60,
    PRIV_OPER_EDIT_TIMELAPSE_TASK = 61,
    PRIV_OPER_ADD_DEL_TIMELAPSE_TASK = 62,
    PRIV_OPER_VIEW_VA_RESULT = 63,
    PRIV_OPER_LOCK_VA_RESULT = 64,
    PRIV_OPER_DOWNLOAD_VA_RESULT = 65,
    PRIV_OPER_DELETE_VA_RESULT = 66,
};

// The key under which AccessBindChkMap lists an operation's bound operations: while the
// operation is not granted, they are withdrawn and locked.
enum ACCESS_BIND_OPERATION : int
{
    ACCESS_BIND_NONE = 0,
    ACCESS_BIND_DISABLE = 1,
};

// Flags of an advanced operation per profile class (AuthObjectFlags).
enum AUTH_FLAG : int
{
    AUTH_FLAG_SPECTATOR_HIDDEN = 0x01,
    AUTH_FLAG_SPECTATOR_GRANTED = 0x02,
    AUTH_FLAG_SPECTATOR_DENIED = 0x04,
    AUTH_FLAG_MANAGER_HIDDEN = 0x08,
    AUTH_FLAG_MANAGER_GRANTED = 0x10,
    AUTH_FLAG_MANAGER_DENIED = 0x20,
};

// One column header of a privilege table: its text and its share of the table's width.
struct HeaderInfo
{
    int textId = 0;
    int stretch = 0;
};

// The field keys of the authorised objects.
extern const char szAccess[];
extern const char szLiveview[];
extern const char szPlayback[];
extern const char szLens[];
extern const char szAudio[];
extern const char szDo[];
extern const char szEdit[];
extern const char szAthorize[];
extern const char szManualLock[];
extern const char szManualUnlock[];
extern const char szManualAccess[];

extern const QMap<SECTION, QString> SectionJsonKeys;
extern const QMap<SECTION, int> SectionTabNameIds;
extern const QMap<SECTION, int> SectionWizardPageNameIds;
extern const QMap<SECTION, int> SectionEmptyMessageIds;
// The skin key (module USER) of each section's tab icon.
extern const QMap<SECTION, int> SectionTabIconKeys;
// Sections whose rows are grouped; sections whose groups are recording servers.
extern const QSet<SECTION> GroupedSections;
extern const QSet<SECTION> ServerAsGroupSections;
// (class, section) → headers: header 0 the object name, header i privilege field i - 1.
extern const QMap<QPair<PRIVILEGE_CLASS, SECTION>, QList<HeaderInfo>> SectionTableColumnUi;
// section → the JSON keys of its privilege fields, in field order.
extern const QMap<SECTION, QStringList> SectionTableColumnJsonKeys;
// Field rules by field index: a field → the fields it forces on; a field → the fields that need it.
extern const QMap<SECTION, QMap<int, QList<int>>> ColumnDependencyForcing;
extern const QMap<SECTION, QMap<int, QList<int>>> ColumnDependencyRequired;
extern const QMap<OBJECT_TYPE, SECTION> AuthObjectSectionMap;
extern const QMap<OBJECT_TYPE, int> AuthObjectNameIds;
extern const QMap<OBJECT_TYPE, int> AuthObjectPriority;
// member type → master type, and master type → member types in ascending order.
extern const QMap<OBJECT_TYPE, OBJECT_TYPE> ObjectSlaveMasterMap;
extern const QMap<OBJECT_TYPE, QList<OBJECT_TYPE>> ObjectMasterSlaveMap;
extern const QMap<PRIV_OPER_GROUP, int> OperationGroupStringIds;
extern const QMap<ADVANCED_OPERATION, int> OperationStringIds;
extern const QMap<QPair<ADVANCED_OPERATION, ACCESS_BIND_OPERATION>, QList<ADVANCED_OPERATION>> AccessBindChkMap;
// (section, object id) → AUTH_FLAG bits; advanced operations only.
extern const QMap<QPair<SECTION, int>, int> AuthObjectFlags;

// Sections 2, 3 and 4 follow the enable state of the I/O module, door and IP speaker apps;
// every other section is enabled.
bool IsPrivilegeSectionEnabled(SECTION section);
// The sections a profile editor shows, in value order: the server section only on a
// central-management host. Computed on every call.
QList<SECTION> GetSectionList();
// The skin path of the section's tab icon; empty for a value outside the sections.
QString GetTabIconPath(SECTION section);
// "All-Object Manager" for id 1, "All-Object Spectator" for id 2 (in the UI language), else name.
QString GetProfileNameWithCurLang(int profileId, QString name);
// The add-on service the operation needs (operations 21 to 62); 0 for none.
ADDON_SERVICE GetPrivOperDependentService(ADVANCED_OPERATION op);
// The analytics operations (30, 31, 63 to 66): the server's model must run the analytics engine.
bool IsPrivOperVa(ADVANCED_OPERATION op);
// Whether the operation exists on the server: its analytics engine or its add-on service.
bool IsPrivOperEnableByServices(ADVANCED_OPERATION op, int serverId);

}  // namespace Privilege

// The "access" value of an advanced operation in a new profile: false for adding and deleting
// cameras, e-maps, I/O modules, layouts, door controllers and transaction devices, and for
// clearing the log.
bool AdvSettingDefaultValue(Privilege::ADVANCED_OPERATION op);
