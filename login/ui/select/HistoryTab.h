#pragma once
// The History tab of the server selection: one row per remembered login (newest first; HTTPS
// logins only while HTTPS is allowed), with the whole history entry as the row's payload. The
// Delete menu removes the selected rows, all rows, or the rows the keyword shows, each after a
// Yes/No question that the container asks (SigShowDeleteBox names the slot to run on Yes);
// every deletion reaches the stored history at once. GUI thread only.

#include <QString>

#include "core/JsonMetaType.h"
#include "login/ui/select/ServerSelectionTab.h"

class BorvMenuButton;
class QPushButton;

class HistoryTab : public ServerSelectionTab
{
    Q_OBJECT
public:
    explicit HistoryTab(QWidget *parent);

    BorvMenuButton *GetDeleteMenuButton() const { return m_deleteMenu; }
    QPushButton *GetDeleteSelectedButton() const { return m_deleteSelected; }
    QPushButton *GetDeleteAllButton() const { return m_deleteAll; }
    QPushButton *GetDeleteFilteredButton() const { return m_deleteFiltered; }

    // The record of a payload (an empty value when the variant holds none).
    static Json::Value RecordOf(const QVariant &payload);

signals:
    void SigShowDeleteBox(QString strMsg, QObject *pTarget, QString strSlot);

public slots:
    void SlotLoadHistoryModel();
    void SlotShowConfirmMsgBox(int Type);
    void SlotUpdateDeleteBtnStatus();
    void SlotDeleteSelectedHistory();
    void SlotDeleteAllHistory();
    void SlotDeleteFilteredHistory();
    void SetKeyword(const QString &keyword) override;
    void EmitSelection() override;
    void CheckUiStatus();

protected:
    void InitButtonBar() override;
    void InitTableWidget() override;
    void CheckShowEmptyStyle() override;

private:
    QString m_keyword;
    BorvMenuButton *m_deleteMenu = nullptr;
    QPushButton *m_deleteSelected = nullptr;
    QPushButton *m_deleteAll = nullptr;
    QPushButton *m_deleteFiltered = nullptr;
};
