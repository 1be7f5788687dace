#pragma once
// The advanced page of a managed server's settings: the failover servers that protect a
// recording server ("failoverServer": "-2" for all, else the chosen ids joined by ","; the panel
// hidden while the failover add-on is off, its value still exported) and the two pairing options
// ("cms_locked", "cms_masked"). GUI thread only.

#include <QWidget>

#include <json/json.h>

#include "widget/mixin/BorvRevertableGroup.h"

class BorvCheckBox;
class BorvFieldSet;
class FailoverServerMultiSelectField;

class CMSPageAdv : public QWidget, public BorvRevertableGroup
{
    Q_OBJECT
public:
    explicit CMSPageAdv(QWidget *parent);

    void Import(const Json::Value &data);
    void Export(Json::Value &out) const;
    bool IsFailoverServListDirty();

    FailoverServerMultiSelectField *GetFailoverField() const { return m_failover; }
    BorvCheckBox *GetLockBox() const { return m_lock; }
    BorvCheckBox *GetMaskBox() const { return m_mask; }
    BorvFieldSet *GetFailoverPanel() const { return m_failoverSet; }

private:
    BorvFieldSet *m_failoverSet = nullptr;
    BorvFieldSet *m_pairingSet = nullptr;
    FailoverServerMultiSelectField *m_failover = nullptr;
    BorvCheckBox *m_lock = nullptr;
    BorvCheckBox *m_mask = nullptr;
};
