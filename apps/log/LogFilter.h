#pragma once
// The system log list's filter, on the frame of LogFilterBase: rows "Source" (the host or a
// recording server, always in force), and, each behind its check box, "Event" (the log category;
// categories of add-on services that were off when the filter was built are not offered, and the
// analytics category 13 only while the chosen server has analytics), "Level" (Error 3, Warning 2,
// Information 1), "From", "To" (tomorrow by default), "Keyword" and "Device" (the source's
// cameras, deleted cameras, I/O modules, speakers and point-of-sale devices).
//
// Contract: GetFilterParams is the committed object ("srcType", "crvId", "filterDev" always;
// "categ", "level", "from", "to", "keyword" with "keywordCrvId", and the id lists "cameraIds",
// "ioModuleIds", "transactionIds", "speakerIds" per enabled row; flags as the texts "true" and
// "false", id lists as decimal ids joined by ","). Signals and refills as LogFilterBase's. GUI
// thread only.

#include <QMap>
#include <QString>

#include <json/json.h>

#include "apps/log/LogFilterBase.h"

class BorvComboBox;
class BorvTreeComboBox;

// The log categories of the system log.
enum LOG_TYPE_CATEG : int
{
    LOG_TYPE_CATEG_SYSTEM = 1,
    LOG_TYPE_CATEG_CAMERA = 2,
    LOG_TYPE_CATEG_IOMODULE = 3,
    LOG_TYPE_CATEG_SPEAKER = 4,
    LOG_TYPE_CATEG_EMAP = 5,
    LOG_TYPE_CATEG_LUMENBOX = 6,
    LOG_TYPE_CATEG_CMS = 7,
    LOG_TYPE_CATEG_ACCESS_CONTROL = 8,
    LOG_TYPE_CATEG_RECORDING = 9,
    LOG_TYPE_CATEG_USER = 10,
    LOG_TYPE_CATEG_ROTATION = 11,
    LOG_TYPE_CATEG_HOME_MODE = 12,
    LOG_TYPE_CATEG_ANALYTICS = 13,
    LOG_TYPE_CATEG_TRANSACTIONS = 14,
    LOG_TYPE_CATEG_HOARDLINE = 15,
    LOG_TYPE_CATEG_OTHERS = 16,
    LOG_TYPE_CATEG_DUAL_AUTH = 17,
    LOG_TYPE_CATEG_TIME_LAPSE = 18,
    LOG_TYPE_CATEG_LIVE_BROADCAST = 19,
};

class LogFilter : public LogFilterBase
{
    Q_OBJECT
public:
    LogFilter(QWidget *parent, BorvFilterButton *button);
    ~LogFilter() override;

    // What a filter built now commits before anything is ticked or chosen: the source selector's
    // first server (the host), no device filter.
    static Json::Value UntouchedParams();
    Json::Value GetUiFilterParams() const override;
    void SetCmbCategoryText();
    static bool IsEventTypeAvailable(LOG_TYPE_CATEG categ);
    void UpdateEventList();

    // The parts, for the list, the tests and the gallery.
    BorvComboBox *GetCategoryChoice() const { return m_categCmb; }
    BorvTreeComboBox *GetLevelChoice() const { return m_levelCmb; }
    int GetAnalyticsPosition() const { return m_qvaPos; }

private:
    QList<DevRow> DeviceRows(const BorvSrcInfo &source) const override;
    void SourceChanged() override;
    void RetranslateRows() override;
    void InitCategory();
    void InitType();

    BorvComboBox *m_categCmb = nullptr;
    BorvTreeComboBox *m_levelCmb = nullptr;
    int m_qvaPos = -1;
};
