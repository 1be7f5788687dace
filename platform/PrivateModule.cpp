/*
 * Tries the module in the folder of the file that holds `anchor`, else lets the loader search by
 * bare name; the entry returned carries either the symbol and the mapped path or an error.
 */
#include "platform/PrivateModule.h"

#include <dlfcn.h>

#include <QByteArray>
#include <QFileInfo>

namespace PrivateModule_ {

QString FolderOf(const void *address)
{
    Dl_info info;
    // dladdr tells which mapped file an address lies in; an empty folder means that it could not
    // tell.
    if (!dladdr(address, &info) || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

}  // namespace PrivateModule_

PrivateModule::Entry PrivateModule::Resolve(const char *name, const char *symbol, const void *anchor, bool global)
{
    Entry entry;
    const QString folder = PrivateModule_::FolderOf(anchor);
    const QString beside = folder.isEmpty() ? QString() : folder + QLatin1Char('/') + QLatin1String(name);
    // A name without a slash makes dlopen search its usual places, while one with a slash is
    // opened as that very path.
    const QByteArray path =
        !beside.isEmpty() && QFileInfo::exists(beside) ? beside.toLocal8Bit() : QByteArray(name);
    void *handle = dlopen(path.constData(), RTLD_NOW | (global ? RTLD_GLOBAL : RTLD_LOCAL));
    if (!handle) {
        // dlerror clears its message when read, so it is called once and the pointer kept.
        const char *error = dlerror();
        entry.error = QString::fromLocal8Bit(error ? error : path.constData());
        return entry;
    }
    entry.symbol = dlsym(handle, symbol);
    if (!entry.symbol) {
        entry.status = NO_SYMBOL;
        entry.error = QString::fromLocal8Bit(path);
        return entry;
    }
    // The file the loader found (through the run path when no folder was given).
    Dl_info found;
    entry.path = dladdr(entry.symbol, &found) && found.dli_fname
                     ? QFileInfo(QString::fromLocal8Bit(found.dli_fname)).canonicalFilePath()
                     : QString::fromLocal8Bit(path);
    entry.status = LOADED;
    return entry;
}
