/*
 * Maps an application to the download window that fits it. Create picks one of three kinds: a
 * window with installer and portable buttons, one with a picture to scan, or the barcode-reader
 * window; helpers fill the first kind with its hint, picture and download records. The records
 * only describe a request, and nothing is fetched until a button in the window is pressed. Open
 * joins creation and display, and does nothing for an application without a window.
 */
#include "apps/appcenter/AppCntrDownloadWin.h"

#include "apps/appcenter/AppCntrBarcodeReaderDLWin.h"
#include "apps/appcenter/AppCntrExecutableDLWin.h"
#include "apps/appcenter/AppCntrQRCodeDLWin.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/window/WindowLookups.h"

namespace AppCntrDownloadWinFile {

// The platform word of a hint: "Windows" in bold, in the anchor colour.
QString PlatformWord()
{
    return QStringLiteral("<span style=\"font-weight: bold; color: %1;\"> Windows </span>")
        .arg(GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR));
}

// The skin's path carries a %1 that the picture's name replaces, so one skin entry serves all the
// executable windows.
QString Picture(const QString &name)
{
    return GetSkinInstance()->GetPath(SKIN_MODULE::ADD_ONS, SKIN_ADD_ONS::DOWNLOAD_IMAGE).replace(QLatin1String("%1"),
                                                                                                name);
}

// Record of a small Windows tool: no 32/64-bit choice, not portable and no short link, so a click
// goes straight to the server query. There identify tells the server which tool is meant, as
// QueryParams sends it for entries other than the client itself.
AppCntrDownloadInfo Utility(APPLICATION app, const char *identify, int crvId)
{
    return AppCntrDownloadInfo(app, false, false, QStringLiteral("Windows"), QString::fromLatin1(identify),
                               QStringLiteral("BORV.Vantory.Info"), QStringLiteral("DownloadUtility"), crvId, QString());
}

// Builds the two-button window without a parent; whoever calls Create has to show it or delete it.
// Either record may be a default one, which stands for an edition that is not offered.
BorvBaseWindow *Executable(StrTable::StringID title, const QString &hint, const char *picture,
                           const AppCntrDownloadInfo &installer, const AppCntrDownloadInfo &portable)
{
    auto *window = new AppCntrExecutableDLWin();
    window->SetTitle(StrTable::LoadStr(title));
    window->SetHint(hint);
    window->SetImage(Picture(QString::fromLatin1(picture)));
    window->SetDownloadInfo(installer, portable);
    return window;
}

// Puts the tool's name and then the platform word into the shared hint. The result contains
// markup, so the label showing it must accept rich text.
QString ToolHint(StrTable::StringID name)
{
    return StrTable::LoadStr(StrTable::appcenter_dl_hint)
        .replace(QLatin1String("{0}"), StrTable::LoadStr(name))
        .replace(QLatin1String("{1}"), PlatformWord());
}

}  // namespace AppCntrDownloadWinFile

namespace AppCntrDownloadWin {

// A range test that rests on the order of the APPLICATION values. A value added between these two
// ends counts as downloadable here, so it needs its own case in Create, which otherwise returns
// null for it.
bool HasDownload(APPLICATION app)
{
    return app >= APPLICATION_SEAL_CHECK && app <= APPLICATION_VIDEO_CONVERTOR;
}

// Each call makes a new window that belongs to the caller. crvId only travels into the records, to
// tell the later query which server to ask; the scan and barcode-reader windows do not receive it.
BorvBaseWindow *Create(APPLICATION app, int crvId)
{
    using namespace AppCntrDownloadWinFile;
    const Skin *skin = GetSkinInstance();
    switch (app) {
        case APPLICATION_SEAL_CHECK:
            return Executable(StrTable::appcenter_dl_title_sealcheck, ToolHint(StrTable::appcenter_dl_title_sealcheck),
                              "sealcheck", Utility(app, "Sealcheck", crvId), AppCntrDownloadInfo());
        case APPLICATION_VTRYC: {
            // The flag after app asks for the 32/64-bit choice. The identify text stays empty
            // because QueryParams describes this entry by its three flags instead.
            const AppCntrDownloadInfo installer(app, true, false, QStringLiteral("Windows"), QString(),
                                                QStringLiteral("BORV.Vantory.Info"), QStringLiteral("DownloadClient"),
                                                crvId, QString());
            // Copied and changed in one field, so both buttons use the same call and server and
            // both ask for the bits first; only "blPortable" differs in their queries.
            AppCntrDownloadInfo portable = installer;
            portable.m_portable = true;
            return Executable(StrTable::appcenter_dl_title_client,
                              StrTable::LoadStr(StrTable::appcenter_dl_client_hint)
                                  .replace(QLatin1String("{0}"), PlatformWord()),
                              "pc", installer, portable);
        }
        case APPLICATION_GLANCER:
            // The two mobile applications have no file to fetch from here: the window gets a
            // title, two steps and the skin's picture, and no download record.
            return new AppCntrQRCodeDLWin(StrTable::LoadStr(StrTable::appcenter_name_glancer),
                                          StrTable::LoadStr(StrTable::appcenter_dl_glancer_step1),
                                          StrTable::LoadStr(StrTable::appcenter_dl_glancer_step2),
                                          skin->GetPath(SKIN_MODULE::ADD_ONS, SKIN_ADD_ONS::GLANCER_DOWNLOAD));
        case APPLICATION_POCKETLENS:
            return new AppCntrQRCodeDLWin(StrTable::LoadStr(StrTable::appcenter_title_pocketlens),
                                          StrTable::LoadStr(StrTable::appcenter_dl_pocketlens_step1),
                                          StrTable::LoadStr(StrTable::appcenter_dl_pocketlens_step2),
                                          skin->GetPath(SKIN_MODULE::ADD_ONS, SKIN_ADD_ONS::POCKETLENS_DOWNLOAD));
        // The tool goes in as the portable edition and the installer record is a default one. The
        // seal check above does the reverse, so the order of the last two arguments decides which
        // button works.
        case APPLICATION_TILL_PROBE:
            return Executable(StrTable::appcenter_dl_title_tillprobe, ToolHint(StrTable::appcenter_dl_title_tillprobe),
                              "tillprobe", AppCntrDownloadInfo(), Utility(app, "Tillprobe", crvId));
        case APPLICATION_TILL_MIMIC:
            return Executable(StrTable::appcenter_dl_title_tillmimic, ToolHint(StrTable::appcenter_dl_title_tillmimic),
                              "tillmimic", AppCntrDownloadInfo(), Utility(app, "Tillmimic", crvId));
        case APPLICATION_AXIS_BARCODE_READER_TOOLS:
            return new AppCntrBarcodeReaderDLWin();
        case APPLICATION_VIDEO_CONVERTOR:
            return Executable(StrTable::appcenter_dl_title_transcoder,
                              ToolHint(StrTable::appcenter_dl_transcoder_tool), "pc_convertor", AppCntrDownloadInfo(),
                              Utility(app, "WardexVideoTranscoderTool", crvId));
        // Null is a normal answer, meaning that the application has no download window; callers
        // have to test for it.
        default:
            return nullptr;
    }
}

// The given window is the one the download window is opened over. The test keeps OpenModalWin from
// being called with null for an application that Create does not know.
void Open(QWidget *window, APPLICATION app, int crvId)
{
    if (BorvBaseWindow *download = Create(app, crvId)) {
        OpenModalWin(window, download);
    }
}

}  // namespace AppCntrDownloadWin
