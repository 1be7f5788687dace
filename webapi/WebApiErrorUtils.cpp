#include "webapi/WebApiErrorUtils.h"

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "webapi/BorvWebApiMgr.h"

namespace WebApiErrorUtilsFile {

struct ErrorEntry
{
    int code;
    const char *key;
};

// Web-API error code -> string-table key of the text shown for it.
const ErrorEntry kErrorTable[] = {
    {102, "vtry_common_str_service_disabled"},
    {105, "vtry_common_error_privilege_not_enough"},
    {106, "vtry_common_error_timeout"},
    {107, "login_error_interrupt"},
    {160, "vtry_common_error_privilege_not_enough"},
    {402, "camera_save_when_disable"},
    {406, "vtry_common_related_servers_conn_failed"},
    {407, "vtry_centralized_cms_closed_reload"},
    {408, "camera_mnt_conflict_multi_enable"},
    {409, "event_event_lock_warning"},
    {415, "vtry_centralized_msg_connect_failed"},
    {416, "vtry_centralized_msg_connect_host_failed"},
    {417, "camera_conn_test_fail_msg"},
    {418, "vtry_common_object_not_exist"},
    {419, "vtry_common_common_name_repetition"},
    {420, "camera_camera_name_repetition"},
    {421, "lumenbox_lmx_has_been_added"},
    {422, "vtry_centralized_test_conn_cms_disabled_alert"},
    {423, "vtry_centralized_no_space_migrate"},
    {424, "camera_upgrade_quorvex"},
    {425, "camera_invalid_folder_name"},
    {426, "liveview_alert_no_quota_record_manually"},
    {427, "event_achieving_export_status_no_space"},
    {428, "cam_archiving_alert_quorvex_version_different"},
    {429, "cam_archiving_alert_archive_version_is_newer"},
    {430, "event_achieving_export_msg_no_event"},
    {431, "event_achieving_export_status_no_space"},
    {432, "action_rule_cannot_enable_rule_with_invalid_devcie"},
    {434, "action_rule_same_rule_exist"},
    {435, "vtry_common_service_unavailable_under_non_rec_mode"},
    {436, "vtry_common_error_invalid"},
    {437, "vtry_common_error_system"},
    {438, "options_error_format"},
    {439, "vtry_common_too_many_items_selected"},
    {441, "vtry_common_commfail"},
    {443, "share_folder_share_already_exist"},
    {445, "event_delete_using_share"},
    {446, "camera_camera_recording_directory_repetition"},
    {447, "action_rule_rule_action_error"},
    {449, "event_delete_migrating_share"},
    {450, "camera_apply_on_migrating_cam_warn"},
    {451, "system_wcache_failed_due_to_secure_erase"},
    {452, "vtry_privilege_no_such_user"},
    {453, "vtry_common_error_usernum_exceed_limit"},
    {455, "vtry_privilege_no_user_chosen"},
    {456, "vtry_privilege_error_apply_occupied"},
    {457, "camera_cam_cap_error"},
    {458, "camera_cam_cap_err_host"},
    {459, "camera_cam_cap_newly_load"},
    {460, "camera_cam_cap_unsupport"},
    {461, "camera_conn_test_err_auth"},
    {462, "common_conn_test_err_host"},
    {463, "common_conn_test_err_model"},
    {464, "camera_conn_test_err_auth"},
    {465, "camera_conn_test_err_multipart"},
    {466, "camera_conn_test_err_mjpeg"},
    {467, "camera_conn_test_err_udpstream"},
    {468, "common_conn_test_error"},
    {469, "vtry_centralized_unsupport_on_non_privileged_mode"},
    {471, "vtry_centralized_notadminuser"},
    {472, "vtry_centralized_vtry_perm_denied"},
    {473, "camera_enable_fail_exceed_max_cam"},
    {474, "emap_emap_volume_limit"},
    {475, "vtry_privilege_no_authorized_emap"},
    {476, "vtry_privilege_failed_load_user"},
    {477, "camera_save_when_disconnect"},
    {478, "vtry_centralized_upgrade_required"},
    {479, "vtry_common_err_pass"},
    {480, "emap_emap_alert_upload_failure"},
    {481, "emap_failed_read_image_attr"},
    {482, "vtry_reindex_err_same_task_running"},
    {483, "vtry_reindex_err_evt_moving_task_running"},
    {484, "share_folder_share_forbidden"},
    {485, "share_folder_error_mp_share"},
    {486, "share_folder_error_mp_external"},
    {488, "action_rule_rule_event_error"},
    {489, "vtry_centralized_cannot_edit_cuz_duplicated"},
    {490, "failover_no_available_failover_server"},
    {491, "share_folder_conn_rv_fail"},
    {492, "share_folder_error_folder_busy"},
    {493, "share_folder_not_support"},
    {494, "share_folder_umount_fail"},
    {495, "share_folder_disconnect_fail"},
    {496, "share_folder_error_save_property"},
    {497, "share_folder_error_mp_encshare"},
    {498, "share_folder_error_mp_mp"},
    {499, "share_folder_err_user_home"},
    {500, "share_folder_err_nimbrel"},
    {501, "share_folder_invalid_local_host"},
    {502, "share_folder_bad_remote_folder"},
    {503, "share_folder_err_permission_denied"},
    {504, "share_folder_mount_remote_fail_reach_limit"},
    {505, "share_folder_err_no_such_device"},
    {506, "share_folder_mount_point_not_empty"},
    {507, "vtry_notification_google_auth_failed"},
    {520, "share_folder_error_save_property"},
    {521, "archive_crv_version_incompatible"},
    {522, "archive_apply_on_migrating_arch_pull_task_warn"},
    {525, "event_delete_arch_using_share"},
    {526, "share_folder_get_lock_failed"},
    {527, "dual_auth_reload"},
    {528, "login_error_cantlogin"},
    {529, "dual_auth_invalid_supervisor"},
    {530, "camera_invalid_video_mode"},
    {531, "snapshot_save_snapshot_failed"},
    {532, "snapshot_save_snapshot_failed"},
    {534, "vtry_common_error_encryption_long_path"},
    {535, "vtry_common_commfail"},
    {536, "ip_speaker_ip_speaker_group_device_duplicated"},
    {537, "login_error_expired"},
    {538, "camera_save_when_activating"},
    {540, "system_ipv6_err_link_local"},
    {541, "vtry_client_upgrade_lmx_upgrade_occupied"},
    {542, "login_error_pwd_weak"},
    {543, "video_analytics_task_num_reach_max_desc"},
    {544, "action_rule_ifttt_test_req_err_conn"},
    {545, "action_rule_ifttt_test_req_err_invalid_key"},
    {546, "camera_conn_test_err_auth"},
    {547, "action_rule_webhook_test_req_failed"},
    {548, "vtry_common_not_support_mxpeg"},
    {549, "video_analytics_simulator_started_error"},
    {551, "event_bookmark_same_timestamp"},
    {552, "vtry_log_previous_download_process_still_running"},
    {4312, "localdisplay_tcpip_ip_used"},
    {4316, "system_error_applying_network_setting"},
};

const char kGenericKey[] = "vtry_common_error_system";

const char kErrorCodeRule[] = "{type: object,required: {error: {type: object,required: {code: int}}}}";
const char kErrorRule[] = "{type: object, required: {error: {type: object, required: {code: int}}}}";
const char kErrInfoRule[] = "{type: object, required: {errinfo: {type: object}}}";
const char kErrorsErrInfoRule[] =
    "{type: object, required: {errors: {type: object, required: {errinfo: {type: object}}}}}";

QString TextOfKey(const char *key)
{
    return StrTable::LoadStr(StrTable::LookupStrID(QString::fromLatin1(key)));
}

QString GenericText()
{
    return TextOfKey(kGenericKey);
}

QString Utf8(const std::string &text)
{
    return QString::fromUtf8(text.c_str());
}

}  // namespace WebApiErrorUtilsFile

QMap<VTRY_WEBAPI_ERR_CODE, StrTable::StringID> WebApiErrorUtils::BuildErrorMap()
{
    using namespace WebApiErrorUtilsFile;
    QMap<VTRY_WEBAPI_ERR_CODE, StrTable::StringID> map;
    for (const ErrorEntry &entry : kErrorTable) {
        const int id = StrTable::LookupStrID(QString::fromLatin1(entry.key));
        if (id < 0) {
            VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_ERROR, "No string for error code %d (%s)", entry.code,
                     entry.key);
            continue;
        }
        map.insert(static_cast<VTRY_WEBAPI_ERR_CODE>(entry.code), static_cast<StrTable::StringID>(id));
    }
    return map;
}

StrTable::StringID WebApiErrorUtils::GenericStrId()
{
    const int id = StrTable::LookupStrID(QString::fromLatin1(WebApiErrorUtilsFile::kGenericKey));
    return static_cast<StrTable::StringID>(id < 0 ? 0 : id);
}

StrTable::StringID GetErrorStrId(VTRY_WEBAPI_ERR_CODE code)
{
    return BorvWebApiMgr::GetErrorStrId(code);
}

int GetErrorCodeInt(const Json::Value &reply)
{
    // The rule admits any integer; a code outside the int range is as malformed as a missing one.
    const Json::Value *code = VTRYJson::FindMember(VTRYJson::MemberOrNull(reply, "error"), "code");
    if (VTRYJson::Validate(WebApiErrorUtilsFile::kErrorCodeRule, reply) != 0 || !code || !code->isInt()) {
        VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_NOTICE, "Unknown json format to parse error code [%s]",
                 VTRYJson::WriteRedacted(reply).c_str());
        return 100;
    }
    return code->asInt();
}

VTRY_WEBAPI_ERR_CODE GetErrorCode(const Json::Value &reply)
{
    return static_cast<VTRY_WEBAPI_ERR_CODE>(GetErrorCodeInt(reply));
}

QString GetErrorMsg(const Json::Value &reply)
{
    using namespace WebApiErrorUtilsFile;
    QString text = GenericText();
    if (VTRYJson::Validate(kErrorRule, reply) != 0) {
        if (VTRYJson::Validate(kErrInfoRule, reply) == 0) {
            text = GetErrorMsgFromKey(reply);
        }
    } else if (VTRYJson::Validate(kErrorsErrInfoRule, reply["error"]) != 0) {
        text = GetErrorMsgFromCode(reply);
    } else {
        text = GetErrorMsgFromKey(reply["error"]["errors"]);
    }
    return text;
}

QString GetErrorMsgFromKey(const Json::Value &object)
{
    using namespace WebApiErrorUtilsFile;
    QString text = GenericText();
    const Json::Value &errinfo = object.isObject() ? object["errinfo"] : Json::Value::nullSingleton();
    const QString sec = Utf8(JsonIn(errinfo, "sec", ""));
    const QString key = Utf8(JsonIn(errinfo, "key", ""));
    const int id = StrTable::LookupStrID(sec + QLatin1Char('_') + key);
    if (id > 0) {
        text = StrTable::LoadStr(id);
    }
    const char *const names[] = {"param1", "param2", "param3"};
    const char *const holders[] = {"{0}", "{1}", "{2}"};
    for (int i = 0; i < 3; ++i) {
        const QString value = Utf8(JsonIn(errinfo, names[i], ""));
        if (!value.isEmpty()) {
            text.replace(QLatin1String(holders[i]), value, Qt::CaseSensitive);
        }
    }
    VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG,
             "Error string sec = '%s', Error string key = '%s', Error msg = '%s'", sec.toUtf8().constData(),
             key.toUtf8().constData(), text.toUtf8().constData());
    return text;
}

QString GetErrorMsgFromCode(const Json::Value &reply)
{
    const Json::Value &error = reply.isObject() ? reply["error"] : Json::Value::nullSingleton();
    const int code = JsonIn(error, "code", -1);
    QString text = StrTable::LoadStr(GetErrorStrId(static_cast<VTRY_WEBAPI_ERR_CODE>(code)));
    if (error.isObject() && error.isMember("errors")) {
        const Json::Value &errors = error["errors"];
        if (errors.isObject()) {
            GetErrorMsgWithParam(text, reply);
        } else if (errors.isArray()) {
            GetErrorMsgWithList(text, reply);
        } else {
            VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_WARNING,
                     "Unhandled case, jsonResp.error.errors is not object and not array");
        }
    }
    VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG, "Error code = '%d', Error msg = '%s'", code,
             text.toUtf8().constData());
    return text;
}

void GetErrorMsgWithParam(QString &text, const Json::Value &reply)
{
    using WebApiErrorUtilsFile::Utf8;
    const Json::Value &errors = (reply.isObject() && reply["error"].isObject())
                                    ? reply["error"]["errors"]
                                    : Json::Value::nullSingleton();
    const QString param1 = Utf8(JsonIn(errors, "param1", ""));
    const QString param2 = Utf8(JsonIn(errors, "param2", ""));
    if (!param1.isEmpty()) {
        text.replace(QLatin1String("{0}"), param1);
    }
    if (!param2.isEmpty()) {
        text.replace(QLatin1String("{1}"), param2);
    }
}

QStringList GetTrovedockErrorMsg(const Json::Value &reply)
{
    using WebApiErrorUtilsFile::TextOfKey;
    QStringList texts;
    const Json::Value &errors = (reply.isObject() && reply["error"].isObject())
                                    ? reply["error"]["errors"]
                                    : Json::Value::nullSingleton();
    if (errors.isArray()) {
        for (const Json::Value &item : errors) {
            const int code = JsonIn(item, "code", -1);
            VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG, "Trovedock error code = '%d'", code);
            switch (code) {
                case 414:
                    texts.append(TextOfKey("share_folder_error_file_exist"));
                    break;
                case 418:
                    texts.append(TextOfKey("share_folder_error_reserved_name"));
                    break;
                case 407:
                    texts.append(TextOfKey("share_folder_error_privilege_not_enough"));
                    break;
                default:
                    VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_WARNING, "Trovedock error code '%d' not handled",
                             code);
                    break;
            }
        }
    }
    if (texts.isEmpty()) {
        texts.append(WebApiErrorUtilsFile::GenericText());
    }
    return texts;
}

void GetErrorMsgWithList(QString &text, const Json::Value &reply)
{
    text = GetTrovedockErrorMsg(reply).join(QLatin1Char('\n'));
}

bool IsUserSessionError(VTRY_WEBAPI_ERR_CODE code)
{
    const int c = static_cast<int>(code);
    return c == 105 || c == 106 || c == 107 || c == 160;
}

bool IsLogoutRequiredError(VTRY_WEBAPI_ERR_CODE code)
{
    return static_cast<int>(code) == 102 || IsUserSessionError(code);
}

bool IsVNTNotReady(VTRY_WEBAPI_ERR_CODE code)
{
    return static_cast<int>(code) == 102;
}
