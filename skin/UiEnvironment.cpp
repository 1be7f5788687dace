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
        return loaded;
    }();
    return installed;
}

namespace UiEnvironmentFile {
const char kGeometry[] = ":/skin/vtryc/vtryc_geometry.json";
const char kColor[] = ":/skin/vtryc/vtryc_color.json";
const char kImage[] = ":/skin/vtryc/vtryc_image.json";
}  // namespace UiEnvironmentFile

void UiEnvironment::LoadDefaultSkin()
{
    using namespace UiEnvironmentFile;
    GetSkinInstance()->LoadSkin(QString::fromLatin1(kGeometry), QString::fromLatin1(kColor),
                                QString::fromLatin1(kImage));
}

void UiEnvironment::LoadDefaultSkinInBackground()
{
    using namespace UiEnvironmentFile;
    Skin::LoadInBackground(QString::fromLatin1(kGeometry), QString::fromLatin1(kColor),
                           QString::fromLatin1(kImage));
}
