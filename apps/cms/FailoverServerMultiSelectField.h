#pragma once
// The multi-select field for the failover servers that protect a recording server: one entry
// stands for every server (added first with AddAllServer, a plain mode entry whose meaning the
// field gives itself), then one entry per failover server. Checking the all entry checks and
// greys every server and shows the all text; unchecking it unchecks them all ("None"); otherwise
// the checked names show joined by ",". The caller adds AddAllServer, a separator when there are
// servers, AddServer for each, then Setup; it reads back IsAllServerChecked or
// GetSelectedModesNumStr. GUI thread only.

#include <QList>
#include <QString>

#include "widget/input/BorvMultiSelectField.h"

class FailoverServerMultiSelectField : public BorvMultiSelectField
{
    Q_OBJECT
public:
    explicit FailoverServerMultiSelectField(QWidget *parent = nullptr);

    void AddAllServer(int value, const QString &text);
    void AddServer(int value, const QString &name);
    bool IsAllServerChecked() const;
    // Checks exactly the given values (the all value checks every server).
    void Import(QList<int> values);
    // The text the field shows, before eliding.
    QString GetFieldText() const { return m_fieldText; }

public slots:
    void SlotUpdateMultiSelectText() override;

private:
    int m_allValue = 0;
    QString m_allText;
    bool m_allChecked = false;
    QList<int> m_serverValues;
    QString m_fieldText;
    bool m_updating = false;
};
