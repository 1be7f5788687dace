#pragma once
// A time field of 15-minute steps ("00:00" ... "23:45") paired with another as the start and the
// end of a time range. The end field lists only the times after the start field's time, plus
// "24:00" (86400 s) as the end of the day, and follows every change of the start field;
// optionally it shows "24:00" as "23:59". The partner is not owned. GUI thread only.

#include "widget/datetime/BorvTimeField.h"

enum PAIR_TYPE : int
{
    PAIR_TYPE_NONE = -1,
    PAIR_TYPE_FROM = 0,
    PAIR_TYPE_TO = 1,
};

class BorvPairTimeField : public BorvTimeField
{
    Q_OBJECT
public:
    explicit BorvPairTimeField(QWidget *parent = nullptr);

    static void PairTimeField(BorvPairTimeField *from, BorvPairTimeField *to);
    void SetPairType(PAIR_TYPE type, BorvPairTimeField *partner);
    void UpdateSelectableTimeList();
    // Call before pairing.
    void EnableMidnightReplace();

public slots:
    void SlotPairUpdate();
    void SlotReplaceMidnight();

private:
    void InitMembers();

    PAIR_TYPE m_pairType = PAIR_TYPE_NONE;
    BorvPairTimeField *m_partner = nullptr;
    bool m_midnightReplace = false;
};
