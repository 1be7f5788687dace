#pragma once
// The narrow panel at the side of a door or intercom cell: from top to bottom a title bar with
// an expand button and a status light, a list of log entries (or an empty hint), and a tool bar
// with the manual lock, manual unlock, manual access and log buttons. It is 76 px wide folded and
// 250 px expanded, and starts folded.
//
// The panel is abstract: a derived panel (the door and the intercom log panels) gives the list
// delegate, implements ResetPanel and provides the slots SlotOperation() (lock, unlock, access
// clicked), SlotOpenLogWindow() (log clicked) and SlotPlayRec() (play or double click in the
// list), to which the base connects by name; its constructor sets the delegate and then calls
// InitUi(). The expand button's toggles leave as SigExpandPanel; the owning cell answers with
// ExpandPanel and re-lays itself out around GetPanelWidth(). The destructor aborts the derived
// panel's pending requests (status, operation, recording, in that order). GUI thread only.

#include <QList>
#include <QWidget>

class BorvEmptyWidget;
class BorvFlatButton;
class BorvListDelegate;
class BorvListView;
class BreathingLight;
class LogPanelTitleBar;
class QButtonGroup;
class QStackedWidget;
class QStandardItemModel;

typedef int PANEL_TYPE;

enum BUTTOM_BAR_BUTTON_TYPE : int
{
    BUTTOM_BAR_BUTTON_LOCK = 0,
    BUTTOM_BAR_BUTTON_UNLOCK = 1,
    BUTTOM_BAR_BUTTON_ACCESS = 2,
    BUTTOM_BAR_BUTTON_LOG = 3,
};

enum OPERATION_TYPE : int
{
    OPERATION_NONE = -1,
    OPERATION_LOCK = 0,
    OPERATION_UNLOCK = 1,
    OPERATION_ACCESS = 2,
};

class BorvLogPanel : public QWidget
{
    Q_OBJECT
public:
    static const int kFoldedWidth = 76;
    static const int kExpandedWidth = 250;

    BorvLogPanel(QWidget *parent, PANEL_TYPE type);
    ~BorvLogPanel() override;

    virtual void ResetPanel() = 0;

    // 250 while the expand button is checked, else 76.
    int GetPanelWidth() const;
    void ExpandPanel(bool expand);
    // Checks exactly the button of op (none for -1, which also makes the group non-exclusive).
    void SetBtnChecked(OPERATION_TYPE op);
    void SetBtnVisible();
    void ShowEmptyStyle(bool empty);

    PANEL_TYPE GetPanelType() const { return m_panelType; }
    BorvFlatButton *GetToolButton(BUTTOM_BAR_BUTTON_TYPE type) const;
    BorvFlatButton *GetExpandButton() const { return m_expandBtn; }
    BreathingLight *GetStatusLight() const { return m_statusLight; }
    LogPanelTitleBar *GetTitleBar() const { return m_titleBar; }
    BorvListView *GetListView() const { return m_listView; }
    QStandardItemModel *GetListModel() const { return m_listModel; }
    BorvEmptyWidget *GetEmptyWidget() const { return m_emptyWidget; }
    QStackedWidget *GetStack() const { return m_stack; }
    QButtonGroup *GetButtonGroup() const { return m_btnGroup; }
    QList<QWidget *> GetSeparators() const { return m_separators; }

signals:
    void SigExpandPanel(bool blExpand);

protected:
    // Builds the panel; the derived constructor calls it once the delegate is set.
    void InitUi();
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    // State the derived panels keep here.
    int m_cmdSerial = 0;
    int m_statusReqId = 0;
    int m_operationReqId = 0;
    int m_recReqId = 0;
    qint64 m_lastOperationTime = 0;
    bool m_ready = false;
    bool m_doorUsable = false;
    BorvListDelegate *m_listDelegate = nullptr;

private:
    void InitShadow();
    void InitToolBar();
    BorvFlatButton *InitToolBtn(BUTTOM_BAR_BUTTON_TYPE type, bool checkable);
    QWidget *GenSeparator();
    void RegBtnSignal();
    void InitLogList();
    void InitTopBar();
    void UpdateShadowPos();

    PANEL_TYPE m_panelType;
    BorvListView *m_listView = nullptr;
    QStandardItemModel *m_listModel = nullptr;
    BorvEmptyWidget *m_emptyWidget = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_toolBar = nullptr;
    QButtonGroup *m_btnGroup = nullptr;
    BorvFlatButton *m_lockBtn = nullptr;
    BorvFlatButton *m_unlockBtn = nullptr;
    BorvFlatButton *m_accessBtn = nullptr;
    BorvFlatButton *m_logBtn = nullptr;
    QList<QWidget *> m_separators;
    LogPanelTitleBar *m_titleBar = nullptr;
    BorvFlatButton *m_expandBtn = nullptr;
    BreathingLight *m_statusLight = nullptr;
    QWidget *m_topShadow = nullptr;
    QWidget *m_sideShadow = nullptr;
};
