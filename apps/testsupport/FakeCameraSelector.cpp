/*
 * Wires a scripted selector into an editor; Qt parenting frees it with the editor.
 */
#include "apps/testsupport/FakeCameraSelector.h"

#include "apps/testsupport/FakeCameraEdit.h"

FakeCameraSelector *FakeCameraSelector::Install(FakeCameraEdit &editor)
{
    auto *selector = new FakeCameraSelector(&editor);
    editor.SetDpCameraSelector(selector);
    return selector;
}
