#include "login/connect/MainDialogLanguage.h"

namespace MainDialogLanguageFile {
std::function<QString()> g_getter;
}  // namespace MainDialogLanguageFile

QString MainDialogLanguage::Get()
{
    return MainDialogLanguageFile::g_getter ? MainDialogLanguageFile::g_getter() : QStringLiteral("enu");
}

void MainDialogLanguage::Install(std::function<QString()> getter)
{
    MainDialogLanguageFile::g_getter = std::move(getter);
}
