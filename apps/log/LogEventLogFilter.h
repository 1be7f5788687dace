#pragma once
// The event log list's filter, the twin of LogFilter: rows "Source", and behind check boxes
// "Category" (Camera 1, I/O Module 16, Neuravue 1024), "From", "To", "Keyword" and "Items" (the
// source's cameras, deleted cameras, I/O modules and the chosen server's analytics tasks, which
// the log centre's task collector, the window's store "eventLog", holds).
//
// Contract: GetFilterParams is the committed object: "srcType" and "crvId" always;
// "deviceType", "from", "to", "keyword" per enabled row; with the item row enabled "cameraIds",
// "ioModuleIds", "qvaTaskIds" (decimal ids joined by ",") and "filterDev" "true", without it no
// device member at all. Signals and refills as LogFilter's. GUI thread only.

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <json/json.h>

class BorvComboBox;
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

class LogEventLogFilter : public QWidget
{
    Q_OBJECT
public:
    LogEventLogFilter(QWidget *parent, BorvFilterButton *button);
    ~LogEventLogFilter() override;

    void Reset();
    void RetranslateUi();
    Json::Value GetFilterParams() const;
    void SetConditionBtns(BorvConditionBar *bar);
    // Chooses a server's row of the source selector. A server the selector does not list (one
    // removed since its entries were written) is still asked for by its id, shown by name, until
    // another source is chosen or the panel is reset.
    void SetSourceIndex(int serverId, bool blockSignals, const QString &serverName = QString());
    int GetUnlistedServerId() const { return m_unlistedServerId; }
    void UpdateDevTable();
    Json::Value GetUiFilterParams() const;
    QList<QPair<QString, int>> GetQvaNameIdList(int serverId) const;

    BorvFilterWidget *GetPanel() const { return m_panel; }
    BorvSrcComboBox *GetSourceSelector() const { return m_srcCmb; }
    BorvComboBox *GetDeviceTypeChoice() const { return m_typeCmb; }
    BorvDateTimeField *GetFromField() const { return m_from; }
    BorvDateTimeField *GetToField() const { return m_to; }
    BorvLineEdit *GetKeywordField() const { return m_keyword; }
    FilterCamList *GetDeviceList() const { return m_devList; }
    bool IsRowEnabled(QWidget *field) const;
    void SetRowEnabled(QWidget *field, bool enabled);

signals:
    void SigClearCondition();
    void SigConditionChange();

public slots:
    void SlotUpdateCommittedParams();
    void SlotSrcDepend();
    void SlotCrvChanged();

private:
    BorvSrcInfo CurrentSource() const;
    void RebuildDevTable(bool fromSelector);

    BorvFilterWidget *m_panel = nullptr;
    BorvSrcComboBox *m_srcCmb = nullptr;
    BorvComboBox *m_typeCmb = nullptr;
    BorvDateTimeField *m_from = nullptr;
    BorvDateTimeField *m_to = nullptr;
    BorvLineEdit *m_keyword = nullptr;
    FilterCamList *m_devList = nullptr;
    QStandardItemModel *m_devModel = nullptr;
    BorvDateRestrict *m_restrict = nullptr;
    int m_lastSrcIdx = -1;
    int m_unlistedServerId = -1;
};
