// Capability texts through the camera helpers: footnotes and hint references (plain, braced,
// malformed) for the page keys, and the key and text mappers on arbitrary server keys and texts.
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

#include "common/FuzzSupport.h"
#include "player/camera/CamCapUtils.h"
#include "player/camera/CameraUtils.h"
#include "strings/StrTable.h"

using FuzzSupport::Require;

// The input is used in two ways: split into key and footnote for the hint parsers, and whole,
// first line included, for the mappers. Where a result is not checked, the call only has to
// return.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::App();
    // A function-local static runs its initialiser once per process, so the string table is set up
    // on the first input and reused by later ones.
    static const bool tableReady = [] {
        StrTable::InitStrTable();
        return true;
    }();
    Require(tableReady);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<int>(size));

    // The first line may name the key a braced footnote is asked for.
    const int newline = text.indexOf(QLatin1Char('\n'));
    // Input "FOO" newline "bar" gives key FOO and footnote bar. A leading newline gives an empty
    // key; without a newline the whole input is the footnote and DET_MD is asked for twice below.
    const QString key = newline >= 0 ? text.left(newline) : QStringLiteral("DET_MD");
    const QString footnote = newline >= 0 ? text.mid(newline + 1) : text;
    for (const QString &page : {key, QStringLiteral("DEV_INFO"), QStringLiteral("DET_MD")}) {
        ParseFootnote(footnote, page);
        GetHintText(footnote, page);
    }
    ParseHintText(footnote);

    // Keys and texts as the server or an old setting may hold them.
    CamCapUtils::MapStreamingType(text);
    const int video = static_cast<int>(CamCapUtils::MapVideoType(text));
    // Holds for arbitrary text, so an unknown key must also map into this range, as it must for
    // the stream number below.
    Require(video >= 0 && video <= 8);
    const int stream = CamCapUtils::MapStreamNo(text);
    Require(stream >= 1 && stream <= 6);
    CamCapUtils::MapAudioType(text);
    CamCapUtils::MapBitrateCtrl(text);
    Require(CamCapUtils::MapVideoQualityValue(text).size() <= 1);
    CamCapUtils::MapVideoQualityName(text);
    CamCapUtils::MapRtspProtocol(text);
    CamCapUtils::MapTvStandard(text);
    CamCapUtils::MapMountType(text);
    CamCapUtils::MapNtpServerToValue(text);
    CamCapUtils::MapNtpServerFromValue(text);
    CamCapUtils::MapEdgeMode(text);
    CamCapUtils::MapEdgeRetrieve(text);
    CamCapUtils::MapRotPolicy(text);
    CamCapUtils::MapVideoMirror(text);
    CamCapUtils::MapVideoMirrorInt(text);
    CamCapUtils::MapVideoRotate(text);
    CamCapUtils::MapExpoCtrl(text);
    CamCapUtils::MapExpoCtrlToValue(text);
    CamCapUtils::MapExpoCtrlFromValue(text);
    CamCapUtils::MapDayNightMode(text);
    CamCapUtils::MapDayNightModeToValue(text);
    CamCapUtils::MapDayNightModeFromValue(text);
    CamCapUtils::MapHour(text);
    CamCapUtils::MapOsdFormatToValue(text);
    CamCapUtils::MapOsdFormatFromValue(text);
    const int format = static_cast<int>(CamCapUtils::MapOsdFormatToEnum(text));
    // Zero is not an accepted result: a text maps to 1 to 4 or to -1.
    Require(format == -1 || (format >= 1 && format <= 4));
    CamCapUtils::MapOsdPosition(text);
    CamCapUtils::MapOsdPositionToValue(text);
    CamCapUtils::MapOsdPositionFromValue(text);
    CamCapUtils::MapDINormalStateFromValue(text);
    CamCapUtils::MapDITriggerStateFromValue(text);
    CamCapUtils::MapDONormalStateFromValue(text);
    CamCapUtils::MapModelDisplayName(key, footnote);
    CamCapUtils::GetNameComplete(key, footnote);
    // Empty parts are kept, so "A,,B" gives three entries and an empty footnote gives one empty
    // entry; the sorters have to cope with blanks and duplicates.
    QList<QString> models = footnote.split(QLatin1Char(','));
    SortModelList(key, models);
    // Takes the list as SortModelList left it, not in the order of the input.
    SortVendorList(models);
    return 0;
}
