#pragma once
// The editor of one existing POS device: five tabs (Information, Data Definition, Display, Event,
// Advanced) loaded from the device list's row (InitItem), the Data Definition tab present only
// while the chosen connection has raw input (not for the web-API connector), a raw input client
// that the data definition page connects and that leaving that tab disconnects.
//
// Save validates the information, data definition (while its tab is present), display and
// advanced pages, and the event page when it holds a change; the first refusal makes its page's
// tab current, focuses the refused field and names it in the status line. What changed goes in
// one compound request ("stop_when_error" false, "sequential"): the device "Save" (the whole
// device object the pages write, in tab order) when one of its pages is dirty, then
// "SetEventConf" when the event page is. Each sub-result is read on its own: the pages of a call
// that succeeded are committed, those of a failed or missing one stay dirty and the failure is
// shown in the server's words; only when every call succeeded does the window say "Setting
// applied.". Close (bottom bar or header) asks first whenever a tab holds a change. The window
// masks itself while a save or the event page's load is on its way (one count for both) and
// deletes itself when closed.
//
// Only the Information page is built with the window: the four others are built one per turn of
// the event loop once the window is shown, when their tab is first chosen, or at once when asked
// for (their getter, Save, raw input), so the click that opens the editor pays for one page. A
// page built after InitItem loads itself from a copy of the row and takes what the pages built
// before it hold now (the connector, the parsing rule). A page not built yet holds no change.
// GUI thread only.

#include <QList>
#include <QModelIndex>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

#include <json/json.h>

#include "apps/transactions/Wizard/TransWizardInfoPage.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindow.h"

class BorvLazyTabPage;
class BorvScrollArea;
class BorvTabWidget;
class Destructible;
class QStandardItemModel;
class TransInputStreamClient;
class TransWizardAdvancedPage;
class TransWizardDefinitionPage;
class TransWizardEventPage;
class TransWizardGeneralPage;

class TransEditWindow : public BorvWindow
{
    Q_OBJECT
public:
    // The most results of a compound reply that are read.
    static constexpr int kMaxResults = 16;

    // One call's outcome in a compound reply.
    struct SubResult
    {
        bool found = false;
        bool success = false;
        Json::Value reply{Json::objectValue};  // the result element, for its error text
    };
    // The result of the call api/method in the reply's "result" array (the first with these names;
    // not found when the reply holds none, or only past kMaxResults).
    static SubResult FindResult(const Json::Value &data, const char *api, const char *method);

    explicit TransEditWindow(QWidget *parent);
    ~TransEditWindow() override;

    void InitItem(const QModelIndex &index);
    void RetranslateUi() {}

    // The parameters a Save sends now: the compound calls of the pages that hold a change (an
    // empty "compound" when none does).
    Json::Value BuildSaveParams();
    // The device object the pages write, in tab order (the data definition page only while its
    // tab is present).
    Json::Value BuildDeviceObject();

    void SaveBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);

    BorvTabWidget *GetTabs() const { return m_tabs; }
    TransWizardInfoPage *GetInfoPage() const { return m_infoPage; }
    // The later pages, each built now when it was not.
    TransWizardDefinitionPage *GetDefinitionPage() const;
    TransWizardGeneralPage *GetGeneralPage() const;
    TransWizardEventPage *GetEventPage() const;
    TransWizardAdvancedPage *GetAdvancedPage() const;
    // How many of the four later pages are not built yet.
    int GetUnbuiltPageCount() const;
    TransInputStreamClient *GetInputStream() const { return m_inputStream; }
    int GetMaskCount() const { return m_maskCount; }
    bool IsDefinitionTabShown() const;
    // The last message box the window opened, while it is open.
    BorvMsgWidget *GetLastMessage() const { return m_lastMessage.data(); }
    // The text the status line shows; empty once it is cleared.
    QString GetStatusText() const;

public slots:
    void SlotSave();
    void SlotCloseCheckDirty();
    void SlotConnectInput();
    void SlotShowHideDefTab(POS_CONNECTOR Connector);
    void SlotIncreasMaskRef();
    void SlotDecreaseMaskRef();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Whether a page refuses its values, in save order; the first refusal is shown.
    bool RefuseInvalidPage();
    // The refusal shown for field goes from the status line once the field is corrected, on
    // whichever tab the operator then is (a line edit is asked again on each edit; any other
    // field by its next change).
    void WatchRefusal(QWidget *field, const QString &text);
    void EndRefusal(bool clearStatus);
    bool IsDevicePageDirty();
    // The page stand-in of each later tab and what its page is built with.
    void CreateLaterTabs();
    QWidget *BuildDefinitionPage(QWidget *parent);
    QWidget *BuildGeneralPage(QWidget *parent);
    QWidget *BuildEventPage(QWidget *parent);
    QWidget *BuildAdvancedPage(QWidget *parent);
    // Builds the first later page not built yet and schedules the next.
    void SlotBuildNextPage();
    // The copy of the loaded row, invalid before InitItem.
    QModelIndex LoadedRow() const;
    // The least height the built pages need at the window's width.
    void FitHeight();

    BorvScrollArea *m_scroll = nullptr;
    BorvTabWidget *m_tabs = nullptr;
    TransWizardInfoPage *m_infoPage = nullptr;
    TransWizardDefinitionPage *m_definitionPage = nullptr;
    TransWizardGeneralPage *m_generalPage = nullptr;
    TransWizardEventPage *m_eventPage = nullptr;
    TransWizardAdvancedPage *m_advancedPage = nullptr;
    TransInputStreamClient *m_inputStream = nullptr;
    BorvLazyTabPage *m_definitionTab = nullptr;
    BorvLazyTabPage *m_generalTab = nullptr;
    BorvLazyTabPage *m_eventTab = nullptr;
    BorvLazyTabPage *m_advancedTab = nullptr;
    // One row holding every role of the loaded device row: the list may reload or drop its row
    // before a later page is built.
    QStandardItemModel *m_row = nullptr;
    bool m_buildScheduled = false;
    int m_maskCount = 0;
    QPointer<QWidget> m_shownPage;
    QPointer<BorvMsgWidget> m_lastMessage;
    QString m_refusalText;
    QMetaObject::Connection m_refusalWatch;
    // What the save on its way carries, for its reply.
    bool m_sentDevice = false;
    bool m_sentDefinition = false;
    bool m_sentEvents = false;
};
