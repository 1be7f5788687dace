#pragma once
// The fixed keys of the three debug tools. Each is one key pressed together with Ctrl+Alt, so
// that no ordinary typing reaches a tool.

#include <Qt>

class QKeyEvent;

namespace DebugToolKeys {

constexpr Qt::KeyboardModifiers kModifiers = Qt::ControlModifier | Qt::AltModifier;

// Client debug tool window: shown and hidden.
constexpr int kDebugToolKey = Qt::Key_F7;
// Input recording tool: shown; during a replay, stops it.
constexpr int kMouseTrackKey = Qt::Key_F8;
// UI inspection window: debug mode, selector, selector check box, snapshot.
constexpr int kInspectDebugModeKey = Qt::Key_F9;
constexpr int kInspectSelectorKey = Qt::Key_F10;
constexpr int kInspectSelectorCheckKey = Qt::Key_F11;
constexpr int kInspectSnapshotKey = Qt::Key_F12;

// The event is a key press of key with Ctrl+Alt (other modifiers allowed).
bool IsKeyPress(const QKeyEvent *event, int key);

}  // namespace DebugToolKeys
