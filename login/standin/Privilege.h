#pragma once
// Stand-in for the privilege-profile helpers that the sign-in needs: the name of a profile in
// the UI language. Replaced by the privilege-profiles layer's Privilege utilities.

#include <QString>

class Privilege
{
public:
    // "All-Object Manager" for id 1, "All-Object Spectator" for id 2 (in the UI language),
    // else the stored name.
    static QString GetProfileNameWithCurLang(int id, const QString &storedName);
};
