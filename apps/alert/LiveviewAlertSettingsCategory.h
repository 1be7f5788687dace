#pragma once
// The column of categories on the left of the per-device alert settings: "Enabled" (devices with
// an alert switched on), "All Alerts" and, under the caption "Alert Type", one entry per device
// type (IP Camera, I/O module, Transactions, Neuravue), each with the number of devices it holds.
//
// Contract:
// - The bar never switches by itself: a press (or double click) on an entry other than the
//   checked one emits SigCategSelected and is swallowed; the settings page decides (perhaps
//   after asking) and checks the entry through SetCategType.
// - UpdateBtnVisible hides the device types the server lacks: I/O modules without add-on 16,
//   transactions without add-on 7, analytics tasks unless the bar's server is an analytics
//   model; cameras always show.
// - With a base window around it the bar draws the selection and hover bars beside its entries;
//   without one it logs that once and draws none.
// GUI thread only.

#include <QList>
#include <QPointer>
#include <QWidget>

#include "apps/alert/AlertDeviceType.h"

class BorvCategoryHighlighter;
class BorvTabSplit;
class CategoryButton;
class QVBoxLayout;

class LiveviewAlertSettingsCategory : public QWidget
{
    Q_OBJECT
public:
    // The device types of the type entries, ascending.
    static const QList<int> &DeviceTypes();

    explicit LiveviewAlertSettingsCategory(QWidget *parent = nullptr);

    void SetCategType(int type);
    int GetCurCategType() const;
    int GetCurCategCount() const;
    void ClearCount();
    void IncrementTypeCount(int type);
    void SetEnabledCount(int count);
    bool IsTypeBtnVisible(int type) const;
    void UpdateBtnVisible();
    void RetranslateUi();

    // Inspection (tests, gallery).
    CategoryButton *GetButton(int type) const;
    const QList<CategoryButton *> &GetAllButtons() const { return m_allButtons; }
    BorvCategoryHighlighter *GetSelectedHighlighter() const;
    BorvCategoryHighlighter *GetHoverHighlighter() const;

signals:
    void SigCategSelected(VTRY_DEVICE_TYPE CategType);

public slots:
    void SlotCategClicked(QWidget *pWidget);
    void SlotIgnoreEvent();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void InitUi();
    void InitHighlighter();
    void InitSignal();
    CategoryButton *TypeButton(int type) const;

    QVBoxLayout *m_layout = nullptr;
    CategoryButton *m_enabledBtn = nullptr;
    CategoryButton *m_allBtn = nullptr;
    BorvTabSplit *m_caption = nullptr;
    QList<CategoryButton *> m_typeButtons;
    QList<CategoryButton *> m_allButtons;
    QPointer<BorvCategoryHighlighter> m_selectedHighlighter;
    QPointer<BorvCategoryHighlighter> m_hoverHighlighter;
};
