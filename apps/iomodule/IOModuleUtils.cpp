#include "apps/iomodule/IOModuleUtils.h"

#include <QImage>
#include <QPixmap>
#include <QStandardItem>

#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "widget/intercom/IntercomUtils.h"

namespace IOModuleUtilsFile {

enum MEMBER_KIND
{
    KIND_INT,
    KIND_TEXT,     // a name: its first 64 KB at most
    KIND_PICTURE,  // a Base64 snapshot, whole up to the snapshot bound, else none
};

struct RoleMember
{
    int role;
    const char *member;
    MEMBER_KIND kind;
};

const RoleMember kHuRoles[] = {
    {IOMOD_HIST_ROLE_PORT_NAME, "port_name", KIND_TEXT},
    {IOMOD_HIST_ROLE_MODULE_NAME, "iomodule_name", KIND_TEXT},
    {IOMOD_HIST_ROLE_EVENT_TYPE, "type", KIND_INT},
    {IOMOD_HIST_ROLE_ACTIVE_TIME, "active_time", KIND_INT},
    {IOMOD_HIST_ROLE_PORT_TYPE, "port_type", KIND_INT},
    {IOMOD_HIST_ROLE_TIMESTAMP, "timestamp", KIND_INT},
    {IOMOD_HIST_ROLE_ID, "id", KIND_INT},
    {IOMOD_HIST_ROLE_SERVER_ID, "crvId", KIND_INT},
    {IOMOD_HIST_ROLE_SNAPSHOT, "snapshot_medium", KIND_PICTURE},
    {IOMOD_HIST_ROLE_PAIRED_CAM_SERVER_ID, "pairedCamCrvId", KIND_INT},
    {IOMOD_HIST_ROLE_PAIRED_CAM_ID, "pairedCamId", KIND_INT},
    {IOMOD_HIST_ROLE_PAIRED_CAM_ID_ON_REC, "pairedCamIdOnRec", KIND_INT},
};

QVariant HuMemberValue(const Json::Value &record, const RoleMember &entry)
{
    const Json::Value &value = VTRYJson::MemberOrNull(record, entry.member);
    if (entry.kind == KIND_PICTURE) {
        if (!value.isString()) {
            return QVariant();
        }
        return QString::fromStdString(JsonInWhole(record, entry.member, size_t(IntercomUtils::kMaxSnapshotChars)));
    }
    if (entry.kind == KIND_TEXT) {
        return value.isString() ? QVariant(QString::fromStdString(JsonText(value))) : QVariant();
    }
    // The record id may come as decimal text too.
    if (value.isString() && entry.role == IOMOD_HIST_ROLE_ID) {
        bool ok = false;
        const qlonglong id = QString::fromStdString(JsonText(value)).left(32).toLongLong(&ok);
        return ok ? QVariant(id) : QVariant();
    }
    const bool integer = value.type() == Json::intValue || value.type() == Json::uintValue;
    return integer && value.isInt64() ? QVariant(qlonglong(value.asInt64())) : QVariant();
}

}  // namespace IOModuleUtilsFile

void IOModuleUtils::SetHistoryItemData(QStandardItem *item, const Json::Value &record)
{
    using namespace IOModuleUtilsFile;
    if (!item) {
        return;
    }
    for (const RoleMember &entry : kHuRoles) {
        item->setData(HuMemberValue(record, entry), entry.role);
    }
    const QString snapshot = item->data(IOMOD_HIST_ROLE_SNAPSHOT).toString();
    if (!snapshot.isEmpty()) {
        item->setData(QPixmap::fromImage(IntercomUtils::DecodeSnapshot(snapshot)), IOMOD_HIST_ROLE_SNAPSHOT);
    }
}

QString IOModuleUtils::EventText(int type)
{
    switch (type) {
    case 1:
    case 3:
        return StrTable::LoadStr(StrTable::iomodule_hist_activated);
    case 2:
    case 4:
        return StrTable::LoadStr(StrTable::iomodule_hist_deactivated);
    default:
        return QString();
    }
}

QString IOModuleUtils::PortTypeText(int portType)
{
    if (portType == kPortOutput) {
        return StrTable::LoadStr(StrTable::digital_output_digital_output);
    }
    if (portType == kPortInput) {
        return StrTable::LoadStr(StrTable::camera_abbre_camera_digital_input);
    }
    return QString();
}

QString IOModuleUtils::PortTitle(const QString &port, const QString &module)
{
    return QStringLiteral("%1(%2)").arg(port, module);
}
