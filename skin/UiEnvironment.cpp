/*
 * Runs the start-up steps inside the initialiser of a function-local static, so each later call of
 * Init gets the first result and its withStyleSheet argument has no effect.
 */
#include "skin/UiEnvironment.h"

#include <QApplication>
#include <QTranslator>

#include "core/DpiInfo.h"
#include "core/DpiUtils.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"

bool UiEnvironment::Init(bool withStyleSheet)
{
    // Static because installTranslator keeps only the pointer: the translator must outlive this
    // call.
    static QTranslator english;
    static const bool installed = [withStyleSheet] {
        StrTable::InitStrTable();
        const bool loaded = english.load(QStringLiteral(":/enu.qm"));
        if (loaded) {
            QCoreApplication::installTranslator(&english);
        }
        DpiInfo::CreateInstance();
        LoadDefaultSkin();
        CursorMgr::CreateInstance();
        if (withStyleSheet) {
            qApp->setStyleSheet(DpiUtils::LoadQssStyleSheet(QStringLiteral(":/css/BorvStyleSheet.css")));
        }
        // Only the translation decides the result; the remaining steps run even when it fails.
        return loaded;
    }();
    return installed;
}

void UiEnvironment::LoadDefaultSkin()
{
    GetSkinInstance()->LoadBuiltIn();
}

void UiEnvironment::LoadDefaultSkinInBackground()
{
    Skin::LoadBuiltInInBackground();
}
