#include "apps/camera/capability/OnvifCapInfo.h"

#include <json/json.h>

#include "apps/camera/editor/AbstractCameraEdit.h"
#include "core/JournalSender.h"
#include "player/camera/CapRefreshParams.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"

OnvifCapInfo::OnvifCapInfo(QObject *parent) : CameraCapInfo(parent), m_current(new Json::Value())
{
    InitMembers();
    m_edit = dynamic_cast<AbstractCameraEdit *>(parent);
}

OnvifCapInfo::~OnvifCapInfo() = default;

void OnvifCapInfo::InitMembers()
{
    m_edit = nullptr;
    m_command = COMMAND_NORMAL;
    m_vendor.clear();
    m_model.clear();
    m_address.clear();
    m_port.clear();
}

void OnvifCapInfo::SetCameraEdit(AbstractCameraEdit *edit)
{
    m_edit = edit;
}

void OnvifCapInfo::SetCommand(COMMAND command)
{
    m_command = command;
}

void OnvifCapInfo::PreloadCap(CameraVendorInfo *) {}

bool OnvifCapInfo::IsJsonReady()
{
    return !GetCurrentCameraCap().isNull();
}

bool OnvifCapInfo::IsDataReady()
{
    return IsJsonReady();
}

int OnvifCapInfo::GetCapType()
{
    return 1;
}

int OnvifCapInfo::GetCrvId()
{
    // A record without an editor (the batch wizard's) belongs to the host.
    return m_edit ? m_edit->GetCrvId() : 0;
}

QString OnvifCapInfo::GetMethod()
{
    return QStringLiteral("CamCapRemote");
}

bool OnvifCapInfo::CheckParams()
{
    return true;
}

void OnvifCapInfo::SetParams(int camId, const QString &channel, const QString &user, const QString &password)
{
    Json::Value params(Json::objectValue);
    params["camId"] = camId;
    params["vendor"] = m_vendor.toStdString();
    params["model"] = m_model.toStdString();
    params["camChannel"] = channel.toStdString();
    params["camIP"] = m_address.toStdString();
    params["camPort"] = m_port.toStdString();
    params["camUser"] = user.toStdString();
    params["camPass"] = password.toStdString();
    params["camCapCmd"] = static_cast<int>(m_command);
    *m_params = params;
}

void OnvifCapInfo::LoadParams(const CapRefreshParams &params)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Loading cap info with onvif params");
    m_vendor = params.vendor;
    m_model = params.model;
    m_address = params.ip;
    m_port = QString::number(params.port);
    SetParams(params.camId, params.channel, params.user, params.password);
}

void OnvifCapInfo::LoadParams()
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Loading cap info with onvif params");
    if (!m_edit) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Load params with null camera edit");
        return;
    }
    auto *vendor = qobject_cast<BorvComboBox *>(m_edit->GetEditor(EDITOR_IDX_BRAND, {}));
    auto *model = qobject_cast<BorvComboBox *>(m_edit->GetEditor(EDITOR_IDX_MODEL, {}));
    auto *channel = qobject_cast<BorvComboBox *>(m_edit->GetEditor(EDITOR_IDX_CHANNEL, {}));
    auto *ip = qobject_cast<BorvLineEdit *>(m_edit->GetEditor(EDITOR_IDX_IP, {}));
    auto *port = qobject_cast<BorvLineEdit *>(m_edit->GetEditor(EDITOR_IDX_PORT, {}));
    auto *user = qobject_cast<BorvLineEdit *>(m_edit->GetEditor(EDITOR_IDX_USER, {}));
    auto *password = qobject_cast<BorvLineEdit *>(m_edit->GetEditor(EDITOR_IDX_PASSWORD, {}));
    const struct
    {
        const void *widget;
        const char *line;
    } checks[] = {{vendor, "Vendor combo box is null"}, {model, "Model combo box is null"},
                  {channel, "Channel combo box is null"}, {ip, "Ip line edit is null"},
                  {port, "Port line edit is null"},       {user, "User line edit is null"},
                  {password, "Password line edit is null"}};
    bool complete = true;
    for (const auto &check : checks) {
        if (!check.widget) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "%s", check.line);
            complete = false;
        }
    }
    // A request half filled from an editor would probe the wrong camera: key and parameters stay.
    if (!complete)
        return;
    m_vendor = vendor->currentData(Qt::UserRole).toString();
    m_model = model->currentData(Qt::UserRole).toString();
    m_address = ip->text();
    m_port = port->text();
    const int camId = m_edit->GetCrvId() != 0 ? m_edit->GetCamIdOnRec() : m_edit->GetCamId();
    SetParams(camId, channel->currentText(), user->text(), password->text());
}

Json::Value &OnvifCapInfo::GetCurrentCameraCap()
{
    const auto vendor = m_cache.constFind(m_vendor);
    if (vendor == m_cache.constEnd()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Cap info hash does not contain vendor '%s'",
                 m_vendor.toUtf8().constData());
        return *m_missing;
    }
    const auto model = vendor->constFind(m_model);
    if (model == vendor->constEnd()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Cap info hash does not contain model '%s'",
                 m_model.toUtf8().constData());
        return *m_missing;
    }
    const auto address = model->constFind(m_address);
    if (address == model->constEnd()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Cap info hash does not contain ip '%s'",
                 m_address.toUtf8().constData());
        return *m_missing;
    }
    const auto port = address->constFind(m_port);
    if (port == address->constEnd()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Cap info hash does not contain port '%s'",
                 m_port.toUtf8().constData());
        return *m_missing;
    }
    const Json::Value &caps = port.value().isObject() ? port.value()["camCap"] : *m_missing;
    *m_current = caps.isArray() && !caps.empty() ? caps[0u] : Json::Value();
    return *m_current;
}

Json::Value &OnvifCapInfo::GetJsonForParsing()
{
    return m_cache[m_vendor][m_model][m_address][m_port];
}

void OnvifCapInfo::StoreCap(const Json::Value &data)
{
    m_cache[m_vendor][m_model][m_address][m_port] = data;
}
