#pragma once
// Tests and benchmarks open the Edit Camera window's tabs as a user clicks through them: every
// offered left tab in its order and, within one holding sub-tabs, each sub-tab in its order; the
// window then shows its first page again. A page is built when its tab first shows it, so this is
// how a test reaches a window with every offered page built. GUI thread only; the window shown.

class FullCameraEdit;

class CamEditorTabs
{
public:
    CamEditorTabs() = delete;

    static void ShowEveryTab(FullCameraEdit *editor);
};
