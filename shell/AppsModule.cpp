/*
 * Finds the apps layer's entry table and caches it, so that later calls return the same pointer.
 * Load tries the cache, then an entry built or linked into the process, then the separate module;
 * Loaded only reads the cache.
 */
#include "shell/AppsModule.h"

#include <dlfcn.h>

#include <QtGlobal>

#include "apps/AppsEntry.h"
#include "core/JournalSender.h"
#include "platform/PrivateModule.h"

namespace AppsModuleFile {

const AppsEntry *g_entry = nullptr;

// Marks the file the module is looked for beside (the program, or the shell's library).
void Anchor() {}

}  // namespace AppsModuleFile

const AppsEntry *AppsModule::Load()
{
    using namespace AppsModuleFile;
    if (g_entry) {
        return g_entry;
    }
#if defined(VANTORY_APPS_BUILTIN)
    g_entry = VantoryAppsEntry();
#else
    using EntryFn = const AppsEntry *(*)();
    // Looked up first, so that a program already holding the layer does not map a second copy of
    // it.
    if (auto linked = reinterpret_cast<EntryFn>(dlsym(RTLD_DEFAULT, kEntryName))) {
        g_entry = linked();
        return g_entry;
    }
    const PrivateModule::Entry found =
        PrivateModule::Resolve(kModuleName, kEntryName, reinterpret_cast<const void *>(&Anchor), true);
    if (found.status != PrivateModule::LOADED) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Cannot load the apps: %s", qUtf8Printable(found.error));
        // qFatal ends the process, so the symbol used below comes from a loaded module.
        qFatal("the apps module could not be loaded: %s", qUtf8Printable(found.error));
    }
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_NOTICE, "Apps loaded from %s", qUtf8Printable(found.path));
    g_entry = reinterpret_cast<EntryFn>(found.symbol)();
#endif
    return g_entry;
}

const AppsEntry *AppsModule::Loaded()
{
    return AppsModuleFile::g_entry;
}
