#pragma once
// Process-wide table of every mouse cursor the widgets use: six standard shapes and the
// cursors drawn from skin images (PTZ direction pointers in a normal and a pressed look,
// the absolute-position pointer, a blank cursor and a white cross).

#include <QCursor>
#include <QMutex>
#include <QObject>
#include <QString>
#include <vector>

enum CURSOR_TYPE : int
{
    CURSOR_ARROW = 0,
    CURSOR_OPEN_HAND,
    CURSOR_CLOSED_HAND,
    CURSOR_POINTING_HAND,
    CURSOR_WAIT,
    CURSOR_CROSS,
    CURSOR_PTZ_ABSOLUTE,
    CURSOR_PTZ_ABSOLUTE_PRESSED,
    CURSOR_PTZ_DIR_01 = 8,
    CURSOR_PTZ_DIR_32 = 39,
    CURSOR_PTZ_DIR_01_PRESSED = 40,
    CURSOR_PTZ_DIR_32_PRESSED = 71,
    CURSOR_BLANK = 72,
    CURSOR_CROSS_WHITE = 73,
    CURSOR_CROSS_WHITE_PRESSED = 74,
    CURSOR_TYPE_TOTAL = 75,
};

class CursorMgr : public QObject
{
    Q_OBJECT
public:
    static void CreateInstance();
    static CursorMgr *GetInstance();
    static void FreeInstance();

    QCursor GetCursor(CURSOR_TYPE type) const;
    void ReleaseCursors();

    // The image path of an image cursor below the skin's cursor folder; empty for the
    // standard shapes and for values outside the table.
    static QString ImagePathFor(CURSOR_TYPE type, const QString &root);

private:
    CursorMgr();
    ~CursorMgr() override;
    void InitCursors();

    // Image cursors are made on the GUI thread at their first GetCursor, hence mutable.
    mutable std::vector<QCursor *> m_cursors;
    QString m_imageRoot;
    static CursorMgr *m_pCursorMgr;
    static QMutex g_Lock;
};

QCursor GetCursor(CURSOR_TYPE type);
