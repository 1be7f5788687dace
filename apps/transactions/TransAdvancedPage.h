#pragma once
// The Transactions window's Advanced tab: how the transaction player shows a transaction's text,
// all at once or in step with its recording ("BORV.Vantory.Transactions.Transaction"
// "GetAdvancedConf" / "SetAdvancedConf", "displayMode" 1 or 2, on the window's server). The
// transaction records carry the mode, so a successful save emits SigSave and the window reloads its
// history (what the player plays next comes with the saved mode).
//
// Contract: the setting is loaded once, at the first showing; a mode other than 2 (0, absent, of
// another type) reads as at once. A load that fails says the server's words and leaves the
// at-once choice committed. Save sends nothing for an unchanged choice; a refused save says the
// server's words and keeps the choice dirty. A load still outstanding when the page goes is
// aborted. The page masks its window itself (SigMask / SigUnmask). GUI thread only.

#include <QSharedPointer>
#include <QWidget>

#include <json/json.h>

#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvRevertable.h"

class BorvBottomBar;
class BorvFieldSet;
class BorvRadioButton;
class Destructible;

class TransAdvancedPage : public QWidget, public BorvRevertable, public BorvHelpIndexable
{
    Q_OBJECT
public:
    static constexpr int kAtOnce = 1;
    static constexpr int kInSync = 2;

    explicit TransAdvancedPage(QWidget *parent);
    ~TransAdvancedPage() override;

    void RetranslateUi();
    QString GetHelpIndex() override;

    void Reset() override {}
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;

    void Load();
    void Save();
    // The mode the choices stand for.
    int GetDisplayMode() const;

    void LoadBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    void SaveBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);

    // Inspection (tests, gallery).
    BorvRadioButton *GetAtOnceChoice() const { return m_atOnce; }
    BorvRadioButton *GetInSyncChoice() const { return m_inSync; }
    BorvBottomBar *GetBottomBar() const { return m_bottomBar; }
    bool IsLoadPending() const { return m_loadReqId > 0; }

signals:
    void SigMask(bool blShowLoading);
    void SigUnmask();
    void SigSave();

public slots:
    void SlotCheckSave();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitUi();

    BorvFieldSet *m_panel = nullptr;
    BorvRadioButton *m_atOnce = nullptr;
    BorvRadioButton *m_inSync = nullptr;
    BorvBottomBar *m_bottomBar = nullptr;
    int m_loadReqId = -1;
    bool m_shown = false;
};
