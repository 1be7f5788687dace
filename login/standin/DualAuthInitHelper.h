#pragma once
// Stand-in: the dual-authentication request helper that each login UI host owns. Replaced by
// the dual-authentication layer's helper (login/dualauth/), which sends the chosen profile to the
// server. GUI thread only.

#include <QObject>

class DualAuthInitHelper : public QObject
{
    Q_OBJECT
public:
    explicit DualAuthInitHelper(QObject *parent) : QObject(parent) {}
};
