#pragma once
// The look every field grid of the camera editor's pages shares: the page's content layout
// (margins and spacing between field sets), a field grid (field-set margins, field spacing both
// ways, the label, editor and extra column widths, column 3 stretching, the content's minimum
// size), a field set holding its content with height-for-width support, and the label texts
// ("Name:" and "Bitrate (Kbps):"). Null arguments are logged and skipped. GUI thread only.

#include <QString>

#include "strings/StrTable.h"

class BorvFieldSet;
class QBoxLayout;
class QGridLayout;
class QWidget;

class CamEditFieldStyle
{
public:
    CamEditFieldStyle() = delete;

    static void InitPageLayout(QBoxLayout *layout);
    static void InitFieldGrid(QGridLayout *grid, QWidget *content);
    static void InitFieldSet(BorvFieldSet *set, QWidget *content);
    // The fixed width of the word-wrapping labels of column 0.
    static int LabelWidth();
    // The indentation of a field that depends on the one above it.
    static int DependentIndent();
    static QString Label(StrTable::StringID id);
    static QString KbpsLabel(StrTable::StringID id);
};
