#pragma once
// The filter pop-up of the batch edit's camera page, opened by its filter button: a vendor and
// model condition (the lists built once from the cameras of all servers, leaving out the gold
// camera and devices of type 16 and 32) and a keyword condition, each with its check box. "OK"
// applies the controls (SigFilterParamChanged); any other close (Cancel, a click outside, the
// button again) puts the last applied conditions back. SetFilterParams makes given conditions
// the applied ones without a signal. The applied conditions are the state saver's current
// state. GUI thread only.

#include <QHash>
#include <QStringList>

#include "player/camera/CamBatchFilterParams.h"
#include "widget/menu/BorvFloatMenu.h"
#include "widget/mixin/BorvStateSaver.h"

class BorvBlueButton;
class BorvButton;
class BorvCheckBox;
class BorvComboBox;
class BorvLineEdit;
class BorvWidgetShadow;
class QWidget;

class CamBatchEditFilter : public BorvFloatMenu, public BorvStateSaver
{
    Q_OBJECT
public:
    CamBatchEditFilter(QWidget *parent, const int &camId);

    CamBatchFilterParams GetFilterParams() const;
    void SetFilterParams(const CamBatchFilterParams &params);

    void AdjustPos() override;
    bool IsUnderMouse(const QPoint &point) override;
    void SaveState(QHash<QString, QVariant> &state) override;

    BorvCheckBox *GetModelCheckBox() const { return m_modelCheck; }
    BorvComboBox *GetVendorCombo() const { return m_vendorCombo; }
    BorvComboBox *GetModelCombo() const { return m_modelCombo; }
    BorvCheckBox *GetKeywordCheckBox() const { return m_keywordCheck; }
    BorvLineEdit *GetKeywordEdit() const { return m_keywordEdit; }
    BorvBlueButton *GetOkButton() const { return m_okButton; }
    BorvButton *GetCancelButton() const { return m_cancelButton; }
    QWidget *GetModelContainer() const { return m_modelContainer; }
    QWidget *GetKeywordContainer() const { return m_keywordContainer; }

signals:
    void SigFilterParamChanged(const CamBatchFilterParams &Params);

public slots:
    void SlotUpdateFilterParams();
    void SlotLoadModel();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void InitUi();
    QWidget *InitModelFilter();
    QWidget *InitKeywordFilter();
    void InitButtons(class QVBoxLayout *layout);
    void InitShadow();
    void RefreshVendorModel();
    void LoadVendorModel();
    void RevertFilters();

    int m_camId;
    bool m_applied = false;
    const QHash<QString, QVariant> *m_stateOverride = nullptr;
    QHash<QString, QStringList> m_vendorModels;
    BorvCheckBox *m_modelCheck = nullptr;
    QWidget *m_modelContainer = nullptr;
    BorvComboBox *m_vendorCombo = nullptr;
    BorvComboBox *m_modelCombo = nullptr;
    BorvCheckBox *m_keywordCheck = nullptr;
    QWidget *m_keywordContainer = nullptr;
    BorvLineEdit *m_keywordEdit = nullptr;
    BorvBlueButton *m_okButton = nullptr;
    BorvButton *m_cancelButton = nullptr;
    BorvWidgetShadow *m_shadow = nullptr;
};
