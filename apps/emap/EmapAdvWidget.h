#pragma once
// The e-map app's settings tab: the two e-map settings of the window's server, how a sub-map
// opens (a new window or the same one) and whether maps keep their image's aspect ratio.
//
// Contract: the settings are asked for when the tab is first shown (BorvGlobalInfo's
// "GetSetting", whose answer comes even when it failed: the store then holds "New window" and
// off), masking the window until they are in; they are then the clean state. Save sends
// "BORV.Vantory.Emap" "SetSetting" v1 only when something changed (else "No settings were
// changed."); a success updates the store and becomes the clean state ("Setting applied."), a
// failure keeps the edits and shows the server's reason (the text of its code, else the words
// the reply names, else the general failure). Close asks the app window's close check, which asks
// first while the tab holds a change. GUI thread only.

#include <QMetaObject>
#include <QWidget>

#include <json/json.h>

#include "widget/mixin/BorvRevertable.h"

class BorvBottomBar;
class BorvCheckBox;
class BorvComboBox;
class BorvElideLabel;
class BorvFieldSet;
class BorvWrapLabel;
class Destructible;

class EmapAdvWidget : public QWidget, public BorvRevertable
{
    Q_OBJECT
public:
    explicit EmapAdvWidget(QWidget *parent);
    ~EmapAdvWidget() override;

    void Reset() override {}
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;
    void RetranslateUi();
    void ConfirmCloseApp() {}

    // The parts, for the tests and the gallery.
    BorvComboBox *GetOpenTypeBox() const { return m_openType; }
    BorvCheckBox *GetFixedRatioBox() const { return m_fixedRatio; }
    BorvBottomBar *GetBottomBar() const { return m_bottomBar; }
    bool IsLoaded() const { return m_loaded; }

    void SaveBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);

signals:
    void SigMaskAll(bool showLoading);
    void SigUnmaskAll();

public slots:
    void SlotSave();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitUI();
    void InitData();

    BorvFieldSet *m_windowSet = nullptr;
    BorvWrapLabel *m_openHint = nullptr;
    BorvElideLabel *m_openLabel = nullptr;
    BorvComboBox *m_openType = nullptr;
    BorvFieldSet *m_displaySet = nullptr;
    BorvCheckBox *m_fixedRatio = nullptr;
    BorvBottomBar *m_bottomBar = nullptr;
    QMetaObject::Connection m_settingWait;
    bool m_asked = false;
    bool m_loaded = false;
};
