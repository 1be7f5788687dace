#pragma once
// The server selection: a History tab (remembered logins) and a Search tab (servers found on
// the local network), a filter box over the tab bar that filters both, and Cancel / OK below.
// OK is enabled while the current tab has exactly one selected row; OK or a double click hands
// the row over (SigCrvSelected) and asks the container to close (SigClose). The bottom bar says
// "Searching..." while the Search tab is current and its search runs. The containers
// (ServerSelectionDialog, ServerSelectionWindow) ask the delete questions of the History tab.
// GUI thread only.

#include <QWidget>

class BorvBottomBar;
class BorvTabFilterTextBar;
class BorvTabWidget;
class HistoryTab;
class SearchTab;
class ServerSelectionTab;

class ServerSelectionWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ServerSelectionWidget(QWidget *parent = nullptr);

    ServerSelectionTab *GetCurrentTab() const;
    HistoryTab *GetHistoryTab() const { return m_history; }
    SearchTab *GetSearchTab() const { return m_search; }
    BorvTabWidget *GetTabWidget() const { return m_tabs; }
    BorvTabFilterTextBar *GetFilterBar() const { return m_filter; }
    BorvBottomBar *GetBottomBar() const { return m_bottomBar; }

signals:
    void SigCrvSelected(QString strIp, int Port, QString strUser, QString strPassword, bool blHttps,
                        bool blPasswdSaved);
    void SigShowDeleteBox(QString strMsg, QObject *pTarget, QString strSlot);
    void SigClose();

public slots:
    void SlotCrvSelected();
    void SlotUpdateOkButton();
    void SlotFilterResult(const QString &strKeyword);
    void SlotUpdateSearchingVisible();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void AdjustFilterPos();

    BorvTabWidget *m_tabs = nullptr;
    BorvTabFilterTextBar *m_filter = nullptr;
    HistoryTab *m_history = nullptr;
    SearchTab *m_search = nullptr;
    BorvBottomBar *m_bottomBar = nullptr;
};
