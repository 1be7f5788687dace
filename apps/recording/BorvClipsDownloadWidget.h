#pragma once
// The "Download" window of one recording: the complete file, or a part of it between a start
// and an end (at least 10 s, at most 4 h). The opener hands it a download description of the
// whole recording; the window proposes a file name ("<camera> - <date> - <time>") and gives the
// download manager the complete file, a clip cut out of this recording (file type 4), or a
// server-side range export over the chosen camera (file type 5). Clip mode (archives, mounted
// recordings) always cuts a clip within the recording's span; timeline mode exports a range
// when it reaches outside the recording.
//
// The typed file name is cleaned before use: separators and reserved characters are dropped,
// "." and ".." refused, and the file must stay inside the download folder. A refused range
// export shows the server's error text, or "There are no recordings in this time range." when
// the server says so. Deleted when closed; the range worker outlives it. GUI thread only.

#include <QPointer>

#include "apps/recording/RecUtils.h"
#include "desktop/download/DownloadInfo.h"
#include "widget/window/BorvWindow.h"

class BorvComboBox;
class BorvDateTimeFieldWidget;
class BorvElideLabel;
class BorvLineEdit;
class BorvRadioButton;
class BorvSrcComboBox;
class QLabel;

class BorvClipsDownloadWidget : public BorvWindow
{
    Q_OBJECT
public:
    // The code of a range-export refusal that means an empty range.
    static constexpr int kEmptyRangeCode = 430;

    BorvClipsDownloadWidget(DownloadInfo info, REC_EVENT_TYPE eventType, int cameraId);

    void SetClipMode();
    void SetTimelineMode();
    void RetranslateUi();

    // "Invalid time range." and the other texts of a range check; empty when from..to is legal.
    static QString CheckTmRange(int from, int to);
    // The typed name without the characters <>:"|?*, which other file systems reserve, cleaned
    // as the download manager cleans every name (DownloadInfo::CleanFileName), and without dots
    // and spaces at its end, since the suffix and its dot follow.
    static QString CleanFileName(const QString &name);
    // Whether folder/name stays inside folder once made canonical (no folder: true).
    static bool StaysInFolder(const QString &folder, const QString &name);

    QString GetDownloadFileName() const;
    bool IsDownloadCompleteFile() const;
    bool IsDownloadClip() const;
    const DownloadInfo &GetDownloadInfo() const { return m_info; }
    bool IsRangeLegal() const { return m_rangeLegal; }
    bool IsClipMode() const { return m_clipMode; }
    BorvRadioButton *GetCompleteRadio() const { return m_completeRadio; }
    BorvRadioButton *GetRangeRadio() const { return m_rangeRadio; }
    BorvDateTimeFieldWidget *GetStartField() const { return m_start; }
    BorvDateTimeFieldWidget *GetEndField() const { return m_end; }
    BorvLineEdit *GetSaveAsField() const { return m_saveAs; }
    BorvComboBox *GetCameraCombo() const { return m_camera; }
    BorvSrcComboBox *GetServerCombo() const { return m_server; }

public slots:
    void SlotStartDownload();
    void SlotSetClipsDownloadEnabled(bool blEnable);
    void SlotSetClipsTmLegal(bool blLegal, QString strTooltip);
    void SlotValidTmRange();
    void SlotDownloadInserted(bool blSuccess);

private:
    void InitMainUI();
    void InitDuration();
    void InitSaveAs();
    void InitCmbServer();
    QWidget *GetHrLine();
    void SetDownloadInfo(DownloadInfo info);
    void SetDlInfoEvtTime();
    void UpdateDevice();
    void UpdateSaveAs();
    bool PrepareFileName();
    void DownloadComplete();
    void DownloadClip();
    void RangeExport();
    void ResetAll();
    void SetRowsVisible(bool server, bool camera);

    DownloadInfo m_info;
    int m_cameraId = 0;
    int m_recServerId = 0;
    QString m_filePrefix;
    QString m_suffix;
    int m_recStart = 0;
    int m_recStop = 0;
    bool m_rangeLegal = true;
    bool m_clipMode = false;
    QWidget *m_duration = nullptr;
    BorvElideLabel *m_description = nullptr;
    BorvRadioButton *m_completeRadio = nullptr;
    QLabel *m_timeSpan = nullptr;
    BorvRadioButton *m_rangeRadio = nullptr;
    BorvElideLabel *m_serverLabel = nullptr;
    BorvSrcComboBox *m_server = nullptr;
    BorvElideLabel *m_cameraLabel = nullptr;
    BorvComboBox *m_camera = nullptr;
    BorvElideLabel *m_startLabel = nullptr;
    BorvDateTimeFieldWidget *m_start = nullptr;
    BorvElideLabel *m_endLabel = nullptr;
    BorvDateTimeFieldWidget *m_end = nullptr;
    QWidget *m_saveAsArea = nullptr;
    BorvElideLabel *m_saveAsLabel = nullptr;
    BorvLineEdit *m_saveAs = nullptr;
};
