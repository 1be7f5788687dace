/*
 * Keeps one replaceable callback for the whole program and forwards Open to it.
 */
#include "desktop/desk/RecPlayerShortcutOpener.h"

#include <json/json.h>

namespace RecPlayerShortcutOpenerFile {

RecPlayerShortcutOpener::Opener &Installed()
{
    // Built at the first call, so Install works even while static objects are being initialised.
    static RecPlayerShortcutOpener::Opener opener;
    return opener;
}

}  // namespace RecPlayerShortcutOpenerFile
using namespace RecPlayerShortcutOpenerFile;

void RecPlayerShortcutOpener::Install(Opener opener)
{
    Installed() = std::move(opener);
}

bool RecPlayerShortcutOpener::Open(QWidget *parent, const Json::Value &params)
{
    if (!Installed()) {
        return false;
    }
    Installed()(parent, params);
    return true;
}
