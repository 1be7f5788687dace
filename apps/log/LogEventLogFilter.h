#pragma once
// The event log list's filter, on the frame of LogFilterBase: rows "Source", and behind check
// boxes "Category" (Camera 1, I/O Module 16, Neuravue 1024), "From", "To", "Keyword" and "Items"
// (the source's cameras, deleted cameras, I/O modules and the chosen server's analytics tasks,
// which the log centre's task collector, the window's store "eventLog", holds).
//
// Contract: GetFilterParams is the committed object: "srcType" and "crvId" always;
// "deviceType", "from", "to", "keyword" per enabled row; with the item row enabled "cameraIds",
// "ioModuleIds", "qvaTaskIds" (decimal ids joined by ",") and "filterDev" "true", without it no
// device member at all. Signals and refills as LogFilterBase's. GUI thread only.

#include <QList>
#include <QPair>
#include <QString>

#include <json/json.h>

#include "apps/log/LogFilterBase.h"

class BorvComboBox;

class LogEventLogFilter : public LogFilterBase
{
    Q_OBJECT
public:
    LogEventLogFilter(QWidget *parent, BorvFilterButton *button);
    ~LogEventLogFilter() override;

    Json::Value GetUiFilterParams() const override;
    QList<QPair<QString, int>> GetQvaNameIdList(int serverId) const;

    BorvComboBox *GetDeviceTypeChoice() const { return m_typeCmb; }

private:
    QList<DevRow> DeviceRows(const BorvSrcInfo &source) const override;
    void RetranslateRows() override;

    BorvComboBox *m_typeCmb = nullptr;
};
