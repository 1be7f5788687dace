#pragma once
// The result area of the camera search dialog: two tabs of the cameras a search of the server's
// network finds, "Borvath Supported Cameras" and "General Interface (ONVIF)" (brand exactly
// "ONVIF"), a floating filter box (text over every column, and a switch that hides cameras
// already added), and the calls with which the dialog starts a search and reads the picked
// camera. Rows keep their arrival order until the user sorts; IP addresses sort by their
// numbers and ports by value. Invalid ports show "N/A" and read back as 80. Found cameras become
// rows in steps of at most kRowsPerStep per turn of the event loop, so that a reply of many
// cameras never blocks the window; the search's end is told once its rows are all in. GUI
// thread only.

#include <QList>
#include <QString>

#include "player/camera/CamSearchData.h"
#include "widget/tab/BorvTabWidget.h"

class BorvTabFilterTextBar;
class CamSearchTable;
class CamSearcher;
class QAbstractItemModel;
class QStandardItemModel;
class QTimer;

class BorvCamSearchTab : public BorvTabWidget
{
    Q_OBJECT
public:
    static constexpr int kRowsPerStep = 250;

    explicit BorvCamSearchTab(QWidget *parent);
    // Found cameras not yet made rows.
    int GetPendingRowCount() const { return m_pendingRows.size(); }

    bool HasSelCam();
    CamSearchTable *GetCurrentTable() const;
    CamSearchTable *GetGeneralTable() const { return m_general; }
    CamSearchTable *GetOnvifTable() const { return m_onvif; }
    QStandardItemModel *GetGeneralModel() const { return m_generalModel; }
    QStandardItemModel *GetOnvifModel() const { return m_onvifModel; }
    BorvTabFilterTextBar *GetFilterBar() const { return m_filterBar; }
    void GetSelCamInfo(CamSearchData &out);
    void ResetTable();
    void ResetTab();
    CamSearcher *GetCamSearcher();
    // Whether the last search was stopped at one of the searcher's bounds (cameras, polls, time).
    bool IsSearchCut() const;

    // Sort keys: the IP column's ("0" and four three-digit numbers for a dotted IPv4 address,
    // else "1" and the parts without dots) and the port column's ("%06d").
    static QString IpSortKey(const QString &ip);
    static QString PortSortKey(int port);
    static QString PortText(int port);

signals:
    void SigStartSearch();
    void SigFinishSearch();

public slots:
    void SlotRefresh();
    void SlotAddCamData(const CamSearchData &CamData);
    void SlotFinishSearch();
    void SlotUpdateFilterDev(bool blEnanble);
    void SlotUpdateFilterText(const QString &strFilterText);

private:
    void InitUI();
    void InitFilterTextBar();
    void InitGeneralTable();
    void InitOnvifTable();
    void InitCamSearchModel(QStandardItemModel *model);
    void InitCamSearchView(CamSearchTable *table, QAbstractItemModel *model);
    void AddRow(const CamSearchData &data);
    // Makes the next step of the pending cameras rows; the search's end follows the last.
    void AddPendingRows();
    void ClearPendingRows();
    void UpdateFilterText();

    QString m_filterText;
    BorvTabFilterTextBar *m_filterBar = nullptr;
    CamSearchTable *m_general = nullptr;
    CamSearchTable *m_onvif = nullptr;
    QStandardItemModel *m_generalModel = nullptr;
    QStandardItemModel *m_onvifModel = nullptr;
    CamSearcher *m_searcher = nullptr;
    QList<CamSearchData> m_pendingRows;
    QTimer *m_rowTimer = nullptr;
    bool m_finishAfterRows = false;
};
