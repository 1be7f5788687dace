#pragma once
// A shared module of the client that no program links (the audio device's, the camera rule
// engine's), loaded when first needed so that start-up maps none of its libraries. The module is
// looked for beside the file (program or library) that holds `anchor`, else by its name through
// the program's run path (the installed client's private folder, the build tree's library
// folder). A loaded module stays loaded for the life of the process: its code may run until exit.
// Any thread; the dynamic loader serialises the loads.

#include <QString>

class PrivateModule
{
public:
    enum STATUS
    {
        LOADED,
        NOT_LOADED,  // the loader could not map the module (error: its message)
        NO_SYMBOL,   // the module has no such entry point (error: the module's path)
    };

    struct Entry
    {
        STATUS status = NOT_LOADED;
        void *symbol = nullptr;
        QString path;   // the file the loader mapped, once loaded
        QString error;  // why not, otherwise
    };

    PrivateModule() = delete;

    // The address of `symbol` in the module `name` ("libvantory_<...>.so"). With `global` the
    // module's symbols are seen by the modules loaded after it (which take theirs from it).
    static Entry Resolve(const char *name, const char *symbol, const void *anchor, bool global = false);
};
