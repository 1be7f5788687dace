#pragma once
// The system log tab of the log centre: the server's system log ("BORV.Vantory.Log" "List" v3)
// as a paged table beside the category tree, on the frame of LogListBase (the tool bar, the
// grouping by day, by level or by recording server, the filter's condition bar, the push
// updates ("logUpdate"), clearing and downloads as HTML or Excel files). Its own: the filter
// (LogFilter, built when its panel is first opened), the detail window of an entry's link, the
// desktop shortcuts to a category, and the level check (a level category and the filter's level
// that differ give an empty page). The table and the menus' late rows are made when first
// needed. GUI thread only.

#include <QString>

#include <json/json.h>

#include "apps/log/LogListBase.h"

class LogCustomShortcutCreator;
class LogCustomShortcutLauncher;
class LogDelegate;
class LogFilter;
class QModelIndex;

class LogListWidget : public LogListBase
{
    Q_OBJECT
public:
    enum COLUMN : int { COL_LEVEL = 0, COL_TIME = 1, COL_SERVER = 2, COL_USER = 3, COL_EVENT = 4 };

    explicit LogListWidget(QWidget *parent);
    ~LogListWidget() override;

    void LaunchCustom(const Json::Value &params);

    // BorvCategoryDelegate
    Json::Value GetFilterParams(const Json::Value &entry) override;
    Json::Value GetJsonCategRule() override;

    // The rules without widgets, of the system log's records ("time", levels by "type").
    static Json::Value CategRule(const QString &categType) { return CategRuleOf(categType, true); }
    static bool IsRecordInEntry(const Json::Value &record, const Json::Value &entry, const QString &categType)
    {
        return IsRecordInEntryOf(record, entry, categType, "time", true);
    }
    // Whether a "logUpdate" push asks for a reload of the entry's page (a record of the entry or a
    // "refresh" element); outside tells whether it held a record of another entry.
    static bool PushTouchesEntry(const Json::Value &data, const Json::Value &entry, const QString &categType,
                                 bool &outside)
    {
        return PushTouchesEntryOf(data, "log", entry, categType, "time", true, outside);
    }

    // The table, made now when no load has brought rows yet.
    BorvTable *GetTable() const;
    bool HasTable() const { return m_table != nullptr; }
    // The filter, built now when its panel was never opened.
    LogFilter *GetFilter();
    bool HasFilter() const { return m_filter != nullptr; }
    // Whether any menu has made its late rows (the clear and download rows past the category
    // ones, the view ticks); GetControl makes the rows it is asked for.
    bool HasMenuRows() const { return m_clearAll || m_downloadAll || m_dateItem; }
    LogCustomShortcutCreator *GetShortcutCreator() const { return m_shortcutCreator; }
    LogCustomShortcutLauncher *GetShortcutLauncher() const { return m_shortcutLauncher; }
    const Json::Value &GetLastLoadParams() const { return m_lastParams; }

public slots:
    void SlotLogLoad(const BorvWebApiStore *store, const RecordPtrList &records) override;
    void SlotSetFilterParam(int serverId) override;
    void SlotClearCondition() override;
    void SlotOpenLogDetailWin(const QModelIndex &index);
    void SlotClearAll();
    void SlotClearCategory();
    void SlotClearFiltered();
    void SlotDownloadAll();
    void SlotDownloadCategory();
    void SlotDownloadFiltered();

private:
    using LogListBase::GetFilterParams;
    LogFilterBase *FilterMade() const override;
    LogFilterBase *FilterBuilt() override;
    Json::Value CommittedFilterParams() const override;
    QStringList HeaderTexts(bool timeOnly) const override;
    void OnActivate() override;
    void OnConditionOnHost() override;
    void OnPushOutside(const Json::Value &entry) override;
    void MakeTable() override;

    bool m_tableOnCms = false;  // the host kind seen at building, which the server column follows
    LogDelegate *m_delegate = nullptr;
    LogFilter *m_filter = nullptr;
    Json::Value m_untouchedParams;
    Json::Value m_lastParams = Json::Value(Json::objectValue);
    bool m_levelCheck = true;
    LogCustomShortcutCreator *m_shortcutCreator = nullptr;
    LogCustomShortcutLauncher *m_shortcutLauncher = nullptr;
};
