#pragma once
// The people-counting report window, opened from the detection results tab over the same app
// window (its server and its task cache). For the chosen people-counting tasks, day, interval
// and bin size it asks the server for the report ("BORV.Vantory.IVA.Report" "GetReport") and
// shows it as a bar chart (VAPeopleCountingReportCanvas) or as a table
// (VAPeopleCountingReportTable); the calendar marks the days without data ("GetNoRecordDate",
// asked for each month the picker shows); Export saves the report through the download manager
// as the server's workbook, or as the server's page made around the chart's picture (uploaded
// first with "UploadReportImgData", then downloaded with the "filename" the server answered);
// the picture carries a caption naming the tasks, day, interval, unit and count it shows.
//
// Contract: nothing is built or asked before the first show; then the calendar, then the report.
// A change of tasks (when their menu closes with another selection), date, calendar month,
// interval, unit or report type asks again, once; the people mode only repaints. A failed report
// clears chart and table to an empty state whose chart says so and turns Export off, until the
// next success. The
// picture sent is bounded (kMaxImageDataBytes); the server's "filename" is only ever a parameter
// of the download, never a local path: the local names are "qva_report_<local time>.xlsx" and
// ".html". Replies are outside input: members of another kind read as defaults, bins and days
// bounded. Without a people-counting task every input is off and the field says so. The window
// deletes itself when closed; replies after that are dropped. GUI thread only.

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <json/json.h>

#include "widget/window/BorvBaseWindow.h"

class BorvButton;
class BorvComboBox;
class BorvDateField;
class BorvFieldSet;
class BorvMultiSelectField;
class Destructible;
class QStackedWidget;
class QStandardItemModel;
class VAPeopleCountingReportCanvas;
class VAPeopleCountingReportTable;

class VAPeopleCountingReportWin : public BorvBaseWindow
{
    Q_OBJECT
public:
    static constexpr int kReportTypeChart = 0;
    static constexpr int kReportTypeTable = 2;
    static constexpr int kIntervalDaily = 1;
    static constexpr int kIntervalMonthly = 3;
    static constexpr int kIntervalYearly = 4;
    static constexpr int kExportExcel = 1;
    static constexpr int kExportHtml = 0;
    // The chart's picture as a data URL: a maximised chart on a large screen is some hundred
    // kilobytes; anything past this is not sent.
    static constexpr int kMaxImageDataBytes = 8 * 1024 * 1024;
    // The most bytes of the server's "filename" passed back to it.
    static constexpr int kMaxFileNameBytes = 255;
    // Three months of days.
    static constexpr int kMaxNoRecordDays = 93;
    static constexpr qint64 kExpectedExportBytes = 15000;

    VAPeopleCountingReportWin();
    ~VAPeopleCountingReportWin() override;

    // ---- The rules without widgets ----
    // The chosen day at 00:00 taken as UTC.
    static qint64 DayTimestamp(const QDate &date);
    // The first day of a month at 12:00 taken as UTC.
    static qint64 MonthNoonTimestamp(int year, int month);
    static Json::Value ReportParams(const QString &ids, int interval, int unit, const QDate &date, int timezone);
    static Json::Value NoRecordParams(const QString &ids, int year, int month, int timezone);
    // "dayList" as dates ("MM/dd/yyyy"); false without an array. Entries that are no date are
    // skipped; at most kMaxNoRecordDays are read.
    static bool ReadNoRecordDays(const Json::Value &data, QList<QDate> *days);
    // The upload's "filename": a text of 1 to kMaxFileNameBytes bytes; empty otherwise.
    static QString ReadUploadFileName(const Json::Value &data);
    // "data:image/png;base64,..." of a PNG; empty when it would pass kMaxImageDataBytes.
    static QByteArray ImageDataUrl(const QByteArray &png);
    static QString ExportFileName(const QDateTime &localNow, bool html);
    // The unit values of an interval: 1 daily, 3 monthly, any other yearly.
    static QList<int> UnitValuesFor(int interval);

    void FillDownloadParam(Json::Value &params, const QString &filename, int exportFileType) const;

    // The parts, for the tests.
    bool IsInitialised() const { return m_initialised; }
    const Json::Value &GetLastReport() const { return m_lastReport; }
    BorvMultiSelectField *GetTaskField() const { return m_taskField; }
    BorvDateField *GetDateField() const { return m_dateField; }
    BorvComboBox *GetReportTypeCombo() const { return m_reportType; }
    BorvComboBox *GetIntervalCombo() const { return m_interval; }
    BorvComboBox *GetUnitCombo() const { return m_unit; }
    BorvComboBox *GetPeopleModeCombo() const { return m_peopleMode; }
    BorvButton *GetExportButton() const { return m_export; }
    int GetTaskCount() const { return m_taskCount; }
    QStackedWidget *GetStack() const { return m_stack; }
    VAPeopleCountingReportCanvas *GetCanvas() const { return m_canvas; }
    VAPeopleCountingReportTable *GetTable() const { return m_table; }
    // Requests sent so far, by method.
    int GetRequestCount(const QString &method) const;
    // The parameters of the last request of a method.
    Json::Value GetLastParams(const QString &method) const;
    // The PNG of the chart the page export sends (as ExportHtml paints it), under its caption.
    QImage PaintExportImage();
    // The caption of an exported picture: "<tasks>  |  <day>  |  <interval>, <unit>  |  <count>".
    static QString ExportCaption(const QStringList &tasks, const QString &date, const QString &interval,
                                 const QString &unit, const QString &peopleMode);
    QString GetExportCaption() const;

public slots:
    void SlotConfirmDownload(const QString &strFileType);
    void GetReportData();
    void GetNoRecordDate();
    void Export();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void InitUI();
    void InitSourceFldSet(QWidget *panel);
    void InitCmbPplSource();
    void InitDisplayFldSet(QWidget *panel);
    void InitOperationFldSet(QWidget *panel);
    void ReloadIntervalUnit();
    void UpdateReportType();
    void UpdatePeopleMode();
    void FullUpdate();
    void CheckEmptyStyle();
    void ExportXlsx();
    void ExportHtml();
    void InsertDownload(const QString &localName, const Json::Value &params);
    int Send(const QString &method, const Json::Value &params,
             void (VAPeopleCountingReportWin::*back)(bool, const Json::Value &, const Json::Value &,
                                                     QSharedPointer<Destructible>));
    void GetReportDataBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    void GetNoRecordDateBack(bool ok, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner);
    void UploadReportImgDataBack(bool ok, const Json::Value &data, const Json::Value &params,
                                 QSharedPointer<Destructible> owner);
    int CurrentValue(const BorvComboBox *combo) const;
    QString SelectedIds() const;

    bool m_initialised = false;
    int m_taskCount = 0;
    Json::Value m_lastReport;
    QWidget *m_leftPanel = nullptr;
    BorvFieldSet *m_source = nullptr;
    BorvMultiSelectField *m_taskField = nullptr;
    BorvDateField *m_dateField = nullptr;
    BorvFieldSet *m_display = nullptr;
    BorvComboBox *m_reportType = nullptr;
    BorvComboBox *m_interval = nullptr;
    BorvComboBox *m_unit = nullptr;
    BorvComboBox *m_peopleMode = nullptr;
    QStandardItemModel *m_unitLists[3] = {nullptr, nullptr, nullptr};
    BorvFieldSet *m_operation = nullptr;
    BorvButton *m_export = nullptr;
    QStackedWidget *m_stack = nullptr;
    VAPeopleCountingReportCanvas *m_canvas = nullptr;
    VAPeopleCountingReportTable *m_table = nullptr;
    QHash<QString, int> m_requestCounts;
    QHash<QString, Json::Value> m_lastParams;
};
