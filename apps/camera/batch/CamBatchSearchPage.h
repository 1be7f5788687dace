#pragma once
// The batch add wizard's search page (page 4): runs the LAN search in its batch search table,
// filters the rows by text and by duplicate device, verifies the selected camera (CamVerifyWindow)
// or the listed ones (CamBatchVerifyWizard) and merges their results into the table. Next needs
// checked cameras that are all verified and named without a clash; then the complete setup goes
// on to page 5 with the search still running, the quick setup stops the search and finishes.
//
// The search runs on the first entry, on every entry after "filter_params" changed (the rows are
// cleared) and on every press of the wizard's Search button (SetSearchButton); going back aborts
// it. Reads "setup_mode", "filter_params", "cap_info" (the model's default account fills the
// verification forms in the complete setup) and "camServerId"; writes no field. GUI thread only.

#include <QPair>

#include "player/camera/CamSearchData.h"
#include "player/camera/CamVerifyData.h"
#include "widget/window/BorvWizardPage.h"

class BorvButtonBar;
class BorvDevFilterButton;
class BorvFilterTextBar;
class BorvHintPanel;
class BorvMenuButton;
class CamBatchSearchTable;
class QPushButton;
class QStackedLayout;

class CamBatchSearchPage : public BorvWizardPage
{
    Q_OBJECT
public:
    CamBatchSearchPage();

    void SetSearchButton(QPushButton *button);
    QList<CamVerifyData> GetCheckedCams() const;
    int NextId() override;
    void InitializePage() override;
    void CleanupPage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;

    CamBatchSearchTable *GetTable() const { return m_table; }
    BorvHintPanel *GetEmptyHint() const { return m_empty; }
    BorvMenuButton *GetEditMenu() const { return m_editMenu; }
    QPushButton *GetEditItem() const { return m_editItem; }
    QPushButton *GetEditBatchItem() const { return m_editBatchItem; }
    BorvFilterTextBar *GetFilterBar() const { return m_filter; }
    bool IsRefreshed() const { return m_refreshed; }
    bool IsHintShown() const;
    // User name and password of the chosen model in the complete setup, else empty.
    QPair<QString, QString> GetAutoFillUserPassword() const;
    int GetAddServerId() const;

signals:
    void SigPageEnter();

public slots:
    void SlotSearch();
    void SlotSearchStopped();
    void SlotUpdateStackLayout();
    void SlotUpdateEditMenuEnable();
    void SlotEditSingle();
    void SlotEditBatch();
    void SlotCamVerified(QList<CamVerifyData> VerifyDataList);

private:
    void InitUi();
    QWidget *MsgParent();

    bool m_refreshed = false;
    QPushButton *m_searchBtn = nullptr;
    QWidget *m_content = nullptr;
    BorvButtonBar *m_bar = nullptr;
    BorvMenuButton *m_editMenu = nullptr;
    QPushButton *m_editItem = nullptr;
    QPushButton *m_editBatchItem = nullptr;
    BorvFilterTextBar *m_filter = nullptr;
    BorvDevFilterButton *m_devFilter = nullptr;
    QWidget *m_searchContent = nullptr;
    QStackedLayout *m_stack = nullptr;
    CamBatchSearchTable *m_table = nullptr;
    BorvHintPanel *m_empty = nullptr;
};
