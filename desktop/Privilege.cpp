#include "desktop/Privilege.h"

#include "desktop/AppUtils.h"
#include "desktop/BorvAppDefs.h"
#include "skin/Skin.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"

namespace Privilege {

const char szAccess[] = "access";
const char szLiveview[] = "liveview";
const char szPlayback[] = "playback";
const char szLens[] = "lens";
const char szAudio[] = "audio";
const char szDo[] = "digitalOut";
const char szEdit[] = "edit";
const char szAthorize[] = "authorize";
const char szManualLock[] = "manualLock";
const char szManualUnlock[] = "manualUnlock";
const char szManualAccess[] = "manualAccess";

namespace {

using Headers = QList<HeaderInfo>;

QPair<PRIVILEGE_CLASS, SECTION> Key(PRIVILEGE_CLASS cls, SECTION section)
{
    return qMakePair(cls, section);
}

QPair<ADVANCED_OPERATION, ACCESS_BIND_OPERATION> Bind(ADVANCED_OPERATION op)
{
    return qMakePair(op, ACCESS_BIND_DISABLE);
}

QMap<QPair<PRIVILEGE_CLASS, SECTION>, QList<HeaderInfo>> MakeColumnUi()
{
    const Headers server{{StrTable::vtry_common_wardex_server, 30}, {StrTable::privilege_authorized, 7}};
    const Headers camManager{{StrTable::vtry_common_cameras, 30}, {StrTable::privilege_authorized, 7}};
    const Headers camSpectator{{StrTable::vtry_common_cameras, 5},           {StrTable::vtry_common_common_liveview, 3},
                               {StrTable::privilege_playback, 3},           {StrTable::privilege_lens_control, 3},
                               {StrTable::privilege_audio, 3},              {StrTable::privilege_digital_output, 3}};
    const Headers io{{StrTable::privilege_i_o_module, 30}, {StrTable::privilege_authorized, 7}};
    const Headers door{{StrTable::privilege_all_doors, 2},
                       {StrTable::privilege_authorized, 2},
                       {StrTable::privilege_manual_lock, 2},
                       {StrTable::privilege_manual_unlock, 2},
                       {StrTable::privilege_manual_access, 2}};
    const Headers speaker{{StrTable::privilege_speakers, 30}, {StrTable::privilege_authorized, 7}};
    const Headers emapManager{{StrTable::privilege_e_maps, 30}, {StrTable::privilege_authorized, 7}};
    const Headers emapSpectator{{StrTable::privilege_e_maps, 30}, {StrTable::vtry_common_common_edit, 7},
                                {StrTable::privilege_view, 7}};
    const Headers layoutManager{{StrTable::privilege_layouts, 30}, {StrTable::privilege_authorized, 7}};
    const Headers layoutSpectator{{StrTable::privilege_layouts, 30}, {StrTable::vtry_common_common_edit, 7},
                                  {StrTable::privilege_view, 7}};
    const Headers advanced{{StrTable::vtry_common_advanced, 30}, {StrTable::privilege_authorized, 7}};
    QMap<QPair<PRIVILEGE_CLASS, SECTION>, QList<HeaderInfo>> ui;
    for (PRIVILEGE_CLASS cls : {PRIVILEGE_CLASS_MANAGER, PRIVILEGE_CLASS_SPECTATOR}) {
        const bool spectator = cls == PRIVILEGE_CLASS_SPECTATOR;
        ui.insert(Key(cls, SECTION_SERVER), server);
        ui.insert(Key(cls, SECTION_CAMERA), spectator ? camSpectator : camManager);
        ui.insert(Key(cls, SECTION_IOMODULE), io);
        ui.insert(Key(cls, SECTION_DOOR), door);
        ui.insert(Key(cls, SECTION_IP_SPEAKER), speaker);
        ui.insert(Key(cls, SECTION_EMAP), spectator ? emapSpectator : emapManager);
        ui.insert(Key(cls, SECTION_LAYOUT), spectator ? layoutSpectator : layoutManager);
        ui.insert(Key(cls, SECTION_ADVANCED), advanced);
    }
    return ui;
}

QMap<OBJECT_TYPE, QList<OBJECT_TYPE>> Reverse(const QMap<OBJECT_TYPE, OBJECT_TYPE> &slaveMaster)
{
    QMap<OBJECT_TYPE, QList<OBJECT_TYPE>> masterSlaves;
    // QMap iterates in ascending key order, so members come in ascending type order.
    for (auto it = slaveMaster.cbegin(); it != slaveMaster.cend(); ++it) {
        masterSlaves[it.value()].append(it.key());
    }
    return masterSlaves;
}

QMap<QPair<SECTION, int>, int> MakeFlags()
{
    const QMap<int, QList<int>> byFlags{
        {0x03, {2}},
        {0x05, {5, 11, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 30, 31, 34, 35, 36, 37, 38, 39, 40,
                41, 43, 44, 49, 51, 52, 53, 54, 56, 58, 59, 60, 61, 62}},
        {0x1B, {6, 8}},
        {0x2D, {28}},
        {0x0A, {63, 64, 65}},
        {0x11, {66}},
    };
    QMap<QPair<SECTION, int>, int> flags;
    for (auto it = byFlags.cbegin(); it != byFlags.cend(); ++it) {
        for (int op : it.value()) {
            flags.insert(qMakePair(SECTION_ADVANCED, op), it.key());
        }
    }
    return flags;
}

}  // namespace

const QMap<SECTION, QString> SectionJsonKeys{
    {SECTION_SERVER, QStringLiteral("authServerList")},   {SECTION_CAMERA, QStringLiteral("authCamList")},
    {SECTION_IOMODULE, QStringLiteral("authIOList")},     {SECTION_DOOR, QStringLiteral("authDoorList")},
    {SECTION_IP_SPEAKER, QStringLiteral("authIPSpeakerList")}, {SECTION_EMAP, QStringLiteral("authEmapList")},
    {SECTION_LAYOUT, QStringLiteral("authLayoutList")},   {SECTION_ADVANCED, QStringLiteral("authPrivOper")},
};

const QMap<SECTION, int> SectionTabNameIds{
    {SECTION_SERVER, StrTable::vtry_common_wardex_server}, {SECTION_CAMERA, StrTable::vtry_common_common_camera},
    {SECTION_IOMODULE, StrTable::vtry_common_common_iomodule}, {SECTION_DOOR, StrTable::privilege_door},
    {SECTION_IP_SPEAKER, StrTable::privilege_speaker},    {SECTION_EMAP, StrTable::vtry_common_common_emap},
    {SECTION_LAYOUT, StrTable::privilege_layout},         {SECTION_ADVANCED, StrTable::vtry_common_advanced},
};

const QMap<SECTION, int> SectionWizardPageNameIds{
    {SECTION_SERVER, StrTable::vtry_common_wardex_server},
    {SECTION_CAMERA, StrTable::privilege_camera_privilege},
    {SECTION_IOMODULE, StrTable::privilege_i_o_module_privilege},
    {SECTION_DOOR, StrTable::privilege_door_privilege},
    {SECTION_IP_SPEAKER, StrTable::privilege_speaker_privilege},
    {SECTION_EMAP, StrTable::privilege_e_map_privilege},
    {SECTION_LAYOUT, StrTable::privilege_layout_privilege},
    {SECTION_ADVANCED, StrTable::privilege_advanced_privileges},
};

const QMap<SECTION, int> SectionEmptyMessageIds{
    {SECTION_SERVER, StrTable::privilege_no_authorized_servers},
    {SECTION_CAMERA, StrTable::privilege_no_authorized_cameras},
    {SECTION_IOMODULE, StrTable::privilege_no_authorized_i_o_modules},
    {SECTION_DOOR, StrTable::privilege_no_authorized_doors},
    {SECTION_IP_SPEAKER, StrTable::privilege_no_authorized_speakers},
    {SECTION_EMAP, StrTable::privilege_no_authorized_e_maps},
    {SECTION_LAYOUT, StrTable::privilege_no_authorized_layouts},
    {SECTION_ADVANCED, StrTable::privilege_no_authorized_advanced_operations},
};

const QMap<SECTION, int> SectionTabIconKeys{
    {SECTION_SERVER, SKIN_USER::TAB_ICON_SERVER},     {SECTION_CAMERA, SKIN_USER::TAB_ICON_CAMERA},
    {SECTION_IOMODULE, SKIN_USER::TAB_ICON_IO},       {SECTION_DOOR, SKIN_USER::TAB_ICON_DOOR},
    {SECTION_IP_SPEAKER, SKIN_USER::TAB_ICON_IP_SPEAKER}, {SECTION_EMAP, SKIN_USER::TAB_ICON_EMAP},
    {SECTION_LAYOUT, SKIN_USER::TAB_ICON_LAYOUT},     {SECTION_ADVANCED, SKIN_USER::TAB_ICON_ADVANCE},
};

const QSet<SECTION> GroupedSections{SECTION_CAMERA, SECTION_IOMODULE, SECTION_DOOR, SECTION_IP_SPEAKER,
                                    SECTION_EMAP,   SECTION_LAYOUT,   SECTION_ADVANCED};
const QSet<SECTION> ServerAsGroupSections{SECTION_CAMERA, SECTION_IOMODULE, SECTION_DOOR, SECTION_IP_SPEAKER};

const QMap<QPair<PRIVILEGE_CLASS, SECTION>, QList<HeaderInfo>> SectionTableColumnUi = MakeColumnUi();

const QMap<SECTION, QStringList> SectionTableColumnJsonKeys{
    {SECTION_SERVER, {szAccess}},
    {SECTION_CAMERA, {szLiveview, szPlayback, szLens, szAudio, szDo}},
    {SECTION_IOMODULE, {szAccess}},
    {SECTION_DOOR, {szAthorize, szManualLock, szManualUnlock, szManualAccess}},
    {SECTION_IP_SPEAKER, {szAccess}},
    {SECTION_EMAP, {szEdit, szAccess}},
    {SECTION_LAYOUT, {szEdit, szAccess}},
    {SECTION_ADVANCED, {szAccess}},
};

const QMap<SECTION, QMap<int, QList<int>>> ColumnDependencyForcing{
    {SECTION_EMAP, {{0, {1}}}},
    {SECTION_LAYOUT, {{0, {1}}}},
};

const QMap<SECTION, QMap<int, QList<int>>> ColumnDependencyRequired{
    {SECTION_CAMERA, {{0, {2, 3, 4}}, {1, {3}}}},
    {SECTION_DOOR, {{0, {1, 2, 3}}}},
};

const QMap<OBJECT_TYPE, SECTION> AuthObjectSectionMap{
    {OBJECT_TYPE_ADV_OPERATION, SECTION_ADVANCED}, {OBJECT_TYPE_CAMERA, SECTION_CAMERA},
    {OBJECT_TYPE_CAMERA_GROUP, SECTION_CAMERA},    {OBJECT_TYPE_ALL_CAMERAS, SECTION_CAMERA},
    {OBJECT_TYPE_EMAP, SECTION_EMAP},              {OBJECT_TYPE_LAYOUT, SECTION_LAYOUT},
    {OBJECT_TYPE_ALL_EMAPS, SECTION_EMAP},         {OBJECT_TYPE_ALL_LAYOUTS, SECTION_LAYOUT},
    {OBJECT_TYPE_IOMODULE, SECTION_IOMODULE},      {OBJECT_TYPE_ALL_IOMODULES, SECTION_IOMODULE},
    {OBJECT_TYPE_SERVER, SECTION_SERVER},          {OBJECT_TYPE_ALL_SERVERS, SECTION_SERVER},
    {OBJECT_TYPE_DOOR, SECTION_DOOR},              {OBJECT_TYPE_ALL_DOORS, SECTION_DOOR},
    {OBJECT_TYPE_IP_SPEAKER, SECTION_IP_SPEAKER},  {OBJECT_TYPE_SPEAKER_GROUP, SECTION_IP_SPEAKER},
    {OBJECT_TYPE_ALL_SPEAKERS, SECTION_IP_SPEAKER},
};

const QMap<OBJECT_TYPE, int> AuthObjectNameIds{
    {OBJECT_TYPE_ALL_CAMERAS, StrTable::privilege_all_cameras},
    {OBJECT_TYPE_ALL_EMAPS, StrTable::privilege_all_e_maps},
    {OBJECT_TYPE_ALL_LAYOUTS, StrTable::privilege_all_layouts},
    {OBJECT_TYPE_ALL_IOMODULES, StrTable::privilege_all_i_o_modules},
    {OBJECT_TYPE_ALL_SERVERS, StrTable::privilege_all_servers},
    {OBJECT_TYPE_ALL_DOORS, StrTable::privilege_all_doors},
    {OBJECT_TYPE_ALL_SPEAKERS, StrTable::privilege_all_speakers},
};

const QMap<OBJECT_TYPE, int> AuthObjectPriority{
    {OBJECT_TYPE_ADV_OPERATION, 0}, {OBJECT_TYPE_CAMERA, 1},       {OBJECT_TYPE_CAMERA_GROUP, 2},
    {OBJECT_TYPE_ALL_CAMERAS, 0},   {OBJECT_TYPE_EMAP, 1},         {OBJECT_TYPE_LAYOUT, 1},
    {OBJECT_TYPE_ALL_EMAPS, 0},     {OBJECT_TYPE_ALL_LAYOUTS, 0},  {OBJECT_TYPE_IOMODULE, 1},
    {OBJECT_TYPE_ALL_IOMODULES, 0}, {OBJECT_TYPE_SERVER, 1},       {OBJECT_TYPE_ALL_SERVERS, 0},
    {OBJECT_TYPE_DOOR, 1},          {OBJECT_TYPE_ALL_DOORS, 0},    {OBJECT_TYPE_IP_SPEAKER, 1},
    {OBJECT_TYPE_SPEAKER_GROUP, 2}, {OBJECT_TYPE_ALL_SPEAKERS, 0},
};

const QMap<OBJECT_TYPE, OBJECT_TYPE> ObjectSlaveMasterMap{
    {OBJECT_TYPE_CAMERA, OBJECT_TYPE_ALL_CAMERAS},        {OBJECT_TYPE_EMAP, OBJECT_TYPE_ALL_EMAPS},
    {OBJECT_TYPE_LAYOUT, OBJECT_TYPE_ALL_LAYOUTS},        {OBJECT_TYPE_IOMODULE, OBJECT_TYPE_ALL_IOMODULES},
    {OBJECT_TYPE_SERVER, OBJECT_TYPE_ALL_SERVERS},        {OBJECT_TYPE_DOOR, OBJECT_TYPE_ALL_DOORS},
    {OBJECT_TYPE_IP_SPEAKER, OBJECT_TYPE_ALL_SPEAKERS},   {OBJECT_TYPE_SPEAKER_GROUP, OBJECT_TYPE_ALL_SPEAKERS},
};

const QMap<OBJECT_TYPE, QList<OBJECT_TYPE>> ObjectMasterSlaveMap = Reverse(ObjectSlaveMasterMap);

const QMap<PRIV_OPER_GROUP, int> OperationGroupStringIds{
    {PRIV_OPER_GROUP_CAMERA, StrTable::vtry_common_common_camera},
    {PRIV_OPER_GROUP_EMAP, StrTable::vtry_common_common_emap},
    {PRIV_OPER_GROUP_IOMODULE, StrTable::vtry_common_common_iomodule},
    {PRIV_OPER_GROUP_IP_SPEAKER, StrTable::privilege_ip_speaker},
    {PRIV_OPER_GROUP_SNAPSHOT, StrTable::vtry_common_common_snapshot},
    {PRIV_OPER_GROUP_LOG, StrTable::vtry_common_common_log},
    {PRIV_OPER_GROUP_LIVEVIEW, StrTable::vtry_common_common_liveview},
    {PRIV_OPER_GROUP_RECORDING, StrTable::vtry_common_common_event},
    {PRIV_OPER_GROUP_LAYOUT, StrTable::privilege_layout},
    {PRIV_OPER_GROUP_HOME_MODE, StrTable::privilege_home_mode},
    {PRIV_OPER_GROUP_VIDEO_ANALYTICS, StrTable::privilege_neuravue},
    {PRIV_OPER_GROUP_DOOR_CONTROLLER, StrTable::privilege_axis_door_controller},
    {PRIV_OPER_GROUP_INTERCOM, StrTable::vtry_common_common_intercom},
    {PRIV_OPER_GROUP_TRANSACTIONS, StrTable::privilege_transactions},
    {PRIV_OPER_GROUP_TIMELAPSE, StrTable::privilege_smart_time_lapse},
    {PRIV_OPER_GROUP_POCKETLENS, StrTable::privilege_pocketlens},
};

const QMap<ADVANCED_OPERATION, int> OperationStringIds{
        {ADVANCED_OPERATION(0), StrTable::privilege_manual_recording},
        {ADVANCED_OPERATION(1), StrTable::privilege_take_snapshots},
        {ADVANCED_OPERATION(2), StrTable::privilege_play_recordings},
        {ADVANCED_OPERATION(3), StrTable::privilege_download_recordings},
        {ADVANCED_OPERATION(4), StrTable::privilege_lock_recordings},
        {ADVANCED_OPERATION(5), StrTable::privilege_delete_recordings},
        {ADVANCED_OPERATION(7), StrTable::privilege_download_logs},
        {ADVANCED_OPERATION(9), StrTable::privilege_take_snapshots},
        {ADVANCED_OPERATION(10), StrTable::privilege_view_snapshots},
        {ADVANCED_OPERATION(11), StrTable::privilege_edit_snapshots},
        {ADVANCED_OPERATION(12), StrTable::privilege_download_snapshots},
        {ADVANCED_OPERATION(13), StrTable::privilege_lock_snapshots},
        {ADVANCED_OPERATION(14), StrTable::privilege_delete_snapshots},
        {ADVANCED_OPERATION(15), StrTable::privilege_export_recordings},
        {ADVANCED_OPERATION(16), StrTable::privilege_mount_recordings},
        {ADVANCED_OPERATION(17), StrTable::privilege_edit_camera},
        {ADVANCED_OPERATION(18), StrTable::privilege_add_delete_camera},
        {ADVANCED_OPERATION(19), StrTable::privilege_edit_e_map},
        {ADVANCED_OPERATION(20), StrTable::privilege_add_delete_e_map},
        {ADVANCED_OPERATION(21), StrTable::privilege_edit_i_o_module},
        {ADVANCED_OPERATION(22), StrTable::privilege_add_delete_i_o_module},
        {ADVANCED_OPERATION(23), StrTable::privilege_clear_log},
        {ADVANCED_OPERATION(24), StrTable::privilege_truncate_the_recording},
        {ADVANCED_OPERATION(25), StrTable::privilege_edit_layout},
        {ADVANCED_OPERATION(26), StrTable::privilege_add_delete_layout},
        {ADVANCED_OPERATION(27), StrTable::privilege_manually_switch_to_home_mode},
        {ADVANCED_OPERATION(28), StrTable::privilege_edit_home_mode},
        {ADVANCED_OPERATION(29), StrTable::privilege_bind_geofence_devices},
        {ADVANCED_OPERATION(30), StrTable::privilege_edit_neuravue_tasks},
        {ADVANCED_OPERATION(31), StrTable::privilege_add_delete_neuravue_tasks},
        {ADVANCED_OPERATION(32), StrTable::privilege_play_archiving_recordings},
        {ADVANCED_OPERATION(33), StrTable::privilege_view_the_axis_door_controller_application},
        {ADVANCED_OPERATION(34), StrTable::privilege_edit_controller},
        {ADVANCED_OPERATION(35), StrTable::privilege_add_delete_controller},
        {ADVANCED_OPERATION(36), StrTable::privilege_enable_disable_controller},
        {ADVANCED_OPERATION(37), StrTable::privilege_edit_cardholder_and_access_rule},
        {ADVANCED_OPERATION(38), StrTable::privilege_add_delete_cardholder_and_access_rule},
        {ADVANCED_OPERATION(39), StrTable::privilege_import_cardholder},
        {ADVANCED_OPERATION(40), StrTable::privilege_block_cardholder},
        {ADVANCED_OPERATION(41), StrTable::privilege_acknowledge_logs},
        {ADVANCED_OPERATION(42), StrTable::privilege_download_logs},
        {ADVANCED_OPERATION(43), StrTable::privilege_clear_logs},
        {ADVANCED_OPERATION(44), StrTable::privilege_save_advanced_settings},
        {ADVANCED_OPERATION(45), StrTable::privilege_manual_lock},
        {ADVANCED_OPERATION(46), StrTable::privilege_manual_unlock},
        {ADVANCED_OPERATION(47), StrTable::privilege_manual_access},
        {ADVANCED_OPERATION(48), StrTable::privilege_download_logs},
        {ADVANCED_OPERATION(49), StrTable::privilege_clear_logs},
        {ADVANCED_OPERATION(50), StrTable::privilege_view_transactions},
        {ADVANCED_OPERATION(51), StrTable::privilege_edit_transaction_device},
        {ADVANCED_OPERATION(52), StrTable::privilege_add_delete_transaction_device},
        {ADVANCED_OPERATION(53), StrTable::privilege_enable_disable_transaction_device},
        {ADVANCED_OPERATION(54), StrTable::privilege_edit_archive_settings},
        {ADVANCED_OPERATION(55), StrTable::privilege_lock_unlock_transactions},
        {ADVANCED_OPERATION(56), StrTable::privilege_clear_transactions},
        {ADVANCED_OPERATION(57), StrTable::privilege_download_logs},
        {ADVANCED_OPERATION(58), StrTable::privilege_edit_speaker},
        {ADVANCED_OPERATION(59), StrTable::privilege_add_delete_speaker},
        {ADVANCED_OPERATION(60), StrTable::privilege_enable_disable_speaker},
        {ADVANCED_OPERATION(61), StrTable::privilege_edit_task},
        {ADVANCED_OPERATION(62), StrTable::privilege_add_delete_task},
        {ADVANCED_OPERATION(63), StrTable::privilege_view_detection_results},
        {ADVANCED_OPERATION(64), StrTable::privilege_lock_unlock_detection_results},
        {ADVANCED_OPERATION(65), StrTable::privilege_download_detection_results},
        {ADVANCED_OPERATION(66), StrTable::privilege_delete_neuravue_detection_results},
};

const QMap<QPair<ADVANCED_OPERATION, ACCESS_BIND_OPERATION>, QList<ADVANCED_OPERATION>> AccessBindChkMap{
    {Bind(PRIV_OPER_VIEW_SNAPSHOT),
     {PRIV_OPER_EDIT_SNAPSHOT, PRIV_OPER_DOWNLOAD_SNAPSHOT, PRIV_OPER_LOCK_SNAPSHOT, PRIV_OPER_DELETE_SNAPSHOT}},
    {Bind(PRIV_OPER_EDIT_CAMERA), {PRIV_OPER_ADD_DEL_CAMERA}},
    {Bind(PRIV_OPER_EDIT_EMAP), {PRIV_OPER_ADD_DEL_EMAP}},
    {Bind(PRIV_OPER_EDIT_IOMODULE), {PRIV_OPER_ADD_DEL_IOMODULE}},
    {Bind(PRIV_OPER_EDIT_LAYOUT), {PRIV_OPER_ADD_DEL_LAYOUT}},
    {Bind(PRIV_OPER_EDIT_VA_TASK), {PRIV_OPER_ADD_DEL_VA_TASK, PRIV_OPER_DELETE_VA_RESULT}},
    {Bind(PRIV_OPER_VIEW_DOOR_APP),
     {PRIV_OPER_EDIT_DOOR_CONTROLLER, PRIV_OPER_ENABLE_DOOR_CONTROLLER, PRIV_OPER_EDIT_CARDHOLDER,
      PRIV_OPER_BLOCK_CARDHOLDER, PRIV_OPER_ACK_DOOR_LOG, PRIV_OPER_DOWNLOAD_DOOR_LOG, PRIV_OPER_CLEAR_DOOR_LOG,
      PRIV_OPER_SAVE_DOOR_ADVANCED}},
    {Bind(PRIV_OPER_EDIT_DOOR_CONTROLLER), {PRIV_OPER_ADD_DEL_DOOR_CONTROLLER}},
    {Bind(PRIV_OPER_EDIT_CARDHOLDER), {PRIV_OPER_ADD_DEL_CARDHOLDER, PRIV_OPER_IMPORT_CARDHOLDER}},
    {Bind(PRIV_OPER_VIEW_TRANSACTIONS),
     {PRIV_OPER_EDIT_TRANS_DEVICE, PRIV_OPER_ENABLE_TRANS_DEVICE, PRIV_OPER_EDIT_TRANS_ARCHIVE,
      PRIV_OPER_LOCK_TRANSACTIONS, PRIV_OPER_CLEAR_TRANSACTIONS, PRIV_OPER_DOWNLOAD_TRANS_LOG}},
    {Bind(PRIV_OPER_EDIT_TRANS_DEVICE), {PRIV_OPER_ADD_DEL_TRANS_DEVICE}},
    {Bind(PRIV_OPER_EDIT_SPEAKER), {PRIV_OPER_ADD_DEL_SPEAKER}},
    {Bind(PRIV_OPER_VIEW_VA_RESULT), {PRIV_OPER_LOCK_VA_RESULT, PRIV_OPER_DOWNLOAD_VA_RESULT}},
};

const QMap<QPair<SECTION, int>, int> AuthObjectFlags = MakeFlags();

bool IsPrivilegeSectionEnabled(SECTION section)
{
    switch (section) {
        case SECTION_IOMODULE:
            return GlobalStore::GetAppsStatus()->IsAppEnabled(APP_IO_MODULE);
        case SECTION_DOOR:
            return GlobalStore::GetAppsStatus()->IsAppEnabled(APP_AXIS_ACS_CTRLER);
        case SECTION_IP_SPEAKER:
            return GlobalStore::GetAppsStatus()->IsAppEnabled(APP_IP_SPEAKER);
        default:
            return true;
    }
}

QList<SECTION> GetSectionList()
{
    QList<SECTION> sections;
    if (CMSInfo::GetInstance()->IsCmsHost() && IsPrivilegeSectionEnabled(SECTION_SERVER)) {
        sections.append(SECTION_SERVER);
    }
    for (int value = SECTION_CAMERA; value <= SECTION_ADVANCED; ++value) {
        if (IsPrivilegeSectionEnabled(SECTION(value))) {
            sections.append(SECTION(value));
        }
    }
    return sections;
}

QString GetTabIconPath(SECTION section)
{
    if (!SectionTabIconKeys.contains(section)) {
        return QString();
    }
    return GetSkinInstance()->GetPath(SKIN_MODULE::USER, SectionTabIconKeys.value(section));
}

QString GetProfileNameWithCurLang(int profileId, QString name)
{
    if (profileId == 1) {
        return StrTable::LoadStr(StrTable::privilege_all_object_manager);
    }
    if (profileId == 2) {
        return StrTable::LoadStr(StrTable::privilege_all_object_spectator);
    }
    return name;
}

ADDON_SERVICE GetPrivOperDependentService(ADVANCED_OPERATION op)
{
    if (op >= PRIV_OPER_EDIT_IOMODULE && op <= PRIV_OPER_ADD_DEL_IOMODULE) {
        return ADDON_SERVICE_IOMODULE;
    }
    if (op >= PRIV_OPER_VIEW_DOOR_APP && op <= PRIV_OPER_SAVE_DOOR_ADVANCED) {
        return ADDON_SERVICE_DOOR;
    }
    if (op >= PRIV_OPER_VIEW_TRANSACTIONS && op <= PRIV_OPER_DOWNLOAD_TRANS_LOG) {
        return ADDON_SERVICE_TRANSACTIONS;
    }
    if (op >= PRIV_OPER_EDIT_SPEAKER && op <= PRIV_OPER_ENABLE_SPEAKER) {
        return ADDON_SERVICE_IPSPEAKER;
    }
    if (op >= PRIV_OPER_EDIT_TIMELAPSE_TASK && op <= PRIV_OPER_ADD_DEL_TIMELAPSE_TASK) {
        return ADDON_SERVICE_TIMELAPSE;
    }
    return ADDON_SERVICE(0);
}

bool IsPrivOperVa(ADVANCED_OPERATION op)
{
    return op == PRIV_OPER_EDIT_VA_TASK || op == PRIV_OPER_ADD_DEL_VA_TASK ||
           (op >= PRIV_OPER_VIEW_VA_RESULT && op <= PRIV_OPER_DELETE_VA_RESULT);
}

bool IsPrivOperEnableByServices(ADVANCED_OPERATION op, int serverId)
{
    if (IsPrivOperVa(op)) {
        return AppUtils::IsCrvHasQva(serverId);
    }
    const ADDON_SERVICE service = GetPrivOperDependentService(op);
    if (service != ADDON_SERVICE(0)) {
        return GlobalStore::GetAppsStatus()->IsServiceEnabled(service);
    }
    return true;
}

}  // namespace Privilege

bool AdvSettingDefaultValue(Privilege::ADVANCED_OPERATION op)
{
    using namespace Privilege;
    switch (op) {
        case PRIV_OPER_ADD_DEL_CAMERA:
        case PRIV_OPER_ADD_DEL_EMAP:
        case PRIV_OPER_ADD_DEL_IOMODULE:
        case PRIV_OPER_CLEAR_LOG:
        case PRIV_OPER_ADD_DEL_LAYOUT:
        case PRIV_OPER_ADD_DEL_DOOR_CONTROLLER:
        case PRIV_OPER_ADD_DEL_TRANS_DEVICE:
            return false;
        default:
            return true;
    }
}
