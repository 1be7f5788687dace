#pragma once
// The "History" tab of the action-rule app: what the server's rules did, page by page (50 a
// page): when, which rule, its type and the result of the action, with an icon for the entry's
// level. The whole history can be cleared after a question (administrators only) and downloaded
// as the server's HTML file through the download manager. Without entries a hint links back to
// the rule list (SigShowListTab). A failed Clear shows the server's error text and reloads.
// GUI thread only.

#include <QWidget>

#include <json/json.h>

#include "webapi/WebSocketUtils.h"
#include "widget/mixin/BorvHelpIndexable.h"

class BorvButton;
class BorvButtonBar;
class BorvCategoryPage;
class BorvCategoryPageBar;
class BorvHintPanel;
class BorvLoadingMask;
class BorvTable;
class Destructible;
class DownloadInfo;
class QStandardItemModel;

class ActRuleHistWidget : public QWidget, public BorvHelpIndexable
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 50;
    static constexpr int kColumnCount = 5;

    ActRuleHistWidget();
    ~ActRuleHistWidget() override;

    void RetranslateUi();
    QString GetHelpIndex() override;

    // "Finished", "Start", "Interrupted", "Failed", "Ignored", "Continue" (any other: "Finished").
    static QString GetActResultText(int result);
    // The skin path of a level's icon: 2 warning, 3 error, any other information.
    static QString GetLevelIconPath(int level);
    // The download of the history: file type 10, "wdxActHistory.html", total x 1024 / 5 bytes,
    // {"lang": lang}, from server crvId.
    static DownloadInfo MakeDownloadInfo(int total, const QString &lang, int crvId);
    // Fills the table from a list reply as the request's handler does (tests and gallery).
    void ApplyListReply(bool ok, const Json::Value &data);

    int GetEntryCount() const { return m_count; }
    QStandardItemModel *GetModel() const { return m_model; }
    BorvTable *GetTable() const { return m_table; }
    BorvButton *GetClearBtn() const { return m_clearBtn; }
    BorvButton *GetDownloadBtn() const { return m_downloadBtn; }
    BorvHintPanel *GetHintPanel() const { return m_hintPanel; }
    BorvCategoryPageBar *GetPageBar() const { return m_pageBar; }
    BorvCategoryPage *GetPage() const { return m_page; }
    // Whether the empty history's hint stands in the table's place.
    bool IsHintShown() const;
    BorvLoadingMask *GetLoadingMask() const { return m_mask; }

signals:
    void SigShowListTab();

public slots:
    void SlotClear();
    void SlotConfirmClear();
    void SlotDownload();
    void SlotConfirmDownload();
    void SlotRefresh();
    void SlotUpdateBtnStatus();
    // The server logs every run of a rule and pushes the log: the shown page is listed again
    // (once more after the listing in flight, if any); a hidden history lists at its next show.
    void SlotWebSocketUpdate(WEBSOCKET_MSG_CMD command, const Json::Value &data);

protected:
    void showEvent(QShowEvent *event) override;

private:
    // A page listed for a push comes without the mask (the user did not ask for it).
    void ListWebApi(bool masked = true);
    void ListCallback(bool ok, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void ClearCallback(bool ok, const Json::Value &data, const Json::Value &params,
                       QSharedPointer<Destructible> owner);
    void MaskView(bool on);
    void UpdateEmptyStyle();
    void SetColumnWidth();

    int m_count = 0;
    bool m_shown = false;
    // A listing is in flight; a push came meanwhile; a push came while hidden.
    bool m_listing = false;
    bool m_listAgain = false;
    bool m_stale = false;
    BorvCategoryPage *m_page = nullptr;
    BorvButtonBar *m_buttonBar = nullptr;
    BorvButton *m_clearBtn = nullptr;
    BorvButton *m_downloadBtn = nullptr;
    QStandardItemModel *m_model = nullptr;
    BorvTable *m_table = nullptr;
    BorvHintPanel *m_hintPanel = nullptr;
    BorvCategoryPageBar *m_pageBar = nullptr;
    BorvLoadingMask *m_mask = nullptr;
};
