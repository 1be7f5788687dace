#pragma once
// What every window of the client needs before its first widget, for the programs that show
// the client's widgets without its application object (the galleries, the widget tests): the
// string table with the English texts installed, the pixel-ratio information (DpiInfo), the
// default skin, the cursors and the application style sheet. The client's application object
// sets up the same pieces in its own order (language chosen later) and loads the skin with
// LoadDefaultSkin. GUI thread, after the QApplication exists.

class UiEnvironment
{
public:
    // Sets everything up once per process (later calls only return the first call's result);
    // without withStyleSheet the application keeps Qt's own style. False when the English
    // texts could not be installed (every text then reads as its key).
    static bool Init(bool withStyleSheet = true);
    // The default skin (the three embedded files' values) into the process-wide skin
    // (GetSkinInstance).
    static void LoadDefaultSkin();
    // The same on a thread of its own, once per process: the first reader of the skin waits for
    // it. Callable before the application object exists.
    static void LoadDefaultSkinInBackground();
};
