#include "desktop/HelpUtils.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>

#include "core/DpiUtils.h"
#include "core/JournalSender.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/ScreenBase.h"
#include "desktop/WindowMgr.h"
#include "skin/Skin.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "storeutil/VersionUtils.h"
#include "widget/interface/HelpUtilsIf.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/WindowLookups.h"

namespace HelpUtilsFile {
// The kit's help button reaches the help app through these helpers.
class Kit : public HelpUtilsIf
{
public:
    QString GetHelpIndex(BORV_APP app) override { return HelpUtils::GetHelpIndex(app); }
    void OpenHelpAppWithIndex(const QString &index, ScreenBaseIf *screen) override
    {
        HelpUtils::OpenHelpAppWithIndex(index, dynamic_cast<ScreenBase *>(screen));
    }
};

Kit &KitInstance()
{
    static Kit kit;
    return kit;
}
}  // namespace HelpUtilsFile

QString HelpUtils::GetHelpIndex(BORV_APP appType)
{
    return GetHelpIndex(BorvAppFactory::GetAppNameByType(appType));
}

QString HelpUtils::GetHelpIndex(const QString &appName)
{
    return BorvAppFactory::GetAppJsNameByAppName(appName);
}

QString HelpUtils::GetHelpIndex(const QString &appName, const QString &page)
{
    return QStringLiteral("%1:%2.html").arg(GetHelpIndex(appName), page);
}

QString HelpUtils::GetHelpIndex(BORV_APP appType, const QString &page)
{
    return GetHelpIndex(BorvAppFactory::GetAppNameByType(appType), page);
}

QString HelpUtils::GetHelpIndex(const QString &appName, const QString &subApp, const QString &page)
{
    return GetHelpIndex(appName, page)
        .replace(QStringLiteral("Instance"),
                 QStringLiteral("%1.%2").arg(subApp, QStringLiteral("Application")));
}

QString HelpUtils::GetHelpIndex(BORV_APP appType, const QString &subApp, const QString &page)
{
    return GetHelpIndex(BorvAppFactory::GetAppNameByType(appType), subApp, page);
}

void HelpUtils::Install()
{
    HelpUtilsIf::Install(&HelpUtilsFile::KitInstance());
}

void HelpUtils::Uninstall()
{
    HelpUtilsIf::Install(nullptr);
}

void HelpUtils::OpenHelpAppWithIndex(const QString &index, ScreenBase *screen)
{
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Show help with index = [%s]", index.toUtf8().constData());
    WindowMgr *windows = WindowMgr::GetInstance();
    if (!windows) {
        return;
    }
    const QList<BorvAppWindow *> open = windows->RetrieveAppListByType(APP_HELP_BROWSER);
    QWidget *help = nullptr;
    if (open.isEmpty()) {
        VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Help app window list 0, create help app");
        help = windows->CreateApp(screen, APP_HELP_BROWSER, 0, nullptr);
    } else {
        if (open.size() > 1) {
            VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_WARNING, "Help app window list size more than 1");
        }
        help = open.first();
    }
    if (!help) {
        return;
    }
    // The help app sits above this layer: it is reached by its class name and its slots. Until
    // it is built its window opens without a page.
    if (!help->inherits("HelpAppWidget")) {
        if (auto *window = qobject_cast<BorvAppWindow *>(help)) {
            window->Show(nullptr);
        }
        return;
    }
    BorvScreenMaskMgr *masks = BorvScreenMaskMgr::GetInstance();
    auto *window = qobject_cast<BorvAppWindow *>(help);
    if (window && masks && !masks->GetMaskWidgetInfoMap().isEmpty()) {
        window->SetWindowFlag(WINDOW_FLAG_OVER_MASK, true);
    }
    QMetaObject::invokeMethod(help, "SlotHowTo");
    if (window) {
        WindowMgrIf::GetInstance()->ShowApp(window);
    } else {
        help->show();
    }
    QMetaObject::invokeMethod(help, "LoadPageById", Q_ARG(QString, index));
}

QString HelpUtils::GetHelpIndexIconPath(const QString &index)
{
    QString name = index;
    name.replace(QRegularExpression(QStringLiteral("BORV\\.VTRY\\.App\\.(\\w+)\\.Instance")),
                 QStringLiteral("\\1"));
    name.replace(QLatin1Char(':'), QLatin1Char('_'));
    name.remove(QRegularExpression(QStringLiteral("\\.html$")));
    const int appType = BorvAppFactory::GetTypeByAppName(name);
    QString path;
    if (appType != -1) {
        path = BorvAppFactory::GetAppIconPath(static_cast<BORV_APP>(appType), 16);
    } else {
        static const QHash<QString, QString> kExceptions{
            {"BORV.VTRY.App.AddOns.Instance:device_pack.html", "AddOns_device_pack"},
            {"BORV.VTRY.App.AddOns.Instance:local_display.html", "AddOns_local_display"}};
        path = GetSkinInstance()
                   ->GetPath(SKIN_MODULE::HELP, SKIN_HELP::INDEX_ICON_PATH)
                   .replace(QStringLiteral("%1"), kExceptions.value(index, index));
    }
    return DpiUtils::GetImageDprReplacedPath(path, 0);
}

QPixmap HelpUtils::GetHelpIndexIcon(const QString &index)
{
    return QPixmap(GetHelpIndexIconPath(index));
}

QString HelpUtils::HelpLanguageOf(const QString &uiLanguage)
{
    static const QHash<QString, QString> kTable{
        {"enu", "enu"}, {"chs", "chs"}, {"cht", "cht"}, {"csy", "csy"}, {"fra", "fre"},
        {"deu", "ger"}, {"ita", "ita"}, {"jpn", "jpn"}, {"krn", "krn"}, {"plk", "plk"},
        {"rus", "rus"}, {"esn", "spn"}, {"nld", "nld"}};
    return kTable.value(uiLanguage, QStringLiteral("enu"));
}

QString HelpUtils::GetHelpSupportedLanguage()
{
    return HelpLanguageOf(GetCurrentUiLanguage());
}

QString HelpUtils::GetCurrentUiLanguage()
{
    return GetCurLanguage();
}

QString HelpUtils::GetDeviceUnique()
{
    return GlobalStore::GetSession()->GetStrData(QStringLiteral("unique"), QString());
}

Json::Value HelpUtils::GetOnlineCommonParams()
{
    Json::Value params(Json::objectValue);
    params["lang"] = GetHelpSupportedLanguage().toStdString();
    params["vnt"] = VersionUtils::GetServerFullVersion(false).toStdString();
    params["unique"] = GetDeviceUnique().toStdString();
    return params;
}

Json::Value HelpUtils::GetOnlineBaseParam(bool isClient)
{
    Json::Value params = GetOnlineCommonParams();
    params["mode"] = "crvm";
    params["major_ver"] =
        (isClient ? GetClientVersion() : VersionUtils::GetServerMajorMinorVersion(false)).toStdString();
    if (isClient) {
        params["vntclient"] = true;
    }
    return params;
}

QString HelpUtils::GetClientVersion()
{
    return VersionUtils::GetClientVersion(QStringLiteral("%m.%i.%h"));
}

QString HelpUtils::GetClientVersionFull()
{
    return VersionUtils::GetClientFullVersion();
}

QDir HelpUtils::GetHelpDirectory()
{
    const QString path =
        QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QStringLiteral("/../uihelp"));
    return QDir(path).exists() ? QDir(path) : QDir(QString());
}

QDir HelpUtils::GetHelpFileDirectory()
{
    QDir directory = GetHelpDirectory();
    if (directory.exists(QStringLiteral("Vantory"))) {
        directory.cd(QStringLiteral("Vantory"));
    }
    return directory;
}

QString HelpUtils::GetHelpFilePath(const QString &language, const QString &file)
{
    return GetHelpFileDirectory().absolutePath() + QDir::separator() + language + QDir::separator() + file;
}
