#pragma once
// One step of a BorvWizard: a titled page whose content the subclass supplies. The page names
// its successor (NextId, -1 on the last page; it must give the same answer each time it is asked
// on the same state), is filled each time it becomes current (InitializePage), cleaned when the
// user goes back from it (CleanupPage), and checked before the wizard moves on or finishes
// (ValidatePage). Choices shared with other pages go to the wizard's field table through
// SigFieldChanged and are read back with Field. A page that starts an asynchronous check
// returns VALIDATE_PENDING, masks the wizard (MaskWithStatus) and calls the wizard's GoNext when
// the check passes; AbortPendingCheck tells it that the wizard was closed meanwhile, so that a
// late answer must not move a wizard that starts over. The wizard takes the page's fields as they
// stand when the page is first entered as its unchanged state (CommitEntry) and asks HoldsChange
// before Cancel or Close throws the input away. GUI thread only.

#include <QVariant>
#include <QWidget>

#include "widget/mask/MaskWithStatusSupport.h"

class BorvHintPanel;
class BorvWizard;
class QLabel;
class QVBoxLayout;

enum WIZARD_VALIDATE_RESULT : int
{
    VALIDATE_PASS = 0,
    VALIDATE_INVALID = 1,
    VALIDATE_ERROR_SHOWN = 2,
    VALIDATE_STAY = 3,
    VALIDATE_PENDING = 4,
};

class BorvWizardPage : public QWidget, public MaskWithStatusSupport
{
    Q_OBJECT
public:
    explicit BorvWizardPage(QWidget *parent = nullptr);

    virtual int NextId() = 0;
    virtual void InitializePage() {}
    virtual void CleanupPage() {}
    virtual WIZARD_VALIDATE_RESULT ValidatePage() { return VALIDATE_PASS; }
    // Called when the wizard closes; a page with a check running drops its answer.
    virtual void AbortPendingCheck() {}
    // The base visits every change-tracking field of the page (BorvRevertable): CommitEntry
    // takes their values as the unchanged ones, HoldsChange says whether one differs since. A
    // page whose input lives elsewhere (a model, the field table) overrides both.
    virtual void CommitEntry();
    virtual bool HoldsChange();
    void MaskWithStatus(WIDGET_STATUS_ID id) override;
    void UnmaskWithClear() override;

    void SetPageTitle(const QString &title);
    QString GetPageTitle() const { return m_title; }
    QLabel *GetTitleLabel() const { return m_titleLabel; }
    void SetPageContent(QWidget *content);
    QVariant Field(const QString &name) const;
    void ShowEmptyStyle(bool show, const QString &text = QString());
    BorvHintPanel *GetHintPanel() const { return m_hint; }
    BorvWizard *GetWizard() const { return m_pWizard; }
    void SetWizard(BorvWizard *wizard);

signals:
    void SigFieldChanged(QString strField, QVariant Value);
    void SigShowStatus(WIDGET_STATUS_ID Id);
    void SigClearStatus();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QVBoxLayout *m_layout = nullptr;
    QLabel *m_titleLabel = nullptr;
    QString m_title;
    BorvWizard *m_pWizard = nullptr;
    BorvHintPanel *m_hint = nullptr;
};
