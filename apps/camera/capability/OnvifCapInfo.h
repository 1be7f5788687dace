#pragma once
// The capability record of an ONVIF camera or of a known vendor's generic model: the recording
// server asks the camera itself ("CamCapRemote"). The request carries the camera's address, port,
// account and channel, read from the camera editor's fields or from refresh parameters; the
// answers are cached by vendor, model, address and port for the life of the record, so a camera
// already probed is not probed again. The cache only grows.
//
// The camera editor (when the parent is one) is read through AbstractCameraEdit. GUI thread only.

#include <QHash>
#include <QString>

#include "apps/camera/capability/CameraCapInfo.h"

class CameraVendorInfo;

class OnvifCapInfo : public CameraCapInfo
{
    Q_OBJECT
public:
    enum COMMAND : int
    {
        COMMAND_NORMAL = 0,
        // Set by the full editor to fetch again after a renewal of the capabilities on the server.
        COMMAND_RENEWED = 1,
    };

    explicit OnvifCapInfo(QObject *parent = nullptr);
    ~OnvifCapInfo() override;

    void SetCameraEdit(AbstractCameraEdit *edit) override;
    bool IsJsonReady() override;
    bool IsDataReady() override;
    int GetCapType() override;
    int GetCrvId() override;
    QString GetMethod() override;
    void LoadParams(const CapRefreshParams &params) override;
    void LoadParams() override;
    bool CheckParams() override;
    Json::Value &GetCurrentCameraCap() override;
    Json::Value &GetJsonForParsing() override;
    void StoreCap(const Json::Value &data) override;

    void InitMembers();
    void SetCommand(COMMAND command);
    // ONVIF capabilities are never preloaded from the vendor list.
    void PreloadCap(CameraVendorInfo *vendors);

private:
    void SetParams(int camId, const QString &channel, const QString &user, const QString &password);

    AbstractCameraEdit *m_edit = nullptr;
    COMMAND m_command = COMMAND_NORMAL;
    QString m_vendor;
    QString m_model;
    QString m_address;
    QString m_port;
    QHash<QString, QHash<QString, QHash<QString, QHash<QString, Json::Value>>>> m_cache;
    // The first "camCap" element of the current entry, kept so that a reference can be given.
    std::unique_ptr<Json::Value> m_current;
};
