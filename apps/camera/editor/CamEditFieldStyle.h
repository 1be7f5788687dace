#pragma once
// The look every field grid of the camera editor's pages shares: the page's content layout
// (margins and spacing between field sets), a field grid (field-set margins, field spacing both
// ways, the label, editor and extra column widths, column 3 stretching, the content's minimum
// size), a field set holding its content with height-for-width support, the label texts ("Name:"
// and "Bitrate (Kbps):"), and the first build of a page when it is first shown. Null arguments
// are logged and skipped. GUI thread only.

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
    // An empty content widget for the field set with a styled field grid on it; the grid's
    // widget is the content to fill and to hand to InitFieldSet.
    static QGridLayout *NewFieldGrid(QWidget *parent);
    // The fixed width of the word-wrapping labels of column 0.
    static int LabelWidth();
    // The indentation of a field that depends on the one above it.
    static int DependentIndent();
    static QString Label(StrTable::StringID id);
    static QString KbpsLabel(StrTable::StringID id);

    // A page built on its first show: the loading status with the window masked, the build,
    // then the status cleared and the window unmasked. A built page emits nothing.
    template <typename Page>
    static void BuildOnFirstShow(Page *page)
    {
        if (page->IsUIInited()) {
            return;
        }
        emit page->SigSetStatusWidget(0, StrTable::LoadStr(StrTable::vtry_common_common_loading), 1, 0);
        page->InitUI();
        emit page->SigSetStatusWidget(3, QString(), 2, 0);
    }
};
