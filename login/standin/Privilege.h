#pragma once
// Stand-in for the privilege-profile helpers that the sign-in and the users data layer need: the
// name of a profile in the UI language, the privilege sections and the sections shown. Replaced
// by the privilege-profiles layer's Privilege utilities ("Privilege model and edit form").

#include <QList>
#include <QString>

class Privilege
{
public:
    enum SECTION : int
    {
        SECTION_SERVER = 0,
        SECTION_CAMERA = 1,
        SECTION_IO = 2,
        SECTION_DOOR = 3,
        SECTION_IP_SPEAKER = 4,
        SECTION_EMAP = 5,
        SECTION_LAYOUT = 6,
        SECTION_ADV_OPERATION = 7,
    };

    // "All-Object Manager" for id 1, "All-Object Spectator" for id 2 (in the UI language),
    // else the stored name.
    static QString GetProfileNameWithCurLang(int id, const QString &storedName);
    // The sections shown, in order: the server list only on a central-management host. (The
    // stand-in shows the I/O, door and speaker sections always.)
    static QList<SECTION> GetSectionList();
    // The JSON key of a section's authorised objects ("authCamList", ...); empty for another value.
    static QString SectionJsonKey(SECTION section);
};
