#pragma once
// The on-screen time text format menu of the general optimization page (editor 167), a selection
// menu (CamSelectionMenu) on the page's format button: "All Modes" above a separator and the four
// format entries date (1), time (2), date and time (3) and text (4). An entry counts as offered
// while it is enabled: hiding an entry also disables it, and every rule below ignores hidden ones.
//
// The trigger shows "All Modes" while every offered entry is checked, else the full texts of the
// checked offered entries joined by "," (Date,Text); unchecking the last chosen entry checks
// everything again, so the menu never stays with nothing chosen. Export is the sum of the types of
// the checked offered entries; the camera value is a bit set (1 date, 2 time, 4 text), which the
// combined entry covers with bits 1 and 2. Import of value v checks text by bit 4, date and time
// by bit 1 or 2, time by bit 2 and date by bit 1; v = 0 leaves only the default type checked.
// Import and Export agree while the offered entries do not overlap in bits (date, time and text;
// or date and time with text).
//
// A new menu has every entry checked and shows "All Modes". GUI thread only.

#include "apps/camera/editor/CamSelectionMenu.h"
#include "apps/camera/editor/optimization/OsdFormatMenuIf.h"
#include "widget/button/BorvTriggerButton.h"

class OsdFormatChkBtn;

class OsdFormatMenu : public CamSelectionMenu, public OsdFormatMenuIf
{
    Q_OBJECT
    Q_INTERFACES(OsdFormatMenuIf)
public:
    explicit OsdFormatMenu(BorvTriggerButton *trigger);

    BorvTriggerButton *GetTriggerButton() const override { return CamSelectionMenu::GetTriggerButton(); }

    void ShowType(OSD_FORMAT_TYPE type) override;
    void HideType(OSD_FORMAT_TYPE type);
    void HideAllType() override;
    // In list order: the entries of the type checked, every other unchecked.
    void ResetTypes(OSD_FORMAT_TYPE type) override;
    void SelectType(OSD_FORMAT_TYPE type);
    void UnselectType(OSD_FORMAT_TYPE type);
    // Every entry checked, offered or not.
    void SetAllTypes();
    // Every offered entry checked (also when none is offered).
    bool IsAllType() const { return IsAllCounted(); }
    int Export() const;
    void Import(int value, OSD_FORMAT_TYPE defaultType) override;

    QList<OsdFormatChkBtn *> GetTypes() const { return m_types; }
    OsdFormatChkBtn *GetType(OSD_FORMAT_TYPE type) const;
    BorvAction *GetAllAction() const { return m_all; }

signals:
    void SigSelectionChange();

public slots:
    void SlotAllTypeClicked();

protected:
    bool IsCounted(const BorvAction *entry) const override;
    bool IsListed(const BorvAction *entry) const override;
    bool FixedSummary(QString &text) const override;
    QString NoneText() const override;
    QString AllText() const override;
    void OnEmptySummary() override;
    void EmitSelectionSignal() override { emit SigSelectionChange(); }
    QList<BorvAction *> FixedActions() const override { return {m_all}; }

private:
    void InitMenu();
    void AddType(OSD_FORMAT_TYPE type, StrTable::StringID id);
    void SetTypeChecked(OSD_FORMAT_TYPE type, bool checked);
    void SetTypeHidden(OSD_FORMAT_TYPE type, bool hidden);

    BorvAction *m_all = nullptr;
    QList<OsdFormatChkBtn *> m_types;
};
