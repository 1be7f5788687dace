#pragma once
// A chip for a key with several values: "key:v1, v2, v3". Eliding drops the last shown value
// for "...", down to "key:..."; values added after eliding are only counted in the tooltip,
// which lists every value one a line. A root chip of a condition bar can be closed only while
// it is the bar's only chip. GUI thread only.

#include "widget/filter/BorvConditionButton.h"

class BorvConditionBar;

class BorvKeyMultiConditionButton : public BorvConditionButton
{
    Q_OBJECT
    Q_PROPERTY(bool CloseBtnStyle READ IsCloseBtnStyle WRITE SetCloseBtnStyle)
public:
    explicit BorvKeyMultiConditionButton(QWidget *parent = nullptr);

    void SetConditionKey(QString key);
    QString GetConditionKey() const { return m_conditionKey; }
    void AddConditionValue(QString value);
    bool IsValueEmpty() const { return m_values.isEmpty(); }
    QStringList GetValueList() const override { return m_values; }
    virtual QString GetButtonText() const;
    virtual QString GetUnelidedText() const;
    QString GetToolTipString() const override;
    void Elide() override;
    bool IsElidable() const override;
    void SetCloseBtnStyle(bool style);
    bool IsCloseBtnStyle() const { return m_closeBtnStyle; }
    BorvConditionBar *GetConditionBar() const;

public slots:
    void SlotUpdateButtonText();
    void SlotUpdateCloseBtnVisible() override;

private:
    QString m_conditionKey;
    QStringList m_values;
    int m_shownCount = 0;
    bool m_closeBtnStyle = false;
};
