#pragma once
// The client management app's "Advanced" tab: whether the server refuses every Glancer and every
// Pocketlens connection ("BORV.Vantory.Info" "LoadRestrictConnection" / "SetRestrictConnection",
// members "restrictGlancer" and "restrictPocketlens"; a missing member or one of another type
// reads as false).
//
// Loads once, on its first show, masked; a failed load says so and leaves both boxes clear (they
// may still be saved). Save without a change says so; turning Pocketlens blocking on asks first
// (its cameras are disabled), and No keeps the change unsaved. A failed save keeps the change
// dirty and says so. GUI thread only.

#include <QSharedPointer>
#include <QWidget>

#include <json/value.h>

#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvRevertableGroup.h"

class BorvBottomBar;
class BorvCheckBox;
class BorvFieldSet;
class Destructible;

class ClientAdvWidget : public QWidget, public BorvRevertableGroup, public BorvHelpIndexable
{
    Q_OBJECT
public:
    explicit ClientAdvWidget(int serverId, QWidget *parent);
    ~ClientAdvWidget() override;

    void Load();
    void Save();
    QString GetHelpIndex() override;
    bool IsDefault() override { return true; }

    BorvCheckBox *GetGlancerBox() const { return m_glancer; }
    BorvCheckBox *GetPocketlensBox() const { return m_pocketlens; }
    BorvBottomBar *GetBottomBar() const { return m_bottomBar; }
    bool IsLoading() const { return m_loadReqId != 0; }

signals:
    void SigMask(bool blShowLoading);
    void SigUnmask();
    void SigClose();

public slots:
    void SlotCheckSave();
    void SlotSave();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void LoadBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible>);
    void SaveBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible>);

    int m_serverId = 0;
    bool m_shown = false;
    int m_loadReqId = 0;
    BorvBottomBar *m_bottomBar = nullptr;
    BorvFieldSet *m_fieldSet = nullptr;
    BorvCheckBox *m_glancer = nullptr;
    BorvCheckBox *m_pocketlens = nullptr;
};
