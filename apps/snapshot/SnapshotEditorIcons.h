#pragma once
// The pictures of the snapshot editor's bar buttons that the skin has no image for (previous,
// next, the two rotations, save, download, delete and reset): line drawings made once per name
// and pixel ratio, grey when enabled, light grey when disabled, at 1x and 2x. GUI thread only.

#include <QIcon>
#include <QString>

class SnapshotEditorIcons
{
public:
    // "btn_editor_previous", "btn_editor_next", "btn_editor_rotate_left",
    // "btn_editor_rotate_right", "btn_editor_save", "btn_editor_download", "btn_editor_delete",
    // "btn_editor_revert"; a null icon for another name.
    static QIcon Icon(const QString &name, int size = 24);
};
