#pragma once
// The attribute table of the batch edit wizard's first page: the settings of the gold camera
// that a batch edit can copy, in the groups of the camera editor (device, recording, live view,
// intercom, optimization, edge recording), each row showing the setting's name (with "*" when it
// applies only to cameras of the same model) and the gold camera's value. A setting the camera
// or its model cannot provide is grey, shows no value and cannot be ticked, not even by the
// header's check-all. Refresh loads the camera record, then its model's capabilities; the rows
// are added once both have answered, also after a failure.
//
// ExportToJson writes "AttrConditionMask" (one boolean per attribute row: ticked) and the gold
// camera's settings at the top level of the request (the record writes no password). GUI thread
// only.

#include <json/forwards.h>

#include "widget/batch/BorvBatchAttributeTable.h"

class CamInfo;
class CameraCapInfo;

class CamAttributeTable : public BorvBatchAttributeTable
{
    Q_OBJECT
public:
    // Column 0 of an attribute row.
    static constexpr int kNameRole = Qt::UserRole;
    static constexpr int kKeyRole = Qt::UserRole + 1;
    static constexpr int kValueRole = Qt::UserRole + 2;

    CamAttributeTable(QWidget *parent, BorvGroupTable::TABLE_MODE mode, const int &camId);

    void Refresh();
    void ExportToJson(Json::Value &out);
    CamInfo *GetCamInfo();
    CameraCapInfo *GetCapInfo();
    void SetupHeader();

    // "%1 %2": the restart period ("--" for no hours, else days, "day(s)" and the last restart's
    // local time, "--:--" when it does not parse) and the interval ("--" when not above 0).
    static QString GetForceRestartVal(const int &hours, const QString &lastRestartTime, const int &interval);
    static QString GetAttributeName(const QString &name, const bool &sameModel);
    // The source row of an attribute key (column 0); invalid when there is none.
    QModelIndex FindAttribute(const QString &key) const;

signals:
    void SigBeforeRefresh();
    void SigRefreshed();

public slots:
    void SlotCamInfoRefreshed();
    void SlotAddAttributes();

private:
    void AddAttribute(const QModelIndex &group, const QString &name, const bool &sameModel, const bool &enabled,
                      const QString &key, const QString &value);
    void AddDeviceSetting();
    void AddRecordSetting();
    void AddLiveviewSetting();
    void AddIntercomSetting();
    void AddOptimizationSetting();
    void AddEdgeRecordSetting();
    void ExportMaskRecursive(Json::Value &mask, const QModelIndex &index);

    int m_camId;
    CamInfo *m_camInfo = nullptr;
    CameraCapInfo *m_capInfo = nullptr;
};
