#pragma once
// The device picker of the home-mode profile: a multi-select field whose stored list may be the
// single value -1, every device of the server (also those added later). A stored -1 checks every
// device entry when it is set and after Revert. What goes back to the server keeps the -1 while
// the stored value was -1 and every device entry is still checked, so that a save of the profile
// does not pin "every device" to today's ids; otherwise it is the checked devices' ids. Hidden
// entries count as checked too. GUI thread only.

#include "widget/input/BorvMultiSelectField.h"

class HomeModeMultiSelectField : public BorvMultiSelectField
{
    Q_OBJECT
public:
    static constexpr int kAllDevices = -1;

    explicit HomeModeMultiSelectField(QWidget *parent);

    void Revert() override;
    void SetMode(const QString &modes) override;
    void SetMode(QList<int> modes) override;
    // Every device entry checked when the stored list is exactly -1.
    void CheckAllMode();
    // The value to save: "-1" for a stored -1 with every device still checked, else the checked
    // devices' ids joined by "," (empty for none).
    QString GetSavedModesStr() const;

private:
    // The last list set was exactly -1 (committing turns the menu's own origin into the ids).
    bool m_storedAll = false;
};
