#pragma once
// The file format of a log download: HTML (the default) or Excel, picked in a small modal window
// before every download of the system log, the event log and the people-counting report. "OK"
// emits SigSendFileType("html" or "xls") into the receiver's SlotConfirmDownload(QString) and
// closes; "Close" or the header's close button close without a signal. The window deletes itself
// when closed. GUI thread only.

#include <QString>

#include "widget/window/BorvWindow.h"

class BorvAppWindow;
class BorvButtonGroup;
class BorvElideLabel;
class BorvRadioButton;

class LogDownloadWin : public BorvWindow
{
    Q_OBJECT
public:
    // An empty prompt shows the log's own.
    LogDownloadWin(BorvAppWindow *appWindow, QWidget *receiver, const QString &prompt);

    QString GetPrompt() const;
    BorvRadioButton *GetHtmlButton() const { return m_html; }
    BorvRadioButton *GetExcelButton() const { return m_excel; }

signals:
    void SigSendFileType(const QString &type);

public slots:
    void SlotSetFileType();

private:
    void InitUi();
    void InitContent(const QString &prompt);
    void InitSignal(QWidget *receiver);

    BorvElideLabel *m_prompt = nullptr;
    QString m_promptText;
    BorvButtonGroup *m_group = nullptr;
    BorvRadioButton *m_html = nullptr;
    BorvRadioButton *m_excel = nullptr;
};
