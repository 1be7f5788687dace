#pragma once
// The frame of the two log lists' filters (LogFilter for the system log, LogEventLogFilter for
// the event log): a hidden controller of the pop-up condition panel that drops from the list's
// filter button. Rows, in order: "Source" (the host or a recording server, always in force), the
// rows a subclass adds behind their check boxes, then "From", "To" (tomorrow by default),
// "Keyword" and the device list (the source's devices of the kinds the subclass lists, all
// checked after every refill).
//
// Contract: GetFilterParams is the committed object, recomputed only by
// SlotUpdateCommittedParams (construction, apply, reset, and the list after SetSourceIndex); the
// subclass says what it holds (GetUiFilterParams). Apply emits SigConditionChange after the
// parameters are stored; clearing the panel, a server-list change while a server is chosen, and a
// device refill not caused by the source selector while the device row is enabled emit
// SigClearCondition. GUI thread only.

#include <QList>
#include <QString>
#include <QWidget>

#include <json/json.h>

#include <string>

class BorvConditionBar;
class BorvDateRestrict;
class BorvDateTimeField;
class BorvFilterButton;
class BorvFilterWidget;
class BorvLineEdit;
class BorvSrcComboBox;
class BorvSrcInfo;
class FilterCamList;
class QStandardItemModel;

class LogFilterBase : public QWidget
{
    Q_OBJECT
public:
    // Device kinds of the device list and of the id lists.
    enum DEVICE_KIND : int
    {
        DEV_CAMERA = 1,
        DEV_IOMODULE = 16,
        DEV_POS = 256,
        DEV_SPEAKER = 512,
        DEV_QVA_TASK = 1024,
    };
    struct DevRow
    {
        QString name;
        int id;
        int kind;
    };

    ~LogFilterBase() override;

    void Reset();
    void RetranslateUi();
    Json::Value GetFilterParams() const;
    virtual Json::Value GetUiFilterParams() const = 0;
    void SetConditionBtns(BorvConditionBar *bar);
    // Chooses a server's row of the source selector. A server the selector does not list (one
    // removed since its entries were written) is still asked for by its id, shown by name, until
    // another source is chosen or the panel is reset.
    void SetSourceIndex(int serverId, bool blockSignals, const QString &serverName = QString());
    int GetUnlistedServerId() const { return m_unlistedServerId; }
    void UpdateDevTable();

    // Refills a device model: rows sorted by lower-cased name, every one checked.
    static void FillDevModel(QStandardItemModel *model, QList<DevRow> rows);
    // The ids of the checked rows of a kind, in row order, joined by ",".
    static std::string CheckedIds(const QStandardItemModel *model, int kind);

    // The parts, for the list, the tests and the gallery.
    BorvFilterWidget *GetPanel() const { return m_panel; }
    BorvSrcComboBox *GetSourceSelector() const { return m_srcCmb; }
    BorvDateTimeField *GetFromField() const { return m_from; }
    BorvDateTimeField *GetToField() const { return m_to; }
    BorvLineEdit *GetKeywordField() const { return m_keyword; }
    FilterCamList *GetDeviceList() const { return m_devList; }
    // Whether a row's check box is ticked (a row without one is always in force).
    bool IsRowEnabled(QWidget *field) const;
    void SetRowEnabled(QWidget *field, bool enabled);

signals:
    void SigClearCondition();
    void SigConditionChange();

public slots:
    void SlotUpdateCommittedParams();
    void SlotSrcDepend();
    void SlotCrvChanged();

protected:
    // The panel as a child of the filter button, and its "Source" row; showCamIrrelative: the
    // panel offers rows that do not depend on the cameras chosen.
    LogFilterBase(QWidget *parent, BorvFilterButton *button, bool showCamIrrelative);
    // The rows after the subclass's own: "From", "To", "Keyword", the device list (its header
    // the string id given), then the texts and the first source's devices, committed.
    void FinishRows(int deviceHeader);

    BorvSrcInfo CurrentSource() const;
    // The device rows of a source, and what else follows a new source.
    virtual QList<DevRow> DeviceRows(const BorvSrcInfo &source) const = 0;
    virtual void SourceChanged() {}
    virtual void RetranslateRows() {}
    // The source's cameras, its deleted cameras and, when the I/O module add-on is on, its I/O
    // modules.
    static QList<DevRow> CameraRows(const BorvSrcInfo &source);
    // The range rows' members: "from" and "to" per enabled row.
    void AddRange(Json::Value &params) const;

    BorvFilterWidget *m_panel = nullptr;
    BorvSrcComboBox *m_srcCmb = nullptr;
    BorvDateTimeField *m_from = nullptr;
    BorvDateTimeField *m_to = nullptr;
    BorvLineEdit *m_keyword = nullptr;
    FilterCamList *m_devList = nullptr;
    QStandardItemModel *m_devModel = nullptr;
    BorvDateRestrict *m_restrict = nullptr;

private:
    void RebuildDevTable(bool fromSelector);

    int m_lastSrcIdx = -1;
    int m_unlistedServerId = -1;
};
