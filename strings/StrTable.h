#pragma once
// The table of UI texts: string ids (StrTable::StringID, generated from the catalogue) and
// string keys turned into the text of the current UI language. The texts come from the
// translator that the main dialog installs; without one a text is its key.

#include <QString>

#include "strings/StrTableIds.h"

namespace StrTable {

// Fills the key tables; called once by the application object before any text is asked for.
void InitStrTable();
// Text of a string id; an empty text for an id outside the table.
QString LoadStr(int id);
// Id of a key, compared without regard to letter case; -1 when no id has it.
int LookupStrID(const QString &key);
// Text of a key; an empty text when no id has it.
QString LoadStr(const QString &key);

}  // namespace StrTable

// Text of the key "<section>_<key>"; the joined key itself when no id has it.
QString LoadStr(const QString &section, const QString &key);
// Text of an id followed by ":".
QString LoadStrColon(StrTable::StringID id);
// Text of a "<section>:<key>" reference; the reference unchanged unless it holds exactly one colon.
QString LoadStrWithColonFormat(const QString &ref);
// LoadStrWithColonFormat when the text holds a colon, else the text unchanged.
QString LoadStrIfColonExist(const QString &text);
