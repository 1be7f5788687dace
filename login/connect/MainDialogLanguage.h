#pragma once
// Stand-in: the user-interface language code now in force in the main dialog ("enu", "chs",
// ...: its language's getCurrentLanguage()), which the connection search reads to pick the
// relay service's front end.
//
// Replaced when the application shell's main dialog exists: it sits above this layer and
// installs its language getter here at start-up. Until then (and in tests that install
// nothing) the code is "enu".

#include <QString>

#include <functional>

class MainDialogLanguage
{
public:
    static QString Get();
    // An empty function goes back to "enu". Installed on the GUI thread at start-up.
    static void Install(std::function<QString()> getter);
};
