#pragma once
// The "List" tab of the action-rule app: the server's action rules page by page, 50 a page, as
// painted card rows that expand to show in words what the rule does. Its buttons add a rule (the
// wizard), edit the selected rule (the editor), delete the selected rules and enable or disable
// them; a failed Enable, Disable or Delete shows the server's error text and reloads. After
// every list reply it hands the rule array on (SigUpdateEditorUi), so that an open editor and a
// pending selection by name follow the list. The rule array carries action secrets: it is passed
// on unchanged, and reaches the journal only redacted. GUI thread only.

#include <QPointer>
#include <QWidget>

#include <json/json.h>

#include "webapi/ListReplyCut.h"
#include "widget/mixin/BorvHelpIndexable.h"

class ActRuleListDelegate;
class BorvBaseWindow;
class BorvButton;
class BorvButtonBar;
class BorvCategoryPage;
class BorvCategoryPageBar;
class BorvHintPanel;
class BorvListView;
class BorvLoadingMask;
class BorvMenuButton;
class Destructible;
class ListCutNote;
class QPushButton;
class QStandardItem;
class QStandardItemModel;

// The owner of an Enable or Disable request: its method name.
class WebApiMethodHolder;

class ActRuleListWidget : public QWidget, public BorvHelpIndexable
{
    Q_OBJECT
public:
    // The longest rule name the list reads: what a server stores (64 characters), with room
    // to spare; a longer one from the server is cut there.
    static constexpr int kMaxNameChars = 256;
    static constexpr int kPageSize = 50;
    // Rows a page shows at most: the page asks for kPageSize; a reply holding far more is cut
    // there, and the list says so.
    static constexpr int kMaxRows = 1000;

    explicit ActRuleListWidget(QWidget *parent);
    ~ActRuleListWidget() override;

    void RetranslateUi();
    bool HasData() const;
    // Selects exactly the first row of that name (case-sensitive) and scrolls to it; none when
    // no row carries it.
    void SelectRule(const QString &name);
    void MaskView(bool on);
    void UpdateEmptyStyle();
    void SetBtnBarEnable(bool enable);
    const Json::Value &GetListData() const { return m_listData; }
    QString GetHelpIndex() override;

    // Builds one row from a rule record (appCrvId: the app window's server) and, with a
    // contentWidth above 0, the height of its expanded texts at that width.
    static QStandardItem *NewRuleItem(int appCrvId, const Json::Value &rule, int contentWidth);
    // The ids of the rule's action entries, decimal, joined by ","; empty without an array.
    static QString GetIdList(const Json::Value &rule);
    // The role-257 texts of the selected rows, in selection order, joined by ",".
    QString SelectedIdList() const;

    // For the app, tests and the gallery.
    BorvListView *GetListView() const { return m_listView; }
    QStandardItemModel *GetModel() const { return m_model; }
    BorvCategoryPageBar *GetPageBar() const { return m_pageBar; }
    BorvHintPanel *GetHintPanel() const { return m_hintPanel; }
    ListCutNote *GetCutNote() const { return m_cutNote; }
    BorvCategoryPage *GetPage() const { return m_page; }
    // Whether the empty list's hint stands in the list's place.
    bool IsHintShown() const;
    BorvButton *GetAddBtn() const { return m_addBtn; }
    BorvButton *GetDeleteBtn() const { return m_deleteBtn; }
    BorvButton *GetEditBtn() const { return m_editBtn; }
    BorvMenuButton *GetMenuBtn() const { return m_menuBtn; }
    QPushButton *GetEnableBtn() const { return m_enableBtn; }
    QPushButton *GetDisableBtn() const { return m_disableBtn; }
    BorvLoadingMask *GetLoadingMask() const { return m_mask; }
    BorvBaseWindow *GetLastEditor() const;
    BorvBaseWindow *GetLastWizard() const;
    // The width of the content column of an expanded row at the view's current width.
    int ContentWidth() const;
    // How much wider the rows' titles must be to show every rule's name and status whole at the
    // view's current width (0 when they all fit).
    int TitleShortfall() const;
    // Fills the rows from a list reply as the list request's handler does (tests and gallery).
    void ApplyListReply(bool ok, const Json::Value &data);

signals:
    void SigUpdateEditorUi(const Json::Value &jsonListData);

public slots:
    void SlotSendListWebApi();
    void SlotRefresh();
    void SlotAdd();
    void SlotDelete();
    void SlotConfirmDelete();
    void SlotEdit();
    void SlotEnable();
    void SlotDisable();
    void SlotSelected();
    void SlotUpdateBtnStatus();
    void SlotToggleExpList(QModelIndex Index);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void SendEnableWebApi(bool enable);
    void ShowFailure(const Json::Value &reply);
    void ListCallback(bool ok, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void DeleteCallback(bool ok, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);
    void EnableCallback(bool ok, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);

    bool m_shown = false;
    int m_count = 0;
    BorvCategoryPage *m_page = nullptr;
    BorvButtonBar *m_buttonBar = nullptr;
    BorvButton *m_addBtn = nullptr;
    BorvButton *m_deleteBtn = nullptr;
    BorvButton *m_editBtn = nullptr;
    BorvMenuButton *m_menuBtn = nullptr;
    QPushButton *m_enableBtn = nullptr;
    QPushButton *m_disableBtn = nullptr;
    BorvListView *m_listView = nullptr;
    ActRuleListDelegate *m_delegate = nullptr;
    QStandardItemModel *m_model = nullptr;
    BorvHintPanel *m_hintPanel = nullptr;
    BorvCategoryPageBar *m_pageBar = nullptr;
    // Says when the last load was cut or refused; what the parse noted of the reply being read.
    ListCutNote *m_cutNote = nullptr;
    ListReplyCut m_loadCut;
    BorvLoadingMask *m_mask = nullptr;
    QPointer<BorvBaseWindow> m_wizard;
    QPointer<BorvBaseWindow> m_editor;
    Json::Value m_listData;
};
