#include "systemmenu_win.h"

#include <QWidget>

#include <windows.h>

namespace quillmere {

bool appendSystemMenuEntry(QWidget *pWindow, unsigned nCommandId, const QString &text)
{
    HMENU hMenu = GetSystemMenu(reinterpret_cast<HWND>(pWindow->winId()), FALSE);
    if (!hMenu)
        return false;
    AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(hMenu, MF_STRING, nCommandId, reinterpret_cast<LPCWSTR>(text.utf16()));
    return true;
}

bool systemCommandOf(const void *pMessage, unsigned *pCommandId)
{
    const auto *pMsg = static_cast<const MSG *>(pMessage);
    if (pMsg->message != WM_SYSCOMMAND)
        return false;
    *pCommandId = static_cast<unsigned>(pMsg->wParam);
    return true;
}

} // namespace quillmere
