#pragma once
// The "Advanced" tab of the users app: the server's one users setting, how a user's privileges
// combine with those of the user's groups ("privUnionType": 0 any user or group privilege, 1
// group privileges only), as two radio buttons. It loads ("GetAdvSettings") only when first
// shown, masks the app window while a load or save runs, and saves ("SetAdvSettings") only a
// changed choice. A failed load keeps the first button as the saved state; a failed save keeps
// the change unsaved. GUI thread only.

#include <QSharedPointer>
#include <QWidget>

#include <json/json.h>

#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvRevertableGroup.h"

class BorvBottomBar;
class BorvElideLabel;
class BorvFieldSet;
class BorvRadioButton;
class Destructible;

class UserAdvancedWidget : public QWidget, public BorvRevertableGroup, public BorvHelpIndexable
{
    Q_OBJECT
public:
    static constexpr const char *kApi = "BORV.Vantory.UserPrivilege";

    explicit UserAdvancedWidget(QWidget *parent);
    ~UserAdvancedWidget() override;

    void Load();
    void Save();
    QString GetHelpIndex() override;
    void RetranslateUi();
    // The reply's choice: 0 or 1, 0 when the member is absent or not an integer, -1 for any
    // other value (the buttons stay as they are).
    static int ReadUnionType(const Json::Value &reply);
    // The setting the buttons show: 1 when the second is checked, else 0.
    int UnionType() const;

    BorvRadioButton *GetButton(int index) const { return index == 0 ? m_anyPrivilege : m_groupOnly; }
    BorvBottomBar *GetBottomBar() const { return m_bottomBar; }
    BorvElideLabel *GetDescription() const { return m_description; }
    bool IsLoading() const { return m_loadReqId != 0; }

signals:
    void SigMask(bool blShowLoading);
    void SigUnmask();

public slots:
    void SlotCheckSave();

    // Reply handlers (through guarded callback adapters).
    void LoadCallback(bool ok, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void SaveCallback(bool ok, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void ShowFailure();

    BorvFieldSet *m_fieldSet = nullptr;
    BorvElideLabel *m_description = nullptr;
    BorvRadioButton *m_anyPrivilege = nullptr;
    BorvRadioButton *m_groupOnly = nullptr;
    BorvBottomBar *m_bottomBar = nullptr;
    int m_loadReqId = 0;
    bool m_shown = false;
};
