#pragma once
// The texts and colours of the server's storage reply, for the storage tab, its capacity cards
// and the time tab's volume table: the display text and colour of a volume status and of a drive
// status, a byte count as a capacity text with its unit, a drive temperature in both scales, the
// colour set of a used percentage and the display name of a volume or disk group from its id.
//
// One volume status table serves every page that shows volumes; it reads both spellings the
// servers use for the three keys of the older volume format ("..._plx..." and "..._bhr...").
// Status keys match exactly (case matters). An unknown key gives "--" in the error colour, and is
// journaled once per key and process; the texts that name a moment ("Scheduled on {0}", "Last
// run on {0}") are filled with the moment the volume record gives, else "--". Colours are "#RRGGBB" texts from the
// skin. Stateless but for the colour table filled on first use and the set of keys journaled;
// any thread.

#include <QString>

enum STORAGE_STATUS_TYPE : int
{
    STORAGE_STATUS_PROCESSING = 0,
    STORAGE_STATUS_NORMAL = 1,
    STORAGE_STATUS_WARNING = 2,
    STORAGE_STATUS_ERROR = 3,
};

class StorageCapUtils
{
public:
    StorageCapUtils() = delete;

    // Volumes, disk groups, caches and their background tasks.
    static QString GetVolStatusStr(const QString &status, const QString &when = QString());
    static QString GetVolTextColor(const QString &status);
    static STORAGE_STATUS_TYPE GetVolStatusType(const QString &status);
    // Drives: their own table; warnings are red, drives have no orange; an unknown key reads "--".
    static STORAGE_STATUS_TYPE GetDiskStatusType(const QString &status);
    static QString GetDiskStatusText(const QString &status);
    static QString GetDiskTextColor(const QString &status);
    // "1.18 MB": the decimal byte count scaled by 1024 up to "TB" (larger counts stay in TB),
    // rounded with borderline values pushed down, with the given number of decimals. An
    // unparsable or non-finite count counts 0 and shows no minus sign.
    static QString GenCapText(const QString &bytes, int decimals);
    // "40 °C / 104 °F".
    static QString GenTempText(int celsius);
    // The colour of a used percentage: red above 89, orange from 80 to 89, blue below (or blue
    // when forced). index 0 the text colour, 1 to 3 the ring's start, middle and end colours
    // (another index reads as 0).
    static QString GetCapTextColor(int percentage, int index, bool forceBlue);
    // "Volume 1" for volume_1, "Disk Group 2" for pool_2, empty for an id without "_".
    static QString GenVolName(const QString &id);
    // The used percentage of a card: the ceiling of used / total × 100, clamped to 0 … 100; a
    // total of 0 or one that does not parse gives 0.
    static int UsedPercentage(const QString &used, const QString &total);

    // The number of keys of the volume table (spellings of the same row count once).
    static int VolStatusRowCount();
};
