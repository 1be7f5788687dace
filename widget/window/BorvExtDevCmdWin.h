#pragma once
// The window that shows the command an external device calls to raise one external event on a
// server: the server's web-API address with the event number, and "{account}" and "{password}"
// placeholders that the user fills in on the device. The account and password travel in the
// URL's query, so the window says so beside the command. Openers construct it with the event
// number, show it modal and call UpdateContent with their server id. Deleted when closed. GUI
// thread only.

#include "widget/window/BorvWindow.h"

class BorvTextEdit;
class BorvNoteLabel;

class BorvExtDevCmdWin : public BorvWindow
{
    Q_OBJECT
public:
    explicit BorvExtDevCmdWin(int eventNumber);

    // Fills the text area with the command for the server (0: the connected host); an unknown
    // server changes nothing.
    void UpdateContent(int serverId);
    // The command for a scheme, "address:port" and event number; the event name in the query is
    // percent-encoded.
    static QString BuildCommand(const QString &scheme, const QString &hostPart, int eventNumber);

    BorvTextEdit *GetTextArea() const { return m_text; }

private:
    void InitUi();

    int m_eventNumber = 0;
    BorvTextEdit *m_text = nullptr;
};
