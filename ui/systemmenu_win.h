#pragma once

#include <QString>

class QWidget;

// The window system's own menu of a window; Windows only.
namespace quillmere {

// Appends a separator and a text entry behind the menu's standard entries.
// Returns false when the window has no system menu.
bool appendSystemMenuEntry(QWidget *pWindow, unsigned nCommandId, const QString &text);

// True for a WM_SYSCOMMAND message; *pCommandId receives its command ID.
bool systemCommandOf(const void *pMessage, unsigned *pCommandId);

} // namespace quillmere
