#pragma once
// One tab of the server selection: a grid table over its own model behind a filtering,
// sorting proxy (sort key in role 256, the row's payload in role 257), a button bar above it,
// and a hint panel shown instead of the table when no row is shown. A selection leaves as
// SigCrvSelected with the address, port and, where the tab knows them, the account, password,
// HTTPS and saved-password flag. GUI thread only.

#include <QWidget>

class BorvButtonBar;
class BorvHintPanel;
class BorvProxyModel;
class BorvTable;
class QStackedLayout;
class QStandardItem;
class QStandardItemModel;
class ServerSelectionWidget;

class ServerSelectionTab : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ROLE_SORT = 256;
    static constexpr int ROLE_PAYLOAD = 257;

    explicit ServerSelectionTab(QWidget *parent);

    void Init();
    void ConnectTableSignal(ServerSelectionWidget *widget);
    int GetSelectionCount() const;
    BorvTable *GetTable() const { return m_table; }
    QStandardItemModel *GetModel() const { return m_model; }
    BorvProxyModel *GetProxy() const { return m_proxy; }
    BorvHintPanel *GetHintPanel() const { return m_hint; }
    // True while the hint panel stands in for the table.
    bool IsShowingHint() const;

    static QStandardItem *CreateStandardItem(const QString &text);

signals:
    void SigCrvSelected(QString strIp, int Port, QString strUser, QString strPassword, bool blHttps,
                        bool blPasswdSaved);

public slots:
    virtual void SetKeyword(const QString &keyword);
    virtual void EmitSelection() = 0;

protected:
    virtual void InitButtonBar() = 0;
    virtual void InitTableWidget() = 0;
    virtual void CheckShowEmptyStyle() = 0;
    void InitTable(bool multiSelect);
    void InitEmptyPanel();
    void InitLayout();
    void ShowTable(bool table);

    QStandardItemModel *m_model = nullptr;
    BorvTable *m_table = nullptr;
    BorvHintPanel *m_hint = nullptr;
    QStackedLayout *m_stack = nullptr;
    BorvProxyModel *m_proxy = nullptr;
    BorvButtonBar *m_buttonBar = nullptr;
};
